/*
 * Registers the reports with the dispatcher: under each key goes a procedure that runs the report
 * and, where one is needed, another that frees what the run left. Plain pairs of functions go
 * through ReportUnitsUnit, while reports that take the dispatcher's values, read the start
 * parameters or answer something back are wrapped in lambdas. The lambdas capture nothing and
 * fetch their values when the report runs. Some reports have later parts under keys with a slash,
 * and the first part's answer can decide whether they follow. Holiday recalculation is tied to a
 * table form separately.
 */
#include "reports/frame/ReportUnits.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/holiday/HolidayRecalculation.h"
#include "payrolldata/startcheck/MasterPersonalRepair.h"
#include "printtemplates/InfoTextReport.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "reports/accounting/AccountingReports.h"
#include "reports/annualtax/U_S_RZDF.h"
#include "reports/annualtax/U_S_RZDS.h"
#include "reports/annualtax/U_S_RZPo.h"
#include "reports/cash/U_S_VlZ.h"
#include "reports/childunion/U_S_PNS.h"
#include "reports/childunion/U_S_PSt.h"
#include "reports/childunion/U_S_ROH.h"
#include "reports/childunion/U_S_RZRO.h"
#include "reports/frame/ReportSelection.h"
#include "reports/deductions/U_S_SrO.h"
#include "reports/deductions/U_S_Srr.h"
#include "reports/deductions/U_S_Srz.h"
#include "reports/deductions/FundDeductionReport.h"
#include "reports/deductions/DebtDeductionRecap.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "reports/confirmations/U_S_DZam.h"
#include "reports/confirmations/U_S_DZam2.h"
#include "reports/confirmations/U_S_PEUP.h"
#include "reports/confirmations/U_S_PoUP2.h"
#include "reports/confirmations/U_S_SDav.h"
#include "reports/confirmations/U_S_UZam.h"
#include "reports/confirmations/U_S_VylDobyPrijmy.h"
#include "reports/confirmations/U_S_ScR_New.h"
#include "reports/deductionlists/U_S_StrP.h"
#include "reports/deductionlists/U_S_szs.h"
#include "reports/insurance/U_S_Odvo.h"
#include "reports/insurance/U_S_PZam.h"
#include "reports/insurance/U_S_PrSPSleva.h"
#include "reports/insurance/U_S_SezS.h"
#include "reports/insurance/U_S_ZakP.h"
#include "reports/insurance/U_S_ZPPr.h"
#include "reports/healthnotices/CollectiveNoticePrint.h"
#include "reports/healthnotices/InsurerChangeList.h"
#include "reports/insurerforms/U_S_SkPr.h"
#include "reports/insurerforms/U_S_VZSP.h"
#include "reports/insurerforms/U_S_VZZP.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/registers/QuarantineList.h"
#include "reports/registers/U_S_NaRo.h"
#include "reports/registers/U_S_Prac.h"
#include "reports/personnellists/AgeList.h"
#include "reports/personnellists/Envelopes.h"
#include "reports/personnellists/Headcounts.h"
#include "reports/personnellists/PersonnelLists.h"
#include "reports/personnellists/ProbationEnd.h"
#include "reports/personnellists/Retirement.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/levyreports/U_S_OdvZ.h"
#include "reports/levybases/U_S_PrSP.h"
#include "reports/levybases/U_S_Utv.h"
#include "reports/levybases/U_S_spo.h"
#include "reports/levybases/U_S_PZP.h"
#include "reports/levybases/U_S_PrZP.h"
#include "reports/payslips/FormPayslip.h"
#include "reports/personneldocs/U_P_DPC1.h"
#include "reports/personneldocs/U_P_PDPC.h"
#include "reports/personneldocs/U_P_PSml.h"
#include "reports/personneldocs/U_P_ZmPS.h"
#include "reports/recap/WageRecap.h"
#include "reports/recap/U_S_SoRVL.h"
#include "reports/statements/U_S_PMPZ.h"
#include "reports/statistics/U_S_Cis.h"
#include "reports/statistics/U_S_EvD.h"
#include "reports/statistics/U_S_CistaMzda.h"
#include "reports/statistics/U_S_PVObd.h"
#include "reports/statistics/U_S_PocP.h"
#include "reports/statistics/U_S_PTS.h"
#include "reports/statements/U_S_P304.h"
#include "reports/statements/U_S_SKLP.h"
#include "reports/statistics/U_S_PrK1.h"
#include "reports/statistics/U_S_PrK2.h"
#include "reports/statistics/U_S_PrT.h"
#include "reports/statistics/U_S_Pru.h"
#include "reports/statistics/U_S_ZPS.h"
#include "reports/statistics/U_S_kar.h"
#include "reports/statements/U_S_UNP4.h"
#include "reports/timeholiday/U_S_DoA.h"
#include "reports/timeholiday/U_S_Doc.h"
#include "reports/timeholiday/U_S_Dov.h"
#include "reports/timeholiday/U_S_KPDM.h"
#include "reports/timeholiday/U_S_Cas.h"
#include "reports/timeholiday/U_S_Noc.h"
#include "reports/timeholiday/U_S_fpd.h"
#include "reports/timeholiday/U_S_SKLM.h"
#include "reports/timeholiday/U_S_Morv.h"
#include "reports/timeholiday/U_S_Noc.h"
#include "reports/timeholiday/U_S_PlanRoz.h"
#include "reports/timeholiday/U_s_DovMzl.h"
#include "reports/taxwithheld/U_S_DaF.h"
#include "reports/taxdeclarations/TaxForms.h"
#include "reports/taxdeclarations/U_S_PZDZ.h"
#include "reports/taxwithheld/U_S_Dan.h"
#include "reports/taxwithheld/U_S_PrVD.h"
#include "reports/payslips/U_S_VlQo.h"
#include "reports/payslips/PlainPayslip.h"
#include "reports/wages/U_S_InP.h"
#include "reports/wageitems/U_S_Proh.h"
#include "reports/wages/U_S_PDo.h"
#include "reports/wages/U_S_nah.h"
#include "reports/wages/U_S_Pod.h"
#include "reports/statements/U_S_PMP.h"
#include "reports/wages/U_S_Pre.h"
#include "reports/wages/U_S_PreP.h"
#include "reports/wages/U_S_NeN.h"
#include "reports/wages/U_S_Vyp.h"
#include "reports/wages/U_S_SaRQ.h"
#include "reports/wages/U_S_SaRm.h"
#include "reports/wages/U_S_SakQ.h"
#include "reports/wages/U_S_StravPaus.h"
#include "reports/wages/U_S_TPZr.h"
#include "reports/wages/U_S_VypS.h"
#include "reports/personnelholiday/U_NepVplno.h"
#include "reports/personnelholiday/U_P_PlDo.h"
#include "reports/personnelholiday/U_S_KomplexLog.h"
#include "reports/personnelcourses/U_P_Kurz.h"
#include "reports/personnelcourses/U_P_KurK.h"
#include "reports/personnelcourses/u_P_KurA.h"
#include "reports/personnelcourses/u_P_PLP.h"
#include "reports/personnelcourses/u_P_PLPA.h"
#include "reports/personnelpay/ClientDocuments.h"
#include "reports/personnelpay/u_P_MVyv.h"
#include "reports/personnelpay/u_P_Plat.h"

