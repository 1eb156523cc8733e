// The page of report 20: the heading in the page header, then one framed
// page per employee with the dates, the two amounts, the signature and the
// footnotes.

#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/confirmations/U_S_DZam.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {
// The loop that adds the row anchors and the placements that refer to them both build the names
// here, so the two cannot drift apart.
std::string DataRow(int n, char end) { return pts::NumberedAnchor("CtsData", n, end); }
}  // namespace

void BuildSelfEmployedBaseConfirmationLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "OSVČ Potvrzení vymZakl", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 238);
    // List 7 holds the horizontal positions, list 1 the heading's rows and list 2 the body's. The
    // numbers are steps from the anchor before, so Svisle1Z lies at 5 + 10 = 15 and Svisle1K at
    // 275; changing one moves those after it.
    pts::ChainAnchors(t, 7, {{"RamecekZ", 5}, {"Svisle1Z", 10}, {"Svisle1K", 260}, {"Svisle2Z", 5}, {"SvisleAdr", 60},
                             {"SvisleJm", 40}, {"Svisle2K", 110}, {"Svisle3Z", 5}, {"SvisleRC", 80}, {"Svisle3K", 70},
                             {"Svisle4Z", 5}, {"Svisle4K", 50}, {"RamecekK", 5}});
    pts::ChainAnchors(t, 7, {{"Svisle2AZ", 285}, {"Svisle2AK", 120}, {"Svisle2AD", 40}});
    pts::ChainAnchors(t, 7, {{"Str1Z", 560}, {"Str1K", 30}, {"Str2Z", 10}, {"Str2K", 30}});
    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 20}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                             {"Nadpis3K", 25}, {"Nadpis4Z", 5}, {"Nadpis4K", 25}, {"Nadpis5Z", 0}, {"Nadpis5K", 25},
                             {"Nadpis6Z", 0}, {"Nadpis6K", 25}, {"Nadpis7Z", 0}, {"Nadpis7K", 25}});
    t.SetSectionOption(1, nullptr, 10);
    int y = 35;
    // Unlike the chains, the rows get absolute offsets, 20 high with 5 between: row 1 runs from 35
    // to 55, row 2 from 60 to 80 and row 30 from 760 to 780.
    for (int n = 1; n <= 30; ++n) {
      t.AddAnchor(y, DataRow(n, 'Z'), nullptr, 2);
      t.AddAnchor(y + 20, DataRow(n, 'K'), nullptr, 2);
      y += 25;
    }
    t.SetNewBodyOnNewPage();

    for (int p = 2; p <= 6; ++p) {
      // Parameter p goes into band p + 1: parameter 2 into Nadpis3 and parameter 6 into Nadpis7.
      // Top and bottom must name the same band.
      const std::string top = "Nadpis" + std::to_string(p + 1) + "Z", bottom = "Nadpis" + std::to_string(p + 1) + "K";
      t.PlaceElement(1, "RamecekZ", top, "RamecekK", bottom, pts::Parameter(p, pts::kCentre, 14));
    }
    const auto row = [](int n) { return std::pair{DataRow(n, 'Z'), DataRow(n, 'K')}; };
    const auto text = [&t, &row](int n, const char* l, const char* r, const std::string& s, pt::TAlignSet a,
                                 int style = 0) {
      const auto [z, k] = row(n);
      t.PlaceElement(2, l, z, r, k, pts::Text(s, a, style));
    };
    const auto column = [&t, &row](int n, const char* l, const char* r, const char* c, pt::TAlignSet a,
                                   int style = 0) {
      const auto [z, k] = row(n);
      t.PlaceElement(2, l, z, r, k, pts::Column(c, c, a, style));
    };
    const auto param = [&t, &row](int n, const char* l, const char* r, int p, pt::TAlignSet a) {
      const auto [z, k] = row(n);
      t.PlaceElement(2, l, z, r, k, pts::Parameter(p, a, 0));
    };
    // The frame ends with row 13, so the signature from row 15 and the footnotes from row 20 stand
    // outside it. Data moved below row 13 would leave the frame.
    t.PlaceElement(2, "RamecekZ", DataRow(1, 'Z'), "RamecekK", DataRow(13, 'K'),
                   pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameAll));
    text(1, "Svisle1Z", "SvisleAdr", "Příjmení a jméno:", pts::kLeft);
    {
      const auto [z, k] = row(1);
      // Built directly because the column helper has no size argument and the name needs size 13
      // with bold.
      t.PlaceElement(2, "SvisleAdr", z, "Svisle3K", k,
                     pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 13, "JmenoTituly", "JmenoTituly",
                                                                pts::kLeft, pts::kBold));
    }
    text(2, "Svisle1Z", "SvisleAdr", "rodné číslo:", pts::kLeft);
    column(2, "SvisleAdr", "Svisle2K", "STR_RodneCis", pts::kRight);
    text(3, "Svisle1Z", "SvisleAdr", "Adresa:", pts::kLeft);
    // The address gets the width up to the frame's right edge, while the number above it stops at
    // Svisle2K.
    column(3, "SvisleAdr", "RamecekK", "STR_Adresa", pts::kLeft);
    // The captions of the date and amount rows come from parameters 11 to 15, so their wording is
    // changed where the parameters are filled and not here.
    param(5, "Svisle1Z", "Svisle1K", 11, pts::kLeft);
    column(5, "Svisle1K", "SvisleJm", "_OdDateZam", pts::kLeft);
    text(5, "SvisleJm", "Svisle2K", "do", pts::kCentre);
    column(5, "Svisle2K", "Svisle3K", "_DoDateZam", pts::kLeft);
    param(7, "Svisle1Z", "Svisle1K", 12, pts::kLeft);
    column(7, "Svisle2Z", "Svisle2K", "_VymZakladSP", pts::kRight, pts::kBold);
    param(8, "Svisle1Z", "Svisle1K", 13, pts::kLeft);
    text(8, "Svisle2Z", "Svisle2K", "..............................", pts::kRight);
    param(10, "Svisle1Z", "Svisle1K", 14, pts::kLeft);
    column(10, "Svisle2Z", "Svisle2K", "_VyseDavekNP", pts::kRight, pts::kBold);
    param(11, "Svisle1Z", "Svisle1K", 15, pts::kLeft);
    text(11, "Svisle2Z", "Svisle2K", "..............................", pts::kRight);
    text(15, "Svisle1Z", "Svisle2Z", "V......................................dne...................", pts::kLeft);
    text(15, "Svisle3Z", "RamecekK", "......................................", pts::kRight);
    // The stamp sits at fixed coordinates and not on anchors, so it does not follow when rows are
    // moved. Without start parameters or with an empty path its place stays blank.
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
      if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
        t.PlaceElementAt(2, 421, 568, 224, 104, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    }
    text(16, "Svisle3Z", "RamecekK", "podpis a razítko zaměstnavatele", pts::kRight);
    param(20, "RamecekZ", "RamecekK", 8, pts::kLeft);
    param(21, "RamecekZ", "RamecekK", 9, pts::kLeft);
    param(22, "RamecekZ", "RamecekK", 10, pts::kLeft);
  });
}

}  // namespace pel::reports
