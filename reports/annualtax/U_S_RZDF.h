#pragma once
// Report 134 "Roční zúčtování daně - formulář": the statutory form of the
// computation of the tax and the tax benefit, one page per computed
// settlement of the previous tax year, the values over a picture of the
// blank form.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "payrolldata/reconciliation/ReconciliationRefunds.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The form's own columns of a refund: 10998 the page's group key, 65001 to
// 65015 the rows that are sums or conditional (row 24 only without the
// benefit block, rows 25 to 34 only with it, rows 33 and 34 only above
// 50 CZK); any other number is the refund's own item.
[[nodiscard]] std::string AnnualSettlementFormColumn(const payrolldata::Type_VypRZD_obj& refund, int code);
// Whether rows 25 to 34 are filled: a child rebate or a bonus paid.
[[nodiscard]] bool HasBenefitBlock(const payrolldata::Type_VypRZD_obj& refund);
// The form's date: 31 March of `year` once that day has passed, else today.
[[nodiscard]] std::string AnnualSettlementFormDate(core::TYPDATUM today, int year);

class RZDFTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  const std::vector<payrolldata::Type_VypRZD_obj>* Refunds = nullptr;
  std::vector<payrolldata::Type_VypRZD_obj> Owned;
  std::vector<int> Rows;

  int RowCount(int list) override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;
};

void BuildAnnualSettlementFormLayout(std::ostream& out);

// From the dispatcher with no list: every refund of the reconciliation
// folder's file in file order. The list screen passes its refunds and the
// chosen ids (each id's refunds in the order of the ids).
void PrintAnnualSettlementForm(const std::vector<payrolldata::Type_VypRZD_obj>* refunds = nullptr,
                               const std::vector<std::int32_t>* chosen_ids = nullptr);
void FreeAnnualSettlementForm();

}  // namespace pel::reports
