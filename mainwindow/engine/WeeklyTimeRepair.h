#pragma once
// The one-time repair of the master records after the move from 2025 to
// 2026: the weekly working time of every month of 2025 (last year's array,
// which the first quarter's weekly time is computed from) is taken from the
// employee's record of December 2025, and a weekly time of the previous
// quarter still empty is computed from it.

namespace pel::mainwindow {

// 1 nothing to do (no employees, already repaired unless `force`, no
// December), 3 records written, 4 December's master file could not be
// read, -1 refused (the master file is not to itself) or failed.
[[nodiscard]] int RepairMasterYearTransition(bool force);

// Whether the main window runs the repair at its creation: January 2026
// not in OUT, the window's last month January or February.
[[nodiscard]] bool MasterYearTransitionDue(int param_month, int param_year, bool state_out, int last_month);

}  // namespace pel::mainwindow
