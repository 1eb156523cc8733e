#pragma once
// Decisions of the grid edit form's row and form commands that need no
// window: what a double click hands to the list screen by form kind, when
// a double click counts, and the browser a link item opens in.

#include <cstdint>
#include <string_view>

namespace pel::tableview {

// What a double click on a data row, or Enter on the grid, does. TakeOver
// hands the row back to the table that opened the form ("Převzít").
struct TDoubleClickHandOver {
  enum class TKind : std::uint8_t { Nothing, MarkRowAndHandOver, HandOver, TakeOver } kind = TKind::Nothing;
  int code = 0;  // the hand-over code
  bool operator==(const TDoubleClickHandOver&) const = default;
};
[[nodiscard]] TDoubleClickHandOver DoubleClickHandOver(int form_kind);
// Enter differs from the double click: a follow-up table (kind 3) takes the
// row over, and every other handing kind hands it with code 1.
[[nodiscard]] TDoubleClickHandOver EnterHandOver(int form_kind);

// A double click follows a click within 700 ms.
inline constexpr std::int64_t kDoubleClickWindowMs = 700;
[[nodiscard]] inline bool DoubleClickCounts(std::int64_t ms_since_click) {
  return ms_since_click >= 0 && ms_since_click <= kDoubleClickWindowMs;
}

// The preferred-browser letter of the link menu's items (tags 1 to 6);
// 0 for another tag.
[[nodiscard]] char BrowserLetter(int tag);
// Link items (such as the health insurers' portals) begin with "->".
[[nodiscard]] inline bool IsLinkCaption(std::string_view caption) { return caption.substr(0, 2) == "->"; }

}  // namespace pel::tableview
