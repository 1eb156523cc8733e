/*
 * Fills a one-page premium overview for a single insurer from the first saved record with its
 * code. Both print functions lead to Run, which looks up the record, makes a view and a job over
 * it, sets the numbered parameters and returns the output if it has a page. The job stays in g_vzp
 * or g_other until the next call for the same run or the matching free function.
 * RenderPaymentOverviewForm instead moves the job and view out to its caller.
 */
#include "reports/insurance/U_S_ZPPr.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "payrolldata/accounting/premium_overview.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

namespace {

// The job is created over the view by reference, so it has to go first. Members are destroyed in
// reverse order, which puts job before view, and SZPPrFree and Run keep the same order.
struct OverviewRun {
  std::unique_ptr<tableview::TExtTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams params;
};
OverviewRun g_vzp;
// Shared by insurers 1 to 6: a call for number 3 drops the job left by number 2.
OverviewRun g_other;
int g_insurer_number = 0;

constexpr std::uint16_t kVzpCode = 111;
constexpr std::uint16_t kInsurerCodes[6] = {201, 205, 207, 209, 211, 213};

payrolldata::Type_PrehledPlatPoj_obj* FindOverview(payrolldata::TExtObjectListPrehledPlatPoj* list,
                                                   std::uint16_t code) {
  // PaymentOverviewInsurerCode gives zero for an unknown number; refusing it here keeps such a
  // number from matching a record whose own code is zero.
  if (list == nullptr || code == 0) return nullptr;
  for (int i = 0; i < list->Count(); ++i) {
    payrolldata::Type_PrehledPlatPoj_obj* o = list->RecordAt(i);
    if (o != nullptr && o->ItemInteger("P_PojK") == code) return o;
  }
  return nullptr;
}

// The variable symbol of payments to the insurer; empty when the levy
// recipients cannot be read (the form is still printed, the box stays
// blank).
std::string PaymentSymbol(tableview::TExtTableIndexFilter& view, std::uint16_t code, params::TParam& p) {
  try {
    view.EnsureLevyLists(1);
    if (view.EOLOdvodZdrPoj) return view.EOLOdvodZdrPoj->PaymentVariableSymbol(code, payrolldata::TLevyCompany::From(p));
  } catch (const std::exception&) {
  }
  return {};
}

bool IsCorrective(payrolldata::Type_PrehledPlatPoj_obj& o) {
  // A single digit from 1 to 9 is enough: "5.3.2024" makes the overview corrective, while an empty
  // text or one with zeros only, such as "0.0.0", does not.
  return o.ItemText("P_DatOpravy").find_first_of("123456789") != std::string::npos;
}

void SZPPrFree(OverviewRun& run) {
  run.job.reset();
  run.view.reset();
  run.params.Free();
}

reportengine::TSestVystup* Run(OverviewRun& run, payrolldata::TExtObjectListPrehledPlatPoj* overviews,
                               std::uint16_t code, bool vzp) {
  // Dropped before the lookup, so that after a nullptr for a missing overview no job of an earlier
  // call remains in the run.
  run.job.reset();
  payrolldata::Type_PrehledPlatPoj_obj* o = FindOverview(overviews, code);
  if (o == nullptr) return nullptr;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  run.view = std::make_unique<tableview::TExtTableIndexFilter>();
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(
      vzp ? BuildVzpPaymentOverviewLayout : BuildHealthInsurancePaymentOverviewLayout, *run.view);
  const std::string symbol = PaymentSymbol(*run.view, code, p);
  run.job->SetRecordCount(1);
  run.job->BeginProgress(vzp ? "Přehled o platbě - VZP" : "Přehled o platbě a výši pojistného - zdravotní pojišťovny",
                         60);
  run.job->ProgressInitialized();
  run.job->BuildLayout();
  const std::string month = CompanyParameterText("P016"), year = CompanyParameterText("P015");
  const bool corrective = IsCorrective(*o);
  const std::string first_box = corrective ? "" : "x", second_box = corrective ? "x" : "";
  // The place in this list becomes the parameter number. The six common values take 0 to 5; the
  // VZP form then adds 6 to 13, the other forms 6 to 16. A value inserted in the middle renumbers
  // those after it.
  std::vector<std::string> values = {CompanyParameterText("P001"), core::TrimSpaces(p.GetStreet()),
                                     vzp ? p.GetHouseNumberPair() : p.GetHouseNumber(), p.GetTownAndPart(),
                                     CompanyParameterText("VP016"), symbol};
  const std::string today = core::FormatShortDate(core::TodayDate());
  if (vzp) {
    for (const std::string& v : {month + " / " + year, CompanyParameterText("P014"), today, o->ItemText("P_VymZakladZP"),
                                 o->ItemText("P_Pojistne"), o->ItemText("P_PocetZamPrehled"), first_box, second_box})
      values.push_back(v);
  } else {
    // The empty first value holds number 6, which puts the month in 7 and the year in 8; the VZP
    // form has both together in 6.
    for (const std::string& v : {std::string(), month, year, CompanyParameterText("P014"), today,
                                 o->ItemText("P_VymZakladZP"), o->ItemText("P_Pojistne"),
                                 o->ItemText("P_PocetZamPrehled"), CompanyParameterText("P073"), first_box, second_box})
      values.push_back(v);
  }
  for (std::size_t i = 0; i < values.size(); ++i) run.job->SetParameter(static_cast<int>(i), values[i]);
  run.job->PublishColumnNames();
  reportengine::TSestVystup* output = run.job->Execute(true);
  return output != nullptr && output->PageCount() > 0 ? output : nullptr;
}

}  // namespace

