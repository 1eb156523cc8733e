// The page layout of "Podklad pro rozúčtování náhrad": a line per employee
// with his performance code and sum, the department's sum in its footer and
// the company's at the end.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_nah.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Columns come first because the elements of all areas are stretched between them; then page
// header, body, group and closing section follow.
void FillRnahPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  // Each number is a distance from the anchor before, so the columns run from 80 over 140, 142,
  // 292, 294, 474 and 476 to the right edge at 576.
  ChainAnchors(t, 7, {{"UtvarZ", 80}, {"UtvarK", 60}, {"JmenoZ", 2}, {"JmenoK", 150}, {"VykonZ", 2}, {"VykonK", 180},
                      {"CastkaZ", 2}, {"CastkaK", 100}});
  // The department's text ignores the columns below it: in the group header it runs from 160 to
  // 360, and in the footer it starts at 195 to leave room for the caption.
  t.AddAnchorRelative("NazUtvZ", 7, 20, "UtvarK", nullptr);
  t.AddAnchorRelative("NazUtvK", 7, 200, "NazUtvZ", nullptr);
  t.AddAnchorRelative("NazUtv2Z", 7, 55, "UtvarK", nullptr);
  // Counted from CastkaZ at 476, so the page count ends at 576, flush with the amount column.
  for (const auto& [name, at] : {std::pair{"Str1Z", 55}, {"Str1K", 75}, {"Str2Z", 80}, {"Str2K", 100}})
    t.AddAnchorRelative(name, 7, at, "CastkaZ", nullptr);

  ChainAnchors(t, 1, {{"Nadpis1Z", 2}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 5},
                      {"Nadpis5K", 20}, {"UseckaK", 3}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "CastkaK", "Nadpis1K", Parameter(0, kLeft, 12));
  // The parameter numbers are those set in PrepareCompensationAllocationJob, not the printing
  // order: 3 and the date, 1, share this line and meet between VykonK and CastkaZ.
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "VykonK", "Nadpis2K", Parameter(3, kLeft, 12));
  t.PlaceElement(1, "CastkaZ", "Nadpis2Z", "CastkaK", "Nadpis2K", Parameter(1, kRight, 10));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "CastkaK", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "Nadpis4Z", "CastkaK", "Nadpis4K", Parameter(4, kCentre, 10));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "CastkaK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(1, "UtvarZ", "Nadpis5Z", "UtvarK", "Nadpis5K", Text("OsČís", kRight));
  t.PlaceElement(1, "JmenoZ", "Nadpis5Z", "JmenoK", "Nadpis5K", Text("Jméno", kLeft));
  t.PlaceElement(1, "VykonZ", "Nadpis5Z", "VykonK", "Nadpis5K", Text("Výkon", kRight));
  t.PlaceElement(1, "CastkaZ", "Nadpis5Z", "CastkaK", "Nadpis5K", Text("Částka", kRight));
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 20}});
  // The Utvar band holds the personal number in the body; the department appears only in the
  // group's header and footer.
  t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("Y1a", "_OSCIS", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
  t.PlaceElement(2, "VykonZ", "DataZ", "VykonK", "DataK", Column("Y59c", "SumaVykon", kRight));
  t.PlaceElement(2, "CastkaZ", "DataZ", "CastkaK", "DataK", Column("_RozNahrad", "SumaCastka", kRight));
  t.SetSectionOption(2, nullptr, 10);

  // Grouping goes by the department text that CompensationLines builds, not by the bare number,
  // and a change of that text starts a new group.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
  // Reads the flag of the current run, so it must be stored before this layout is built.
  group.SetOptions(CompensationAllocationPaging() ? 1 : 0);
  t.AddAnchor(5, "DataZ", &group, 5);
  t.AddAnchorRelative("DataK", 5, 20, "DataZ", &group);
  t.AddAnchorRelative("Usecka1Z", 5, 3, "DataK", &group);
  t.AddAnchorRelative("Usecka1K", 5, 3, "Usecka1Z", &group);
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Útvar", kLeft));
  t.PlaceElementInGroup(group, false, "NazUtvZ", "DataZ", "NazUtvK", "DataK", Column("_Utvar", "_Utvar", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarZ", "Usecka1Z", "CastkaK", "Usecka1K",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
  // Group footer (6) and closing section (3) get identical anchors, but only the footer's belong
  // to the group. The text, at 6 to 26, lies inside the rule's 3 to 28.
  for (int area : {6, 3}) {
    TptsOddil_Skupina* in = area == 6 ? &group : nullptr;
    t.AddAnchor(3, "UseckaZ", in, area);
    t.AddAnchorRelative("UseckaK", area, 25, "UseckaZ", in);
    t.AddAnchorRelative("TextZ", area, 3, "UseckaZ", in);
    t.AddAnchorRelative("TextK", area, 20, "TextZ", in);
  }
  t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "CastkaK", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  t.PlaceElementInGroup(group, true, "UtvarZ", "TextZ", "JmenoK", "TextK", Text("Celkem útvar", kLeft, kBold));
  t.PlaceElementInGroup(group, true, "NazUtv2Z", "TextZ", "VykonK", "TextK",
                        Column("SkupinaUtvar", "SkupinaUtvar", kLeft, kBold));
  // The column holds a running sum, so only a department's last row carries its full amount: rows
  // of 500 and 300 hold 500 and 800. The company total below works the same way.
  t.PlaceElementInGroup(group, true, "CastkaZ", "TextZ", "CastkaK", "TextK",
                        Column("_SumaSkupinaUtvar", "SumaSkupinaUtvar", kRight, kBold));

  t.PlaceElement(3, "UtvarZ", "UseckaZ", "CastkaK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
  t.PlaceElement(3, "UtvarZ", "TextZ", "JmenoK", "TextK", Text("Organizace celkem", kLeft, kBold));
  t.PlaceElement(3, "CastkaZ", "TextZ", "CastkaK", "TextK", Column("_SumaCelkem", "SumaCelkem", kRight, kBold));
}

}  // namespace

void BuildCompensationAllocationLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Podklad pro rozúčtování náhrad", FillRnahPts); }

}  // namespace pel::reports
