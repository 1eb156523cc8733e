// The page layout of the paid wages by month: a line per employee with the
// base pay, the evaluation, the twelve months and the average; a page per
// category and per department with their sums in the footers.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_SaRm.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Gives the plain number after the letters, so AA(60000 + 7) is "AA60007".
std::string AA(int code) { return "AA" + std::to_string(code); }
// Two-digit numbering with the edge letter at the end: pair 7 has the anchors "CtsSloup07Z" and
// "CtsSloup07K".
std::string Pair(int i, char edge) { return std::string("CtsSloup") + (i < 10 ? "0" : "") + std::to_string(i) + edge; }

// Lays out fifteen column pairs and repeats them in the employee line and, less the last two, in
// the sums of the category, the department and the company. Pairs 1 to 12 are the months and 13
// the average, while 14 and 15 are the base pay and the evaluation.
void FillSaRmPts(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  t.AddAnchor(1, "JmenoZ", nullptr, 7);
  t.AddAnchor(101, "JmenoK", nullptr, 7);
  t.AddAnchor(71, "KategK", nullptr, 7);
  t.AddAnchor(76, "UtvarZ", nullptr, 7);
  t.AddAnchor(146, "UtvarK", nullptr, 7);
  // Pairs 14 and 15 stand to the left of pair 1 despite their numbers, at 106 to 156 and 157 to
  // 197. The loops can so run from 1 over the summed columns and stop before these two.
  t.AddAnchor(106, Pair(14, 'Z').c_str(), nullptr, 7);
  t.AddAnchor(156, Pair(14, 'K').c_str(), nullptr, 7);
  t.AddAnchor(157, Pair(15, 'Z').c_str(), nullptr, 7);
  t.AddAnchor(197, Pair(15, 'K').c_str(), nullptr, 7);
  // Columns are 40 wide and 1 apart: month 1 starts at 198, month 12 at 649 and the average at
  // 690, ending at 730.
  for (int i = 1; i <= 13; ++i) {
    const int left = 198 + (i - 1) * 41;
    t.AddAnchor(left, Pair(i, 'Z').c_str(), nullptr, 7);
    t.AddAnchor(left + 40, Pair(i, 'K').c_str(), nullptr, 7);
  }
  // Repeats the loop's formula for i = 12, giving 649, so that Str2K falls on 730, the right edge
  // of the average. A change of the start or the step has to be made in both places.
  const int pair12 = 198 + 11 * 41;
  for (const auto& [name, at] : {std::pair{"Str1Z", 36}, {"Str1K", 56}, {"Str2Z", 61}, {"Str2K", 81}})
    t.AddAnchor(pair12 + at, name, nullptr, 7);
  // The string needs a name because edge points into it and is used down to the end of the
  // function; a pointer taken from the temporary would dangle at once.
  const std::string right = Pair(13, 'K');
  const char* edge = right.c_str();

  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"UseckaZ", 20},
                      {"Nadpis3Z", 3}, {"Nadpis3K", 15}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"UseckaK", 10}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "JmenoZ", "Nadpis1Z", edge, "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "JmenoZ", "Nadpis2Z", edge, "Nadpis2K", Parameter(1, kCentre, 12));
  t.PlaceElement(1, "JmenoZ", "Nadpis2Z", edge, "Nadpis2K", Parameter(3, kRight, 12));
  t.PlaceElement(1, "JmenoZ", "UseckaZ", edge, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 2));
  // Centred over the months and the average, from 198 to 730, and not over the base pay and the
  // evaluation.
  t.PlaceElement(1, Pair(1, 'Z').c_str(), "Nadpis3Z", edge, "Nadpis3K", Parameter(2, kCentre, 12));
  t.PlaceElement(1, "JmenoZ", "Nadpis4Z", edge, "Nadpis4K", Text("Příjmení a jméno", kLeft));
  // The box always begins at JmenoZ and the text is right-aligned, so just the pair's right edge
  // sets its place. A caption wider than its column spreads to the left over its neighbour.
  const auto head = [&t](int pair, const std::string& text) {
    t.PlaceElement(1, "JmenoZ", "Nadpis4Z", Pair(pair, 'K').c_str(), "Nadpis4K", Text(text, kRight));
  };
  head(14, "ZáklPlat");
  head(15, "OsOhod");
  // The month captions are the bare numbers, "1." to "12.".
  for (int i = 1; i <= 12; ++i) head(i, std::to_string(i) + ".");
  head(13, "Průměr");

  ChainAnchors(t, 2, {{"Data1Z", 1}, {"Data1K", 15}});
  t.PlaceElement(2, "JmenoZ", "Data1Z", "JmenoK", "Data1K", Column(AA(kPaidWagesNameCode), "Jmeno", kLeft));
  // The one row with all fifteen figures; the element Pole14 from AA60014 is the base pay and
  // Pole15 from AA60015 the evaluation.
  for (int i = 1; i <= 15; ++i)
    t.PlaceElement(2, Pair(i, 'Z').c_str(), "Data1Z", Pair(i, 'K').c_str(), "Data1K",
                   Column(AA(60000 + i), "Pole" + std::to_string(i), kRight));

  auto& category = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(AA(kPaidWagesCategoryCode), "_Sklm", kLeft)));
  // Fixed at 1, so the page break per category depends on no company option.
  category.SetOptions(1);
  // Reserves the header's height although no element is placed in it; the category's name appears
  // in the department's header.
  ChainAnchors(t, 5, &category, {{"Data1Z", 20}, {"Data1K", 15}});
  ChainAnchors(t, 6, &category, {{"Data1Z", 10}, {"Data1K", 20}});
  t.PlaceElementInGroup(category, true, "JmenoZ", "Data1Z", edge, "Data1K", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));
  t.PlaceElementInGroup(category, true, "JmenoZ", "Data1Z", "KategK", "Data1K", Text("Kategorie : ", kLeft, kBold));
  t.PlaceElementInGroup(category, true, "JmenoZ", "Data1Z", "KategK", "Data1K",
                        Column(AA(kPaidWagesCategoryCode), "Kateg", kRight, kBold));
  // Stops at 13, because the base pay and the evaluation have no sums. The codes are AA62001 to
  // AA62013.
  for (int i = 1; i <= 13; ++i)
    t.PlaceElementInGroup(category, true, Pair(i, 'Z').c_str(), "Data1Z", Pair(i, 'K').c_str(), "Data1K",
                          Column(AA(62000 + i), "PoleK" + std::to_string(i), kRight));

  // A second group with its own header and footer anchors. It names the category as well as the
  // department, so a page shows both.
  auto& department =
      t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(AA(kPaidWagesDepartmentCode), "UTVAR", kLeft)));
  department.SetOptions(1);
  ChainAnchors(t, 5, &department, {{"Data1Z", 20}, {"Data1K", 20}});
  ChainAnchors(t, 6, &department, {{"Data1Z", 10}, {"Data1K", 20}});
  t.PlaceElementInGroup(department, false, "JmenoZ", "Data1Z", "KategK", "Data1K", Text("Kategorie : ", kLeft, kBold));
  // Right-aligned in the same box as its label, from 1 to 71, and the department's box begins at
  // 76.
  t.PlaceElementInGroup(department, false, "JmenoZ", "Data1Z", "KategK", "Data1K",
                        Column(AA(kPaidWagesCategoryCode), "Kateg", kRight, kBold));
  t.PlaceElementInGroup(department, false, "UtvarZ", "Data1Z", "UtvarK", "Data1K", Text("Útvar : ", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "UtvarZ", "Data1Z", "UtvarK", "Data1K",
                        Column(AA(kPaidWagesDepartmentCode), "Utvar", kRight, kBold));
  t.PlaceElementInGroup(department, false, "JmenoZ", "Data1Z", "UtvarK", "Data1K",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));
  t.PlaceElementInGroup(department, true, "JmenoZ", "Data1Z", edge, "Data1K", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 10));
  // This box ends at 146, over the base pay column, which stays empty in the footers; the first
  // sum starts at 198.
  t.PlaceElementInGroup(department, true, "JmenoZ", "Data1Z", "UtvarK", "Data1K", Text("Útvar : ", kLeft, kBold));
  t.PlaceElementInGroup(department, true, "JmenoZ", "Data1Z", "KategK", "Data1K",
                        Column(AA(kPaidWagesDepartmentCode), "Utvar", kRight, kBold));
  // The same thirteen columns as the category's sums, with the base 61000 and the names PoleU1 to
  // PoleU13.
  for (int i = 1; i <= 13; ++i)
    t.PlaceElementInGroup(department, true, Pair(i, 'Z').c_str(), "Data1Z", Pair(i, 'K').c_str(), "Data1K",
                          Column(AA(61000 + i), "PoleU" + std::to_string(i), kRight));

  ChainAnchors(t, 3, {{"UseckaZ", 5}, {"Data1Z", 5}, {"Data1K", 20}, {"UseckaK", 5}});
  t.PlaceElement(3, "JmenoZ", "Data1Z", edge, "Data1K", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  t.PlaceElement(3, "JmenoZ", "Data1Z", "UtvarK", "Data1K", Text("Celkem organizace", kLeft, kBold));
  // The company's sums come from AA63001 to AA63013. A level's base and the column number make up
  // the code, so a new summed column needs its number at all four levels.
  for (int i = 1; i <= 13; ++i)
    t.PlaceElement(3, Pair(i, 'Z').c_str(), "Data1Z", Pair(i, 'K').c_str(), "Data1K",
                   Column(AA(63000 + i), "PoleC" + std::to_string(i), kRight));
}

}  // namespace

// What the guarded write returns is ignored, so this function passes no sign of failure on.
void BuildPaidWagesByMonthLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Prehled vyplacenych mezd dle mesicu", FillSaRmPts);
}

}  // namespace pel::reports
