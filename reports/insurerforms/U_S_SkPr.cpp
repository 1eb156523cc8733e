/*
 * Prints one payment overview form for the health insurer. A run builds a filtered view of the
 * employees who belong on it, builds a print job on that view, sums three totals from the same
 * rows and hands everything to the job as numbered parameters. View, job and company parameters
 * live in one state held by the application context, so the free procedure and the job accessor
 * reach what the last run left. The job refers to the view, so the view is created first and
 * released last.
 */
#include "reports/insurerforms/U_S_SkPr.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/confirmations/SheetItems.h"
#include "reports/insurerforms/InsurerFormItems.h"

namespace pel::reports::insurerforms {

namespace {

// The job is built on *view, so it must never outlive it. Members are destroyed in reverse order
// of declaration, which drops job before view; keep view declared first.
struct TSkodaRun {
  std::unique_ptr<TSkodaTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams params;
};
TSkodaRun& Run() { return base::CurrentAppContext().LayerState<TSkodaRun>(); }

constexpr const char* kSSkPrReport = "Přehled o platbě - ZPŠkoda";

// The amounts, absences and premium that put an employee on the overview.
constexpr const char* kAmounts[] = {"M_ZaklPojZdrav",    "M_ZaklZPPrac",    "M_PrijemSoubeh",
                                    "M_ZaklSrazDaneDPP", "M_ZaklSrazDaneM66", "M_VymZaklMinMzd",
                                    "M_NahradySoubeh",   "M_HrubyPrijem"};
constexpr const char* kAbsences[] = {"KD_Materska",     "KD_Nemoc",       "KD_OCR",        "KD_UrazNeprac",
                                     "KD_UrazPrac",     "KD_Karantena",   "KD_ZakVolnoNepl", "KD_Absence",
                                     "KD_MimVolnoNepl", "KD_Trest",       "KD_StudiumNepl", "KD_MimoEvStav",
                                     "KD_Vojna",        "KD_RodDovol",    "KD_UplatneniSlevy"};

// Sums are kept in 64 bits and narrowed here, so a total of 2147483648 throws instead of turning
// negative. The bounds themselves still pass.
std::int32_t Checked(std::int64_t sum) {
  if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("Přehled o platbě - ZPŠkoda: součet přesahuje rozsah formuláře");
  return static_cast<std::int32_t>(sum);
}

}  // namespace

// Clears both outputs before asking the base, so a key for which the base writes nothing gives an
// empty text and 0 rather than the previous cell's content.
bool TSkodaTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                             std::string& text) {
  text.clear();
  value = 0;
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// The product is formed in long double and rounded once, then checked against the 32-bit range
// like the totals.
std::int32_t HealthPremiumOfBase(std::int32_t base, int year) {
  return Checked(payrolldata::LevyRound(static_cast<long double>(payrolldata::ProcZPCelkem(year)) * base));
}

// The three exclusions come first, so month values are read just for employees of this insurer.
// After that a single nonzero value is enough, and the search stops at the first one found.
bool SkodaOverviewEmployee(master::Type_Kmen_obj& employee, int month) {
  if (employee.VfPos() == -1 || employee.ItemInteger("Y3j") != 0 ||
      employee.ItemInteger("Y65c") != kSkodaInsurerCode)
    return false;
  // Tests for nonzero, not for positive: a negative correction in the month also puts the employee
  // on the overview.
  const auto has = [&employee, month](const char* name) {
    return confirmations::SheetValue(employee, month, name) != 0;
  };
  for (const char* name : kAmounts)
    if (has(name)) return true;
  for (const char* name : kAbsences)
    if (has(name)) return true;
  return has("pd_PocetOdprDnu") || has("S_ZdrPoj");
}

// Each employee's premium is rounded before it is added, so the total may differ from the premium
// of the summed base. Two premiums of 100.6 give 101 + 101 = 202, while 201.2 rounded once gives
// 201. A view without an employee list yields three zeros.
TSkodaTotals SkodaOverviewTotals(tableview::TExtTableIndexFilter& view, int month, int year) {
  std::int64_t base = 0, premium = 0, insured = 0;
  const int rows = view.RowCount(-1);
  for (int row = 0; row < rows; ++row) {
    master::Type_Kmen_obj* e = view.EOLKmen ? view.EOLKmen->RecordAt(row, -1) : nullptr;
    if (e == nullptr) continue;
    // Rounded to whole units first, so the premium is computed from the same figure that enters
    // the base total.
    const auto own = Checked(std::llround(confirmations::SheetValue(*e, month, "M_ZaklPojZdrav")));
    base += own;
    premium += HealthPremiumOfBase(own, year);
    insured += HealthInsuredInMonth(*e, month);
  }
  return {Checked(base), Checked(premium), Checked(insured)};
}

void RunInsurerPaymentOverview() {
  TSkodaRun& run = Run();
  // The old job goes before the view it was built on; the reverse order would leave it with a
  // dangling reference.
  run.job.reset();
  run.view.reset();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int month = p.GetMonth(), year = p.GetYear();
  run.view = std::make_unique<TSkodaTableIndexFilter>();
  // The first argument decides who gets a row, so the totals below need no second test for the
  // insurer.
  run.view->NaplnData_Kmen_MzlPol([month](master::Type_Kmen_obj& e) { return SkodaOverviewEmployee(e, month); }, {},
                                  month, month, 1, true, true, true, false);
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildInsurerPaymentOverviewLayout, *run.view);
  // Summed before the progress display begins, so a RangeError leaves the procedure before any
  // output is started.
  const TSkodaTotals totals = SkodaOverviewTotals(*run.view, month, year);
  run.job->BeginProgress(kSSkPrReport, 60);
  run.job->ProgressInitialized();
  run.job->BuildLayout();
  // The position in this array is the parameter number the layout refers to: 0 is P001, 11 to 13
  // are the totals, 14 is P073. An entry inserted in the middle would shift all later values into
  // other boxes.
  const std::string values[] = {CompanyParameterText("P001"),
                                core::TrimSpaces(p.GetStreet()),
                                p.GetHouseNumber(),
                                CompanyParameterText("P012"),
                                CompanyParameterText("P013"),
                                CompanyParameterText("P002"),
                                CompanyParameterText("P003"),
                                CompanyParameterText("P016"),
                                CompanyParameterText("P015"),
                                CompanyParameterText("P014"),
                                core::FormatShortDate(core::TodayDate()),
                                std::to_string(totals.base),
                                std::to_string(totals.premium),
                                std::to_string(totals.insured),
                                CompanyParameterText("P073")};
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) run.job->SetParameter(i, values[i]);
  run.job->PublishColumnNames();
  (void)run.job->Execute(false);
}

void FreeInsurerPaymentOverview() {
  TSkodaRun& run = Run();
  run.job.reset();
  run.view.reset();
  run.params.Free();
}

// Null before the first run and after the free procedure. The run state keeps ownership, so the
// pointer is dead once a new run starts.
printtemplates::TExtKovraSes* InsurerPaymentOverviewJob() { return Run().job.get(); }

}  // namespace pel::reports::insurerforms
