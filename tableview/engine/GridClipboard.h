#pragma once
// The clipboard texts of the grid edit form (cells by TAB, lines by CR LF,
// as spreadsheet programs read them), the combination of a pasted column
// with the cells it lands on, and the replace passphrase setting that lets
// replace and paste change many cells at once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::tableview {

// The passphrase that switches replace and paste on: the one the users
// have always typed (no installation file gives another).
inline constexpr const char* kDefaultReplacePassphrase = "tevun";
// Exact, case-sensitive comparison with the passphrase.
[[nodiscard]] bool IsReplacePassphrase(std::string_view answer);

// The lines of a clipboard text cut at CR (a LF right after it skipped).
// A last line without CR is taken only when asked.
[[nodiscard]] std::vector<std::string> ClipboardLines(std::string_view text, bool take_unterminated_last);
[[nodiscard]] std::vector<std::string> SplitTabFields(std::string_view line);

// How a pasted column meets the cells: "Nahradit", "Přičíst", "Odečíst",
// "Přidat za", "Přidat před".
enum class TPasteColumnMode : std::uint8_t { Replace, Add, Subtract, Append, Prepend };
[[nodiscard]] std::string PasteColumnText(TPasteColumnMode mode, std::string_view cell, std::string_view value);

// One row for the clipboard: the texts joined by TAB, ended by CR LF.
[[nodiscard]] std::string ClipboardRowText(const std::vector<std::string>& texts);
// One column: the trimmed texts joined by CR LF, no line end after the last.
[[nodiscard]] std::string ClipboardColumnText(const std::vector<std::string>& texts);

}  // namespace pel::tableview
