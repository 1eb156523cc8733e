// The page of the trade union's confirmation: the union's name and seat as
// dotted lines for the pen, the member, the period and the amount, and the
// place for the date, signature and stamp. One confirmation per employee.

#include <memory>
#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/childunion/U_S_ROH.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::childunion {

namespace {

// Row n lies between its 'Z' anchor at the top and its 'K' anchor at the bottom. The loop that
// creates the anchors and at_row, which looks them up, both take the names from here, so the two
// cannot drift apart.
std::string ROHPtsRow(int n, char end) { return NumberedAnchor("CtsData", n, end); }

// Only the bottom edge of the box is drawn, which puts the line at the foot of its row. The box
// itself is zero because PlaceElement is given the anchors. Each use needs a new element, as the
// template takes it over.
std::unique_ptr<TptsGraf_Usecka> DottedLine() {
  return TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, kFrameBottom, 1, 2);
}

// Sets the font and the anchors first and the elements after them, because every element but the
// stamp is placed by the names of anchors.
void FillROHPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 238);
  t.AddAnchor(10, "LevyOkraj", nullptr, 7);
  t.AddAnchor(700, "PravyOkraj", nullptr, 7);
  for (const auto& [name, offset] : {std::pair{"Sl6Z", 53}, {"Sl7Z", 170}, {"Sl1Z", 175}, {"Sl5Z", 227}, {"Sl8Z", 530}})
    t.AddAnchorRelative(name, 7, offset, "LevyOkraj", nullptr);
  // Each column anchor is measured from the one before, beginning at Sl1Z, so a changed offset
  // moves all that follow. Sl4Z, where the date and the signature begin, lies 50 + 10 + 25 + 40 +
  // 65 + 25 = 215 beyond Sl1Z.
  std::string base = "Sl1Z";
  for (const auto& [name, offset] :
       {std::pair{"Sl1K", 50}, {"Sl2Z", 10}, {"Sl2K", 25}, {"Sl3Z", 40}, {"Sl3K", 65}, {"Sl4Z", 25}, {"Sl4K", 65}}) {
    t.AddAnchorRelative(name, 7, offset, base, nullptr);
    base = name;
  }
  ChainAnchors(t, 2, {{"Nadpis1Z", 50}, {"Nadpis1K", 25}, {"Nadpis2Z", 3}, {"Nadpis2K", 25}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 25}});
  // The gap above each of the twelve data rows; 05 and 12 stay empty.
  static constexpr int kGapAbove[13] = {0, 40, 20, 20, 20, 20, 30, 30, 15, 15, 15, 120, 15};
  std::string previous = "Nadpis3K";
  // Rows are 15 high and hang on each other: row 1 begins 40 below the last heading and ends at
  // 55, row 2 begins at 75. Rows 5 and 9 get no element, yet their gap and height still push the
  // later rows down.
  for (int n = 1; n <= 12; ++n) {
    t.AddAnchorRelative(ROHPtsRow(n, 'Z'), 2, kGapAbove[n], previous, nullptr);
    t.AddAnchorRelative(ROHPtsRow(n, 'K'), 2, 15, ROHPtsRow(n, 'Z'), nullptr);
    previous = ROHPtsRow(n, 'K');
  }
  t.SetNewBodyOnNewPage();

  const auto place = [&t](const char* l, const std::string& top, const char* r, const std::string& bottom,
                          auto element) { t.PlaceElement(2, l, top, r, bottom, std::move(element)); };
  const auto at_row = [&](int n, const char* l, const char* r, auto element) {
    place(l, ROHPtsRow(n, 'Z'), r, ROHPtsRow(n, 'K'), std::move(element));
  };
  // Parameters 0 to 2 are the headings and parameter 3 is the text in row 7, so whoever supplies
  // the parameters must keep this order.
  for (int n = 1; n <= 3; ++n) {
    const std::string band = "Nadpis" + std::to_string(n);
    auto& p = t.PlaceElement(2, "LevyOkraj", band + "Z", "PravyOkraj", band + "K",
                             Parameter(n - 1, kCentre, n == 1 ? 13 : 12));
    p.SetStyle(kBold);
  }
  at_row(1, "LevyOkraj", "PravyOkraj", Text("Základní ( místní ) odborová organizace", kLeft, 0, 10));
  at_row(1, "Sl5Z", "PravyOkraj", DottedLine());
  at_row(2, "LevyOkraj", "PravyOkraj", DottedLine());
  at_row(3, "LevyOkraj", "PravyOkraj", Text("se sídlem", kLeft, 0, 10));
  at_row(3, "Sl6Z", "PravyOkraj", DottedLine());
  at_row(4, "LevyOkraj", "PravyOkraj",
         Text("potvrzuje ve smyslu ustanovení §15 odst.7 zákona č.586/1992 o daních z příjmu v platném znění, že "
              "její člen(ka)",
              kLeft, 0, 10));
  // The three boxes of row 6 overlap, as all reach the right margin; the name at the left, the
  // caption from Sl8Z and the right-aligned number are kept apart by their start and alignment
  // only.
  at_row(6, "LevyOkraj", "PravyOkraj", Column("JmenoTituly", "_JMENO", kLeft, kBold));
  at_row(6, "Sl8Z", "PravyOkraj", Text("datum narození:", kLeft, 0, 10));
  at_row(6, "Sl5Z", "PravyOkraj", Column("Y2abc", "RODCIS", kRight));
  at_row(7, "LevyOkraj", "PravyOkraj", Parameter(3, kLeft, 10));
  at_row(7, "Sl4Z", "PravyOkraj", Column("_Datum", "Datum", kLeft));
  at_row(8, "LevyOkraj", "PravyOkraj", Column("_Slovy", "SLOVY", kLeft));
  at_row(10, "LevyOkraj", "PravyOkraj",
         Text("Potvrzení se vydává podle §381 odst.1 písm. j) téhož zákona.", kLeft, 0, 10));
  at_row(11, "Sl4Z", "PravyOkraj", DottedLine());
  at_row(11, "Sl4Z", "PravyOkraj", Text("Datum, podpis a razítko organizace", kCentre, 0, 10));
  // Without start parameters or with an empty path the page simply has no stamp. The picture has
  // fixed coordinates, so it does not move when the row gaps change.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
      t.PlaceElementAt(2, 449, 490, 224, 104, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, stamp));
  }
}

}  // namespace

// The result of the guarded write is dropped, so a caller learns nothing about it from this
// function.
void BuildTradeUnitConfirmationLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Potvrzení odbory", [](TptsSestava& t) { FillROHPts(t); });
}

}  // namespace pel::reports::childunion
