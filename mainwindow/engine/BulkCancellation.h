#pragma once
// The bulk cancellation of the open period's monthly items ("VOIDAMP.EXE"):
// every employee's tax refunds of the annual settlement, wage items,
// deductions or time deviations cleared from MZ_MESP.DTA (3-6), or for the
// employees the user picks the wage items, deductions or deviations of the
// codes he marks (14-16); the master records' item count kept in step. The
// master and monthly-item files are copied into a backup folder first and
// copied back after any failure; the input files by documents are never
// touched.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::mainwindow {

// Code 3 refunds, 4 wage items, 5 deductions, 6 deviations; asks first.
// True when the cancellation ended in order.
[[nodiscard]] bool CancelMonthlyItems(int code);

struct TSelectedCancellationSteps {
  // The code list of the kind ("W14T"): the marked wage-item numbers (1),
  // deduction kinds (2) or deviation codes (3); nullopt when cancelled.
  std::function<std::optional<std::vector<int>>(int kind)> choose_codes;
  // The employee list ("W14T") over the employees (IDs) that hold an item
  // of a marked code: the IDs chosen, nullopt when cancelled.
  std::function<std::optional<std::vector<std::int32_t>>(master::TExtObjectListKmen& list,
                                                         const std::vector<std::int32_t>& holders)>
      choose_employees;
};

// Kind 1 wage items, 2 deductions, 3 deviations of the marked codes for the
// chosen employees; a step the caller leaves unset is the installed one.
// True when it ended in order; a cancelled choice writes nothing and says
// nothing.
[[nodiscard]] bool CancelSelectedMonthlyItems(int kind, const TSelectedCancellationSteps& steps);
// The choices the program installs (the lists); returns the previous ones.
TSelectedCancellationSteps SetSelectedCancellationSteps(TSelectedCancellationSteps steps);

// The command's number: 14-16 the selected kinds 1-3, anything else
// CancelMonthlyItems (which refuses what it does not know).
bool RunCancellation(int number);

}  // namespace pel::mainwindow
