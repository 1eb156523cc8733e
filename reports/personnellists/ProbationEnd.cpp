/*
 * Lists the employees whose probation ends within a chosen period, under department headings.
 * RunProbationEndList asks for the period and the employees, loads what the view needs and has the
 * job collect its rows before printing. CollectProbationEnds works out an end date through
 * ProbationEndDate and keeps the employee if the month lies in the period. Calendar, From and To
 * therefore have to be set before CollectRows, and an empty result ends in a message instead of a
 * printout.
 */
#include "reports/personnellists/ProbationEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/PtsSestava.h"
#include "records/calendar/RocKal.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/personnelcourses/CourseRange.h"
#include "reports/personnellists/PersonnelLists.h"

namespace pel::reports::personnellists {

namespace {

namespace pt = printtemplates;

// Separate from the g_run of the other personnel lists; the unnamed namespace keeps the two apart,
// so a run here leaves their job alone.
TJobRun<TZkusDobaKovraSes> g_run;


// Makes periods comparable as plain numbers across a year's end: 12/2023 gives 202312, which is
// below 202401 for 1/2024.
int PeriodKey(core::TYPOBDOBI p) { return p.ROK * 100 + p.MES; }

std::string TwoDigits(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

}  // namespace

// Refuses items that are not employees as well as status 20; the index is not used.
bool AcceptProbationEmployee(core::TObject* item, int) {
  auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
  return e && e->ItemInteger("Y10d") != 20;
}

// An entry on 15.1.2024 with 3 months counts from 14.1. and gives 14.4.2024, moved on day by day
// while the calendar shows no working day. A missing entry date or a length of zero or less gives
// the empty date, which CollectProbationEnds skips.
core::TYPDATUM ProbationEndDate(core::TYPDATUM entry, int months, const records::Type_RocKal_obj& calendar) {
  if (entry.ROK == 0 || months <= 0) return core::EmptyDate();
  // The day of entry is itself the first day of probation, so counting starts one day earlier;
  // otherwise the end would come a day late.
  const core::TYPDATUM base = core::DayBefore(entry);
  // May pass 12 and is brought back below: December plus 2 is 14, which becomes February of the
  // next year.
  int month = base.MES + months;
  int year = base.ROK;
  // A probation of more than a year carries as often as it needs.
  while (month > 12) {
    month -= 12;
    ++year;
  }
  // Counted from the last day of a month (an entry on the first), the
  // probation ends on the last day of the end month; a day the end month
  // lacks is its last day.
  const int last = core::DaysInMonthOfYear(year, month);
  const int day_of_base = base.DEN;
  // An entry on 1.3.2024 has the base 29.2., a month's last day, so 3 months give 31.5. and not
  // 29.5. An entry on 31.12.2023 has the base 30.12., and 2 months give 29.2.2024, as February has
  // no 30th.
  int day = day_of_base == core::DaysInMonthOfYear(base.ROK, base.MES) ? last : std::min(day_of_base, last);
  // The calendar has no working day at all when it was never filled: stop
  // after a year rather than search for ever.
  for (int step = 0; step < 366 && !calendar.IsWorkingDay(month, day); ++step) core::NextDayParts(day, month, year);
  return core::PackDate(day, month, year);
}

ZkusDobaTTableIndexFilter::ZkusDobaTTableIndexFilter() = default;
ZkusDobaTTableIndexFilter::~ZkusDobaTTableIndexFilter() = default;

// Both ends of the period count, and only year and month are compared. An end on 14.4.2024 has the
// key 202404 and lies within 1/2024 to 12/2025. A view without employees or calendar gives no
// rows.
std::vector<TProbationRow> CollectProbationEnds(ZkusDobaTTableIndexFilter& view, int list, core::TYPOBDOBI from,
                                                core::TYPOBDOBI to) {
  std::vector<TProbationRow> rows;
  if (!view.EOLKmen || !view.Calendar) return rows;
  const int count = view.RowCount(list);
  for (int i = 0; i < count; ++i) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(view.EOLKmen->GetItemChecked(i, list));
    if (!e) continue;
    // The length is taken from the numeric value and rounded; `text` is there because the call
    // requires it.
    double months = 0;
    std::string text;
    (void)view.GetRowItemByKey(i, "PE014", list, months, text);
    if (std::lround(months) == 0) continue;
    // Zeroed first, so an entry date that StartDate does not fill in keeps the year 0 and the
    // employee is passed over below.
    core::TYPDATUM entry{};
    (void)e->StartDate(true, entry);
    const core::TYPDATUM end = ProbationEndDate(entry, static_cast<int>(std::lround(months)), *view.Calendar);
    if (end.ROK == 0) continue;
    const int key = end.ROK * 100 + end.MES;
    if (key < PeriodKey(from) || key > PeriodKey(to)) continue;
    TProbationRow r;
    const std::int32_t department = e->ItemInteger("Y1b");
    r.department = std::to_string(department);
    // Department 12 with a known name gives the number, two blanks and the name; without an entry
    // in the list the number stands alone.
    r.department_label = r.department;
    if (const payrolldata::Type_NazUt_obj* d = view.Departments ? view.Departments->FindByNumber(department) : nullptr)
      r.department_label += "  " + d->GetName();
    double value = 0;
    (void)view.GetRowItemByKey(i, "JmenoTituly", list, value, r.name);
    (void)view.GetRowItemByKey(i, "Y1a", list, value, r.personal_number);
    r.name = core::TrimSpaces(r.name);
    r.personal_number = core::TrimSpaces(r.personal_number);
    r.end = core::DateToDotText(end);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::unique_ptr<TZkusDobaKovraSes> TZkusDobaKovraSes::Create() {
  auto view = std::make_unique<ZkusDobaTTableIndexFilter>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  // Set before Load, so that both flags are in force while the employees are taken.
  view->EOLKmen->KeepStatus30 = false;
  view->EOLKmen->KeepCancelled = true;
  (void)view->EOLKmen->Load(AcceptProbationEmployee);
  return std::unique_ptr<TZkusDobaKovraSes>(new TZkusDobaKovraSes(BuildProbationEndLayout, view.release(), true));
}

// Reads From and To, which the caller sets beforehand, and leaves the number of rows in Collected
// for it to test.
void TZkusDobaKovraSes::CollectRows(int list) {
  auto* view = dynamic_cast<ZkusDobaTTableIndexFilter*>(GetFilter());
  core::TRadkySloupceSes* table = RowTable();
  // Reset before the early return, so that a missing view or table also reads as no rows found.
  Collected = 0;
  if (!view || !table) return;
  const auto rows = CollectProbationEnds(*view, list, From, To);
  BeginSubProgress("Práce s daty", 0, static_cast<int>(rows.size()));
  for (const TProbationRow& r : rows) {
    // Collected is still the count of finished rows here, so the caption adds one: the first of 20
    // rows shows "1 / 20".
    SubProgressStep(std::to_string(Collected + 1) + " / " + std::to_string(rows.size()), Collected);
    // The cells go in the order of the AddColumn calls in RunProbationEndList; keep the two lists
    // in step.
    table->NewItem();
    for (const std::string* cell : {&r.department, &r.department_label, &r.name, &r.personal_number, &r.end})
      table->AddCell(*cell);
    table->CommitItem();
    ++Collected;
  }
  EndSubProgress();
}

void BuildProbationEndLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Seznam EMailu", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    // Gives 10, 60, 70 and 110. The right edge Sloup5 is un + 450, that is 560, and Str2K shares
    // it.
    const int os = 10, sl3 = os + 50, jm = sl3 + 10, un = sl3 + 50;
    for (const auto& [name, x] :
         {std::pair{"Sloup1", 0}, {"OsCisZ", os}, {"Sloup3", sl3}, {"JmenoZ", jm}, {"Sloup4", jm + 250},
          {"VLZ", jm + 270}, {"UtNazevZ", un}, {"Sloup5", un + 450}, {"Str1Z", un + 405}, {"Str1K", un + 425},
          {"Str2Z", un + 430}, {"Str2K", un + 450}})
      t.AddAnchor(x, name, nullptr, 7);
    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 25}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                             {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaK", 5}});
    pts::ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}});
    t.SetSectionOption(1, nullptr, 10);
    pts::PlacePageOfPagesRight(t);
    pts::PlaceTitleParameters(t, "OsCisZ", "Sloup5", "Sloup5", 12);
    t.PlaceElement(1, "OsCisZ", "UseckaZ", "Sloup5", "UseckaK",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 3));
    t.PlaceElement(1, "OsCisZ", "Nadpis4Z", "Sloup3", "Nadpis4K", pts::Text("Os.číslo", pts::kLeft, 0, 11));
    t.PlaceElement(1, "JmenoZ", "Nadpis4Z", "Sloup4", "Nadpis4K", pts::Text("Příjmení a jméno", pts::kLeft, 0, 11));
    t.PlaceElement(1, "VLZ", "Nadpis4Z", "Sloup5", "Nadpis4K",
                   pts::Text("Ukončení zkušební doby", pts::kLeft, 0, 11));
    t.PlaceElement(2, "OsCisZ", "DataZ", "Sloup3", "DataK", pts::Column("Y1a", "_OsCis", pts::kLeft));
    t.PlaceElement(2, "JmenoZ", "DataZ", "Sloup5", "DataK", pts::Column("JmenoTituly", "_Jmeno", pts::kLeft));
    t.PlaceElement(2, "VLZ", "DataZ", "Sloup5", "DataK", pts::Column("_KonecZK", "_KonecZK", pts::kLeft));

    // Breaks on the department number "Y1b" but prints "_NazevUtv", whose text already holds the
    // number and the name.
    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("Y1b", "Y1b", pts::kLeft)));
    group.SetOptions(1);
    pts::ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 15}, {"UseckaZ", 5}, {"UseckaK", 5}});
    t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "Sloup3", "DataK",
                          pts::Text("Útvar:", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "UtNazevZ", "DataZ", "Sloup5", "DataK",
                          pts::Column("_NazevUtv", "SKUPINAUTVAR", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "OsCisZ", "UseckaZ", "Sloup4", "UseckaK",
                          pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 2));
  });
}

