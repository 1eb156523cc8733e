#pragma once
// The checks of the hours cell and of the ZVL and days cells of a deviation
// row: each answers whether the value may stay and the message the clerk
// gets (empty when there is none).

#include <string>

namespace pel::editors::deviations {

struct THoursCellInput {
  std::string text;  // the cell, either decimal separator
  int code = 0;
  int activity = 0;         // Y3f
  int category = 1;         // Y1c
  double agreement_hours = 0;  // Y42b, hours already worked on the agreement
};
// An empty cell passes.
[[nodiscard]] bool CheckHoursValue(const THoursCellInput& in, std::string& message);

struct TBenefitCellInput {
  std::string value;  // the trimmed ZVL or days cell
  int code = 0;
  int first_day = 0, last_day = 0;  // DZ, DK (0 when missing)
  int days_in_month = 31;
  bool concurrent_employment = false;  // Y3j not 0
  int paternity_days = 0;              // Y57g, days already drawn
  int year = 0, month = 0;             // the processed period
  bool silent = false;                 // a loaded cell, not a typed one
  // The one-employee screen: a value with a point is not refused (its
  // masks admit digits only), and care continued from the previous month
  // counts that month's last day too.
  bool one_employee = false;
};
[[nodiscard]] bool CheckBenefitValue(const TBenefitCellInput& in, std::string& message);

}  // namespace pel::editors::deviations
