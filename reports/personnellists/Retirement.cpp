/*
 * Lists employees with their computed retirement date beside two dates entered in the master
 * record, for one year or for a chosen set of people. A run creates the job with its view, asks
 * for the year or the employees and then for the sort order, loads the department names, and turns
 * the matching records into rows of the job's table, which the layout prints. The job, the
 * grouping choice and the last year entered are state of this unit and outlive a run. The order of
 * the steps matters: the company parameters come before the employees, the departments before the
 * rows, and the grouping choice before the layout.
 */
#include "reports/personnellists/Retirement.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/dates/S_RETIREMENT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports::personnellists {

namespace {

namespace pt = printtemplates;

TJobRun<DuchTKovraSes> g_run;
// The layout builder receives nothing but the output stream, so the grouping choice reaches it
// through this variable.
bool g_grouping = true;
int g_year = 0;  // the year entered last, offered again

// A date with year 0 counts as empty and gives a blank cell.
std::string DateCell(core::TYPDATUM d) { return d.ROK == 0 ? std::string() : core::DateToDotText(d); }

}  // namespace

// Passed to the employee list's Load as its filter. Without company parameters it rejects every
// record, because there is no processing year to measure the birth year against.
bool AcceptRetirementEmployee(core::TObject* item, int) {
  auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
  params::TParam* p = params::CompanyParamsOrNull();
  if (!e || !p) return false;
  // For processing year 2026 a birth year of 1926 is still taken and 1925 is not; a missing birth
  // date, with year 0, drops out by the same test.
  return e->ItemDate("Y2abc", true).ROK >= p->GetYear() - 100 && e->ItemInteger("Y10d") <= 19 &&
         e->ItemInteger("Y3j") == 0;
}

core::TYPDATUM RetirementDateOf(master::Type_Kmen_obj& employee) {
  return core::RetirementDatePacked(employee.ItemDate("Y2abc", true), employee.ItemInteger("Y2e") != 0,
                                    employee.ItemInteger("Y63g"));
}

DuchTTableIndexFilter::DuchTTableIndexFilter() = default;
DuchTTableIndexFilter::~DuchTTableIndexFilter() = default;

// The index i is a position in the list `list`, not in the whole file. The record and the text
// cells are both fetched with the same i and list, so they belong to one employee.
std::vector<TRetirementRow> CollectRetirementRows(DuchTTableIndexFilter& view, int list, int variant, int year) {
  std::vector<TRetirementRow> rows;
  if (!view.EOLKmen) return rows;
  const int count = view.RowCount(list);
  for (int i = 0; i < count; ++i) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(view.EOLKmen->GetItemChecked(i, list));
    if (!e) continue;
    const core::TYPDATUM retirement = RetirementDateOf(*e);
    // The test for a positive year matters because an empty retirement date has year 0: without
    // it, a year of 0 would match the employees who have no date. With year 2030, only dates
    // within 2030 pass.
    if (variant != 2 && (year <= 0 || retirement.ROK != year)) continue;
    TRetirementRow r;
    const std::int32_t department = e->ItemInteger("Y1b");
    r.department = std::to_string(department);
    double value = 0;
    (void)view.GetRowItemByKey(i, "JmenoTituly", list, value, r.name);
    (void)view.GetRowItemByKey(i, "Y1a", list, value, r.personal_number);
    r.name = core::TrimSpaces(r.name);
    r.personal_number = core::TrimSpaces(r.personal_number);
    // An employee whose department is not in the list, or a view without departments, still gets a
    // row, with an empty label.
    if (const payrolldata::Type_NazUt_obj* d = view.Departments ? view.Departments->FindByNumber(department) : nullptr) {
      char number[16];
      // The number is padded to six places, so department 3 has five spaces before its digit and
      // the names line up below each other. Sixteen bytes hold any 32-bit number with its sign and
      // the terminator.
      std::snprintf(number, sizeof number, "%6d", static_cast<int>(department));
      r.department_label = "Útvar: " + std::string(number) + " - " + d->GetName();
    }
    r.computed = DateCell(retirement);
    r.entitlement = DateCell(e->ItemDate("Y63abc", true));
    r.leaving = DateCell(e->ItemDate("Y56def", true));
    rows.push_back(std::move(r));
  }
  return rows;
}

std::unique_ptr<DuchTKovraSes> DuchTKovraSes::Create(int sort_number) {
  auto view = std::make_unique<DuchTTableIndexFilter>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  view->EOLKmen->KeepStatus30 = false;
  view->EOLKmen->KeepCancelled = true;
  (void)view->EOLKmen->Load(AcceptRetirementEmployee);
  // Sort number 0 leaves the employees in the order in which Load delivered them.
  if (sort_number > 0) view->EOLKmen->SortByIndex(sort_number, -1, true);
  // The view leaves its unique_ptr here, so from now on it is reached through the job's GetFilter.
  return std::unique_ptr<DuchTKovraSes>(new DuchTKovraSes(BuildRetirementLayout, view.release(), true));
}

