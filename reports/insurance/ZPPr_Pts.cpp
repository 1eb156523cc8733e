// The page of the health-insurance payment overview over the insurer's form
// picture: every value is a report parameter in the report-end section,
// between anchors that match the boxes of the printed form.

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/insurance/U_S_ZPPr.h"

namespace pel::reports {

namespace {

namespace pt = printtemplates;

// One value on the form: the row it sits in, the report parameter it prints, and its left and
// right x positions. The row text must equal the name of a ZPPrPtsRow, as the anchors are found by
// name.
struct Box {
  const char* row;
  int parameter, left, right, align;  // align: 1 left, 2 right, 4 centre
};
// A horizontal band of the form, given by its top and height.
struct ZPPrPtsRow {
  const char* name;
  int top, height;
};

// Any flag other than 2 and 4 falls back to left alignment.
pt::TAlignSet Align(int flag) { return flag == 2 ? pts::kRight : flag == 4 ? pts::kCentre : pts::kLeft; }

// Reads the low 16 bits as a signed number, so a stored 65531 shifts by -5. Without company
// parameters the shift is 0.
int SignedWord(params::TParam* p, const char* key) {
  if (p == nullptr) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p->ItemInteger(key)));
}

// Turns the two tables into anchors and then places each box between four of them. All anchors are
// added before the first element that refers to them.
void BuildOverviewPage(std::ostream& out, const std::string& picture, const std::vector<ZPPrPtsRow>& rows,
                       const std::vector<Box>& boxes, int skipped_column) {
  (void)WriteTemplateGuarded(out, kPaymentOverviewTitle, [&](pt::TptsSestava& t) {
    params::TParam* p = params::CompanyParamsOrNull();
    t.SetOrigin(SignedWord(p, "P074"), SignedWord(p, "P075"));
    t.SetFont("Courier New Bold", 11, 0, 0);
    t.SetPageFormat(0, 826, 1168, 0, 0, 0, 0, 1, 0);
    // A form picture that is missing leaves the values on a blank page.
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    // Directory and file name are joined without a separator, so the directory has to end with
    // one.
    t.SetPageLabel(true, true, false, 0, 0, 826, 1168,
                   picture.empty() || start == nullptr ? std::string() : start->GetGlobalWinDir() + picture);
    for (const ZPPrPtsRow& r : rows) {
      // Each row yields two anchors: top 223 and height 20 give "Rad1Z" at 223 and "Rad1K" at 243.
      t.AddAnchor(r.top, std::string(r.name) + "Z", nullptr, 3);
      t.AddAnchor(r.top + r.height, std::string(r.name) + "K", nullptr, 3);
    }
    // Boxes often share an edge, such as 476 in the VZP table, which ends one box and starts the
    // next. Sorting and removing duplicates leaves one anchor per position.
    std::vector<int> edges;
    for (const Box& b : boxes) {
      edges.push_back(b.left);
      edges.push_back(b.right);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Names an edge by its place in the sorted list, counted from 1. From skipped_column on the
    // number moves up by one: with 9, the eighth edge is "Sv8" and the ninth "Sv10". The position
    // must be one of the edges.
    const auto column = [&edges, skipped_column](int x) {
      int n = static_cast<int>(std::find(edges.begin(), edges.end(), x) - edges.begin()) + 1;
      if (skipped_column > 0 && n >= skipped_column) ++n;
      return "Sv" + std::to_string(n);
    };
    for (int x : edges) t.AddAnchor(x, column(x), nullptr, 7);
    t.SetSectionOption(3, nullptr, 1);
    for (const Box& b : boxes)
      t.PlaceElement(3, column(b.left), std::string(b.row) + "Z", column(b.right), std::string(b.row) + "K",
                     pts::Parameter(b.parameter, Align(b.align), 0));
  });
}

}  // namespace

// Passes 0, so the column names run without a gap: 50 is "Sv1", 149 is "Sv2".
void BuildVzpPaymentOverviewLayout(std::ostream& out) {
  BuildOverviewPage(out, "VZP_Pr.jpg",
                    {{"Rad7", 153, 18}, {"Rad1", 223, 20}, {"Rad2", 262, 20}, {"Rad3", 302, 20},
                     {"Rad4", 360, 20}, {"Rad5", 400, 20}, {"Rad6", 514, 20}},
                    {{"Rad7", 12, 392, 409, 4}, {"Rad7", 13, 454, 471, 4}, {"Rad1", 0, 50, 780, 1},
                     {"Rad2", 1, 50, 476, 1},   {"Rad2", 2, 476, 589, 4},  {"Rad2", 5, 609, 780, 4},
                     {"Rad3", 4, 50, 149, 1},   {"Rad3", 3, 149, 609, 1},  {"Rad3", 7, 609, 780, 4},
                     {"Rad4", 6, 237, 337, 4},  {"Rad4", 9, 476, 640, 2},  {"Rad5", 11, 237, 337, 4},
                     {"Rad5", 10, 476, 640, 2}, {"Rad6", 8, 300, 400, 4}},
                    0);
}

// The picture depends on the insurer chosen for the run, while the boxes are the same for all of
// them. Parameter numbers differ from the VZP page: the right-hand box of "Rad3" prints 7 there
// and 9 here, so the two tables can't be exchanged.
void BuildHealthInsurancePaymentOverviewLayout(std::ostream& out) {
  BuildOverviewPage(out, PaymentOverviewPicture(PaymentOverviewLayoutInsurer()),
                    {{"Rad7", 169, 18}, {"Rad1", 227, 20}, {"Rad2", 267, 20}, {"Rad3", 306, 20},
                     {"Rad4", 366, 20}, {"Rad5", 404, 20}, {"Rad6", 510, 20}},
                    {{"Rad7", 15, 391, 411, 4}, {"Rad7", 16, 452, 472, 4}, {"Rad1", 0, 55, 773, 1},
                     {"Rad2", 1, 55, 437, 1},   {"Rad2", 14, 453, 518, 4}, {"Rad2", 2, 533, 596, 4},
                     {"Rad2", 5, 607, 773, 4},  {"Rad3", 4, 55, 125, 1},   {"Rad3", 3, 152, 596, 1},
                     {"Rad3", 9, 607, 773, 4},  {"Rad4", 7, 217, 242, 4},  {"Rad4", 8, 258, 301, 4},
                     {"Rad4", 11, 506, 666, 2}, {"Rad5", 13, 217, 301, 4}, {"Rad5", 12, 506, 666, 2},
                     {"Rad6", 10, 285, 440, 4}},
                    9);
}

}  // namespace pel::reports
