/*
 * Prints two personnel documents, a wage assessment and a two-page employment contract, for the
 * employees chosen in a selection. A run loads employees, selection and personal data through
 * Prepare, then registers columns, builds the layout, sets parameters and executes the job. The
 * views turn a column key and a row into text, from computed items or fixed paragraphs. State
 * stays in the application context between a run and its matching free call. The contract is a
 * sequence: page 1 fills the view, freeing page 1 keeps it, page 2 prints over it, and freeing
 * page 2 drops it.
 */
#include "reports/personnelpay/ClientDocuments.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports::personnelpay {

namespace {

// Ends in a space because the date text is appended directly, as in the "_Datum" items.
constexpr const char* kTown = "V Ruzu dne ";

// The first sentence has a hole: its run of blanks leaves room for "_Nastup", which the page 1
// layout places in the same band from Sloup4. Collapsing the blanks or rewording the start would
// print the date over the text. The sentence breaks off at "ve funkci" because the next band
// supplies "_Funkce".
const char* const kPage1Texts[5] = {
    "Zaměstnanec nastoupí do práce dne                     na práci ve funkci",
    "Nárok  na  délku  dovolené  je  upraven  zákoníkem  práce  (§ 212) a kolektivní smlouvou zaměstnavatele "
    "platnou v době čerpání dovolené.",
    "Mzdové podmínky výkonu práce vycházejí ze mzdového předpisu zaměstnavatele a jsou upřesněny mzdovým výměrem.",
    "Stanovení týdenní pracovní doby a rozvržení pracovní doby je upraveno zákoníkem práce (§ 79) a kolektivní "
    "smlouvou zaměstnavatele. ",
    "Zaměstnanec podpisem pracovní smlouvy potvrzuje, že byl při nástupu do zaměstnání seznámen s právy a "
    "povinnostmi, které pro něj z pracovní smlouvy vyplývají, s organizačním řádem, pracovním řádem a s předpisy "
    "o požární ochraně a o bezpečnosti a ochraně zdraví při práci, které musí při výkonu práce dodržovat.",
};

// The page 2 layout gives each paragraph a fixed height by position, 60 for entry 0 and 20 for the
// short entry 7, so a longer or moved text needs its height changed too. In print, entries 0 to 9
// carry the numbers 5 to 14.
const char* const kPage2Texts[10] = {
    "Zaměstnanec je povinen konat práci osobně, svědomitě a řádně podle pokynů vedoucích zaměstnanců, dodržovat "
    "pracovní dobu, plně využívat pracovní doby k vykonávání svěřených prací, dodržovat právní a ostatní předpisy "
    "k zajištění bezpečnosti a ochrany zdraví při práci, s nimiž byl řádně seznámen, a řádně hospodařit s "
    "prostředky svěřenými mu zaměstnavatelem.",
    "Zaměstnanec a zaměstnavatel se dohodli, že zaměstnavatel může vyslat zaměstnance na pracovní cestu i mimo "
    "sjednané místo výkonu práce.",
    "Zaměstnanec a zaměstnavatel se dohodli ve smyslu paragrafu 95 zákoníku práce, že zaměstnanec bude podle "
    "potřeby zaměstnavatele držet pracovní pohotovost na dohodnutém místě mimo pracoviště. Doba pohotovosti se "
    "eviduje a odměňuje podle zákoníku práce a mzdového předpisu zaměstnavatele; výkon práce v době pohotovosti "
    "je prací přesčas.",
    "Zaměstnanec se zavazuje zachovávat mlčenlivost o skutečnostech, o nichž se dozvěděl při výkonu zaměstnání a "
    "které v zájmu zaměstnavatele nelze sdělovat jiným osobám, po celou dobu trvání pracovního poměru.",
    "Zaměstnanec je oprávněn vedle svého zaměstnání vykonávat výdělečnou činnost, která je shodná s předmětem "
    "činnosti zaměstnavatele, jen s jeho předchozím písemným souhlasem.",
    "Zaměstnanec je povinen hlásit zaměstnavateli veškeré změny o osobních údajích (změna adresy, příjmení, "
    "rodinného stavu, zdravotní pojišťovny a podobně) nejpozději do 10 dnů od jejich vzniku.",
    "Podle ustanovení paragrafu 255 odst. 1 zákoníku práce č. 262/2006 Sb. odpovídá zaměstnanec za schodek na "
    "svěřených nástrojích, ochranných pracovních prostředcích a jiných předmětech, které mu zaměstnavatel svěřil "
    "na písemné potvrzení. Zaměstnanec souhlasí s uzavřením dohody o srážkách ze mzdy k úhradě takové škody.",
    "Skončení pracovního poměru a výpovědní doby se řídí zákoníkem práce č. 262/2006 Sb.",
    "Ostatní práva a povinnosti smluvních stran, která nejsou upravena touto smlouvou, se řídí zákoníkem práce a "
    "předpisy jej doplňujícími a provádějícími.",
    "Tato pracovní smlouva se vyhotovuje ve třech stejnopisech, z nichž po jednom obdrží zaměstnanec, po dvou "
    "zaměstnavatel.",
};

// The result of GetItemByKey is dropped, so the answer is whatever it left in text, which starts
// empty. The numeric form is dropped too; "_Mzda" therefore formats the wage from text, not from a
// number.
std::string PJarostaItem(master::Type_Kmen_obj& e, std::string_view key) {
  std::string text;
  double value = 0;
  (void)e.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

// An employee without a personal record yields an empty string, so a sentence built on it keeps
// its fixed words and lacks just the value.
std::string Personal(master::Type_Kmen_obj& e, std::string_view key) {
  master::IPersonalRecord* p = e.PersonalRecord();
  return p ? p->PersonalItemText(key) : std::string();
}

std::string DotDate(master::Type_Kmen_obj& e, std::string_view key) {
  return core::DateToDotText(e.ItemDate(key, true));
}

// Without a list in EOLExtCis the name comes out empty, which is why Prepare can ignore a failed
// LoadFunctions.
std::string FunctionOf(tableview::TExtTableIndexFilter& view, master::Type_Kmen_obj& e) {
  return view.EOLExtCis ? view.EOLExtCis->ContentById(e.ItemInteger("Y6c")) : std::string();
}

// The list is handed to the view after its load has succeeded, so a failed load leaves no
// half-filled list for FunctionOf or SignatoryAbbreviation to search.
bool LoadFunctions(tableview::TExtTableIndexFilter& view) {
  auto functions = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
  if (functions->Load({}) != core::LoadResult::Loaded) return false;
  view.EOLExtCis = std::move(functions);
  return true;
}

// Steps shared by both reports: the view over every employee (work status
// 30 too), the job over it, the selection, the personal data and the
// functions. False when the run ends without output.
template <class View>
bool Prepare(std::unique_ptr<View>& view, std::unique_ptr<printtemplates::TExtKovraSes>& job,
             TReportCompanyParams& company, void (*layout)(std::ostream&), const char* selection_key,
             std::string* relation) {
  company.Ensure();
  // A fresh view for each run, so no selection or list of an earlier run carries over.
  view = std::make_unique<View>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  (void)view->EOLKmen->LoadIncludingStatus30({});
  // The job is created over *view, so the view must exist first and be released last. Both are
  // members of the caller's state: a false return below leaves them there until the free call or
  // the next run.
  job = printtemplates::TExtKovraSes::CreateWithFilter(layout, *view);
  // LoadPersonalData reads this index again after the selection, so the load has to stay behind
  // SelectReportEmployees.
  view->AktIndexOL = -1;
  if (!SelectReportEmployees(*view, selection_key)) return false;
  company.Ensure();
  if (relation != nullptr) {
    // Cancelling this dialog does not cancel the report: the text is emptied and the contract
    // prints "Pracovní poměr se sjednává " with nothing after it. The wage assessment passes null
    // and skips the question.
    bool ok = false;
    *relation = core::InputTextDialog("Pracovní poměr: ", "Pracovní poměr se sjednává: ", 200, ok, {});
    if (!ok) relation->clear();
  }
  // Personal data is a hard requirement, since the PE items in the sentences come from it. The
  // functions are optional: when they fail to load, the function name and the signatory are blank.
  if (!view->LoadPersonalData(false, true, view->AktIndexOL)) return false;
  (void)LoadFunctions(*view);
  return true;
}

// Members are destroyed in reverse order of declaration, so the job goes before the view it was
// created over. Keep the view declared first, here and in TClientContract.
struct TClientWage {
  std::unique_ptr<PlatVymJRTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams company;
};
// The current application context keeps this state, so the run and free functions reach the same
// view and job without passing them around.
TClientWage& Wage() { return base::CurrentAppContext().LayerState<TClientWage>(); }

// Spans both pages: the view loaded for page 1, with its selection and personal data, is the one
// page 2 prints over. Prepare fills relation through a pointer, and page 1 then hands it to the
// view.
struct TClientContract {
  std::unique_ptr<PracSmlJRTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams company;
  std::string relation;
  // Page 2 follows only a page 1 that was printed over this run's view.
  bool page1_printed = false;
};
TClientContract& Contract() { return base::CurrentAppContext().LayerState<TClientContract>(); }

}  // namespace

namespace {
// The layout callback receives a stream and nothing else, so the page to build reaches it through
// this variable. Set it before the job is created and its layout built.
int ClientContractPage = 1;
}  // namespace

int ClientContractPageInBuild() { return ClientContractPage; }

std::string ProbationSentence(std::uint8_t months) {
  if (months == 0) return "Zkušební doba se nesjednává.";
  const char* unit = months == 1 ? " měsíc." : months <= 4 ? " měsíce." : " měsíců.";
  return "Zkušební doba se sjednává v délce " + std::to_string(months) + unit;
}

std::string PaydaySentence(std::uint8_t day) {
  // The neighbours are plain arithmetic on the day number: 15 names Friday 14 and Monday 16.
  // std::to_string prints these bytes as numbers, not characters, because they are promoted to
  // int.
  const auto before = static_cast<std::uint8_t>(day - 1), after = static_cast<std::uint8_t>(day + 1);
  return "Mzda je splatná pozadu za měsíční období. Výplatní termín je stanoven na " + std::to_string(day) +
         ". den v následujícím kalendářním měsíci. Pokud připadne takto stanovený výplatní termín na sobotu, je "
         "mzda vyplácena den předcházející, tj. pátek " +
         std::to_string(before) + "., pokud na neděli, je mzda vyplácena den následující, tj. pondělí " +
         std::to_string(after) + ".";
}

// n counts from 1 like the column names, so page 1 with n = 3 returns kPage1Texts[2]. The limits 5
// and 10 recur in GetRowItemByKey, in the column loops of both page runs and in the layouts; a new
// paragraph has to be added in all of them.
std::string ContractText(int page, int n) {
  if (page == 1 && n >= 1 && n <= 5) return kPage1Texts[n - 1];
  if (page == 2 && n >= 1 && n <= 10) return kPage2Texts[n - 1];
  return {};
}

std::string SignatoryAbbreviation(tableview::TExtTableIndexFilter& view) {
  if (!view.EOLExtCis) return {};
  // P086 holds the entry's id as text, and a blank parameter becomes id 0. The trim below comes
  // before the comparison, so " -- " also counts as no abbreviation.
  payrolldata::Type_ExtCis_obj* f = view.EOLExtCis->FindById(std::atoi(CompanyParameterText("P086").c_str()));
  if (f == nullptr) return {};
  const std::string abbreviation = core::TrimSpaces(f->GetAbbreviation());
  return abbreviation == "--" ? std::string() : abbreviation;
}

namespace {
namespace assessment_items {

using Fn = std::string (*)(tableview::TExtTableIndexFilter& view, master::Type_Kmen_obj& e);
using View = tableview::TExtTableIndexFilter;
using Employee = master::Type_Kmen_obj;

// Lambdas without captures convert to the plain pointer Fn, which lets the table be constexpr. An
// item that needs more than the employee has to get it through the view, as "_Funkce" does.
constexpr auto kPJarostaItems = platform::MakeComputedItems<Fn>({
    {"_Jmeno", [](View&, Employee& e) { return PJarostaItem(e, "JmenoTituly"); }},
    {"_Narozen", [](View&, Employee& e) { return DotDate(e, "Y2abc"); }},
    {"_Adresa", [](View&, Employee& e) { return e.AddressText(2); }},
    {"_Platnost",
     [](View&, Employee& e) {
       // The sentence runs on through the next two rows of the layout: it stops at "s účinností",
       // "_Ucinnost" adds the date and "_Mzda" the amount. Reword the three together.
       return "Na základě pracovní smlouvy ze dne " + DotDate(e, "Y3abc") +
              " ve znění pozdějších změn a doplňků se vám s účinností";
     }},
    {"_Ucinnost",
     [](View&, Employee& e) { return "od " + Personal(e, "PE029") + " stanovuje měsíční mzda ve výši "; }},
    {"_Mzda",
     [](View&, Employee& e) { return core::TrimSpaces(core::InsertThousandsSpaces(PJarostaItem(e, "Y12a"))) + ",- Kč"; }},
    {"_TarTr", [](View&, Employee& e) { return "v tarifní třídě  " + PJarostaItem(e, "Y4a"); }},
    {"_Funkce", [](View& view, Employee& e) { return "ve funkci        " + FunctionOf(view, e); }},
    {"_Splatnost",
     [](View&, Employee&) {
       // Depends on company parameter P031 alone, so the employees of one run share the same
       // sentence.
       return PaydaySentence(static_cast<std::uint8_t>(std::atoi(CompanyParameterText("P031").c_str())));
     }},
    // The layout keeps a column of its own for the first text, left empty.
    {"_Text1", [](View&, Employee&) { return std::string(); }},
    {"_Text2",
     [](View&, Employee&) {
       return std::string(
           "Mzda je bankovním převodem poukázána na osobní účet zaměstnance, jehož číslo sdělí zaměstnanec  "
           "mzdové účtárně.");
     }},
    {"_Datum", [](View&, Employee& e) { return kTown + Personal(e, "PE030"); }},
});

}  // namespace assessment_items
}  // namespace

bool PlatVymJRTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                                 std::string& text) {
  // Look the key up before touching the outputs: a key outside the table goes to the base view
  // with value and text as the caller passed them.
  const auto* item = assessment_items::kPJarostaItems.Find(key);
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  // A computed key is answered with true even when no employee stands at this row; text is then
  // empty and value 0.
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e != nullptr) text = item->fn(*this, *e);
  return true;
}

