#pragma once
// Puts the openers of the code-list screens and the employee list into the
// table dispatcher's table, by form number.

namespace pel::codelists {
void RegisterCodeListTableForms();
}  // namespace pel::codelists
