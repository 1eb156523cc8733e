/*
 * Decides in one pass over the month columns which cells show and which take corrections; the
 * cells it passes over stay hidden and locked by default.
 */
#include "editors/master/engine/ChildMonthGrid.h"

namespace pel::editors::master {

TChildMonthGrid ChildMonthGridOf(int work_status, int processed_month, int claim, bool show, bool corrections,
                                 bool read_only) {
  TChildMonthGrid grid;
  grid.labels_visible = show;
  // Status 10 in processed month 12 starts at column 13; status 30 starts at 14, so the loop ends
  // before its first turn.
  grid.first_column = work_status == 10 ? processed_month + 1 : work_status == 30 ? kNoChildMonthColumn : 1;
  const int first = grid.first_column;
  for (int m = first; m <= kChildMonthColumns; ++m) {
    TChildMonthCell& cell = grid.cells[static_cast<std::size_t>(m - 1)];
    const bool entering_month = work_status == 10 && m == first;
    const bool claimed_next_month = claim == 3 && m == processed_month + 1;
    cell.visible = entering_month || claimed_next_month || (show && m < processed_month);
    if (!cell.visible) continue;
    cell.editable = entering_month || claim == 3 ? !read_only && corrections : corrections && m < processed_month;
  }
  return grid;
}

}  // namespace pel::editors::master
