/*
 * Prints the agreement on changing a contract and the agreement on ending employment, which share
 * one run and the employer's parameters. For a change, the date and text are asked for once and
 * become job parameters, so every copy carries the same ones. For a termination nothing is asked:
 * RozvazTTableIndexFilter builds the last day and the reason for each employee as the rows are
 * printed.
 */
#include "reports/personneldocs/U_P_ZmPS.h"

#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/activity/KmenClassification.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::personneldocs {

namespace {

TContractDocumentRun g_run;

// Parameters 0 to 3: the employer and the town with today's date.
void SetEmployerParameters(printtemplates::TExtKovraSes& job) {
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, params::CompanyParams().GetCompanyAddress());
  job.SetParameter(2, CompanyParameterText("P012") + ", " + core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, CompanyParameterText("P002"));
}

// Null when the job's filter is no contract view; otherwise the list still belongs to the view.
payrolldata::TExtObjectListExtCis* Functions(printtemplates::TExtKovraSes& job) {
  auto* view = dynamic_cast<ContractDocumentView*>(job.GetFilter());
  return view ? view->EOLExtCis.get() : nullptr;
}

}  // namespace

std::string ChangeDateText(const std::string& entered) {
  // A text with any other character is kept unchanged: "1.4.2026" is not padded, while
  // "00.00.0000" and "  .  .    " become empty.
  return entered.find_first_not_of(" .0") == std::string::npos ? std::string() : entered;
}

bool RozvazTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  // The two sentences of the termination letter; every other item is the
  // contract document's.
  static constexpr auto kItems = platform::MakeComputedItems<std::string (*)(master::Type_Kmen_obj&)>({
      {"_Vystup",
       [](master::Type_Kmen_obj& e) {
         core::TYPDATUM last{};
         // Resetting last on failure makes the sentence end in the zero date, whatever the call
         // left in it. A leaving date of 01.07.2026 prints 30.06.2026.
         if (!e.DayBeforeEndDate(true, last)) last = {};
         return "Pracovní poměr jmenovaného zaměstnance skončí dne: " + core::DateToDotText(last);
       }},
      {"_vnDuvodVyst",
       [](master::Type_Kmen_obj& e) {
         return "Důvod ukončení pracovního poměru ( dle Zákoníku práce ) : " + payrolldata::TerminationReasonText(e);
       }},
  });
  key = key.substr(0, 50);
  const auto* item = kItems.Find(key);
  if (item == nullptr) return ContractDocumentView::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = Employee(row, list);
  // The key is known, so the answer is an empty text and true, not a search in the base class.
  if (!e) return true;
  text = item->fn(*e);
  return true;
}

void PrepareContractChangeJob(printtemplates::TExtKovraSes& job, const std::string& date, const std::string& change) {
  job.BeginProgress("DOHODA O ZMĚNĚ PRACOVNÍ SMLOUVY", 60);
  for (const char* name : {"_Jmeno", "_Narozen", "_Adresa"}) job.AddColumn(name, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  SetEmployerParameters(job);
  job.SetParameter(4, "Sjednaný obsah pracovní smlouvy se mění s účinností od " + date + " takto:");
  job.SetParameter(5, change);
  // true prints the function's full text, as in "Ing. Petr Malý, vedoucí skladu"; the termination
  // agreement passes false and gets the abbreviation.
  job.SetParameter(6, RepresentativeText(Functions(job), true));
  job.PublishColumnNames();
}

void PrepareTerminationAgreementJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("DOHODA O ROZVÁZÁNÍ PRACOVNÍHO POMĚRU", 60);
  for (const char* name : {"_Jmeno", "_Narozen", "_Adresa", "_Vystup", "_vnDuvodVyst"}) job.AddColumn(name, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  SetEmployerParameters(job);
  job.SetParameter(4, RepresentativeText(Functions(job), false));
  job.PublishColumnNames();
}

void RunContractChangeAgreement() {
  g_run.Free();
  ContractDocumentView* view = OpenContractDocument(
      g_run, [] { return std::make_unique<ZmenPSTTableIndexFilter>(); }, nullptr, BuildContractChangeLayout, "S22T");
  if (!view) return;
  // Neither answer stops the report: a cancelled date keeps today's, a
  // cancelled text leaves the change empty.
  const std::string today = core::DateToDotText(core::TodayDate());
  bool ok = false;
  std::string date = core::InputDateDialog("Datum změny", "Od: ", today, ok, {}, {}, true);
  // The date must be settled here, because the next dialog overwrites ok. Confirming a blank date
  // leaves it empty, which is not the same as cancelling: only a cancelled dialog falls back to
  // today.
  date = ok ? ChangeDateText(date) : today;
  std::string change = core::InputTextDialog("Text: ", "Předmět změny pracovní smlouvy", 500, ok);
  if (!ok) change.clear();
  if (!LoadDocumentPersonalData(*view)) return;
  view->LoadCodeLists(true);
  PrepareContractChangeJob(*g_run.job, date, change);
  (void)g_run.job->Execute(false);
}

void RunTerminationAgreement() {
  g_run.Free();
  ContractDocumentView* view = OpenContractDocument(
      g_run, [] { return std::make_unique<RozvazTTableIndexFilter>(); }, nullptr, BuildTerminationAgreementLayout,
      "S18T");
  if (!view) return;
  view->LoadCodeLists(false);
  PrepareTerminationAgreementJob(*g_run.job);
  (void)g_run.job->Execute(false);
}

// Both reports use the same g_run, so either function releases the document that is open,
// whichever report started it.
void FreeContractChangeAgreement() { g_run.Free(); }
void FreeTerminationAgreement() { g_run.Free(); }

}  // namespace pel::reports::personneldocs
