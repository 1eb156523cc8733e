#pragma once
// "Výplatní lístek Qo": the payslip made for one client firm, one framed
// A4 page per chosen employee with the month's wage sheet in fixed areas
// and a table of 34 wage components below. Report number 22; every value
// is a numbered column the view computes from the wage sheet by item
// number. The only client switch is the deduction shown as fuel.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// One row of the wage-component table: its column, marker (1 middle dot,
// 2 degree sign, else blank), code text and name.
struct TPolozkaRec {
  std::uint16_t column = 0;
  std::uint8_t marker = 0;
  std::string code;
  std::string name;
};
// Rows 0-34 (row 0 is not printed); rows 7 and 26 name the fuel items of
// the last run.
[[nodiscard]] const std::vector<TPolozkaRec>& PayslipQoItems();
[[nodiscard]] std::string PayslipQoMarkText(int marker);

// The wage item shown as fuel. The deduction shown as fuel is 34, or 64
// from the first run for a company on the installation's "QoFuel" list of
// company IDs (params::ClientIdSet, empty by default) until the program ends.
inline constexpr int kPayslipQoFuelItem = 64;
// Puts the fuel numbers of the current company into the wage-component
// table (the run's first steps).
void ApplyPayslipQoFuelSwitch(const std::string& company_id);
// Back to 34 (tests).
void ResetPayslipQoFuelSwitch();

// The employment-state text of master item 47 (0-30); core::RangeError
// above 30.
[[nodiscard]] std::string EmploymentStateText(int state);

class VLQoTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  [[nodiscard]] static double HolidayEntitlementThisYear(master::Type_Kmen_obj& employee);
  [[nodiscard]] static double HolidayReduction(master::Type_Kmen_obj& employee);
  [[nodiscard]] static double HolidayBalance(master::Type_Kmen_obj& employee);
  [[nodiscard]] static std::int32_t OtherUnworkedDays(master::Type_Kmen_obj& employee, int month);
  [[nodiscard]] static std::int32_t MonthlyWageRate(master::Type_Kmen_obj& employee);

  int Month = 1;
};

// The column of the payslip for an employee: true with its text (and its
// value for numbers) for a computed column, false for the others.
bool PayslipQoColumn(VLQoTTableIndexFilter& view, master::Type_Kmen_obj& employee, int column, int month,
                     double& value, std::string& text);

// The layout builder (the "VlQo_Pts" unit).
void BuildPayslipQoLayout(std::ostream& out);
// Columns, layout and parameters of a job over a loaded view.
void PreparePayslipQoJob(printtemplates::TExtKovraSes& job);

// The run and free procedures of report number 22.
void RunPayslipQo();
void FreePayslipQo();

}  // namespace pel::reports
