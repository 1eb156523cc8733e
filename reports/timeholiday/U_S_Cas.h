#pragma once
// Report 34 "Přesčasové hodiny": for a month range of the processed year
// the overtime hours of each employee by kind of overtime, a line per kind
// with hours, grouped by department with the department's and the
// organisation's sums by kind.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/timeholiday/HourKindLines.h"

namespace pel::reports {

// The five kinds of overtime, seven ("H30", "H31": hours for and of time
// off in lieu) when `with_time_off` ("P124" 70).
[[nodiscard]] THourKindReport OvertimeHoursReport(bool with_time_off);

class PrescasTTableIndexFilter : public THourKindsView {
 public:
  bool WithTimeOff = false;
};

class PrescasTKovraSes : public THourKindsSes {
 public:
  // `paging`: a new page per department.
  PrescasTKovraSes(PrescasTTableIndexFilter& view, bool paging);
};

void BuildOvertimeHoursLayout(std::ostream& out, bool with_time_off, bool paging);
// Columns, layout, lines and parameters; false (after its message) when
// nobody has overtime in the range.
bool PrepareOvertimeHoursJob(PrescasTKovraSes& job, int year);

void RunOvertimeHoursReport();
void FreeOvertimeHoursReport();

}  // namespace pel::reports
