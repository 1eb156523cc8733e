#pragma once
// The computation groups of employees: each group one payroll accountant
// computes. The list mode creates, describes, assigns and deletes groups;
// the selection mode lets the main window restrict a list of employees to
// the groups the user marks. Choosing an accountant by login or by ID fills
// both.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/pattern/list_edit_watch.h"
#include "codelists/forms/FundTables.h"
#include "records/groups/EmployeeGroupFile.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kEmployeeGroupListTitle = "Seznam vypočtových skupin zaměstnanců";
inline constexpr const char* kEmployeeGroupSelectionTitle = "Výběr výpočtových skupin zaměstnanců";
inline constexpr int kEmployeeGroupMaxRows = 1999;
inline constexpr int kEmployeeGroupHelpContext = 50000;

class TSkupZamKovraRoluj : public tableview::TKovraRol {
 public:
  TSkupZamKovraRoluj(tableview::TExtTableIndexFilter* data, bool selection);
  ~TSkupZamKovraRoluj() override;

  [[nodiscard]] records::TExtObjectListSkupZam& Groups() { return *list_; }
  [[nodiscard]] bool IsSelection() const { return selection_; }
  void DeclareColumns();
  // The group chosen by the last action (SKZ01 of the current row).
  std::vector<std::int32_t> SelectionResult;

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void ExecuteAction(int code) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  bool selection_;
  // The data object's list: the screens and the editor over the same view
  // see what the user saved here.
  records::TExtObjectListSkupZam* list_ = nullptr;
  payrolldata::TListEditWatch watch_;
  std::vector<std::string> user_ids_;
  TSortedPickList logins_;
  TSortedPickList ids_;
  ui::TStringList links_;
};

// Form 122 ("W123T"): the list mode.
void OpenEmployeeGroupList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                           tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// The selection mode: always read-only; modes 5, 6 and 14 open as mode 4.
void OpenEmployeeGroupSelection(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// The values of `column` on the marked rows of the open screen, in grid
// order; `locked` is set instead when the form's selection lock is on.
[[nodiscard]] std::vector<std::int32_t> MarkedEmployeeGroups(const std::string& column, bool& locked);
bool CloseEmployeeGroups();
[[nodiscard]] TSkupZamKovraRoluj* EmployeeGroupScreen();

}  // namespace pel::codelists
