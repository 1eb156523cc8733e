#pragma once
// "Výplatní lístek" with the holiday account: one payslip a page for each
// employee of the processed month, the month's figures in two columns and
// the year's holiday in hours and days. The payslip distribution screen
// runs it to preview the payslips or to store them one member per employee
// for sending by e-mail; it is on no menu of its own.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kVL2FigureCount = 47;

// The figure n (1-47) of the employee's payslip for the month: wage-list
// items of the month added up as the payslip's rows show them. A sum
// outside 32 bits raises core::RangeError.
[[nodiscard]] std::int32_t VL2Figure(master::Type_Kmen_obj& employee, int n, int month, int year);
// Every wage-list key the figures read by name, so that a misspelt key,
// which would read as a silent 0, can be caught.
[[nodiscard]] std::vector<std::string> VL2FigureKeys();

// Where a wage-list item named by its key lies: slot, number in its own
// table (0 for a name no table holds) and list name.
struct TPayslipItem {
  int slot = 0;
  int number = 0;
  const char* list = "MzlHo";
};
[[nodiscard]] TPayslipItem PayslipItemOf(std::string_view key);

// The month's wage-list items added (plus) and taken away (minus), read by
// key; a sum outside 32 bits raises core::RangeError.
[[nodiscard]] std::int32_t PayslipItemSum(master::Type_Kmen_obj& employee, int month,
                                          const std::vector<std::string>& plus,
                                          const std::vector<std::string>& minus = {});

// True when the employee enters the payslips of the month: not marked by
// the loader, with a wage-list record, and some wage amount (positions
// 1-96 and 99) or deduction (positions 1-50) of the month not zero.
[[nodiscard]] bool VL2RowFilter(master::Type_Kmen_obj& employee, int month);

// The holiday account of the payslip (hours and days).
struct TVL2Holiday {
  double entitlement_hours = 0;  // this year's entitlement
  double carried_hours = 0;      // carried over from last year
  double bonus_hours = 0;
  double bonus_days = 0;
  double taken_month_hours = 0;
  double taken_month_days = 0;
  double taken_year_hours = 0;
  double taken_year_days = 0;
  double remaining_hours = 0;
  double remaining_days = 0;
};
// With bonus_folded the year's entitlement takes in the bonus holiday
// (items 1631 and 1628 added) and there is no bonus of its own.
[[nodiscard]] TVL2Holiday VL2HolidayAccount(master::Type_Kmen_obj& employee, int month, bool bonus_folded = false);

// The header of a payslip ("_Obdobi", "_OsCis", "_Jmeno", "_Pobocka",
// "_PrumNahr", "_ZkratkaZdr", "_MzdovyVymer", "_Ucet"); false for any
// other key.
bool PayslipHeaderItem(tableview::TExtTableIndexFilter& view, master::Type_Kmen_obj& employee, std::string_view key,
                       int month, int year, double& value, std::string& text);
// The identification a restricted company's payslip keeps.
[[nodiscard]] bool PayslipIdentificationKey(std::string_view key);

class VL2TTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  VL2TTableIndexFilter();
  ~VL2TTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // Set by the run: 1 while the employees are chosen, 3 once the print
  // job exists (the payslip's own columns answer only then).
  int Phase = 1;
  int Month = 1;
  int Year = 0;
  // "P124" 'U': the payslip shows the name and the personal number only.
  bool Restricted = false;

 private:
  std::array<std::int32_t, kVL2FigureCount> figures_{};
  int figures_row_ = -1;
  int figures_list_ = -2;
};

// The labels of the figure rows ("_Text_" n, 30 characters) and the
// sub-labels ("_Text1_" n, 20 characters; 1-3 name the year).
[[nodiscard]] std::string VL2Label(int n);
[[nodiscard]] std::string VL2SubLabel(int n, int year);

// The layout builder (the "VL2_Pts" unit).
void BuildVL2PayslipLayout(std::ostream& out);

// Columns, layout and footer notices of a job over a view that holds the
// payslips' employees as its current index list.
void PrepareVL2PayslipJob(printtemplates::TExtKovraSes& job);

// The run: with a view (the distribution screen's, holding its employees
// as the current index list) or without one (then the employees are loaded
// and chosen in the employee selection). Mode below 2 previews, 2 or more
// stores one member per employee into the payslips' data set
// (PayslipMemberSet of FormPayslip.h). False when refused, cancelled or nothing was made.
bool RunVL2Payslips(VL2TTableIndexFilter* view, int mode);
// Releases what the run made and gives a handed-in view back as it was.
void FreeVL2Payslips();

}  // namespace pel::reports
