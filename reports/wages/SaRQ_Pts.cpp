// The page layout of the paid wages by quarter: a line per employee with
// the base pay, the evaluation and, for each quarter and the year, the
// gross wage and its average; a page per category and per department.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_SaRQ.h"
#include "reports/wages/U_S_SaRm.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Codes are joined unpadded; a level and a column number are added before the call, as in 62000 +
// 3 for "AA62003".
std::string AA(int code) { return "AA" + std::to_string(code); }
// Pads the number to two digits: Pair(3, 'Z') is "CtsSloup03Z" and Pair(12, 'K') is "CtsSloup12K".
// Anchors are created and looked up through this one function, so both sides change together.
std::string Pair(int i, char edge) { return std::string("CtsSloup") + (i < 10 ? "0" : "") + std::to_string(i) + edge; }

// Places a row of twelve right-aligned figures, one per column pair, with the codes level + 1 to
// level + 12. With a group the row goes to its header or footer as `footer` says and `area` is not
// looked at; without one `area` decides and `footer` has no effect.
void PairsOf(TptsSestava& t, TptsOddil_Skupina* group, bool footer, int area, int level, const char* name) {
  for (int i = 1; i <= 12; ++i) {
    auto cell = Column(AA(level + i), name + std::to_string(i), kRight);
    if (group)
      t.PlaceElementInGroup(*group, footer, Pair(i, 'Z'), "Data1Z", Pair(i, 'K'), "Data1K", std::move(cell));
    else
      t.PlaceElement(area, Pair(i, 'Z'), "Data1Z", Pair(i, 'K'), "Data1K", std::move(cell));
  }
}

