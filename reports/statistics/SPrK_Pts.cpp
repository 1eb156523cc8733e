// The page layout of the earnings by a code of the employee-month (the
// KZAM job code, the accounting category): a code per row, the
// department's totals under its codes, the organisation's at the end; the
// headings of the code, the measure and the average come as report
// parameters.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/SPrK_Pts.h"
#include "reports/statistics/U_S_PrK1.h"
#include "reports/statistics/U_S_PrK2.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

// Shared with the layout by tariff grade, which passes "TarSt" as the code. It adds the column
// edges itself but places its headings on the lines "Nadpis1Z" to "UseckaK" of the page header,
// which both callers chain before the call.
void PlaceEarningsFrame(TptsSestava& t, const std::string& code, TAlignSet money_heading) {
  const std::string codeZ = code + "Z", codeK = code + "K";
  t.AddAnchor(0, "UtvarZ", nullptr, 7);
  // Each entry is an edge, the edge it is measured from and the distance, and refers back to an
  // edge already added. The code column starts 55 from the left though "UtvarK" lies at 140: the
  // two overlap on purpose of the captions, which use the wide span on lines that print no code.
  // The money runs from 200 to 340, the measure from 345 to 485 and the average from 490 to 630,
  // where "Str2K" ends too.
  const std::pair<std::string, std::pair<std::string, int>> columns[] = {
      {"UtvarK", {"UtvarZ", 140}},  {codeZ, {"UtvarZ", 55}},      {codeK, {codeZ, 140}},
      {"MzdPZ", {codeK, 5}},        {"MzdPK", {"MzdPZ", 140}},    {"PrepStZ", {"MzdPK", 5}},
      {"PrepStK", {"PrepStZ", 140}}, {"PrumerZ", {"PrepStK", 5}},  {"PrumerK", {"PrumerZ", 140}},
      {"Str1Z", {"PrumerZ", 95}},   {"Str1K", {"PrumerZ", 115}},  {"Str2Z", {"PrumerZ", 120}},
      {"Str2K", {"PrumerZ", 140}}};
  for (const auto& [name, from] : columns) t.AddAnchorRelative(name, 7, from.second, from.first, nullptr);

  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "PrumerK", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "PrumerK", "Nadpis2K", Parameter(4, kRight, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "PrumerK", "Nadpis2K", Parameter(1, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "PrumerK", "Nadpis3K", Parameter(2, kCentre, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis4Z", "PrumerK", "Nadpis4K", Parameter(3, kCentre, 12));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "PrumerK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  // The parameter numbers do not follow the columns: 7 heads the code, 5 the measure and 6 the
  // average, while the money has a fixed text.
  t.PlaceElement(1, codeZ, "Nadpis5Z", codeK, "Nadpis5K", Parameter(7, kRight, 10));
  t.PlaceElement(1, "MzdPZ", "Nadpis5Z", "MzdPK", "Nadpis5K", Text("Mzdové prostředky", money_heading));
  t.PlaceElement(1, "PrepStZ", "Nadpis5Z", "PrepStK", "Nadpis5K", Parameter(5, kRight, 10));
  t.PlaceElement(1, "PrumerZ", "Nadpis5Z", "PrumerK", "Nadpis5K", Parameter(6, kRight, 10));
}

// Lays the lines of the sections, then the common frame, then the cells, and last the totals. The
// department group is an addition in between: without it the rows and the organisation's totals
// stay as they are.
void FillCodeEarningsLayout(TptsSestava& t, const TCodeEarningsLayout& layout) {
  const std::string code = layout.code_stem;
  // Built the same way as in PlaceEarningsFrame, whose anchors the elements below refer to; the
  // stem is the one link between the two.
  const std::string codeZ = code + "Z", codeK = code + "K";
  t.SetFont("Times New Roman", 10, 0, 0);
  ChainAnchors(t, 1, nullptr,
        {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5}, {"Nadpis3K", 20},
         {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 3}, {"Nadpis5K", 20}, {"UseckaK", 3}});
  ChainAnchors(t, 2, nullptr, {{"DataZ", 3}, {"DataK", 20}});
  ChainAnchors(t, 3, nullptr, {{"UseckaZ", 0}, {"DataZ", 3}, {"DataK", 20}, {"UseckaK", 20}});
  PlaceEarningsFrame(t, code, layout.right_money_heading ? kRight : TAlignSet{});
  t.SetSectionOption(1, nullptr, 10);

  // The stem gives the anchors and the second name the report's column; the element drops the
  // underscore, so "_KZAM_N" is placed as "KZAM_N".
  const std::pair<std::string, std::string> body[] = {{code, layout.code_column},
                                                       {"MzdP", "_MzdP_N"},
                                                       {"PrepSt", "_PrepSt_N"},
                                                       {"Prumer", "_Prumer_N"}};
  for (const auto& [stem, column] : body)
    t.PlaceElement(2, stem + "Z", "DataZ", stem + "K", "DataK", Column(column, column.substr(1), kRight));

  // The totals have shorter names than the columns they stand in: "PrepSt" takes "Stav" and
  // "Prumer" takes "Prum". The department's footer puts "SumaUtvar" before them and the report's
  // end "SumaCelkem", as in "SumaUtvarStav" and "SumaCelkemStav".
  const std::pair<const char*, const char*> sums[] = {{"MzdP", "MzdP"}, {"PrepSt", "Stav"}, {"Prumer", "Prum"}};
  if (layout.by_department) {
    // The template takes over the group and returns the reference that the anchors and elements of
    // its header and footer need.
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
    ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 15}, {"UseckaZ", 5}, {"UseckaK", 5}});
    t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", codeK, "DataK", Text("Útvar :", kLeft, kBold));
    // Both texts are aligned left and their boxes overlap; the caption has the 55 between "UtvarZ"
    // and the code column before the department's number begins.
    t.PlaceElementInGroup(group, false, codeZ, "DataZ", codeK, "DataK", Column("_Utvar", "_Utvar", kLeft, kBold));
    t.PlaceElementInGroup(group, false, "UtvarZ", "UseckaZ", codeK, "UseckaK",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
    ChainAnchors(t, 6, &group, {{"UseckaZ", 5}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 1}});
    t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "PrumerK", "UseckaK",
                          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 2));
    // Goes no further than "UtvarK", 140 from the left, and so ends before the first total at 200.
    t.PlaceElementInGroup(group, true, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Celkem útvar", kLeft, kBold, 10));
    for (const auto& [stem, name] : sums) {
      const std::string column = std::string("SumaUtvar") + name;
      t.PlaceElementInGroup(group, true, std::string(stem) + "Z", "DataZ", std::string(stem) + "K", "DataK",
                            Column(column, column, kRight));
    }
  }
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "PrumerK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
  t.PlaceElement(3, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Organizace celkem", kLeft, kBold, 10));
  for (const auto& [stem, name] : sums) {
    const std::string column = std::string("SumaCelkem") + name;
    t.PlaceElement(3, std::string(stem) + "Z", "DataZ", std::string(stem) + "K", "DataK",
                   Column(column, column, kRight));
  }
}

// Variants 1 to 3 have department blocks; any other value lists the codes straight through. The
// variant is read before the template is written and captured by value.
void BuildKzamEarningsLayout(std::ostream& out) {
  const int variant = KzamVariant();
  (void)WriteTemplateGuarded(out, "Přehled o prům. příjmech dle KZAM, kat.zúčt. a přehled mzd.prostř. dle KZAM",
                             [variant](TptsSestava& t) {
                               FillCodeEarningsLayout(t, {"KZAM", "_KZAM_N", variant >= 1 && variant <= 3, true});
                             });
}

// Same layout as by KZAM code, with the accounting category in the code column and the money
// heading left to the template's alignment. Here the department blocks depend on a flag of the
// report, not on a range of variants.
void BuildAvgEarningsByCategoryLayout(std::ostream& out) {
  const bool by_department = AvgEarningsByCategoryByDepartment();
  (void)WriteTemplateGuarded(out, "Přehled o průměrných příjmech dle kategorie zúčtování",
                             [by_department](TptsSestava& t) {
                               FillCodeEarningsLayout(t, {"KatZuct", "_KatZuct_N", by_department, false});
                             });
}

}  // namespace pel::reports