// Constructor and destructor are defined here because workplaces is a unique_ptr to a type the
// header uses by forward declaration. Destroying it needs the complete type.
PracSmlJRTTableIndexFilter::PracSmlJRTTableIndexFilter() = default;
PracSmlJRTTableIndexFilter::~PracSmlJRTTableIndexFilter() = default;

bool PracSmlJRTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                                 std::string& text) {
  // Accepts a number in its canonical form only. "_Text210" splits into "_Text2" and 10 and gives
  // kPage2Texts[9]. "_Text10" yields 0, and "_Text201" leaves "01", which differs from "1"; both
  // are refused and go on to the table below.
  const auto fixed = [&](std::string_view prefix, int page, int last) {
    if (!key.starts_with(prefix) || key.size() <= prefix.size()) return false;
    const int n = std::atoi(std::string(key.substr(prefix.size())).c_str());
    if (n < 1 || n > last || std::to_string(n) != key.substr(prefix.size())) return false;
    text = ContractText(page, n);
    value = 0;
    return true;
  };
  // The fixed paragraphs do not depend on the employee, so they are answered before a record is
  // looked up.
  if (fixed("_Text1", 1, 5) || fixed("_Text2", 2, 10)) return true;
  using Employee = master::Type_Kmen_obj;
  using View = PracSmlJRTTableIndexFilter;
  // The table sits inside the member function so that its lambdas may read the private relation_.
  static constexpr auto kPJarostaItems = platform::MakeComputedItems<std::string (*)(View&, Employee&)>({
      {"_Jmeno", [](View&, Employee& e) { return PJarostaItem(e, "JmenoTituly"); }},
      {"_Nastup", [](View&, Employee& e) { return PJarostaItem(e, "Y3abc"); }},
      {"_Narozen", [](View&, Employee& e) { return DotDate(e, "Y2abc"); }},
      {"_Adresa", [](View&, Employee& e) { return e.AddressText(2); }},
      {"_Datum", [](View&, Employee& e) { return kTown + Personal(e, "PE031"); }},
      {"_Funkce", [](View& view, Employee& e) { return FunctionOf(view, e); }},
      {"_PracText",
       [](View& view, Employee& e) {
         const std::int32_t place = std::atoi(Personal(e, "PE009").c_str());
         return "Místem výkonu práce je " +
                (view.workplaces ? view.workplaces->ContentByNumber(place) : std::string()) + ".";
       }},
      {"_PracPom", [](View& view, Employee&) { return "Pracovní poměr se sjednává " + view.relation_; }},
      {"_ZkusDoba",
       [](View&, Employee& e) {
         // The text may hold a fraction, and halves round to the even number: "2.5" becomes 2 and
         // prints "2 měsíce.", "3.5" becomes 4. An empty text gives 0 and the sentence that no
         // probation is agreed.
         const double months = std::atof(Personal(e, "PE014").c_str());
         return ProbationSentence(static_cast<std::uint8_t>(core::RoundHalfEvenToInt64(months)));
       }},
  });
  const auto* item = kPJarostaItems.Find(key);
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e != nullptr) text = item->fn(*this, *e);
  return true;
}

