#pragma once
// Report 49 "Srážky na úhradu dluhu": the month's deductions for creditors
// below 10000 by creditor and deduction kind, in the order the user
// chooses, with sums per kind, per creditor and for the report; variant 1
// takes only the deduction kinds the user types. Report 179 "Nedoplatky
// srážek" is built the same way over the deductions with arrears.

#include <iosfwd>
#include <vector>

#include "reports/deductions/DeductionDriver.h"

namespace pel::reports::deductions {

// Choice 1-4 of the sort dialog: the deduction list's sort and the
// employee list's.
struct TSrzSort {
  int deductions = 0;
  int employees = 0;
};
[[nodiscard]] TSrzSort SrzSortOfChoice(int choice);
[[nodiscard]] const std::vector<std::string>& SrzSortLines();

void BuildDebtDeductionsLayout(std::ostream& out);
void BuildDeductionArrearsLayout(std::ostream& out);

// Columns, rows, layout and parameters of a job over a view whose
// deductions are loaded: report 179's with `arrears`; kind 22 makes no row
// with `leave_out_22`.
void PrepareDebtDeductionsJob(TSrzKovraSes& job, bool arrears, bool leave_out_22);

void RunDebtDeductions();
void FreeDebtDeductions();
void RunDeductionArrears();
void FreeDeductionArrears();

}  // namespace pel::reports::deductions
