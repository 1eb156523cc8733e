#pragma once
// Report 188 "Zákonné srážky. Exekuce, bankrot": per cost centre and
// employee the statutory deduction rows of the master records
// (maintenance, priority and other executions, maintenance arrears,
// personal bankruptcy, insolvency advances) with what the month deducted,
// what is paid so far, the debt left and the payee's account. Only after
// the month's computation (state OUT). Variant 1 lists the current month's
// deductions, 2 every deposited one, any other those released from deposit
// this month.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::deductionlists {

// The kind's text of the report ("Výživné", ...; empty for other kinds).
[[nodiscard]] std::string StatutoryKindText(int kind);
// The variant's title before the period text.
[[nodiscard]] std::string StatutoryTitle(int variant);

// One master deduction row as the report prints it.
struct TStatutoryRow {
  int order = 0;
  int kind = 0;
  int row_number = 0;
  std::string document;
  std::int32_t rate = 0;
  std::int32_t paid = 0;
  std::int32_t remaining = 0;
  std::string account;  // the payee's; empty for an unknown payee
  std::int32_t deducted = 0;  // the month's deduction matched to the row
};

struct TStatutoryEmployee {
  std::int32_t centre = 0;
  std::string centre_name;
  std::string personal_number;
  std::string name;
  std::vector<TStatutoryRow> rows;
};

// The 20 cells of each row (the column table of the report), with the
// employee's and the report's running sums; an employee without rows gives
// none. Sums are 32-bit: core::RangeError when one would leave the range.
[[nodiscard]] std::vector<std::vector<std::string>> BuildStatutoryLines(
    const std::vector<TStatutoryEmployee>& employees, int variant);

// The master tests of variants 1 and 2 (the period is the processed one).
[[nodiscard]] bool StatutoryVariant1Employee(master::Type_Kmen_obj& employee, int month, int year);
[[nodiscard]] bool StatutoryVariant2Employee(master::Type_Kmen_obj& employee);

class TSzsTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // The employees of the index list with the report rows their master
  // records were given (Type_Kmen_obj::DeductionReportRows).
  [[nodiscard]] std::vector<TStatutoryEmployee> Employees(int list);
};

void BuildStatutoryDeductionsLayout(std::ostream& out, int variant);

void PrepareStatutoryDeductionsJob(printtemplates::TExtKovraSes& job, TSzsTableIndexFilter& filter, int variant,
                                   int list);

// The run procedure with the variant (the dispatcher passes none: 1); a
// variant outside a byte is core::RangeError. The free procedure.
void RunStatutoryDeductionsReport(int variant);
void FreeStatutoryDeductionsReport();

}  // namespace pel::reports::deductionlists
