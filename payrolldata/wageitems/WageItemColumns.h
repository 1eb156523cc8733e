#pragma once
// The columns a screen picks from the wage items by their identifiers: the
// item's number and its abbreviation. The code list's converter and the
// wage documents both show them beside their own columns.

#include <optional>
#include <string_view>

namespace pel::payrolldata {

enum class WageItemColumn { Number, Abbreviation };

// The wage item column of a screen column's identifier ("Kod", "ZkrMP");
// none for any other.
[[nodiscard]] std::optional<WageItemColumn> WageItemColumnOf(std::string_view ident);

}  // namespace pel::payrolldata
