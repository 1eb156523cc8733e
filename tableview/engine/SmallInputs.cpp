/*
 * Turns typed text into numbers and numbers into shown text, picks a list's starting item and
 * computes control positions for two small dialogs. Both layouts first size the form from its edit
 * field, then let one helper spread the buttons over that width.
 */
#include "tableview/engine/SmallInputs.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "core/text/S_NUM.h"

namespace pel::tableview {

std::optional<long double> ParseNumberEditText(const std::string& text) {
  std::string plain;
  // "25 430,50 Kč" is reduced to "25430.50". Signs are kept wherever they stand, and ValReal's
  // code decides whether the rest is a number.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == '-' || c == '+') plain += c;
    else if (c == ',' || c == '.') plain += '.';
    // Blanks (also the no-break space of grouped digits) and the currency
    // mark are decoration of the display format.
  }
  if (plain.empty()) return std::nullopt;
  int code = 0;
  const double v = core::ValReal(plain, code);
  if (code != 0) return std::nullopt;
  return static_cast<long double>(v);
}

std::string NumberEditText(long double value, int decimals) {
  return core::FormatRealFixed(0, std::max(decimals, 0), true, static_cast<double>(value));
}

std::string GrossWageText(std::int64_t gross) {
  return core::InsertThousandsSpaces(std::to_string(gross)) + " Kč ";
}

std::int32_t NetWageOfEdit(long double value) {
  // The default rounding mode of the floating-point unit takes halves to
  // the even neighbour, which is the rule of this dialog.
  const int saved = std::fegetround();
  // 2.5 gives 2 and 3.5 gives 4; the caller's rounding mode is put back right after.
  std::fesetround(FE_TONEAREST);
  const long double r = std::nearbyintl(value);
  std::fesetround(saved);
  return static_cast<std::int32_t>(r);
}

int ComboInitialSelection(const std::vector<std::string>& items, int index, const std::string& text) {
  // An index past the end gives -1 without a try at the text.
  if (index >= 0) return index < static_cast<int>(items.size()) ? index : -1;
  if (index != -1) return -1;
  int found = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (items[static_cast<std::size_t>(i)] == text) found = i;
  return found;
}

namespace {
void PlaceButtons(TSmallDialogLayout& l, int top) {
  // Two 75-wide buttons leave three equal gaps: at form width 213 a gap is 21, so cancel starts at
  // 21 and ok at 117.
  const int third = (l.form_width - 150) / 3;
  l.cancel = {third, top, 75, 25};
  l.ok = {2 * third + 75, top, 75, 25};
}
}  // namespace

TSmallDialogLayout ComboDialogLayout(int prompt_chars, int font_size, int width_chars) {
  TSmallDialogLayout l;
  l.prompt = {21, 25, 9 * prompt_chars, 16};
  // The 42 is the prompt's left margin of 21 plus a gap of 21 behind it.
  l.edit = {l.prompt.width + 42, 21, font_size * width_chars + 10, 24};
  l.form_height = 126;
  l.form_width = std::max(l.edit.right() + 21, 213);
  PlaceButtons(l, 63);
  return l;
}

TSmallDialogLayout NetToGrossDialogLayout(int prompt_chars, int font_size, int max_length) {
  TSmallDialogLayout l;
  l.prompt = {25, 79, 9 * prompt_chars, 16};
  l.edit = {l.prompt.width + 50, l.prompt.top, font_size * max_length + 10, 24};
  l.result_label = {25, 129, l.prompt.width, 16};
  l.result_panel = {l.edit.left, l.result_label.top, l.edit.width, 24};
  l.form_height = 250;
  // The width must be final here, since the employee line and the buttons are placed from it.
  l.form_width = std::max(l.edit.right() + 25, 225);
  l.employee = {25, 29, l.form_width - 5, 16};
  PlaceButtons(l, 175);
  l.busy_label = {l.cancel.right(), l.cancel.top + l.cancel.height + 2, 80, 16};
  return l;
}

}  // namespace pel::tableview
