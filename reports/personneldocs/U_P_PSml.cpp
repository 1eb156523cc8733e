/*
 * Prints the employment contract for the selected employees. RunEmploymentContract frees the
 * earlier run, opens the document, loads personal data and code lists, and only then prepares and
 * executes the job. The prepare step registers the columns and sets the values common to all
 * copies, while the view answers each row's keys: numbered clauses from a fixed table, computed
 * items from the employee, and the rest through ContractDocumentView.
 */
#include "reports/personneldocs/U_P_PSml.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::personneldocs {

namespace {

// Clause n sits at index n - 1. The clauses are the same for every employee; his own values come
// through separate keys such as "_Nastup". Another clause needs the array size, the bound in
// EmploymentContractClause, the limit in GetRowItemByKey and the column loop in the prepare
// function changed together.
constexpr std::array<const char*, 13> kClauses{
    "uzavírají tuto pracovní smlouvu:",
    "Pracovní poměr vzniká dne: ",
    "Sjednaný druh práce (název funkce):",
    "Místo výkonu práce: ",
    "Pracovní poměr se sjednává na dobu: ",
    "Zkušební doba: ",
    "",
    "Výpovědní důvody se řídí zákoníkem práce v platném znění.",
    "Zaměstnanec se zavazuje vykonávat sjednaný druh práce osobně, ve stanovené pracovní době, dodržovat "
    "pracovní kázeň a pracovní řád, se kterým byl před podpisem této smlouvy seznámen.",
    "Zaměstnanec se zavazuje, že nebude vedle svého zaměstnání vykonávat výdělečnou činnost, která je shodná s "
    "předmětem činnosti zaměstnavatele, bez jeho předchozího písemného souhlasu. ",
    "Před uzavřením pracovní smlouvy seznámil zaměstnavatel zaměstnance s právy a povinnostmi, které by pro něj "
    "z pracovní smlouvy vyplynuly, a s pracovními a mzdovými podmínkami, za kterých má práci konat. Při nástupu "
    "do práce bude zaměstnanec seznámen s pracovním řádem, s předpisy k zajištění bezpečnosti a ochrany zdraví "
    "při práci a s předpisy o požární ochraně, které musí při své práci dodržovat. Zaměstnavatel se zavazuje "
    "přidělovat zaměstnanci ode dne vzniku pracovního poměru práci podle sjednaného druhu práce, platit mu za "
    "vykonanou práci mzdu a vytvářet podmínky pro plnění jeho pracovních úkolů.",
    "Zaměstnavatel bude zaměstnanci poskytovat mzdu stanovenou samostatným mzdovým výměrem v souladu s platnými "
    "mzdovými předpisy.",
    "Sjednaný obsah této pracovní smlouvy lze měnit pouze po vzájemné dohodě obou stran, a to písemným dodatkem.",
};

TContractDocumentRun g_run;

}  // namespace

std::string EmploymentContractClause(int n) { return n >= 1 && n <= 13 ? kClauses[n - 1] : std::string(); }

bool PracSmlTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                               std::string& text) {
  key = key.substr(0, 50);
  const int clause = ContractClauseOfKey(key, 13);
  // The table is static and its lambdas capture nothing, so they cannot reach this. Row hands them
  // the employee together with the view, whose code lists the function and workplace items need.
  struct Row {
    PracSmlTTableIndexFilter& view;
    master::Type_Kmen_obj& e;
  };
  static constexpr auto kItems = platform::MakeComputedItems<std::string (*)(const Row&)>({
      {"_Nastup", [](const Row& r) { return r.e.ItemText("Y3abc"); }},
      {"_Funkce", [](const Row& r) { return FunctionText(r.e, r.view.EOLExtCis.get()); }},
      {"_PracText", [](const Row& r) { return WorkplaceText(r.e, r.view.Workplaces()); }},
      {"_ZkusDoba", [](const Row& r) { return ProbationText(std::clamp(r.e.ItemInteger("PE014"), 0, 255)); }},
      {"_PracPom",
       [](const Row& r) {
         // A leaving date of 01.07.2026 gives "určitou do 30.06.2026", the last day of work and
         // not the date itself.
         std::string last;
         return FixedTermLastDay(r.e, last) ? "určitou do " + last : std::string("neurčitou");
       }},
      {"_Uvazek", [](const Row& r) { return WeeklyHoursSentence(r.e); }},
  });
  const auto* item = clause > 0 ? nullptr : kItems.Find(key);
  if (clause == 0 && !item) return ContractDocumentView::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  if (clause > 0) {
    text = EmploymentContractClause(clause);
    return true;
  }
  // Clauses have returned by now, so only the table items depend on an employee. Without one the
  // text stays empty and the key still counts as answered.
  master::Type_Kmen_obj* e = Employee(row, list);
  if (e) text = item->fn({*this, *e});
  return true;
}

void PrepareEmploymentContractJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("PRACOVNÍ SMLOUVA", 60);
  for (const char* name : {"_Jmeno", "_Nastup", "_Uvazek", "_PracPom", "_Narozen", "_Adresa", "_Datum", "_Funkce",
                           "_ZkusDoba", "_PracText"})
    job.AddColumn(name, 1);
  for (int n = 1; n <= 13; ++n) job.AddColumn("_Text" + std::to_string(n), 1);
  job.ProgressInitialized();
  job.BuildLayout();
  auto* view = dynamic_cast<ContractDocumentView*>(job.GetFilter());
  params::TParam& company = params::CompanyParams();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, company.GetCompanyAddress());
  job.SetParameter(2, " ");
  job.SetParameter(3, CompanyParameterText("P002"));
  // false selects the function's abbreviation, as in "Ing. Petr Malý, ved."; a filter that is no
  // contract view passes a null function list.
  job.SetParameter(4, RepresentativeText(view ? view->EOLExtCis.get() : nullptr, false));
  job.PublishColumnNames();
}

void RunEmploymentContract() {
  FreeEmploymentContract();
  ContractDocumentView* view = OpenContractDocument(
      g_run, [] { return std::make_unique<PracSmlTTableIndexFilter>(); }, nullptr, BuildEmploymentContractLayout,
      "S17T");
  // A non-null view is taken to mean that g_run.job exists as well, since the job is dereferenced
  // below without a check of its own.
  if (!view || !LoadDocumentPersonalData(*view)) return;
  view->LoadCodeLists(true);
  PrepareEmploymentContractJob(*g_run.job);
  (void)g_run.job->Execute(false);
}

void FreeEmploymentContract() { g_run.Free(); }

}  // namespace pel::reports::personneldocs
