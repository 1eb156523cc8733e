// The page layouts of reports 57 and 109: a line per cost centre (three in
// report 109: all, "D " and "TH") and the company totals, which come as
// header parameters.

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/levybases/U_S_Utv.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::levybases {

namespace {

// The value columns in the order of the table's fields, with the element
// texts of report 57 and of the two split lines of report 109.
struct TValueColumn {
  // Base of the anchor names: UtvPtsZ and UtvPtsK turn it into the left and right edge of the
  // column, so both edges must be added as anchors in Fill57 and Fill109.
  const char* stem;
  // Must equal a key that PrepareCostCentreJob adds as a column; the split lines of report 109
  // append D or T to it.
  const char* key;
  // Element name in report 57 and on the first line of report 109.
  const char* name;
  // Used by Fill109 alone, as is name_t, so that the three lines of a centre have distinct element
  // names.
  const char* name_d;
  const char* name_t;
};
// The order is binding for the totals: their parameter numbers are counted off along this array,
// while the row values are found by key.
constexpr TValueColumn kValues[] = {
    {"ZakladSP", "_ZakladSP", "ZakladSP", "ZakladSPD", "ZakladSPT"},
    {"OdvodySP", "_OdvodySP", "_OdvodySP", "_OdvodySPD", "_OdvodySPT"},
    {"PracSP", "_PracSP", "PracSP", "PracSPD", "PracSPT"},
    {"ZakladZP", "_ZakladZP", "ZakladZP", "ZakladZPD", "ZakladZPT"},
    {"OdvodyZP", "_OdvodyZP", "OdvodyZP", "OdvodyZPD", "OdvodyZPT"},
    {"PracZP", "_PracZP", "PracZP", "PracZPD", "PracZPT"},
    {"Celkem", "_OdvZpSp", "Celkem", "CelkemOdvD", "CelkemOdvT"},
    {"CelkPr", "_PracZpSp", "CelkemPrac", "CelkemPracD", "CelkemPracT"}};

// Z marks the left or upper edge and K the right or lower one: "ZakladSP" gives ZakladSPZ at 51
// and ZakladSPK at 131 in report 57, "Data1" gives the top and bottom of a line.
std::string UtvPtsZ(const std::string& stem) { return stem + "Z"; }
std::string UtvPtsK(const std::string& stem) { return stem + "K"; }

// Uses the horizontal anchors by name, so the caller must add them first. The vertical ones are
// chained here in printing order, which is why Nadpis6 stands between Nadpis3 and the column
// headings. UseckaZ and UseckaK enclose the two heading lines.
void PageHeader(TptsSestava& t, bool split) {
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"Nadpis6Z", 5}, {"Nadpis6K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3},
                      {"Nadpis4K", 20}, {"Nadpis5Z", 3}, {"Nadpis5K", 20}, {"UseckaK", 3}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "CelkPrK", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "OdvodyZPZ", "Nadpis2Z", "CelkPrK", "Nadpis2K", Parameter(1, kRight, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "CelkPrK", "Nadpis2K", Parameter(5, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "CelkPrK", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "Nadpis6Z", "CelkPrK", "Nadpis6K", Parameter(4, kCentre, 12));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "CelkPrK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  const auto head = [&t](const std::string& l, const std::string& r, const char* row, const char* text,
                         TAlignSet align) {
    const std::string z = std::string(row) + "Z", k = std::string(row) + "K";
    t.PlaceElement(1, l.c_str(), z.c_str(), r.c_str(), k.c_str(), Text(text, align));
  };
  // Report 109 has no UtvarNK anchor and its first column ends at 46, hence the shortened words;
  // report 57 lets the full words run on to 71.
  if (split) {
    head("UtvarZ", "UtvarK", "Nadpis4", "Náklad.", kLeft);
    head("UtvarZ", "UtvarK", "Nadpis5", "střed.", kRight);
  } else {
    head("UtvarZ", "UtvarNK", "Nadpis4", "Nákladové", kLeft);
    head("UtvarZ", "UtvarNK", "Nadpis5", "středisko", kLeft);
  }
  head("ZakladSPZ", "PracSPK", "Nadpis4", "Sociální pojištění", kCentre);
  head("ZakladZPZ", "PracZPK", "Nadpis4", "Zdravotní pojištění", kCentre);
  head("CelkemZ", "CelkPrK", "Nadpis4", "Celkem pojištění", kCentre);
  // The second names are wider right edges that exist in report 57 alone, such as OdvodySPKo at
  // 201 against 196 for the values. Report 109 falls back to the plain stem with K.
  for (const auto& [stem, wide, text] :
       {std::tuple{"ZakladSP", "ZakladSPK", "základ"}, {"OdvodySP", "OdvodySPKo", "organizace"},
        {"PracSP", "PracSPKp", "pracovník"}, {"ZakladZP", "ZakladZPK", "základ"},
        {"OdvodyZP", "OdvodyZPK0", "organizace"}, {"PracZP", "PracZPKp", "pracovník"},
        {"Celkem", "CelkemK", "organizace"}, {"CelkPr", "CelkPrK", "pracovník"}})
    head(UtvPtsZ(stem), split ? UtvPtsK(stem) : std::string(wide), "Nadpis5", text, kRight);
  t.SetSectionOption(1, nullptr, 10);
}

// The anchors come before PageHeader and the placed elements, which refer to them by name. A
// widened heading edge may touch the next column but not pass it: OdvodySPKo and PracSPZ both lie
// at 201.
void Fill57(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  for (const auto& [name, at] :
       {std::pair{"UtvarZ", 1}, {"UtvarK", 46}, {"UtvarNK", 71}, {"ZakladSPZ", 51}, {"ZakladSPK", 131},
        {"OdvodySPZ", 136}, {"OdvodySPK", 196}, {"OdvodySPKo", 201}, {"PracSPZ", 201}, {"PracSPK", 261},
        {"PracSPKp", 266}, {"PracDSZ", 266}, {"PracDSK", 267}, {"ZakladZPZ", 272}, {"ZakladZPK", 352},
        {"OdvodyZPZ", 357}, {"OdvodyZPK", 417}, {"OdvodyZPK0", 422}, {"PracZPZ", 422}, {"PracZPK", 482},
        {"PracZPKp", 487}, {"CelkemZ", 487}, {"CelkemK", 567}, {"CelkPrZ", 572}, {"CelkPrK", 652},
        {"Str1Z", 607}, {"Str1K", 627}, {"Str2Z", 632}, {"Str2K", 652}})
    t.AddAnchor(at, name, nullptr, 7);
  PageHeader(t, false);
  ChainAnchors(t, 2, {{"DataZ", 10}, {"DataK", 20}});
  t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("_NaklStr", "NaklStr", kRight));
  for (const TValueColumn& c : kValues)
    t.PlaceElement(2, UtvPtsZ(c.stem), "DataZ", UtvPtsK(c.stem), "DataK", Column(c.key, c.name, kRight));
  ChainAnchors(t, 3, {{"Usecka1Z", 10}, {"DataZ", 5}, {"DataK", 20}, {"Usecka1K", 5}});
  t.PlaceElement(3, "UtvarZ", "Usecka1Z", "CelkPrK", "Usecka1K", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(3, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Celkem", kRight, kBold));
  // The eight totals take the parameters 6, 7 and 9 to 14, the places that PrepareCostCentreJob
  // fills for report 57.
  int parameter = 6;
  for (const TValueColumn& c : kValues) {
    if (parameter == 8) ++parameter;  // the empty place before the employees' social levy
    t.PlaceElement(3, UtvPtsZ(c.stem), "DataZ", UtvPtsK(c.stem), "DataK", Parameter(parameter++, kRight, 10));
  }
}

// Section 2 holds three lines for each centre over the same column edges, and section 3 repeats
// the three lines for the company totals. The gap from UtvarK at 46 to ZakladSPZ at 76 is left for
// the marks "D " and "TH".
void Fill109(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  for (const auto& [name, at] :
       {std::pair{"UtvarZ", 1}, {"UtvarK", 46}, {"ZakladSPZ", 76}, {"ZakladSPK", 151}, {"OdvodySPZ", 153},
        {"OdvodySPK", 223}, {"PracSPZ", 228}, {"PracSPK", 288}, {"ZakladZPZ", 293}, {"ZakladZPK", 368},
        {"OdvodyZPZ", 370}, {"OdvodyZPK", 440}, {"PracZPZ", 445}, {"PracZPK", 505}, {"CelkemZ", 510},
        {"CelkemK", 585}, {"CelkPrZ", 590}, {"CelkPrK", 665}, {"Str1Z", 620}, {"Str1K", 640}, {"Str2Z", 645},
        {"Str2K", 665}})
    t.AddAnchor(at, name, nullptr, 7);
  PageHeader(t, true);
  ChainAnchors(t, 2, {{"DataZ", 10}, {"DataK", 20}, {"Data1Z", 5}, {"Data1K", 20}, {"Data2Z", 5}, {"Data2K", 20},
                      {"UseckaK", 10}});
  // The position in this array selects the key suffix, the element name and the block of totals,
  // so the order all, D, T must match the three tables.
  const std::pair<const char*, const char*> lines[] = {{"Data", ""}, {"Data1", "D "}, {"Data2", "TH"}};
  for (int line = 0; line < 3; ++line) {
    const std::string z = UtvPtsZ(lines[line].first), k = UtvPtsK(lines[line].first);
    t.PlaceElement(2, "UtvarZ", z, "UtvarK", k, Column("_NaklStr", "NaklStr", kRight));
    if (line > 0) t.PlaceElement(2, "UtvarK", z, "ZakladSPZ", k, Text(lines[line].second, kRight));
    for (const TValueColumn& c : kValues) {
      const std::string key = std::string(c.key) + (line == 1 ? "D" : line == 2 ? "T" : "");
      const char* name = line == 1 ? c.name_d : line == 2 ? c.name_t : c.name;
      t.PlaceElement(2, UtvPtsZ(c.stem), z, UtvPtsK(c.stem), k, Column(key, name, kRight));
    }
  }
  // Starts at the bottom of the third line, so it closes the group of a centre and not each single
  // line.
  t.PlaceElement(2, "UtvarZ", "Data2K", "CelkPrK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  ChainAnchors(t, 3, {{"Usecka1Z", 10}, {"DataZ", 5}, {"DataK", 20}, {"Data1Z", 5}, {"Data1K", 20},
                      {"Data2Z", 5}, {"Data2K", 20}, {"Usecka1K", 5}});
  t.PlaceElement(3, "UtvarZ", "Usecka1Z", "CelkPrK", "Usecka1K", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  for (int line = 0; line < 3; ++line) {
    const std::string z = UtvPtsZ(lines[line].first), k = UtvPtsK(lines[line].first);
    // The word reaches to ZakladSPZ and is left-aligned, so it shares its line with the
    // right-aligned mark placed next.
    t.PlaceElement(3, "UtvarZ", z, "ZakladSPZ", k, Text("Celkem", kLeft, kBold));
    if (line > 0) t.PlaceElement(3, "UtvarK", z, "ZakladSPZ", k, Text(lines[line].second, kRight, kBold));
    int parameter = 6 + 9 * line;
    for (const TValueColumn& c : kValues) {
      if (parameter == 9 + 9 * line) ++parameter;  // the empty place after the employees' social levy
      t.PlaceElement(3, UtvPtsZ(c.stem), z, UtvPtsK(c.stem), k, Parameter(parameter++, kRight, 10));
    }
  }
}

}  // namespace

// The titles of the two reports differ only in the accents of the first word; spelling them alike
// would give both the same title for a period.
void BuildCostCentreLayout57(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Socialni_a_zdravotní_pojištění_dle_nákl_středisek_" + PeriodTitleSuffix(), Fill57);
}

void BuildCostCentreLayout109(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Sociální_a_zdravotní_pojištění_dle_nákl_středisek_" + PeriodTitleSuffix(), Fill109);
}

}  // namespace pel::reports::levybases
