/*
 * Prints two agreements that differ in their clauses, columns and offered employees but share one
 * run and one sequence. RunAgreement opens the document, asks for the subject, loads personal data
 * and code lists, lets the given prepare function set up the job, and prints. The two view classes
 * then supply each row's texts: fixed clauses from the tables here, and sentences built from the
 * employee's record. The acceptance rules also serve the boxed forms of U_P_DPC1.cpp.
 */
#include "reports/personneldocs/U_P_PDPC.h"

#include <array>
#include <memory>
#include <string>

#include "core/inform/F_Inform.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::personneldocs {

namespace {

// Clause n sits at index n - 1. Slots 1 and 5 only keep the numbering, since the view builds those
// two sentences from the employee's record. Another clause also needs the bound in
// WorkActivityAgreementClause, the limit given to ContractClauseOfKey and the column loop of the
// prepare function raised.
constexpr std::array<const char*, 7> kWorkActivityClauses{
    "",
    "Výpovědní důvody se řídí zákoníkem práce v platném znění.",
    "Zaměstnanec se zavazuje vykonávat sjednané pracovní činnosti osobně, svědomitě a dodržovat podmínky "
    "sjednané v dohodě, jakož i pracovní řád, se kterým byl před podpisem dohody seznámen.",
    "Zaměstnavatel vytvoří zaměstnanci přiměřené pracovní podmínky, zajišťující řádný a bezpečný výkon práce.",
    "",
    "Ostatní práva a povinnosti zaměstnance a zaměstnavatele vyplývající z této dohody se řídí ustanoveními "
    "zákoníku práce a předpisy, které jej doplňují a provádějí.",
    "Předmětem dohody je pracovní činnost:",
};

constexpr std::array<const char*, 3> kJobClauses{
    "Předmětem dohody je provedení následující práce:",
    "Zaměstnavatel seznámil zaměstnance s předpisy vztahujícími se na výkon jeho práce, zejména s předpisy "
    "k zajištění bezpečnosti a ochrany zdraví při práci.",
    "Zaměstnanec odpovídá za škodu způsobenou porušením povinnosti při výkonu práce nebo v přímé souvislosti s ní.",
};

TContractDocumentRun g_run;

// Parameter 5 looks up the representative's function through the job's filter, so the code lists
// must be loaded before this call. A filter of another type yields a null list.
void SetCommonParameters(printtemplates::TExtKovraSes& job, const std::string& subject) {
  auto* view = dynamic_cast<ContractDocumentView*>(job.GetFilter());
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, params::CompanyParams().GetCompanyAddress());
  job.SetParameter(2, "");
  job.SetParameter(3, CompanyParameterText("P002"));
  job.SetParameter(4, subject);
  job.SetParameter(5, RepresentativeText(view ? view->EOLExtCis.get() : nullptr, false));
}

// Both agreements: the chosen employees of the kind, the subject (empty
// after "Storno"), their personal data and code lists, then the print.
template <class View>
void RunAgreement(bool (*accept)(master::Type_Kmen_obj&), printtemplates::TLayoutBuilder layout,
                  const char* selection_key, const char* subject_caption,
                  void (*prepare)(printtemplates::TExtKovraSes&, const std::string&)) {
  // The job goes first because the view is its filter; the other way round it would be left
  // holding a destroyed view.
  g_run.job.reset();
  g_run.view.reset();
  ContractDocumentView* view = OpenContractDocument(
      g_run, [] { return std::make_unique<View>(); }, accept, layout, selection_key);
  if (!view) return;
  bool ok = false;
  const std::string subject = core::InputTextDialog("Předmět dohody:", subject_caption, 200, ok);
  if (!LoadDocumentPersonalData(*view)) return;
  // Has to precede prepare and Execute: the representative's function and the workplace sentence
  // are looked up in these lists.
  view->LoadCodeLists(true);
  prepare(*g_run.job, ok ? subject : std::string());
  (void)g_run.job->Execute(false);
}

void FreeAgreement() { g_run.Free(); }

}  // namespace

bool AcceptWorkActivityAgreementEmployee(master::Type_Kmen_obj& e) {
  return e.ItemByte("Y10d") != 20 && e.ItemByte("Y3f") == 1;
}

bool AcceptJobAgreementEmployee(master::Type_Kmen_obj& e) {
  // Report 107 uses this rule too, so a change here alters which employees both reports offer.
  const std::uint8_t kind = e.ItemByte("Y3f");
  return e.ItemByte("Y10d") != 20 && (kind == 2 || kind == 22);
}

std::string WorkActivityAgreementClause(int n) {
  return n >= 1 && n <= 7 ? kWorkActivityClauses[n - 1] : std::string();
}

std::string JobAgreementClause(int n) { return n >= 1 && n <= 3 ? kJobClauses[n - 1] : std::string(); }

