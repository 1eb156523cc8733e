// The page of the ZP Škoda payment overview: the insurer's form picture
// covers the page and every value is a report parameter in the report-end
// section, between anchors that match the boxes of the printed form.

#include <cstdint>
#include <ostream>
#include <string>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/insurerforms/U_S_SkPr.h"

namespace pel::reports::insurerforms {

namespace {

namespace pt = printtemplates;

// The shift of the whole form is kept in the parameters as a 16-bit word;
// a printer that pulls the paper in too far needs a negative one.
int SignedWord(params::TParam* p, const char* key) {
  if (p == nullptr) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p->ItemInteger(key)));
}

}  // namespace

void BuildInsurerPaymentOverviewLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Přehled o platbě pojistného", [](pt::TptsSestava& t) {
    params::TParam* p = params::CompanyParamsOrNull();
    // Set before the picture and the boxes, so that it moves them together.
    t.SetOrigin(SignedWord(p, "P074"), SignedWord(p, "P075"));
    t.SetFont("Times New Roman", 12, 0, 0);
    t.SetPageFormat(0, 826, 1168, 0, 0, 0, 0, 1, 0);
    // The picture is an installation file; without it the values print on
    // plain paper.
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    t.SetPageLabel(true, true, false, 0, 0, 826, 1168, start ? start->GetGlobalWinDir() + "Skoda_Pr.jpg" : "");

    // The rows in the order the form has them: 6 and 7 lie between 3 and 4.
    const struct {
      const char* name;
      int top;
    } rows[] = {{"Rad1", 232}, {"Rad2", 272}, {"Rad3", 312}, {"Rad6", 371},
                {"Rad4", 392}, {"Rad7", 411}, {"Rad5", 522}};
    for (const auto& r : rows) {
      t.AddAnchor(r.top, std::string(r.name) + "Z", nullptr, 3);
      t.AddAnchorRelative(std::string(r.name) + "K", 3, 20, std::string(r.name) + "Z", nullptr);
    }
    const struct {
      const char* name;
      int position;
      const char* from;  // the anchor the position is counted from, or none
    } columns[] = {{"Sv1", 40, nullptr},   {"Sv2", 750, "Sv1"},  {"Sv3", 395, "Sv1"},   {"Sv10", 85, "Sv1"},
                   {"Sv4", 450, nullptr},  {"Sv5", 65, "Sv4"},   {"Sv6", 610, nullptr}, {"Sv7", 120, "Sv6"},
                   {"Sv8", 765, nullptr},  {"Sv11", 153, nullptr}, {"Sv12", 485, "Sv11"}, {"Sv13", 640, nullptr},
                   {"Sv14", 182, nullptr}, {"Sv15", 22, "Sv14"}, {"Sv16", 242, nullptr}, {"Sv17", 37, "Sv16"},
                   {"Sv18", 379, nullptr}, {"Sv19", 40, "Sv18"}, {"Sv20", 595, nullptr}, {"Sv21", 100, "Sv20"},
                   {"Sv22", 310, nullptr}, {"Sv23", 100, "Sv22"}, {"Sv24", 538, nullptr}, {"Sv25", 50, "Sv24"}};
    for (const auto& c : columns) {
      if (c.from) t.AddAnchorRelative(c.name, 7, c.position, c.from, nullptr);
      else t.AddAnchor(c.position, c.name, nullptr, 7);
    }

    const struct {
      int parameter;
      const char* row;
      const char *left, *right;
      pt::TAlignSet align;
    } boxes[] = {{0, "Rad1", "Sv1", "Sv2", pts::kLeft},      {1, "Rad2", "Sv1", "Sv3", pts::kLeft},
                 {14, "Rad2", "Sv4", "Sv5", pts::kCentre},   {2, "Rad2", "Sv24", "Sv25", pts::kCentre},
                 {5, "Rad2", "Sv6", "Sv7", pts::kCentre},    {6, "Rad2", "Sv8", "Sv2", pts::kCentre},
                 {4, "Rad3", "Sv1", "Sv10", pts::kLeft},     {3, "Rad3", "Sv11", "Sv12", pts::kLeft},
                 {9, "Rad3", "Sv13", "Sv2", pts::kCentre},   {7, "Rad4", "Sv14", "Sv15", pts::kLeft},
                 {8, "Rad4", "Sv16", "Sv17", pts::kLeft},    {13, "Rad4", "Sv18", "Sv19", pts::kCentre},
                 {10, "Rad5", "Sv22", "Sv23", pts::kLeft},   {11, "Rad6", "Sv20", "Sv21", pts::kRight},
                 {12, "Rad7", "Sv20", "Sv21", pts::kRight}};
    for (const auto& b : boxes)
      t.PlaceElement(3, b.left, std::string(b.row) + "Z", b.right, std::string(b.row) + "K",
                     pts::Parameter(b.parameter, b.align, 0));
  });
}

}  // namespace pel::reports::insurerforms
