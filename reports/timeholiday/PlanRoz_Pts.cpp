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

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string Day(int d, const char* end) { return "CtsSloup" + Two(d) + end; }
std::string Sep(int d, const char* end) { return "CtsCara" + Two(d) + end; }
std::string Rad(int r, const char* end) { return "CtsRad" + Two(r) + end; }

std::unique_ptr<TptsGraf_Usecka> Rule(int kind, int pen) { return TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kind, pen); }

void Fill(TptsSestava& t) {
  const TScheduleLayout& l = ScheduleLayout();
  const int n = l.days;
  const bool signature = l.variant == 5;
  const auto& f = l.flags;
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
  t.AddAnchorRelative(Sep(32, "Z"), 7, 1, "OsCisZ", nullptr);
  t.AddAnchorRelative(Sep(32, "K"), 7, 2, Sep(32, "Z"), nullptr);
  t.AddAnchorRelative(Day(1, "Z"), 7, 1, Sep(32, "K"), nullptr);
  t.AddAnchorRelative(Day(1, "K"), 7, 30, Day(1, "Z"), nullptr);
  t.AddAnchorRelative(Sep(1, "Z"), 7, 30, Day(1, "Z"), nullptr);
  t.AddAnchorRelative(Sep(1, "K"), 7, 2, Sep(1, "Z"), nullptr);
  for (int d = 2; d <= 31; ++d) {
    t.AddAnchorRelative(Day(d, "Z"), 7, 4, Day(d - 1, "K"), nullptr);
    t.AddAnchorRelative(Day(d, "K"), 7, 30, Day(d, "Z"), nullptr);
    t.AddAnchorRelative(Sep(d, "Z"), 7, 32, Day(d, "Z"), nullptr);
    t.AddAnchorRelative(Sep(d, "K"), 7, 2, Sep(d, "Z"), nullptr);
  }
  for (const auto& [name, at] :
       {std::pair{"Str1Z", 865}, {"Str1K", 885}, {"Str2Z", 890}, {"Str2K", 910}, {"PravyOkraj", 917}})
    t.AddAnchorRelative(name, 7, at, "OsCisK", nullptr);
  auto separator = [&f](int d) {
    return Rule(f.block_end[static_cast<std::size_t>(d)] ? 3 : 1, 1);
  };
  const int before_last = n > 1 ? n - 1 : n;
  const int before_two = n > 2 ? n - 2 : 1;

  // Page header.
  ChainAnchors(t, 1, {{"Nadpis1Z", 5}, {"Nadpis1K", 12}, {"Nadpis2Z", 2}, {"Nadpis2K", 12}, {"Data1Z", 1},
                      {"Data1K", 1}, {"Data1aZ", 1}, {"Data1aK", 1}});
  t.AddAnchorRelative("Data2Z", 1, 2, "Data1K", nullptr);
  t.AddAnchorRelative("Data2K", 1, 10, "Data2Z", nullptr);
  t.AddAnchorRelative("Data2aZ", 1, 8, "Data2K", nullptr);
  t.AddAnchorRelative("Data2aK", 1, 10, "Data2aZ", nullptr);
  t.AddAnchorRelative("Data3Z", 1, 3, "Data2aK", nullptr);
  t.AddAnchorRelative("Data3K", 1, 10, "Data3Z", nullptr);
  t.AddAnchorRelative("UseckaZ", 1, 3, "Data3K", nullptr);
  t.AddAnchorRelative("UseckaK", 1, 5, "UseckaZ", nullptr);
  t.Section(1).Mode = 2;
  if (!signature) {
    t.PlaceElement(1, "Str1Z", "Nadpis2Z", Sep(n, "K"), "Nadpis2K",
                   std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
    t.PlaceElement(1, Sep(before_last, "K"), "Nadpis2Z", Sep(n, "K"), "Nadpis2K", Text("/", kCentre));
    t.PlaceElement(1, Sep(before_last, "K"), "Nadpis2Z", Sep(n, "K"), "Nadpis2K",
                   std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kLeft));
  }
  auto bold = [](auto element) {
    element->SetStyle(kBold);
    return element;
  };
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", Sep(31, "Z"), "Nadpis1K", bold(Parameter(0, kLeft, 0)));
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", Sep(n, "K"), "Nadpis1K", Parameter(2, kRight, 0));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", Sep(31, "Z"), "Nadpis2K", bold(Parameter(3, kCentre, 0)));
  for (int d = 1; d <= n; ++d) {
    const int style = marked(d) ? kBold : 0;
    t.PlaceElement(1, Day(d, "Z"), "Data2aZ", Day(d, "K"), "Data2aK",
                   Column("_Da" + std::to_string(d), "PoleDatum" + std::to_string(d), kCentre, style));
    t.PlaceElement(1, Sep(d, "Z"), "Data2aZ", Sep(d, "K"), "UseckaK", separator(d));
    t.PlaceElement(1, Day(d, "Z"), "Data3Z", Day(d, "K"), "Data3K",
                   Column("_De" + std::to_string(d), "PoleDny" + std::to_string(d), kCentre, style));
  }
  t.PlaceElement(1, Sep(32, "Z"), "Data2Z", Sep(32, "K"), "UseckaK", Rule(1, 1));
  t.PlaceElement(1, Sep(32, "Z"), "Data2Z", Sep(n, "Z"), "UseckaK", Rule(2, 6));
  t.PlaceElement(1, "OsCisZ", "Data2aZ", Sep(n, "Z"), "UseckaK", Rule(2, 10));
  t.PlaceElement(1, "OsCisNZ", "Data2Z", "JmenoK", "Data2K", Text("Os.č.", kLeft, kBold));
  t.PlaceElement(1, "JmenoZ", "Data2Z", "JmenoK", "Data2K", Text("Příjmení a jméno", kLeft, kBold));
  t.PlaceElement(1, Sep(before_two, "Z"), "Data2Z", Sep(n, "K"), "Data2K", Text("(Rozvrh)", kLeft));
  t.SetSectionOption(1, nullptr, 0);

  // An employee's block.
  ChainAnchors(t, 2, {{"UseckaZ", 0}, {"DataAZ", 1}, {"DataAK", 15}, {"DataAbZ", 1}, {"DataAbK", 7}, {"DataZ", 8},
                      {"DataK", 10}, {"Data0Z", 1}, {"Data0K", 10}, {"UseckaK", 9}});
  t.PlaceElement(2, "OsCisZ", "UseckaZ", "OsCisK", "UseckaK", Rule(1, 1));
  t.PlaceElement(2, "OsCisNZ", "DataAZ", "OsCisK", "DataAK", Column("_OsCis", "_Oscis", kLeft, kBold));
  t.PlaceElement(2, "JmenoZ", "DataAZ", "JmenoK", "DataAK", Column("JmenoTituly", "_JMENO", kLeft, kBold));
  t.PlaceElement(2, Sep(before_two, "Z"), "DataAZ", Sep(n, "K"), "DataAK", Column("_Rozvrh", "_Rozvrh", kCentre));
  t.PlaceElement(2, "OsCisZ", "UseckaZ", Sep(n, "Z"), "UseckaK", Rule(2, 12));
  t.PlaceElement(2, Sep(32, "Z"), "UseckaZ", Sep(32, "K"), "UseckaK", Rule(1, 1));
  t.PlaceElement(2, "OsCisZ", "DataZ", Sep(n, "Z"), "UseckaK", Rule(2, 2));
  t.PlaceElement(2, "OsCisZ", "DataAK", Sep(n, "Z"), "UseckaK", Rule(2, 2));
  for (int d = 1; d <= n; ++d) {
    t.PlaceElement(2, Day(d, "Z"), "DataAbZ", Day(d, "K"), "DataAbK",
                   TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "Arial", 0, "_Da" + std::to_string(d),
                                                          "PoleDatum" + std::to_string(d), kCentre,
                                                          marked(d) ? kBold : 0));
    t.PlaceElement(2, Sep(d, "Z"), "DataAK", Sep(d, "K"), "UseckaK", separator(d));
    t.PlaceElement(2, Day(d, "Z"), "Data0Z", Day(d, "K"), "Data0K",
                   TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "Fulvia Condensed", 9,
                                                          "_Sl" + std::to_string(d), "PoleMesic" + std::to_string(d),
                                                          kCentre, 0));
  }
  t.SetSectionOption(2, nullptr, 0);

  // The department heads its employees; variants 3 and 4 give it a page.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
  group.SetOptions(l.variant == 3 || l.variant == 4 ? 1 : 0);
  t.AddAnchor(0, "Data3Z", &group, 5);
  t.AddAnchorRelative("Dat3bZ", 5, 2, "Data3Z", &group);
  t.AddAnchorRelative("Dat3bK", 5, 10, "Dat3bZ", &group);
  t.AddAnchorRelative("Data3K", 5, 10, "Data3Z", &group);
  t.AddAnchorRelative("UseckaZ", 5, 3, "Data3K", &group);
  t.AddAnchorRelative("UseckaK", 5, 5, "UseckaZ", &group);
  t.PlaceElementInGroup(group, false, "OsCisNZ", "Dat3bZ", "UtvarZ", "Dat3bK", Text("Útvar :", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarZ", "Dat3bZ", "JmenoK", "Dat3bK", Column("_Utvar", "_Utvar", kLeft, kBold));
  t.PlaceElementInGroup(group, false, Sep(32, "Z"), "Data3Z", Sep(n, "Z"), "UseckaK", Rule(1, 2));
  t.PlaceElementInGroup(group, false, "OsCisZ", "UseckaZ", Sep(n, "Z"), "UseckaK", Rule(2, 8));
  t.SetSectionOption(5, &group, 0);

  if (!signature) return;
  // The place and date, the stamp and the signatures close the schedule.
  t.AddAnchor(220, "Radek1Z", nullptr, 3);
  t.AddAnchorRelative("Radek1K", 3, 15, "Radek1Z", nullptr);
  t.AddAnchor(320, "Radek2Z", nullptr, 3);
  t.AddAnchorRelative("Radek2K", 3, 15, "Radek2Z", nullptr);
  t.AddAnchorRelative(Rad(1, "Z"), 3, 1, "Radek1K", nullptr);
  t.AddAnchorRelative(Rad(1, "K"), 3, 20, Rad(1, "Z"), nullptr);
  for (int r = 2; r <= 6; ++r) {
    t.AddAnchorRelative(Rad(r, "Z"), 3, 1, Rad(r - 1, "K"), nullptr);
    t.AddAnchorRelative(Rad(r, "K"), 3, 15, Rad(r, "Z"), nullptr);
  }
  t.PlaceElement(3, "OsCisZ", "Radek1Z", "PravyOkraj", "Radek1K", Column("_MistoDne", "_MistoDne", kLeft));
  if (!l.stamp.empty()) t.PlaceElementAt(3, 857, 200, 192, 104, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, l.stamp));
  t.PlaceElement(3, "OsCisZ", "Radek1Z", "PravyOkraj", "Radek1K",
                 Text("Podpis a razítko organizace:" + std::string(30, ' '), kRight));
  t.PlaceElement(3, "OsCisZ", "Radek2Z", "PravyOkraj", "Radek2K",
                 Text("Podpis zaměstnance:" + std::string(30, ' '), kRight));
}

}  // namespace

void BuildSchedulesLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Rozvrhy", Fill); }

}  // namespace pel::reports
