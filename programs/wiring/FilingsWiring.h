#pragma once
// What the payroll program plugs into the filings: the screens, dialogs,
// export menus and prints of the notices, statements and surveys, the
// filing screens' openers (InstallFilingScreens), the tax filings' save
// dialog and report units.

namespace pel::base {
class AppContext;
}

namespace pel::programs {
void InstallFilingsWiring(base::AppContext& context);
}  // namespace pel::programs