// Expects the row table to have been built already; without it, or with a view of another type, no
// rows are added.
void DuchTKovraSes::CollectRows(int list) {
  auto* view = dynamic_cast<DuchTTableIndexFilter*>(GetFilter());
  core::TRadkySloupceSes* table = RowTable();
  if (!view || !table) return;
  for (const TRetirementRow& r : CollectRetirementRows(*view, list, Variant, Year)) {
    table->NewItem();
    // Cells are added by position, so this order must match the AddColumn calls in
    // RunRetirementList. The fourth cell, for instance, is the department label and lands in
    // "_Nazev", which the group heading prints.
    for (const std::string* cell :
         {&r.department, &r.name, &r.personal_number, &r.department_label, &r.computed, &r.entitlement, &r.leaving})
      table->AddCell(*cell);
    table->CommitItem();
  }
}

void SetRetirementGrouping(bool grouping) { g_grouping = grouping; }

void BuildRetirementLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 11, 0, 0);
    // Each position builds on the one before: 10, 30, 100, 350, 450, 550 and 650. Widening one
    // column therefore shifts all those to its right.
    const int left = 10, os = left + 20, jm = os + 70, vyp = jm + 250, zad = vyp + 100, odch = zad + 100,
              right = odch + 100;
    for (const auto& [name, x] :
         {std::pair{"LevyOkraj", left}, {"OsCis", os}, {"Jmeno", jm}, {"_Utv", jm + 200}, {"UtvarTextK", jm + 200},
          {"VypNarokDuch", vyp}, {"ZadNarokDuch", zad}, {"ZadOdchodDuch", odch}, {"PravyOkraj", right},
          {"Str1Z", right - 70}, {"Str1K", right - 40}, {"Str2Z", right - 30}, {"Str2K", right}})
      t.AddAnchor(x, name, nullptr, 7);
    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 25}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                             {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"Nadpis5Z", 3},
                             {"Nadpis5K", 20}, {"UseckaK", 3}});
    pts::ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 20}});
    t.SetSectionOption(1, nullptr, 10);
    pts::PlacePageOfPagesRight(t);
    t.PlaceElement(1, "LevyOkraj", "Nadpis1Z", "PravyOkraj", "Nadpis1K", pts::Parameter(0, pts::kLeft, 12));
    t.PlaceElement(1, "LevyOkraj", "Nadpis2Z", "PravyOkraj", "Nadpis2K", pts::Parameter(1, pts::kRight, 12));
    t.PlaceElement(1, "LevyOkraj", "Nadpis3Z", "PravyOkraj", "Nadpis3K", pts::Parameter(2, pts::kCentre, 14));
    t.PlaceElement(1, "LevyOkraj", "UseckaZ", "PravyOkraj", "UseckaK",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 3));
    t.PlaceElement(1, "OsCis", "Nadpis4Z", "Jmeno", "Nadpis4K", pts::Text("OsČís", pts::kLeft));
    t.PlaceElement(1, "Jmeno", "Nadpis4Z", "PravyOkraj", "Nadpis4K", pts::Text("Příjmení a jméno", pts::kLeft));
    const char* const heads[][4] = {{"VypNarokDuch", "ZadNarokDuch", "Vypočítaný", "Nárok"},
                                    {"ZadNarokDuch", "ZadOdchodDuch", "Zadaný", "Nárok"},
                                    {"ZadOdchodDuch", "PravyOkraj", "Zadaný", "Odchod"}};
    for (const auto& h : heads) {
      t.PlaceElement(1, h[0], "Nadpis4Z", h[1], "Nadpis4K", pts::Text(h[2], pts::kCentre));
      t.PlaceElement(1, h[0], "Nadpis5Z", h[1], "Nadpis5K", pts::Text(h[3], pts::kCentre));
    }
    // The first name given to Column is that of a column added in RunRetirementList; renaming one
    // there means renaming it here.
    t.PlaceElement(2, "OsCis", "DataZ", "Jmeno", "DataK", pts::Column("Y1a", "OsCis", pts::kLeft));
    t.PlaceElement(2, "Jmeno", "DataZ", "PravyOkraj", "DataK", pts::Column("JmenoTituly", "_Jmeno", pts::kLeft));
    t.PlaceElement(2, "VypNarokDuch", "DataZ", "ZadNarokDuch", "DataK",
                   pts::Column("_VypNarokDuch", "VypNarokDuch", pts::kCentre));
    t.PlaceElement(2, "ZadNarokDuch", "DataZ", "ZadOdchodDuch", "DataK",
                   pts::Column("_ZadNarokDuch", "ZadNarokDuch", pts::kCentre));
    t.PlaceElement(2, "ZadOdchodDuch", "DataZ", "PravyOkraj", "DataK",
                   pts::Column("_ZadOdchodDuch", "ZadOdchodDuch", pts::kCentre));
    // Without grouping, the department number is printed in each row, between 300 and 350, and the
    // section ends before any group is added.
    if (!g_grouping) {
      t.PlaceElement(1, "_Utv", "Nadpis4Z", "VypNarokDuch", "Nadpis4K", pts::Text("Útvar", pts::kLeft));
      t.PlaceElement(2, "_Utv", "DataZ", "VypNarokDuch", "DataK", pts::Column("Y1b", "_Utv", pts::kRight));
      return;
    }
    // The group is keyed by the department number, while its heading prints the label with number
    // and name.
    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("Y1b", "Y1b", pts::kLeft)));
    pts::ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 15}, {"UseckaZ", 5}, {"UseckaK", 5}});
    t.PlaceElementInGroup(group, false, "LevyOkraj", "DataZ", "PravyOkraj", "DataK",
                          pts::Column("_Nazev", "SKUPINAUTVAR", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "LevyOkraj", "UseckaZ", "UtvarTextK", "UseckaK",
                          pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameLeft | pt::kFrameTop, 2));
  });
}

