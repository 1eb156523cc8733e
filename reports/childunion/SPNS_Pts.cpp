// The page of the children with unclaimed benefit: a block per employee,
// his name, birth date and address, then a line per child with the months
// the benefit was not claimed in (variant 1).

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/childunion/U_S_PNS.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::childunion {

namespace {

// Every row has a top anchor ending in 'Z' and a bottom anchor ending in 'K'. Anchors and elements
// both take the names from here, so a row's element finds the anchors made for it.
std::string SPNSPtsRow(int n, char end) { return NumberedAnchor("CtsData", n, end); }

// The block's variables print at the size of its texts.
std::unique_ptr<TptsText_Promenna> SPNSPtsVariable(const std::string& column, const std::string& caption, TAlignSet align,
                                            int size = 12) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column, caption, align, 0);
}

void FillSPNSPts(TptsSestava& t) {
  // The run must hold its variant before the layout is built, as PrintUnclaimedChildBenefitList
  // sees to; it decides whether the page has a months column.
  const bool all_months = UnclaimedListRun().AllMonths();
  t.SetFont("Times New Roman", 10, 0, 238);
  t.SetSectionOption(1, nullptr, 10);
  t.AddAnchor(5, "Svisle1Z", nullptr, 7);
  // Each anchor hangs on one placed before it, so the order of the list matters. From Svisle1Z at
  // 5, RCZ comes to 5 + 150 + 100 = 255, DatumZ to 455 and the right edge Svisle4K to 640.
  for (const auto& [name, offset, base] :
       {std::tuple{"Svisle1K", 150, "Svisle1Z"}, {"Svisle2Z", 125, "Svisle1Z"}, {"Svisle2K", 280, "Svisle2Z"},
        {"RCZ", 100, "Svisle1K"}, {"DatumZ", 300, "Svisle1K"}, {"Svisle3Z", 5, "Svisle2K"},
        {"Svisle31Z", 70, "Svisle2K"}, {"Svisle3K", 105, "Svisle3Z"}, {"Svisle4Z", 5, "Svisle3K"},
        {"Svisle4K", 115, "Svisle4Z"}})
    t.AddAnchorRelative(name, 7, offset, base, nullptr);

  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 5}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"Nadpis4Z", 45}, {"Nadpis4K", 20}, {"Nadpis5Z", 35}, {"Nadpis5K", 20}});
  t.PlaceElement(1, "Svisle1Z", "Nadpis1Z", "Svisle4K", "Nadpis1K",
                 Text("Seznam dětí s neuplatněným daňovým zvýhodněním : ", kCentre, kBold, 12));

  std::string previous;
  // The first row has no predecessor and gets a fixed position; the others start 20 below the last
  // and are 5 high. Row 1 runs from 5 to 10, row 2 from 30 to 35, row 4 from 80 to 85.
  for (int n = 1; n <= 26; ++n) {
    if (previous.empty()) t.AddAnchor(5, SPNSPtsRow(n, 'Z'), nullptr, 2);
    else t.AddAnchorRelative(SPNSPtsRow(n, 'Z'), 2, 20, previous, nullptr);
    t.AddAnchorRelative(SPNSPtsRow(n, 'K'), 2, 5, SPNSPtsRow(n, 'Z'), nullptr);
    previous = SPNSPtsRow(n, 'K');
  }
  // The rule lies in the gap under the captions, at 95 to 97, before row 5 begins at 105.
  t.AddAnchorRelative("CaraZ", 2, 10, SPNSPtsRow(4, 'K'), nullptr);
  t.AddAnchorRelative("CaraK", 2, 2, "CaraZ", nullptr);

  const auto at_row = [&t](int n, const char* l, const char* r, auto element) {
    t.PlaceElement(2, l, SPNSPtsRow(n, 'Z'), r, SPNSPtsRow(n, 'K'), std::move(element));
  };
  at_row(2, "Svisle1Z", "Svisle2Z", Text("Příjmení a jméno:", kLeft, 0, 12));
  at_row(2, "Svisle2Z", "Svisle2K", SPNSPtsVariable("JmenoTituly", "_Jmeno", kLeft, 13));
  at_row(2, "Svisle31Z", "Svisle4K", Text("narozen(a):", kLeft, 0, 12));
  // The date's box covers that of its caption; opposite alignment keeps the two texts apart.
  at_row(2, "Svisle3Z", "Svisle4K", SPNSPtsVariable("Y2abc", "Y2abc", kRight));
  at_row(3, "Svisle1Z", "Svisle2Z", Text("Bydliště:", kLeft, 0, 12));
  at_row(3, "Svisle2Z", "Svisle4K", SPNSPtsVariable("STR_Adresa", "STR_Adresa", kLeft));
  at_row(4, "Svisle1Z", "RCZ", Text("Jméno a příjmení dítěte", kLeft, 0, 12));
  at_row(4, "RCZ", "DatumZ", Text("Rodné číslo", kLeft, 0, 12));
  // PrepareUnclaimedChildBenefitJob adds the _Datum columns under the same condition, so the two
  // must change together.
  if (all_months) at_row(4, "DatumZ", "Svisle4K", Text("Neuplatněno v měsících", kLeft, 0, 12));
  t.PlaceElement(2, "Svisle1Z", "CaraZ", "Svisle4K", "CaraK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 2));
  // Child n stands in row 4 + n, child 1 in row 5 and child 12 in row 16. The limit of 12 is
  // repeated in ChildPosition and in the job's columns.
  for (int n = 1; n <= 12; ++n) {
    const std::string number = std::to_string(n);
    at_row(4 + n, "Svisle1Z", "RCZ", SPNSPtsVariable("_Jmeno" + number, "Jmeno" + number, kLeft));
    at_row(4 + n, "RCZ", "DatumZ", SPNSPtsVariable("_RodCis" + number, "RodCis" + number, kLeft));
    if (all_months) at_row(4 + n, "DatumZ", "Svisle4K", SPNSPtsVariable("_Datum" + number, "Datum" + number, kLeft));
  }
}

}  // namespace

void BuildUnclaimedChildBenefitLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Seznam dětí s neuplatněným daňovým zvýhodněním", [](TptsSestava& t) { FillSPNSPts(t); });
}

}  // namespace pel::reports::childunion
