#pragma once
// Writing the rows of a monthly-input grid back: over the document file of
// the period by position (equal counts rewrite, fewer rows delete from the
// end, more rows append), or in place of one employee's list of his monthly
// items. A row that names no employee or holds a number that cannot be read
// refuses the whole save before anything changes; the document file is
// replaced in one step, so a failed write leaves it as it was.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListMSO;
}

namespace pel::editors::wageitems {

// One grid row: column identifier and trimmed cell text, in column order.
using TGridRow = std::vector<std::pair<std::string, std::string>>;
[[nodiscard]] std::string CellOf(const TGridRow& row, const std::string& column);

using TEmployeeByNumber = std::function<::pel::master::Type_Kmen_obj*(std::int32_t personal_number)>;

// What a refused save says: its message and where (1-based data row, column).
struct TSaveRefusal {
  int row = 0;
  std::string column;
  std::string message;
};

// The rows over the documents (wage items, cash-desk items, deductions or
// deposited deductions by the list's mode). False with the refusal filled
// when a row is refused, false with an empty refusal when the file could
// not be written (the list's own message).
[[nodiscard]] bool SaveDocumentRows(payrolldata::TExtObjectListMSO& documents, const std::vector<TGridRow>& rows,
                                    const TEmployeeByNumber& find, TSaveRefusal& refusal);

// The employee's wage items (kind 1) or deductions (kind 2) become exactly
// the rows, written with his monthly items; his monthly items must be
// loaded.
[[nodiscard]] bool SaveEmployeeRows(::pel::master::Type_Kmen_obj& employee, int kind, const std::vector<TGridRow>& rows,
                                    TSaveRefusal& refusal);

}  // namespace pel::editors::wageitems
