#pragma once
// The reports that show, per employee and month of a period, the hours of
// a list of hour kinds (night hours, overtime by kind): a line per kind
// with hours in the period, the personal number and name on the first,
// grouped by department. Each line carries the running sums of its
// department (restarted by a new department) and of the organisation, so
// the group footer and the report end print them from the last line.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

struct THourKind {
  std::string item;   // the wage-list hour item
  std::string label;  // its short code on the lines and in the sums
};

// What tells one such report from another.
struct THourKindReport {
  // The line cells are "_<stem>1".."_<stem>12" and "_<stem>Suma", the kind
  // "<stem>Zkratka".
  std::string stem;
  std::string name_item;     // the name on the employee's first line
  std::string layout_title;  // of the template and the progress window
  std::string title;         // the heading before the period
  bool plant_in_header = false;
  std::vector<THourKind> kinds;
};

// "03 / 2026" for one month, "01 - 03 / 2026" for several.
[[nodiscard]] std::string MonthRangeTitle(int first, int last, int year);

class THourKindsView : public tableview::TExtTableIndexFilter {
 public:
  THourKindsView();
  ~THourKindsView() override;

  void ClearDepartmentSums();

  int FirstMonth = 1;
  int LastMonth = 1;
  // [kind from 1][months 1-12, 13 the period]; sized by the lines' builder.
  using TSums = std::vector<std::array<double, 14>>;
  TSums DepartmentSums;
  TSums OrganisationSums;
};

// The cells of the lines over the employees of `list`, in list order.
[[nodiscard]] std::vector<std::vector<std::string>> HourKindLines(THourKindsView& view, int list,
                                                                  const THourKindReport& report);
// The columns in cell order, with their kinds.
[[nodiscard]] std::vector<std::pair<std::string, int>> HourKindColumns(const THourKindReport& report);

// A print job in row mode whose rows are the lines above.
class THourKindsSes : public printtemplates::TExtKovraSes {
 public:
  THourKindsSes(printtemplates::TLayoutBuilder builder, THourKindsView& view, const THourKindReport& report);
  ~THourKindsSes() override;
  void CollectRows(int list) override;

 private:
  THourKindsView& view_;
  const THourKindReport report_;
};

// Columns, layout, lines and parameters; false (after "Sestavě nevyhovuje
// ani jeden zaměstnanec") when no line came.
bool PrepareHourKindJob(THourKindsSes& job, const THourKindReport& report, const std::string& period_title);

// The page template, a new page per department when `paging`.
void FillHourKindLayout(printtemplates::TptsSestava& t, const THourKindReport& report, bool paging);

}  // namespace pel::reports
