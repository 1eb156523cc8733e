#pragma once
// The main window's month-cycle actions choose their employees in the
// employee selection list, which the window's engine cannot reach.

namespace pel::programs {

// Installs the list "W14T" as the chooser of the cancelled employees that
// move to the archive and of the employees whose marked monthly items are
// cancelled.
void InstallMonthCycleWiring();

}  // namespace pel::programs
