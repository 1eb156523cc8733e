// The page layout of the payslip with the holiday account: one payslip is
// the body, printed once per employee, every element between named anchors.

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/HolidayPayslip.h"

namespace pel::reports {

using namespace printtemplates;

namespace {

// Builds the template in two stages: it lays down a grid of named anchors, then hangs each text,
// column, line and parameter between four of them. FillVL2Pts does the whole job: page setup,
// fixed horizontal anchors, rows computed downwards from running top and bottom values, then the
// elements, placed through TVL2Layout. Small helpers spell the numbered row names both where an
// anchor is added and where an element uses it, so the two must go on sharing them. The template
// holds the names of columns, not their figures.
TAlignSet Align(int value) { return static_cast<TAlignSet>(value); }

// Pads to two digits, so row 7 gives "07". The row numbers used here reach 24; snprintf would cut
// a longer text to the buffer rather than write past it.
std::string VL2PtsTwo(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}
// The end letter picks the edge: 'Z' names a row's top anchor and 'K' its bottom one, so row 7
// lies between "CtsRad_07Z" and "CtsRad_07K".
std::string VL2PtsRow(int n, char end) { return "CtsRad_" + VL2PtsTwo(n) + end; }
// A second set of row anchors, for rows of the right half whose heights differ from the left row
// of the same number.
std::string RowB(int n, char end) { return "CtsRadB_" + VL2PtsTwo(n) + end; }
// Column names carry the plain number, "_Radek_7", unlike the padded anchor names.
std::string Figure(int n) { return "_Radek_" + std::to_string(n); }
std::string VL2PtsLabel(int n) { return "_Text_" + std::to_string(n); }
std::string SubLabel(int n) { return "_Text1_" + std::to_string(n); }

// Shortens the placing calls of FillVL2Pts. It keeps only a reference, so the template must
// outlive it.
class TVL2Layout {
 public:
  explicit TVL2Layout(TptsSestava& t) : t_(t) {}

  // The element is created with zero coordinates because the four anchors passed to PlaceElement
  // give its place; the other placing methods do the same.
  void Column(const std::string& l, const std::string& top, const std::string& r, const std::string& bottom,
              const std::string& column, int align, int size = 0, int style = 0) {
    t_.PlaceElement(2, l, top, r, bottom,
                    TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column, column, Align(align), style));
  }
  void Text(const std::string& l, const std::string& top, const std::string& r, const std::string& bottom,
            const std::string& text, int align, int size = 0) {
    t_.PlaceElement(2, l, top, r, bottom, TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", size, text,
                                                                                   Align(align), 0));
  }
  void Parameter(int n, const std::string& top, const std::string& bottom, int align, int size) {
    t_.PlaceElement(2, "RamSvBeg", top, "RamSv5", bottom,
                    TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", size, n, Align(align)));
  }
  void Frame(const std::string& l, const std::string& r, const std::string& top, const std::string& bottom,
             int sides) {
    t_.PlaceElement(2, l, top, r, bottom,
                    TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, static_cast<TFrameSet>(sides), 2));
  }
  // A value, or two values around "/" split at the given anchors.
  void Value(const std::string& top, const std::string& bottom, const std::string& column) {
    Column("Sl2Z", top, "Sl2K", bottom, column, 2);
  }
  // Splits a value cell into first value, slash and second value. On the left these take 210 to
  // 270, 270 to 280 and 280 to 335; on the right 526 to 591, 591 to 601 and 601 to 656.
  void Pair(const std::string& top, const std::string& bottom, const std::string& first, const std::string& second,
            bool right) {
    const std::string a = right ? "Sl4Z" : "Sl2Z", s = right ? "Sl41Z" : "Sl21Z", e = right ? "Sl41K" : "Sl21K",
                      z = right ? "Sl4K" : "Sl2K";
    Column(a, top, s, bottom, first, 2);
    Text(s, top, e, bottom, "/", 4);
    Column(e, top, z, bottom, second, 2);
  }