void PrepareClientWageAssessmentJob(printtemplates::TExtKovraSes& job, PlatVymJRTTableIndexFilter& view) {
  job.BeginProgress("Mzdový výměr Jarosta", 60);
  // The names must match the keys in kPJarostaItems; a misspelt one would go to the base view
  // instead.
  for (const char* name : {"_Jmeno", "_Platnost", "_Ucinnost", "_Narozen", "_Adresa", "_Mzda", "_Text1", "_Text2",
                           "_TarTr", "_Funkce", "_Splatnost", "_Datum"})
    job.AddColumn(name, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  // The layout refers to parameters by number: FillWage takes 0, 1, 3, 5 and 6 for the employer's
  // rows, and 4 becomes the heading. Renumber both sides together.
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, params::CompanyParams().GetCompanyAddress());
  job.SetParameter(2, kTown + core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, core::PadLeftToWidth("0", CompanyParameterText("P002"), 8));
  job.SetParameter(4, "MZDOVÝ VÝMĚR");
  job.SetParameter(5, CompanyParameterText("P085"));
  job.SetParameter(6, SignatoryAbbreviation(view));
  job.PublishColumnNames();
}

void RunClientWageAssessment() {
  TClientWage& s = Wage();
  // Leftovers of a run that was not freed go first, the job before its view.
  s.job.reset();
  s.view.reset();
  if (!Prepare(s.view, s.job, s.company, BuildClientWageAssessmentLayout, "S13T", nullptr)) return;
  PrepareClientWageAssessmentJob(*s.job, *s.view);
  (void)s.job->Execute(false);
}

