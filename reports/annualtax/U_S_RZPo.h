#pragma once
// Report 132 "Podklad pro roční zúčtování daně": a basis sheet per annual
// settlement record of the previous tax year (identity, request and
// processing month, incomes, advances and bonuses from this and up to five
// other payers, deductions, rebates by month and the children's tax benefit
// by month), two to a page or one per page.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// A column of the sheet for one settlement: the sums of all payers
// (65002-65006), the other payers' bases (65007-65011), the texts of the
// request and processing months (65016, 65015), "Sleva na děti:" (65014),
// "Ano"/"Ne" of the settle flag (9508), a child's first name with the item
// after it, a child's monthly mark; any other number is the record's own.
[[nodiscard]] std::string AnnualSettlementBasisColumn(const payrolldata::Type_RZD_obj& settlement, int code);

class RZPoTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // The caller's settlements, else those the filter loaded.
  payrolldata::TExtObjectListRZD* Borrowed = nullptr;
  std::vector<int> Rows;  // with borrowed settlements: the chosen ones

  [[nodiscard]] payrolldata::TExtObjectListRZD* Settlements() const;
  int RowCount(int list) override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;
};

// `one_per_page`: a page per employee (then no two sheets share a page).
void BuildAnnualSettlementBasisLayout(std::ostream& out, bool one_per_page);

// From the dispatcher: the settlement file, and a page per employee when it
// holds a single settlement. The list screen passes its settlements and the
// chosen ids (each id's settlements in the order of the ids).
void PrintAnnualSettlementBasis(payrolldata::TExtObjectListRZD* settlements = nullptr,
                                const std::vector<std::int32_t>* chosen_ids = nullptr, bool one_per_page = false);
void FreeAnnualSettlementBasis();

}  // namespace pel::reports
