#pragma once
// The stored items of a reconciliation refund by their numbers, as the
// annual-settlement reports address them. The refund record answers only
// its composed items by key; the stored ones are read here at their places
// in the record, so the reports need no definition file of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "payrolldata/reconciliation/ReconciliationRefunds.h"

namespace pel::reports {

// A stored integer item (0 for a number the record does not hold as one).
[[nodiscard]] std::int32_t RefundItemInteger(const payrolldata::Type_VypRZD_obj& refund, int item);
// Any item as the report prints it: integers in decimal, texts as stored,
// the composed items (5352 to 5355) as the record composes them; empty for
// an unknown number.
[[nodiscard]] std::string RefundItemText(const payrolldata::Type_VypRZD_obj& refund, int item);

// The refund file of the reconciliation folder, in file order; a missing
// file has no refunds. False (and the list empty) after "Nelze načíst
// soubor vratek ročního zúčtování" with the file's path when the file
// cannot be read or is cut short.
[[nodiscard]] bool ReadReconciliationRefunds(std::vector<payrolldata::Type_VypRZD_obj>& refunds);
[[nodiscard]] std::string ReconciliationRefundFilePath();

}  // namespace pel::reports
