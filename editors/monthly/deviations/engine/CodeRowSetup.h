#pragma once
// What choosing a deviation code does to the rest of its row: which cells
// open, which are emptied, and the values the day, ZVL and days cells
// offer for the code.

#include <optional>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/WorkingMonth.h"

namespace pel::editors::deviations {

struct TCodeCell {
  bool editable = false;
  bool emptied = false;
  std::optional<std::string> value;  // set after emptying
  bool value_if_empty = false;        // the value only fills an empty cell
  std::optional<std::vector<std::string>> pick_list;
};

// The cells of a row after its code; every cell but the employee, code and
// abbreviation starts locked (and emptied when `clear`).
struct TCodeRowSetup {
  bool applies = false;  // codes without a set-up leave the row as it is
  TCodeCell start, end, hour_day, hours, days, zvl;
};

struct TCodeRowInput {
  int code = 0;
  int year = 0, month = 0, days_in_month = 31;
  int working_days = 0;  // of the month, from the annual calendar
  bool clear = false;
};

[[nodiscard]] TCodeRowSetup CodeRowSetup(const TCodeRowInput& in, const TWorkingMonthMaster& employee,
                                         const TPracovMes* month);

}  // namespace pel::editors::deviations
