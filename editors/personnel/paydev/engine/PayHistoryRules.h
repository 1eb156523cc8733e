#pragma once
// The rules of an employee's pay and function history as the personnel
// editor edits it: the value lists of the coded columns, the checks of a
// typed cell and of the whole table before it is saved, the texts written
// back into the records, the grid written over the list by position, and
// the figures of the pay page (totals, history panel numbers, the record
// navigator). No Qt.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::payrolldata {
class TExtObjectListMZVHist;
}

namespace pel::editors::personnel::paydev {

// ---- value lists --------------------------------------------------------------------

// "0...měsíční", "1...hodinová", "2...měsíční na plný úvazek".
[[nodiscard]] const std::vector<std::string>& WageSystemEntries();
// The tariff scales "0...nevyplněno" .. "4...": one list for both tariff
// tables the program knows (versions 13 and 14).
[[nodiscard]] const std::vector<std::string>& TariffScaleEntries();
// "0" .. "last".
[[nodiscard]] std::vector<std::string> NumberEntries(int last);
// A stored code shown as its list entry (the entry at the position of the
// code's first digit); an empty code, or one without an entry, as it is.
[[nodiscard]] std::string CodeAsEntry(const std::vector<std::string>& entries, std::string_view code);

// ---- the history table --------------------------------------------------------------

struct TPayHistoryColumn {
  std::string ident, caption, long_caption;
  int editor = 0;  // 2: a value list is offered
  int max_length = 0, format = 0, value_type = 0, width = 0;
  std::string mask;
  bool required = false, unique = false;
};
// The columns in grid order: valid from, wage system, grade, class, scale,
// working time, wage, personal evaluation, function, then five pairs of
// allowance amount and text.
[[nodiscard]] const std::vector<TPayHistoryColumn>& PayHistoryColumns();

inline constexpr int kPayHistoryRowLimit = 200;
inline constexpr const char* kPayHistoryTitle = "Historie - platební  vývoj";
inline constexpr const char* kPayHistoryMissingList = "Interní chyba - nenaplněny data historie - platební  vývoj";
inline constexpr const char* kWrongDate = "Chybné datum !!!";
inline constexpr const char* kWorkingTimeOver40 = "Chybný úvazek...přesahuje 40 hodin týdně !!!";

// The text shown in a cell of `ident` for the record's stored text.
[[nodiscard]] std::string HistoryCellText(std::string_view ident, std::string_view stored);

struct TCellVerdict {
  bool accepted = false;
  std::string message;  // a refusal, or the warning of an accepted date
  std::string text;     // the cell text to keep (trimmed)
};
// The valid-from cell ("RRRR.MM.DD"): empty masks clear the cell, a date
// in or after the processed month is accepted with a warning.
[[nodiscard]] TCellVerdict CheckValidFromCell(std::string_view text, int processed_year, int processed_month);
// The weekly working time: empty accepted; point or comma as the decimal
// separator, a text that is no number counts as 0; above 40 refused.
[[nodiscard]] TCellVerdict CheckWorkingTimeCell(std::string_view text);
// Any column: the two above by identifier, every other cell accepted.
[[nodiscard]] TCellVerdict CheckHistoryCell(std::string_view ident, std::string_view text, int processed_year,
                                            int processed_month);

// The check of the whole table before saving; rows hold the valid-from and
// working-time cells in grid order (grid row = index + 1).
struct TSaveCheckRow {
  std::string valid_from, working_time;
};
struct TSaveCheck {
  enum Kind { RunBaseCheck, Accepted, Refused } kind = RunBaseCheck;
  int row = 0;             // grid row of a refusal
  bool date_column = false;  // else the working-time column
  std::string message;
};
// A row without a date ends the check as accepted (the rows below and the
// grid's own check are not examined); refusals name their row and column.
[[nodiscard]] TSaveCheck CheckHistoryRowsBeforeSave(const std::vector<TSaveCheckRow>& rows);

// A cell text as it is written into the record's item of `ident`.
[[nodiscard]] std::string HistoryTextForSave(std::string_view ident, std::string_view cell);

// Grid rows (the texts of PayHistoryColumns() in their order) written over
// the list by position: rows beyond the records become new records, records
// beyond the rows are removed; then the list is written to the employee's
// file. False when the file could not be written (the list said why).
[[nodiscard]] bool WriteRowsOverHistory(payrolldata::TExtObjectListMZVHist& list,
                                        const std::vector<std::vector<std::string>>& rows);

// ---- the pay page -------------------------------------------------------------------

struct TPayTotals {
  double without_premiums = 0, premiums = 0, total = 0, marked_premiums = 0, to_history = 0;
};
// Wage, personal evaluation, the five premiums and their history marks.
[[nodiscard]] TPayTotals ComputePayTotals(double wage, double evaluation, const double (&premiums)[5],
                                          const bool (&marked)[5]);
// A total as the page shows it: two decimals right-aligned in nine places.
[[nodiscard]] std::string TotalText(double value);
// The number of a history panel's text: spaces dropped, a decimal comma
// read as the point, anything else 0.
[[nodiscard]] double PanelNumber(std::string_view text);

// Rate kinds whose premium amount keeps its decimals.
[[nodiscard]] bool IsDecimalRateKind(int kind);

// The record navigator over `count` records.
struct TNavigator {
  int index = -1;  // -1: no record
  int count = 0;
  // -2 first, -1 previous, 1 next, anything else the last record.
  void Step(int step);
  [[nodiscard]] std::string CounterText() const;  // "002/005", "počet:0"
  [[nodiscard]] bool CanGoBack() const { return count > 0 && index > 0; }
  [[nodiscard]] bool CanGoForward() const { return count > 0 && index < count - 1; }
};

}  // namespace pel::editors::personnel::paydev
