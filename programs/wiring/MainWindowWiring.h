#pragma once
// What the payroll program plugs into its main window: the window's run and
// the month cycle's recovery, the start-up's task of a year's change log,
// the help, the item conditions' dialog, the table forms of the window's own
// screens, the frames the list screens dock and the month cycle's choices.
// It comes after InstallPayrollDataWiring.

namespace pel::params {
class AppContext;
struct TPelmoraStartServices;
}  // namespace pel::params

namespace pel::programs {
void InstallMainWindowWiring(params::AppContext& context, params::TPelmoraStartServices& services);
}  // namespace pel::programs
