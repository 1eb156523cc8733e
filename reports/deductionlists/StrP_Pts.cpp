// The page template "Srážky stravenky" of the meal-voucher signature list:
// the first column and the group by department ("Útvar") or cost centre
// ("Nákl.stř.") for the orders 2 to 5, a page per group for 3 and 5.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/deductionlists/U_S_StrP.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/LayoutTables.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::deductionlists {

namespace {

// The report's totals, named as the engine's sums.
constexpr const char* kGroupSums[] = {"_SumaPocetUtvar", "_SumaCastkaUtvar"};
// Index 0 is the count and index 1 the amount. PrepareMealVoucherJob adds columns under the same
// literal names, so a name changed here must be changed there too.
constexpr const char* kTotalSums[] = {"_SumaPocetCelkem", "_SumaCastkaCelkem"};

// Each element is tied to four named anchors: left, top, right, bottom. Area 7 holds the
// horizontal anchors, 1 the heading, 2 the line of a deduction, 3 the end of the report, and 5 and
// 6 a group's header and footer. An anchor has to exist under its exact name in the area where an
// element uses it.
void FillStrPPts(TptsSestava& t, int v) {
  // Order 1, like a number outside 1 to 5, gives the ungrouped page without the first column.
  const bool grouped = v >= 2 && v <= 5;
  const bool by_centre = v == 4 || v == 5;
  const std::string label = by_centre ? "Nákl.stř." : "Útvar";
  // Must be the column PrepareMealVoucherJob registers first for the same order: "Y59b" for 4 and
  // 5, otherwise "Y1b".
  const std::string key_column = by_centre ? "Y59b" : "Y1b";
  t.SetFont("Times New Roman", 10, 0, 0);

  ChainListColumns(t, 3, grouped,
                   {{"OsCisK", 50}, {"JmenoZ", 10}, {"JmenoK", 150}, {"CisDoklZ", 1}, {"CisDoklK", 60},
                    {"SplatkaZ", 10}, {"SplatkaK", 60}, {"PodpisZ", 10}, {"PodpisK", 300}});
  // These four are measured from "PodpisZ", so the column chain has to come first. "Str2K" at 300
  // falls on the right edge of the signature column, which is 300 wide.
  for (const auto& [name, offset] : {std::pair{"Str1Z", 255}, {"Str1K", 275}, {"Str2Z", 280}, {"Str2K", 300}})
    t.AddAnchorRelative(name, 7, offset, "PodpisZ", nullptr);

  PlaceListHeading(t, "PodpisK", "PodpisZ");
  if (grouped) t.PlaceElement(1, "UtvarZ", "Nadpis5Z", "UtvarK", "Nadpis5K", Text(label, kLeft));
  t.PlaceElement(1, "OsCisZ", "Nadpis5Z", "OsCisK", "Nadpis5K", Text("OsČís", kRight));
  t.PlaceElement(1, "JmenoZ", "Nadpis5Z", "JmenoK", "Nadpis5K", Text("Jméno", kLeft));
  t.PlaceElement(1, "CisDoklZ", "Nadpis5Z", "CisDoklK", "Nadpis5K", Text("Poč.strav.", kRight));
  t.PlaceElement(1, "SplatkaZ", "Nadpis5Z", "SplatkaK", "Nadpis5K", Text("Částka", kRight));
  t.PlaceElement(1, "PodpisZ", "Nadpis5Z", "PodpisK", "Nadpis5K", Text("Podpis zaměstnance", kCentre));
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 25}});
  if (grouped)
    t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK",
                   Column(key_column, by_centre ? "STREDZUCT" : "UTVAR", kRight));
  t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", Column("Y1a", "OSCIS", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
  t.PlaceElement(2, "CisDoklZ", "DataZ", "CisDoklK", "DataK", Column("sCisD", "", kRight));
  t.PlaceElement(2, "SplatkaZ", "DataZ", "SplatkaK", "DataK", Column("sSraz", "", kRight));
  // No data stands behind this cell; it is the drawn line on which the employee signs.
  t.PlaceElement(2, "PodpisZ", "DataZ", "PodpisK", "DataK", TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, 8, 1, 2));

  // The group breaks on the same key at which BuildMealVoucherLines restarts its group sums. If
  // the two keys differed, a footer would show sums of another grouping.
  if (grouped) {
    const std::string key_text = by_centre ? "StredZuct" : "Utvar";
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(key_column, key_text, kRight)));
    // The only difference between orders 2 and 3, and between 4 and 5: their keys and texts are
    // the same.
    group.SetOptions(v == 3 || v == 5 ? 1 : 0);
    // Passing the group keeps its anchors apart from those of other areas, so "DataZ" and "DataK"
    // can be used again. The header text runs from 5 to 25.
    t.AddAnchor(5, "DataZ", &group, 5);
    t.AddAnchorRelative("DataK", 5, 20, "DataZ", &group);
    t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text(label, kLeft, kBold));
    t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "OsCisK", "DataK",
                          Column(key_column, key_text, kRight, kBold));
    t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "OsCisK", "DataK",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
    // Footer positions follow by steps: 10 for the upper line edge, 15 and 35 for the text, 40 for
    // the lower edge.
    t.AddAnchor(10, "UseckaZ", &group, 6);
    t.AddAnchorRelative("DataZ", 6, 5, "UseckaZ", &group);
    t.AddAnchorRelative("DataK", 6, 20, "DataZ", &group);
    t.AddAnchorRelative("UseckaK", 6, 5, "DataK", &group);
    t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "PodpisK", "UseckaK",
                          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 2));
    t.PlaceElementInGroup(group, true, "UtvarZ", "DataZ", "OsCisK", "DataK",
                          Text(by_centre ? "Celkem nákl.stř. -" : "Celkem útvar -", kLeft, kBold));
    t.PlaceElementInGroup(group, true, "JmenoZ", "DataZ", "JmenoK", "DataK",
                          Column(key_column, key_text, kLeft, kBold));
    // The column carries a running sum, so the value on the group's last line is the sum of the
    // whole group.
    t.PlaceElementInGroup(group, true, "CisDoklZ", "DataZ", "CisDoklK", "DataK",
                          Column(kGroupSums[0], "SumaUtvar", kRight, kBold));
    t.PlaceElementInGroup(group, true, "SplatkaZ", "DataZ", "SplatkaK", "DataK",
                          Column(kGroupSums[1], "SumaUtvar", kRight, kBold));
  }

  // The numbers are steps from the anchor before, as in the group footer: 10, 15, 35 and 40.
  ChainAnchors(t, 3, {{"UseckaZ", 10}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 5}});
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "PodpisK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
  t.PlaceElement(3, "UtvarZ", "DataZ", "JmenoK", "DataK", Text("Celkem organizace:", kLeft, kBold));
  t.PlaceElement(3, "CisDoklZ", "DataZ", "CisDoklK", "DataK", Column(kTotalSums[0], "SumaCelkem", kRight, kBold));
  t.PlaceElement(3, "SplatkaZ", "DataZ", "SplatkaK", "DataK", Column(kTotalSums[1], "SumaCelkem", kRight, kBold));
}

}  // namespace

// The order is captured by value and decides the grouping, the label and the page break.
void BuildMealVoucherSignatureLayout(std::ostream& out, int sort_line) {
  (void)WriteTemplateGuarded(out, "Srážky stravenky", [sort_line](TptsSestava& t) { FillStrPPts(t, sort_line); });
}

}  // namespace pel::reports::deductionlists
