#pragma once
// The accounting groups with their accounts ("Zúčtovací skupiny - účty"):
// the columns follow the company's accounting format, the user may type
// group numbers 1 ... 99, and the built-in group 101 in the last row keeps
// its number and name.

#include <functional>
#include <string>
#include <utility>

#include "codelists/forms/CodeListFormOpeners.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "codelists/engine/AccountingTables.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TExtObjectListZuctSk;
class TExtObjectListNazUt;
}  // namespace pel::payrolldata

namespace pel::codelists {

inline constexpr const char* kAccountingGroupTitle = "Zúčtovací skupiny - účty";
inline constexpr int kAccountingGroupMaxRows = 100;
inline constexpr int kAccountingGroupHelpContext = 30015;

class TZuctSkUcKovraRoluj : public tableview::TKovraRol {
 public:
  TZuctSkUcKovraRoluj(tableview::TExtTableIndexFilter* data, TAccountingGroupLayout layout, int p125);
  ~TZuctSkUcKovraRoluj() override;

  [[nodiscard]] TAccountingGroupLayout Layout() const { return layout_; }
  // The columns of the layout; the cost-centre pick lists only with lists.
  void DeclareColumns(bool lists);

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

  // Group 101's number and name cells are not editable.
  void FixBuiltInGroup();

 private:
  payrolldata::TExtObjectListZuctSk& groups_;
  payrolldata::TListEditWatch watch_;
  payrolldata::TExtObjectListNazUt& centres_;
  TAccountingGroupLayout layout_;
  int p125_;
  ui::TStringList centre_numbers_, centre_names_, links_;
};

void ShowAccountingGroupTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                              int mode, core::TObject* selection, tableview::TExtTableIndexFilter* table_view);
bool CloseAccountingGroupTable();
[[nodiscard]] TZuctSkUcKovraRoluj* AccountingGroupScreen();

}  // namespace pel::codelists
