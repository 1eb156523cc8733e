#pragma once
// What the payroll program plugs into the payroll data before the main
// window: the check of the data files against the master records, the text
// of the representative's function, the master records' derived items. It
// comes before InstallMainWindowWiring, whose restructuring takes the check.

namespace pel::params {
struct TPelmoraStartServices;
}

namespace pel::programs {
void InstallPayrollDataWiring(params::TPelmoraStartServices& services);
}  // namespace pel::programs