void RunRetirementList(int variant) {
  g_run.job.reset();
  // Must precede Create, since AcceptRetirementEmployee takes nobody while the company parameters
  // are absent.
  g_run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  g_run.job = DuchTKovraSes::Create(variant == 2 ? 0 : 7);
  g_run.job->Variant = variant;
  // The cast relies on Create, which gives the job a DuchTTableIndexFilter.
  auto* view = static_cast<DuchTTableIndexFilter*>(g_run.job->GetFilter());
  view->AktIndexOL = -1;
  if (variant == 2) {
    if (!SelectReportEmployees(*view, "S23T")) return;
  } else if (variant == 1) {
    const int processing = p.GetYear();
    bool ok = false;
    // The year entered last is offered again only while it is not in the past: with processing
    // year 2026, a remembered 2030 is offered as it is, but 2025 is replaced by 2026.
    const long double year = core::AskNumber("Zadání roku odchodu do důchodu", "Zadejte rok: ", 4, 0, processing, 2100,
                                             g_year >= processing ? g_year : processing, ok);
    if (!ok) return;
    g_year = static_cast<int>(std::lround(static_cast<double>(year)));
  }
  // Variant 2 ignores the year; any other variant than 1 and 2 would get no rows with this 0.
  g_run.job->Year = variant == 1 ? g_year : 0;
  if (!view->LoadPersonalData(false, false, view->AktIndexOL)) return;
  const int order = ChooseSortOrder({"1 - Dle předchozí tabulky", "2 - Příjmení a jména", "3 - Osobního čísla",
                                     "4 - Útvaru + Příjmení a jména", "5 - Útvaru + Osobní číslo",
                                     "6 - Útvaru seskupeně + Příjmení a jména", "7 - Útvaru seskupeně + Osobní číslo"});
  if (order < 1 || order > 7) {
    platform::show_message("Informace", "Sestava nebude vytvořena - nebylo vybráno třídění", 'I');
    g_run.job.reset();
    return;
  }
  // Indexed by the choice itself, so entry 0 is never used, and entry 1 is skipped because that
  // choice keeps the present order. Choices 6 and 7 sort just like 4 and 5, by numbers 7 and 2,
  // and differ only in the grouping set below.
  constexpr int kSortNumbers[] = {0, 0, 5, 1, 7, 2, 7, 2};
  if (order > 1 && view->EOLKmen) view->EOLKmen->SortByIndex(kSortNumbers[order], view->AktIndexOL, true);
  SetRetirementGrouping(order >= 6);
  // Has to be loaded before CollectRows, which otherwise finds no department and leaves the labels
  // empty.
  view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->Departments->Load({});

  g_run.job->BeginProgress("Výpočet odchodu do důchodu", 60);
  // The same order as the cells in CollectRows.
  for (const char* c :
       {"Y1b", "JmenoTituly", "Y1a", "_Nazev", "_VypNarokDuch", "_ZadNarokDuch", "_ZadOdchodDuch"})
    g_run.job->AddColumn(c, 1);
  g_run.job->BuildRowTable();
  g_run.job->CollectRows(view->AktIndexOL);
  g_run.job->ProgressInitialized();
  g_run.job->BuildLayout();
  g_run.job->SetParameter(0, CompanyParameterText("P001"));
  g_run.job->SetParameter(1, core::FormatShortDate(core::TodayDate()));
  g_run.job->SetParameter(2, "Seznam zaměstnanců - odchod do starobního důchodu");
  g_run.job->PublishColumnNames();
  (void)g_run.job->Execute(false);
}

void FreeRetirementList() { g_run.Free(); }


}  // namespace pel::reports::personnellists
