#pragma once
// The wage items ("W44T", `TMespMdoklKmKovraRoluj`) and the deductions
// ("W45T", `TSrZMzKmKovraRoluj`) of one employee, edited directly in his
// monthly items: the first marked employee, at most 22 rows, the rules of
// the one-employee screens, and the save that replaces exactly his list.
// Opened without the caller's employees (the table action), the screen
// holds the employee's master record lock itself while it is open.

#include <memory>
#include <string>
#include <vector>

#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListMSO;
}

namespace pel::editors::wageitems {

class TEmployeeItemsKovraRoluj : public tableview::TKovraRol {
 public:
  // kind 1 wage items, 2 deductions. Throws when no employee can be shown
  // (after its message).
  TEmployeeItemsKovraRoluj(tableview::TExtTableIndexFilter* data, int kind);
  ~TEmployeeItemsKovraRoluj() override;

  [[nodiscard]] int Kind() const { return kind_; }
  [[nodiscard]] const std::string& TitleText() const { return title_; }
  [[nodiscard]] bool HoldsRecordLock() const { return holds_lock_; }
  [[nodiscard]] bool LockRefused() const { return lock_refused_; }
  void DeclareColumns(bool lists);

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  bool TransferData() override { return true; }
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;

 private:
  [[nodiscard]] std::string Cell(const std::string& ident, int grid_row);
  [[nodiscard]] payrolldata::TExtObjectListMSO* Items() const;

  int kind_;
  ::pel::master::Type_Kmen_obj* employee_ = nullptr;
  bool holds_lock_ = false;
  bool lock_refused_ = false;
  std::string title_;
  std::vector<ui::TStringList> lists_;
};

void ShowEmployeeMonthlyItems(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                              tableview::TExtTableIndexFilter* data, int kind);
bool CloseEmployeeMonthlyItems();
[[nodiscard]] TEmployeeItemsKovraRoluj* EmployeeItemsScreen();
// Registers forms 43 ("W44T") and 44 ("W45T").
void RegisterEmployeeItemTableForms();

}  // namespace pel::editors::wageitems
