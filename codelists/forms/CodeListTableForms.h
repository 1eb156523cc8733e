#pragma once
// Puts the openers of the code-list screens and the employee list into the
// table dispatcher's table, by form number.

namespace pel::codelists {
// The employee list whose follow-up the main window runs.
inline constexpr int kEmployeeListForm = 7;
void RegisterCodeListTableForms();
}  // namespace pel::codelists
