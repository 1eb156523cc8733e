#pragma once
// The code lists in which the main window lets the user mark the codes an
// action is to work on: the wage types (column "Kod"), the deduction kinds
// ("DruhS") and the deviation codes ("OdKod"), each shown as "W14T" in
// marking mode over a table view of its own.

#include <optional>
#include <vector>

namespace pel::codelists {

// The codes of the marked rows in the order of the marked rows; nullopt
// when the list could not be shown, nothing was marked or the selection
// was locked.
[[nodiscard]] std::optional<std::vector<int>> PickWageItemCodes();
[[nodiscard]] std::optional<std::vector<int>> PickDeductionKinds();
[[nodiscard]] std::optional<std::vector<int>> PickDeviationCodes();

}  // namespace pel::codelists
