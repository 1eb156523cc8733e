// The page layout of one quarter's paid wages by component: two lines per
// employee, a block of three columns per month and one for the quarter; a
// page per category and per department with their sums in the footers.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_SaRm.h"
#include "reports/wages/U_S_SakQ.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// A style bit that is OR-ed with kBold, so it must not share a bit with it.
constexpr int kUnderlined = 4;

// The row offset is part of the number passed in: 60100 + 4 gives "AA60104", the second line under
// "AA60004".
std::string AA(int code) { return "AA" + std::to_string(code); }
// Numbers below 10 get a leading zero, as in "CtsSloup04Z"; the callers here use 1 to 12.
std::string Pair(int i, char edge) { return std::string("CtsSloup") + (i < 10 ? "0" : "") + std::to_string(i) + edge; }

// The two lines of twelve cells: `first` + i on the first, `second` + i on
// the second, whose gross-wage cells are bold and underlined.
void Cells(TptsSestava& t, TptsOddil_Skupina* group, int area, int first, const char* first_name, int second) {
  // The figures go between Data1Z and Data1K on the first line and Data2Z and Data2K on the
  // second, so a section has to define all four anchors before it calls this.
  for (int i = 1; i <= 12; ++i) {
    // Picks cells 3, 6, 9 and 12, the last column of each block. The style is given to the second
    // line's cell alone.
    const int style = i % 3 == 0 ? kBold | kUnderlined : 0;
    auto a = Column(AA(first + i), first_name + std::to_string(i), kRight);
    // The second line's names are the same at each level, Pole21 to Pole212; the codes built from
    // `second` tell the levels apart.
    auto b = Column(AA(second + i), "Pole2" + std::to_string(i), kRight, style);
    // A given group means its footer, and `area` is then not consulted; it matters for the
    // employee line and the company total.
    if (group) {
      t.PlaceElementInGroup(*group, true, Pair(i, 'Z'), "Data1Z", Pair(i, 'K'), "Data1K", std::move(a));
      t.PlaceElementInGroup(*group, true, Pair(i, 'Z'), "Data2Z", Pair(i, 'K'), "Data2K", std::move(b));
    } else {
      t.PlaceElement(area, Pair(i, 'Z'), "Data1Z", Pair(i, 'K'), "Data1K", std::move(a));
      t.PlaceElement(area, Pair(i, 'Z'), "Data2Z", Pair(i, 'K'), "Data2K", std::move(b));
    }
  }
}

