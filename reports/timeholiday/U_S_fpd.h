#pragma once
// Report 29 "Výpočet přesčasových hodin": per employee, over a month range
// of the processed year, the actual working-time fund, the unworked time,
// their difference, the hours worked and the overtime that follows.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// Holidays, paid and unpaid, and the obstacles that leave time unworked.
[[nodiscard]] double UnworkedHoursOfMonth(master::Type_Kmen_obj& e, int month);
// Not marked by the loader, no agreement to complete a job, and in work or
// leaving in the processed year.
[[nodiscard]] bool OvertimeCalculationRowFilter(master::Type_Kmen_obj& e);

class fpdTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // The difference and the overtime follow from the unworked time of the
  // same row whatever order the columns are read in.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  int FirstMonth = 1;
  int LastMonth = 1;
};

void BuildOvertimeCalculationLayout(std::ostream& out);
// Columns, layout and parameters of a filled view's job.
void PrepareOvertimeCalculationJob(printtemplates::TExtKovraSes& job, int year);

void RunOvertimeCalculationReport();
void FreeOvertimeCalculationReport();

}  // namespace pel::reports
