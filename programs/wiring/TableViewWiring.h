#pragma once
// What the payroll program plugs into the table screens: the computation's
// error table, the shared master records, the screens of the table layer and
// the column view's output, the grids' import menus, and what every list
// screen's commands open (the RTF template window, a related table form, the
// master-record editor, the print of the grid).

namespace pel::base {
class AppContext;
}

namespace pel::programs {
void InstallTableViewWiring(base::AppContext& context);
}  // namespace pel::programs
