#pragma once
// The checks of the hours cell and of the ZVL and days cells of a deviation
// row: each answers whether the value may stay and the message the clerk
// gets (empty when there is none).

#include <string>

namespace pel::editors::deviations {

// A cell as a whole number (a day, a code): 0 for an empty cell or what is
// no whole number.
[[nodiscard]] int CellNumber(const std::string& text);

struct THoursCellInput {
  std::string text;  // the cell, either decimal separator
  int code = 0;
  int activity = 0;         // Y3f
  int category = 1;         // Y1c
  double agreement_hours = 0;  // Y42b, hours already worked on the agreement
  int year = 0;                // the processed year: its agreement hour limits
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
  // Whether the value is among those the cell offers (refused only silently).
  bool in_pick_list = true;
};
[[nodiscard]] bool CheckBenefitValue(const TBenefitCellInput& in, std::string& message);

class TPracovMes;

// The hours of a row measured against its day in the employee's month:
// the day of a day-with-hours code is its DK, that of an hourly code its
// Den(Datum). Going over the day is only a warning in silent checks: the
// message comes back but the cell passes; typed (shown) it fails. Holiday
// codes inform about the balance and never fail.
struct TDayHoursInput {
  std::string text;      // the hours cell, either decimal separator
  int code = 0;
  std::string last_day;  // DK
  std::string hour_day;  // Den(Datum)
  bool shown = false;
};
// Without a month only the 24-hour limit of premium hours applies.
[[nodiscard]] bool CheckDayHours(const TDayHoursInput& in, const TPracovMes* month, std::string& message);

// Den(Datum) of premium-hour codes: more than 24 hours on one day is a
// failure only when typed.
[[nodiscard]] bool CheckHourDayHours(int code, const std::string& day, const std::string& hours, bool shown,
                                     std::string& message);

}  // namespace pel::editors::deviations
