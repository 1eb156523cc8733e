#pragma once
// Group sums, total rows and column statistics of the grid edit form,
// worked out on the cell texts alone (the records behind the rows are not
// read). Rows are given as their texts by column, column 0 being the row
// numbers; the form moves the results back into its grid.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::tableview {

// The general floating format: up to 15 significant digits, the program's
// decimal separator, no thousands separators, no trailing zeros.
[[nodiscard]] std::string FormatGeneralFloat(long double value);

// a + b for a group cell: numbers (points and commas both read as the
// decimal separator) add up; texts that are not numbers stay when equal,
// otherwise "--". A blank text counts as 0 and "--" in a stays.
[[nodiscard]] std::string AddCellTexts(std::string_view a, std::string_view b);

// How one column takes part in a group or total row.
enum class TSumRule : std::uint8_t { Add, Keep, Dash };

// The rule of every column from its identifier: a kept column stays as the
// first row has it, a dash column becomes "-"; kept wins over dash, and both
// lists are looked up case-insensitively.
[[nodiscard]] std::vector<TSumRule> SumRulesForColumns(const std::vector<std::string>& idents,
                                                       const std::vector<std::string>& keep,
                                                       const std::vector<std::string>& dash);

using TRowTexts = std::vector<std::string>;

// Merges row into target for every data column but skip_col (-1 none).
void MergeSumRow(TRowTexts& target, const TRowTexts& row, const std::vector<TSumRule>& rules, int skip_col);

struct TSumGroup {
  int first = 0;          // index of the group's first row in the input
  bool absorbed = false;  // at least one further row was merged into it
  TRowTexts texts;
};

// Groups the rows by the exact text of column col. A row marked in
// is_total (may be empty: none) is never merged into an earlier group.
// The groups come in the order of their first rows; each group's further
// rows are merged from the last upwards. A group that absorbed nothing
// still gets "-" in its dash columns. Linear in the row count.
[[nodiscard]] std::vector<TSumGroup> GroupRowsByColumn(const std::vector<TRowTexts>& rows, int col,
                                                       const std::vector<TSumRule>& rules,
                                                       const std::vector<bool>& is_total);

enum class TColumnStat : std::uint8_t { Sum, Average, Minimum, Maximum };

// A statistic over the cell texts taking part: blank texts are skipped, any
// other text counts (a text that is no number as 0). The average is the one
// a 6-byte real holds; every statistic of no counted cell is 0.
[[nodiscard]] long double ColumnStatistic(const std::vector<std::string>& texts, TColumnStat stat);

// The prompt of the statistics box for a column header.
[[nodiscard]] std::string ColumnStatisticPrompt(TColumnStat stat, std::string_view header);

}  // namespace pel::tableview