void FreeClientWageAssessment() {
  TClientWage& s = Wage();
  s.company.Free();
  s.job.reset();
  s.view.reset();
}

void RunClientContractPage1() {
  TClientContract& s = Contract();
  s.job.reset();
  s.view.reset();
  // Cleared before anything can fail, so a run that stops early blocks page 2 even if an earlier
  // run had printed.
  s.page1_printed = false;
  s.relation.clear();
  ClientContractPage = 1;
  if (!Prepare(s.view, s.job, s.company, BuildClientContractLayout, "S17T", &s.relation)) return;
  s.view->SetRelationText(s.relation);
  auto workplaces = std::make_unique<payrolldata::TExtObjectListPersCis>(2);
  // After a failed load workplaces stays null, and "_PracText" prints its sentence without the
  // place.
  if (workplaces->Load({}) == core::LoadResult::Loaded) s.view->workplaces = std::move(workplaces);
  printtemplates::TExtKovraSes& job = *s.job;
  job.BeginProgress("Seznam zaměstnanců - pracoviště", 60);
  // "_Uvazek" is the one name here that the view does not compute itself; it is answered by the
  // base view.
  for (const char* name :
       {"_Jmeno", "_Nastup", "_Uvazek", "_PracPom", "_Narozen", "_Adresa", "_Funkce", "_ZkusDoba", "_PracText"})
    job.AddColumn(name, 1);
  for (int n = 1; n <= 5; ++n) job.AddColumn("_Text1" + std::to_string(n), 1);
  job.ProgressInitialized();
  job.BuildLayout();
  // The numbering differs from the wage assessment: 2 is P002 without padding, 3 and 4 are the
  // lines for the employer's representative, and the heading is fixed in the layout.
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, params::CompanyParams().GetCompanyAddress());
  job.SetParameter(2, CompanyParameterText("P002"));
  job.SetParameter(3, CompanyParameterText("P085"));
  job.SetParameter(4, SignatoryAbbreviation(*s.view));
  job.PublishColumnNames();
  (void)job.Execute(false);
  // Stands last, so an early return or an exception above leaves it false.
  s.page1_printed = true;
}