// Defines four blocks of three column pairs, then hands each section's figures to Cells with two
// code bases 100 apart. Page heading and block captions come from parameters 0 to 6, which the
// report has to fill in that order.
void FillSakQPts(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  // These boxes overlap on purpose of use: KategK, UtvarZ and UtvarK serve the group lines, JmenoK
  // and ZakPlZ the employee line.
  for (const auto& [name, at] : {std::pair{"JmenoZ", 1}, {"JmenoK", 101}, {"KategK", 71}, {"UtvarZ", 86},
                                 {"UtvarK", 156}, {"ZakPlZ", 106}, {"ZakPlK", 156}})
    t.AddAnchor(at, name, nullptr, 7);
  // Blocks of three pairs, 20 apart.
  int left = 176;
  // A new block begins when i % 3 is 1, after the first. The left edges are 176, 217, 258, then
  // 318, and so on up to 684; 258 plus the width 40 and the gap 20 gives that 318.
  for (int i = 1; i <= 12; ++i) {
    if (i > 1) left += i % 3 == 1 ? 60 : 41;
    t.AddAnchor(left, Pair(i, 'Z'), nullptr, 7);
    t.AddAnchor(left + 40, Pair(i, 'K'), nullptr, 7);
  }
  // Left ends as pair 12's 684, so this is 643 and Str2K comes to 724, the right edge of the last
  // pair.
  const int pair11 = left - 41;
  for (const auto& [name, at] : {std::pair{"Str1Z", 36}, {"Str1K", 56}, {"Str2Z", 61}, {"Str2K", 81}})
    t.AddAnchor(pair11 + at, name, nullptr, 7);
  const std::string edge = Pair(12, 'K');

  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"UseckaZ", 20},
                      {"Nadpis3Z", 3}, {"Nadpis3K", 15}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"Nadpis5Z", 3},
                      {"Nadpis5K", 15}, {"UseckaK", 10}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "JmenoZ", "Nadpis1Z", edge, "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "JmenoZ", "Nadpis2Z", edge, "Nadpis2K", Parameter(1, kCentre, 14));
  t.PlaceElement(1, "JmenoZ", "Nadpis2Z", edge, "Nadpis2K", Parameter(2, kRight, 12));
  t.PlaceElement(1, "JmenoZ", "UseckaZ", edge, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 2));
  // Block 0 spans pairs 1 to 3 and shows parameter 3; block 3 spans pairs 10 to 12 and shows
  // parameter 6. The captions are parameters because the months differ from quarter to quarter.
  for (int block = 0; block < 4; ++block)
    t.PlaceElement(1, Pair(3 * block + 1, 'Z'), "Nadpis3Z", Pair(3 * block + 3, 'K'), "Nadpis3K",
                   Parameter(3 + block, kCentre, 12));
  t.PlaceElement(1, "JmenoZ", "Nadpis4Z", edge, "Nadpis4K", Text("Příjmení a jméno", kLeft));
  // Starts at the left margin but is right-aligned to the base pay column, so it shares the row
  // with the name's caption.
  t.PlaceElement(1, "JmenoZ", "Nadpis4Z", "ZakPlK", "Nadpis4K", Text("ZáklPlat", kRight));
  t.PlaceElement(1, "JmenoZ", "Nadpis5Z", "ZakPlK", "Nadpis5K", Text("OsOhod", kRight));
  const char* first[] = {"ZáklPlat", "Odměna", "Náhrady"};
  const char* second[] = {"OsOhod", "Plnění", "Celkem"};
  // The index (i - 1) % 3 is 2 for pairs 3, 6, 9 and 12, so "Celkem" stands over the same columns
  // that Cells prints bold and underlined.
  for (int i = 1; i <= 12; ++i) {
    t.PlaceElement(1, "JmenoZ", "Nadpis4Z", Pair(i, 'K'), "Nadpis4K", Text(first[(i - 1) % 3], kRight));
    t.PlaceElement(1, "JmenoZ", "Nadpis5Z", Pair(i, 'K'), "Nadpis5K", Text(second[(i - 1) % 3], kRight));
  }

  ChainAnchors(t, 2, {{"Data1Z", 10}, {"Data1K", 15}, {"Data2Z", 5}, {"Data2K", 15}});
  t.PlaceElement(2, "JmenoZ", "Data1Z", "JmenoK", "Data1K", Column(AA(kPaidWagesNameCode), "Jmeno", kLeft));
  t.PlaceElement(2, "ZakPlZ", "Data1Z", "ZakPlK", "Data1K", Column(AA(kPaidWagesBasePayCode), "MzdZaklad", kRight));
  // Set below the base pay in the same column, matching the two caption rows.
  t.PlaceElement(2, "ZakPlZ", "Data2Z", "ZakPlK", "Data2K", Column(AA(kPaidWagesEvaluationCode), "OsOhod", kRight));
  // Reads AA60001 to AA60012 for the first line and AA60101 to AA60112 for the second.
  Cells(t, nullptr, 2, 60000, "Pole", 60100);

  // Shared by both groups' footers so that they stay alike. It adds up to a box from 10 to 55,
  // with the lines at 15 to 30 and 35 to 50.
  const pts::TAnchorChain footer = {{"UseckaZ", 10}, {"Data1Z", 5}, {"Data1K", 15},
                                    {"Data2Z", 5},   {"Data2K", 15}, {"UseckaK", 5}};
  auto& category =
      t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(AA(kPaidWagesCategoryCode), "_OsCis", kLeft)));
  // The page per category is fixed and does not depend on a parameter.
  category.SetOptions(1);
  ChainAnchors(t, 5, &category, {{"Data1Z", 20}, {"Data1K", 15}});
  ChainAnchors(t, 6, &category, footer);
  t.PlaceElementInGroup(category, true, "JmenoZ", "Data1Z", "KategK", "Data1K", Text("Kategorie : ", kLeft, kBold));
  t.PlaceElementInGroup(category, true, "JmenoZ", "Data1Z", "KategK", "Data1K",
                        Column(AA(kPaidWagesCategoryCode), "Kateg", kRight, kBold));
  // Needs the footer chain from above, because the figures are placed on its Data1 and Data2
  // anchors.
  Cells(t, &category, 6, 62000, "PoleK", 62100);
  t.PlaceElementInGroup(category, true, "JmenoZ", "UseckaZ", edge, "UseckaK", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));

  auto& department =
      t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(AA(kPaidWagesDepartmentCode), "UTVAR", kLeft)));
  department.SetOptions(1);
  // Here UseckaZ is the last anchor, at 40, and serves as the lower edge of the element drawn
  // around the header text.
  ChainAnchors(t, 5, &department, {{"Data1Z", 20}, {"Data1K", 15}, {"UseckaZ", 5}});
  ChainAnchors(t, 6, &department, footer);
  t.PlaceElementInGroup(department, false, "JmenoZ", "Data1Z", "KategK", "Data1K", Text("Kategorie : ", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "JmenoZ", "Data1Z", "KategK", "Data1K",
                        Column(AA(kPaidWagesCategoryCode), "Kateg", kRight, kBold));
  t.PlaceElementInGroup(department, false, "UtvarZ", "Data1Z", "UtvarK", "Data1K", Text("Útvar : ", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "UtvarZ", "Data1Z", "UtvarK", "Data1K",
                        Column(AA(kPaidWagesDepartmentCode), "Utvar", kRight, kBold));
  // Runs from the top of the text at 20 to UseckaZ at 40, which is 5 below the text.
  t.PlaceElementInGroup(department, false, "JmenoZ", "Data1Z", "UtvarK", "UseckaZ",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));
  t.PlaceElementInGroup(department, true, "JmenoZ", "UseckaZ", edge, "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 10));
  // The label ends at UtvarK, 156, and the figures begin at 176, so the two cannot overlap unless
  // the text outgrows its box.
  t.PlaceElementInGroup(department, true, "JmenoZ", "Data1Z", "UtvarK", "Data1K", Text("Útvar : ", kLeft, kBold));
  t.PlaceElementInGroup(department, true, "JmenoZ", "Data1Z", "KategK", "Data1K",
                        Column(AA(kPaidWagesDepartmentCode), "Utvar", kRight, kBold));
  // The department's codes lie between the employee's and the category's: 61001 on for the first
  // line and 61101 on for the second.
  Cells(t, &department, 6, 61000, "PoleU", 61100);

  // Like the shared footer chain but with 5 instead of 10 at the top, so the box runs from 5 to
  // 50.
  ChainAnchors(t, 3, {{"UseckaZ", 5}, {"Data1Z", 5}, {"Data1K", 15}, {"Data2Z", 5}, {"Data2K", 15}, {"UseckaK", 5}});
  t.PlaceElement(3, "JmenoZ", "UseckaZ", edge, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  t.PlaceElement(3, "JmenoZ", "Data1Z", "UtvarK", "Data1K", Text("Celkem organizace", kLeft, kBold));
  // No group is passed, so area 3 takes effect and the company's sums go to the end of the report.
  Cells(t, nullptr, 3, 63000, "PoleC", 63100);
}

}  // namespace

// The write's result is cast away, so the caller learns nothing here about whether it succeeded.
void BuildPaidWagesByComponentLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Prehled vyplacenych mezd za ctvrtleti", FillSakQPts);
}

}  // namespace pel::reports
