// The page layout of report 44: a heading per health insurer, a line per
// insurance period below it.

#include <ostream>
#include <string>
#include <utility>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/levybases/U_S_spo.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::levybases {

namespace {

// Three blocks make up the page: section 1 is the page heading, section 2 one insured period, and
// the group the heading of an insurer. Elements find their anchors by name in strings, so a
// renamed anchor has to be changed at both places.
void FillSpoPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  // PojistovnaZ 20 +200; JmenoZ +20 from PojistovnaZ, then each from the one before.
  for (const auto& [name, at] :
       {std::pair{"PojistovnaZ", 20}, {"PojistovnaK", 220}, {"JmenoZ", 40}, {"JmenoK", 290}, {"RCZ", 310},
        {"RCK", 410}, {"PojistenOdZ", 445}, {"PojistenOdK", 545}, {"PojistenDoZ", 555}, {"PojistenDoK", 655},
        {"Str1Z", 610}, {"Str1K", 630}, {"Str2Z", 635}, {"Str2K", 655}})
    t.AddAnchor(at, name, nullptr, 7);
  // The numbers do not rise, so they are steps and not positions. From UseckaZ to UseckaK they add
  // up to 3 + 5 + 15 + 20 + 3 = 46, which encloses both lines of column titles.
  ChainAnchors(t, 1, {{"Nadpis1Z", 2}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 5}, {"Nadpis5Z", 15},
                      {"Nadpis5K", 20}, {"UseckaK", 3}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "PojistovnaZ", "Nadpis1Z", "PojistenDoK", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "PojistenDoZ", "Nadpis2Z", "PojistenDoK", "Nadpis2K", Parameter(1, kRight, 10));
  // This box also covers the one of parameter 1 on the same row. Only the left and right alignment
  // keep the two texts apart, so a long parameter 3 can run into it.
  t.PlaceElement(1, "PojistovnaZ", "Nadpis2Z", "PojistenDoK", "Nadpis2K", Parameter(3, kLeft, 12));
  t.PlaceElement(1, "PojistovnaZ", "Nadpis3Z", "PojistenDoK", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "PojistovnaZ", "UseckaZ", "PojistenDoK", "UseckaK",
                 TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  // The company parameters may be null. The title then ends without a year, and the group option
  // below becomes 0.
  params::TParam* p = params::CompanyParamsOrNull();
  const std::string year = p ? std::to_string(p->GetYear()) : std::string();
  // Ends at Nadpis5Z rather than Nadpis4K, so the title is 5 + 15 = 20 high and touches the row of
  // "od" and "do".
  t.PlaceElement(1, "PojistenOdZ", "Nadpis4Z", "PojistenDoK", "Nadpis5Z", Text("Pojištěn v roce " + year, kCentre));
  t.PlaceElement(1, "JmenoZ", "Nadpis5Z", "JmenoK", "Nadpis5K", Text("Jméno", kLeft));
  t.PlaceElement(1, "RCZ", "Nadpis5Z", "RCK", "Nadpis5K", Text("Rodné číslo", kLeft));
  t.PlaceElement(1, "PojistenOdZ", "Nadpis5Z", "PojistenOdK", "Nadpis5K", Text("od", kRight));
  t.PlaceElement(1, "PojistenDoZ", "Nadpis5Z", "PojistenDoK", "Nadpis5K", Text("-   do        ", kLeft));
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 15}});
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
  t.PlaceElement(2, "RCZ", "DataZ", "RCK", "DataK", Column("_RodCis", "RodneCis", kLeft));
  t.PlaceElement(2, "PojistenOdZ", "DataZ", "PojistenOdK", "DataK", Column("DatOd", "_DatumOd", kRight));
  // Shares its cell with the end date: this text stands at the left, the date at the right.
  t.PlaceElement(2, "PojistenDoZ", "DataZ", "PojistenDoK", "DataK", Parameter(4, kLeft, 10));
  t.PlaceElement(2, "PojistenDoZ", "DataZ", "PojistenDoK", "DataK", Column("DatDo", "_DatumDo", kRight));
  t.SetSectionOption(2, nullptr, 10);

  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Poj", "_Pojistovna", kRight)));
  group.SetOptions(p && p->GetOptionTableFlag(8) ? 1 : 0);
  // DataZ and DataK are chained anew for the group, with 5 before the text where section 2 has 3.
  ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 15}, {"Usecka1Z", 5}, {"Usecka1K", 5}});
  t.PlaceElementInGroup(group, false, "PojistovnaZ", "DataZ", "PojistovnaK", "DataK",
                        Text("Pojišťovna", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "PojistovnaZ", "DataZ", "PojistovnaK", "DataK",
                        Column("Poj", "_Pojistovna", kRight, kBold));
  t.PlaceElementInGroup(group, false, "PojistovnaZ", "Usecka1Z", "PojistovnaK", "Usecka1K",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
}

}  // namespace

// The result is dropped, so the caller gets no status from the return.
void BuildInsuredPersonsLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Seznam pojištěnců zdravotních pojišťoven", FillSpoPts);
}

}  // namespace pel::reports::levybases
