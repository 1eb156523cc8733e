#pragma once
// The tax filings' report numbers of the dispatcher: the monthly tax-bonus
// request (the request file made from the payroll when the period has none,
// then its editor) and the three pages of the printed statement of
// withheld tax.

namespace pel::filings::tax {

void RegisterTaxFilingReportUnits();

}  // namespace pel::filings::tax
