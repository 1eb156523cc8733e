// The page layout of the employees' work schedules: a grid of day cells
// under each employee.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/U_S_PlanRoz.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Lays out monthly work schedules as a grid with a cell per day under each employee, grouped by
// department. The schedule layout object supplies the number of days, the variant, the day flags
// and the stamp, and is read once when filling starts. Horizontal anchors are created for 31 days,
// but cells are placed just for the days of the month, and the grid closes at the separator of the
// last one. The page header and the employee block use the same column anchors, so the dates stand
// above their cells. Variant 5 drops the page numbers and adds lines for signatures at the end.
std::string PlanRozPtsTwo(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string PlanRozPtsDay(int d, const char* end) { return "CtsSloup" + PlanRozPtsTwo(d) + end; }
// Separators 1 to 31 follow their day's column; number 32 is used for the left border of the grid,
// which has no day.
std::string PlanRozPtsSep(int d, const char* end) { return "CtsCara" + PlanRozPtsTwo(d) + end; }
std::string Rad(int r, const char* end) { return "CtsRad" + PlanRozPtsTwo(r) + end; }

std::unique_ptr<TptsGraf_Usecka> PlanRozPtsRule(int kind, int pen) { return TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kind, pen); }

void FillPlanRozPts(TptsSestava& t) {
  const TScheduleLayout& l = ScheduleLayout();
  const int n = l.days;
  const bool signature = l.variant == 5;
  const auto& f = l.flags;
  // Weekends and holidays are shown in bold. The flags are indexed by the day number itself, from
  // 1, so the arrays must reach index n.
  auto marked = [&f](int d) {
    const auto i = static_cast<std::size_t>(d);
    return f.weekend[i] || f.holiday[i];
  };
  t.SetPageFormat(1, 826, 1169, 20, 10, 30, 10, 1, 0);
  t.SetFont("Arial", 9, 0, 0);

  ChainAnchors(t, 7, {{"OsCisZ", 0}, {"OsCisNZ", 5}, {"OsCisK", 57}, {"UtvarZ", 5}, {"UtvarK", 150}});
  t.AddAnchorRelative("JmenoZ", 7, 6, "OsCisK", nullptr);
  t.AddAnchorRelative("JmenoK", 7, 200, "JmenoZ", nullptr);
  // The grid: a left border, then for each day its column and the
  // separator after it (day 31's anchors exist in every month).
  t.AddAnchorRelative(PlanRozPtsSep(32, "Z"), 7, 1, "OsCisZ", nullptr);
  t.AddAnchorRelative(PlanRozPtsSep(32, "K"), 7, 2, PlanRozPtsSep(32, "Z"), nullptr);
  t.AddAnchorRelative(PlanRozPtsDay(1, "Z"), 7, 1, PlanRozPtsSep(32, "K"), nullptr);
  t.AddAnchorRelative(PlanRozPtsDay(1, "K"), 7, 30, PlanRozPtsDay(1, "Z"), nullptr);
  t.AddAnchorRelative(PlanRozPtsSep(1, "Z"), 7, 30, PlanRozPtsDay(1, "Z"), nullptr);
  t.AddAnchorRelative(PlanRozPtsSep(1, "K"), 7, 2, PlanRozPtsSep(1, "Z"), nullptr);
  // The days repeat every 34 units: day 2 lies at 38 to 68 with its separator at 70 to 72, and day
  // 3 starts at 72. The separator is measured from the start of its day, so a wider day needs a
  // larger offset there too.
  for (int d = 2; d <= 31; ++d) {
    t.AddAnchorRelative(PlanRozPtsDay(d, "Z"), 7, 4, PlanRozPtsDay(d - 1, "K"), nullptr);
    t.AddAnchorRelative(PlanRozPtsDay(d, "K"), 7, 30, PlanRozPtsDay(d, "Z"), nullptr);
    t.AddAnchorRelative(PlanRozPtsSep(d, "Z"), 7, 32, PlanRozPtsDay(d, "Z"), nullptr);
    t.AddAnchorRelative(PlanRozPtsSep(d, "K"), 7, 2, PlanRozPtsSep(d, "Z"), nullptr);
  }
  // These hang from the number column and not from the last day, so they stay put in a short
  // month.
  for (const auto& [name, at] :
       {std::pair{"Str1Z", 865}, {"Str1K", 885}, {"Str2Z", 890}, {"Str2K", 910}, {"PravyOkraj", 917}})
    t.AddAnchorRelative(name, 7, at, "OsCisK", nullptr);
  // A day flagged as the end of a block gets another kind of rule after it than the days inside
  // the block.
  auto separator = [&f](int d) {
    return PlanRozPtsRule(f.block_end[static_cast<std::size_t>(d)] ? 3 : 1, 1);
  };
  // These pick the separators near the end of the month, 30 and 29 for 31 days. The fallbacks keep
  // the index at 1 or more, since no separator 0 is anchored.
  const int before_last = n > 1 ? n - 1 : n;
  const int before_two = n > 2 ? n - 2 : 1;

  // Page header.
  ChainAnchors(t, 1, {{"Nadpis1Z", 5}, {"Nadpis1K", 12}, {"Nadpis2Z", 2}, {"Nadpis2K", 12}, {"Data1Z", 1},
                      {"Data1K", 1}, {"Data1aZ", 1}, {"Data1aK", 1}});
  // Data2Z is measured from Data1K and not from the Data1a rows, so it does not continue the chain
  // above: it lies 2 below Data1K.
  t.AddAnchorRelative("Data2Z", 1, 2, "Data1K", nullptr);
  t.AddAnchorRelative("Data2K", 1, 10, "Data2Z", nullptr);
  t.AddAnchorRelative("Data2aZ", 1, 8, "Data2K", nullptr);
  t.AddAnchorRelative("Data2aK", 1, 10, "Data2aZ", nullptr);
  t.AddAnchorRelative("Data3Z", 1, 3, "Data2aK", nullptr);
  t.AddAnchorRelative("Data3K", 1, 10, "Data3Z", nullptr);
  t.AddAnchorRelative("UseckaZ", 1, 3, "Data3K", nullptr);
  t.AddAnchorRelative("UseckaK", 1, 5, "UseckaZ", nullptr);
  t.Section(1).Mode = 2;
  // The page numbers end at the separator of the last day, so they move left with the grid in a
  // shorter month.
  if (!signature) {
    t.PlaceElement(1, "Str1Z", "Nadpis2Z", PlanRozPtsSep(n, "K"), "Nadpis2K",
                   std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
    t.PlaceElement(1, PlanRozPtsSep(before_last, "K"), "Nadpis2Z", PlanRozPtsSep(n, "K"), "Nadpis2K", Text("/", kCentre));
    t.PlaceElement(1, PlanRozPtsSep(before_last, "K"), "Nadpis2Z", PlanRozPtsSep(n, "K"), "Nadpis2K",
                   std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kLeft));
  }
  // Sets the style after creation and gives the same element back. The unique_ptr is moved in and
  // out, so ownership passes through to PlaceElement.
  auto bold = [](auto element) {
    element->SetStyle(kBold);
    return element;
  };
  // Reaches to separator 31 whatever the month, which is why the anchors for 31 days must always
  // exist. The text set to the right in the next call ends at the last day instead.
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", PlanRozPtsSep(31, "Z"), "Nadpis1K", bold(Parameter(0, kLeft, 0)));
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", PlanRozPtsSep(n, "K"), "Nadpis1K", Parameter(2, kRight, 0));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", PlanRozPtsSep(31, "Z"), "Nadpis2K", bold(Parameter(3, kCentre, 0)));
  for (int d = 1; d <= n; ++d) {
    const int style = marked(d) ? kBold : 0;
    t.PlaceElement(1, PlanRozPtsDay(d, "Z"), "Data2aZ", PlanRozPtsDay(d, "K"), "Data2aK",
                   Column("_Da" + std::to_string(d), "PoleDatum" + std::to_string(d), kCentre, style));
    // The separator starts level with the dates and not at Data2Z, so the line with the captions
    // above is not cut into day columns.
    t.PlaceElement(1, PlanRozPtsSep(d, "Z"), "Data2aZ", PlanRozPtsSep(d, "K"), "UseckaK", separator(d));
    t.PlaceElement(1, PlanRozPtsDay(d, "Z"), "Data3Z", PlanRozPtsDay(d, "K"), "Data3K",
                   Column("_De" + std::to_string(d), "PoleDny" + std::to_string(d), kCentre, style));
  }
  t.PlaceElement(1, PlanRozPtsSep(32, "Z"), "Data2Z", PlanRozPtsSep(32, "K"), "UseckaK", PlanRozPtsRule(1, 1));
  t.PlaceElement(1, PlanRozPtsSep(32, "Z"), "Data2Z", PlanRozPtsSep(n, "Z"), "UseckaK", PlanRozPtsRule(2, 6));
  t.PlaceElement(1, "OsCisZ", "Data2aZ", PlanRozPtsSep(n, "Z"), "UseckaK", PlanRozPtsRule(2, 10));
  t.PlaceElement(1, "OsCisNZ", "Data2Z", "JmenoK", "Data2K", Text("Os.č.", kLeft, kBold));
  t.PlaceElement(1, "JmenoZ", "Data2Z", "JmenoK", "Data2K", Text("Příjmení a jméno", kLeft, kBold));
  // The caption uses the space of the last two days, for 30 days from separator 28 to the end of
  // 30. The _Rozvrh value in the employee block has the same bounds, so change both together.
  t.PlaceElement(1, PlanRozPtsSep(before_two, "Z"), "Data2Z", PlanRozPtsSep(n, "K"), "Data2K", Text("(Rozvrh)", kLeft));
  t.SetSectionOption(1, nullptr, 0);

  // An employee's block.
  ChainAnchors(t, 2, {{"UseckaZ", 0}, {"DataAZ", 1}, {"DataAK", 15}, {"DataAbZ", 1}, {"DataAbK", 7}, {"DataZ", 8},
                      {"DataK", 10}, {"Data0Z", 1}, {"Data0K", 10}, {"UseckaK", 9}});
  // The block is 62 high: the name line takes 1 to 16, the small dates 17 to 24 and the day values
  // 43 to 53.
  t.PlaceElement(2, "OsCisZ", "UseckaZ", "OsCisK", "UseckaK", PlanRozPtsRule(1, 1));
  t.PlaceElement(2, "OsCisNZ", "DataAZ", "OsCisK", "DataAK", Column("_OsCis", "_Oscis", kLeft, kBold));
  t.PlaceElement(2, "JmenoZ", "DataAZ", "JmenoK", "DataAK", Column("JmenoTituly", "_JMENO", kLeft, kBold));
  t.PlaceElement(2, PlanRozPtsSep(before_two, "Z"), "DataAZ", PlanRozPtsSep(n, "K"), "DataAK", Column("_Rozvrh", "_Rozvrh", kCentre));
  t.PlaceElement(2, "OsCisZ", "UseckaZ", PlanRozPtsSep(n, "Z"), "UseckaK", PlanRozPtsRule(2, 12));
  t.PlaceElement(2, PlanRozPtsSep(32, "Z"), "UseckaZ", PlanRozPtsSep(32, "K"), "UseckaK", PlanRozPtsRule(1, 1));
  // This rectangle and the next end at the bottom of the block but begin at 32 and 16. Their upper
  // edges part the day values from the dates and the dates from the name line.
  t.PlaceElement(2, "OsCisZ", "DataZ", PlanRozPtsSep(n, "Z"), "UseckaK", PlanRozPtsRule(2, 2));
  t.PlaceElement(2, "OsCisZ", "DataAK", PlanRozPtsSep(n, "Z"), "UseckaK", PlanRozPtsRule(2, 2));
  for (int d = 1; d <= n; ++d) {
    // Reads the same _Da fields as the page header, so the dates above an employee's cells match
    // those at the top of the page, bold days included.
    t.PlaceElement(2, PlanRozPtsDay(d, "Z"), "DataAbZ", PlanRozPtsDay(d, "K"), "DataAbK",
                   TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "Arial", 0, "_Da" + std::to_string(d),
                                                          "PoleDatum" + std::to_string(d), kCentre,
                                                          marked(d) ? kBold : 0));
    t.PlaceElement(2, PlanRozPtsSep(d, "Z"), "DataAK", PlanRozPtsSep(d, "K"), "UseckaK", separator(d));
    // The cell's own value: day 5 reads _Sl5 with the caption PoleMesic5. It is not made bold on
    // marked days, unlike the date above it.
    t.PlaceElement(2, PlanRozPtsDay(d, "Z"), "Data0Z", PlanRozPtsDay(d, "K"), "Data0K",
                   TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "Fulvia Condensed", 9,
                                                          "_Sl" + std::to_string(d), "PoleMesic" + std::to_string(d),
                                                          kCentre, 0));
  }
  t.SetSectionOption(2, nullptr, 0);

  // The department heads its employees; variants 3 and 4 give it a page.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
  group.SetOptions(l.variant == 3 || l.variant == 4 ? 1 : 0);
  t.AddAnchor(0, "Data3Z", &group, 5);
  // The text row starts 2 below the top of the heading while the border starts at Data3Z, so the
  // caption does not touch the line above. Text ends at 12 and the rule below lies at 13.
  t.AddAnchorRelative("Dat3bZ", 5, 2, "Data3Z", &group);
  t.AddAnchorRelative("Dat3bK", 5, 10, "Dat3bZ", &group);
  t.AddAnchorRelative("Data3K", 5, 10, "Data3Z", &group);
  t.AddAnchorRelative("UseckaZ", 5, 3, "Data3K", &group);
  t.AddAnchorRelative("UseckaK", 5, 5, "UseckaZ", &group);
  t.PlaceElementInGroup(group, false, "OsCisNZ", "Dat3bZ", "UtvarZ", "Dat3bK", Text("Útvar :", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarZ", "Dat3bZ", "JmenoK", "Dat3bK", Column("_Utvar", "_Utvar", kLeft, kBold));
  // Carries the left border of the grid through the department heading, so that it is not broken
  // between two blocks.
  t.PlaceElementInGroup(group, false, PlanRozPtsSep(32, "Z"), "Data3Z", PlanRozPtsSep(n, "Z"), "UseckaK", PlanRozPtsRule(1, 2));
  t.PlaceElementInGroup(group, false, "OsCisZ", "UseckaZ", PlanRozPtsSep(n, "Z"), "UseckaK", PlanRozPtsRule(2, 8));
  t.SetSectionOption(5, &group, 0);

  // From here on everything belongs to section 3 and variant 5. Anything meant for the other
  // variants has to be placed before this return.
  if (!signature) return;
  // The place and date, the stamp and the signatures close the schedule.
  t.AddAnchor(220, "Radek1Z", nullptr, 3);
  t.AddAnchorRelative("Radek1K", 3, 15, "Radek1Z", nullptr);
  // An absolute position, 85 below the end of the first signature line, so moving that line does
  // not move this one.
  t.AddAnchor(320, "Radek2Z", nullptr, 3);
  t.AddAnchorRelative("Radek2K", 3, 15, "Radek2Z", nullptr);
  t.AddAnchorRelative(Rad(1, "Z"), 3, 1, "Radek1K", nullptr);
  t.AddAnchorRelative(Rad(1, "K"), 3, 20, Rad(1, "Z"), nullptr);
  for (int r = 2; r <= 6; ++r) {
    t.AddAnchorRelative(Rad(r, "Z"), 3, 1, Rad(r - 1, "K"), nullptr);
    t.AddAnchorRelative(Rad(r, "K"), 3, 15, Rad(r, "Z"), nullptr);
  }
  t.PlaceElement(3, "OsCisZ", "Radek1Z", "PravyOkraj", "Radek1K", Column("_MistoDne", "_MistoDne", kLeft));
  // With no stamp given no picture is placed. The picture is set by numbers and not by anchors:
  // from 200 with a height of 104 it reaches 304, so it lies over the first signature line at 220
  // and ends above the second at 320.
  if (!l.stamp.empty()) t.PlaceElementAt(3, 857, 200, 192, 104, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, l.stamp));
  // Shares its row with the place and date, which are set to the left. The 30 blanks hold the text
  // off the right edge.
  t.PlaceElement(3, "OsCisZ", "Radek1Z", "PravyOkraj", "Radek1K",
                 Text("Podpis a razítko organizace:" + std::string(30, ' '), kRight));
  t.PlaceElement(3, "OsCisZ", "Radek2Z", "PravyOkraj", "Radek2K",
                 Text("Podpis zaměstnance:" + std::string(30, ' '), kRight));
}

}  // namespace

// ScheduleLayout must describe the wanted month and variant before this call, because the fill
// function takes no other input than the template.
void BuildSchedulesLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Rozvrhy", FillPlanRozPts); }

}  // namespace pel::reports
