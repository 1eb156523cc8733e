#pragma once
// The choice of a report's line order and its two variants, grouping into
// groups and a new page per group, each allowed only with some orders.
// The window programs install the dialog (childunion/forms/); the check of
// a combination is here, so the dialog and the reports agree on it.

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pel::reports::childunion {

// The orders (from 1) each variant may go with.
struct TReportOrderRules {
  std::set<int> page_break_orders;
  std::set<int> grouping_orders;
};

// Why the combination may not be chosen ("Zvolené třídění neodpovídá ..."),
// the grouping checked first; empty when it may.
[[nodiscard]] std::string ReportOrderRefusal(int order, bool grouping, bool page_break, const TReportOrderRules& rules);

// (order names, grouping text, page-break text, page break, grouping,
// order, rules): in, a set flag shows its variant's row and -1 as order
// hides the orders; out on OK, the chosen order (from 1) and variants.
// False when the user cancels, the values then untouched.
using TReportOrderDialog =
    std::function<bool(const std::vector<std::string>& order_names, const std::string& grouping_text,
                       const std::string& page_break_text, bool& page_break, bool& grouping, int& order,
                       const TReportOrderRules& rules)>;
TReportOrderDialog SetReportOrderDialog(TReportOrderDialog dialog);
// Through the installed dialog. Without one the preselected order (the
// first for one beyond the list) with neither variant.
[[nodiscard]] bool ShowReportOrderDialog(const std::vector<std::string>& order_names, const std::string& grouping_text,
                                         const std::string& page_break_text, bool& page_break, bool& grouping,
                                         int& order, const TReportOrderRules& rules);

}  // namespace pel::reports::childunion
