#pragma once
// What the small one-value dialogs (choice, net-to-gross wage) decide
// without a window: the typed number, the shown gross wage, which list item
// starts selected, and where the controls go. The windows in tableview/forms only draw these answers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pel::tableview {

// The number typed into a number edit, read leniently: blanks, "Kč" and
// the currency mark dropped, '.' and ',' both the decimal point. Nothing
// when no number is left.
[[nodiscard]] std::optional<long double> ParseNumberEditText(const std::string& text);
// The value as the edit shows it: `decimals` places, ',' as decimal point.
[[nodiscard]] std::string NumberEditText(long double value, int decimals);

// The gross wage as the result panel shows it: digits grouped in threes by
// single blanks and " Kč " behind (25430 gives "25 430 Kč ").
[[nodiscard]] std::string GrossWageText(std::int64_t gross);
// The typed net wage as a whole number, halves to the even neighbour.
[[nodiscard]] std::int32_t NetWageOfEdit(long double value);

// The item that starts selected: `index` when it is 0 or more and names an
// item; with -1 the last item equal to `text` (exact comparison); else -1.
[[nodiscard]] int ComboInitialSelection(const std::vector<std::string>& items, int index,
                                        const std::string& text);

struct TDialogRect {
  int left = 0, top = 0, width = 0, height = 0;
  [[nodiscard]] int right() const { return left + width; }
};

// Where the controls of the choice and net-to-gross dialogs go;
// `prompt_chars` counts the prompt's characters, `font_size` is the
// dialog's font size.
struct TSmallDialogLayout {
  TDialogRect prompt, edit, ok, cancel;
  TDialogRect employee, result_label, result_panel, busy_label;  // net-to-gross only
  int form_width = 0, form_height = 0;
};
[[nodiscard]] TSmallDialogLayout ComboDialogLayout(int prompt_chars, int font_size, int width_chars);
[[nodiscard]] TSmallDialogLayout NetToGrossDialogLayout(int prompt_chars, int font_size, int max_length);

}  // namespace pel::tableview
