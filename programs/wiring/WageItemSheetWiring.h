#pragma once
// The wage-item sheets (report 17) reach the user through the windows: the
// month dialog, the employee selection list when several employees may be
// printed, and the employee list's action for the sheet of its current
// employee.

namespace pel::programs {

// Installs the month choice and the employee selection of the sheets, and
// takes action 116 of the employee list (its other reports stay with what
// was installed before).
void InstallWageItemSheetWiring();

}  // namespace pel::programs
