#pragma once
// The bank module's view of one stored order set for printing: the orders
// loaded from their order-set file, the bank-format parameters, and the
// values of the printed forms' and the list's columns row by row. What a
// row is follows the print mode: an order of the list (1), a collective
// page of 17 orders (2) or a single order (3).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "payments/bank/bank_format_params.h"
#include "payments/bank/order_set.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::payments::bankprint {

inline constexpr int kPrintNone = 0;
inline constexpr int kPrintList = 1;
inline constexpr int kPrintPages = 2;
inline constexpr int kPrintSingles = 3;
inline constexpr int kRowsPerPage = 17;

// The name of item column `family` ("_Uc", "_SK" ...) of page row 1..17.
[[nodiscard]] std::string PageColumnName(std::string_view family, int row);

// Account texts of the printed forms: prefix " - " number, or the number
// alone without a prefix; the orderer's with " / " and the bank code.
[[nodiscard]] std::string AccountText(std::string_view prefix, std::string_view number);
[[nodiscard]] std::string OrdererAccountWithBank(const bank::Type_ObecB_obj& order);

// The sums and counts of the list's summary box. Summary orders count in no
// row; "summed" are the orders a summary order stands for.
struct TOrderTotals {
  std::int64_t sum = 0;
  std::int32_t count = 0;
};
struct TKindTotals {
  TOrderTotals summed, unsummed;
};
// Kind 0, -1, -5, -8 split into summed and not summed; levies (-2) all in
// `unsummed`; `all` every order that is not a summary order.
struct TListTotals {
  TKindTotals payouts, funds, levies, advances, other_deductions;
  TOrderTotals all;
};
[[nodiscard]] TListTotals CountListTotals(const bank::TExtObjectListObecB& list);

// The first order's issue (due) date when it is a valid date, else the last
// one stored in the bank-format parameters (UB072, UB073).
[[nodiscard]] core::TYPDATUM DefaultIssueDate(const bank::TExtObjectListObecB& list, bank::TKonkrB* params);
[[nodiscard]] core::TYPDATUM DefaultDueDate(const bank::TExtObjectListObecB& list, bank::TKonkrB* params);
// "DD.MM.RRRR", empty for the empty date.
[[nodiscard]] std::string PrintedDate(core::TYPDATUM date);

class TBankyTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TBankyTableIndexFilter();
  ~TBankyTableIndexFilter() override;

  // Loads the order-set file of the bank type and kinds from the folder (the
  // period's bank data folder when empty). An order made for another bank
  // is reported and kept; the employee of each order is found again by its
  // ID in the view's employee list when it has one. False, with the file
  // layer's message shown, when the file cannot be read.
  bool LoadOrders(std::uint8_t accounting_kind, std::uint8_t bank_type, std::uint16_t kinds,
                  const std::string& folder = {});
  void SetOrders(std::unique_ptr<bank::TExtObjectListObecB> orders) { orders_ = std::move(orders); }
  void FreeOrders() { orders_.reset(); }
  [[nodiscard]] bank::TExtObjectListObecB* Orders() const { return orders_.get(); }

  // The bank-format parameters of the orders' bank type, opened (and created
  // with the defaults) in the bank table folder unless set before.
  bank::TKonkrB& BankParams();
  void SetBankParams(std::unique_ptr<bank::TKonkrB> params) { params_ = std::move(params); }
  [[nodiscard]] bool HasBankParams() const { return params_ != nullptr; }

  // The collective pages and the single orders of the forms.
  void BuildPages();
  [[nodiscard]] const bank::TExtObjectListObecB::PrintPages& Pages() const { return pages_; }

  void SetPrintMode(int mode) { mode_ = mode; }
  [[nodiscard]] int PrintMode() const { return mode_; }
  // Clears the running totals of the list and the row they last counted.
  void ResetTotals();

  int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // The column values of one row in each print mode.
  [[nodiscard]] std::string PageItem(int row, std::string_view key) const;
  [[nodiscard]] std::string SingleOrderItem(int row, std::string_view key) const;
  [[nodiscard]] std::string ListItem(int row, std::string_view key);

 private:
  [[nodiscard]] const bank::Type_ObecB_obj* PageSlot(int row, int slot) const;
  [[nodiscard]] std::uint16_t CommonConstantSymbol(int row) const;
  void CountRow(int row);

  std::unique_ptr<bank::TExtObjectListObecB> orders_;
  std::unique_ptr<bank::TKonkrB> params_;
  bank::TExtObjectListObecB::PrintPages pages_;
  int mode_ = kPrintNone;
  int counted_row_ = -1;
  std::int64_t orderer_total_ = 0;
  std::int64_t grand_total_ = 0;
  std::int32_t item_count_ = 0;
};

}  // namespace pel::payments::bankprint
