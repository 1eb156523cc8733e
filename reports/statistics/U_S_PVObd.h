#pragma once
// Report 159 "Průměrné výdělky za období": for chosen employees the wage and
// the hours of each month of a span of up to twelve months, their sums, the
// hourly average, the monthly wage it gives at the employee's weekly hours
// and that wage at the company's percentage (P122).

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The months of the span the next template prints (1-12).
[[nodiscard]] int PeriodAverageMonthCount();
void BuildPeriodAverageLayout(std::ostream& out);
[[nodiscard]] bool AcceptPeriodReportEmployee(master::Type_Kmen_obj& e);
// "100/80%" for P122 80.
[[nodiscard]] std::string PeriodAverageReducedHeading(int percent);

class PVObdTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PVObdTTableIndexFilter();
  ~PVObdTTableIndexFilter() override;

  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  std::unique_ptr<payrolldata::Type_PromProVypPrumerZaObdobi_obj> Span;
};

// The averages of the view's current list over its span, then the columns,
// layout and parameters of the job.
void PreparePeriodAverageJob(printtemplates::TExtKovraSes& job, PVObdTTableIndexFilter& view);

void RunPeriodAverageReport(int list);
void ReleasePeriodAverageReport();

}  // namespace pel::reports
