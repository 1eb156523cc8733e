#pragma once
// The monthly overviews of health-insurance premium payment over the
// pictures of the insurers' printed forms: report 149 for the general
// health insurer (code 111) and report 151 for the other insurers, one
// insurer per call. Each call renders one page without a preview; the list
// screen of the saved overviews collects the pages of all insurers.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reportengine {
class TSestVystup;
}

namespace pel::reports {

inline constexpr const char* kPaymentOverviewTitle = "Přehled o platbě pojistného";

// The insurer code of a number of report 151 (1-6: 201, 205, 207, 209,
// 211, 213; otherwise 0) and the form picture of a number (1-8; none for
// another number).
[[nodiscard]] std::uint16_t PaymentOverviewInsurerCode(int number);
[[nodiscard]] std::string PaymentOverviewPicture(int number);

// The rendered page of the first overview of the insurer, or nullptr
// (no list, no overview of the insurer, nothing rendered). The output
// belongs to the unit and stays until the free procedure.
[[nodiscard]] reportengine::TSestVystup* PrintVzpPaymentOverview(payrolldata::TExtObjectListPrehledPlatPoj* overviews);
void FreeVzpPaymentOverview();
[[nodiscard]] reportengine::TSestVystup* PrintHealthInsurancePaymentOverview(
    payrolldata::TExtObjectListPrehledPlatPoj* overviews, int insurer_number);
void FreeHealthInsurancePaymentOverview();

// One insurer's form (number 0 for VZP ČR, 1-6 for the others) rendered
// and handed over with the view it was printed over, for a caller that
// shows several forms as one; no job when nothing was rendered. The
// company parameters the run made are freed.
struct TRenderedPaymentOverview {
  std::unique_ptr<tableview::TExtTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};
[[nodiscard]] TRenderedPaymentOverview RenderPaymentOverviewForm(payrolldata::TExtObjectListPrehledPlatPoj* overviews,
                                                                 int insurer_number);

void BuildVzpPaymentOverviewLayout(std::ostream& out);
// Report 151's layout is that of the insurer number of its last call.
[[nodiscard]] int PaymentOverviewLayoutInsurer();
void BuildHealthInsurancePaymentOverviewLayout(std::ostream& out);

}  // namespace pel::reports
