#pragma once
// The stored items of an annual-settlement record by their numbers, as the
// basis sheet, the notes and the imports address them: the record's one
// table of items (`payrolldata/reconciliation/ReconciliationItems.h`) under the
// sheet's rules.

#include <string>
#include <string_view>

#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/reconciliation/ReconciliationItems.h"

namespace pel::reports {

inline constexpr int kSettlementChildren = 12;

// Child c (1-12): its first name and the item printed after it.
[[nodiscard]] inline int ChildFirstNameItem(int c) { return payrolldata::RzdChildFirstNameItem(c); }
[[nodiscard]] inline int ChildSurnameItem(int c) { return payrolldata::RzdChildSurnameItem(c); }
// Child c's tax-benefit mark in month m (1-12) and its companion flag.
[[nodiscard]] inline int ChildMarkItem(int c, int m) { return payrolldata::RzdChildOrderItem(c, m); }
[[nodiscard]] inline int ChildMarkFlagItem(int c, int m) { return payrolldata::RzdChildZtppItem(c, m); }
// The disability rebate's degree in month m (1-12).
[[nodiscard]] inline int DisabilityItem(int m) { return payrolldata::RzdInvalidityItem(m); }

// An item as stored: numbers in decimal, texts as stored, a mark as its
// character (empty for none), the composed items as the record composes
// them; empty for a number the record does not hold or the sheet does not
// address.
[[nodiscard]] inline std::string SettlementItemText(const payrolldata::Type_RZD_obj& settlement, int item) {
  return payrolldata::RzdItemText(settlement, item, payrolldata::TRzdItemUse::Sheet);
}
// A numeric item (0 for a text or an unknown number).
[[nodiscard]] inline long long SettlementItemInteger(const payrolldata::Type_RZD_obj& settlement, int item) {
  return payrolldata::RzdItemInteger(settlement, item, payrolldata::TRzdItemUse::Sheet);
}
// Stores a text into a stored item: a number item takes the text's whole
// number (false, the item unchanged, for anything else or a value its field
// cannot hold), a text item the text cut to its width. False for a composed
// or unknown item and for the editor's own items (a date among them).
inline bool SetSettlementItemText(payrolldata::Type_RZD_obj& settlement, int item, std::string_view text) {
  return payrolldata::SetRzdItem(settlement, item, text, payrolldata::TRzdItemUse::Sheet);
}

}  // namespace pel::reports
