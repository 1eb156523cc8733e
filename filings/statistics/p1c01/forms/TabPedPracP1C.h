#pragma once
// The read-only list screen of the teaching staff for statement P1c-01
// (action 1175, table form 174): one row per qualifying employee with a
// totals row that sums the working-time shares per salary class. It also
// serves as a selection list.

#include <functional>
#include <string>
#include <vector>

#include "tableview/forms/WU_Roluj.h"

class QWidget;

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::filings::statistics::p1c01 {

inline constexpr int kP1cListForm = 174;

class TabPedPracP1CKovraRoluj : public tableview::TKovraRol {
 public:
  // Over the caller's employee view, or the period's employees when none
  // is given; the rows are the employees of the list's current index that
  // qualify in the processing period.
  TabPedPracP1CKovraRoluj(tableview::TExtTableIndexFilter* data, int mode);

  void DeclareColumns();
  [[nodiscard]] int Mode() const { return mode_; }
  [[nodiscard]] int RowCount() const { return static_cast<int>(rows_.size()); }

  void ProcessSelection(int code, const std::string& text, bool& result) override;
  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

  // Called when rows are chosen (the selection lists' callback); none: the
  // row action closes the form.
  static inline std::function<void()> SelectionCallback;

 private:
  std::vector<master::Type_Kmen_obj*> rows_;
  int mode_ = 0;
};

// Builds and shows the screen (after the warning outside September).
void OpenP1cTeachingStaffList(const std::string& table_code, bool read_only, const std::string& parameter,
                              int number, tableview::TExtTableIndexFilter* data,
                              std::vector<std::string>* selection, int mode);
// Frees the screen; true when it was closed through its exit dialog (the
// router then opens it again); false when there is none.
bool P1cListWantsReopen();
// The open screen (tests), else nullptr.
[[nodiscard]] TabPedPracP1CKovraRoluj* P1cTeachingStaffScreen();

// Registers form 174 with the table dispatcher.
void RegisterP1cTeachingStaffList();

}  // namespace pel::filings::statistics::p1c01
