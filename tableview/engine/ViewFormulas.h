#pragma once
// Computed columns of a user column view: a formula over columns of the view,
// a plain sum of them, or a text composed from them. Their whole definition
// travels in the column's alias, which is what the output builder evaluates;
// the coding below is the one the builder reads.
//
//   formula  "X###&" formula "&" part "&" part ...   part = sel key letter file
//   sum      "X" part "&" part ...                   part = sel key sign file
//   text     "X##$&" template "&" part "&" ...       part = sel key token file
//
// sel is "%1"/"%2"/"%3" for a date column shown as year/month/day (and, in a
// text, "%4"/"%5" for description/abbreviation), file the column's
// definition file number in decimal digits.

#include <string>
#include <string_view>
#include <vector>

#include "tableview/engine/ViewColumn.h"

namespace pel::tableview {

// One column the user picked in a computed-column dialog, with its mark: a
// variable number (1 = A) for a formula or a text, 1 (added) or 2
// (subtracted) for a plain sum.
struct TViewVariable {
  const TSerchPolozkaObj* column = nullptr;
  int mark = 0;
};

struct TComputedColumnText {
  std::string alias;
  std::string display;  // key and default names of the column
};

// Variable name of a mark: A-Z for 1-26, then AA, AB ... (two letters).
[[nodiscard]] std::string VariableToken(int mark);
// Name of the variable of dialog row `index` (0-based): "A".."Z", then
// "AA" for 26, "AZ" for 51, "BA" for 52.
[[nodiscard]] std::string VariableNameOfIndex(int index);
// A one-letter name is its letter's place (A = 1, any case); a two-letter
// name 1000 x the second letter's place + the first's ("AB" = 2001); any
// other length 0.
[[nodiscard]] int VariableNumberOfName(std::string_view name);
// "%1"/"%2"/"%3" for a date column shown as year, month, day.
[[nodiscard]] std::string DateSelector(const TSerchPolozkaObj& column);
// The same plus "%4" for "Popis" and "%5" for "Zkratka", for any column.
[[nodiscard]] std::string FormatSelector(const TSerchPolozkaObj& column);

// "X###&" + formula + "&" + parts; display "v.:" + the formula with each
// variable letter replaced by its column's export name in lower case. Only
// variables with a mark take part.
[[nodiscard]] TComputedColumnText BuildFormulaColumn(std::string_view formula,
                                                     const std::vector<TViewVariable>& picked);
// "X" + parts with signs; display "s.:" + signed export names, the leading
// "+" dropped.
[[nodiscard]] TComputedColumnText BuildSumColumn(const std::vector<TViewVariable>& picked);
// "X##$&" + template + "&" + parts; display "T.:" + the template with each
// "(" + token + ")" replaced by its column's export name in lower case.
[[nodiscard]] TComputedColumnText BuildComposedTextColumn(std::string_view text,
                                                          const std::vector<TViewVariable>& picked);

// The definition file number at the end of one alias part: two digits when
// the character before the last is 1-9, else one; -1 when the part does not
// end with a digit.
[[nodiscard]] int FileNumberOfAliasPart(std::string_view part);
// The variable parts of a computed alias (formula and template left out).
[[nodiscard]] std::vector<std::string> AliasParts(std::string_view alias);
// True when some part of the computed alias names file n.
[[nodiscard]] bool AliasUsesFile(std::string_view alias, int n);
[[nodiscard]] inline bool IsComposedTextAlias(std::string_view alias) {
  return alias.find("##$&") != std::string_view::npos;
}

}  // namespace pel::tableview
