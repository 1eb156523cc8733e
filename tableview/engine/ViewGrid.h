#pragma once
// The column grid of the view choice form without a window: row 0 is the
// heading, every row from 1 on shows at most one column entry, which the
// row owns. The form's Qt model shows this grid; loading, saving and the
// output read and write it.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tableview/engine/ViewColumn.h"

namespace pel::tableview {

// Grid columns.
enum ViewGridCol : int {
  kVgNumber = 0,
  kVgSesName = 1,
  kVgExpName = 2,
  kVgSum = 3,
  kVgCondition = 4,
  kVgFormat = 5,
  kVgKey = 6,
  kVgHide = 7,
  kVgFormula = 8,
  kVgPeriod = 9,
  kVgColumnCount = 10
};

struct TViewGridRow {
  std::unique_ptr<TSerchPolozkaObj> entry;
  std::array<std::string, kVgColumnCount> cells{};
  std::array<bool, kVgColumnCount> editable{};
  bool marked = false;
};

// The heading texts, identifiers and widths of the grid's columns.
struct TViewGridColumnInfo {
  const char* identifier;
  const char* heading;
  const char* hint;
  int width;
};
[[nodiscard]] const std::array<TViewGridColumnInfo, kVgColumnCount>& ViewGridColumns();

[[nodiscard]] inline const char* AnoNe(bool b) { return b ? "Ano" : "Ne"; }

// The lines of a column's condition for the condition dialog: the lines
// kept in Value followed by Podminka; none without a condition.
[[nodiscard]] std::vector<std::string> ConditionLines(const TSerchPolozkaObj& e);
// Stores what the condition dialog returned: nullopt clears the condition,
// an empty list leaves it, otherwise the last line is Podminka and the
// others go into Value as one delimited text.
void ApplyConditionLines(TSerchPolozkaObj& e, const std::optional<std::vector<std::string>>& lines);
// Conditions of the column compare numbers: a number shown as its value,
// or a date shown as year, month or day.
[[nodiscard]] bool NumericConditionMode(const TSerchPolozkaObj& e);

class TViewGrid {
 public:
  TViewGrid();

  // Rows including the heading row.
  [[nodiscard]] int RowCount() const { return static_cast<int>(rows_.size()); }
  [[nodiscard]] int CurrentRow() const { return current_; }
  void SetCurrentRow(int row);
  [[nodiscard]] TViewGridRow& Row(int row) { return rows_.at(static_cast<std::size_t>(row)); }
  [[nodiscard]] const TViewGridRow& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  [[nodiscard]] TSerchPolozkaObj* Entry(int row) {
    return row >= 1 && row < RowCount() ? rows_[static_cast<std::size_t>(row)].entry.get() : nullptr;
  }

  // The row the next column goes into: the current row when it is empty,
  // else a new row inserted after it (made current); -1 for none.
  int PrepareTargetRow();
  // Frees the row's entry; the only column row is cleared instead of
  // deleted. Rows are renumbered.
  void DeleteColumnRow(int row);
  void DeleteAllColumnRows();
  // Deletes every marked row, from the last up.
  void DeleteMarkedRows();
  void NumberRows();
  // Moves a row (the grid's row dragging) and renumbers.
  void MoveRow(int from, int to);

  // Puts the entry into the row and shows it: names, condition, format,
  // sum, period, hide and formula cells; the format cell is editable when
  // the entry has format choices, the period cell as given.
  void PlaceEntry(int row, std::unique_ptr<TSerchPolozkaObj> entry, const std::string& report_name,
                  const std::string& export_name, bool period_editable);
  // Copies the typed cells into the entries before a save or an output:
  // names trimmed ("Nevyplněno" when empty), condition and format.
  void CopyTextsIntoEntries();
  // Gives every marked row with an entry the current row's condition.
  void CopyConditionToMarked();
  // The entries in grid order (the grid keeps owning them).
  [[nodiscard]] std::vector<TSerchPolozkaObj*> Entries();

 private:
  void ClearRow(TViewGridRow& r);
  std::vector<TViewGridRow> rows_;
  int current_ = 1;
};

}  // namespace pel::tableview
