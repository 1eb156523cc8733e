// The page of the certificate of social-insurance bases: the official
// form's picture over the whole page and every value at its box of the
// form, in the body, so that each certificate is a page of its own.

#include <memory>
#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/insurerforms/U_S_VZSP.h"

namespace pel::reports::insurerforms {

// Called by the print job to write the template. Every element has absolute coordinates on a page
// of 826 by 1169, the same size as the form picture, so a value moves against its printed box if
// either is changed alone.
void BuildSocialBaseCertificateLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "Potvrzení o úhrnu vym_základů SP", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
    // An installation file; without it the values print on plain paper.
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    t.SetPageLabel(true, true, false, 0, 0, 826, 1169, sp ? sp->GetMvz2016ImagePath() : std::string());
    t.SetNewBodyOnNewPage();
    // The number is an index into the values array of PrintSocialBaseCertificate.
    const auto parameter = [&t](int n, int left, int top, int width, int height, pt::TAlignSet align) {
      t.PlaceElementAt(2, left, top, width, height, pts::Parameter(n, align, 0));
    };
    // Name is the key the view is asked for; caption is a separate label and may differ, as with
    // _RodneCis and RODCIS. All columns share the height 21.
    const auto column = [&t](const char* name, const char* caption, int left, int top, int width,
                             pt::TAlignSet align) {
      t.PlaceElementAt(2, left, top, width, 21, pts::Column(name, caption, align));
    };
    // The calls follow the form from top to bottom, not the parameter numbers; number 2 has no
    // box.
    parameter(0, 54, 220, 472, 21, pts::kLeft);
    parameter(12, 526, 220, 119, 21, pts::kCentre);
    parameter(4, 654, 221, 119, 21, pts::kCentre);
    parameter(1, 52, 260, 197, 20, pts::kLeft);
    parameter(8, 253, 260, 82, 20, pts::kLeft);
    parameter(9, 344, 260, 183, 20, pts::kLeft);
    parameter(10, 536, 260, 64, 20, pts::kCentre);
    parameter(11, 619, 260, 157, 20, pts::kLeft);
    column("_Prijmeni", "_Prijmeni", 56, 329, 191, pts::kLeft);
    column("_Jmeno", "_Jmeno", 251, 329, 152, pts::kLeft);
    column("_Titul", "_Titul", 412, 329, 113, pts::kLeft);
    column("_DatNar", "_DatNar", 534, 329, 116, pts::kCentre);
    column("_RodneCis", "RODCIS", 654, 329, 118, pts::kCentre);
    column("_Adresa", "Adresa", 56, 367, 194, pts::kLeft);
    column("_Dum", "Dum", 253, 367, 82, pts::kLeft);
    column("_Obec", "Obec", 341, 367, 184, pts::kLeft);
    column("_PSC", "PSC", 528, 367, 82, pts::kCentre);
    column("_Stat", "STAT", 616, 367, 130, pts::kLeft);
    // The base of the year, the one amount on the page; the year itself (P015) follows as
    // parameter 3.
    column("_VymZakladSP", "VZ", 534, 453, 108, pts::kCentre);
    parameter(3, 560, 491, 49, 21, pts::kCentre);
    // Who filled the form in: surname, first name, phone and e-mail, in one row at 559.
    parameter(5, 54, 559, 193, 21, pts::kLeft);
    parameter(13, 252, 559, 155, 21, pts::kLeft);
    parameter(7, 412, 559, 115, 21, pts::kCentre);
    parameter(14, 533, 559, 239, 21, pts::kCentre);
    // The stamp is optional: without start parameters or with an empty path the page is written
    // without it.
    if (sp) {
      if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
        t.PlaceElementAt(2, 484, 624, 251, 85, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    }
    // The date starts at 690 while the stamp's box reaches 624 + 85 = 709, so the two share a
    // strip 19 units high.
    parameter(6, 552, 690, 90, 21, pts::kLeft);
  });
}

}  // namespace pel::reports::insurerforms
