// The page layout of "Rezerva na dovolenou".

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/U_S_DoA.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::doa {

namespace {
// The two edges of a column share its stem: "Utvar" gives the left edge "UtvarZ" and the right
// edge "UtvarK".
std::string DoAPtsZ(const char* a) { return std::string(a) + "Z"; }
std::string DoAPtsK(const char* a) { return std::string(a) + "K"; }
}  // namespace

// Places the anchors first, since elements refer to them by name, then fills section 1 (the
// headings), section 2 (one row of data) and section 3 (the totals and notes). Anchors added with
// 7 are the horizontal positions shared by all three sections; the vertical ones belong to the
// section whose number they were added with, which is why UseckaZ and DataZ can each occur twice.
void BuildHolidayReserveLayout(std::ostream& out) {
  const bool names = HolidayReserveLayoutDepartmentNames();
  const std::string date = HolidayReserveLayoutDate();
  (void)WriteTemplateGuarded(out, "Rezerva na dovolenou", [&](TptsSestava& t) {
    t.SetPageFormat(0, 826, 1169, 10, 10, 10, 10, 1, 0);
    t.SetFont("Fulvia Condensed", 9, 0, 0);
    std::string last;
    // Adds one column: its left edge lies `gap` after the anchor `after`, its right edge `width`
    // further on. Utvar runs from 1 to 43, OsCis from 44 to 78 and Jmeno from 80 to 180. An empty
    // `after` starts the chain.
    auto pair = [&](const char* a, int gap, int width, const std::string& after) {
      if (after.empty()) t.AddAnchor(gap, DoAPtsZ(a), nullptr, 7);
      else t.AddAnchorRelative(DoAPtsZ(a), 7, gap, after, nullptr);
      t.AddAnchorRelative(DoAPtsK(a), 7, width, DoAPtsZ(a), nullptr);
      // This assignment has to stay at the end: callers pass `last` itself as `after`, so an
      // earlier change would alter the reference still needed above.
      last = DoAPtsK(a);
    };
    pair("Utvar", 1, 42, "");
    pair("OsCis", 1, 34, last);
    pair("Jmeno", 2, 100, last);
    // A second right edge for the total's label, at 138 instead of 43. It is added outside `pair`,
    // so the chain of columns goes on from JmenoK.
    t.AddAnchorRelative("Utvar1CelkK", 7, 60, "OsCisK", nullptr);
    for (const char* a : {"DovZustat2020", "DovCerpani2020", "DovZustatLonskaHod", "DovCerpaniLonskaHod",
                          "DovNarokHodUpravaHod", "DovDodatkovaHod", "DovPrevodHod", "DovKraceniHod", "DovCerpaniHod"})
      pair(a, 1, 30, last);
    pair("ZustVMes", 1, 47, last);
    pair("Prumer", 1, 45, last);
    for (const char* a : {"DohUcet", "DohOdvodS", "DohOdvodZ", "DohSuma"}) pair(a, 1, 59, last);
    // Negative offsets count back from the right edge of the last column, so the page numbers
    // follow it when widths change. With that edge at 793 they take 758 to 768 and 773 to 793,
    // with the slash between.
    for (const auto& [name, at] : {std::pair{"Str1Z", -35}, {"Str1K", -25}, {"Str2Z", -20}, {"Str2K", 0}})
      t.AddAnchorRelative(name, 7, at, "DohSumaK", nullptr);

    // Each distance counts from the anchor before it: Nadpis1Z is at 1, Nadpis1K at 21, Nadpis2Z
    // at 26. Inserting a step moves everything below it.
    ChainAnchors(t, 1, {{"Nadpis1Z", 1}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                        {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"Nadpis5Z", 1},
                        {"Nadpis5K", 20}, {"UseckaK", 3}});
    // The anchors are given in the order left, top, right, bottom.
    t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                   std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
    t.PlaceElement(1, "Str1K", "Nadpis1Z", "Str2Z", "Nadpis1K", Text("/", kCentre));
    t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                   std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
    // Ends at Str1Z, so that this text leaves the page numbers free.
    t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "Str1Z", "Nadpis1K", Parameter(0, kLeft, 12));
    t.PlaceElement(1, "DovZustat2020Z", "Nadpis2Z", "DohSumaK", "Nadpis2K", Parameter(3, kRight, 12));
    t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "DovZustat2020Z", "Nadpis2K", Parameter(1, kLeft, 12));
    t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "DohSumaK", "Nadpis3K", Parameter(2, kCentre, 14));
    // One element draws both rules: its box encloses the two rows of column headings, with a line
    // along the top and the bottom.
    t.PlaceElement(1, "UtvarZ", "UseckaZ", "DohSumaK", "UseckaK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    // Only "Nadpis4Z" selects the upper heading row; another value of `row` gets the bottom edge
    // of the lower one.
    auto head = [&](const char* from, const char* to, const char* row, const char* text, TAlignSet align) {
      t.PlaceElement(1, from, row, to, std::string(row) == "Nadpis4Z" ? "Nadpis4K" : "Nadpis5K", Text(text, align));
    };
    // The alignment follows the same flag as the data column in section 2, so heading and values
    // stay in line: names to the left, otherwise to the right.
    head("UtvarZ", "UtvarK", "Nadpis4Z", "Útvar", names ? kLeft : kRight);
    head("OsCisZ", "OsCisK", "Nadpis4Z", "Os.Číslo", kLeft);
    head("JmenoZ", "JmenoK", "Nadpis4Z", "Příjmení a jméno", kLeft);
    head("DovZustat2020Z", "DovCerpani2020K", "Nadpis4Z", "Za 2020(dny)", kLeft);
    head("DovZustatLonskaHodZ", "DovCerpaniLonskaHodK", "Nadpis4Z", "Min. roky(hod)", kCentre);
    head("DovNarokHodUpravaHodZ", "DovCerpaniHodK", "Nadpis4Z", "Letošní(hod)", kCentre);
    // A thin rule under each heading that spans several columns ties them together: two, two and
    // five columns.
    for (const auto& [from, to] : {std::pair{"DovZustat2020Z", "DovCerpani2020K"},
                                   {"DovZustatLonskaHodZ", "DovCerpaniLonskaHodK"},
                                   {"DovNarokHodUpravaHodZ", "DovCerpaniHodK"}})
      t.PlaceElement(1, from, "Nadpis4Z", to, "Nadpis4K", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 1));
    for (const auto& [a, text, align] :
         {std::tuple{"DovZustat2020", "Zůstat.", kRight}, {"DovCerpani2020", "Čerp.", kRight},
          {"DovZustatLonskaHod", "Zůstat.", kRight}, {"DovCerpaniLonskaHod", "Čerp.", kRight},
          {"DovNarokHodUpravaHod", "Nárok", kRight}, {"DovDodatkovaHod", "Dodat.", kRight},
          {"DovPrevodHod", "Převod", kRight}, {"DovKraceniHod", "Krácení", kRight},
          {"DovCerpaniHod", "Čerp.", kCentre}})
      head(DoAPtsZ(a).c_str(), DoAPtsK(a).c_str(), "Nadpis5Z", text, align);
    head("ZustVMesZ", "ZustVMesK", "Nadpis4Z", "*Zůstatek", kRight);
    // Too long for its own column, the text may run on into Prumer, whose lower heading keeps to
    // the right of the same row.
    head("ZustVMesZ", "PrumerK", "Nadpis5Z", "celkem(hod)", kLeft);
    for (const auto& [a, upper, lower] :
         {std::tuple{"Prumer", "Průměr", "(Kč/hod)"}, {"DohUcet", "Rezerva", "na dov."},
          {"DohOdvodS", "Rez. soc.", "odvod org."}, {"DohOdvodZ", "Rez. zdr.", "odvod org."},
          {"DohSuma", "Rezervy", "**součet"}}) {
      // The temporary strings behind c_str() live until the end of the whole call, so `head` can
      // use the pointers, but must not keep them.
      head(DoAPtsZ(a).c_str(), DoAPtsK(a).c_str(), "Nadpis4Z", upper, kRight);
      head(DoAPtsZ(a).c_str(), DoAPtsK(a).c_str(), "Nadpis5Z", lower, kRight);
    }
    t.SetSectionOption(1, nullptr, 10);

    t.AddAnchor(5, "DataZ", nullptr, 2);
    t.AddAnchorRelative("DataK", 2, 20, "DataZ", nullptr);
    t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("_Utvar", "Utvar", names ? kLeft : kRight));
    t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", Column("_OsCis", "OSCIS", kRight));
    // The name may reach over the next column, up to 211 instead of 180; the value there is
    // aligned right.
    t.PlaceElement(2, "JmenoZ", "DataZ", "DovZustat2020K", "DataK", Column("_JmenoTituly", "_JMENO", kLeft));
    // Each entry holds the column's stem, the element's name and the data column, while Column
    // takes the data column first. The three may differ: under ZustVMes the data column
    // _ZbytekDovPriblHod is printed.
    for (const auto& [a, name, column] :
         {std::tuple{"DovZustat2020", "ZUSTATEKMR", "_DovZustat2020"}, {"DovCerpani2020", "Cerp2020", "_DovCerpani2020"},
          {"DovZustatLonskaHod", "_DovZustatLonskaHod", "_DovZustatLonskaHod"},
          {"DovCerpaniLonskaHod", "_DovCerpaniLonskaHod", "_DovCerpaniLonskaHod"},
          {"DovNarokHodUpravaHod", "NAROKHOD", "_DovNarokHodUpravaHod"},
          {"DovDodatkovaHod", "DODATKOVAHOD", "_DovDodatkovaHod"}, {"DovPrevodHod", "PREVODHOD", "_DovPrevodHod"},
          {"DovKraceniHod", "KRACENI", "_DovKraceniHod"}, {"DovCerpaniHod", "CERPANI", "_DovCerpaniHod"},
          {"ZustVMes", "ZBYTEKDOVHOD", "_ZbytekDovPriblHod"}, {"Prumer", "PRUMER", "_Prumer"},
          {"DohUcet", "DOHADUCET", "_DohadUcet"}, {"DohOdvodS", "OdvodSoc", "_DohadOdvSoc"},
          {"DohOdvodZ", "OdvodZdr", "_DohadOdvZdr"}, {"DohSuma", "DohadSuma", "_DohadSuma"}})
      t.PlaceElement(2, DoAPtsZ(a), "DataZ", DoAPtsK(a), "DataK", Column(column, name, kRight));

    ChainAnchors(t, 3, {{"UseckaZ", 5}, {"DataZ", 1}, {"DataK", 15}, {"UseckaK", 5}, {"Poznamka1Z", 2},
                        {"Poznamka1K", 10}, {"Poznamka2Z", 1}, {"Poznamka2K", 10}});
    t.PlaceElement(3, "UtvarZ", "DataZ", "Utvar1CelkK", "DataK", Text("Celkem organizace*", kLeft, kBold));
    // Only these six columns have a total. That of DovCerpaniHod starts at the column before it,
    // which gives it a width of 61 instead of 30. The element's name is the data column without
    // its leading underscore.
    for (const auto& [from, to, column] :
         {std::tuple{"DovKraceniHodZ", "DovCerpaniHodK", "_CelkDovCerpaniHod"},
          {"ZustVMesZ", "ZustVMesK", "_CelkZbytekDovPriblHod"}, {"DohUcetZ", "DohUcetK", "_CelkDohadUcet"},
          {"DohOdvodSZ", "DohOdvodSK", "_CelkDohadOdvodSoc"}, {"DohOdvodZZ", "DohOdvodZK", "_CelkDohadOdvodZdr"},
          {"DohSumaZ", "DohSumaK", "_CelkDohadSuma"}})
      t.PlaceElement(3, from, "DataZ", to, "DataK", Column(column, std::string(column).substr(1), kRight, kBold));
    // The date becomes part of the fixed text, so a written template holds for that date only.
    t.PlaceElement(3, "UtvarZ", "Poznamka1Z", "DohSumaK", "Poznamka1K",
                   Text("(*) Součet zbytku letošní + min. roky  a případně dovolené za 2020 přepočítané na hodiny "
                        "(přes proměnnou 52e-Denní úvazek, případně 5a-Skutečný úvazek) s přepočteným nárokem k " +
                            date,
                        kLeft, 0, 9));
    // The totals are data columns of their own, not sums of the printed rows. Two reserves of
    // 100.4 print as 100 each, while their sum of 200.8 prints as 201.
    t.PlaceElement(3, "UtvarZ", "Poznamka2Z", "DohSumaK", "Poznamka2K",
                   Text("(**) Součty rezerv nemusí vyjít. U zaměstnanců jsou čísla zaokrouhlena, ale do součtu jdou "
                        "původní hodnoty nezaokrouhlené a zaokrouhlí se až nakonec (stejně jde pouze o odhady)",
                        kLeft, 0, 9));
  });
}

}  // namespace pel::reports::doa
