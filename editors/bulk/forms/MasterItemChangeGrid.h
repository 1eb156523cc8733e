#pragma once
// The grid screen of the bulk change of chosen master items: one row per
// employee of the caller's list, the fixed columns, and the items the user
// adds from the item chooser below the grid: the item being changed as a
// pair of columns (its current value and the editable "Nová hodnota"),
// further items as display columns. Saving writes each changed row through
// the bulk save of the engine (record lock, dependent items, change log).

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editors/bulk/engine/BulkItemColumns.h"
#include "editors/bulk/engine/BulkItemRules.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "tableview/engine/ColumnChoice.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::core {
class TParamFramu;
}

namespace pel::editors::bulk {

inline constexpr const char* kBulkItemTitle = "Změna vybraných kmenových a personálních údajů";
inline constexpr int kBulkItemHelpContext = 70013;

class TabEdAkKmUdKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TabEdAkKmUdKovraRoluj(const tableview::TKovraRolArgs& args);
  ~TabEdAkKmUdKovraRoluj() override;

  [[nodiscard]] pel::master::TExtObjectListKmen* EmployeeRecords() const;
  void DeclareFixedColumns();
  bool MultiUser = false;

  // The three operations of the item chooser's buttons. The item is the
  // chooser's line: the definition file (1 master, 34 personnel, 69
  // user-defined data) and the key.
  void AddEditedItem(const tableview::TColumnChoiceItem& item);
  void AddShownItem(const tableview::TColumnChoiceItem& item);
  // Removes the column at the grid column (1-based); the editable column
  // and its current-value column go together.
  void RemoveItemColumns(int grid_col);

  // The grid column (1-based) of the editable column, 0 without one.
  [[nodiscard]] int EditableGridColumn() const;

  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  void FormatCellText(const std::string& ident, int format_code, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;

  // The lines of the data lists of the value lists, installed on the
  // current company's context (unset: what the period offers).
  static TItemValueLines& ValueLines();

 private:
  void AddItemColumns(const tableview::TColumnChoiceItem& item, bool edited);
  // Lays the grid's columns out again from the column list and fills them.
  void ApplyColumns();
  [[nodiscard]] bool HoldsUnsavedChanges() const;
  [[nodiscard]] bool RefusedWhileSaving() const;
  [[nodiscard]] pel::master::Type_Kmen_obj* EmployeeOfGridRow(int grid_row) const;
  [[nodiscard]] bool CheckCell(int grid_row, std::string& value, bool show);
  // The data lists of the value lists: the departments, the general work
  // schedules and the employees of its list read here, the others from
  // where the program keeps them (StoredValueLines).
  [[nodiscard]] std::vector<std::string> PeriodValueLines(TItemValueSource source) const;

  bool saving_ = false;
  TItemDefinition edited_definition_;
  double edited_limit_ = -1;
  TItemColumnSetup setup_;
  std::unique_ptr<ui::TStringList> values_;
  std::set<std::string> date_columns_;
};

// The dispatcher's pair ("W126T", mode -16).
void RunBulkMasterDataChange(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             tableview::TExtTableIndexFilter* table_view, int mode);
bool CloseBulkMasterDataChange();
[[nodiscard]] TabEdAkKmUdKovraRoluj* BulkMasterDataScreen();

}  // namespace pel::editors::bulk
