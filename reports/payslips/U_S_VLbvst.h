#pragma once
// The client variant of the payslip with the holiday account: the same
// payslip of the month with named columns, the gross wage total, severance
// pay and the meal allowance, the bonus holiday folded into the year's
// entitlement, every figure printed (0 included) in a smaller, absolutely
// placed layout. Which of the two the distribution screen runs is decided
// by the "OldVLbvst.txt" marker (HolidayPayslipIsOld).

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

class BvstTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  BvstTTableIndexFilter();
  ~BvstTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  int Phase = 1;
  int Month = 1;
  int Year = 0;
  bool Restricted = false;
};

// The wage-list keys the columns read by name (for the check that the
// wage list knows each of them).
[[nodiscard]] std::vector<std::string> VLbvstItemKeys();

// As VL2RowFilter.
[[nodiscard]] bool VLbvstRowFilter(master::Type_Kmen_obj& employee, int month);

void BuildVLbvstPayslipLayout(std::ostream& out);
void PrepareVLbvstPayslipJob(printtemplates::TExtKovraSes& job);

// As RunVL2Payslips / FreeVL2Payslips.
bool RunVLbvstPayslips(BvstTTableIndexFilter* view, int mode);
void FreeVLbvstPayslips();

// ---- the distribution screen's choice ----
// True when the marker "OldVLbvst.txt" lies in the tests folder: the
// companies of the holiday-account payslips ("P124" 'Q' or 'U') then get
// the payslip of HolidayPayslip instead of this variant.
[[nodiscard]] bool HolidayPayslipIsOld();
// A new view of the class the chosen payslip reads its columns from.
[[nodiscard]] std::unique_ptr<tableview::TExtTableIndexFilter> NewHolidayPayslipView();
// Runs the chosen payslip over a view made by NewHolidayPayslipView (or
// none); false also for a view of the other class.
bool RunHolidayPayslips(tableview::TExtTableIndexFilter* view, int mode);
// Frees what either payslip's last run made.
void FreeHolidayPayslips();

}  // namespace pel::reports
