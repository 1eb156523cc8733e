// The authority's form of report 201: the scanned form as the page
// background and the data at their places on it.

#include <filesystem>
#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/confirmations/U_S_DZam2.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

void BuildEmploymentDurationConfirmationLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "Potvrzení neuplatnění slevy", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 238);
    // The page is 826 by 1169, and SetPageLabel below gives the scanned form the same size so that
    // it fills the page.
    t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    // With the error_code overload a failing path check gives false instead of throwing, so the
    // page falls back to printing without the form.
    std::error_code ec;
    // Without the scanned form the data still print, on plain paper.
    if (const std::string form = sp ? sp->GetPzosvcImagePath() : std::string();
        !form.empty() && std::filesystem::exists(form, ec))
      t.SetPageLabel(true, true, false, 0, 0, 826, 1169, form);
    t.SetNewBodyOnNewPage();
    // The coordinates are fixed because the data must land on the places of the scanned form; no
    // anchors are used, so a changed form means checking the numbers again.
    const auto at = [&t](int left, int top, int width, auto element) {
      t.PlaceElementAt(2, left, top, width, 21, std::move(element));
    };
    const auto column = [&](int left, int top, int width, const std::string& name, pt::TAlignSet a,
                            const std::string& format = {}) {
      // An empty format means the column's name serves as its format; STR_RodneCis is the one
      // column that passes its own, RODCIS.
      at(left, top, width, pts::Column(name, format.empty() ? name : format, a));
    };
    at(34, 211, 264, pts::Parameter(4, pts::kLeft, 10));
    column(50, 327, 195, "_Prijmeni", pts::kLeft);
    column(251, 327, 152, "_Jmeno", pts::kLeft);
    column(412, 327, 113, "_Titul", pts::kLeft);
    column(534, 327, 116, "_DatNar", pts::kCentre);
    column(660, 326, 118, "STR_RodneCis", pts::kCentre, "RODCIS");
    at(49, 396, 728, pts::Parameter(0, pts::kLeft, 10));
    at(330, 424, 80, pts::Parameter(2, pts::kCentre, 10));
    // The 13 fields stand 33 apart and 20 wide: _M1 starts at 329 and _M13 at 725.
    for (int n = 1; n <= 13; ++n) column(296 + 33 * n, 459, 20, "_M" + std::to_string(n), pts::kCentre);
    if (sp) {
      if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
        t.PlaceElementAt(2, 508, 522, 251, 85, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    }
    at(85, 578, 105, pts::Parameter(3, pts::kLeft, 10));
  });
}

}  // namespace pel::reports
