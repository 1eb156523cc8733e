#pragma once
// What the payroll program plugs into the code lists: their table forms and
// the employee list's, whose follow-up goes on to the main window and whose
// buttons run the master-record and personnel editors' operations.

namespace pel::programs {
void InstallCodeListsWiring();
}  // namespace pel::programs
