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

// Installs the print and the export menu's source where no other is
// installed (tests install their own).
void ConnectPaymentOverviewScreen();

}  // namespace pel::filings::healthoverview
