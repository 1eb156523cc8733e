#pragma once
// Report 143 "Noční hodiny": per employee and month, from January to the
// processing month, the hours worked in the four-shift regime and the night
// hours, with the period's total; a line per item with hours, grouped by
// department with the department's and the organisation's sums.

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// "01 - 03 / 2026": the period of the report's title.
[[nodiscard]] std::string NightHoursPeriodText(int first, int last, int year);

class NocHodTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  NocHodTTableIndexFilter();
  ~NocHodTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  int FirstMonth = 1;
  int LastMonth = 1;
  // [item 1, 2][months 1-12, 13 the period], index 0 unused.
  using TSums = std::array<std::array<double, 14>, 3>;
  TSums DepartmentSums{};
  TSums OrganisationSums{};
};

// The report's lines over the employees of `list` (in list order), one
// per item with hours in the period, each carrying the running sums of
// its department and of the organisation; the cells in column order.
[[nodiscard]] std::vector<std::vector<std::string>> NightHoursRows(NocHodTTableIndexFilter& view, int list);

class NocHodTKovraSes : public printtemplates::TExtKovraSes {
 public:
  NocHodTKovraSes(printtemplates::TLayoutBuilder builder, NocHodTTableIndexFilter& view);
  ~NocHodTKovraSes() override;
  void CollectRows(int list) override;

 private:
  NocHodTTableIndexFilter& view_;
};

void BuildNightHoursLayout(std::ostream& out);
// A new page per department, for the layout builder.
void SetNightHoursPaging(bool per_department);
[[nodiscard]] bool NightHoursPaging();
// Columns, layout and rows; false (after its message) when no line came.
bool PrepareNightHoursJob(NocHodTKovraSes& job, int year);

void RunNightHours();
void FreeNightHours();

}  // namespace pel::reports
