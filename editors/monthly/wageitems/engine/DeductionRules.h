#pragma once
// The entry rules of a monthly deduction row, shared by the deduction
// screens of all employees (the deductions and the transfer of deposited
// deductions) and of one employee: the kind, the amount, the bank and payee
// codes, the creditor cell that follows the kind, and the check before the
// save. No windows: each rule answers as the wage-item rules do.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/monthly/wageitems/engine/WageItemRules.h"

namespace pel::editors::wageitems {

enum class TDeductionScreen : std::uint8_t {
  Deductions,  // "W12T"
  Deposited,   // "W132T": transfer of deposited deductions
  Employee,    // "W45T": the deductions of one employee
};

// The creditor cell of a row by its kind.
enum class TCreditorCell : std::uint8_t {
  Locked,             // no kind: not editable, emptied
  CurrentMonth,       // kind 23
  Reconciliation,     // kinds 46, 50: the RZD list
  MonthCorrection,    // kinds 48, 49
  Typed,              // any other kind: editable, no list
};
[[nodiscard]] TCreditorCell CreditorCellForKind(std::string_view kind_text);
[[nodiscard]] std::vector<std::string> CreditorListItems(TCreditorCell cell, int month, int year);

// "KcS", "bcKVy", "PjKod": "0", empty or "-" becomes "0" and is refused.
// loaded: the message of a loaded amount cell.
[[nodiscard]] TCellVerdict CheckDeductionValueCell(std::string_view column, std::string& text, bool loaded);
// "Verit": trimmed, "0" becomes empty; always accepted.
void NormaliseCreditorCell(std::string& text);

// The employee of the row, as far as the kind rules need it.
struct TDeductionEmployee {
  bool found = false;
  int activity = 0;     // Y3f
  int concurrency = 0;  // Y3j
};

// A typed kind ("DruhS", or the kind picked into "ZkrSr"): the screen's
// variant rule, then the row's employee (personal-number text and what was
// found for it); the one-employee screen passes its employee.
[[nodiscard]] TCellVerdict CheckTypedKind(TDeductionScreen screen, int kind, std::string_view personal_number,
                                          const TDeductionEmployee& employee);
// A kind loaded from the file.
[[nodiscard]] TCellVerdict CheckLoadedKind(TDeductionScreen screen, int kind, std::string_view personal_number,
                                           const TDeductionEmployee& employee);

// One row as the check before saving reads it.
struct TDeductionRow {
  std::string personal_number;
  std::string kind;
  std::string amount;
  std::string creditor;
};
// Kinds 46, 48, 49, 50 need a creditor other than 0.
[[nodiscard]] std::optional<TRowRefusal> CheckCreditorsBeforeSave(const std::vector<TDeductionRow>& rows);
// Every row names an existing employee (not on the one-employee screen) and
// holds readable numbers in its kind, amount and creditor.
[[nodiscard]] std::optional<TRowRefusal> CheckDeductionRowsReadable(TDeductionScreen screen,
                                                                    const std::vector<TDeductionRow>& rows,
                                                                    const TEmployeeExists& exists);

}  // namespace pel::editors::wageitems
