/*
 * Prints a certificate of the social-insurance assessment bases for each chosen employee. The run
 * creates a job with its own view, lets the user select employees, loads their wage sheets for
 * months 1 to the processed one and then lets the job ask the view for cells. The view answers the
 * form's employee items itself, working out the base from those sheets, so month, year and sheets
 * must be in place before the job executes. Nothing is printed when the variable symbol in the
 * company parameters differs from the one of the social-insurance recipient.
 */
#include "reports/insurerforms/U_S_VZSP.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "params/users/user_rights.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/confirmations/SheetItems.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/insurerforms/InsurerFormItems.h"

namespace pel::reports::insurerforms {

namespace {

struct TCertificateRun : TJobRunState {};
TCertificateRun& Run() { return base::CurrentAppContext().LayerState<TCertificateRun>(); }

// Reads an item by its numeric code and strips the surrounding spaces, so the form's boxes get the
// bare text.
std::string Trimmed(master::Type_Kmen_obj& e, int code) { return core::TrimSpaces(e.ItemTextByCode(code, 0)); }

// The variable symbol of the social-insurance recipient (recipient 1);
// empty without one. The entry is always there, but without a payee it
// answers a bare "0", which is no symbol anybody keeps in the parameters.
std::string SocialInsuranceSymbol(tableview::TExtTableIndexFilter& view) {
  // The recipient list has to be loaded before it is searched; the null test below covers a view
  // that still has none.
  view.EnsureLevyLists(2);
  payrolldata::Type_OdvodSocPoj_obj* r = view.EOLOdvodSocPoj ? view.EOLOdvodSocPoj->FindByRecipientCode(1) : nullptr;
  return r && r->LinkedPayee() ? core::TrimSpaces(r->ItemText("VarS")) : std::string();
}

}  // namespace

// Each month is rounded to whole units before it is added, and the cap is applied once, to the
// sum. With 40000 in each of months 1 to 3 and month 2 concurrent, the sum is 80000; a yearly
// maximum of 70000 would reduce it to 70000. A month below 1 gives 0.
std::int64_t SocialBaseOfYear(master::Type_Kmen_obj& employee, int month, int year) {
  std::int64_t sum = 0;
  for (int m = 1; m <= month; ++m)
    if (!confirmations::ConcurrentMonth(employee, m))
      sum += std::llround(confirmations::SheetValue(employee, m, "M_ZaklPojSoc"));
  return std::min<std::int64_t>(sum, payrolldata::MaxVZSocPoj(year));
}

bool PoVZTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  // Just the first 50 characters of a key count, both in the table below and for the base. A
  // shorter key passes unchanged.
  key = key.substr(0, 50);
  // Bundles references to the caller's outputs and the employee for the captureless table
  // functions. It is valid during this one call and must not be kept.
  struct Row {
    const PoVZTTableIndexFilter& view;
    master::Type_Kmen_obj& e;
    std::string& text;
    double& value;
  };
  // The employee's items of the form by their codes, trimmed, and the base
  // of the year.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(const Row&)>({
      {"_Prijmeni", [](const Row& r) { r.text = Trimmed(r.e, 377); }},
      {"_Jmeno", [](const Row& r) { r.text = Trimmed(r.e, 378); }},
      {"_Titul", [](const Row& r) { r.text = Trimmed(r.e, 379); }},
      {"_DatNar", [](const Row& r) { r.text = Trimmed(r.e, 6); }},
      {"_Adresa", [](const Row& r) { r.text = Trimmed(r.e, 385); }},
      {"_Obec", [](const Row& r) { r.text = Trimmed(r.e, 387); }},
      {"_PSC", [](const Row& r) { r.text = Trimmed(r.e, 388); }},
      {"_Stat", [](const Row& r) { r.text = Trimmed(r.e, 389); }},
      {"_Dum", [](const Row& r) { r.text = params::JoinHouseNumbers(Trimmed(r.e, 386), Trimmed(r.e, 439)); }},
      {"_RodneCis", [](const Row& r) { r.text = core::TrimSpaces(r.e.ItemText("STR_RodneCis")); }},
      {"_VymZakladSP",
       [](const Row& r) {
         // Worked out anew at every request from the view's Month and Year, which the run sets
         // before any cell is asked for. Number and text are filled from the same integer, so they
         // agree.
         const std::int64_t base = SocialBaseOfYear(r.e, r.view.Month, r.view.Year);
         r.value = static_cast<double>(base);
         r.text = std::to_string(base);
       }},
  });
  const auto* item = kItems.Find(key);
  // An unknown key goes to the base before the outputs are touched.
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  // A row outside the list leaves e null. The key is still ours, so the answer is then an empty
  // text, 0 and true, and the base is not asked.
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e != nullptr) item->fn({*this, *e, text, value});
  return true;
}