namespace pel::reports {

namespace {

// The personal numbers the user marks in the selection list kept under
// `key`; nothing when he leaves it without a choice or marks nobody (an
// empty list would mean every employee to the reports).
std::optional<std::vector<std::int32_t>> ChosenPersonalNumbers(const std::string& key) {
  // The list shows the master records alone; the report loads its own data.
  tableview::TExtTableIndexFilter view;
  // The view owns the employee list and ends with this function, so only the copied personal
  // numbers go back to the caller.
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  (void)view.EOLKmen->LoadWithStatuses({}, 0, false, false, false);
  // Success sets view.AktIndexOL. The count and the records below must be read through that index,
  // or the loop would run over the wrong set of employees.
  if (!SelectReportEmployees(view, key)) return std::nullopt;
  std::vector<std::int32_t> chosen;
  // With no selector installed the index is -1, which stands for every employee of the view, so
  // all their numbers are then returned.
  const int count = view.EOLKmen->CountOf(view.AktIndexOL);
  // A position without a record is skipped, so the result can be shorter than count; the order
  // stays that of the chosen list.
  for (int i = 0; i < count; ++i)
    if (master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, view.AktIndexOL)) chosen.push_back(e->PersonalNumber());
  if (chosen.empty()) return std::nullopt;
  return chosen;
}

// Takes plain function pointers, so a run handed in must be a void function without parameters, or
// a lambda that captures nothing and so converts to one. A report function with a result or a
// parameter, even a defaulted one, needs such a lambda around it.
reportengine::dispatch::ReportUnitProcs ReportUnitsUnit(void (*run)(), void (*free)()) {
  return reportengine::dispatch::PlainReportUnit(run, free);
}

}  // namespace

