/*
 * Turns the figures of a wage-refund request into texts and draws the page for them over the
 * picture of the form. The functions for amounts and days only compute and keep nothing between
 * calls. The layout depends on one piece of shared state, the mode, so SetWageRefundLayoutMode has
 * to be called before the layout is built if the mode is to change.
 */
#include "reports/insurance/U_S_ZadostAkceDeti.h"

#include <memory>
#include <ostream>
#include <string>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

namespace pt = printtemplates;

// Stays as last set: after another mode, a caller that wants the values printed has to set 1
// again.
int g_layout_mode = 1;
constexpr long double kHealthRate = 0.09L;

}  // namespace

std::string WageRefundAmountText(double amount) {
  // The negated test also catches NaN; zero and negative amounts leave the box blank instead of
  // printing a figure.
  if (!(amount > 0)) return {};
  return core::TrimSpaces(core::InsertThousandsSpaces(core::FormatRealFixed(7, 0, false, amount)));
}

TWageRefundAmounts WageRefundAmounts(const std::vector<TWageRefundMonth>& months, bool discount) {
  double compensation = 0;
  long double social = 0;
  for (const TWageRefundMonth& m : months) {
    compensation += m.compensation;
    // Each month is weighted by its own rate and rounding waits for the total: 10000 at 0.25 and
    // 5000 at 0.2 make 2500 + 1000 = 3500. The health premium below applies its one rate to the
    // sum, 15000 * 0.09 = 1350.
    social += static_cast<long double>(m.compensation) * m.social_rate;
  }
  TWageRefundAmounts a;
  a.compensation = WageRefundAmountText(compensation);
  if (social > 0) a.social = WageRefundAmountText(static_cast<double>(payrolldata::LevyRound(social)));
  if (compensation > 0)
    a.health = WageRefundAmountText(static_cast<double>(payrolldata::LevyRound(compensation * kHealthRate)));
  a.discount = discount ? "x" : "";
  a.no_discount = discount ? "" : "x";
  return a;
}

std::string WageRefundLeaveDays(const std::vector<core::TYPDATUM>& days) {
  std::string text;
  for (const core::TYPDATUM& d : days) {
    // The separator goes before each day but the first, and days and months are not padded:
    // "5.3.2024, 12.3.2024". No days give an empty text.
    if (!text.empty()) text += ", ";
    text += std::to_string(d.DEN) + "." + std::to_string(d.MES) + "." + std::to_string(d.ROK);
  }
  return text;
}

void SetWageRefundLayoutMode(int mode) { g_layout_mode = mode; }

void BuildWageRefundRequestLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, kWageRefundTitle, [](pt::TptsSestava& t) {
    t.SetFont("Courier New Bold", 11, 0, 0);
    t.SetPageFormat(0, 826, 1160, 0, 0, 0, 0, 1, 0);
    // Without the picture the values print on a blank page.
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
      t.SetPageLabel(true, true, false, 0, 0, 826, 1168, start->GetGlobalWinDir() + "Soc_ZVDeti.jpg");
    // In a mode other than 1 the page keeps its format and picture but gets no sections and no
    // values.
    if (g_layout_mode != 1) return;

    const auto parameter = [&t](int kind, int n, int left, int top, int width, pt::TAlignSet align, int size = 0) {
      t.PlaceElementAt(kind, left, top, width, 20, pts::Parameter(n, align, size));
    };
    const auto column = [&t](int kind, const char* name, const char* col, int left, int top, int width,
                             pt::TAlignSet align) {
      // pts::Column takes the two names in the opposite order to this helper. It matters for
      // "_Prijmeni" and "_Krestni", the two calls where they differ.
      t.PlaceElementAt(kind, left, top, width, 20, pts::Column(col, name, align));
    };
    // Page header: the office, the employer and its address.
    t.SetSectionOption(1, nullptr, 1);
    parameter(1, 18, 330, 124, 440, pts::kLeft);
    parameter(1, 0, 60, 194, 420, pts::kLeft);
    parameter(1, 7, 500, 194, 120, pts::kLeft);
    parameter(1, 8, 640, 194, 150, pts::kLeft);
    parameter(1, 12, 60, 231, 500, pts::kLeft);
    parameter(1, 13, 580, 231, 200, pts::kLeft);
    parameter(1, 14, 60, 269, 420, pts::kLeft);
    parameter(1, 15, 500, 269, 100, pts::kLeft);
    parameter(1, 16, 620, 269, 170, pts::kLeft);
    parameter(1, 2, 60, 305, 720, pts::kLeft);

    // One band per employee.
    t.SetSectionOption(2, nullptr, 18);
    column(2, "_Prijmeni", "Y104a", 60, 0, 220, pts::kLeft);
    column(2, "_Krestni", "Y104b", 290, 0, 160, pts::kLeft);
    column(2, "_RodCis", "_RodCis", 460, 0, 140, pts::kLeft);
    column(2, "_Narozen", "_Narozen", 620, 0, 150, pts::kLeft);
    // The lines of a band lie 28 apart (0, 28, 56, 84) and the elements are 20 high, which leaves
    // 8 between them.
    column(2, "_Kaldny", "_Kaldny", 60, 28, 720, pts::kLeft);
    column(2, "_NahradaMzdy", "_NahradaMzdy", 60, 56, 200, pts::kRight);
    column(2, "_SocNahradaMzdy", "_SocNahradaMzdy", 320, 56, 200, pts::kRight);
    column(2, "_ZpNahradaMzdy", "_ZpNahradaMzdy", 580, 56, 200, pts::kRight);
    column(2, "_BylaSleva", "_BylaSleva", 330, 84, 20, pts::kCentre);
    column(2, "_NeBylaSleva", "_NeBylaSleva", 450, 84, 20, pts::kCentre);

    // Page footer: the total and the account, date and stamp, the contact
    // person, the attachments.
    column(4, "_NahrCelkem", "_NahrCelkem", 60, 6, 200, pts::kRight);
    parameter(4, 10, 320, 6, 460, pts::kLeft);
    parameter(4, 21, 60, 74, 200, pts::kLeft);
    parameter(4, 20, 280, 74, 150, pts::kLeft);
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) {
      const std::string stamp = start->GetStampImagePathAsk();
      // An empty path places no image, and the rest of the footer is drawn as usual.
      if (!stamp.empty()) t.PlaceElementAt(4, 600, 67, 168, 91, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    }
    parameter(4, 22, 60, 142, 240, pts::kLeft, 10);
    parameter(4, 23, 310, 142, 170, pts::kLeft, 10);
    parameter(4, 24, 490, 142, 290, pts::kLeft, 10);
    parameter(4, 19, 330, 250, 60, pts::kLeft);
    // Parameter 2 is printed a second time here; the page header also ends with it.
    parameter(4, 2, 60, 310, 720, pts::kLeft);
  });
}

}  // namespace pel::reports
