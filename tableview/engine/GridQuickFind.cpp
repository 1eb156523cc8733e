/*
 * Prepares the typed text once, then tests cells against it row by row. QuickFindRow fetches a
 * cell's text only when its turn comes and stops at the first hit, while Prefixes decodes no more
 * of a cell than the typed text is long.
 */
#include "tableview/engine/GridQuickFind.h"

#include <algorithm>

#include "core/text/utf8.h"

namespace pel::tableview {

namespace {

// Without the cast, bytes of multi-byte UTF-8 characters would be negative where char is signed
// and would pass as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimmedView(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

TQuickFindText::TQuickFindText(std::string_view text) {
  const std::string_view trimmed = TrimmedView(text);
  folded_ = core::utf8_lower(trimmed);
  chars_ = core::utf8_length(folded_);
  lower_ = core::utf8_chars(folded_);
  upper_ = core::utf8_chars(core::utf8_upper(trimmed));
  // Both mappings must keep the character count, or index n would no longer mean the same
  // character in lower_ and upper_.
  per_char_ = lower_.size() == chars_ && upper_.size() == chars_;
}

bool TQuickFindText::Prefixes(std::string_view cell) const {
  if (chars_ == 0) return false;
  while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
  std::size_t end = 0;
  if (per_char_) {
    for (std::size_t n = 0; n < chars_; ++n) {
      if (end >= cell.size()) return false;
      const char32_t c = core::utf8_next(cell, end);
      if (c != lower_[n] && c != upper_[n]) return false;
    }
    return true;
  }
  // Only the cell's first characters are folded: as many as the text has.
  for (std::size_t n = 0; n < chars_; ++n) {
    if (end >= cell.size()) return false;
    (void)core::utf8_next(cell, end);
  }
  return core::utf8_lower(cell.substr(0, end)) == folded_;
}

int QuickFindRow(const TQuickFindText& wanted, int rows, int current_row,
                 const std::function<std::string(int row)>& cell) {
  if (wanted.Empty()) return -1;
  const int last = rows - 1;
  // From the last row the search starts over at row 1; a miss from an earlier row does not wrap.
  const int from = current_row >= last ? 1 : current_row + 1;
  for (int r = std::max(from, 1); r <= last; ++r)
    if (wanted.Prefixes(cell(r))) return r;
  return -1;
}

}  // namespace pel::tableview
