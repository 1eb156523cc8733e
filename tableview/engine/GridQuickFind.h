#pragma once
// The type-ahead search of the grid edit form: the next cell of a column
// that begins with the typed text, case and leading blanks ignored. Works on
// the column's texts alone, so it stays quick over many thousand rows.

#include <functional>
#include <string>
#include <string_view>

namespace pel::tableview {

// The typed text made ready for many comparisons.
class TQuickFindText {
 public:
  explicit TQuickFindText(std::string_view text);
  [[nodiscard]] bool Empty() const { return chars_ == 0; }
  // The cell, leading blanks skipped, begins with the text (case ignored).
  [[nodiscard]] bool Prefixes(std::string_view cell) const;

 private:
  std::string folded_;
  std::size_t chars_ = 0;
  // The text's characters in lower and upper case: a cell's character
  // matches when it is either. Used when case mapping keeps one character
  // for one (as for Czech); otherwise the cell's head is folded whole.
  std::u32string lower_, upper_;
  bool per_char_ = false;
};

// The row of the next hit among the rows 0 .. rows - 1 of a column (0 the
// caption row, never searched), cell(r) giving row r's text: from the row
// after current_row to the last, or from row 1 when current_row is the last
// row; -1 for no hit or an empty (blank) text.
[[nodiscard]] int QuickFindRow(const TQuickFindText& wanted, int rows, int current_row,
                               const std::function<std::string(int row)>& cell);

}  // namespace pel::tableview