// The page1_printed flag stays set as well, since RunClientContractPage2 checks it.
void FreeClientContractPage1() {
  // The view stays for page 2.
  Contract().job.reset();
}

void RunClientContractPage2() {
  TClientContract& s = Contract();
  // A page 1 that ended early (closed selection, failed load, an error)
  // has no contract to continue: page 2 alone would print every employee
  // of the list, or the chosen ones without their personal data.
  if (!s.page1_printed || !s.view) return;
  s.company.Ensure();
  // Has to precede the creation of the job, so that its layout callback builds page 2.
  ClientContractPage = 2;
  // Nothing is selected or loaded again: the new job runs over page 1's view, so both pages cover
  // the same employees.
  s.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildClientContractLayout, *s.view);
  printtemplates::TExtKovraSes& job = *s.job;
  job.BeginProgress("Pracovni smlouva JR - 2. strana", 60);
  job.AddColumn("_Datum", 1);
  for (int n = 1; n <= 10; ++n) job.AddColumn("_Text2" + std::to_string(n), 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

// Ends the whole contract, not just its second page: with the view gone and the flag false, page 2
// prints nothing until page 1 has run again.
void FreeClientContractPage2() {
  TClientContract& s = Contract();
  s.company.Free();
  s.job.reset();
  s.view.reset();
  s.page1_printed = false;
  ClientContractPage = 1;
}

}  // namespace pel::reports::personnelpay
