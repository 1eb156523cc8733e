#pragma once
// The selection table ("Výběrová tabulka"): the grid columns made from the
// column definitions of the column-view form, the captions and their notes,
// the cell texts (values, formulas, conditions and zero texts) and the
// values of one item of one employee in one month or summed over a range.
// No Qt: the list screen asks this engine for every cell.
//
// Month indexes: 1..12 a month of the processing year, -1..-12 the month of
// the same number in the previous year, 13 the sum column of a range, 0 none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::filings::jmhzselection {

inline constexpr int kSumMonth = 13;

// Source kinds of a column definition.
enum SourceKind : std::uint8_t {
  kSourceNone = 0,
  kSourceMasterOfMonth = 1,
  kSourceWageSheet = 2,
  kSourceCompanyParameter = 17,
  kSourcePersonal = 34,
  kSourceTaxRefund = 40,
  kSourceAnnualSettlement = 41,
  kSourcePersonalExtra = 69,
  kSourceBankPayee = 86,
  kSourceCalendar = 106,
};

// One column as the column-view form defines it.
struct SelectionColumn {
  std::string item_code;
  std::uint8_t source_kind = kSourceNone;
  std::uint8_t item_class = 1;  // 1 plain item, 2 formula
  std::string item_name;        // "X" + identifier, or the formula
  std::string conditions;
  std::int32_t month_mode = 0;       // -2/0 processing month, 1 months, 2 sum, 3 both, 4/-1 as the run says
  std::string displayed_part = "Hodnota";  // "Rok", "Měsíc", "Den", "Popis", "Zkratka"
  std::string text_name;
  std::string abbrev_name;
  std::string short_caption;
  std::string long_caption;
  bool sum = false;
  int width = 10;
  bool numeric = false;
  bool date = false;
  int column_id = 0;
  int wage_item_number = 0;
};

// The run's settings that the screen uses.
struct SelectionTableRun {
  std::string zero_text_date;
  std::string zero_text_text;
  std::string zero_text_number;
  bool master_by_processing_month = false;
  bool one_condition_suffices = false;
  bool months_individually = true;
  bool months_summed = false;
  std::string notmet_replacement;
  std::string notmet_prefix;
  std::int32_t condition_mode = 0;  // 0 every column, 1 month columns only, 2 sum columns only
  bool remove_rows = false;
  bool filter_rule = false;
  std::int32_t month_count = -1;
  std::int32_t month_to = 0;
  std::int32_t month_from = 0;
};

enum class ColumnType : std::uint8_t { Text, Number, Date };
enum class ColumnAlign : std::uint8_t { Left, Right, Centre };

// One column of the grid.
struct GridColumn {
  std::string id;
  std::string short_caption;
  std::string long_caption;
  bool sum = false;
  int month = 0;
  ColumnType type = ColumnType::Text;
  ColumnAlign align = ColumnAlign::Left;
  int width = 0;
  int max_length = 0;
  int definition = 0;  // position in the definition list
};

// "L" + month for the previous year, the plain number otherwise.
[[nodiscard]] std::string MonthLabel(int month_index);
[[nodiscard]] int YearOfMonthIndex(int month_index, int processing_year);
// Lower-case Czech month name of 1..12 ("leden" …); empty otherwise.
[[nodiscard]] std::string CzechMonthName(int month);
// The months of a range in calendar order (at most 24).
[[nodiscard]] std::vector<int> MonthsOfRange(int from, int to);
// "( říjen 2025 - únor 2026 )" or "( leden 2026 )".
[[nodiscard]] std::string RangeCaption(int from, int to, int processing_year);

// A caption above 33 characters becomes its first 30 + "..." + (position+1)
// and the notes receive the full caption.
[[nodiscard]] std::string AbbreviateNote(const std::string& caption, int position, std::vector<std::string>& notes);

