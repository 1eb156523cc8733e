#pragma once
// Report 51 "Rekapitulace srážek na úhradu dluhu": a line per creditor
// below 10000 and one line "Odbory" for all trade-union sections (10000 to
// 19999) with the sums of the month's deductions: deducted, arrears,
// balances of debts, the balances of kinds 24, 74 and 15 in columns of
// their own and the count; then the report's totals.

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "reports/deductions/DeductionDriver.h"

namespace pel::reports::deductions {

// The seven values a deduction adds: deducted, arrears, the balance of a
// debt (none for a union section), the balances of kinds 24, 74, 15, and 1.
[[nodiscard]] std::vector<std::int64_t> RecapValues(TDeduction& d);
// The creditor's line: its number below 10000, else "Odbory".
[[nodiscard]] std::string RecapCreditorKey(TDeduction& d);

void BuildDebtDeductionRecapLayout(std::ostream& out);
void RunDebtDeductionRecap();
void FreeDebtDeductionRecap();

}  // namespace pel::reports::deductions
