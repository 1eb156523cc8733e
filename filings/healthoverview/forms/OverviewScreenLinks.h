#pragma once
// The payment overview screen's print of the insurers' forms and its export
// menu, over the report units of the forms (reports/insurance) and the
// insurers' export menu (filings/healthnotices/forms).

#include <vector>

#include "filings/healthoverview/forms/HealthOverviewList.h"

namespace pel::filings::healthoverview {

// The chosen insurers' forms, VZP ČR first, as one output; false when none
// of them printed a page (then nothing is shown).
bool PrintOverviewForms(const std::vector<TOverviewPrint>& forms, const TOverviewRecords& records);

// Gives the context the print and the export menu's source where it has
// none (tests give their own).
void ConnectPaymentOverviewScreen(params::AppContext& context);

}  // namespace pel::filings::healthoverview
