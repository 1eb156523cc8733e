#pragma once
// The payment overview screen's print of the insurers' forms and its export
// menu, over the report units of the forms (reports/insurance) and the
// insurers' export menu (filings/healthnotices/forms), and the screen's
// table forms, which open it with them.

#include <vector>

#include "filings/healthoverview/forms/HealthOverviewList.h"

namespace pel::filings::healthoverview {

// The chosen insurers' forms, VZP ČR first, as one output; false when none
// of them printed a page (then nothing is shown).
bool PrintOverviewForms(const std::vector<TOverviewPrint>& forms, const TOverviewRecords& records);

// Gives the context the print and the export menu's source where it has
// none (tests give their own).
void ConnectPaymentOverviewScreen(base::AppContext& context);

// Form 88 with the table dispatcher, and form 91's computation before it;
// the context gets the screen's print and export menu where it has none.
void RegisterHealthPaymentOverviewList(base::AppContext& context);

}  // namespace pel::filings::healthoverview
