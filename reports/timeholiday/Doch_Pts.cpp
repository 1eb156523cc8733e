// The page layout of "Docházka": a narrow column per day of the month,
// divided by rules that are thicker after a Friday and after a Sunday.

#include <memory>
#include <ostream>
#include <string>

#include "core/dates/S_DATE.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/U_S_Doc.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Two digits for anchor names only: day 7 has the anchors CtsSloup07Z and CtsCara07Z, but its data
// columns are _Da7, _De7 and _Sl7.
std::string DochPtsTwo(int d) { return (d < 10 ? "0" : "") + std::to_string(d); }
std::string DochPtsDay(int d, const char* end) { return "CtsSloup" + DochPtsTwo(d) + end; }
std::string DochPtsRule(int d, const char* end) { return "CtsCara" + DochPtsTwo(d) + end; }

// The rules of the day grid between two rows of a section: a left rule in
// every day's slot, thicker after a week's end, and a thin one before day 1.
void DayRules(TptsSestava& t, int kind, TptsOddil_Skupina* group, int days, const std::array<bool, 33>& weeks,
              const std::string& top, const std::string& bottom) {
  // With a group the rule goes into that group and `kind` plays no part; otherwise it goes into
  // the section `kind`.
  auto place = [&](const std::string& left, const std::string& right, int pen) {
    auto rule = TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameLeft, pen);
    if (group) t.PlaceElementInGroup(*group, false, left, top, right, bottom, std::move(rule));
    else t.PlaceElement(kind, left, top, right, bottom, std::move(rule));
  };
  place(DochPtsRule(0, "Z"), DochPtsRule(0, "K"), 1);
  // weeks is indexed by the day itself, from 1, so the 33 entries cover the longest month with
  // room to spare.
  for (int d = 1; d <= days; ++d) place(DochPtsRule(d, "Z"), DochPtsRule(d, "K"), weeks[d] ? 3 : 1);
}

