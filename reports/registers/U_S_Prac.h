#pragma once
// The list of insured employees, joiners and leavers (report 89): per
// employee the start of employment, the insurance entry, the end, the date
// of registration and the kind of employment relationship. Variant 1 lists
// everyone with a registration date, variant 2 those who started or left in
// a chosen period, variant 3 those employed in its first or last month.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The kind of employment relationship ("Y3f"), with ", malého rozsahu" for
// small-scope employment ("Y3e" 3).
[[nodiscard]] std::string EmploymentKindText(int kind, int scope);

struct TJoinerLeaver {
  std::string name, birth_number, personal_number;
  std::string start, entry, end, registered, kind;  // "DD.MM.RRRR" or empty
  std::string department, department_label;          // with paging only
};

class SeznamTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // "_RC" the birth number (empty when only "/"), "_DruhPP" the kind of
  // relationship; any other key the employee's item.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // The listed employees of the employee list in its order. `first` and
  // `last` bound variants 2 and 3; `paging` fills the department cells.
  [[nodiscard]] std::vector<TJoinerLeaver> CollectJoinersLeavers(int variant, core::TYPOBDOBI first,
                                                                 core::TYPOBDOBI last, bool paging);
};

// The employee list's order for a variant: by start and end (variant 3),
// after the department when paging.
[[nodiscard]] int CompareByStartEnd(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareByDepartmentStartEnd(core::TObject* a, core::TObject* b);

void BuildEmployeeJoinersLeaversLayout(std::ostream& out);

// Report 89 of the variant (the action's second value).
void PrintEmployeeJoinersLeaversList(int variant);
void FreeEmployeeJoinersLeaversList();
[[nodiscard]] printtemplates::TExtKovraSes* EmployeeJoinersLeaversJob();

}  // namespace pel::reports
