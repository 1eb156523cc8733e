#pragma once
// The wage items ("W44T", `TMespMdoklKmKovraRoluj`) and the deductions
// ("W45T", `TSrZMzKmKovraRoluj`) of one employee, edited directly in his
// monthly items: the first marked employee, at most 22 rows, the rules of
// the one-employee screens, and the save that replaces exactly his list.
// Opened without the caller's employees (the table action), the screen
// holds the employee's master record lock itself while it is open.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/monthly/employee_month_items.h"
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
  // kind 1 wage items, 2 deductions; `navigation` the personal numbers to
  // step through. Shows the first marked employee; throws when none can be
  // shown (after its message).
  TEmployeeItemsKovraRoluj(tableview::TExtTableIndexFilter* data, int kind, bool read_only,
                           std::vector<std::string> navigation);
  ~TEmployeeItemsKovraRoluj() override;

  [[nodiscard]] int Kind() const { return kind_; }
  [[nodiscard]] const std::string& TitleText() const { return title_; }
  [[nodiscard]] bool HoldsRecordLock() const { return hold_.Holds(); }
  [[nodiscard]] bool LockRefused() const { return lock_refused_; }
  [[nodiscard]] bool EndedEmployment() const { return ended_; }
  [[nodiscard]] std::int32_t PersonalNumber() const { return personal_number_; }
  // Nothing of the shown employee may be changed: the screen is read-only,
  // another user holds him, or his employment has ended.
  [[nodiscard]] bool ViewOnly() const { return read_only_ || lock_refused_ || ended_; }
  void DeclareColumns(bool lists);
  // Makes the employee the shown one (-1: the first marked one), his record
  // lock moved to him when the screen holds one; false when he is shown
  // already or cannot be read.
  bool ShowEmployee(std::int32_t personal_number);
  // The form follows the shown employee: caption, access, step buttons and
  // the banner of an ended employment.
  void ApplyAccess();
  void AddStepBar();
  void PreviousEmployee() { (void)Step(-1); }
  void NextEmployee() { (void)Step(1); }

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
  bool Step(int direction);
  void ReleaseRecordLock();

  int kind_;
  bool read_only_ = false;
  std::vector<std::string> navigation_;
  ::pel::master::Type_Kmen_obj* employee_ = nullptr;
  std::int32_t personal_number_ = -1;
  payrolldata::TMonthlyItemsHold hold_;
  bool lock_refused_ = false;
  // Opened by a list that holds the first employee's record: each step
  // moves that hold to the employee shown.
  bool follows_list_hold_ = false;
  bool ended_ = false;
  std::string title_;
  std::vector<ui::TStringList> lists_;
};

void ShowEmployeeMonthlyItems(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                              tableview::TExtTableIndexFilter* data, int kind,
                              std::vector<std::string> navigation = {});
bool CloseEmployeeMonthlyItems();
[[nodiscard]] TEmployeeItemsKovraRoluj* EmployeeItemsScreen();
// Registers forms 43 ("W44T") and 44 ("W45T").
void RegisterEmployeeItemTableForms();

}  // namespace pel::editors::wageitems
