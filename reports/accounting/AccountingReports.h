#pragma once
// The two accounting reports of a posted month, of deductions (report 84,
// "MZ_UCETS.DTA") and of wages (report 85, "MZ_UCETM.DTA"): the postings in
// detail, grouped by kind with a running sum per kind, and their
// recapitulation by account with the debit and credit totals. Both read
// the same posting records and share everything but a few rules, which
// TAccountingRules names.
//
// Amounts and sums are 32-bit as the posting files hold them: a sum that
// leaves that range ends the run with core::RangeError (the dispatcher
// shows it) rather than print a wrapped total.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "payrolldata/accounting/posting_files.h"
#include "reports/frame/report_fwd.h"

namespace pel::reports::accounting {

// Account 518000 shows as "518-000": the first three characters, a dash
// and characters 4 to 9 of the trimmed text; "0" (no account) shows "-".
[[nodiscard]] std::string ShownAccount(const std::string& account_text);
// The number without the dash ("518000"); "0" for no account.
[[nodiscard]] std::string PlainAccount(const std::string& account_text);

struct TAccountingRules {
  bool wages = false;  // report 85; else report 84
  int p125 = 0;        // the accounting program that receives the postings
  int p325 = 0;        // cost centres by their department names when non-zero
};

// One printed detail row: the cells by column name.
struct TDetailRow {
  std::vector<std::string> cells;  // in the order of DetailColumns
};

// The detail columns (name, kind) of the report.
[[nodiscard]] std::vector<std::pair<const char*, int>> DetailColumns(bool wages);

// A cost centre's name (report parameter "P325" set); empty when unknown.
using TCentreName = std::function<std::string(std::int32_t centre)>;
// The pre-assignment text of a pair of plain accounts ("P125" 255).
using TPrescription = std::function<std::string(std::int32_t debit, std::int32_t credit)>;

// The detail rows of the postings in the order given (report 84 sorts them
// by kind and cost centre first, SortDeductionPostings).
[[nodiscard]] std::vector<TDetailRow> BuildDetailRows(const std::vector<payrolldata::TWVetaUcSes>& postings,
                                                      const TAccountingRules& rules, const TCentreName& centre_name,
                                                      const TPrescription& prescription);
// Report 84's order: kind, then cost-centre number, both ascending; stable.
void SortDeductionPostings(std::vector<payrolldata::TWVetaUcSes>& postings);

struct TRecapitulation {
  std::vector<payrolldata::TWVetaRekapUcSes> rows;  // sorted by account text
  std::int32_t debit_total = 0;
  std::int32_t credit_total = 0;
};
// The debit rows per debit account and the credit rows per credit account;
// a side that no posting uses has no row.
[[nodiscard]] TRecapitulation Recapitulate(const std::vector<payrolldata::TWVetaUcSes>& postings,
                                           const TAccountingRules& rules);

// A total as the recapitulation's report end prints it: right-aligned in
// ten characters, thousands spaced ("1 234 567").
[[nodiscard]] std::string TotalText(std::int32_t total);
// "5/2025" for report 84, "05/2025" for report 85.
[[nodiscard]] std::string PeriodText(bool wages, int month, int year);

// The page layouts (the detail of variant 1, the recapitulation of 2).
void BuildDeductionDetailLayout(std::ostream& out, const TAccountingRules& rules);
void BuildWageDetailLayout(std::ostream& out, const TAccountingRules& rules);
void BuildRecapitulationLayout(std::ostream& out, bool wages);

// The postings of the period's file of the report (kind 3 deductions,
// kind 2 wages), read with the company's accounting output.
[[nodiscard]] std::vector<payrolldata::TWVetaUcSes> LoadPostings(bool wages);

// Fills a row job: the columns, the layout, the rows and the parameters.
void PrepareDetailJob(printtemplates::TExtKovraSes& job, const TAccountingRules& rules,
                      const std::vector<TDetailRow>& rows, int month, int year);
void PrepareRecapitulationJob(printtemplates::TExtKovraSes& job, bool wages, const TRecapitulation& recap,
                              int month, int year);

// The run and free procedures of the dispatcher's units "U_S_UCE",
// "U_S_UCE/2", "U_S_UCM" and "U_S_UCM/2"; one free procedure each report.
void RunDeductionAccountingReport();
void RunDeductionAccountingRecapitulation();
void RunWageAccountingReport();
void RunWageAccountingRecapitulation();
void FreeAccountingReport();

}  // namespace pel::reports::accounting
