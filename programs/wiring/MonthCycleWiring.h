#pragma once
// The main window's month-cycle actions choose their employees in the
// employee selection list, which the window's engine cannot reach.

namespace pel::programs {

// Installs the list "W14T" as the chooser of the cancelled employees that
// move to the archive, of the employees whose marked monthly items are
// cancelled and of a group computation's employees, the group list "W123T"
// as the chooser of its groups, and the wage-type, deduction-kind and
// deviation-code lists as the choice of the codes to cancel.
void InstallMonthCycleWiring();

}  // namespace pel::programs
