// The page of the trade union's confirmation for the annual settlement:
// the union's headings, the member, the amount in figures and in words, the
// legal reference and the place for date, signature and stamp.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/childunion/U_S_RZRO.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::childunion {

namespace {

// Makes the column key from its number, for example 10149 gives "AA10149".
std::string RZROPtsAa(int code) { return "AA" + std::to_string(code); }

// Parameters 0 to 9 are each used once, in the order of the bands from top to bottom. Adding or
// moving one means renumbering here and where the values are supplied.
void FillRZROPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 11, 0, 238);
  t.AddAnchor(40, "LOkraj", nullptr, 7);
  t.AddAnchor(640, "POkraj", nullptr, 7);
  // Z entries give the gap above a band and K entries its height: Nadpis2Z comes 3 below Nadpis1K,
  // and Nadpis2K 20 below that. A changed gap therefore moves all the bands after it.
  ChainAnchors(t, 2, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 3},  {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"Nadpis4Z", 40}, {"Nadpis4K", 20}, {"Nadpis5Z", 25}, {"Nadpis5K", 20},
                      {"Nadpis6Z", 10}, {"Nadpis6K", 20}, {"Nadpis7Z", 20}, {"Nadpis7K", 20}, {"Nadpis8Z", 5},
                      {"Nadpis8K", 20}, {"Nadpis9Z", 5},  {"Nadpis9K", 20}, {"R1Z", 50},      {"R1K", 20},
                      {"R2Z", 40},      {"R2K", 20},      {"R3Z", 20},      {"R3K", 20},      {"R4Z", 40},
                      {"R4K", 20},      {"R5Z", 40},      {"R5K", 20},      {"R6Z", 140},     {"R6K", 20},
                      {"R7Z", 5},       {"R7K", 15}});
  ChainAnchors(t, 3, {{"DataZ", 650}, {"DataK", 20}});
  t.SetNewBodyOnNewPage();
  // The band's name must be in the chain above with both ends. The element's address is returned
  // so that the headings can be made bold after they are placed.
  const auto place = [&t](const std::string& band, auto element) {
    return &t.PlaceElement(2, "LOkraj", band + "Z", "POkraj", band + "K", std::move(element));
  };
  for (int n = 1; n <= 3; ++n) place("Nadpis" + std::to_string(n), Parameter(n - 1, kCentre, 13))->SetStyle(kBold);
  place("Nadpis4", Parameter(3, kLeft, 0));
  // The line has a band to itself and is drawn at its bottom edge, so it runs 25 + 20 = 45 below
  // the end of Nadpis4.
  place("Nadpis5", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 2));
  place("Nadpis6", Parameter(4, kLeft, 0));
  place("Nadpis7", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 2));
  place("Nadpis8", Parameter(5, kLeft, 0));
  place("Nadpis9", Parameter(6, kLeft, 0));
  // Jmeno and RodCis share band R1 over the full width; the left and right alignment keeps them
  // apart, as it does for the two parameters in R6.
  place("R1", TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 11, RZROPtsAa(10149), "Jmeno", kLeft, kBold));
  place("R1", TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 11, RZROPtsAa(65002), "RodCis", kRight, 0));
  place("R2", Parameter(7, kLeft, 0));
  // The amount's figure is centred one size larger than the fields of R1, with its words in the
  // band below.
  place("R3", TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 12, RZROPtsAa(65001), "ROH", kCentre, 0));
  place("R4", Column(RZROPtsAa(65003), "slovy", kLeft));
  place("R5", Text("Potvzení se vydává podle §381 odst.1 písm. j) téhož zákona.", kLeft));
  place("R6", Parameter(8, kLeft, 0));
  place("R6", Parameter(9, kRight, 0));
  place("R7", Text("podpis a razítko odborové organizace", kRight, 0, 10));
}

}  // namespace

// As the result of the guarded write is dropped, a failure it reports does not reach the caller
// from here.
void BuildTradeUnionSettlementConfirmationLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Odbory Roční zúčtování daně", [](TptsSestava& t) { FillRZROPts(t); });
}

}  // namespace pel::reports::childunion
