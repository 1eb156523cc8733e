#pragma once
// Report 48 (and 184, the same report) "Srážky na úhradu dluhu
// zaměstnance": the deductions for creditors below 10000 of the employees
// the user marks, by cost centre and employee, with the payee's account,
// sums per cost centre, per employee when asked, and for the company;
// variant 1 takes only the deduction kinds the user types.

#include <iosfwd>

#include "reports/deductions/DeductionDriver.h"

namespace pel::reports::deductions {

// The deduction list's sort by the code of option-table entry 5: by
// personal number (1, 11) or name (2, 12) within the cost centre, else the
// loader's order by creditor and kind (0).
[[nodiscard]] int SrOSortOfOptionCode(int code);

void BuildEmployeeDebtDeductionsLayout(std::ostream& out);
void RunEmployeeDebtDeductions();
void FreeEmployeeDebtDeductions();

}  // namespace pel::reports::deductions
