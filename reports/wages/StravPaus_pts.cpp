// The page layout of the meal allowance: a line per employee; by
// department or cost centre (sort lines 2 to 5) a group with its sums in
// the footer, a page per group for lines 3 and 5; the organisation's
// totals at the end.

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/LayoutTables.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_StravPaus.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// A named empty set, so that the tables below can deduce the alignment's type from it; a bare {}
// in a tuple could not be deduced.
constexpr TAlignSet kDefault{};

void FillStravPausPts(TptsSestava& t, int sort_line) {
  const bool grouped = sort_line >= 2;
  const bool by_cost_centre = sort_line >= 4;
  const char* key_column = by_cost_centre ? "Y59b" : "Y1b";
  t.SetFont("Times New Roman", 10, 0, 0);
  // The list starts with OsCisK, while the lines below also use UtvarZ, UtvarK and OsCisZ. UtvarZ
  // is needed even without grouping, since the closing total starts at it.
  ChainListColumns(t, 90, grouped,
                   {{"OsCisK", 50}, {"JmenoZ", 10}, {"JmenoK", 150}, {"CisDoklZ", 1}, {"CisDoklK", 60},
                    {"ZakladZ", 10}, {"ZakladK", 100}, {"NZVZ", 10}, {"NZVK", 60}, {"CelkZ", 10}, {"CelkK", 60}});
  for (const auto& [name, at] : {std::pair{"Str1Z", 100}, {"Str1K", 120}, {"Str2Z", 127}, {"Str2K", 150}})
    t.AddAnchorRelative(name, 7, at, "CelkZ", nullptr);

  // Has to come before the captions, which are placed on the row Nadpis5Z to Nadpis5K that this
  // function does not define itself.
  PlaceListHeading(t, "CelkK", "UtvarZ");
  const auto label = [&t](const char* l, const char* r, const char* text, TAlignSet align) {
    t.PlaceElement(1, l, "Nadpis5Z", r, "Nadpis5K", Text(text, align));
  };
  if (grouped) label("UtvarZ", "UtvarK", by_cost_centre ? "Nákl.stř." : "Útvar", kLeft);
  label("OsCisZ", "OsCisK", "Os.číslo", kDefault);
  label("JmenoZ", "JmenoK", "Příjmení a jméno", kLeft);
  // The day column is 60 wide, so the caption starts back at JmenoZ and is right-aligned to
  // CisDoklK. It shares the row with the name's caption on the left.
  label("JmenoZ", "CisDoklK", "Za počet dnů", kRight);
  label("ZakladZ", "ZakladK", "Základ příspěvek", kRight);
  label("NZVZ", "NZVK", "Nad limit", kRight);
  label("CelkZ", "CelkK", "Celkem", kRight);
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 25}});
  // The key gets a column of its own in the employee line just when the list is grouped.
  if (grouped)
    t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK",
                   Column(key_column, by_cost_centre ? "STREDZUCT" : "UTVAR", kDefault));
  for (const auto& [l, r, column, align] :
       {std::tuple{"OsCisZ", "OsCisK", "Y1a", kDefault}, {"JmenoZ", "JmenoK", "JmenoTituly", kLeft},
        {"CisDoklZ", "CisDoklK", "pd_DnyStravne", kRight}, {"ZakladZ", "ZakladK", "xPriplStravneZaklad", kRight},
        {"NZVZ", "NZVK", "M_StravneNadZakVysi", kRight}, {"CelkZ", "CelkK", "M_PrispStravne", kRight}}) {
    // The comparison goes through std::string because column is a char pointer, and == on two
    // pointers would compare addresses. Y1a becomes OSCIS and JmenoTituly becomes _JMENO; the
    // others, such as pd_DnyStravne, keep the column's name.
    const std::string name = std::string(column) == "Y1a" ? "OSCIS" : std::string(column) == "JmenoTituly" ? "_JMENO" : column;
    t.PlaceElement(2, l, "DataZ", r, "DataK", Column(column, name, align));
  }

  // Without grouping neither areas 5 and 6 nor the group exist, and the report goes straight from
  // the employee lines to the totals.
  if (grouped) {
    const char* key_name = by_cost_centre ? "StredZuct" : "Utvar";
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(key_column, key_name, kDefault)));
    group.SetOptions(sort_line == 3 || sort_line == 5 ? 1 : 0);
    ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 20}});
    t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK",
                          Text(by_cost_centre ? "Nákl.stř." : "Útvar", kLeft, kBold));
    // The key is printed in the personal number's column, right beside its label in the key
    // column.
    t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "OsCisK", "DataK",
                          Column(key_column, key_name, kRight, kBold));
    t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "OsCisK", "DataK",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
    // Leaves 5 around the text: the box runs from 10 to 40 and the text from 15 to 35.
    ChainAnchors(t, 6, &group, {{"UseckaZ", 10}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 5}});
    t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "CelkK", "UseckaK",
                          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 2));
    t.PlaceElementInGroup(group, true, "UtvarZ", "DataZ", "OsCisK", "DataK",
                          Text(by_cost_centre ? "Celkem nákl.stř. -" : "Celkem útvar:", kLeft, kBold));
    // Moved to the name column here, because the longer footer label takes up both the key and the
    // personal number columns.
    t.PlaceElementInGroup(group, true, "JmenoZ", "DataZ", "JmenoK", "DataK",
                          Column(key_column, key_name, kLeft, kBold));
    // Sums exist for the base, the part over the limit and the whole amount. The number of days
    // has none.
    for (const auto& [l, r, column, name] :
         {std::tuple{"ZakladZ", "ZakladK", "_SumaCastkaUtvar", "SumaCastkaUtvar"},
          {"NZVZ", "NZVK", "_SumaCastkaNZVUtvar", "SumaCastkaNZVUtvar"},
          {"CelkZ", "CelkK", "_SumaCastkaUtvarCelkem", "SumaCastkaUtvarCelkem"}})
      t.PlaceElementInGroup(group, true, l, "DataZ", r, "DataK", Column(column, name, kDefault, kBold));
  }

  // Same spacing as the group's footer, but added without a group, so it is there for each sort
  // line.
  ChainAnchors(t, 3, {{"UseckaZ", 10}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 5}});
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "CelkK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
  t.PlaceElement(3, "UtvarZ", "DataZ", "JmenoK", "DataK", Text("Celkem organizace:", kLeft, kBold));
  // The same three columns as in the group's footer, read from the organisation's own sums.
  for (const auto& [l, r, column, name] :
       {std::tuple{"ZakladZ", "ZakladK", "_SumaCastka", "SumaCastka"},
        {"NZVZ", "NZVK", "_SumaCastkaNZVCelkem", "SumaCastkaNZVCelkem"},
        {"CelkZ", "CelkK", "_SumaCastkaCelkem", "SumaCastkaCelkem"}})
    t.PlaceElement(3, l, "DataZ", r, "DataK", Column(column, name, kDefault, kBold));
}

}  // namespace

// The guarded writer calls back with the template alone, so the lambda carries the sort line
// along, by value. The result of the write is discarded.
void BuildMealAllowanceLayout(std::ostream& out, int sort_line) {
  (void)WriteTemplateGuarded(out, "Příspěvek na stravné", [sort_line](TptsSestava& t) { FillStravPausPts(t, sort_line); });
}

}  // namespace pel::reports
