// The page layout of the paid agreements: a line per employee with the
// twelve months, their total and the hours, the department's sums in its
// footer and the company's at the end.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_PDo.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Lays out the yearly overview of paid agreements, with fourteen numeric columns: the months 1 to
// 12, their total and the hours. One index n from 1 to 14 ties everything together, since Cell
// turns it into anchor names and AA turns it into the source columns. The line, the department's
// footer and the company's closing section run over the same n, so the sums stand under their
// months. Horizontal anchors are chained from left to right before anything is placed on them, and
// the last one gives the right edge of the page-wide elements.
std::string AA(int code) { return "AA" + std::to_string(code); }
// Cell(3, "Z") gives Pole3Z, the left edge of the third column, and Cell(3, "K") gives Pole3K, its
// right edge.
std::string Cell(int n, const char* end) { return "Pole" + std::to_string(n) + end; }

void FillPamDPts(TptsSestava& t) {
  t.SetPageFormat(0, 826, 1169, 5, 5, 10, 5, 1, 0);
  t.SetFont("Times New Roman", 9, 0, 0);
  ChainAnchors(t, 7, {{"UtvarZ", 15}, {"UtvarK", 40}, {"JmenoZ", 5}, {"JmenoK", 110}});
  // Counted from JmenoZ at 60, this is 120; the department's name in the footer starts here,
  // inside the name column.
  t.AddAnchorRelative("Utvar1Z", 7, 60, "JmenoZ", nullptr);
  t.AddAnchorRelative("UtvarNazZ", 7, 55, "UtvarK", nullptr);
  std::string previous = "JmenoK";
  // Each column hangs on the right edge of the one before. JmenoK is at 170, so the first month
  // takes 171-213, the second 215-257 and the twelfth 655-697; the total follows at 699-754 and
  // the hours at 756-806. A change of width moves all later columns.
  for (int n = 1; n <= 14; ++n) {
    t.AddAnchorRelative(Cell(n, "Z"), 7, n == 1 ? 1 : 2, previous, nullptr);
    t.AddAnchorRelative(Cell(n, "K"), 7, n <= 12 ? 42 : n == 13 ? 55 : 50, Cell(n, "Z"), nullptr);
    previous = Cell(n, "K");
  }
  // Counted from the left edge of the twelfth month, 655, which puts the four anchors at 690, 715,
  // 720 and 740.
  for (const auto& [name, at] : {std::pair{"Str1Z", 35}, {"Str1K", 60}, {"Str2Z", 65}, {"Str2K", 85}})
    t.AddAnchorRelative(name, 7, at, Cell(12, "Z"), nullptr);
  const std::string right = Cell(14, "K");

  ChainAnchors(t, 1, {{"Nadpis1Z", 5}, {"Nadpis1K", 20}, {"Nadpis2Z", 3}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"UseckaK", 3}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", right, "Nadpis1K", Parameter(0, kLeft, 12));
  // Parameters 3 and 1 share this row over its full width, one aligned left and the other right.
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", right, "Nadpis2K", Parameter(3, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", right, "Nadpis2K", Parameter(1, kRight, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", right, "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(1, "UtvarZ", "Nadpis4Z", "UtvarK", "Nadpis4K", Text("OsČís", kRight));
  t.PlaceElement(1, "JmenoZ", "Nadpis4Z", "JmenoK", "Nadpis4K", Text("Jméno", kLeft));
  for (int n = 1; n <= 14; ++n)
    t.PlaceElement(1, Cell(n, "Z"), "Nadpis4Z", Cell(n, "K"), "Nadpis4K",
                   Text(n <= 12 ? std::to_string(n) : n == 13 ? "Celkem" : "Hodin", kRight));
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 15}});
  t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column(AA(2), "_Oscis", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column(AA(376), "_JMENO", kLeft));
  // The source codes run in step with n: AA65001 to AA65014 here, AA65101 to AA65114 for the
  // department and AA65201 to AA65214 for the company. The year's total, n = 13, is thus AA65013,
  // AA65113 and AA65213.
  for (int n = 1; n <= 14; ++n)
    t.PlaceElement(2, Cell(n, "Z"), "DataZ", Cell(n, "K"), "DataK",
                   Column(AA(65000 + n), "_Pole" + std::to_string(n), kRight));
  t.SetSectionOption(2, nullptr, 10);

  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(AA(65050), "_Utvar", kLeft)));
  // AgreementsPaging is asked while the layout is being built, so the setting has to be made
  // before that.
  group.SetOptions(AgreementsPaging() ? 1 : 0);
  // DataZ and DataK exist in the body too, at other heights; the area and the group tell them
  // apart.
  t.AddAnchor(15, "DataZ", &group, 5);
  t.AddAnchorRelative("DataK", 5, 15, "DataZ", &group);
  t.AddAnchorRelative("Usecka1Z", 5, 3, "DataK", &group);
  t.AddAnchorRelative("Usecka1K", 5, 3, "Usecka1Z", &group);
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Útvar", kLeft));
  t.PlaceElementInGroup(group, false, "UtvarK", "DataZ", "UtvarNazZ", "DataK", Column(AA(65050), "_Utvar", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarNazZ", "DataZ", Cell(13, "K"), "DataK",
                        Column(AA(65051), "SKUPINAUTVAR", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarZ", "Usecka1Z", right, "Usecka1K",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 2));
  // The department's footer and the company's closing section get the same names and heights: a
  // box at 3-25 with the text at 6-21. The closing section belongs to no group, hence the null
  // pointer for area 3.
  for (int area : {6, 3}) {
    TptsOddil_Skupina* in = area == 6 ? &group : nullptr;
    t.AddAnchor(3, "UseckaZ", in, area);
    t.AddAnchorRelative("UseckaK", area, 22, "UseckaZ", in);
    t.AddAnchorRelative("TextZ", area, 3, "UseckaZ", in);
    t.AddAnchorRelative("TextK", area, 15, "TextZ", in);
  }
  t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 10));
  t.PlaceElementInGroup(group, true, "UtvarZ", "TextZ", "JmenoK", "TextK", Text("Celkem za útvar", kLeft, kBold));
  // Lies in the same row as the label, whose box goes on to JmenoK, so the label has to fit
  // between 15 and 120.
  t.PlaceElementInGroup(group, true, "Utvar1Z", "TextZ", "JmenoK", "TextK",
                        Column("SkupinaUtvar", "SkupinaUtvar", kLeft, kBold));
  for (int n = 1; n <= 14; ++n)
    t.PlaceElementInGroup(group, true, Cell(n, "Z"), "TextZ", Cell(n, "K"), "TextK",
                          Column(AA(65100 + n), "SumaUtvar", kRight, kBold));

  t.PlaceElement(3, "UtvarZ", "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  t.PlaceElement(3, "UtvarZ", "TextZ", "JmenoK", "TextK", Text("Celkem organizace", kLeft, kBold));
  for (int n = 1; n <= 14; ++n)
    t.PlaceElement(3, Cell(n, "Z"), "TextZ", Cell(n, "K"), "TextK", Column(AA(65200 + n), "SumaCelkem", kRight, kBold));
}

}  // namespace

void BuildAgreementsLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, AgreementsTitle(), FillPamDPts); }

}  // namespace pel::reports
