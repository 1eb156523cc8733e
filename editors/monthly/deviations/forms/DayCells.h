#pragma once
// The day cells of both deviation screens (DZ, DK and Den(Datum)): the
// engine's day rules over the grid's row, and what a typed value that
// passes does to the row's other cells.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/WorkingMonth.h"

namespace pel::tableview {
class TKovraRol;
}

namespace pel::editors::deviations {

struct TDayCellScreen {
  tableview::TKovraRol& screen;
  std::function<int(int)> grid_column;  // engine column -> grid column (0: not shown)
  const TWorkingMonthMaster& employee;
  const TPracovMes* month;  // null: no month known
  int year = 0, month_no = 0, days = 31;
  bool one_employee = false;
};

// A typed value of the DZ, DK or Den(Datum) cell of grid row `row`
// (`text` may be changed, as the grid stores it after the check). False
// with the message when refused; a shown refusal is already on screen.
[[nodiscard]] bool CheckTypedDayCell(const TDayCellScreen& s, const std::string& alias, int row, std::string& text,
                                     bool shown, std::string& message);

// A loaded (read, imported or pasted) DZ or DK cell, checked silently: the
// value must suit the employee's dates and be one the cell offers; the
// cells its days open are opened, nothing is emptied. False with the
// message when refused.
[[nodiscard]] bool CheckLoadedDayCell(const TDayCellScreen& s, const std::string& alias, int row,
                                      const std::string& text, std::string& message);

// The days offered for the DZ, DK or Den(Datum) cell of grid row `row`
// into `list`; answers the list to show (the column's own without a month),
// with the text shown instead of an empty one in `message`.
[[nodiscard]] const std::vector<std::string>* DayCellPickList(const TDayCellScreen& s, const std::string& alias,
                                                              int row, const std::vector<std::string>* column_list,
                                                              std::vector<std::string>& list, std::string& message);

// The working days of the month in the company's annual calendar (0 when
// it cannot be read).
[[nodiscard]] int WorkingDaysOfMonth(int year, int month);

// The code cell of grid row `row`: the code must suit the employee (and,
// loaded, be one the cell offers); with apply the row is set up for the
// code (cells opened, emptied when `clear`, their value lists from `lists`,
// which keeps them for the grid). False with the message when refused.
struct TCodeCellCheck {
  bool shown = false, apply = false, clear = false;
  bool in_pick_list = true;  // a loaded code offered by its cell, a typed one of the code list
  int working_days = 0;      // of the month
};
[[nodiscard]] bool CheckCodeCell(const TDayCellScreen& s, int row, const std::string& text, const TCodeCellCheck& how,
                                 std::set<std::vector<std::string>>& lists, std::string& message);

}  // namespace pel::editors::deviations
