#pragma once
// The names under which coded master items offer their text form ("TXT_")
// and abbreviation ("ZKR_"): the list screens' column choice offers them as
// columns, and the print templates' values fill them. They lie here, below
// the list screens that name them and the templates whose variables they
// are.

#include <string>
#include <string_view>

namespace pel::tableview {

// "TXT_" + code for an item with a text form, else empty.
[[nodiscard]] std::string TextItemName(std::string_view item_code);
// "ZKR_" + code for an item with an abbreviation, else empty.
[[nodiscard]] std::string AbbrevItemName(std::string_view item_code);

// The master items whose values are wage-item numbers: the wage kinds of
// the five standing wage items ("13c" .. "17c").
[[nodiscard]] bool IsWageKindItem(std::string_view code);
// The deduction rows' kinds, "Y700b" .. "Y749b".
[[nodiscard]] bool IsDeductionKindItem(std::string_view code);

}  // namespace pel::tableview
