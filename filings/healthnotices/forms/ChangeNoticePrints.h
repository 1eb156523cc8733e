#pragma once
// The change list's prints and the VZP cover sheet of its export menu, over
// the report units of the notices (reports/healthnotices).

namespace pel::base {
class AppContext;
}

namespace pel::filings::healthnotices::forms {

// Installs them on the context where no other print is installed (tests
// install their own).
void ConnectChangeNoticePrints(base::AppContext& context);

}  // namespace pel::filings::healthnotices::forms