// `variant` affects the title alone; the selection and the rows are the same for any value.
void RunProbationEndList(int variant) {
  g_run.job.reset();
  g_run.params.Ensure();
  g_run.job = TZkusDobaKovraSes::Create();
  params::TParam& p = params::CompanyParams();
  const int year = p.GetYear();
  const core::TYPDATUM today = core::TodayDate();
  // The period offered runs from January of the processing year to December of the next, 1/2024 to
  // 12/2025 for 2024.
  core::TYPOBDOBI from = core::MakePeriod(1, year), to = core::MakePeriod(12, year + 1);
  if (!personnelcourses::ChooseAllOrPeriod(from, to, core::MakePeriod(today.MES, today.ROK))) return;
  // The cast holds because TZkusDobaKovraSes::Create makes a view of this type.
  auto* view = static_cast<ZkusDobaTTableIndexFilter*>(g_run.job->GetFilter());
  if (!SelectReportEmployees(*view, "S20T")) return;
  // Needed before CollectRows, since CollectProbationEnds returns no rows without a calendar.
  view->Calendar = records::TRocKalData_obj::Create(year, false);
  // Uses the same AktIndexOL as CollectRows below, so that the personal data and the rows refer to
  // one list of employees.
  if (!view->LoadPersonalData(false, false, view->AktIndexOL)) return;
  view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->Departments->Load({});

  g_run.job->BeginProgress("Seznam zaměstnanců - ZkusDoba", 60);
  for (const char* c : {"Y1b", "_NazevUtv", "JmenoTituly", "Y1a", "_KonecZK"}) g_run.job->AddColumn(c, 1);
  g_run.job->ProgressInitialized();
  g_run.job->BuildLayout();
  g_run.job->BuildRowTable();
  // Handed over before CollectRows, which filters by them.
  g_run.job->From = from;
  g_run.job->To = to;
  g_run.job->CollectRows(view->AktIndexOL);
  // Ends before the parameters and Execute, so no empty list is printed; the job stays held until
  // the next run or release.
  if (g_run.job->Collected == 0) {
    (void)core::InformOk("Informace", "Sestavě nevyhovuje ani jeden zaměstnanec");
    return;
  }
  g_run.job->SetParameter(0, CompanyParameterText("P001"));
  g_run.job->SetParameter(1, CompanyParameterText("P006"));
  // Variant 2 prints the plain title; other values add the processing month, such as "03/2024".
  g_run.job->SetParameter(2, variant == 2 ? std::string("Seznam zaměstnanců - ukončení zkušební doby")
                                      : "Seznam zaměstnanců - ukončení zkušební doby v měsíci " +
                                            TwoDigits(p.GetMonth()) + "/" + std::to_string(year));
  g_run.job->SetParameter(3, core::FormatShortDate(core::TodayDate()));
  g_run.job->PublishColumnNames();
  (void)g_run.job->Execute(false);
}

void FreeProbationEndList() { g_run.Free(); }


}  // namespace pel::reports::personnellists
