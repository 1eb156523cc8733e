#pragma once
// The aliases by which table views and templates address the 180 wage items.

#include <array>
#include <string>
#include <string_view>

namespace pel::payrolldata {

inline constexpr int kWageItemCount = 180;

[[nodiscard]] const std::array<const char*, kWageItemCount>& WageItemAliases();
// The alias of item n (1 .. 180); empty outside.
[[nodiscard]] std::string WageItemAlias(int n);
// The item number of an alias (at most 50 characters count), without regard
// to case; 0 for an alias that is not in the table.
[[nodiscard]] int WageItemNumberOfAlias(std::string_view alias);

}  // namespace pel::payrolldata
