/*
 * Asks which employees, quarter or month a report covers through callbacks kept in the application
 * context. Each choice has a default for when no callback is installed, and the quarter or month a
 * dialog returns is checked against what was on offer. An impossible quarter becomes 0, which
 * reads as cancelled, while a month is moved into range because that choice has no cancelled
 * answer.
 */
#include "reports/frame/ReportSelection.h"

#include <algorithm>
#include <utility>

#include "base/app/AppContext.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

namespace {
TReportEmployeeSelector& SelectorSlot() {
  struct TState : TReportEmployeeSelector {};
  return base::CurrentAppContext().LayerState<TState>();
}
TReportQuarterDialog& QuarterDialogSlot() {
  struct TState : TReportQuarterDialog {};
  return base::CurrentAppContext().LayerState<TState>();
}
TReportMonthDialog& MonthDialogSlot() {
  struct TState : TReportMonthDialog {};
  return base::CurrentAppContext().LayerState<TState>();
}
}  // namespace

TReportMonthDialog SetReportMonthDialog(TReportMonthDialog chooser) {
  std::swap(chooser, MonthDialogSlot());
  return chooser;
}

int ChooseReportMonth(int offered, int available) {
  // available is clamped first because it is the upper bound for offered: with offered 9 and
  // available 6 the dialog starts at 6, and an answer of 0 comes back as 1.
  available = std::clamp(available, 1, 12);
  offered = std::clamp(offered, 1, available);
  if (!MonthDialogSlot()) return offered;
  // A month the year has not reached is no choice.
  return std::clamp(MonthDialogSlot()(offered, available), 1, available);
}

TReportEmployeeSelector SetReportEmployeeSelector(TReportEmployeeSelector selector) {
  std::swap(selector, SelectorSlot());
  return selector;
}

bool SelectReportEmployees(tableview::TExtTableIndexFilter& view, const std::string& selection_key) {
  // -1 stands for every employee and remains when no selector is installed. AktIndexOL is written
  // only after the selector agreed, so a cancel keeps the view's current list.
  int list = -1;
  if (SelectorSlot() && !SelectorSlot()(view, selection_key, list)) return false;
  view.AktIndexOL = list;
  return true;
}

TReportQuarterDialog SetReportQuarterDialog(TReportQuarterDialog dialog) {
  std::swap(dialog, QuarterDialogSlot());
  return dialog;
}

int ChooseQuarter(int month) {
  month = std::min(month, 12);
  if (month < 4) return 1;
  // (month - 1) / 3 + 1 is the quarter the month lies in: 8 gives 7 / 3 + 1 = 3, so an answer of 4
  // in August is refused as 0.
  if (!QuarterDialogSlot()) return (month - 1) / 3 + 1;
  const int quarter = QuarterDialogSlot()(month);
  // A dialog can only offer the quarters begun by the month.
  return quarter >= 1 && quarter <= (month - 1) / 3 + 1 ? quarter : 0;
}

int ChooseQuarterOfProcessedMonth(int month, bool flag_a, bool flag_b) {
  // April with both flags set counts as March and gives quarter 1 without the dialog. January
  // becomes 0, which ChooseQuarter still answers with 1.
  if (flag_a && flag_b && (month == 1 || month == 4 || month == 7 || month == 10)) --month;
  return ChooseQuarter(month);
}

}  // namespace pel::reports