// The grid columns of the definitions; each definition's short caption is
// abbreviated once per grid column made from it (notes grow accordingly).
[[nodiscard]] std::vector<GridColumn> BuildGridColumns(const std::vector<SelectionColumn>& defs,
                                                       const SelectionTableRun& run, int processing_month,
                                                       int processing_year, std::vector<std::string>& notes);

// 0 for an empty list, 1 when the conditions hold, 2 when not.
[[nodiscard]] int EvaluateColumnCondition(const std::string& value, const std::string& conditions);
[[nodiscard]] std::vector<std::string> SplitByChar(const std::string& text, char separator);

// Bank item codes: the master key of the payee code and the payee field.
struct BankItemKey {
  std::string master_key;
  std::string field;
};
[[nodiscard]] std::optional<BankItemKey> BankItemKeys(const std::string& code);

// Where the values come from. Rows are the employees of the screen's
// master list. A lookup that fails throws; the cell then shows "Error".
class SelectionData {
 public:
  virtual ~SelectionData() = default;
  [[nodiscard]] virtual int EmployeeCount() const = 0;
  // The processing month's current master record (special codes such as
  // "FunkcePracovnika", "UtvarZam" and "Y105" included).
  [[nodiscard]] virtual std::string MasterItem(int row, const std::string& code) = 0;
  // The employee's record in the master file of an earlier month; nullopt
  // when that month has no file or the employee no record there.
  [[nodiscard]] virtual std::optional<std::string> MasterItemInMonth(int row, const std::string& code, int month) = 0;
  // The wage-list text of one item of one month (table letter H, K, M, P, S, U).
  [[nodiscard]] virtual std::string WageListText(int row, char table, int item, int month) = 0;
  [[nodiscard]] virtual std::string CompanyParameter(const std::string& code) = 0;
  [[nodiscard]] virtual std::string CalendarValue(const std::string& code, int month) = 0;
  [[nodiscard]] virtual std::string TaxRefundItem(int row, const std::string& code) = 0;
  [[nodiscard]] virtual std::string AnnualSettlementItem(int row, const std::string& code) = 0;
  // Text of number in personal code list 1, 2 or 4.
  [[nodiscard]] virtual std::string PersonalCodeListText(int list, const std::string& number) = 0;
  [[nodiscard]] virtual std::string BankPayeeField(const std::string& payee_code, const std::string& field) = 0;
  // Description or abbreviation of a value from the code list of an item.
  [[nodiscard]] virtual std::string CodeListText(const std::string& item_name, const std::string& value,
                                                 bool abbreviation) = 0;
};

// The screen's engine: columns, cells and the row statuses of conditions.
class SelectionTable {
 public:
  SelectionTable(std::vector<SelectionColumn> defs, SelectionTableRun run, SelectionData& data, int processing_month,
                 int processing_year);

  [[nodiscard]] const std::vector<GridColumn>& Columns() const { return columns_; }
  [[nodiscard]] const std::vector<std::string>& Notes() const { return notes_; }
  // The text of grid cell (row, column); "Error" when it cannot be computed.
  [[nodiscard]] std::string CellText(int row, int column);
  // "0" untouched, "1" a condition met, "2" not met (the row is removed).
  [[nodiscard]] const std::vector<std::string>& RowStatus() const { return row_status_; }
  // The value of an item for one month (or the range for 13).
  [[nodiscard]] std::string CellValue(int row, SelectionColumn& def, int month, const std::string& item_code);
  [[nodiscard]] std::string WageSheetItemSum(int row, int from, int to, char table, int item);

 private:
  std::string MasterItemOfMonth(int row, const std::string& code, int month);
  std::string FormulaText(int row, SelectionColumn& def, int month);

  std::vector<SelectionColumn> defs_;
  SelectionTableRun run_;
  SelectionData& data_;
  int processing_month_;
  int processing_year_;
  std::vector<std::string> notes_;
  std::vector<GridColumn> columns_;
  std::vector<std::string> row_status_;
};

}  // namespace pel::filings::jmhzselection
