#pragma once
// Sorting of the grid edit form's rows: every row becomes one key text, the
// keys are ordered once with the Czech collator and the caller moves its rows
// by the resulting permutation in one pass. Kept free of Qt so that the keys
// and the stored sort items can be tested and measured on their own.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::tableview {

// What a sort needs to know of a data column.
struct TSortColumnInfo {
  std::string id;          // the column identifier
  bool text_kind = true;   // `TDString`, `TDMemo`: padded on the right
  int max_length = -1;     // characters; -1 none (neither padded nor cut)
};

// The text of a data cell; rows and columns count from 0 over the data.
using SortCellText = std::function<std::string_view(int row, int col)>;

// Key of a descending text item: each character mapped so that ascending
// order of the keys is the Czech alphabet backwards ("ABC" gives "TŠS").
[[nodiscard]] std::string DescendingTextKey(std::string_view text);
// Key of a descending number item: each character c becomes 105 - c, so
// digits run 9..0.
[[nodiscard]] std::string DescendingNumberKey(std::string_view text);
// The key piece of one cell: trimmed, cut to max_length characters and padded
// to it (text kinds with blanks on the right, others with fill on the left).
[[nodiscard]] std::string PadSortText(std::string_view text, const TSortColumnInfo& column,
                                      char fill);

// The sort items ("<ID>V" ascending, "<ID>S" descending) from their stored
// form: saved items of existing columns keep order and direction, the other
// columns follow ascending in column order. `NastavSortPol`.
[[nodiscard]] std::vector<std::string> NastavSortPol(std::string_view stored,
                                                     const std::vector<TSortColumnInfo>& columns);
// The stored form of the items: a comma-delimited list in Base64; empty when
// there are none. `PredejSortPol`.
[[nodiscard]] std::string PredejSortPol(const std::vector<std::string>& items);

// Row order of a sort by one column: permutation[i] is the data row that goes
// to place i. Ties on the sort column are ordered by the other columns from
// left to right; keys compare case-insensitively.
[[nodiscard]] std::vector<int> SortByColumn(int rows, const std::vector<TSortColumnInfo>& columns,
                                            const SortCellText& cell, int sort_col,
                                            bool ascending);
// Row order of a sort by the sort items (case-sensitive keys); an item
// naming no column is left out.
[[nodiscard]] std::vector<int> SortByItems(int rows, const std::vector<TSortColumnInfo>& columns,
                                           const SortCellText& cell,
                                           const std::vector<std::string>& items, bool ascending);

}  // namespace pel::tableview
