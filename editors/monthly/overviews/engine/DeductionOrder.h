#pragma once
// The standing deductions of one employee (the 50 deduction rows of his
// master record) as the screen "W181T" lists them, and the confirmation of
// a new order: the shown rows are exchanged in the master record in memory
// until they stand at the top in the order of the grid. Saving the master
// record stays with the caller.

#include <string>
#include <vector>

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::editors::overviews {

inline constexpr int kDeductionRows = 50;

// Empty: order and kind 0 (kind 25 alone counts as empty), no creditor,
// bank, recipient, amounts, delivery date or texts.
[[nodiscard]] bool IsDeductionRowEmpty(const ::pel::master::Type_Kmen_obj& employee, int row);
// The indices 0..49 of the non-empty rows, ascending.
[[nodiscard]] std::vector<int> DeductionRowIndex(const ::pel::master::Type_Kmen_obj& employee);

// The trimmed text of a column for master row `row` (0..49).
[[nodiscard]] std::string DeductionRowCell(::pel::master::Type_Kmen_obj& employee, int row, const std::string& column);

// Reordering needs the input state, an employee without the loader's
// marker and a work status of 0 to 10, 20 or 30.
[[nodiscard]] bool DeductionReorderAllowed(bool state_out, const ::pel::master::Type_Kmen_obj& employee);
// "Aktualizace pořadí kmenových srážek zaměstnance : >>>" (reordering) or
// "Seznam kmenových srážek zaměstnance : >>>", the name, number and ID.
[[nodiscard]] std::string DeductionOrderCaption(bool reorder, const ::pel::master::Type_Kmen_obj& employee);

// Applies the grid's order: row_cells holds the `KknSR_Radek` text of every
// grid row in grid order and is relabelled as the rows move; true when a
// master row moved. A cell that is not a number is skipped.
bool ApplyDeductionRowOrder(::pel::master::Type_Kmen_obj& employee, std::vector<std::string>& row_cells);

}  // namespace pel::editors::overviews
