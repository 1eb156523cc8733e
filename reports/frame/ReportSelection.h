#pragma once
// The choices a numbered report asks of the user before it loads its data:
// the employees it prints (the selection list, under the report's own
// selection key) and the quarter of the processed year. The window programs
// install the dialogs; the report units only call these.

#include <functional>
#include <string>

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports {

// The employee selection list over the view's employees, kept under
// `selection_key` ("S25T" ...): the marked employees as a new index list of
// the view's employee list, in the order of the marked rows; false when the
// user left the list without a choice. Without a list installed every
// employee of the view is taken (index list -1).
using TReportEmployeeSelector =
    std::function<bool(tableview::TExtTableIndexFilter& view, const std::string& selection_key, int& index_list)>;
TReportEmployeeSelector SetReportEmployeeSelector(TReportEmployeeSelector selector);
// The choice, stored as the view's current list; false (view untouched)
// when cancelled.
[[nodiscard]] bool SelectReportEmployees(tableview::TExtTableIndexFilter& view, const std::string& selection_key);

// The quarter dialog for a month 4..12: the quarters begun by that month
// may be chosen, the month's own preselected; 0 when cancelled.
using TReportQuarterDialog = std::function<int(int month)>;
TReportQuarterDialog SetReportQuarterDialog(TReportQuarterDialog dialog);

// The quarter 0..4 of the processed year (0: cancelled). Before April
// there is nothing to choose: 1 without a dialog. Without a dialog
// installed the month's own quarter. A month past December counts as
// December.
[[nodiscard]] int ChooseQuarter(int month);
// With both flags set, the first month of a quarter is taken one back, so
// that a quarter whose first month is not yet computed is not offered.
[[nodiscard]] int ChooseQuarterOfProcessedMonth(int month, bool flag_a, bool flag_b);

// One month 1..`available` of the processed year, `offered` proposed; the
// run goes on with the month the dialog gives back, also after "Storno".
// Without a dialog installed the offered month.
using TReportMonthDialog = std::function<int(int offered, int available)>;
TReportMonthDialog SetReportMonthDialog(TReportMonthDialog chooser);
[[nodiscard]] int ChooseReportMonth(int offered, int available);

}  // namespace pel::reports