 private:
  TptsSestava& t_;
};

void FillVL2Pts(TptsSestava& t) {
  t.SetFont("Arial", 10, 0, 0);
  t.SetPageFormat(0, 826, 1169, 70, 70, 50, 50, 1, 0);
  // The logo path is asked for while the layout is being built, not when a payslip is printed.
  t.SetPageLabel(true, true, false, 69, 50, 649, 162, PayslipClientLogoPath());

  // The first entry is spelled std::pair because the list's type is deduced from it; the braced
  // entries after it convert to that type. All anchors are added before the first element names
  // one.
  for (const auto& [name, x] :
       {std::pair{"RamSvBeg", 19}, {"Sl1Z", 24}, {"Jmeno", 24}, {"Sl11a", 81}, {"Sl11", 84}, {"Obdobi", 89},
        {"MzdVymer", 164}, {"RamSv2", 209}, {"Sl2Z", 210}, {"Sl21aZ", 220}, {"Sl21aK", 230}, {"Sl21Z", 270},
        {"Sl21K", 280}, {"Sl21bZ", 298}, {"Sl21bK", 308}, {"Sl2K", 335}, {"Sl1K", 214}, {"RamSv3", 340},
        {"ZdrPoj", 344}, {"Sl3Z", 345}, {"Sl31", 395}, {"OsCis", 449}, {"Sl3K", 515}, {"RamSv4", 525},
        {"Sl4Z", 526}, {"Sl41Z", 591}, {"Sl41K", 601}, {"Sl4K", 656}, {"RamSv5", 661}, {"RamSvEnd", 668}})
    t.AddAnchor(x, name, nullptr, 7);

  const auto row = [&t](const std::string& name, int y) { t.AddAnchor(y, name, nullptr, 2); };
  for (const auto& [name, y] :
       {std::pair{"RamZ", 49}, {"RamVodBeg", 0}, {"RamVod2", 66}, {"Nadpis1Z", 127}, {"Nadpis1K", 147},
        {"RamVod3", 162}, {"Nadpis2Z", 172}, {"Nadpis2K", 187}, {"Nadpis3Z", 192}, {"Nadpis3K", 207},
        {"RamVod4", 217}})
    row(name, y);
  // Rows 01-10 and their twins on the right; the right's rows 07-10 sit
  // lower, below its own row 11 (the cafeteria row).
  int top = 221, bottom = 236;
  // Row 01 is 15 high and the later ones 14, with gaps of 5: 221 to 236, 241 to 255, 260 to 274,
  // and so on to row 10 at 393 to 407.
  for (int n = 1; n <= 10; ++n) {
    if (n > 1) {
      top = bottom + 5;
      bottom = top + 14;
    }
    row(VL2PtsRow(n, 'Z'), top);
    row(VL2PtsRow(n, 'K'), bottom);
    if (n <= 6) {
      row(RowB(n, 'Z'), top);
      row(RowB(n, 'K'), bottom);
    }
  }
  // 331 is the bottom of row 06 as the loop above computes it, written as a number here. A change
  // to that loop's start, height or gap must be carried over to this value and to the 336 and 350
  // of row 11 below.
  int b_bottom = 331;
  for (int n = 7; n <= 10; ++n) {
    // The gap of 24 before row 07 leaves room for row 11 at 336 to 350. Row 07 therefore runs from
    // 355 to 369, and row 10 ends at 426.
    const int b_top = b_bottom + (n == 7 ? 24 : 5);
    b_bottom = b_top + 14;
    row(RowB(n, 'Z'), b_top);
    row(RowB(n, 'K'), b_bottom);
  }
  row(RowB(11, 'Z'), 336);
  row(RowB(11, 'K'), 350);
  // Counted from the left half's last row, 407 + 29 = 436, which also clears the right half's
  // lower row 10 by 10.
  const int vod5 = bottom + 29;
  row("RamVod5", vod5);
  top = vod5 + 5;
  bottom = top + 15;
  for (int n = 11; n <= 17; ++n) {
    if (n > 11) {
      top = bottom + 5;
      bottom = top + 14;
    }
    row(VL2PtsRow(n, 'Z'), top);
    row(VL2PtsRow(n, 'K'), bottom);
  }
  // Row 17 ends at 570, so this line falls at 575, row 18 at 580 to 595 and the end of the frame
  // at 600.
  const int vod6 = bottom + 5;
  row("RamVod6", vod6);
  row(VL2PtsRow(18, 'Z'), vod6 + 5);
  row(VL2PtsRow(18, 'K'), vod6 + 20);
  const int vod_end = vod6 + 25;
  row("RamVodEnd", vod_end);
  // The cafeteria strip hangs below the main frame, from 600 to 620, its text starting 3 lower
  // than its top.
  row("RamBCaf", vod_end);
  row("RamBCafT", vod_end + 3);
  row("RamECaf", vod_end + 20);
  // The notices start at 625, 5 below the strip. Number 19 has no anchors: the rows go on from 20,
  // each with its own height.
  top = vod6 + 50;
  for (const auto& [n, height] : {std::pair{20, 15}, {21, 15}, {22, 50}, {23, 50}, {24, 20}}) {
    row(VL2PtsRow(n, 'Z'), top);
    row(VL2PtsRow(n, 'K'), top + height);
    top += height + 5;
  }

  TVL2Layout l(t);
  // Header: who, when and the identification.
  l.Column("Jmeno", "Nadpis1Z", "RamSv3", "Nadpis1K", "_Jmeno", 1, 13, 1);
  l.Column("RamSv3", "Nadpis1Z", "RamSv4", "Nadpis1K", "_Obdobi", 4, 13, 1);
  l.Column("RamSv4", "Nadpis1Z", "RamSvEnd", "Nadpis1K", "_OsCis", 4, 13, 1);
  l.Column("Jmeno", "Nadpis2Z", "RamSv5", "Nadpis2K", "_Pobocka", 1, 0, 1);
  l.Column("MzdVymer", "Nadpis2Z", "RamSv5", "Nadpis2K", "_MzdovyVymer", 1, 0, 1);
  l.Column("ZdrPoj", "Nadpis2Z", "RamSv5", "Nadpis2K", "_ZkratkaZdr", 1, 0, 1);
  l.Column("Jmeno", "Nadpis3Z", "RamSv5", "Nadpis3K", "_Ucet", 1, 0, 1);
  l.Column("ZdrPoj", "Nadpis3Z", "RamSv5", "Nadpis3K", "_PrumNahr", 1, 0, 1);

  l.Frame("RamSvBeg", "RamSvEnd", "RamVodBeg", "RamVodEnd", 15);
  l.Frame("RamSv3", "RamSvEnd", "RamBCaf", "RamECaf", 12);
  l.Frame("RamSvBeg", "RamSvEnd", "RamVod2", "RamVod3", 10);
  l.Frame("RamSvBeg", "RamSvEnd", "RamVod4", "RamVod5", 10);
  l.Frame("RamSvBeg", "RamSvEnd", "RamVod5", "RamVod6", 8);
  // The same two vertical anchors are framed twice because the sides end at different heights:
  // this one stops at the frame's end, the next goes on to the bottom of the strip.
  l.Frame("RamSv2", "RamSv4", "RamVod4", "RamVodEnd", 1);
  l.Frame("RamSv2", "RamSv4", "RamVod4", "RamECaf", 4);
  l.Frame("RamSvBeg", "RamSv3", "RamVod3", "RamECaf", 4);

  // Left half: labels 1-18, the holiday account in rows 04-09.
  for (int n = 1; n <= 18; ++n) l.Column("Sl1Z", VL2PtsRow(n, 'Z'), "Sl1K", VL2PtsRow(n, 'K'), VL2PtsLabel(n), 1, n == 18 ? 10 : 9);
  // Sub-labels 1 to 6 belong to rows 04 to 09. They start at 84, inside the label cell that runs
  // from 24 to 214, so the row's own label shares the cell with them.
  for (int n = 1; n <= 6; ++n) l.Column("Sl11", VL2PtsRow(n + 3, 'Z'), "Sl1K", VL2PtsRow(n + 3, 'K'), SubLabel(n), 1, 9);
  const auto at = [](int n) { return std::pair{VL2PtsRow(n, 'Z'), VL2PtsRow(n, 'K')}; };
  {
    auto [z, k] = at(1);
    l.Pair(z, k, Figure(2), Figure(1), false);
  }
  l.Value(VL2PtsRow(2, 'Z'), VL2PtsRow(2, 'K'), Figure(3));
  l.Value(VL2PtsRow(3, 'Z'), VL2PtsRow(3, 'K'), Figure(4));
  // The entitlements end at 270, where the slash of a pair begins, so these hours stand above the
  // hours of the pairs below.
  l.Column("Sl2Z", VL2PtsRow(4, 'Z'), "Sl21Z", VL2PtsRow(4, 'K'), "_DovNarokLetosHod", 2);
  l.Column("Sl2Z", VL2PtsRow(5, 'Z'), "Sl21Z", VL2PtsRow(5, 'K'), "_DovNarokLoniHod", 2);
  l.Text("Sl11a", VL2PtsRow(6, 'Z'), "Sl11", VL2PtsRow(6, 'K'), "**", 4, 8);
  l.Pair(VL2PtsRow(6, 'Z'), VL2PtsRow(6, 'K'), "_DovBonusovaHod", "_DovBonusovaDen", false);
  l.Column("Sl21bZ", VL2PtsRow(6, 'Z'), "Sl21bK", VL2PtsRow(6, 'K'), "_DovBonusovaDenHv", 4, 8);
  l.Pair(VL2PtsRow(7, 'Z'), VL2PtsRow(7, 'K'), "_DovCerpaniHod", "_DovCerpaniDen", false);
  l.Pair(VL2PtsRow(8, 'Z'), VL2PtsRow(8, 'K'), "_DCerpDenCelkHod", "_DCerpDenCelkDen", false);
  // One column is placed twice, at 220 to 230 and at 298 to 308, so that the same mark appears in
  // both halves of the balance pair.
  l.Column("Sl21aZ", VL2PtsRow(9, 'Z'), "Sl21aK", VL2PtsRow(9, 'K'), "_DovZustatekDenHv", 4, 8);
  l.Column("Sl21bZ", VL2PtsRow(9, 'Z'), "Sl21bK", VL2PtsRow(9, 'K'), "_DovZustatekDenHv", 4, 8);
  l.Pair(VL2PtsRow(9, 'Z'), VL2PtsRow(9, 'K'), "_DovZustatekHod", "_DovZustatekDen", false);
  l.Value(VL2PtsRow(10, 'Z'), VL2PtsRow(10, 'K'), "_SickDays");
  for (int n = 11; n <= 14; ++n) l.Value(VL2PtsRow(n, 'Z'), VL2PtsRow(n, 'K'), Figure(n));
  // The second values of rows 15 to 17 have numbers 37 to 39, outside the row sequence: the figure
  // numbers do not follow from the row here.
  l.Pair(VL2PtsRow(15, 'Z'), VL2PtsRow(15, 'K'), Figure(15), Figure(37), false);
  l.Pair(VL2PtsRow(16, 'Z'), VL2PtsRow(16, 'K'), Figure(16), Figure(38), false);
  l.Pair(VL2PtsRow(17, 'Z'), VL2PtsRow(17, 'K'), Figure(17), Figure(39), false);
  l.Value(VL2PtsRow(18, 'Z'), VL2PtsRow(18, 'K'), Figure(18));

  // Right half: labels 19-36, the insurance rows in pairs.
  for (int p = 1; p <= 18; ++p) {
    // Rows 7 to 10 take the lowered anchors; label 25, for p = 7, thus stands at 355 and not at
    // 336. Figures for these rows must use RowB too, or they part from their labels.
    const bool b = p >= 7 && p <= 10;
    const std::string z = b ? RowB(p, 'Z') : VL2PtsRow(p, 'Z'), k = b ? RowB(p, 'K') : VL2PtsRow(p, 'K');
    l.Column("Sl3Z", z, "Sl3K", k, VL2PtsLabel(18 + p), 1, p == 18 ? 10 : 9);
  }
  const auto right = [&l](const std::string& z, const std::string& k, const std::string& column) {
    l.Column("Sl4Z", z, "Sl4K", k, column, 2);
  };
  // Figures 19 to 24 follow the labels' numbering; the rows from 7 to 12 are then written out
  // singly, because their figure numbers do not or because they hold pairs.
  for (int p = 1; p <= 6; ++p) right(VL2PtsRow(p, 'Z'), VL2PtsRow(p, 'K'), Figure(18 + p));
  l.Column("Sl3Z", RowB(11, 'Z'), "Sl3K", RowB(11, 'K'), VL2PtsLabel(37), 1, 9);
  right(RowB(11, 'Z'), RowB(11, 'K'), Figure(47));
  right(RowB(7, 'Z'), RowB(7, 'K'), Figure(25));
  right(RowB(8, 'Z'), RowB(8, 'K'), Figure(46));
  l.Pair(RowB(9, 'Z'), RowB(9, 'K'), Figure(27), Figure(41), true);
  l.Pair(RowB(10, 'Z'), RowB(10, 'K'), Figure(44), Figure(45), true);
  l.Pair(VL2PtsRow(11, 'Z'), VL2PtsRow(11, 'K'), Figure(29), Figure(42), true);
  l.Pair(VL2PtsRow(12, 'Z'), VL2PtsRow(12, 'K'), Figure(30), Figure(43), true);
  for (int p = 13; p <= 18; ++p) right(VL2PtsRow(p, 'Z'), VL2PtsRow(p, 'K'), Figure(18 + p));
  l.Column("Sl3Z", "RamBCafT", "Sl3K", "RamECaf", VL2PtsLabel(38), 1, 9);
  // Shows the same figure as the cafeteria row above, here in the strip under the frame.
  right("RamBCafT", "RamECaf", Figure(47));
  // Sub-labels 7 to 11 fall in rows 13 to 17 and start at 395, within the label cell of 345 to
  // 515.
  for (int n = 7; n <= 11; ++n) l.Column("Sl31", VL2PtsRow(n + 6, 'Z'), "Sl3K", VL2PtsRow(n + 6, 'K'), SubLabel(n), 1, 9);

  // The notices under the payslip.
  l.Parameter(0, VL2PtsRow(20, 'Z'), VL2PtsRow(20, 'K'), 1, 8);
  l.Parameter(1, VL2PtsRow(21, 'Z'), VL2PtsRow(21, 'K'), 1, 8);
  l.Parameter(2, VL2PtsRow(22, 'Z'), VL2PtsRow(22, 'K'), 48, 10);
  l.Parameter(3, VL2PtsRow(23, 'Z'), VL2PtsRow(23, 'K'), 48, 10);
  l.Parameter(4, VL2PtsRow(24, 'Z'), VL2PtsRow(24, 'K'), 1, 10);

  t.SetSectionOption(2, nullptr, 0);
  t.SetSectionOption(4, nullptr, 16);
}

}  // namespace

// FillVL2Pts is handed over as a function for WriteTemplateGuarded to run. The result is
// discarded, so a caller gets no status back from this call.
void BuildVL2PayslipLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Výplatní lístek", FillVL2Pts); }

}  // namespace pel::reports
