#pragma once
// The payroll program's own icon: every window of the program and its tray
// entry carry it, so a user tells the payroll apart from the suite's other
// programs in the task bar.

#include <QIcon>

namespace pel::mainwindow {

// Drawn, not loaded: the program ships no picture file that could be
// missing, so there is no failure to pass over.
[[nodiscard]] QIcon PayrollProgramIcon();

}  // namespace pel::mainwindow
