#pragma once
// Report 135 "Roční zúčtování daně - odbory": the trade union's one-page
// confirmation of a member's contributions for the deduction in the annual
// settlement, a page per settlement record. The settlements carry no
// contribution, so the amount would always print as zero: the unit selects
// no record, and every run ends with the print job's refusal for lack of
// data rather than confirming a wrong amount.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::childunion {

// A column of the confirmation: 65001 the amount, 65002 the birth-number
// line, 65003 the amount in words, any other the settlement's own item.
[[nodiscard]] std::string TradeUnionSettlementColumn(const payrolldata::Type_RZD_obj& settlement, int code);

class RZDTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // The settlements the rows index (the caller's list, not owned), and the
  // rows chosen from them.
  payrolldata::TExtObjectListRZD* Settlements = nullptr;
  std::vector<int> Rows;

  int RowCount(int list) override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;
};

void BuildTradeUnionSettlementConfirmationLayout(std::ostream& out);
// Columns, layout and parameters of a job over a filter.
void PrepareTradeUnionSettlementConfirmationJob(printtemplates::TExtKovraSes& job);

// With the caller's settlements (or none, from the dispatcher).
void PrintTradeUnionSettlementConfirmation(payrolldata::TExtObjectListRZD* settlements = nullptr);
void FreeTradeUnionSettlementConfirmation();

}  // namespace pel::reports::childunion
