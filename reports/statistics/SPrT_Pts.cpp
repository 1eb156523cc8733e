// The page layout of the average earnings by tariff grade: a grade per row
// under its department (variants 1 and 2), the used grades with their sums
// at the report's end, the organisation's totals last. In the split
// variants the left half of the wage and headcount columns carries D, the
// right half THP, and the average is that of both together.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/SPrK_Pts.h"
#include "reports/statistics/U_S_PrT.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Elements the template aligns as it does by default.
constexpr TAlignSet kDefault{};

// The edges of the i-th used grade at the report's end, counted from 1.
std::string EndRow(int i, char edge) { return NumberedAnchor("CtsData", i, edge); }

// Two independent choices shape the layout. `blocks` adds the data rows and the department group,
// without which the report consists of its end alone; `split` adds the D half to the wage and
// headcount columns and a second heading line. The grades at the end come as parameters, the rows
// and totals as columns.
void FillSPrTPts(TptsSestava& t) {
  const int variant = AvgEarningsByGradeVariant();
  const bool split = GradeSplitVariant(variant);
  const bool blocks = variant == 1 || variant == 2;
  const int used = AvgEarningsByGradeUsed();
  t.SetFont("Times New Roman", 10, 0, 0);

  TAnchorChain header = {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20},
                         {"Nadpis3Z", 5},  {"Nadpis3K", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20},
                         {"UseckaZ", 20},  {"Nadpis5Z", 3},  {"Nadpis5K", 20}};
  // The line for "D" and "THP" goes in before "UseckaK", so that the box around the headings
  // closes below it.
  if (split) header.insert(header.end(), {{"Nadpis6Z", 3}, {"Nadpis6K", 20}});
  header.push_back({"UseckaK", 3});
  ChainAnchors(t, 1, nullptr, header);
  if (blocks) ChainAnchors(t, 2, nullptr, {{"DataZ", 3}, {"DataK", 15}});
  TAnchorChain end;
  // The first grade starts 10 down and the next ones 3 below the last, each 20 high.
  for (int i = 1; i <= used; ++i) {
    end.push_back({EndRow(i, 'Z'), i == 1 ? 10 : 3});
    end.push_back({EndRow(i, 'K'), 20});
  }
  // With two grades the rows end at 53 and the rule starts at 58. With none the rule takes the 10
  // the first row would have had, so the totals do not stick to the top of the section.
  end.insert(end.end(), {{"UseckaZ", used > 0 ? 5 : 10}, {"DataZ", 3}, {"DataK", 20}, {"UseckaK", 20}});
  ChainAnchors(t, 3, nullptr, end);

  // The split variants halve the wage and headcount columns.
  PlaceEarningsFrame(t, "TarSt", kDefault);
  // The wage and headcount columns are 140 wide, so 70 is their middle. These edges rest on
  // "MzdPZ" and "PrepStZ" and therefore come after PlaceEarningsFrame, which adds them.
  const std::pair<const char*, std::pair<const char*, int>> halves[] = {
      {"UtvarK1", {"UtvarZ", 90}}, {"MzdPTHP", {"MzdPZ", 70}}, {"PrepStTHP", {"PrepStZ", 70}}};
  for (const auto& [name, from] : halves) t.AddAnchorRelative(name, 7, from.second, from.first, nullptr);

  if (split) {
    for (const char* stem : {"MzdP", "PrepSt"}) {
      const std::string z = std::string(stem) + "Z";
      // "THP" has the whole column and "D" its left half, the same boxes as the figures below
      // them.
      t.PlaceElement(1, z, "Nadpis6Z", std::string(stem) + "K", "Nadpis6K", Text("THP", kDefault));
      t.PlaceElement(1, z, "Nadpis6Z", std::string(stem) + "THP", "Nadpis6K", Text("D", kDefault));
    }
  }
  if (blocks) t.SetSectionOption(1, nullptr, 10);

  if (blocks) {
    const std::pair<const char*, const char*> body[] = {
        {"TarSt", "_TarSt_N"}, {"MzdP", "_MzdP_N"}, {"PrepSt", "_PrepSt_N"}};
    // `column + 1` steps over the underscore of the literal: "_TarSt_N" gives the element
    // "TarSt_N".
    for (const auto& [stem, column] : body)
      t.PlaceElement(2, std::string(stem) + "Z", "DataZ", std::string(stem) + "K", "DataK",
                     Column(column, column + 1, kRight));
    const char* average = split ? "_Prumer_D" : "_Prumer_N";
    t.PlaceElement(2, "PrumerZ", "DataZ", "PrumerK", "DataK", Column(average, average + 1, kRight));
    if (split) {
      // Lies within the box of "_MzdP_N", which spans the full column. Both are aligned right, so
      // this one ends at the middle and the other at the column's edge, and they print side by
      // side.
      t.PlaceElement(2, "MzdPZ", "DataZ", "MzdPTHP", "DataK", Column("_MzdP_D", "MzdP_D", kRight));
      t.PlaceElement(2, "PrepStZ", "DataZ", "PrepStTHP", "DataK", Column("_PrepSt_D", "PrepSt_D", kRight));
    }
  }

  for (int i = 1; i <= used; ++i) {
    const std::string z = EndRow(i, 'Z'), k = EndRow(i, 'K');
    // Each grade owns six parameters from 8 on, after the 0 to 7 of the frame: grade, wage, D
    // wage, headcount, D headcount, average. The first grade has 8 to 13, the second 14 to 19. The
    // step stays six without the split, where the two D numbers are just not placed, so the report
    // has to number its parameters the same way in each variant.
    const int base = 6 * (i - 1);
    const std::pair<const char*, int> cells[] = {{"TarSt", 8}, {"MzdP", 9}, {"PrepSt", 11}, {"Prumer", 13}};
    for (const auto& [stem, n] : cells)
      t.PlaceElement(3, std::string(stem) + "Z", z, std::string(stem) + "K", k, Parameter(n + base, kRight, 10));
    if (split) {
      t.PlaceElement(3, "MzdPZ", z, "MzdPTHP", k, Parameter(10 + base, kRight, 10));
      t.PlaceElement(3, "PrepStZ", z, "PrepStTHP", k, Parameter(12 + base, kRight, 10));
    }
  }
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "PrumerK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
  t.PlaceElement(3, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Organizace celkem", kLeft, kBold, 10));
  t.PlaceElement(3, "MzdPZ", "DataZ", "MzdPK", "DataK", Column("SumaCelkemMzdP", "SumaCelkemMzdP", kRight));
  t.PlaceElement(3, "PrepStZ", "DataZ", "PrepStK", "DataK", Column("SumaCelkemStav", "SumaCelkemStav", kRight));
  // The D totals repeat the halves of the rows above. The average has no halves: the split swaps
  // in the column "SumaCelkemPrum_D" over the full width.
  if (split) {
    t.PlaceElement(3, "MzdPZ", "DataZ", "MzdPTHP", "DataK", Column("SumaCelkemMzdP_D", "SumaCelkemMzdP_D", kRight));
    t.PlaceElement(3, "PrepStZ", "DataZ", "PrepStTHP", "DataK",
                   Column("SumaCelkemStav_D", "SumaCelkemStav_D", kRight));
    t.PlaceElement(3, "PrumerZ", "DataZ", "PrumerK", "DataK", Column("SumaCelkemPrum_D", "SumaCelkemPrum_D", kRight));
  } else {
    t.PlaceElement(3, "PrumerZ", "DataZ", "PrumerK", "DataK", Column("SumaCelkemPrum", "SumaCelkemPrum", kRight));
  }
  if (blocks) t.SetSectionOption(3, nullptr, 1);

  // From here on everything belongs to the department group; the other variants end with the
  // organisation's totals.
  if (!blocks) return;
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "Utvar", kLeft)));
  ChainAnchors(t, 5, &group, {{"DataZ", 25}, {"DataK", 15}, {"UseckaZ", 5}, {"UseckaK", 5}});
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "TarStK", "DataK", Text("Útvar :", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "TarStZ", "DataZ", "TarStK", "DataK", Column("_Utvar", "_Utvar", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarZ", "UseckaZ", "TarStK", "UseckaK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
  ChainAnchors(t, 6, &group, {{"UseckaZ", 5}, {"DataZ", 5}, {"DataK", 15}, {"UseckaK", 10}});
  t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "PrumerK", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 10));
  t.PlaceElementInGroup(group, true, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Celkem útvar", kLeft, kBold, 10));
  // The span and column of each department total. The wage and headcount are common to both forms;
  // the split adds its own average and the two D halves, five entries in place of three.
  std::vector<std::pair<std::pair<const char*, const char*>, const char*>> sums = {
      {{"MzdPZ", "MzdPK"}, "SumaUtvarMzdP"}, {{"PrepStZ", "PrepStK"}, "SumaUtvarStav"}};
  if (split) {
    sums.push_back({{"PrumerZ", "PrumerK"}, "SumaUtvarPrum_D"});
    sums.push_back({{"MzdPZ", "MzdPTHP"}, "SumaUtvarMzdP_D"});
    sums.push_back({{"PrepStZ", "PrepStTHP"}, "SumaUtvarStav_D"});
  } else {
    sums.push_back({{"PrumerZ", "PrumerK"}, "SumaUtvarPrum"});
  }
  for (const auto& [span, column] : sums)
    t.PlaceElementInGroup(group, true, span.first, "DataZ", span.second, "DataK", Column(column, column, kRight));
}

}  // namespace

// The variant and the number of used grades are read during the filling, so the report has to have
// counted its grades before this call.
void BuildAvgEarningsByGradeLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Přehled o prům. příjmech dle tar. st.", FillSPrTPts);
}

}  // namespace pel::reports
