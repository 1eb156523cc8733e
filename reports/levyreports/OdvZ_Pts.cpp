// The page layout of "Přehled odvodů".

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/levyreports/U_S_OdvZ.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

// Builds an element that prints a column's value on the page. The column name has to match,
// underscore included, one that PrepareLeviesOverviewJob registers and GetRowItemByKey answers.
// The position is left at zero because PlaceElement is given the anchors.
std::unique_ptr<TptsText_Promenna> OdvZPtsValue(const std::string& column, const std::string& caption, TAlignSet align,
                                         int style = 0) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 12, column, caption, align, style);
}

}  // namespace

// LeviesTitleSuffix() is read when this runs, so the suffix has to be set before the job builds
// its layout. With the suffix 03_2026 the title is "Přehled_odvodů_03_2026".
void BuildLeviesOverviewLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Přehled_odvodů_" + LeviesTitleSuffix(), [](TptsSestava& t) {
    t.SetFont("Times New Roman", 11, 0, 0);
    // The numbers are steps from one anchor to the next, not positions: a row of section 2 takes 5
    // + 5 + 10 + 3 = 23.
    ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                {"Nadpis3K", 20}, {"Nadpis4Z", 20}, {"Nadpis4K", 20}, {"UseckaZ", 5}, {"UseckaK", 1}});
    ChainAnchors(t, 2, {{"UseckaZ", 5}, {"DataZ", 5}, {"DataK", 10}, {"UseckaK", 3}});
    ChainAnchors(t, 3, {{"UseckaZ", 30}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 5}, {"UseckaSumaZ", 15},
                {"DataSumaZ", 5}, {"DataSumaK", 20}, {"UseckaSumaK", 5}});
    // Chain 7 gives the horizontal anchors that all three sections share, so a changed width moves
    // heading, value and total together. The amount column starts 605 from the chain's start (20 +
    // 340 + 5 + 45 + 5 + 180 + 10) and is 100 wide.
    ChainAnchors(t, 7, {{"OdvodTextZ", 20}, {"OdvodTextK", 340}, {"BankaZ", 5}, {"BankaK", 45}, {"UcetZ", 5},
                {"UcetK", 180}, {"OdvodKcZ", 10}, {"OdvodKcK", 100}, {"KcTextZ", 1}, {"KcTextK", 1}});

    t.SetSectionOption(1, nullptr, 10);
    t.PlaceElement(1, "OdvodTextZ", "Nadpis1Z", "KcTextK", "Nadpis1K", Parameter(0, kLeft, 12));
    t.PlaceElement(1, "OdvodTextZ", "Nadpis2Z", "KcTextK", "Nadpis2K", Parameter(2, kRight, 12));
    // Shares its box with parameter 2 above. Only the opposite alignments keep the two texts
    // apart, so both have to stay short.
    t.PlaceElement(1, "OdvodTextZ", "Nadpis2Z", "KcTextK", "Nadpis2K", Parameter(3, kLeft, 12));
    t.PlaceElement(1, "OdvodTextZ", "Nadpis3Z", "KcTextK", "Nadpis3K", Parameter(1, kCentre, 14));
    t.PlaceElement(1, "BankaZ", "Nadpis4Z", "BankaK", "Nadpis4K", Text("Banka", kCentre));
    t.PlaceElement(1, "UcetZ", "Nadpis4Z", "UcetK", "Nadpis4K", Text("Účet", kRight));
    t.PlaceElement(1, "OdvodKcZ", "Nadpis4Z", "OdvodKcK", "Nadpis4K", Text("Kč", kRight));
    t.PlaceElement(1, "OdvodTextZ", "UseckaZ", "KcTextK", "UseckaK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));

    t.PlaceElement(2, "OdvodTextZ", "DataZ", "OdvodTextK", "DataK", OdvZPtsValue("_TextOdvody", "OdvodText", kLeft));
    t.PlaceElement(2, "BankaZ", "DataZ", "BankaK", "DataK", OdvZPtsValue("_Banka", "Banka", kCentre));
    t.PlaceElement(2, "UcetZ", "DataZ", "UcetK", "DataK", OdvZPtsValue("_Ucet", "Ucet", kRight));
    t.PlaceElement(2, "OdvodKcZ", "DataZ", "OdvodKcK", "DataK", OdvZPtsValue("_OdvodKc", "OdvodKc", kRight));

    t.PlaceElement(3, "OdvodTextZ", "UseckaZ", "KcTextK", "UseckaK",
                   TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop | kFrameBottom));
    t.PlaceElement(3, "OdvodTextZ", "DataZ", "OdvodTextK", "DataK", Text("Celkem za zdravotní pojišťovny", kLeft, 0, 12));
    // Uses the same anchors as the amount of a row, which puts the total under its column.
    t.PlaceElement(3, "OdvodKcZ", "DataZ", "OdvodKcK", "DataK", OdvZPtsValue("_SumaZPcelk", "PoleSumaZPCelkem", kRight));
    t.PlaceElement(3, "OdvodTextZ", "UseckaSumaZ", "KcTextK", "UseckaSumaK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    // The spaces between the letters matter to the test, which finds the grand total's line by
    // this exact text.
    t.PlaceElement(3, "OdvodTextZ", "DataSumaZ", "OdvodTextK", "DataSumaK", Text("C e l k e m", kLeft, kBold, 12));
    t.PlaceElement(3, "OdvodKcZ", "DataSumaZ", "OdvodKcK", "DataSumaK",
                   OdvZPtsValue("_SumaCelkem", "PoleSumaCelkem", kRight, kBold));
  });
}

}  // namespace pel::reports
