#pragma once
// The rows of the deviation screens as the engine sees them: the cells of a
// row with their error flag and message, the order in which rows are
// rechecked and saved, the recheck of one employee's rows against his
// working month, the check before saving, the limit of items per employee
// and the writing of the rows into the deviation document list.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/monthly/deviations/engine/WorkingMonth.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListMSO;
class Type_MSO_obj;
}

namespace pel::editors::deviations {

// The columns of a deviation row, in the order of the all-employee screen.
enum TDeviationColumn : int { kY1a, kJmeno, kOdKod, kDenZa, kDenKo, kMPrDatum, kHod, kDnu, kZvlDN, kOdZkr, kY1b };
inline constexpr int kDeviationColumns = 11;
// The column identifiers (the record's item keys).
[[nodiscard]] std::string_view DeviationColumnId(int column);
// At most this many rows on the all-employee screen, and items of a kind
// per employee (the rows and the items already posted together).
inline constexpr int kMaxDeviationRows = 2000;
inline constexpr int kMaxItemsPerEmployee = 22;

struct TDeviationCell {
  std::string text;
  bool error = false;
  std::string message;
  void SetError(std::string m) {
    error = true;
    message = std::move(m);
  }
  void ClearError() {
    error = false;
    message.clear();
  }
};

struct TDeviationRow {
  std::array<TDeviationCell, kDeviationColumns> cells;
  [[nodiscard]] const std::string& Text(int c) const { return cells[static_cast<std::size_t>(c)].text; }
  TDeviationCell& Cell(int c) { return cells[static_cast<std::size_t>(c)]; }
  [[nodiscard]] const TDeviationCell& Cell(int c) const { return cells[static_cast<std::size_t>(c)]; }
  // The cell as a whole number; 0 when empty or not a number.
  [[nodiscard]] int Number(int c) const;
  [[nodiscard]] double Hours() const;
};

// The number a message carries as "(Ennn)..." at its start; 0 without one.
[[nodiscard]] int ReadCellErrorCode(std::string_view message);

// The sort key of a row (empty: the row is neither rechecked nor saved).
[[nodiscard]] std::string DeviationRowKey(const TDeviationRow& row, int grid_row, bool all_employees);
// Grid rows in the order of their keys; with a personal number only his rows.
[[nodiscard]] std::vector<int> CollectRows(const std::vector<TDeviationRow>& rows, bool all_employees,
                                           std::int32_t personal_number = -1);

// What the recheck and the code check know of the employee.
struct TEmployeeFacts {
  int work_status = 0;
  int category = 1;
  int activity = 1;
  int activity_spec = 0;
};

// The silent code check of a row (work status, category and activity).
[[nodiscard]] bool CheckDeviationCode(int code, const TEmployeeFacts& facts, std::string& message);

// Rechecks every row of the employee against his month: the entered layer
// is reset and the rows applied again in row order, each failing cell
// getting its flag and message, passing ones cleared. current_row takes part
// only in the paternity count.
// check_end_days: the end day of every row against the employee's dates
// (the one-employee screen leaves it to the typed cells).
void RecheckEmployee(TPracovMes& month, std::vector<TDeviationRow>& rows, std::int32_t personal_number,
                     int current_row, const TEmployeeFacts& facts, bool all_employees = true,
                     bool check_end_days = true);
// The same over the employee's rows already in row order.
void RecheckEmployeeRows(TPracovMes& month, std::vector<TDeviationRow>& rows, const std::vector<int>& order,
                         int current_row, const TEmployeeFacts& facts, bool check_end_days = true);

// Whether one more item of the employee fits: the rows holding the same
// text in the column and the items already posted must stay below 22.
[[nodiscard]] bool CheckEmployeeItemLimit(const std::vector<TDeviationRow>& rows, int column, std::string_view text,
                                          int stored_items, std::string& message);

// The rows in row order into the document list: the i-th row rewrites the
// i-th record (new records appended), records beyond are removed; rows
// without a code or personal number are left out. find_employee gives the
// master record of a personal number (null: unknown, the row is left out).
// Answers the number of rows written.
// One row into a deviation record of the employee (null: none): the columns
// the code stores, the hour's day under "DenKo".
void FillDeviationRecord(payrolldata::Type_MSO_obj& record, const TDeviationRow& row,
                         ::pel::master::Type_Kmen_obj* employee);
int WriteRowsToDocuments(const std::vector<TDeviationRow>& rows, payrolldata::TExtObjectListMSO& documents,
                         const std::function<::pel::master::Type_Kmen_obj*(std::int32_t)>& find_employee);

}  // namespace pel::editors::deviations
