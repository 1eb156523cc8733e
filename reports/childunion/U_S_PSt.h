#pragma once
// Report 52: the children employees claim the child tax benefit for in a
// month range of the processed year, a line per child. Variant 1 keeps the
// children who are 18 by the end of the range (the employer needs their
// confirmation of study), variant 2 lists every claimed child. The user
// chooses the order, and for the department orders grouping and a new page
// per department (ReportOrder.h).

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::childunion {

// What one run of the list was asked for.
struct TStudyListRun {
  int variant = 1;
  core::TYPOBDOBI from{}, to{};  // both in the processed year
  core::TYPOBDOBI processed{};
  bool grouping = false, page_break = false;
};

// The state of the run the layout and the predicates read.
[[nodiscard]] TStudyListRun& StudyListRun();

// State below 8, or 20 to 27 with the day before the end within the range.
[[nodiscard]] bool IsStudyListEmployee(master::Type_Kmen_obj& employee);
[[nodiscard]] bool EndsWithinRange(master::Type_Kmen_obj& employee);
// A child with a birth number and a claim ('1' to '3') in a month of the
// range.
[[nodiscard]] bool IsChildClaimedInRange(const payrolldata::Type_SlevaDeti_obj& child);
// The claimed months of the range ("3,4zt,5", "1,2,3 (ztpp v celém
// období)"), or for a single month its mark ("2 (ztpp)").
[[nodiscard]] std::string ClaimedMonthsText(const payrolldata::Type_SlevaDeti_obj& child);

class PstTTableIndexFilter : public tableview::TExtTableIndexFilter {};

// The job builds its rows itself: a row per listed child, the employee's
// number and name on his first child's row only.
class TPstKovraSes : public printtemplates::TExtKovraSes {
 public:
  // Loads the employees IsStudyListEmployee accepts (cancelled ones left
  // out) in the list's sort.
  static std::unique_ptr<TPstKovraSes> Create(printtemplates::TLayoutBuilder builder, int sort_number);
  // Over a view the job owns, or (owned false) one that stays the caller's.
  TPstKovraSes(printtemplates::TLayoutBuilder builder, PstTTableIndexFilter* view, bool owned)
      : TExtKovraSes(std::move(builder), view, owned) {}
  void CollectRows(int list) override;
};

void BuildStudyConfirmationChildLayout(std::ostream& out);
// Columns, layout and rows; false after "Sestavě nevyhovuje ani jeden
// zaměstnanec" when no child is listed, else the parameters too.
[[nodiscard]] bool PrepareStudyConfirmationChildJob(TPstKovraSes& job);

// The sort number of the employee list for order 1-4 of the dialog.
[[nodiscard]] int StudyListSortNumber(int order);

// Report 52 in the variant the action gives.
void PrintStudyConfirmationChildList(int variant);
void FreeStudyConfirmationChildList();

}  // namespace pel::reports::childunion
