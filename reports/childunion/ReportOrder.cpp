/*
 * Keeps one replaceable order dialog per application context and answers with the preselected
 * order when none is installed; the check of a combination stands apart and uses no state.
 */
#include "reports/childunion/ReportOrder.h"
#include "base/app/AppContext.h"

#include <utility>

namespace pel::reports::childunion {

namespace {

// The derived type gives this slot a state type of its own, distinct from any other function with
// the same signature.
TReportOrderDialog& DialogSlot() {
  struct TState : TReportOrderDialog {};
  return base::CurrentAppContext().LayerState<TState>();
}

}  // namespace

std::string ReportOrderRefusal(int order, bool grouping, bool page_break, const TReportOrderRules& rules) {
  if (grouping && !rules.grouping_orders.contains(order))
    return "Zvolené třídění neodpovídá možnosti sdružovat do skupiny";
  if (page_break && !rules.page_break_orders.contains(order))
    return "Zvolené třídění neodpovídá možnosti stránkování";
  return {};
}

// Hands back the dialog that was installed, so a caller can restore it.
TReportOrderDialog SetReportOrderDialog(TReportOrderDialog dialog) { return std::exchange(DialogSlot(), std::move(dialog)); }

bool ShowReportOrderDialog(const std::vector<std::string>& order_names, const std::string& grouping_text,
                           const std::string& page_break_text, bool& page_break, bool& grouping, int& order,
                           const TReportOrderRules& rules) {
  if (DialogSlot()) return DialogSlot()(order_names, grouping_text, page_break_text, page_break, grouping, order, rules);
  // -1 is left as it is; with three names, 0 or 4 becomes 1.
  if (order != -1 && (order < 1 || order > static_cast<int>(order_names.size()))) order = 1;
  page_break = grouping = false;
  return true;
}

}  // namespace pel::reports::childunion
