#pragma once
// Report 143 "Noční hodiny": per employee and month, from January to the
// processing month, the hours worked in the four-shift regime and the night
// hours, with the period's total; a line per item with hours, grouped by
// department with the department's and the organisation's sums.

#include <iosfwd>
#include <string>
#include <vector>

#include "reports/timeholiday/HourKindLines.h"

namespace pel::reports {

// "01 - 03 / 2026": the period of the report's title, always as a range.
[[nodiscard]] std::string NightHoursPeriodText(int first, int last, int year);

// The four-shift hours ("H34") and the night hours ("H35").
[[nodiscard]] THourKindReport NightHoursReport();

class NocHodTTableIndexFilter : public THourKindsView {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

class NocHodTKovraSes : public THourKindsSes {
 public:
  NocHodTKovraSes(printtemplates::TLayoutBuilder builder, NocHodTTableIndexFilter& view);
};

void BuildNightHoursLayout(std::ostream& out);
// A new page per department, for the layout builder.
[[nodiscard]] bool NightHoursPaging();
// Columns, layout and rows, and the paging of the option table's row 12;
// false (after its message) when no line came.
bool PrepareNightHoursJob(NocHodTKovraSes& job, int year);

void RunNightHours();
void FreeNightHours();

}  // namespace pel::reports