// The order matters: the job creates the view, the selection fills AktIndexOL, and the sheets are
// loaded for that selection. An abandoned selection returns early and leaves the job in the run
// state until the next run or the free procedure.
void PrintSocialBaseCertificate() {
  TCertificateRun& run = Run();
  run.job.reset();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int month = p.GetMonth(), year = p.GetYear();
  // The job gets a factory for its view and a filter for the list: an item is offered if it is an
  // employee record whose MPPNM() is not 0.
  run.job = printtemplates::TExtKovraSes::CreateFull(
      0, 0, BuildSocialBaseCertificateLayout, [] { return std::make_unique<PoVZTTableIndexFilter>(); },
      [](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e != nullptr && e->MPPNM() != 0;
      },
      {}, 0);
  // The unchecked cast holds because the factory above creates exactly this type; change both
  // together. The job keeps ownership of the view.
  auto* view = static_cast<PoVZTTableIndexFilter*>(run.job->GetFilter());
  view->Month = month;
  view->Year = year;
  if (!SelectReportEmployees(*view, "S42T")) return;
  run.params.Ensure();
  // Loads the same months 1 to month that SocialBaseOfYear later adds up.
  view->LoadWageSheets(1, month, 1, view->AktIndexOL, false, {});
  const std::string symbol = SocialInsuranceSymbol(*view);
  printtemplates::TExtKovraSes& job = *run.job;
  job.BeginProgress("Potvrzení o úhrnu vyměřovacích základů SP", 60);
  // These names must match the keys of GetRowItemByKey and the columns placed by the layout.
  for (const char* c : {"_Jmeno", "_Prijmeni", "_Titul", "_DatNar", "_Adresa", "_RodneCis", "_VymZakladSP", "_Dum",
                        "_Obec", "_PSC", "_Stat"})
    job.AddColumn(c, 1);
  job.BuildLayout();
  const TFillingUser user = FillingUser();
  // An exact text comparison. The symbol is empty when the recipient has no payee, so a filled
  // P088 stops the report in that case too.
  if (CompanyParameterText("P088") != symbol) {
    (void)core::InformOk("Sestava nebude vytvořena - chybný variabilní symbol",
                         "Chyba - \"Nový VS pro ČSSZ\" v Parametrech je jiný než VS u sociálního pojištění v Tabulce "
                         "příjemců (2.7.2.). Sestava nebude vytvořena.");
    return;
  }
  // The index is the parameter number used in the layout. Number 2 is an empty text that the
  // layout doesn't place; it has to stay so that the symbol keeps number 4 and the e-mail number
  // 14.
  const std::string values[] = {CompanyParameterText("P001"),
                                CompanyParameterText("P011"),
                                std::string(),
                                CompanyParameterText("P015"),
                                symbol,
                                user.surname,
                                core::FormatShortDate(core::TodayDate()),
                                user.phone,
                                params::JoinHouseNumbers(CompanyParameterText("P073"), CompanyParameterText("P046")),
                                CompanyParameterText("P012"),
                                CompanyParameterText("P013"),
                                CompanyParameterText("P060"),
                                CompanyParameterText("P002"),
                                user.first_name,
                                user.email};
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) job.SetParameter(i, values[i]);
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeSocialBaseCertificate() { Run().Free(); }

// Null until a run has created the job and again after the free procedure; the caller doesn't own
// it.
printtemplates::TExtKovraSes* SocialBaseCertificateJob() { return Run().job.get(); }

}  // namespace pel::reports::insurerforms