// Sets up the twelve column pairs once and reuses them for the employee lines and three levels of
// sums through PairsOf. The vertical anchors are named Data1Z and Data1K in each section that
// takes such a row, because PairsOf relies on those names.
void FillSaRQPts(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  t.AddAnchor(1, "JmenoZ", nullptr, 7);
  t.AddAnchor(101, "JmenoK", nullptr, 7);
  t.AddAnchor(71, "KategK", nullptr, 7);
  t.AddAnchor(76, "UtvarZ", nullptr, 7);
  t.AddAnchor(146, "UtvarK", nullptr, 7);
  // Pairs 1-2, 3-4, ... 11-12 form blocks 20 apart.
  int left = 102;
  // A step of 41 leaves 1 between the two columns of a block, and 60 leaves 20 before the next
  // block. The left edges run 102, 143, 203, 244 and so on, up to 607 and 648.
  for (int i = 1; i <= 12; ++i) {
    if (i > 1) left += i % 2 == 1 ? 60 : 41;
    t.AddAnchor(left, Pair(i, 'Z'), nullptr, 7);
    t.AddAnchor(left + 40, Pair(i, 'K'), nullptr, 7);
  }
  // After the loop left is that of pair 12, 648, so this gives 607. Str2K then lands on 688, the
  // right edge of pair 12.
  const int pair11 = left - 41;
  for (const auto& [name, at] : {std::pair{"Str1Z", 36}, {"Str1K", 56}, {"Str2Z", 61}, {"Str2K", 81}})
    t.AddAnchor(pair11 + at, name, nullptr, 7);
  const std::string edge = Pair(12, 'K');

  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"UseckaZ", 20},
                      {"Nadpis3Z", 3}, {"Nadpis3K", 15}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"UseckaK", 10}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "JmenoZ", "Nadpis1Z", edge, "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "JmenoZ", "Nadpis2Z", edge, "Nadpis2K", Parameter(1, kCentre, 12));
  t.PlaceElement(1, "JmenoZ", "Nadpis2Z", edge, "Nadpis2K", Parameter(2, kRight, 12));
  t.PlaceElement(1, "JmenoZ", "UseckaZ", edge, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 2));
  const char* quarters[] = {"I. čtvrtletí", "II. čtvrtletí", "III. čtvrtletí", "IV. čtvrtletí", "Rok"};
  // Quarter q covers pairs 2q + 1 and 2q + 2: the first lies over pairs 3 and 4, and the year, q =
  // 5, over 11 and 12. Pairs 1 and 2 have no heading here, as they hold the base pay and the
  // evaluation.
  for (int q = 1; q <= 5; ++q)
    t.PlaceElement(1, Pair(2 * q + 1, 'Z'), "Nadpis3Z", Pair(2 * q + 2, 'K'), "Nadpis3K",
                   Text(quarters[q - 1], kCentre, 0, 11));
  t.PlaceElement(1, "JmenoZ", "Nadpis4Z", edge, "Nadpis4K", Text("Příjmení a jméno", kLeft));
  for (int i = 1; i <= 12; ++i) {
    // The first two pairs are special; from the third on, odd ones are the gross wage and even
    // ones its average.
    const char* head = i == 1 ? "ZáklPlat" : i == 2 ? "OsOhod" : i % 2 == 1 ? "Hr.mzda" : "Průměr";
    t.PlaceElement(1, Pair(i, 'Z'), "Nadpis4Z", Pair(i, 'K'), "Nadpis4K", Text(head, kRight));
  }

  ChainAnchors(t, 2, {{"Data1Z", 1}, {"Data1K", 15}});
  t.PlaceElement(2, "JmenoZ", "Data1Z", "JmenoK", "Data1K", Column(AA(kPaidWagesNameCode), "Jmeno", kLeft));
  // Fills the employee line from AA60001 to AA60012. The sums use the same column numbers from the
  // bases 62000, 61000 and 63000.
  PairsOf(t, nullptr, false, 2, 60000, "Pole");

  auto& category =
      t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(AA(kPaidWagesCategoryCode), "_OsCis", kLeft)));
  // Set without looking at a company option, so a category starts its own page in any case.
  category.SetOptions(1);
  // The category's header gets its height here but no element; the category is printed in the
  // department's header instead.
  ChainAnchors(t, 5, &category, {{"Data1Z", 20}, {"Data1K", 15}});
  ChainAnchors(t, 6, &category, {{"Data1Z", 10}, {"Data1K", 20}});
  t.PlaceElementInGroup(category, true, "JmenoZ", "Data1Z", edge, "Data1K", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));
  t.PlaceElementInGroup(category, true, "JmenoZ", "Data1Z", "KategK", "Data1K", Text("Kategorie : ", kLeft, kBold));
  // Label and value share one box, the label at its left edge and the category at its right.
  t.PlaceElementInGroup(category, true, "JmenoZ", "Data1Z", "KategK", "Data1K",
                        Column(AA(kPaidWagesCategoryCode), "Kateg", kRight, kBold));
  // The area is passed to match the footer but has no influence, because the group and the true
  // already select it.
  PairsOf(t, &category, true, 6, 62000, "PoleK");

  auto& department =
      t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(AA(kPaidWagesDepartmentCode), "UTVAR", kLeft)));
  department.SetOptions(1);
  ChainAnchors(t, 5, &department, {{"Data1Z", 20}, {"Data1K", 20}});
  // The footer needs a Data1Z and Data1K of its own, since anchors belong to a group and an area;
  // the category's cannot be reused.
  ChainAnchors(t, 6, &department, {{"Data1Z", 10}, {"Data1K", 20}});
  t.PlaceElementInGroup(department, false, "JmenoZ", "Data1Z", "KategK", "Data1K", Text("Kategorie : ", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "JmenoZ", "Data1Z", "KategK", "Data1K",
                        Column(AA(kPaidWagesCategoryCode), "Kateg", kRight, kBold));
  t.PlaceElementInGroup(department, false, "UtvarZ", "Data1Z", "UtvarK", "Data1K", Text("Útvar : ", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "UtvarZ", "Data1Z", "UtvarK", "Data1K",
                        Column(AA(kPaidWagesDepartmentCode), "Utvar", kRight, kBold));
  t.PlaceElementInGroup(department, false, "JmenoZ", "Data1Z", "UtvarK", "Data1K",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));
  t.PlaceElementInGroup(department, true, "JmenoZ", "Data1Z", edge, "Data1K", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 10));
  t.PlaceElementInGroup(department, true, "JmenoZ", "Data1Z", "UtvarK", "Data1K", Text("Útvar : ", kLeft, kBold));
  // The label's box runs on to UtvarK, but the department ends at KategK, 71, so it stays clear of
  // the first figure, which starts at 102.
  t.PlaceElementInGroup(department, true, "JmenoZ", "Data1Z", "KategK", "Data1K",
                        Column(AA(kPaidWagesDepartmentCode), "Utvar", kRight, kBold));
  PairsOf(t, &department, true, 6, 61000, "PoleU");

  ChainAnchors(t, 3, {{"UseckaZ", 5}, {"Data1Z", 5}, {"Data1K", 20}, {"UseckaK", 5}});
  t.PlaceElement(3, "JmenoZ", "Data1Z", edge, "Data1K", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  // The box reaches 146 and so overlaps the first pair, from 102 to 142, where a right-aligned sum
  // is printed. A longer label would collide with it.
  t.PlaceElement(3, "JmenoZ", "Data1Z", "UtvarK", "Data1K", Text("Celkem organizace", kLeft, kBold));
  PairsOf(t, nullptr, false, 3, 63000, "PoleC");
}

}  // namespace

// The caller gets the template through the stream alone; the result of the guarded write is
// discarded.
void BuildPaidWagesByQuarterLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Prehled vyplacenych mezd dle ctvrtleti", FillSaRQPts);
}

}  // namespace pel::reports
