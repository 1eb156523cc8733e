#include "reports/frame/ReportUnits.h"

#include "reportdesigner/dispatch/ReportDispatcher.h"
#include "reports/levyreports/U_S_OdvZ.h"
#include "reports/wages/U_S_InP.h"
#include "reports/wages/U_S_PreP.h"

namespace pel::reports {

namespace {

reportdesigner::ReportUnitProcs Unit(void (*run)(), void (*free)()) {
  return {[run](const std::vector<std::int32_t>&) {
            run();
            return reportdesigner::ReportAnswer{};
          },
          free};
}

}  // namespace

void RegisterReportUnits() {
  reportdesigner::RegisterReportUnit("U_S_OdvZ", Unit(RunLeviesOverviewReport, FreeLeviesOverviewReport));
  reportdesigner::RegisterReportUnit("U_S_InP", Unit(RunSalaryInventoryReport, FreeSalaryInventoryReport));
  reportdesigner::RegisterReportUnit("U_S_PreP", Unit(RunSalaryOverviewReport, FreeSalaryOverviewReport));
}

}  // namespace pel::reports
