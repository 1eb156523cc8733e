#pragma once
// The standing deductions of one employee in the order the computation
// takes them ("W181T", `TabAkSrZamUdKovraRoluj`), opened by the master-record
// editor over its own employees: with the input state and an employee in
// the records, rows move up and down and "Potvrdit pořadí srážek" puts the
// master rows into that order in memory; the editor saves the record.

#include <string>
#include <vector>

#include "tableview/forms/WU_Roluj.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::editors::overviews {

class TabAkSrZamUdKovraRoluj : public tableview::TKovraRol {
 public:
  // Throws when the employee is not in the caller's list (nothing shown).
  TabAkSrZamUdKovraRoluj(tableview::TExtTableIndexFilter* data, int employee_id);

  void GetCellText(int row, int col, std::string& text) override;
  void DeclareColumns();
  [[nodiscard]] bool ReorderAllowed() const { return reorder_; }
  [[nodiscard]] const std::string& TitleText() const { return title_; }
  [[nodiscard]] ::pel::master::Type_Kmen_obj* Employee() const { return employee_; }

  // The grid's current row one place up or down.
  void MoveRowUp();
  void MoveRowDown();
  // Applies the grid's order to the master record; true when rows moved.
  bool ConfirmOrderClick();

 private:
  ::pel::master::Type_Kmen_obj* employee_ = nullptr;
  std::vector<int> rows_;
  bool reorder_ = false;
  std::string title_;
};

void ShowEmployeeDeductionOrder(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                                tableview::TExtTableIndexFilter* data, int employee_id);
bool CloseEmployeeDeductionOrder();
[[nodiscard]] TabAkSrZamUdKovraRoluj* EmployeeDeductionOrderScreen();
// Registers form 180 ("W181T"); the call's row id is the employee ID.
void RegisterDeductionOrderTableForm();

}  // namespace pel::editors::overviews
