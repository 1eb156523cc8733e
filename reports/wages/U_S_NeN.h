#pragma once
// Report 125 "Náhrady NP": the sick-pay compensation cases of the
// processing month per employee, in three variants chosen by the action's
// value: 1 every case, numbering the payment documents of the paid
// statutory compensations from the company's counter; 2 the unpaid cases;
// 3 retired. The month's totals paid by kind close variant 1.
//
// Its filter shares its name with the quarantine list's and is its own
// class, so it lives in a namespace of this report.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::nen {

// The item number of a case as the report counts it: 86 statutory, 51
// above the limit, 84 quarantine contribution.
[[nodiscard]] int CompensationItem(payrolldata::Type_NahrPN_obj& record);
// The variant's test of a case: 1 every case; 2 and 3 a case not paid
// ("NahrV" 0) with a total ("NahCe" not 0); any other none.
[[nodiscard]] bool VariantAccepts(int variant, payrolldata::Type_NahrPN_obj& record);
// The sort line selected when the choice opens, by the company's sort code
// of option-table entry 4: 5 by name (2), 2 by department and number (3),
// 7 by department and name (4), else by number (1).
[[nodiscard]] int FirstSortLine(int option_code);
// The variant's title without the period; empty for another variant.
[[nodiscard]] std::string VariantTitle(int variant);

class TNahrNPTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // The dotted document text; with numbering on, a paid statutory case
  // takes the next number of the counter.
  [[nodiscard]] std::string DocumentText(payrolldata::Type_NahrPN_obj& record);
  // The totals paid in the month by kind, over every employee and case
  // whatever the variant.
  void ComputeTotals(int month);

  int Variant = 1;
  bool NumberDocuments = false;
  std::int32_t DocumentCounter = 0;
  std::int64_t StatutoryTotal = 0, AboveLimitTotal = 0, ContributionTotal = 0, GrandTotal = 0;
};

// The rows of the month's cases that pass the variant's test, 22 cells
// each; the number of rows.
int CollectCompensationRows(printtemplates::TExtKovraSes& job, TNahrNPTableIndexFilter& view, int month);
// The layout of the variant the layout was last prepared for.
void SetCompensationLayoutVariant(int variant);
void BuildCompensationLayout(std::ostream& out);
// Columns, layout, rows, totals and parameters of a job over a view with
// the month's cases attached.
void PrepareCompensationJob(printtemplates::TExtKovraSes& job, TNahrNPTableIndexFilter& view, int month);

// The report's entry: reads the variant, prepares it, runs the report and
// always frees what the run made; a parameter record that another user
// holds ends variant 1 before anything is shown or numbered.
void RunSickPayCompensationCases();
void FreeSickPayCompensationCases();

}  // namespace pel::reports::nen
