#pragma once
// What the payroll program plugs into the payments: the bank module of
// action codes 4001-4100, the postal orders of 4101-4150 and the funds of
// 4151-4199, over the payroll window and as the program of a start-up task.

namespace pel::params {
struct TPelmoraStartServices;
}
namespace pel::base {
class AppContext;
}

namespace pel::programs {
void InstallPaymentsWiring(base::AppContext& context, params::TPelmoraStartServices& services);
}  // namespace pel::programs
