#pragma once
// What the payroll program plugs into its main window: the window's run and
// the month cycle's recovery, the start-up's task of a year's change log,
// the help, the item conditions' dialog, the table forms of the window's own
// screens, the frames the list screens dock and the month cycle's choices.
// It comes after InstallPayrollDataWiring.

namespace pel::params {
struct TPelmoraStartServices;
}
namespace pel::base {
class AppContext;
}

namespace pel::programs {
void InstallMainWindowWiring(base::AppContext& context, params::TPelmoraStartServices& services);
}  // namespace pel::programs
