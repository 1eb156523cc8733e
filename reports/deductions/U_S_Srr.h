#pragma once
// Report 50 "Srážky ze mzdy - odborům": the trade-union dues of the month
// (creditors 10000 to 19999) by section, with the sums of each section and
// of the report.

#include <iosfwd>

#include "reports/deductions/DeductionDriver.h"

namespace pel::reports::deductions {

// The employee list's and the deduction list's sort by the code of
// option-table entry 5: by personal number (1, 11) or by name (2, 12). Any
// other code sorts by personal number: no code may leave the run without a
// print job.
struct TSrrSort {
  int employees = 0;
  int deductions = 0;
};
[[nodiscard]] TSrrSort SrrSortOfOptionCode(int code);

void BuildUnionDuesLayout(std::ostream& out);
void RunUnionDues();
void FreeUnionDues();

}  // namespace pel::reports::deductions
