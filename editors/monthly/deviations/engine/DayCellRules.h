#pragma once
// The checks of the day cells of a deviation row: the start (DZ) and end
// (DK) of a deviation against the employee's employment, maternity,
// parental leave, pension and working-time account, and the single day of
// an hourly deviation (Den(Datum)). Each answers pass or fail with the
// Czech text the cell keeps; a typed (shown) check also puts a failure into
// a warning box at once. What a passing check does to the other cells of
// the row comes back as effects for the screen to apply.

#include <optional>
#include <string>

#include "editors/monthly/deviations/engine/WorkingMonth.h"

namespace pel::editors::deviations {

struct TDayCellInput {
  bool end_cell = false;  // the DK cell (else DZ)
  std::string start;      // DZ: 1..n, 32 from the previous month, 33 linked
  std::string end;        // DK: 1..n, 32 into the next month
  std::string code;       // the row's code cell
  int zvl = 0;
  int year = 0, month = 0, days_in_month = 31;  // the processed period
  bool shown = false;   // a typed value: failures are shown at once
  bool enable = false;  // make the cells the value opens editable
  bool clear = false;   // empty the hours the value invalidates
  // Whether the value is among those the cell offers; refused only in
  // silent checks (a typed value may be one the list does not show).
  bool in_pick_list = true;
  // The one-employee screen words some rules its own way and narrows the
  // codes of the entry and employment-start rules.
  bool one_employee = false;
};

struct TDayCellEffects {
  std::optional<std::string> start;  // an empty DZ takes the DK of a day-with-hours code
  bool end_editable = false;
  bool hours_editable = false;
  std::optional<std::string> zvl;
  std::optional<std::string> hours;
};

// month may be null (no schedule known): the rules that need it are left out.
[[nodiscard]] bool CheckDayCell(const TDayCellInput& in, const TWorkingMonthMaster& employee, const TPracovMes* month,
                                TDayCellEffects& effects, std::string& message);

struct THourDayCellInput {
  std::string day;    // Den(Datum)
  std::string code;   // the row's code cell
  std::string hours;  // the row's hours cell
  int year = 0, month = 0;
  bool shown = false;
  bool fill = false;  // prefill the hours of half-day codes
  int sick_days_type = 0;  // company parameter P902
};

[[nodiscard]] bool CheckHourDayCell(const THourDayCellInput& in, const TWorkingMonthMaster& employee,
                                    const TPracovMes* month, std::optional<std::string>& hours, std::string& message);

}  // namespace pel::editors::deviations
