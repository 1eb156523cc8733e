#pragma once
// "Rekapitulace výplat - ostatní srážky": the other deductions of the wage
// sheets (the 90 deduction items) over one month or a range of months, one
// block per department and one for the company, each with a row per
// printed deduction and its total.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "reports/recap/WageRecap.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kOtherDeductionCount = 90;

// The name of deduction item 1 .. 90 ("S_Vyzivne"); it is also the item's
// department column, "S_" before it its company column.
[[nodiscard]] std::string OtherDeductionName(int item);
// Whether the item is left out under the variant code ("P124"): no
// columns, no row and no share of the totals.
[[nodiscard]] bool IsDeductionItemHidden(int item, int variant);
// The row caption: "S" and the number in a field of 3 characters, a space,
// and the deduction's text from the installed caption procedure.
[[nodiscard]] std::string OtherDeductionCaption(int item);
// The deduction kind's name, its abbreviation when the name is blank, empty
// without the kind (from the kinds the run loaded).
[[nodiscard]] std::string DeductionCaptionText(int item);
using TDeductionCaptionProc = std::function<std::string(int item)>;
TDeductionCaptionProc SetDeductionCaptionProc(TDeductionCaptionProc proc);

struct TOtherDeductionsState {
  int FromMonth = 1;
  int ToMonth = 1;
  int Variant = 0;
  std::array<std::string, kOtherDeductionCount + 1> CompanyColumns;  // built by every run
};
[[nodiscard]] TOtherDeductionsState& OtherDeductionsState();
void BuildDeductionCompanyColumnNames();

// The view. As in the payment recapitulation the running sums of every row
// are worked out before the job reads a column (PrepareSums).
class SoRVLTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  SoRVLTTableIndexFilter();
  ~SoRVLTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  int RowCount(int list) override;

  // core::RangeError when a sum leaves the 32 bits of the report.
  void PrepareSums(int list);

  int FromMonth = 1;
  int ToMonth = 1;
  int Variant = 0;
  int Year = 0;

 private:
  std::vector<int> printed_;
  std::unordered_map<std::string, int, TRecapKeyHash, std::equal_to<>> keys_;  // column -> slot * 2 + company; -1 / -2 the two totals
  std::vector<std::int32_t> sums_;  // per row: per printed item department, company; then the two totals
};

// Whether the run lists the employee: one on maternity leave, absent for
// sickness or injury, or with a wage item or a deduction in months from..to.
[[nodiscard]] bool OtherDeductionsRowFilter(master::Type_Kmen_obj& employee, int from, int to);

void BuildOtherDeductionsRecapLayout(std::ostream& out);
// Columns, layout and parameters of a job over the view's current list.
void PrepareOtherDeductionsJob(printtemplates::TExtKovraSes& job, SoRVLTTableIndexFilter& view);

// The dispatcher's run (the last month of the range, 0 when it stopped
// before) and free procedure.
int RunOtherDeductionsRecap();
void FreeOtherDeductionsRecap();

}  // namespace pel::reports
