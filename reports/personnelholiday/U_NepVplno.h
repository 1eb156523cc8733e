#pragma once
// Report 193 "Neplacené volno": a yearly grid per department of the
// employees of the holiday plan, a cell per month with the hours of unpaid
// leave of the month's wage list and the year's total beside them.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/RunningSums.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelholiday {

// The hours of unpaid leave of a month's wage list (the unpaid leave
// granted and the extraordinary unpaid leave); 0 for a month outside 1-12
// or without a wage list.
[[nodiscard]] double UnpaidLeaveHours(master::Type_Kmen_obj& e, int month);
// The gross holiday hours of the year (items 1627, 1631, 1628, 1632, no
// correction deducted).
[[nodiscard]] double GrossHolidayHours(master::Type_Kmen_obj& e);

// The holiday plan's rule.
[[nodiscard]] bool AcceptUnpaidLeaveEmployee(master::Type_Kmen_obj& e);

// The month cells' columns "_Nepl01".."_Nepl12" and the total's
// "_NeplCelkem".
[[nodiscard]] std::string UnpaidLeaveMonthColumn(int month);
inline constexpr const char* kUnpaidLeaveTotalColumn = "_NeplCelkem";

class NeplHodinyTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // The months read from the wage lists, 1..LastMonth.
  int LastMonth = 12;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 private:
  TRunningSums<2> sums_;  // Y51w, gross holiday hours
};

void BuildUnpaidLeaveLayout(std::ostream& out);

void RunUnpaidLeave();
void FreeUnpaidLeave();

}  // namespace pel::reports::personnelholiday