// Builds the whole template for a month of `days` days. The horizontal anchors come first because
// the page header, the employee rows, the department line and the legend all refer to them.
void FillDochPts(TptsSestava& t, int days, const std::array<bool, 33>& weeks, bool paging) {
  t.SetPageFormat(0, 826, 1169, 30, 30, 30, 30, 1, 0);
  t.SetFont("Fulvia Condensed", 10, 0, 0);

  t.AddAnchor(0, "OsCisZ", nullptr, 7);
  t.AddAnchorRelative("OsCisNZ", 7, 5, "OsCisZ", nullptr);
  t.AddAnchorRelative("OsCisK", 7, 27, "OsCisZ", nullptr);
  t.AddAnchorRelative("JmenoZ", 7, 3, "OsCisK", nullptr);
  t.AddAnchorRelative("JmenoK", 7, 130, "JmenoZ", nullptr);
  // Utvar overlaps Jmeno on purpose of position only: it is used in the department line, Jmeno in
  // the header and the employee rows.
  t.AddAnchorRelative("UtvarZ", 7, 5, "OsCisK", nullptr);
  t.AddAnchorRelative("UtvarK", 7, 150, "UtvarZ", nullptr);
  t.AddAnchorRelative(DochPtsRule(0, "Z"), 7, 1, "JmenoK", nullptr);
  t.AddAnchorRelative(DochPtsRule(0, "K"), 7, 2, DochPtsRule(0, "Z"), nullptr);
  std::string previous = DochPtsRule(0, "K");
  // Day 1 follows the slot of rule 0, so a gap of 1 is enough. Later gaps start at the previous
  // day's right edge and must clear its rule: 2 units free and 2 for the rule.
  int gap = 1;
  for (int d = 1; d <= days; ++d) {
    t.AddAnchorRelative(DochPtsDay(d, "Z"), 7, gap, previous, nullptr);
    t.AddAnchorRelative(DochPtsDay(d, "K"), 7, 15, DochPtsDay(d, "Z"), nullptr);
    // Day 1 takes 164 to 179 and its rule 181 to 183, where day 2 begins. Each day thus adds 19
    // units, and day 31 starts at 734.
    t.AddAnchorRelative(DochPtsRule(d, "Z"), 7, 17, DochPtsDay(d, "Z"), nullptr);
    t.AddAnchorRelative(DochPtsRule(d, "K"), 7, 2, DochPtsRule(d, "Z"), nullptr);
    previous = DochPtsDay(d, "K");
    gap = 4;
  }
  // These hang on OsCisK and not on the last day, so the page numbers and the right margin stay
  // put whatever the length of the month.
  for (const auto& [name, at] :
       {std::pair{"Str1Z", 665}, {"Str1K", 685}, {"Str2Z", 690}, {"Str2K", 710}, {"PravyOkraj", 717}})
    t.AddAnchorRelative(name, 7, at, "OsCisK", nullptr);
  // The right end of the grid moves with the month: 696 for 28 days, 753 for 31.
  const std::string last_rule = DochPtsRule(days, "K");

  // Page header.
  ChainAnchors(t, 1, {{"Nadpis1Z", 5}, {"Nadpis1K", 15}, {"Nadpis2Z", 5}, {"Nadpis2K", 15}, {"Data2Z", 30},
                      {"Data2K", 10}, {"Data3Z", 3}, {"Data3K", 10}});
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", last_rule, "Nadpis1K", Parameter(0, kLeft, 12));
  PlacePageOfPages(t);
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "PravyOkraj", "Nadpis2K", Parameter(2, kRight, 0));
  // Shares its box with the parameter above; one text is aligned right, the other centred. The 3
  // is the parameter's number, after which the legend goes on from 4.
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "PravyOkraj", "Nadpis2K",
                 TptsText_Parametr::CreateAligned(0, 0, 0, 0, "Arial", 12, 3, kCentre));
  // Dates and day names are data columns, so the report has to supply _Da and _De for days 1 to
  // `days`, just as it does _Sl for the rows.
  for (int d = 1; d <= days; ++d) {
    t.PlaceElement(1, DochPtsDay(d, "Z"), "Data2Z", DochPtsDay(d, "K"), "Data2K",
                   Column("_Da" + std::to_string(d), "PoleDatum" + std::to_string(d), kCentre));
    t.PlaceElement(1, DochPtsDay(d, "Z"), "Data3Z", DochPtsDay(d, "K"), "Data3K",
                   Column("_De" + std::to_string(d), "PoleDny" + std::to_string(d), kCentre));
  }
  t.PlaceElement(1, "OsCisNZ", "Data3Z", "OsCisK", "Data3K", Text("Os.Číslo", kLeft));
  t.PlaceElement(1, "JmenoZ", "Data3Z", "JmenoK", "Data3K", Text("Příjmení a jméno", kLeft));
  // One stroke from the top of the dates to the bottom of the day names, so the rules also cross
  // the gap of 3 between the two rows.
  DayRules(t, 1, nullptr, days, weeks, "Data2Z", "Data3K");
  // The top rule covers the day grid only; the bottom one below it also runs under the number and
  // the name.
  t.PlaceElement(1, DochPtsRule(0, "Z"), "Data2Z", last_rule, "Data3K",
                 TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 2));
  t.PlaceElement(1, "OsCisZ", "Data2Z", last_rule, "Data3K",
                 TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 2));
  t.Section(1).SetOptionBits(2);
  t.SetSectionOption(1, nullptr, 0);

  // A row per employee.
  ChainAnchors(t, 2, {{"DataZ", 1}, {"CaraK", 9}, {"DataK", 1}});
  t.PlaceElement(2, "OsCisNZ", "DataZ", "OsCisK", "DataK", Column("_OsCis", "_Oscis", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
  for (int d = 1; d <= days; ++d)
    t.PlaceElement(2, DochPtsDay(d, "Z"), "DataZ", DochPtsDay(d, "K"), "DataK",
                   Column("_Sl" + std::to_string(d), "PoleMesic" + std::to_string(d), kCentre));
  t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisNZ", "CaraK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameLeft, 1));
  t.PlaceElement(2, "OsCisZ", "DataZ", last_rule, "CaraK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 2));
  DayRules(t, 2, nullptr, days, weeks, "DataZ", "CaraK");
  t.SetSectionOption(2, nullptr, 0);

  // The department.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
  group.SetOptions(paging ? 1 : 0);
  // The same heights as in an employee row, 1, 10 and 11, but added to the group, so these names
  // do not clash with those of section 2.
  t.AddAnchor(1, "DataZ", &group, 5);
  t.AddAnchorRelative("CaraK", 5, 9, "DataZ", &group);
  t.AddAnchorRelative("DataK", 5, 1, "CaraK", &group);
  t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "UtvarZ", "DataK", Text("Útvar :", kLeft));
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("_Utvar", "_Utvar", kLeft));
  t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "OsCisNZ", "CaraK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameLeft, 1));
  // The department line has no rules between the days: one frame closes the whole grid at the top
  // and right.
  t.PlaceElementInGroup(group, false, DochPtsRule(0, "Z"), "DataZ", last_rule, "CaraK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameRight, 1));
  t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", last_rule, "CaraK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 2));
  t.SetSectionOption(5, &group, 0);

  // The legend.
  t.SetSectionFont(3, nullptr, 238, 0, 11, "Arial");
  TAnchorChain rows = {{"VysvZ", 5}, {"VysvK", 20}};
  // One line more than the legend has entries: ten entries give eleven lines, Leg0 to Leg10.
  const int lines = static_cast<int>(AttendanceLegend().size()) + 1;
  for (int n = 0; n < lines; ++n) {
    // No gap between lines: Leg0 runs from 25 to 37 and Leg1 from 37 to 49.
    rows.emplace_back("Leg" + std::to_string(n) + "Z", 0);
    rows.emplace_back("Leg" + std::to_string(n) + "K", 12);
  }
  ChainAnchors(t, 3, nullptr, rows);
  t.PlaceElement(3, "OsCisZ", "VysvZ", "PravyOkraj", "VysvK", Text("Vysvětlivky :", kLeft, 0, 11));
  // The texts are parameters from 4 on, so the report must set as many as there are lines; with
  // eleven lines these are 4 to 14.
  for (int n = 0; n < lines; ++n)
    t.PlaceElement(3, "OsCisK", "Leg" + std::to_string(n) + "Z", "PravyOkraj", "Leg" + std::to_string(n) + "K",
                   TptsText_Parametr::CreateAligned(0, 0, 0, 0, "Arial", 10, 4 + n, kLeft));
  t.Section(3).SetOptionBits(1);
}

}  // namespace

// Month, week ends and sort choice come from the report's current state and not from arguments, so
// they must be set before this is called. A template built for one month does not fit another with
// a different number of days or other week ends.
void BuildAttendanceLayout(std::ostream& out) {
  // The template follows the processed month: its days and week ends.
  const auto [year, month] = AttendanceLayoutMonth();
  const int days = core::DaysInMonthOfYear(year, month);
  const auto weeks = AttendanceWeekBoundaries(year, month);
  // Sort choices 3 and 4 switch on the option of the department group; the others leave it at 0.
  const int choice = AttendanceSortChoice();
  (void)WriteTemplateGuarded(out, "Docházka",
                             [&](TptsSestava& t) { FillDochPts(t, days, weeks, choice == 3 || choice == 4); });
}

}  // namespace pel::reports
