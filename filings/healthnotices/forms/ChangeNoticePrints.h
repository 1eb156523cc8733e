#pragma once
// The change list's prints and the VZP cover sheet of its export menu, over
// the report units of the notices (reports/healthnotices).

namespace pel::filings::healthnotices::forms {

// Installs them where no other print is installed (tests install their own).
void ConnectChangeNoticePrints();

}  // namespace pel::filings::healthnotices::forms
