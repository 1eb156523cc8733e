// The page template "Zákonné srážky. Exekuce, bankrot": cost centre and
// employee groups, the employee's sums in his footer, the organisation's at
// the end. The deductions released from deposit (variant 3) keep only the
// deducted amounts, in columns of their own.

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/deductionlists/U_S_szs.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::deductionlists {

namespace {

// Left and right edge of a column in two layouts. The released value comes before the other one in
// both pairs, so the edges of one layout are not neighbours: {"DruhSrNum", 113, 73, 128, 88} spans
// 113 to 128 when released and 73 to 88 otherwise.
struct TAnchorPair {
  const char* name;
  int released_start, start, released_end, end;
};

// Columns without content in the released layout shrink to a width of 1, such as "Srazet" at 396
// to 397, and leave the room to the document number, 155 wide in both layouts. "CisRadkuSrazky"
// even overlaps "PoradiSrazky" there, which works because its cells are blank. The anchors must
// still exist, as elements of every variant refer to them.
constexpr TAnchorPair kSzsPtsColumns[] = {
    {"Utvar", 1, 1, 36, 36},
    {"Jmeno", 41, 41, 181, 181},
    {"UtvarNaz", 81, 81, 181, 181},
    {"CisRadkuSrazky", 1, 1, 31, 31},
    {"PoradiSrazky", 1, 33, 63, 63},
    {"DruhSrNum", 113, 73, 128, 88},
    {"DruhSrTxt", 130, 90, 190, 150},
    {"CisDokl", 240, 165, 395, 320},
    {"Srazet", 396, 325, 397, 385},
    {"Srazeno", 447, 390, 507, 450},
    {"DosudUhrazeno", 508, 455, 509, 515},
    {"Zustatek", 510, 520, 511, 580},
    {"Predcisli", 561, 585, 596, 620},
    {"CisloUctu", 601, 625, 656, 680},
    {"Smk", 661, 685, 691, 715},
};

// Takes the bare column name and adds "Z" for the left and "K" for the right anchor, so the name
// must be one from kSzsPtsColumns. The element is handed over to the template.
void SzsPtsPlace(TptsSestava& t, int area, const std::string& column, const char* top, const char* bottom,
           std::unique_ptr<TptsObec_Prvek> element) {
  t.PlaceElement(area, column + "Z", top, column + "K", bottom, std::move(element));
}

// Every variant other than 1 and 2 counts as released. BuildStatutoryLines and
// RunStatutoryDeductionsReport make the same test, and the three must agree, or cells would be
// blanked for columns that are laid out in full.
void FillSzsPts(TptsSestava& t, int variant) {
  const bool released = variant != 1 && variant != 2;
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  for (const TAnchorPair& c : kSzsPtsColumns) {
    t.AddAnchor(released ? c.released_start : c.start, std::string(c.name) + "Z", nullptr, 7);
    t.AddAnchor(released ? c.released_end : c.end, std::string(c.name) + "K", nullptr, 7);
  }

  // Positions here are absolute, not steps. "Nadpis5K" and "Nadpis6Z" share 120, so the two lines
  // of a column heading touch, and the frame from 98 to 142 encloses both.
  for (const auto& [name, at] : {std::pair{"Nadpis1Z", 10}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 55},
                                 {"Nadpis3Z", 58}, {"Nadpis3K", 78}, {"UseckaZ", 98}, {"Nadpis5Z", 100},
                                 {"Nadpis5K", 120}, {"Nadpis6Z", 120}, {"Nadpis6K", 140}, {"UseckaK", 142}})
    t.AddAnchor(at, name, nullptr, 1);
  // Parameters 0 to 3 are filled by PrepareStatutoryDeductionsJob: two company texts, today's date
  // and the title with the period.
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "SmkK", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "CisloUctuZ", "Nadpis1Z", "CisloUctuK", "Nadpis1K",
                 std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
  // The slash uses a right edge as its left and a left edge as its right: it fills the gap of 5
  // between page number and page count, 680 to 685 in the wide layout.
  t.PlaceElement(1, "CisloUctuK", "Nadpis1Z", "SmkZ", "Nadpis1K", Text("/", kCentre));
  t.PlaceElement(1, "SmkZ", "Nadpis1Z", "SmkK", "Nadpis1K", std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "SmkK", "Nadpis2K", Parameter(1, kLeft, 12));
  t.PlaceElement(1, "ZustatekZ", "Nadpis2Z", "SmkK", "Nadpis2K", Parameter(2, kRight, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "SmkK", "Nadpis3K", Parameter(3, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "SmkK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  struct THeading {
    const char* column;
    const char *top, *bottom;
    TAlignSet align;
    bool kept_when_released;
  };
  // The heading of the deduction's kind stands over the text column alone; the numeric column
  // beside it has none. "Srazeno" keeps its place in every variant but changes its wording when
  // released.
  const THeading headings[] = {
      {"CisRadkuSrazky", "Číslo", "řádku", kRight, false},
      {"PoradiSrazky", "Pořadí", "srážky", kRight, true},
      {"DruhSrTxt", "Druh", "srážky", kLeft, true},
      {"CisDokl", "Číslo", "dokladu", kLeft, true},
      {"Srazet", "Sazba", "", kRight, false},
      {"Srazeno", released ? "Oddeponováno" : "Sraženo", "", kRight, true},
      {"DosudUhrazeno", "Dosud", "uhrazeno", kRight, false},
      {"Zustatek", "Dluh /", "Zůstatek", kRight, false},
  };
  for (const THeading& h : headings) {
    if (released && !h.kept_when_released) continue;
    SzsPtsPlace(t, 1, h.column, "Nadpis5Z", "Nadpis5K", Text(h.top, h.align));
    // An empty second text places no element, so the rate and the deducted amount have a heading
    // of one line.
    if (*h.bottom) SzsPtsPlace(t, 1, h.column, "Nadpis6Z", "Nadpis6K", Text(h.bottom, h.align));
  }
  t.PlaceElement(1, "CisloUctuZ", "Nadpis5Z", "SmkK", "Nadpis5K", Text("Číslo účtu / SmKod", kRight));
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}});
  // All nine columns are placed in every variant. In the released one BuildStatutoryLines supplies
  // empty text for the row number, rate, paid and remaining amounts, so the narrow columns print
  // nothing.
  for (const auto& [column, name, align] :
       {std::tuple{"CisRadkuSrazky", "_CisRadkuSrazky", kRight}, {"PoradiSrazky", "_PoradiSrazky", kRight},
        {"DruhSrNum", "_DruhSrazkyNum", kRight}, {"DruhSrTxt", "_DruhSrazkyTxt", kLeft}, {"CisDokl", "_CisDokl", kLeft},
        {"Srazet", "_Srazet", kRight}, {"Srazeno", "_Srazeno", kRight}, {"DosudUhrazeno", "_DosudUhrazeno", kRight},
        {"Zustatek", "_Zustatek", kRight}})
    SzsPtsPlace(t, 2, column, "DataZ", "DataK", Column(name, name, align));
  // The account is a single text, so it spans the anchors of prefix, number and code together, 585
  // to 715 in the wide layout.
  t.PlaceElement(2, "PredcisliZ", "DataZ", "SmkK", "DataK", Column("_Ucet", "_Ucet", kRight));

  // The outer group has a header only. BuildStatutoryLines keeps no sums per centre, so there
  // would be nothing for a footer to show.
  auto& centre = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "_Utvar", kLeft)));
  for (const auto& [name, at] : {std::pair{"DataZ", 5}, {"DataK", 20}, {"UseckaZ", 25}, {"UseckaK", 30}})
    t.AddAnchor(at, name, &centre, 5);
  t.PlaceElementInGroup(centre, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Útvar", kLeft, kBold));
  t.PlaceElementInGroup(centre, false, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("Y1b", "_Utvar", kLeft, kBold));
  t.PlaceElementInGroup(centre, false, "UtvarNazZ", "DataZ", "UtvarNazK", "DataK",
                        Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
  t.PlaceElementInGroup(centre, false, "UtvarZ", "UseckaZ", "UtvarNazK", "UseckaK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));

  // The inner group, one per personal number: a header with number and name underlined, and a
  // footer with the sums.
  auto& employee = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1a", "_OsCis", kRight)));
  for (const auto& [name, at] : {std::pair{"DataZ", 5}, {"DataK", 20}, {"LinkaK", 25}})
    t.AddAnchor(at, name, &employee, 5);
  t.PlaceElementInGroup(employee, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("Y1a", "Y1a", kRight));
  t.PlaceElementInGroup(employee, false, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("Jmeno", "Jmeno", kLeft));
  t.PlaceElementInGroup(employee, false, "UtvarZ", "DataZ", "JmenoK", "LinkaK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 0));
  // Footer anchors go to area 6 and header anchors to area 5, which lets both use the same names
  // within one group.
  for (const auto& [name, at] : {std::pair{"UseckaZ", 2}, {"DataZ", 4}, {"DataK", 19}, {"UseckaK", 24}})
    t.AddAnchor(at, name, &employee, 6);
  for (const auto& [column, sum] : {std::pair{"Srazeno", "_SumaSrazeno"}, {"DosudUhrazeno", "_SumaDosudUhrazeno"},
                                    {"Zustatek", "_SumaZustatek"}}) {
    // Comparing as std::string matters: a test of the bare literals would compare addresses.
    const std::string c = column;
    // Blank cells would not be enough here, since the line drawn with each sum does not depend on
    // a value and would still be printed.
    if (released && c != "Srazeno") continue;
    t.PlaceElementInGroup(employee, true, c + "Z", "UseckaZ", c + "K", "UseckaK",
                          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 2));
    t.PlaceElementInGroup(employee, true, c + "Z", "DataZ", c + "K", "DataK", Column(sum, sum, kRight));
  }

  for (const auto& [name, at] : {std::pair{"UseckaZ", 0}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 25}})
    t.AddAnchor(at, name, nullptr, 3);
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "SmkK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(3, "UtvarZ", "DataZ", "JmenoK", "DataK", Text("Organizace celkem", kLeft, kBold));
  // Unlike the employee's footer this needs no test for the released variant: no line is drawn per
  // column and the unused totals arrive as empty text.
  for (const auto& [column, total] : {std::pair{"Srazeno", "_CelkemSrazeno"},
                                      {"DosudUhrazeno", "_CelkemDosudUhrazeno"}, {"Zustatek", "_CelkemZustatek"}})
    SzsPtsPlace(t, 3, column, "DataZ", "DataK", Column(total, total, kRight));
}

}  // namespace

// The variant is captured by value and settles both the column positions and the parts left out.
void BuildStatutoryDeductionsLayout(std::ostream& out, int variant) {
  (void)WriteTemplateGuarded(out, "Zákonné srážky. Exekuce, bankrot", [variant](TptsSestava& t) { FillSzsPts(t, variant); });
}

}  // namespace pel::reports::deductionlists
