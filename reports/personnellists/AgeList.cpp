/*
 * Prints the employees born in one month, grouped by department, with the age they reach in the
 * processing year. RunAgeList hands one job the layout builder, a factory for the row view and the
 * test that picks the employees. The month reaches that test through a file-level variable, while
 * the year and the department list are set on the view once the job exists. The layout names the
 * columns, and the view answers those keys with text and a value.
 */
#include "reports/personnellists/AgeList.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports::personnellists {

namespace {

namespace pt = printtemplates;

TJobRun<pt::TExtKovraSes> g_run;
// AcceptAgeListEmployee gets just a record and an index, so the chosen month reaches it through
// this variable.
int g_month = 1;

}  // namespace

void SetAgeListMonth(int month) { g_month = month; }

bool AcceptAgeListEmployee(core::TObject* item, int) {
  auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
  if (!e || e->ItemInteger("Y3j") != 0) return false;
  // Both ends of the range are shut out: 20 and 27 fail the test below, 19 and 28 pass it.
  const int status = e->ItemInteger("Y10d");
  // The month of the date of birth (the master file keeps no item of its own
  // for it).
  return (status < 20 || status > 27) && e->ItemDate("Y2abc", true).MES == g_month;
}

bool NarTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  key = key.substr(0, 50);
  struct Row {
    const NarTTableIndexFilter& view;
    core::TYPDATUM birth;
    std::string& text;
    double& value;
  };
  // Of an employee whose birth date is known.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(const Row&)>({
      {"_DatNar", [](const Row& r) { r.text = r.birth.ROK == 0 ? std::string() : core::DateToDotText(r.birth); }},
      // The age the employee reaches in the year.
      {"_Vek",
       [](const Row& r) {
         // With no known year the cleared text and the zero value set before the call stay as the
         // answer.
         if (r.birth.ROK == 0) return;
         // Born 31 December 1984 gives 40 throughout 2024: month and day play no part.
         r.value = r.view.Year - r.birth.ROK;
         r.text = std::to_string(r.view.Year - r.birth.ROK);
       }},
  });
  const auto* item = kItems.Find(key);
  if (!item) {
    // Keys not in the table, "_Nazev" among them, go to the base view, and its result is passed on
    // unchanged.
    const bool result = DepartmentListFilter::GetRowItemByKey(row, key, list, value, text);
    // The group header prints the number before the name: padded to its
    // field it would run into the name.
    if (key == "Y1b") text = core::TrimSpaces(text);
    return result;
  }
  // Cleared before the record is looked up, so a missing employee leaves no answer of an earlier
  // cell behind.
  value = 0;
  text.clear();
  // No list, a negative row or a record of another type ends in false with empty outputs.
  auto* e = EOLKmen && row >= 0 ? dynamic_cast<master::Type_Kmen_obj*>(EOLKmen->GetItemChecked(row, list)) : nullptr;
  if (!e) return false;
  item->fn({*this, e->ItemDate("Y2abc", true), text, value});
  return true;
}

void BuildAgeListLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Věk v daném měsíci", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    // Each column edge builds on the one before: 50, 60, 110, 120, 370, 440, 510. Changing one
    // width shifts everything to its right.
    const int s1 = 50, os = s1 + 10, s3 = os + 50, jm = s3 + 10, s4 = jm + 250, dn = s4 + 70, em = dn + 70;
    for (const auto& [name, x] :
         {std::pair{"Sloup1", s1}, {"OsCisZ", os}, {"Sloup3", s3}, {"JmenoZ", jm}, {"UtNazevZ", jm + 50},
          {"Sloup4", s4}, {"DatNar", dn}, {"EmailZ", em}, {"Sloup5", em + 70}, {"Str1Z", em + 25},
          {"Str1K", em + 45}, {"Str2Z", em + 50}, {"Str2K", em + 70}})
      t.AddAnchor(x, name, nullptr, 7);
    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 25}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                             {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaK", 5}});
    pts::ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}});
    t.SetSectionOption(1, nullptr, 10);
    pts::PlacePageOfPagesRight(t);
    t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "Sloup5", "Nadpis1K", pts::Parameter(0, pts::kLeft, 12));
    t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "Sloup5", "Nadpis2K", pts::Parameter(1, pts::kLeft, 12));
    t.PlaceElement(1, "OsCisZ", "Nadpis3Z", "Sloup5", "Nadpis3K", pts::Parameter(2, pts::kCentre, 14));
    t.PlaceElement(1, "OsCisZ", "UseckaZ", "Sloup5", "UseckaK",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 3));
    t.PlaceElement(1, "OsCisZ", "Nadpis4Z", "Sloup3", "Nadpis4K", pts::Text("Os.číslo", pts::kLeft, 0, 11));
    t.PlaceElement(1, "JmenoZ", "Nadpis4Z", "Sloup4", "Nadpis4K", pts::Text("Příjmení a jméno", pts::kLeft, 0, 11));
    t.PlaceElement(1, "DatNar", "Nadpis4Z", "Sloup5", "Nadpis4K", pts::Text("Narozen(-a)", pts::kLeft, 0, 11));
    t.PlaceElement(1, "EmailZ", "Nadpis4Z", "Sloup5", "Nadpis4K", pts::Text("Věk", pts::kRight, 0, 11));
    t.PlaceElement(2, "OsCisZ", "DataZ", "Sloup3", "DataK", pts::Column("Y1a", "_OsCis", pts::kLeft));
    t.PlaceElement(2, "JmenoZ", "DataZ", "DatNar", "DataK", pts::Column("JmenoTituly", "_Jmeno", pts::kLeft));
    t.PlaceElement(2, "DatNar", "DataZ", "EmailZ", "DataK", pts::Column("_DatNar", "_DatNar", pts::kLeft));
    t.PlaceElement(2, "EmailZ", "DataZ", "Sloup5", "DataK", pts::Column("_Vek", "_VekZam", pts::kRight));

    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("Y1b", "Utvar", pts::kLeft)));
    pts::ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 15}, {"UseckaZ", 5}, {"UseckaK", 5}});
    t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "Sloup3", "DataK",
                          pts::Text("Útvar:", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "JmenoZ", "DataZ", "Sloup5", "DataK",
                          pts::Column("Y1b", "Utvar", pts::kLeft, pts::kBold));
    // The name starts 50 to the right of the number, whose own box runs on beneath it to the right
    // edge; that is why the number must come without leading blanks.
    t.PlaceElementInGroup(group, false, "UtNazevZ", "DataZ", "Sloup5", "DataK",
                          pts::Column("_Nazev", "SKUPINAUTVAR", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "OsCisZ", "UseckaZ", "Sloup4", "UseckaK",
                          pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 2));
  });
}

void RunAgeList() {
  g_run.job.reset();
  g_run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int year = p.GetYear();
  // The stored month is forced into 1 to 12 before it is handed to the choice: 0 becomes 1, 13
  // becomes 12.
  const int month = ChooseReportMonth(std::clamp(static_cast<int>(p.GetMonth()), 1, 12), 12);
  // An answer outside 1 to 12 ends the run; the previous job is already gone by then.
  if (month < 1 || month > 12) return;
  // Set before the job exists, since its employee test reads the month.
  SetAgeListMonth(month);
  g_run.job = pt::TExtKovraSes::CreateFull(
      1, 0, BuildAgeListLayout, [] { return std::make_unique<NarTTableIndexFilter>(); }, AcceptAgeListEmployee, {}, 40);
  auto* view = static_cast<NarTTableIndexFilter*>(g_run.job->GetFilter());
  // Left at its default of 0, the year would give negative ages, such as 0 - 1984.
  view->Year = year;
  view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->Departments->Load({});
  g_run.job->BeginProgress("Seznam zaměstnanců narozeniny", 60);
  for (const char* c : {"Y1b", "Y1a", "JmenoTituly", "_DatNar", "_Vek", "_Nazev"}) g_run.job->AddColumn(c, 1);
  g_run.job->ProgressInitialized();
  g_run.job->BuildLayout();
  // Numbers 0 to 2 match the three Parameter elements in the layout's heading.
  g_run.job->SetParameter(0, CompanyParameterText("P001"));
  g_run.job->SetParameter(1, CompanyParameterText("P006"));
  g_run.job->SetParameter(2, "Dosažený věk v období " + core::PeriodToSlashText(core::MakePeriod(month, year)));
  g_run.job->PublishColumnNames();
  (void)g_run.job->Execute(false);
}

void FreeAgeList() { g_run.Free(); }


}  // namespace pel::reports::personnellists