// A key is the text a report is requested by: a unit's name, or "#" and a report number, with "/2"
// and so on for later parts. A key changed here no longer matches the requests that use the old
// text, so both have to change together.
void RegisterReportUnits() {
  // The two functions of an entry form a pair: the second is kept as the procedure that frees what
  // the first left behind. A new entry through this helper has to bring both.
  reportengine::dispatch::RegisterReportUnit("U_S_Srz", ReportUnitsUnit(deductions::RunDebtDeductions, deductions::FreeDebtDeductions));
  reportengine::dispatch::RegisterReportUnit("U_S_srz_neuhr",
                                     ReportUnitsUnit(deductions::RunDeductionArrears, deductions::FreeDeductionArrears));
  // Reports 48 and 184 are one report.
  for (const char* unit : {"U_S_SrO", "#184"})
    reportengine::dispatch::RegisterReportUnit(
        unit, ReportUnitsUnit(deductions::RunEmployeeDebtDeductions, deductions::FreeEmployeeDebtDeductions));
  reportengine::dispatch::RegisterReportUnit("U_S_Srr", ReportUnitsUnit(deductions::RunUnionDues, deductions::FreeUnionDues));
  // This recapitulation and the fund deductions after it are reached by report number instead of a
  // unit name; in how they run and free they are plain entries like their neighbours.
  reportengine::dispatch::RegisterReportUnit("#51",
                                     ReportUnitsUnit(deductions::RunDebtDeductionRecap, deductions::FreeDebtDeductionRecap));
  reportengine::dispatch::RegisterReportUnit("#41", ReportUnitsUnit(deductions::RunFundDeductions, deductions::FreeFundDeductions));
  reportengine::dispatch::RegisterReportUnit("U_S_OdvZ", ReportUnitsUnit(RunLeviesOverviewReport, FreeLeviesOverviewReport));
  // The quarter's liability insurance by cost centre, department or
  // employee (the dispatcher's flag), department and cost centre.
  reportengine::dispatch::RegisterReportUnit("U_S_ZakP",
                                     ReportUnitsUnit(PrintLiabilityInsuranceByCostCentre, FreeLiabilityInsuranceByCostCentre));
  // Needs a lambda because the report takes the dispatcher's flag, which the helper's pointers
  // without parameters cannot carry. The braces hold the run first and the free procedure second.
  reportengine::dispatch::RegisterReportUnit("U_S_ZakU", {[](const std::vector<std::int32_t>& args) {
                                                    // An empty list stands for flag 0; testing for it
                                                    // first keeps args[0] from reading past the end.
                                                    // Values after the first are ignored.
                                                    PrintLiabilityInsuranceByDepartmentOrEmployee(args.empty() ? 0 : args[0]);
                                                    // The report has no result to pass on, so the answer
                                                    // keeps its default values.
                                                    return reportengine::dispatch::ReportAnswer{};
                                                  },
                                                  FreeLiabilityInsuranceByDepartmentOrEmployee});
  // The levies from the start of the year, with the dispatcher's
  // show-bases flag.
  reportengine::dispatch::RegisterReportUnit("U_S_Odvo", {[](const std::vector<std::int32_t>& args) {
                                                    // A missing flag means 1 here, not 0 as in the
                                                    // insurance entry above, so a call without values
                                                    // gives the same report as a call with 1.
                                                    PrintLeviesFromStartOfYear(args.empty() ? 1 : args[0]);
                                                    return reportengine::dispatch::ReportAnswer{};
                                                  },
                                                  FreeLeviesFromStartOfYear});
  // This variant takes no flag and can use the plain helper. The three liability insurance
  // variants each have their own free procedure, so an entry must not borrow that of another.
  reportengine::dispatch::RegisterReportUnit("U_S_Zak", ReportUnitsUnit(PrintLiabilityInsuranceByDepartmentAndCostCentre,
                                                     FreeLiabilityInsuranceByDepartmentAndCostCentre));
  // The confirmations for the authorities, each for the employees chosen.
  reportengine::dispatch::RegisterReportUnit("U_S_DZam",
                                     ReportUnitsUnit(PrintSelfEmployedBaseConfirmation, FreeSelfEmployedBaseConfirmation));
  // A report of its own with its own functions; the 2 at the end of the key does not mark a second
  // part of U_S_DZam, which would be written with a slash.
  reportengine::dispatch::RegisterReportUnit("U_S_DZam2",
                                     ReportUnitsUnit(PrintEmploymentDurationConfirmation, FreeEmploymentDurationConfirmation));
  // No employees are passed from here, since the helper's pointers carry no values; the run has to
  // obtain its selection itself.
  reportengine::dispatch::RegisterReportUnit(
      "U_S_PEUP", ReportUnitsUnit(PrintLabourOfficeEmploymentConfirmation, FreeLabourOfficeEmploymentConfirmation));
  reportengine::dispatch::RegisterReportUnit(
      "U_S_ScR_New", ReportUnitsUnit(PrintSocialSupportIncomeConfirmation, FreeSocialSupportIncomeConfirmation));
  reportengine::dispatch::RegisterReportUnit(
      "U_S_UZam", ReportUnitsUnit(PrintLabourOfficeIncomeConfirmation, FreeLabourOfficeIncomeConfirmation));
  // The basis for the income confirmations lists every employee: no
  // selection.
  reportengine::dispatch::RegisterReportUnit("#67", ReportUnitsUnit(PrintBenefitIncomeBasis, FreeBenefitIncomeBasis));
  reportengine::dispatch::RegisterReportUnit("U_S_PoUP2",
                                     ReportUnitsUnit(PrintSeverancePaymentConfirmation, FreeSeverancePaymentConfirmation));
  // Every employee with excluded periods in this or last year's wage lists:
  // no selection.
  reportengine::dispatch::RegisterReportUnit("u_s_VylDobyPrijmy", ReportUnitsUnit([] { PrintExcludedPeriodsConfirmation(0); },
                                                               FreeExcludedPeriodsConfirmation));
  reportengine::dispatch::RegisterReportUnit("U_S_SezS", ReportUnitsUnit(PrintCompanyPartnersList, FreeCompanyPartnersList));
  // The mandatory share: the report's go-ahead lets the announcement's two
  // pages follow.
  reportengine::dispatch::RegisterReportUnit("U_S_ZPS", {[](const std::vector<std::int32_t>&) {
                                                   // The run's result becomes the answer's go-ahead, on
                                                   // which the announcement pages registered next
                                                   // depend. With a default answer instead, the outcome
                                                   // of the report would no longer steer those pages.
                                                   return reportengine::dispatch::ReportAnswer{RunMandatoryShareReport(false)};
                                                 },
                                                 ReleaseMandatoryShareReport});
  // The announcement has a run and a release of its own, so what this page makes is freed apart
  // from what the report before it made.
  reportengine::dispatch::RegisterReportUnit("U_S_ZPS/2", {[](const std::vector<std::int32_t>&) {
                                                     (void)RunMandatoryShareAnnouncement(false);
                                                     // The page's own result is cast to void and does not
                                                     // reach the dispatcher; the default answer goes back
                                                     // whatever the page returned.
                                                     return reportengine::dispatch::ReportAnswer{};
                                                   },
                                                   ReleaseMandatoryShareAnnouncement});
  reportengine::dispatch::RegisterReportUnit("U_S_ZPS/3", {[](const std::vector<std::int32_t>&) {
                                                     (void)PrintAnnouncementPage2();
                                                     return reportengine::dispatch::ReportAnswer{};
                                                   },
                                                   ReleaseAnnouncementPage2});
  // The insured employees, joiners and leavers in the variant the action
  // gives as its second value.
  reportengine::dispatch::RegisterReportUnit("U_S_Prac",
                                             {[](const std::vector<std::int32_t>&) {
                                                // Read inside the lambda, so the variant is the one
                                                // in force when the report runs and not when it was
                                                // registered. StartParamsOrNull may give null, in
                                                // which case the list prints in variant 1.
                                                const base::TParamSpust_obj* sp = base::StartParamsOrNull();
                                                PrintEmployeeJoinersLeaversList(sp ? sp->GetActionParameter() : 1);
                                                return reportengine::dispatch::ReportAnswer{};
                                              },
                                              FreeEmployeeJoinersLeaversList});
  // The months of the premium discount shown as one; it frees what it made.
  reportengine::dispatch::RegisterReportUnit("U_S_PrSPSleva", {[](const std::vector<std::int32_t>&) {
                                                         // The empty braces at the end of this entry give no
                                                         // free procedure, so nothing the run makes may be
                                                         // left for the dispatcher to release.
                                                         PrintPremiumDiscountEmployees();
                                                         return reportengine::dispatch::ReportAnswer{};
                                                       },
                                                       {}});
  // The headcount statistics of the processed month: a text report that
  // frees its own job; the dispatcher passes the flag 0.
  reportengine::dispatch::RegisterReportUnit("#211", {[](const std::vector<std::int32_t>& args) {
                                                // Only the first value is used and a missing one
                                                // counts as 0. The free procedure given below is the
                                                // general one for text reports from printtemplates,
                                                // not one of this report's own.
                                                PrintHeadcountStatistics(args.empty() ? 0 : args.front());
                                                return reportengine::dispatch::ReportAnswer{};
                                              },
                                              printtemplates::FreeInfoTextReport});
  // The month's quarantine and isolation compensations.
  reportengine::dispatch::RegisterReportUnit("#210", ReportUnitsUnit(PrintQuarantineList, FreeQuarantineList));
  // The sick-pay register and the maintenance income confirmation of the
  // employees marked in the selection list; leaving it ends the run.
  reportengine::dispatch::RegisterReportUnit("U_S_NaRo", ReportUnitsUnit(
                                                     [] {
                                                       // Leaving the list and marking nobody both give an
                                                       // empty optional, so the register is skipped for
                                                       // either. When it does print, the list it gets holds
                                                       // at least one personal number.
                                                       if (const auto chosen = ChosenPersonalNumbers("S28T"))
                                                         PrintSickPayRegister(*chosen);
                                                     },
                                                     FreeSickPayRegister));
  // The empty lambda in second place is there because ReportUnitsUnit expects a function for
  // freeing too; entries built with braces can write {} instead.
  reportengine::dispatch::RegisterReportUnit("U_S_PZam", ReportUnitsUnit(
                                                     [] {
                                                       // The marks are kept under S147T here and under S28T
                                                       // for the sick-pay register, so a selection made for
                                                       // one report does not replace the other's.
                                                       if (const auto chosen = ChosenPersonalNumbers("S147T"))
                                                         PrintMaintenanceIncomeConfirmation(*chosen);
                                                     },
                                                     [] {}));
  // The trade union's confirmation in the variant the action gives as its
  // second value.
  reportengine::dispatch::RegisterReportUnit(
      "U_S_ROH", {[](const std::vector<std::int32_t>&) {
                    // Without start parameters the variant is 0, while the list of joiners and
                    // leavers above falls back to 1. The fallback belongs to the individual
                    // report, so do not unify them.
                    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
                    childunion::PrintTradeUnitConfirmation(sp ? sp->GetActionParameter() : 0);
                    return reportengine::dispatch::ReportAnswer{};
                  },
                  childunion::FreeTradeUnitConfirmation});
  // The children whose benefit is not claimed, in the variant the action
  // gives.
  reportengine::dispatch::RegisterReportUnit(
      "U_S_PNS", {[](const std::vector<std::int32_t>&) {
                    // The dispatcher's values are ignored, as the unnamed parameter shows: this
                    // entry takes its variant from the start parameters alone.
                    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
                    childunion::PrintUnclaimedChildBenefitList(sp ? sp->GetActionParameter() : 0);
                    return reportengine::dispatch::ReportAnswer{};
                  },
                  childunion::FreeUnclaimedChildBenefitList});
  // The trade union's confirmation for the annual settlement: from the
  // dispatcher over no settlement.
  reportengine::dispatch::RegisterReportUnit("U_S_RZRO", ReportUnitsUnit([] { childunion::PrintTradeUnionSettlementConfirmation(); },
                                                      childunion::FreeTradeUnionSettlementConfirmation));
  // The children claimed for the tax benefit in a month range, in the
  // variant the action gives.
  reportengine::dispatch::RegisterReportUnit(
      "U_S_PSt", {[](const std::vector<std::int32_t>&) {
                    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
                    // Only the variant is handed over; the month range is not passed from here, so
                    // the run has to find it itself.
                    childunion::PrintStudyConfirmationChildList(sp ? sp->GetActionParameter() : 0);
                    return reportengine::dispatch::ReportAnswer{};
                  },
                  childunion::FreeStudyConfirmationChildList});
  // The holiday overview frees what it made at the end of its run.
  // The annual settlement's overpayment list: from the dispatcher every
  // refund of the file above the threshold.
  reportengine::dispatch::RegisterReportUnit("U_S_RZDS", ReportUnitsUnit([] { PrintTaxOverpaymentList(); }, FreeTaxOverpaymentList));
  // The confirmations for the other parent: the month form frees what it
  // made itself; the year form answers whether its further pages follow.
  reportengine::dispatch::RegisterReportUnit("U_S_PZDZ", {[](const std::vector<std::int32_t>&) {
                                                    // A free procedure is registered although the form
                                                    // releases its own work, so that procedure may be
                                                    // called with nothing left to free.
                                                    taxdecl::RunPZDZ();
                                                    return reportengine::dispatch::ReportAnswer{};
                                                  },
                                                  taxdecl::FreePZDZReport});
  reportengine::dispatch::RegisterReportUnit("U_S_PZDZDeti", {[](const std::vector<std::int32_t>& args) {
                                                        // The answer starts from its defaults and only the
                                                        // go-ahead is replaced; a false one means that the
                                                        // further pages are not to follow.
                                                        reportengine::dispatch::ReportAnswer a;
                                                        a.go_ahead = taxdecl::RunPZDZDeti(args.empty() ? 0 : args[0]);
                                                        return a;
                                                      },
                                                      taxdecl::FreePZDZDeti});
  // The taxpayer's declaration (the variant without children second) and
  // the request for the annual settlement; the third value puts the blank
  // second page once after all first pages.
  reportengine::dispatch::RegisterReportUnit("U_S_PPDPFO18", {[](const std::vector<std::int32_t>& args) {
                                                        // The first of the dispatcher's values is not read.
                                                        // With {7, 1, 1} the declaration gets 1 and true,
                                                        // with {7} it gets 0 and false; each index has its
                                                        // own size test because the list may be shorter.
                                                        taxdecl::RunTaxpayerDeclaration(
                                                            nullptr, args.size() > 1 ? args[1] : 0,
                                                            args.size() > 2 && args[2] != 0);
                                                        return reportengine::dispatch::ReportAnswer{};
                                                      },
                                                      {}});
  reportengine::dispatch::RegisterReportUnit("U_S_ZRZZDZ18", {[](const std::vector<std::int32_t>& args) {
                                                        // Reads the same positions as the declaration above,
                                                        // so both forms can be started with one list of
                                                        // values; a change of position has to be made in
                                                        // both.
                                                        taxdecl::RunSettlementRequest(
                                                            nullptr, args.size() > 1 ? args[1] : 0,
                                                            args.size() > 2 && args[2] != 0);
                                                        return reportengine::dispatch::ReportAnswer{};
                                                      },
                                                      {}});
  // The lambda adapts the call to the helper's void function without parameters. Naming a report
  // function directly compiles only if its own type is exactly that, whatever default arguments it
  // has.
  reportengine::dispatch::RegisterReportUnit("U_S_RZDF", ReportUnitsUnit([] { PrintAnnualSettlementForm(); }, FreeAnnualSettlementForm));
  reportengine::dispatch::RegisterReportUnit("U_S_RZPo", ReportUnitsUnit([] { PrintAnnualSettlementBasis(); }, FreeAnnualSettlementBasis));
  reportengine::dispatch::RegisterReportUnit("U_S_Dov", ReportUnitsUnit(RunHolidayOverview, FreeHolidayOverview));
  reportengine::dispatch::RegisterReportUnit("U_S_DoA", ReportUnitsUnit(doa::RunHolidayReserve, doa::FreeHolidayReserve));
  reportengine::dispatch::RegisterReportUnit("U_S_KPDM", ReportUnitsUnit(RunWorkingTimeAccount, FreeWorkingTimeAccount));
  reportengine::dispatch::RegisterReportUnit("U_S_Noc", ReportUnitsUnit(RunNightHours, FreeNightHours));
  reportengine::dispatch::RegisterReportUnit("U_S_Cas", ReportUnitsUnit(RunOvertimeHoursReport, FreeOvertimeHoursReport));
  // The credit for employing disabled persons, over every employee.
  reportengine::dispatch::RegisterReportUnit("U_S_Dan", ReportUnitsUnit(PrintDisabledEmployeeTaxCredit, FreeDisabledEmployeeTaxCredit));
  // The report returns a value, and a function with a result does not convert to void (*)(), so
  // the lambda calls it and drops the value. Nothing of the result reaches the dispatcher.
  reportengine::dispatch::RegisterReportUnit("U_S_DaF", ReportUnitsUnit([] { (void)RunTaxOverpaymentReport(); }, EndTaxOverpaymentReport));
  // The two parts do not share a free procedure: part 1 ends with EndTaxOverpaymentReport and this
  // one with FreeTaxOverpaymentReports. Swapping them would pair a run with the other's release.
  reportengine::dispatch::RegisterReportUnit("U_S_DaF/2", ReportUnitsUnit(RunTaxStatementBasis, FreeTaxOverpaymentReports));
  // The annex to the statement of withheld tax in its two parts.
  reportengine::dispatch::RegisterReportUnit("U_S_PrVD", ReportUnitsUnit(PrintTaxStatementAnnexIdentity, FreeTaxStatementAnnexIdentity));
  // Both parts of the annex are plain entries, so part 1 passes no result on that could hold this
  // part back, and each part is freed through its own procedure.
  reportengine::dispatch::RegisterReportUnit("U_S_PrVD/2", ReportUnitsUnit(PrintTaxStatementAnnexAmounts, FreeTaxStatementAnnexAmounts));
  reportengine::dispatch::RegisterReportUnit("U_S_fpd", ReportUnitsUnit(RunOvertimeCalculationReport, FreeOvertimeCalculationReport));
  reportengine::dispatch::RegisterReportUnit("U_S_Pre", ReportUnitsUnit(RunPremiumBaseReport, FreePremiumBaseReport));
  // The prefix is needed because these functions sit in a nested namespace; a report function
  // written without one in this list is looked up from pel::reports itself.
  reportengine::dispatch::RegisterReportUnit("U_S_PrSP",
                                     ReportUnitsUnit(levybases::RunSocialBaseReport, levybases::FreeSocialBaseReport));
  // The runs for this key and for U_S_UtPl differ but name the same free procedure, so a change to
  // FreeCostCentreLevies has to suit what either of them leaves behind.
  reportengine::dispatch::RegisterReportUnit("U_S_Utv",
                                     ReportUnitsUnit(levybases::RunCostCentreLevies57, levybases::FreeCostCentreLevies));
  reportengine::dispatch::RegisterReportUnit("U_S_UtPl",
                                     ReportUnitsUnit(levybases::RunCostCentreLevies109, levybases::FreeCostCentreLevies));
  reportengine::dispatch::RegisterReportUnit("U_S_spo",
                                     ReportUnitsUnit(levybases::RunInsuredPersonsReport, levybases::FreeInsuredPersonsReport));
  // The same arrangement as for the cost centres: one run here, another under U_S_UtZ, and a
  // single FreeHealthLevies that must serve both.
  reportengine::dispatch::RegisterReportUnit("U_S_PZP", ReportUnitsUnit(levybases::RunHealthLevies43, levybases::FreeHealthLevies));
  reportengine::dispatch::RegisterReportUnit("U_S_UtZ", ReportUnitsUnit(levybases::RunHealthLevies73, levybases::FreeHealthLevies));
  reportengine::dispatch::RegisterReportUnit("U_S_PrZP", ReportUnitsUnit(levybases::RunHealthBaseReport, levybases::FreeHealthBaseReport));
  reportengine::dispatch::RegisterReportUnit("U_S_Pod", ReportUnitsUnit(RunSharesBasisReport, FreeSharesBasisReport));
  reportengine::dispatch::RegisterReportUnit("U_S_PDo", ReportUnitsUnit(RunAgreementsReport, FreeAgreementsReport));
  reportengine::dispatch::RegisterReportUnit("U_S_nah", ReportUnitsUnit(RunCompensationAllocationReport, FreeCompensationAllocationReport));
  // The monthly and the quarterly report are two units and not one with a flag, so neither takes a
  // value from the dispatcher, and each has its own release.
  reportengine::dispatch::RegisterReportUnit("U_S_SaRm", ReportUnitsUnit(RunPaidWagesByMonthReport, FreePaidWagesByMonthReport));
  reportengine::dispatch::RegisterReportUnit("U_S_SaRQ", ReportUnitsUnit(RunPaidWagesByQuarterReport, FreePaidWagesByQuarterReport));
  reportengine::dispatch::RegisterReportUnit("U_S_StravPaus", ReportUnitsUnit(RunMealAllowanceReport, FreeMealAllowanceReport));
  reportengine::dispatch::RegisterReportUnit("U_S_TPZr", ReportUnitsUnit(RunCancelledPayeesReport, FreeCancelledPayeesReport));
  reportengine::dispatch::RegisterReportUnit("U_S_SakQ",
                                     ReportUnitsUnit(RunPaidWagesByComponentReport, FreePaidWagesByComponentReport));
  reportengine::dispatch::RegisterReportUnit("U_S_Doc", ReportUnitsUnit(RunAttendanceReport, FreeAttendanceReport));
  reportengine::dispatch::RegisterReportUnit("U_S_SKLM", ReportUnitsUnit(RunWageStructureReport, FreeWageStructureReport));
  // The key is spelled with a small s, and some others begin with a small u. They are plain texts
  // shared with the code that requests them, so keep the spelling when entries are moved or
  // tidied.
  reportengine::dispatch::RegisterReportUnit("U_s_DovMzl", ReportUnitsUnit(RunHolidayPeriods, FreeHolidayPeriods));
  // The tally sheet's variant is the action's second value.
  reportengine::dispatch::RegisterReportUnit("U_S_Morv", ReportUnitsUnit(RunTallySheet, FreeTallySheet));
  reportengine::dispatch::RegisterReportUnit("U_S_PlanRoz", ReportUnitsUnit(RunSchedules, FreeSchedules));
  reportengine::dispatch::RegisterReportUnit("U_S_Vyp", ReportUnitsUnit(RunPaidWagesReport, FreePaidWagesReport));
  // The entry frees what it made on every path itself.
  reportengine::dispatch::RegisterReportUnit("U_S_NeN", ReportUnitsUnit(nen::RunSickPayCompensationCases, nen::FreeSickPayCompensationCases));
  reportengine::dispatch::RegisterReportUnit("U_S_EvD", ReportUnitsUnit(RunWorkedTimeReport, FreeWorkedTimeReport));
  // The average earnings reports U_S_Pru, U_S_Cis, U_S_PrK1, U_S_PrT and U_S_PrK2 take no values
  // here, and each has its own run and release, so one entry can change without touching the
  // others.
  reportengine::dispatch::RegisterReportUnit("U_S_Pru", ReportUnitsUnit(RunAverageEarningsReport, FreeAverageEarningsReport));
  reportengine::dispatch::RegisterReportUnit("U_S_Cis", ReportUnitsUnit(RunAverageNetEarningsReport, FreeAverageNetEarningsReport));
  reportengine::dispatch::RegisterReportUnit("U_S_PrK1", ReportUnitsUnit(RunKzamEarningsReport, FreeKzamEarningsReport));
  reportengine::dispatch::RegisterReportUnit("U_S_PrT", ReportUnitsUnit(RunAvgEarningsByGrade, FreeAvgEarningsByGrade));
  reportengine::dispatch::RegisterReportUnit("U_S_PTS",
                                     ReportUnitsUnit(classgrade::RunWageFundsByClassGrade, classgrade::FreeWageFundsByClassGrade));
  reportengine::dispatch::RegisterReportUnit("U_S_PrK2", ReportUnitsUnit(RunAvgEarningsByCategory, FreeAvgEarningsByCategory));
  // The average earnings of a span: the dispatcher's list parameter goes to
  // the loading of the wage sheets.
  // The labour-cost statement: the first part computes and answers
  // whether the other two print what it left.
  reportengine::dispatch::RegisterReportUnit("U_S_UNP4", {[](const std::vector<std::int32_t>&) {
                                                    // Only the go-ahead carries news here; the second
                                                    // value, which other reports use for a month, is
                                                    // fixed at 0. The result has to be passed on, as it
                                                    // tells whether part 1 left anything to print.
                                                    return reportengine::dispatch::ReportAnswer{RunUnp4Report1(), 0};
                                                  },
                                                  ReleaseUnp4Report1});
  // Parts 2 and 3 print what part 1 computed, so they make sense only after it, in this order.
  // Each part still has a release procedure of its own.
  reportengine::dispatch::RegisterReportUnit("U_S_UNP4/2", ReportUnitsUnit(RunUnp4Report2, ReleaseUnp4Report2));
  reportengine::dispatch::RegisterReportUnit("U_S_UNP4/3", ReportUnitsUnit(RunUnp4Report3, ReleaseUnp4Report3));
  reportengine::dispatch::RegisterReportUnit("U_S_PVObd", {[](const std::vector<std::int32_t>& args) {
                                                     // A missing list value becomes -1, which the
                                                     // employee selection uses for every employee. The
                                                     // default is therefore not 0, as it is for several
                                                     // of the flags in this function.
                                                     RunPeriodAverageReport(args.empty() ? -1 : args[0]);
                                                     return reportengine::dispatch::ReportAnswer{};
                                                   },
                                                   ReleasePeriodAverageReport});
  // Report 180, the twin of 159 over net income, by its number.
  reportengine::dispatch::RegisterReportUnit("#180", {[](const std::vector<std::int32_t>& args) {
                                                // Takes the same list value with the same default as
                                                // U_S_PVObd, but runs and releases through the
                                                // netincome namespace. A change to how the list is
                                                // passed should be made in both entries.
                                                netincome::RunNetIncomeReport(args.empty() ? -1 : args[0]);
                                                return reportengine::dispatch::ReportAnswer{};
                                              },
                                              netincome::ReleaseNetIncomeReport});
  reportengine::dispatch::RegisterReportUnit("U_S_PocP", ReportUnitsUnit(RunHeadcountReport, FreeHeadcountReport));
  // The P1-04 statement by departments: a run per page, page 1 answering
  // whether the others follow and the processed month (page 4 in September).
  reportengine::dispatch::RegisterReportUnit("U_S_PMPZ", {[](const std::vector<std::int32_t>&) {
                                                    // Page 1 reports through two references, so both
                                                    // variables get a value beforehand; a run that sets
                                                    // neither gives the answer {true, 0}.
                                                    bool stop = false;
                                                    int month = 0;
                                                    p104departments::RunP104DepartmentsPage1(stop, month);
                                                    // stop is turned round into the go-ahead: stop false
                                                    // and month 9 give {true, 9}, while stop true gives
                                                    // a false go-ahead whatever the month.
                                                    return reportengine::dispatch::ReportAnswer{!stop, month};
                                                  },
                                                  p104departments::FreeP104DepartmentsPage});
  // One entry has to spell out std::pair, since the element type of the list is deduced from it;
  // the bare braces of the others then convert to that type. This works because the four page
  // functions have the same type. They also share one free procedure, the one registered for page
  // 1.
  for (const auto& [key, run] : {std::pair{"U_S_PMPZ/2", &p104departments::RunP104DepartmentsPage2},
                                 {"U_S_PMPZ/3", &p104departments::RunP104DepartmentsPage3},
                                 {"U_S_PMPZ/4", &p104departments::RunP104DepartmentsPage4},
                                 {"U_S_PMPZ/5", &p104departments::RunP104DepartmentsPage5}})
    reportengine::dispatch::RegisterReportUnit(key, ReportUnitsUnit(run, p104departments::FreeP104DepartmentsPage));
  // The basis for the quarterly labour statement P3-04.
  reportengine::dispatch::RegisterReportUnit("U_S_P304", ReportUnitsUnit(PrintP304Statement, FreeP304Statement));
  // The composition of wages and attendance by department and category.
  reportengine::dispatch::RegisterReportUnit("U_S_SKLP", ReportUnitsUnit(sklp::RunSklpReport, sklp::ReleaseSklpReport));
  reportengine::dispatch::RegisterReportUnit("U_S_InP", ReportUnitsUnit(RunSalaryInventoryReport, FreeSalaryInventoryReport));
  reportengine::dispatch::RegisterReportUnit("U_S_PreP", ReportUnitsUnit(RunSalaryOverviewReport, FreeSalaryOverviewReport));
  reportengine::dispatch::RegisterReportUnit("U_S_VypS",
                                     ReportUnitsUnit(RunConstantDeductionsReport, FreeConstantDeductionsReport));
  // Separate from the payslips of numbers 12 and 78 further down: this one takes no list value
  // from the dispatcher and has its own run and release.
  reportengine::dispatch::RegisterReportUnit("U_S_VlQo", ReportUnitsUnit(RunPayslipQo, FreePayslipQo));
  // The cash family: signature lists and the cashier's recapitulations.
  reportengine::dispatch::RegisterReportUnit("U_S_VlZ", ReportUnitsUnit(RunWageSignatureList, FreeWageSignatureList));
  // The cash family is six entries, three signature lists and three recapitulations, each with its
  // own run and release, so the function names must be changed in pairs when an entry is copied.
  reportengine::dispatch::RegisterReportUnit("U_S_VlZM", ReportUnitsUnit(RunExtraAdvanceSignatureList, FreeExtraAdvanceSignatureList));
  reportengine::dispatch::RegisterReportUnit("U_S_VlZZ", ReportUnitsUnit(RunAdvanceSignatureList, FreeAdvanceSignatureList));
  // U_S_VlZR and U_S_VlRZ differ only in the order of two letters but start different reports, the
  // recapitulation by denominations here and that of the advances next.
  reportengine::dispatch::RegisterReportUnit("U_S_VlZR", ReportUnitsUnit(RunDenominationRecap, FreeDenominationRecap));
  reportengine::dispatch::RegisterReportUnit("U_S_VlRZ", ReportUnitsUnit(RunAdvanceRecap, FreeAdvanceRecap));
  reportengine::dispatch::RegisterReportUnit("U_S_VlMR", ReportUnitsUnit(RunExtraAdvanceRecap, FreeExtraAdvanceRecap));
  // The payment recapitulation hands its last month to the dispatcher,
  // which runs the quarter's liability insurance after months 3, 6, 9, 12.
  reportengine::dispatch::RegisterReportUnit("U_S_RVLnew", {[](const std::vector<std::int32_t>&) {
                                                      // The go-ahead is fixed at true and the month does
                                                      // the steering: a recapitulation that ends in month
                                                      // 6 gives {true, 6}. The plain helper could not pass
                                                      // that number on, hence the lambda.
                                                      return reportengine::dispatch::ReportAnswer{true, RunPaymentRecap()};
                                                    },
                                                    FreePaymentRecap});
  reportengine::dispatch::RegisterReportUnit("U_S_RVLnew/2", {[](const std::vector<std::int32_t>& args) {
                                                        // Passes on the first value from the dispatcher, or
                                                        // 0 when none comes. The insurance report is freed
                                                        // by its own procedure and not by that of the
                                                        // recapitulation before it.
                                                        RunLiabilityInsuranceReport(args.empty() ? 0 : args[0]);
                                                        return reportengine::dispatch::ReportAnswer{};
                                                      },
                                                      FreeLiabilityInsuranceReport});
  reportengine::dispatch::RegisterReportUnit("U_S_SoRVL", {[](const std::vector<std::int32_t>&) {
                                                     // Answers in the same form as U_S_RVLnew: a fixed
                                                     // go-ahead, with the number the run returned as the
                                                     // second value.
                                                     return reportengine::dispatch::ReportAnswer{true, RunOtherDeductionsRecap()};
                                                   },
                                                   FreeOtherDeductionsRecap});
  // The payroll ledger of number 0 for all employees (the dispatcher
  // checks the period's wage lists first); it frees what it made itself.
  reportengine::dispatch::RegisterReportUnit("#0", {[](const std::vector<std::int32_t>& args) {
                                              // -1 stands in when no list value comes, as in the
                                              // payslip and wage-item entries below. With nothing
                                              // registered for freeing, the run has to release its
                                              // work on each way out.
                                              RunPayrollLedger(args.empty() ? -1 : args[0]);
                                              return reportengine::dispatch::ReportAnswer{};
                                            },
                                            {}});
  // Last year's payroll ledgers of number 214 for chosen employees: the
  // run makes and frees its view itself.
  reportengine::dispatch::RegisterReportUnit("U_S_MZLLoni", {[](const std::vector<std::int32_t>&) {
                                                      // The pointer starts empty and is handed to the run
                                                      // by reference. A view still in it when the lambda
                                                      // ends is destroyed with it, also when an exception
                                                      // passes through.
                                                      std::unique_ptr<MZLTTableIndexFilter> view;
                                                      RunLastYearLedger(view, nullptr);
                                                      return reportengine::dispatch::ReportAnswer{};
                                                    },
                                                    {}});
  // The form payslip of number 12 (and of 78 with "P124" 'X'), for every
  // employee who passes the payslip test.
  reportengine::dispatch::RegisterReportUnit("#12", {[](const std::vector<std::int32_t>& args) {
                                               // Unlike the two ledger entries before it, this one
                                               // registers a free procedure, so the run may leave
                                               // its job behind for that to release.
                                               RunPayslipReportByAction(args.empty() ? -1 : args[0]);
                                               return reportengine::dispatch::ReportAnswer{};
                                             },
                                             FreePayslipReport});
  // The plain-paper payslips of number 78 (the variant is the action's
  // second value).
  reportengine::dispatch::RegisterReportUnit("#78", {[](const std::vector<std::int32_t>& args) {
                                               // Takes the same list value and default as number
                                               // 12, but with its own run and release; the variant
                                               // is not passed, so the run has to read it from the
                                               // action itself.
                                               RunPlainPayslipsByAction(args.empty() ? -1 : args[0]);
                                               return reportengine::dispatch::ReportAnswer{};
                                             },
                                             FreePlainPayslips});
  // The wage-item sheets of number 17 free everything themselves.
  reportengine::dispatch::RegisterReportUnit("#17", {[](const std::vector<std::int32_t>& args) {
                                               // Only the list value is passed on. The empty braces
                                               // that close the entry rely on the run leaving
                                               // nothing behind, so work that outlives the run
                                               // would need a free procedure here.
                                               RunWageItemBrowsingReport(args.empty() ? -1 : args[0]);
                                               return reportengine::dispatch::ReportAnswer{};
                                             },
                                             {}});
  // The education statement P1-04 of the whole facility frees what it made
  // at the end of its own run.
  reportengine::dispatch::RegisterReportUnit("U_S_PMP", {[](const std::vector<std::int32_t>&) {
                                                   // The whole facility is done in one run with a
                                                   // default answer, whereas the statement by
                                                   // departments under U_S_PMPZ is split into five
                                                   // pages, the first of which steers the rest.
                                                   RunP104Statement();
                                                   return reportengine::dispatch::ReportAnswer{};
                                                 },
                                                 {}});
  // The insurers' forms: the ZP Škoda payment overview and the employees'
  // certificates of their insurance bases.
  reportengine::dispatch::RegisterReportUnit(
      "U_S_SkPr", ReportUnitsUnit(insurerforms::RunInsurerPaymentOverview, insurerforms::FreeInsurerPaymentOverview));
  // The payment overviews over the insurers' printed forms render the
  // overviews their list screen hands them; started by number they get no
  // list, show nothing and free what the run made.
  reportengine::dispatch::RegisterReportUnit("U_S_VZPP", {[](const std::vector<std::int32_t>&) {
                                                    (void)PrintVzpPaymentOverview(nullptr);
                                                    // The overview's result is dropped by the cast to
                                                    // void, so a run that showed nothing gives the same
                                                    // default answer as one that did.
                                                    return reportengine::dispatch::ReportAnswer{};
                                                  },
                                                  FreeVzpPaymentOverview});
  // The second value is the one used and the first is not read. With {5, 2} the overview gets 2;
  // with an empty list or a single value it gets 0.
  reportengine::dispatch::RegisterReportUnit("U_S_ZPPr", {[](const std::vector<std::int32_t>& args) {
                                                    (void)PrintHealthInsurancePaymentOverview(
                                                        nullptr, args.size() > 1 ? args[1] : 0);
                                                    return reportengine::dispatch::ReportAnswer{};
                                                  },
                                                  FreeHealthInsurancePaymentOverview});
  // The social and the health certificate are two units, each started and freed on its own;
  // neither takes the employees from here.
  reportengine::dispatch::RegisterReportUnit(
      "U_S_VZSP", ReportUnitsUnit(insurerforms::PrintSocialBaseCertificate, insurerforms::FreeSocialBaseCertificate));
  reportengine::dispatch::RegisterReportUnit("U_S_VZZP", ReportUnitsUnit(insurerforms::PrintHealthInsuranceConfirmation,
                                                      insurerforms::FreeHealthInsuranceConfirmation));
  // The two health-notice entries, this list and the notice after it, get neither an insurer nor
  // employees from here, so whatever they need they have to load or ask for during the run.
  reportengine::dispatch::RegisterReportUnit(
      "U_S_HlasZP", ReportUnitsUnit(healthnotices::PrintInsurerChangeList, healthnotices::FreeInsurerChangeList));
  reportengine::dispatch::RegisterReportUnit(
      "U_S_VZPHOZ", ReportUnitsUnit(healthnotices::PrintVzpChangeNoticeReport, healthnotices::FreeVzpChangeNotice));
  // The repair of the links of number 209: the start parameters' action
  // parameter picks master <=> personal data or last year's wage lists, and
  // the checks of the monthly items (3) and of the gross-wage file (4).
  reportengine::dispatch::RegisterReportUnit("#209", {[](const std::vector<std::int32_t>&) {
                                                        const base::TParamSpust_obj* sp = base::StartParamsOrNull();
                                                        // Without start parameters the choice is 0, which
                                                        // falls into the else branch and runs the link
                                                        // repair.
                                                        const int which = sp != nullptr ? sp->GetActionParameter() : 0;
                                                        // 3 and 4 share one call and differ in its flag: 3
                                                        // passes false and 4 passes true. The other values
                                                        // go to OpravNavaznosti, which takes no argument and
                                                        // so has to tell its own cases apart.
                                                        if (which == 3 || which == 4)
                                                          (void)tableview::CheckEmployeeLinksOfCompany(which == 4);
                                                        else
                                                          (void)payrolldata::OpravNavaznosti();
                                                        // Neither the result of the check nor that of the
                                                        // repair reaches the dispatcher; both are cast to
                                                        // void above and the default answer is returned.
                                                        return reportengine::dispatch::ReportAnswer{};
                                                      },
                                                      {}});
  // The accounting reports of the month's postings: detail, then the
  // recapitulation by account.
  reportengine::dispatch::RegisterReportUnit("U_S_UCE", ReportUnitsUnit(accounting::RunDeductionAccountingReport,
                                                     accounting::FreeAccountingReport));
  // The four accounting entries, two for deductions and two for wages, name one
  // FreeAccountingReport, so it must be able to release what each of the four runs leaves.
  reportengine::dispatch::RegisterReportUnit("U_S_UCE/2", ReportUnitsUnit(accounting::RunDeductionAccountingRecapitulation,
                                                       accounting::FreeAccountingReport));
  // Detail and recapitulation are plain entries, so the detail passes no result back that could
  // decide whether the recapitulation follows.
  reportengine::dispatch::RegisterReportUnit("U_S_UCM", ReportUnitsUnit(accounting::RunWageAccountingReport,
                                                     accounting::FreeAccountingReport));
  reportengine::dispatch::RegisterReportUnit("U_S_UCM/2", ReportUnitsUnit(accounting::RunWageAccountingRecapitulation,
                                                       accounting::FreeAccountingReport));
  // The meal-voucher signature list.
  reportengine::dispatch::RegisterReportUnit("U_S_StrP", ReportUnitsUnit(deductionlists::RunMealVoucherSignatureList,
                                                      deductionlists::FreeMealVoucherSignatureList));
  // The statutory deductions; the variant is the second value the report
  // was started with, the current month's deductions without one.
  reportengine::dispatch::RegisterReportUnit("U_S_szs", {[](const std::vector<std::int32_t>& args) {
                                                   deductionlists::RunStatutoryDeductionsReport(
                                                       args.empty() ? 1 : args[0]);
                                                   return reportengine::dispatch::ReportAnswer{};
                                                 },
                                                 deductionlists::FreeStatutoryDeductionsReport});
  // The holiday plan in its three variants (entitlement in parts, in
  // total, remaining with the holiday taken) and the unpaid leave of the year.
  reportengine::dispatch::RegisterReportUnit("u_P_PlDo", {[](const std::vector<std::int32_t>& args) {
                                                    // The variant is 0 when no value is given. It comes
                                                    // from the dispatcher's list, whereas the retirement
                                                    // list further down reads its variant from the start
                                                    // parameters.
                                                    personnelholiday::RunHolidayPlan(args.empty() ? 0 : args[0]);
                                                    return reportengine::dispatch::ReportAnswer{};
                                                  },
                                                  personnelholiday::FreeHolidayPlan});
  // Unpaid leave has no variants, so it is a plain entry; its release is separate from that of the
  // holiday plan.
  reportengine::dispatch::RegisterReportUnit("U_NepVplno",
                                     ReportUnitsUnit(personnelholiday::RunUnpaidLeave, personnelholiday::FreeUnpaidLeave));
  // The company's logs: merged in time order, and the GDPR log by employee.
  reportengine::dispatch::RegisterReportUnit("U_S_KomplexLog",
                                     ReportUnitsUnit(personnelholiday::RunComplexLog, personnelholiday::FreeComplexLog));
  reportengine::dispatch::RegisterReportUnit("U_S_ZamZmenStavLog", ReportUnitsUnit(personnelholiday::RunStateChangeLog,
                                                                 personnelholiday::FreeStateChangeLog));
  // The employment documents, one per employee marked in the selection list.
  reportengine::dispatch::RegisterReportUnit("u_P_PSml", ReportUnitsUnit(personneldocs::RunEmploymentContract,
                                                      personneldocs::FreeEmploymentContract));
  // Each document's run takes no employees from here. This differs from the sick-pay register,
  // where the selection is made in this code and the numbers are handed over.
  reportengine::dispatch::RegisterReportUnit("u_P_PDPC", ReportUnitsUnit(personneldocs::RunWorkActivityAgreement,
                                                      personneldocs::FreeWorkActivityAgreement));
  reportengine::dispatch::RegisterReportUnit("u_P_PDPP", ReportUnitsUnit(personneldocs::RunJobAgreement,
                                                      personneldocs::FreeJobAgreement));
  reportengine::dispatch::RegisterReportUnit("u_P_ZmPS", ReportUnitsUnit(personneldocs::RunContractChangeAgreement,
                                                      personneldocs::FreeContractChangeAgreement));
  reportengine::dispatch::RegisterReportUnit("u_P_Rozv", ReportUnitsUnit(personneldocs::RunTerminationAgreement,
                                                      personneldocs::FreeTerminationAgreement));
  // The two agreements are registered twice, as documents under u_P_PDPC and u_P_PDPP and as forms
  // under U_P_DPC1 and U_P_DPP1, each time with other functions. A change meant for both has to be
  // made in both places.
  reportengine::dispatch::RegisterReportUnit("U_P_DPC1", ReportUnitsUnit(personneldocs::RunWorkActivityAgreementForm,
                                                      personneldocs::FreeWorkActivityAgreementForm));
  reportengine::dispatch::RegisterReportUnit("U_P_DPP1", ReportUnitsUnit(personneldocs::RunJobAgreementForm,
                                                      personneldocs::FreeJobAgreementForm));
  reportengine::dispatch::RegisterReportUnit("U_P_Dod", ReportUnitsUnit(personneldocs::RunContractAmendment,
                                                     personneldocs::FreeContractAmendment));
  // The course and medical-check reports: (kind, view, employee ID) as the
  // dispatcher gives them (0, none, -1); the variant is the action's.
  reportengine::dispatch::RegisterReportUnit("u_P_Kurz", {[](const std::vector<std::int32_t>& args) {
                                                    // The second value is not read and nullptr is passed
                                                    // for the view. {0, 0, 17} gives kind 0 for employee
                                                    // 17, while a list of one or two values leaves the
                                                    // employee at -1.
                                                    personnelcourses::RunCoursesReport(
                                                        args.empty() ? 0 : args[0], nullptr, args.size() > 2 ? args[2] : -1);
                                                    return reportengine::dispatch::ReportAnswer{};
                                                  },
                                                  personnelcourses::FreeCoursesReport});
  reportengine::dispatch::RegisterReportUnit("u_P_PLP", {[](const std::vector<std::int32_t>& args) {
                                                   // Reads the list in the same positions as the
                                                   // courses report, so kind and employee ID have to
                                                   // stay at places 0 and 2 for both.
                                                   personnelcourses::RunMedicalChecksReport(
                                                       args.empty() ? 0 : args[0], nullptr, args.size() > 2 ? args[2] : -1);
                                                   return reportengine::dispatch::ReportAnswer{};
                                                 },
                                                 personnelcourses::FreeMedicalChecksReport});
  // This report and the two by employee after it take no kind, view or employee ID, so they use
  // the plain helper although they belong to the same family.
  reportengine::dispatch::RegisterReportUnit("U_P_KurK", ReportUnitsUnit(personnelcourses::RunCoursesByCourse,
                                                      personnelcourses::FreeCoursesByCourse));
  reportengine::dispatch::RegisterReportUnit("u_P_KurA", ReportUnitsUnit(personnelcourses::RunEmployeeCourses,
                                                      personnelcourses::FreeEmployeeCourses));
  reportengine::dispatch::RegisterReportUnit("u_P_PLPA", ReportUnitsUnit(personnelcourses::RunEmployeeMedicalChecks,
                                                      personnelcourses::FreeEmployeeMedicalChecks));
  // The personnel lists by department and the headcounts by department.
  reportengine::dispatch::RegisterReportUnit("U_P_Mail", ReportUnitsUnit(personnellists::RunEmailList, personnellists::FreeEmailList));
  // The lists in this group share a namespace but no release: each entry names its own free
  // procedure, and a copied entry has to change both names.
  reportengine::dispatch::RegisterReportUnit("U_P_Prac",
                                     ReportUnitsUnit(personnellists::RunWorkplaceList, personnellists::FreeWorkplaceList));
  reportengine::dispatch::RegisterReportUnit(
      "u_P_DatSml", ReportUnitsUnit(personnellists::RunContractDatesList, personnellists::FreeContractDatesList));
  reportengine::dispatch::RegisterReportUnit("u_P_DatKont",
                                     ReportUnitsUnit(personnellists::RunContactsList, personnellists::FreeContactsList));
  reportengine::dispatch::RegisterReportUnit("U_P_StPr", ReportUnitsUnit(personnellists::RunHeadcounts, personnellists::FreeHeadcounts));
  // The envelopes in the position the action's second value chooses.
  reportengine::dispatch::RegisterReportUnit("U_P_ObaO",
                                             {[](const std::vector<std::int32_t>&) {
                                                // Without start parameters the position is 1. The
                                                // value is fetched at each run, so another action
                                                // parameter takes effect without registering again.
                                                const base::TParamSpust_obj* sp = base::StartParamsOrNull();
                                                personnellists::RunEnvelopes(sp ? sp->GetActionParameter() : 1);
                                                return reportengine::dispatch::ReportAnswer{};
                                              },
                                              personnellists::FreeEnvelopes});
  // The probation ends, titled with the processing month in variant 1.
  reportengine::dispatch::RegisterReportUnit("U_P_ZkDo",
                                             {[](const std::vector<std::int32_t>&) {
                                                // The fallback is variant 1, so without start
                                                // parameters the list carries the processing month
                                                // in its title.
                                                const base::TParamSpust_obj* sp = base::StartParamsOrNull();
                                                personnellists::RunProbationEndList(sp ? sp->GetActionParameter() : 1);
                                                return reportengine::dispatch::ReportAnswer{};
                                              },
                                              personnellists::FreeProbationEndList});
  reportengine::dispatch::RegisterReportUnit("U_P_Nar", ReportUnitsUnit(personnellists::RunAgeList, personnellists::FreeAgeList));
  // The year of retirement: variant 1 for an entered year, 2 for chosen
  // employees.
  reportengine::dispatch::RegisterReportUnit("u_PDuch",
                                             {[](const std::vector<std::int32_t>&) {
                                                // The fallback is variant 1, the entered year;
                                                // printing for chosen employees takes an action
                                                // parameter of 2.
                                                const base::TParamSpust_obj* sp = base::StartParamsOrNull();
                                                personnellists::RunRetirementList(sp ? sp->GetActionParameter() : 1);
                                                return reportengine::dispatch::ReportAnswer{};
                                              },
                                              personnellists::FreeRetirementList});
  // The wage or salary assessment of the employees marked in the selection.
  reportengine::dispatch::RegisterReportUnit("u_P_Plat", ReportUnitsUnit(personnelpay::RunWageAssessment,
                                                      personnelpay::FreeWageAssessment));
  // The salary and function development of the chosen employees.
  reportengine::dispatch::RegisterReportUnit("u_P_MVyv", ReportUnitsUnit(personnelpay::RunPayDevelopment,
                                                      personnelpay::FreePayDevelopment));
  // The client's wage assessment and its two-page contract; the contract's
  // second page follows only a first page that printed.
  reportengine::dispatch::RegisterReportUnit("#152", ReportUnitsUnit(personnelpay::RunClientWageAssessment,
                                                  personnelpay::FreeClientWageAssessment));
  // The contract's pages are two units that differ in key, run and free procedure; the slash and
  // the 2 in the next key mark that one as a later part of report 153.
  reportengine::dispatch::RegisterReportUnit("#153", ReportUnitsUnit(personnelpay::RunClientContractPage1,
                                                  personnelpay::FreeClientContractPage1));
  reportengine::dispatch::RegisterReportUnit("#153/2", ReportUnitsUnit(personnelpay::RunClientContractPage2,
                                                    personnelpay::FreeClientContractPage2));
}

// Ties one table form to two steps: a preparation that recalculates the holiday for all employees
// and an opener that starts the holiday overview. Both registrations must use the same form
// number, or the form would get one step without the other.
void RegisterHolidayRecalculationForm() {
  constexpr int kHolidayRecalculationForm = 193;
  // A report number for the dispatcher, counted apart from the form number above, so one can
  // change without the other.
  constexpr int kHolidayOverviewReport = 1;
  // The value the preparation receives is ignored, since the recalculation covers everyone. Its
  // result is returned, so the table form code learns how it ended.
  tableview::RegisterTableFormPreparation(kHolidayRecalculationForm,
                                          [](std::uint8_t) { return payrolldata::RecalculateHolidayForAll(); });
  tableview::RegisterTableFormOpener(kHolidayRecalculationForm, [](const tableview::TTableFormCall&) {
    // Starts the report by number through the dispatcher instead of calling its run function here,
    // so running and freeing it stay the dispatcher's task.
    reportengine::dispatch::DispatchReport(kHolidayOverviewReport, -1);
    // The opener's answer does not depend on the report: it is false whatever DispatchReport did.
    return false;
  });
}

}  // namespace pel::reports
