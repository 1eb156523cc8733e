#include "reports/frame/ReportUnits.h"

#include <memory>

#include "payrolldata/startcheck/MasterPersonalRepair.h"
#include "reportdesigner/dispatch/ReportDispatcher.h"
#include "reports/cash/U_S_VlZ.h"
#include "reports/insurance/U_S_Odvo.h"
#include "reports/insurance/U_S_SezS.h"
#include "reports/insurance/U_S_ZakP.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/levyreports/U_S_OdvZ.h"
#include "reports/payslips/U_S_VlF.h"
#include "reports/recap/U_S_RVL.h"
#include "reports/recap/U_S_SoRVL.h"
#include "reports/statistics/U_S_EvD.h"
#include "reports/statistics/U_S_CistaMzda.h"
#include "reports/statistics/U_S_PVObd.h"
#include "reports/statistics/U_S_PocP.h"
#include "reports/statistics/U_S_PrK1.h"
#include "reports/statistics/U_S_Pru.h"
#include "reports/statistics/U_S_ZPS.h"
#include "reports/payslips/U_S_VlQo.h"
#include "reports/payslips/U_S_VlT.h"
#include "reports/wages/U_S_InP.h"
#include "reports/wageitems/U_S_Proh.h"
#include "reports/wages/U_S_PreP.h"
#include "reports/wages/U_S_VypS.h"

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
  // The quarter's liability insurance by cost centre, department or
  // employee (the dispatcher's flag), department and cost centre.
  reportdesigner::RegisterReportUnit("U_S_ZakP",
                                     Unit(PrintLiabilityInsuranceByCostCentre, FreeLiabilityInsuranceByCostCentre));
  reportdesigner::RegisterReportUnit("U_S_ZakU", {[](const std::vector<std::int32_t>& args) {
                                                    PrintLiabilityInsuranceByDepartmentOrEmployee(args.empty() ? 0 : args[0]);
                                                    return reportdesigner::ReportAnswer{};
                                                  },
                                                  FreeLiabilityInsuranceByDepartmentOrEmployee});
  // The levies from the start of the year, with the dispatcher's
  // show-bases flag.
  reportdesigner::RegisterReportUnit("U_S_Odvo", {[](const std::vector<std::int32_t>& args) {
                                                    PrintLeviesFromStartOfYear(args.empty() ? 1 : args[0]);
                                                    return reportdesigner::ReportAnswer{};
                                                  },
                                                  FreeLeviesFromStartOfYear});
  reportdesigner::RegisterReportUnit("U_S_Zak", Unit(PrintLiabilityInsuranceByDepartmentAndCostCentre,
                                                     FreeLiabilityInsuranceByDepartmentAndCostCentre));
  reportdesigner::RegisterReportUnit("U_S_SezS", Unit(PrintCompanyPartnersList, FreeCompanyPartnersList));
  // The mandatory share: the report's go-ahead lets the announcement's two
  // pages follow.
  reportdesigner::RegisterReportUnit("U_S_ZPS", {[](const std::vector<std::int32_t>&) {
                                                   return reportdesigner::ReportAnswer{RunMandatoryShareReport(false)};
                                                 },
                                                 ReleaseMandatoryShareReport});
  reportdesigner::RegisterReportUnit("U_S_ZPS/2", {[](const std::vector<std::int32_t>&) {
                                                     (void)RunMandatoryShareAnnouncement(false);
                                                     return reportdesigner::ReportAnswer{};
                                                   },
                                                   ReleaseMandatoryShareAnnouncement});
  reportdesigner::RegisterReportUnit("U_S_ZPS/3", {[](const std::vector<std::int32_t>&) {
                                                     (void)PrintAnnouncementPage2();
                                                     return reportdesigner::ReportAnswer{};
                                                   },
                                                   ReleaseAnnouncementPage2});
  reportdesigner::RegisterReportUnit("U_S_EvD", Unit(RunWorkedTimeReport, FreeWorkedTimeReport));
  reportdesigner::RegisterReportUnit("U_S_Pru", Unit(RunAverageEarningsReport, FreeAverageEarningsReport));
  reportdesigner::RegisterReportUnit("U_S_PrK1", Unit(RunKzamEarningsReport, FreeKzamEarningsReport));
  // The average earnings of a span: the dispatcher's list parameter goes to
  // the loading of the wage sheets.
  reportdesigner::RegisterReportUnit("U_S_PVObd", {[](const std::vector<std::int32_t>& args) {
                                                     RunPeriodAverageReport(args.empty() ? -1 : args[0]);
                                                     return reportdesigner::ReportAnswer{};
                                                   },
                                                   ReleasePeriodAverageReport});
  // Report 180, the twin of 159 over net income, by its number.
  reportdesigner::RegisterReportUnit("#180", {[](const std::vector<std::int32_t>& args) {
                                                netincome::RunNetIncomeReport(args.empty() ? -1 : args[0]);
                                                return reportdesigner::ReportAnswer{};
                                              },
                                              netincome::ReleaseNetIncomeReport});
  reportdesigner::RegisterReportUnit("U_S_PocP", Unit(RunHeadcountReport, FreeHeadcountReport));
  reportdesigner::RegisterReportUnit("U_S_InP", Unit(RunSalaryInventoryReport, FreeSalaryInventoryReport));
  reportdesigner::RegisterReportUnit("U_S_PreP", Unit(RunSalaryOverviewReport, FreeSalaryOverviewReport));
  reportdesigner::RegisterReportUnit("U_S_VypS",
                                     Unit(RunConstantDeductionsReport, FreeConstantDeductionsReport));
  reportdesigner::RegisterReportUnit("U_S_VlQo", Unit(RunPayslipQo, FreePayslipQo));
  // The cash family: signature lists and the cashier's recapitulations.
  reportdesigner::RegisterReportUnit("U_S_VlZ", Unit(RunWageSignatureList, FreeWageSignatureList));
  reportdesigner::RegisterReportUnit("U_S_VlZM", Unit(RunExtraAdvanceSignatureList, FreeExtraAdvanceSignatureList));
  reportdesigner::RegisterReportUnit("U_S_VlZZ", Unit(RunAdvanceSignatureList, FreeAdvanceSignatureList));
  reportdesigner::RegisterReportUnit("U_S_VlZR", Unit(RunDenominationRecap, FreeDenominationRecap));
  reportdesigner::RegisterReportUnit("U_S_VlRZ", Unit(RunAdvanceRecap, FreeAdvanceRecap));
  reportdesigner::RegisterReportUnit("U_S_VlMR", Unit(RunExtraAdvanceRecap, FreeExtraAdvanceRecap));
  // The payment recapitulation hands its last month to the dispatcher,
  // which runs the quarter's liability insurance after months 3, 6, 9, 12.
  reportdesigner::RegisterReportUnit("U_S_RVLnew", {[](const std::vector<std::int32_t>&) {
                                                      return reportdesigner::ReportAnswer{true, RunPaymentRecap()};
                                                    },
                                                    FreePaymentRecap});
  reportdesigner::RegisterReportUnit("U_S_RVLnew/2", {[](const std::vector<std::int32_t>& args) {
                                                        RunLiabilityInsuranceReport(args.empty() ? 0 : args[0]);
                                                        return reportdesigner::ReportAnswer{};
                                                      },
                                                      FreeLiabilityInsuranceReport});
  reportdesigner::RegisterReportUnit("U_S_SoRVL", {[](const std::vector<std::int32_t>&) {
                                                     return reportdesigner::ReportAnswer{true, RunOtherDeductionsRecap()};
                                                   },
                                                   FreeOtherDeductionsRecap});
  // The payroll ledger of number 0 for all employees (the dispatcher
  // checks the period's wage lists first); it frees what it made itself.
  reportdesigner::RegisterReportUnit("#0", {[](const std::vector<std::int32_t>& args) {
                                              RunPayrollLedger(args.empty() ? -1 : args[0]);
                                              return reportdesigner::ReportAnswer{};
                                            },
                                            {}});
  // Last year's payroll ledgers of number 214 for chosen employees: the
  // run makes and frees its view itself.
  reportdesigner::RegisterReportUnit("U_S_MZLLoni", {[](const std::vector<std::int32_t>&) {
                                                      std::unique_ptr<MZLTTableIndexFilter> view;
                                                      RunLastYearLedger(view, nullptr);
                                                      return reportdesigner::ReportAnswer{};
                                                    },
                                                    {}});
  // The form payslip of number 12 (and of 78 with "P124" 'X'), for every
  // employee who passes the payslip test.
  reportdesigner::RegisterReportUnit("#12", {[](const std::vector<std::int32_t>& args) {
                                               RunPayslipReportByAction(args.empty() ? -1 : args[0]);
                                               return reportdesigner::ReportAnswer{};
                                             },
                                             FreePayslipReport});
  // The plain-paper payslips of number 78 (the variant is the action's
  // second value).
  reportdesigner::RegisterReportUnit("#78", {[](const std::vector<std::int32_t>& args) {
                                               RunPlainPayslipsByAction(args.empty() ? -1 : args[0]);
                                               return reportdesigner::ReportAnswer{};
                                             },
                                             FreePlainPayslips});
  // The wage-item sheets of number 17 free everything themselves.
  reportdesigner::RegisterReportUnit("#17", {[](const std::vector<std::int32_t>& args) {
                                               RunWageItemBrowsingReport(args.empty() ? -1 : args[0]);
                                               return reportdesigner::ReportAnswer{};
                                             },
                                             {}});
  // The repair of the links of number 209: the start parameters' action
  // parameter picks master <=> personal data or last year's wage lists.
  reportdesigner::RegisterReportUnit("#209", {[](const std::vector<std::int32_t>&) {
                                                (void)payrolldata::OpravNavaznosti();
                                                return reportdesigner::ReportAnswer{};
                                              },
                                              {}});
}

}  // namespace pel::reports
