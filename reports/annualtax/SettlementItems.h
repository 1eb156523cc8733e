#pragma once
// The stored items of an annual-settlement record by their numbers, as the
// basis sheet addresses them: the record answers only its composed items by
// key, so the stored ones are read here at their places in the record.

#include <string>
#include <string_view>

#include "payrolldata/reconciliation/U_RZD.h"

namespace pel::reports {

inline constexpr int kSettlementChildren = 12;

// Child c (1-12): its first name and the item printed after it.
[[nodiscard]] constexpr int ChildFirstNameItem(int c) { return 9586 + 9 * (c - 1); }
[[nodiscard]] constexpr int ChildSurnameItem(int c) { return 9592 + 9 * (c - 1); }
// Child c's tax-benefit mark in month m (1-12) and its companion flag.
[[nodiscard]] constexpr int ChildMarkItem(int c, int m) { return 9692 + 14 * (c - 1) + m; }
[[nodiscard]] constexpr int ChildMarkFlagItem(int c, int m) { return ChildMarkItem(c, m) + 168; }
// The disability rebate's degree in month m (1-12).
[[nodiscard]] constexpr int DisabilityItem(int m) { return 9527 + m; }

// An item as stored: numbers in decimal, texts as stored, a mark as its
// character (empty for none), the composed items as the record composes
// them; empty for a number the record does not hold.
[[nodiscard]] std::string SettlementItemText(const payrolldata::Type_RZD_obj& settlement, int item);
// A numeric item (0 for a text or an unknown number).
[[nodiscard]] long long SettlementItemInteger(const payrolldata::Type_RZD_obj& settlement, int item);
// Stores a text into a stored item: a number item takes the text's whole
// number (false, the item unchanged, for anything else or a value its field
// cannot hold), a text item the text cut to its width. False for a composed
// or unknown item.
bool SetSettlementItemText(payrolldata::Type_RZD_obj& settlement, int item, std::string_view text);

}  // namespace pel::reports
