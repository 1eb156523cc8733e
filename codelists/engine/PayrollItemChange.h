#pragma once
// The mass change of payroll-sheet items: which sheet value a column shows
// (its data field "MZDP" + item code + "(" + month + ")"), and the save of
// the changed cells into the employees' payroll sheets, one record written
// per changed employee.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master
namespace pel::payrolldata {
class TMzlPolStream;
}

namespace pel::codelists {

// A payroll-sheet item by its kind letter: the sheet group, the item-list
// name and how many items the kind has.
struct TPayrollItemKind {
  char kind;
  int group;
  const char* list_name;
  int size;
};
[[nodiscard]] const TPayrollItemKind* PayrollItemKindOf(char kind);

// The item code of an item key: without its leading "X" characters and
// without spaces ("XH 12" gives "H12").
[[nodiscard]] std::string PayrollItemCode(std::string_view key);
// The identifier and the data field of the column of a month.
[[nodiscard]] std::string PayrollItemColumnIdent(const std::string& code, int month);
[[nodiscard]] std::string PayrollItemFieldName(const std::string& code, int month);

struct TPayrollItemField {
  const TPayrollItemKind* kind = nullptr;
  int number = 0;
  int month = 0;
};
// Nothing for a data id without "MZDP", an unknown kind, an item number
// outside its kind or a month outside 1..12.
[[nodiscard]] std::optional<TPayrollItemField> ParsePayrollItemField(std::string_view data_id);
// The employee's value of the item in that month of the processing year;
// "--" when the employee has no sheet for that month.
[[nodiscard]] std::string PayrollItemCellText(master::Type_Kmen_obj& employee, const TPayrollItemField& field);

struct TPayrollItemCell {
  std::string field;      // the data field of the current-value column
  std::string ident;      // the column identifier, for the messages
  std::string old_value;  // the current-value cell; receives the new value once written
  std::string new_value;  // the editable cell
  bool has_default = false;  // an empty new value becomes "0"
};
struct TPayrollItemRow {
  std::string id_text;  // the row's "Y1e" cell
  std::vector<TPayrollItemCell> cells;
  bool written = false;
};
struct TPayrollItemSaveContext {
  // Opens the payroll-sheet file for writing at the first value to write;
  // null: it cannot be opened exclusively and nothing is saved.
  std::function<payrolldata::TMzlPolStream*()> open_for_write;
  // "Vyskytlo se již několik problémů během ukládání..." - true goes on.
  std::function<bool()> ask_go_on;
  // The progress of the save: the number of the row (from 1) being saved.
  std::function<void(int row)> progress;
};
// Writes the cells whose value changed (never a cell whose current value is
// empty or "--": that employee has no sheet for the month) into the
// employees' payroll sheets and each changed employee's record into the
// file. True when no error was counted.
bool SavePayrollItemRows(master::TExtObjectListKmen& list, std::vector<TPayrollItemRow>& rows,
                         const TPayrollItemSaveContext& context);

}  // namespace pel::codelists