std::uint16_t PaymentOverviewInsurerCode(int number) {
  return number >= 1 && number <= 6 ? kInsurerCodes[number - 1] : 0;
}

std::string PaymentOverviewPicture(int number) {
  static const char* const kPictures[8] = {"VOZP_PPPZ.jpg", "CPZP_PPPZ.jpg", "OZP_PPPZ.jpg",  "Skoda_PPPZ.jpg",
                                           "ZPMV_PPPZ.jpg", "RBP_PPPZ.jpg",  "ZPMA_PPPZ.jpg", "Media_PPPZ.jpg"};
  return number >= 1 && number <= 8 ? kPictures[number - 1] : "";
}

reportengine::TSestVystup* PrintVzpPaymentOverview(payrolldata::TExtObjectListPrehledPlatPoj* overviews) {
  return Run(g_vzp, overviews, kVzpCode, true);
}

void FreeVzpPaymentOverview() { SZPPrFree(g_vzp); }

reportengine::TSestVystup* PrintHealthInsurancePaymentOverview(payrolldata::TExtObjectListPrehledPlatPoj* overviews,
                                                               int insurer_number) {
  // Set before Run, which builds the layout, since that layout depends on the insurer number of
  // the last call.
  g_insurer_number = insurer_number;
  return Run(g_other, overviews, PaymentOverviewInsurerCode(insurer_number), false);
}

void FreeHealthInsurancePaymentOverview() { SZPPrFree(g_other); }

TRenderedPaymentOverview RenderPaymentOverviewForm(payrolldata::TExtObjectListPrehledPlatPoj* overviews,
                                                   int insurer_number) {
  OverviewRun& run = insurer_number == 0 ? g_vzp : g_other;
  // Cleans up on every way out, exceptions included. After a successful run the job and view have
  // been moved away and their pointers are null, so just the company parameters are left to free;
  // otherwise the job and view go too.
  struct FreeRun {
    OverviewRun& run;
    ~FreeRun() { SZPPrFree(run); }
  } free_run{run};
  const bool rendered = insurer_number == 0
                            ? PrintVzpPaymentOverview(overviews) != nullptr
                            : PrintHealthInsurancePaymentOverview(overviews, insurer_number) != nullptr;
  TRenderedPaymentOverview out;
  if (rendered) {
    out.job = std::move(run.job);
    out.view = std::move(run.view);
  }
  return out;
}

int PaymentOverviewLayoutInsurer() { return g_insurer_number; }

}  // namespace pel::reports