bool DPCTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  key = key.substr(0, 50);
  // 0 means that the key is no clause: "_Text5" gives 5, while "_Nastup" gives 0 and is looked up
  // in the table below.
  const int clause = ContractClauseOfKey(key, 7);
  // The start (and the end of a fixed term) and the weekly hours.
  static constexpr auto kItems = platform::MakeComputedItems<std::string (*)(master::Type_Kmen_obj&)>({
      {"_Nastup",
       [](master::Type_Kmen_obj& e) {
         // A start of 01.03.2026 with a leaving date of 01.10.2026 prints "od 01.03.2026 do
         // 30.09.2026"; without a leaving date only the start is named.
         std::string last;
         return FixedTermLastDay(e, last) ? "Dohoda se uzavírá na dobu od " + e.ItemText("Y3abc") + " do " + last
                                          : "Dohoda se uzavírá od " + e.ItemText("Y3abc");
       }},
      {"_Uvazek", WeeklyHoursSentence},
  });
  const auto* item = clause == 0 ? kItems.Find(key) : nullptr;
  if (clause == 0 && !item) return ContractDocumentView::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = Employee(row, list);
  // The fixed clauses print even without an employee. The empty !e branch must stay ahead of the
  // remaining cases, which dereference e; it leaves the text blank.
  if (clause != 0 && clause != 1 && clause != 5) {
    text = WorkActivityAgreementClause(clause);
  } else if (!e) {
  } else if (clause == 1) {
    text = "Místo výkonu práce bude " + WorkplaceText(*e, Workplaces());
  } else if (clause == 5) {
    // Only Y4c 1 gives the hourly wording; every other value gives the monthly one.
    text = "Za výkon sjednaných pracovních činností ve sjednané kvalitě a lhůtě poskytne zaměstnavatel "
           "zaměstnanci odměnu ve výši " +
           e->ItemText("Y12a") + (e->ItemByte("Y4c") == 1 ? ",- Kč / hodinu" : ",- Kč měsíčně");
  } else {
    // item cannot be null here: with clause 0 and no item the method has already returned.
    text = item->fn(*e);
  }
  return true;
}

bool DPPTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  key = key.substr(0, 50);
  const int clause = ContractClauseOfKey(key, 3);
  if (clause == 0 && key != "_Nastup") return ContractDocumentView::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  if (clause != 0) {
    text = JobAgreementClause(clause);
    return true;
  }
  master::Type_Kmen_obj* e = Employee(row, list);
  if (!e) return true;
  std::string last;
  // The condition fills last before the chosen arm reads it. A leaving date of 01.05.2026 prints
  // 30.04.2026 as the end; without one the estimate of 300 hours takes its place.
  text = "Pracovní úkol bude zahájen " + e->ItemText("Y3abc") +
         (FixedTermLastDay(*e, last) ? ", ukončen " + last
                                     : std::string(". Předpokládaný rozsah prací bude činit max. 300 hodin."));
  return true;
}

void PrepareWorkActivityAgreementJob(printtemplates::TExtKovraSes& job, const std::string& subject) {
  job.BeginProgress("Dohoda o pracovní činnosti", 60);
  for (const char* name : {"_Jmeno", "_Nastup", "_Uvazek", "_Narozen", "_Adresa", "_Datum"}) job.AddColumn(name, 1);
  for (int n = 1; n <= 7; ++n) job.AddColumn("_Text" + std::to_string(n), 1);
  job.ProgressInitialized();
  job.BuildLayout();
  SetCommonParameters(job, subject);
  job.PublishColumnNames();
}

void PrepareJobAgreementJob(printtemplates::TExtKovraSes& job, const std::string& subject) {
  job.BeginProgress("Dohoda o provedení práce", 60);
  for (const char* name : {"_Jmeno", "_Nastup", "_Odmena", "_Narozen", "_Adresa", "_Datum"}) job.AddColumn(name, 1);
  for (int n = 1; n <= 3; ++n) job.AddColumn("_Text" + std::to_string(n), 1);
  job.ProgressInitialized();
  job.BuildLayout();
  SetCommonParameters(job, subject);
  job.PublishColumnNames();
}

void RunWorkActivityAgreement() {
  RunAgreement<DPCTTableIndexFilter>(AcceptWorkActivityAgreementEmployee, BuildWorkActivityAgreementLayout, "S11T",
                                     "Předmětem dohody je pracovní činnost: ", PrepareWorkActivityAgreementJob);
}

void RunJobAgreement() {
  RunAgreement<DPPTTableIndexFilter>(AcceptJobAgreementEmployee, BuildJobAgreementLayout, "S12T",
                                     "Předmětem dohody je provedení následující práce: ", PrepareJobAgreementJob);
}

void FreeWorkActivityAgreement() { FreeAgreement(); }
void FreeJobAgreement() { FreeAgreement(); }

}  // namespace pel::reports::personneldocs
