#pragma once
// Report 41: for one kind of savings or insurance deduction (the variant
// chooses it) the employees whose wages carry it this month, by the
// receiving fund or insurer, with the employee's amount, the employer's
// and their sum per line, per creditor and for the report.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "reports/deductions/DeductionDriver.h"

namespace pel::reports::deductions {

// What variant 1-6 lists; kind 0 for any other variant (nothing is loaded).
struct TFundVariant {
  int kind = 0;
  std::string template_title, heading, progress, title;
};
// core::RangeError for a variant above 255.
[[nodiscard]] TFundVariant FundVariant(std::int32_t variant);

void BuildFundDeductionsLayout(std::ostream& out);
void RunFundDeductions();
void FreeFundDeductions();

}  // namespace pel::reports::deductions
