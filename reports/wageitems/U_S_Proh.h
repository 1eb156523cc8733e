#pragma once
// "Prohlížení mzdových položek": one sheet per employee with the header of
// the employee and every non-zero item of one month's payroll sheet (hours,
// wages, deductions, calendar days, working days), each a label and its
// value, three to a line under five section headings. The job writes the
// cells of a sheet itself, line by line, so the template binds 50 fixed
// lines whatever the employee has.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kWageItemSheetLines = 50;
inline constexpr int kWageItemSheetSections = 5;

// The heading of section 1..5 ("Hodinové položky" ... "Pracovní dny"); empty
// for any other number.
[[nodiscard]] std::string WageItemSheetHeading(int section);

// Whether item n of a section is printed at all (hours 39, 47 and 67-80,
// for instance, never are).
[[nodiscard]] bool WageItemSheetShows(int section, int n);

// The short name of the computed wage items 1-9 and 97-180 ("SocPojOrg",
// "VyplacenáMzd", "HrubýPříjem" ...); empty for others.
[[nodiscard]] std::string ComputedWageItemShortName(int n);

// The label of item n of a section: "H 05 ..." / "K 05 ..." / "P 05 ..."
// from the item texts, "M 050 " with the wage item's abbreviation (the code
// list's for 10-96), "S 05 " with the deduction kind's abbreviation.
[[nodiscard]] std::string WageItemSheetLabel(int section, int n, payrolldata::TExtObjectListNazMPol* wage_items,
                                             const payrolldata::TExtObjectListUcSraz* deduction_kinds);

// The text of the activity kind "Y3f"; empty for a kind without one.
[[nodiscard]] std::string ActivityKindText(std::int32_t kind);

class TMPTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TMPTTableIndexFilter();
  ~TMPTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  int RowCount(int list) override;

  // The computed header item of an employee; false for any other key.
  bool Item(master::Type_Kmen_obj& e, std::string_view key, double& value, std::string& text) const;

  // The month whose payroll sheet the sheet shows.
  int Month = 1;
};

// The job: one row of 361 cells per employee, written line by line.
class MPTKovraSes : public printtemplates::TExtKovraSes {
 public:
  MPTKovraSes(printtemplates::TLayoutBuilder builder, TMPTTableIndexFilter& view);
  ~MPTKovraSes() override;

  void CollectRows(int list) override;

  // Set when the user asked to stop while the rows were gathered.
  bool Stopped = false;

 private:
  TMPTTableIndexFilter& view_;
};

// The columns in the order the layout binds them.
void DeclareWageItemSheetColumns(printtemplates::TExtKovraSes& job);

void BuildWageItemSheetLayout(std::ostream& out);

// The month that is printed after the state check, from the month chosen:
// before the computation, or after it without the reports made, the month
// before it (with the message), and nothing (0) for January.
[[nodiscard]] int WageItemSheetMonthAfterStateCheck(int chosen, bool after_computation, bool reports_made);

// Rows, layout and header parameters of a job over the view's index list;
// false when the user stopped the gathering.
bool PrepareWageItemSheetJob(MPTKovraSes& job, int list);

// The month choice of the run: the proposal (the processing month) and the
// number of months that may be chosen (1 up to it); the month chosen in
// `month`. The window programs install the dialog; without it the
// processing month is printed.
using TReportMonthChooser = std::function<void(std::uint8_t& month, int available)>;
TReportMonthChooser SetWageItemSheetMonthChooser(TReportMonthChooser chooser);

// The employee selection when several employees passed: the marked ones as
// a new index list of the view (any index list made is handed back in
// index_list, and the run frees it). The window programs install the list.
enum class TSheetSelection { Chosen, NothingMarked, Closed };
using TWageItemSheetEmployeeChooser =
    std::function<TSheetSelection(tableview::TExtTableIndexFilter& view, int& index_list)>;
TWageItemSheetEmployeeChooser SetWageItemSheetEmployeeChooser(TWageItemSheetEmployeeChooser chooser);

// Report 17 for every employee (-1) or for one employee ID; frees
// everything it made on every path.
void RunWageItemBrowsingReport(std::int32_t employee_id);
// The employee list's sheet of one employee.
void ShowEmployeeWageItemsReport(std::int32_t employee_id);

}  // namespace pel::reports
