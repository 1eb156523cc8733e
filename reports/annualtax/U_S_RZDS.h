#pragma once
// Report 133 "Roční zúčtování daně - seznam": the employees whose computed
// annual settlement of the previous tax year gives them more than 50 CZK
// back (tax and bonus difference together), with their department's and
// the company's sums, in the order the user chooses.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "payrolldata/reconciliation/ReconciliationRefunds.h"
#include "reports/frame/RunningSums.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// Refunds below this sum of tax and bonus difference are not listed.
inline constexpr std::int32_t kLeastListedRefund = 51;

// Rows over the refunds (the caller's or loaded here) in print order:
// 65001 the row's total, 65002-65004 the department's running sums of tax,
// bonus and total, 65005-65007 the company's; other numbers are the
// refund's own items.
class RZDSTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // The refunds the rows index; either the caller's or `Owned`.
  const std::vector<payrolldata::Type_VypRZD_obj>* Refunds = nullptr;
  std::vector<payrolldata::Type_VypRZD_obj> Owned;
  std::vector<int> Rows;

  int RowCount(int list) override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

 private:
  TRunningSums<3> sums_;
};

// The refunds to list: with `chosen_ids`, for each id in its order the
// refunds of that employee; without, every refund in file order; in both
// only those of at least kLeastListedRefund.
[[nodiscard]] std::vector<int> SelectOverpaymentRows(const std::vector<payrolldata::Type_VypRZD_obj>& refunds,
                                                     const std::vector<std::int32_t>* chosen_ids);
// Mode 1 by name, 2 and 3 by department, then name; stable.
void SortOverpaymentRows(const std::vector<payrolldata::Type_VypRZD_obj>& refunds, std::vector<int>& rows, int mode);

// `mode`: 1 by name, 2 with department footers, 3 also a page per department.
void BuildTaxOverpaymentListLayout(std::ostream& out, int mode);

// The entry. From the dispatcher with no list: the reconciliation folder's
// refund file. The list screen passes its refunds and the chosen ids.
void PrintTaxOverpaymentList(const std::vector<payrolldata::Type_VypRZD_obj>* refunds = nullptr,
                             const std::vector<std::int32_t>* chosen_ids = nullptr);
void FreeTaxOverpaymentList();

}  // namespace pel::reports
