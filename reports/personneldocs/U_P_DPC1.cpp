/*
 * Prints three boxed personnel forms through one shared run. Each Run function gives RunForm its
 * acceptance rule, layout builder and kind number; RunForm frees the previous run, opens the
 * document, loads the personal data, prepares the job and executes it. While rows are printed,
 * BoxedFormView answers its computed columns by key and leaves the rest to ContractDocumentView.
 * The employer lines are job parameters, set once per job and not per row.
 */
#include "reports/personneldocs/U_P_DPC1.h"

#include <memory>
#include <string>

#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personneldocs/U_P_PDPC.h"

namespace pel::reports::personneldocs {

namespace {

// One run for all three forms, so starting or freeing one of them releases whichever is open.
TContractDocumentRun g_run;

template <class View>
void RunForm(bool (*accept)(master::Type_Kmen_obj&), printtemplates::TLayoutBuilder layout, const char* key,
             int kind) {
  g_run.Free();
  ContractDocumentView* view = OpenContractDocument(
      g_run, [] { return std::make_unique<View>(); }, accept, layout, key);
  // The view is only borrowed; g_run keeps it. A null view or a failed load ends the run before
  // any column is added.
  if (!view || !LoadDocumentPersonalData(*view)) return;
  PrepareBoxedFormJob(*g_run.job, kind);
  (void)g_run.job->Execute(false);
}

}  // namespace

bool AcceptContractAmendmentEmployee(master::Type_Kmen_obj& e) { return e.ItemByte("Y10d") != 20; }

bool BoxedFormView::GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) {
  key = key.substr(0, 50);
  // The weekly days, the birth number (the insurance number of one who has
  // it instead) and the identity card, of the boxed forms.
  static constexpr auto kItems = platform::MakeComputedItems<std::string (*)(master::Type_Kmen_obj&)>({
      {"_Uvazek", [](master::Type_Kmen_obj& e) { return e.ItemText("Y5a") + " / 5"; }},
      {"_RodneCis",
       [](master::Type_Kmen_obj& e) { return e.ItemText(e.ItemByte("Y2h") == 1 ? "STR_CisProZP" : "STR_RodneCis"); }},
      {"_CisOP",
       [](master::Type_Kmen_obj& e) {
         const std::string series = e.ItemText("PE003");
         const std::string number = e.ItemText("PE002");
         // Series "AB" and number "123456" give "AB 123456"; without a series the number stands
         // alone, with no leading blank.
         return series.empty() ? number : series + " " + number;
       }},
  });
  const auto* item = kItems.Find(key);
  if (!item) return ContractDocumentView::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  // A known key counts as answered even without an employee: the text stays empty and the base
  // class is not asked.
  if (master::Type_Kmen_obj* e = Employee(row, list)) text = item->fn(*e);
  return true;
}

std::string EmployerStreetLine() {
  return CompanyParameterText("P011") + " " + params::CompanyParams().GetHouseNumberPair();
}

std::string EmployerTownLine() {
  const std::string postcode = CompanyParameterText("P013");
  // "60200" gives "602" and "00". The bound check keeps a postcode shorter than three characters
  // from making substr throw; the second part is then empty.
  const auto part = [&postcode](std::size_t from, std::size_t count) {
    return from < postcode.size() ? postcode.substr(from, count) : std::string();
  };
  return CompanyParameterText("P012") + ", PSČ  " + part(0, 3) + " " + part(3, 2);
}

void PrepareBoxedFormJob(printtemplates::TExtKovraSes& job, int kind) {
  job.BeginProgress(kind == 106 ? "Smlouvy - DPČ" : kind == 107 ? "Dohoda o provedení práce" : "Dodatek PS", 200);
  // Kind 108 gets no weekly days column and, further down, no employer parameters, so its layout
  // can count on neither.
  if (kind == 108) {
    for (const char* name : {"JmenoTituly", "Y61a", "Y61b", "_Adresa", "_Narozen", "_CisOP", "_RodneCis", "Y3abc",
                             "_Datum"})
      job.AddColumn(name, 1);
  } else {
    for (const char* name : {"JmenoTituly", "Y3abc", "Y61a", "Y61b", "_Adresa", "_Narozen", "_Uvazek", "_CisOP",
                             "_RodneCis", "_Datum"})
      job.AddColumn(name, 1);
  }
  job.ProgressInitialized();
  job.BuildLayout();
  if (kind != 108) {
    job.SetParameter(0, CompanyParameterText("P001"));
    job.SetParameter(1, EmployerStreetLine());
    job.SetParameter(2, EmployerTownLine());
  }
  job.PublishColumnNames();
}

void RunWorkActivityAgreementForm() {
  RunForm<DPC1TTableIndexFilter>(AcceptWorkActivityAgreementEmployee, BuildWorkActivityAgreementFormLayout, "S02T",
                                 106);
}
void RunJobAgreementForm() {
  RunForm<DPP1TTableIndexFilter>(AcceptJobAgreementEmployee, BuildJobAgreementFormLayout, "S03T", 107);
}
void RunContractAmendment() {
  RunForm<DodPSTTableIndexFilter>(AcceptContractAmendmentEmployee, BuildContractAmendmentLayout, "S01T", 108);
}
void FreeWorkActivityAgreementForm() { g_run.Free(); }
void FreeJobAgreementForm() { g_run.Free(); }
void FreeContractAmendment() { g_run.Free(); }

}  // namespace pel::reports::personneldocs
