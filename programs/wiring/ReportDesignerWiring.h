#pragma once
// What the payroll program plugs into the report dispatcher and designer:
// the numbered reports of action codes 1-2999, the documents folder the
// preview saves into while the main window runs, the designer's host and its
// help key. It comes after InstallMainWindowWiring, whose window's run it
// wraps.

namespace pel::params {
struct TPelmoraStartServices;
}
namespace pel::base {
class AppContext;
}

namespace pel::programs {
void InstallReportDesignerWiring(base::AppContext& context, params::TPelmoraStartServices& services);
}  // namespace pel::programs
