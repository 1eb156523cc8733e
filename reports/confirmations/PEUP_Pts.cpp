// The page of report 142: heading, employer, employee, the employment and
// earnings sentences, the place and date, the issuer and the signature.

#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/confirmations/U_S_PEUP.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

void BuildLabourOfficeEmploymentConfirmationLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "Potvrzení pro ÚP o zaměstnání", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 12, 0, 238);
    t.AddAnchor(5, "LOkraj", nullptr, 7);
    // These are measured from LOkraj at 5 and not from one another: Razit lies at 395 and POkraj
    // at 685. Shifting LOkraj moves the four with it.
    for (const auto& [name, offset] : {std::pair{"Jmeno", 15}, {"Razit", 390}, {"RC", 450}, {"POkraj", 680}})
      t.AddAnchorRelative(name, 7, offset, "LOkraj", nullptr);
    // The rows: band heights and the gaps before them.
    pts::ChainAnchors(t, 2, {{"R1Z", 35},  {"R1K", 25},  {"R2Z", 5},   {"R2K", 20},  {"R3Z", 40},  {"R3K", 20},
                             {"R4Z", 5},   {"R4K", 22},  {"R5Z", 5},   {"R5K", 20},  {"R6Z", 30},  {"R6K", 20},
                             {"R7Z", 10},  {"R7K", 20},  {"R17Z", 10}, {"R17K", 22}, {"R8Z", 5},   {"R8K", 20},
                             {"R9Z", 20},  {"R9K", 20},  {"R10Z", 0},  {"R10K", 20}, {"R11Z", 15}, {"R11K", 20},
                             {"R12Z", 15}, {"R12K", 40}, {"R13Z", 60}, {"R13K", 20}, {"R14Z", 15}, {"R14K", 20},
                             {"R15Z", 130}, {"R15K", 15}, {"R16Z", 5}, {"R16K", 20}});
    t.SetNewBodyOnNewPage();
    // The right edge is fixed at POkraj, so a caller chooses just the left one. The joined anchor
    // names are temporaries that last until PlaceElement returns.
    const auto param = [&t](const char* l, const char* row, int n, pt::TAlignSet a, int style, int size) {
      auto e = pts::Parameter(n, a, size);
      // Style 0 leaves the element as Parameter made it.
      if (style) e->SetStyle(style);
      t.PlaceElement(2, l, (std::string(row) + "Z").c_str(), "POkraj", (std::string(row) + "K").c_str(), std::move(e));
    };
    const auto text = [&t](const char* l, const char* row, const char* s, pt::TAlignSet a) {
      t.PlaceElement(2, l, (std::string(row) + "Z").c_str(), "POkraj", (std::string(row) + "K").c_str(),
                     pts::Text(s, a));
    };
    // Takes the top and bottom anchors separately, unlike the two helpers above, so that a text
    // can span two rows. The code becomes the column name: 376 gives AA376.
    const auto column = [&t](const char* l, const char* top, const char* bottom, int code, pt::TAlignSet a,
                             int style = 0, int size = 0) {
      const std::string name = "AA" + std::to_string(code);
      t.PlaceElement(2, l, top, "POkraj", bottom,
                     pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, name, name, a, style));
    };
    param("LOkraj", "R1", 2, pts::kCentre, pts::kBold, 14);
    param("LOkraj", "R2", 3, pts::kCentre, pts::kBold, 12);
    text("LOkraj", "R3", "zaměstnavatel:", pts::kLeft);
    param("Jmeno", "R4", 0, pts::kLeft, pts::kBold, 13);
    param("Jmeno", "R5", 1, pts::kLeft, 0, 12);
    text("LOkraj", "R6", "potvrzuje", pts::kLeft);
    text("LOkraj", "R7", "že jeho zaměstnanec:", pts::kLeft);
    // R17 lies between R7 and R8 despite its number, since the order in the chain sets the
    // position and not the name.
    column("Jmeno", "R17Z", "R17K", 376, pts::kLeft, pts::kBold, 13);
    // Both boxes of this row run to POkraj; left against right alignment keeps the name and this
    // column apart.
    column("RC", "R17Z", "R17K", 60002, pts::kRight);
    column("Jmeno", "R8Z", "R8K", 60001, pts::kLeft);
    // The sentences that may need a second line.
    const pt::TAlignSet wrap = pt::AlignMember(4);
    // R10 follows R9 without a gap, so the box from R9Z to R10K is 20 + 20 = 40 high, room for two
    // lines. R12 gets the same room from its own height of 40.
    column("LOkraj", "R9Z", "R10K", 60003, wrap);
    column("LOkraj", "R11Z", "R11K", 60004, pts::kLeft);
    column("LOkraj", "R12Z", "R12K", 60005, wrap);
    param("LOkraj", "R13", 4, pts::kLeft, 0, 0);
    param("LOkraj", "R14", 5, pts::kLeft, 0, 0);
    text("Razit", "R15", "......................................................", pts::kLeft);
    text("Razit", "R16", "razítko a podpis zaměstnavatele", pts::kCentre);
    // The stamp keeps its fixed coordinates when rows change, so check it after editing the chain;
    // a null sp or an empty path leaves the place free.
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
      if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
        t.PlaceElementAt(2, 441, 898, 224, 104, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    }
  });
}

}  // namespace pel::reports
