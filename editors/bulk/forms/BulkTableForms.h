#pragma once
// The bulk-change screens of this folder under their table-form numbers, so
// the main window's dispatcher opens them.

namespace pel::editors::bulk {

void RegisterBulkChangeTableForms();

}  // namespace pel::editors::bulk
