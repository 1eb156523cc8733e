// The page layout of the holiday periods attached to the payroll ledger.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/U_s_DovMzl.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Horizontal anchors come first because the elements below name them; then come the page header
// (section 1), the rows (section 2) and the groups. An element takes its left, top, right and
// bottom edges from four anchors, so a column is moved or widened at its anchors, not at its
// elements.
void FillDovMzlPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  t.AddAnchor(1, "UtvarZ", nullptr, 7);
  struct Rel {
    const char* name;
    int offset;
    const char* base;
  };
  // Each anchor is measured from one that stands earlier in the list, so the order matters and a
  // changed offset shifts everything measured from it. Counted from UtvarZ, OsCisK is at 50,
  // JmenoZ at 55, JmenoK at 275 and _PrumerK at 690. The page number branches off _HodinyK (605):
  // _StranaL at 625, _LomZ at 655, _LomK at 660.
  for (const Rel& a : {Rel{"UtvarK", 50, "UtvarZ"}, {"UtvarNazZ", 55, "UtvarK"}, {"UtvarNazK", 200, "UtvarNazZ"},
                       {"OsCisZ", 0, "UtvarZ"},     {"OsCisK", 50, "OsCisZ"},   {"JmenoZ", 5, "OsCisK"},
                       {"JmenoK", 220, "JmenoZ"},   {"_OdZ", 5, "JmenoK"},      {"_OdK", 100, "_OdZ"},
                       {"_DoZ", 5, "_OdK"},         {"_DoK", 100, "_DoZ"},      {"_DnyZ", 5, "_DoK"},
                       {"_DnyK", 50, "_DnyZ"},      {"_HodinyZ", 5, "_DnyK"},   {"_HodinyK", 60, "_HodinyZ"},
                       {"_PrumerZ", 5, "_HodinyK"}, {"_PrumerK", 80, "_PrumerZ"}, {"_StranaL", 20, "_HodinyK"},
                       {"_LomZ", 30, "_StranaL"},   {"_LomK", 5, "_LomZ"}})
    t.AddAnchorRelative(a.name, 7, a.offset, a.base, nullptr);

  // UseckaZ and UseckaK stand on either side of the Nadpis5 pair, so the line element spanning
  // them encloses the column captions.
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 3},
                      {"Nadpis5K", 20}, {"UseckaK", 3}});
  t.PlaceElement(1, "_StranaL", "Nadpis1Z", "_LomZ", "Nadpis1K",
                 std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
  t.PlaceElement(1, "_LomZ", "Nadpis1Z", "_LomK", "Nadpis1K", Text("/", kCentre));
  t.PlaceElement(1, "_LomK", "Nadpis1Z", "_PrumerK", "Nadpis1K",
                 std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "_HodinyK", "Nadpis1K", Parameter(0, kLeft, 11));
  // Two parameters share this band: this one keeps to the average's column, the next one ends at
  // _HodinyK, 5 units before it.
  t.PlaceElement(1, "_PrumerZ", "Nadpis2Z", "_PrumerK", "Nadpis2K", Parameter(3, kRight, 11));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "_HodinyK", "Nadpis2K", Parameter(1, kLeft, 11));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "_PrumerK", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "Nadpis4Z", "_PrumerK", "Nadpis4K", Parameter(4, kCentre, 12));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "_PrumerK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 3, 10));
  t.PlaceElement(1, "OsCisZ", "Nadpis5Z", "OsCisK", "Nadpis5K", Text("OsČís", kRight));
  t.PlaceElement(1, "JmenoZ", "Nadpis5Z", "JmenoK", "Nadpis5K", Text("Jméno", kLeft));
  // The captions use the same anchor pairs and right alignment as the row values in section 2,
  // which keeps each heading over its figures.
  for (const auto& [z, k, caption] :
       {std::tuple{"_OdZ", "_OdK", "Datum Od"}, {"_DoZ", "_DoK", "Datum Do"}, {"_DnyZ", "_DnyK", "Dny"},
        {"_HodinyZ", "_HodinyK", "Hodiny"}, {"_PrumerZ", "_PrumerK", "Průměr"}})
    t.PlaceElement(1, z, "Nadpis5Z", k, "Nadpis5K", Text(caption, kRight));
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}});
  t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", Column("_OsCis", "_OsCis", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "JmenoTituly", kLeft));
  for (const auto& [z, k, column] : {std::tuple{"_OdZ", "_OdK", "_Od"}, {"_DoZ", "_DoK", "_Do"},
                                     {"_DnyZ", "_DnyK", "_Dny"}, {"_HodinyZ", "_HodinyK", "_Hodiny"},
                                     {"_PrumerZ", "_PrumerK", "Y38c"}})
    t.PlaceElement(2, z, "DataZ", k, "DataK", Column(column, column, kRight));

  // The department (or, paging per employee, the employee) heads its rows.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_UtvarNeboOsCis", "_Skupina", kLeft)));
  ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 15}, {"Usecka1Z", 5}, {"Usecka1K", 5}});
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Útvar", kLeft, kBold));
  // The number's cell reaches to JmenoK, but the name begins at UtvarNazZ, 50 units to the right
  // of JmenoZ, so the number has those 50 units to itself.
  t.PlaceElementInGroup(group, false, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("Y1b", "_Utvar", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarNazZ", "DataZ", "UtvarNazK", "DataK",
                        Column("NUT02", "SKUPINAUTVARNEBOOSCIS", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarZ", "Usecka1Z", "UtvarNazK", "Usecka1K",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 3, 2));
  // This second group prints nothing of its own; it exists for its paging option, which is read
  // once, while the template is being filled.
  auto& paging = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Strankuj", "_Strankuj", kLeft)));
  paging.SetOptions(HolidayPeriodsPaging() != 0 ? 1 : 0);
}

}  // namespace

// The fill function is handed over, not called here, and the result of the writing is dropped, so
// a caller learns nothing from this function about success.
void BuildHolidayPeriodsLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Srážky na úhradu dluhu zaměstnance", FillDovMzlPts);
}

}  // namespace pel::reports
