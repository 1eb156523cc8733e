#pragma once
// Report 18: the employees with children recorded for the child tax benefit
// whose benefit is marked not claimed ('N'), a block per employee with a
// line per such child. Variant 1 looks at every month up to the processed
// one and prints the unclaimed months, variant 2 at the processed month
// alone.

#include <iosfwd>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::childunion {

// The run's variant as the layout and the predicates read it; all months
// is variant 1. The processed month is "P016".
struct TUnclaimedListRun {
  int variant = 1;
  int processed_month = 1;
  [[nodiscard]] bool AllMonths() const { return variant == 1; }
};
[[nodiscard]] TUnclaimedListRun& UnclaimedListRun();

// A named child (item 3007) marked 'N' in a month from 1 to the processed
// one, or in the processed month.
[[nodiscard]] bool IsChildUnclaimedInAnyMonth(const payrolldata::Type_SlevaDeti_obj& child);
[[nodiscard]] bool IsChildUnclaimedInProcessedMonth(const payrolldata::Type_SlevaDeti_obj& child);
// Each builds the employee's child list with its child predicate; true when
// a child is in it.
[[nodiscard]] bool HasChildUnclaimedInAnyMonth(master::Type_Kmen_obj& employee);
[[nodiscard]] bool HasChildUnclaimedInProcessedMonth(master::Type_Kmen_obj& employee);

class PNSTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // While set (the selection list shows the employees), every key is the
  // base's.
  bool Selecting = false;
  // "_Jmeno<n>", "_RodCis<n>", "_Datum<n>" (n = 1-12) of the n-th child of
  // the employee's list, empty when there is none; other keys go to the
  // base.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

void BuildUnclaimedChildBenefitLayout(std::ostream& out);
// Columns, layout and parameters of a job over a loaded filter.
void PrepareUnclaimedChildBenefitJob(printtemplates::TExtKovraSes& job);

// Report 18 in the variant the action gives; the employees are chosen in
// the selection list "S19T".
void PrintUnclaimedChildBenefitList(int variant);
void FreeUnclaimedChildBenefitList();

}  // namespace pel::reports::childunion
