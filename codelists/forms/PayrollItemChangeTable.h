#pragma once
// The mass change of payroll-sheet items: one row per employee with a
// payroll sheet, the identifying columns fixed, and for a chosen item and
// range of months a read-only column of each month's value and, for the
// item being edited, an editable column behind it with the same
// identifier. Saving writes only the changed cells, one sheet record per
// changed employee, with the sheet file open for writing only meanwhile.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codelists/forms/CodeListFormOpeners.h"
#include "core/app/app_helpers.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "tableview/engine/ColumnChoice.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kPayrollItemChangeTitle = "Změna vybraných mzdových údajů";

// The item entry the item-selection frame hands over.
struct TPayrollItemEntry {
  std::string key;         // with its leading "X"
  std::string long_name;
  std::string short_name;
  int length = 0;          // characters
  bool numeric = false;
  int type_code = 0;       // the data type of its field definition
  double maximum = -1;     // -1: none
};

// The entry of a payroll-sheet item the item-selection frame offers, from
// its definition (file 2); nullopt when the definition is missing.
[[nodiscard]] std::optional<TPayrollItemEntry> PayrollItemEntryOf(const tableview::TColumnChoiceItem& item);

// The marker that lets a read-only request of the screen edit (the user's
// edit right still decides): "EditMzl.txt" in the suite's tests folder.
inline constexpr const char* kPayrollItemEditMarker = "EditMzl.txt";

class TabEdAkMzdUdKovraRoluj : public tableview::TKovraRol {
 public:
  TabEdAkMzdUdKovraRoluj(const tableview::TKovraRolArgs& args, int months_available);
  ~TabEdAkMzdUdKovraRoluj() override;

  [[nodiscard]] master::TExtObjectListKmen* EmployeeRecords() const;
  void DeclareColumns();
  [[nodiscard]] int MonthsAvailable() const { return months_; }

  // The frame's three commands.
  void AddEditedItemColumns(const TPayrollItemEntry* item, int from_month, int to_month);
  void AddItemColumns(const TPayrollItemEntry* item, int from_month, int to_month);
  void RemoveItemColumns();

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


  // The handlers of the item-selection frame below the grid, for the
  // screen's lifetime.
  std::unique_ptr<core::TParamFramu> FrameSettings;

 private:
  void AddColumns(const TPayrollItemEntry* item, int from_month, int to_month, bool edit);
  // False when the user kept unsaved changes (nothing removed).
  bool RemoveEditedPairs();
  void DeleteColumnAt(int position);
  // The grid's columns follow the column list again (captions, names, widths).
  void RebindGridColumns();
  void MarkEditableCells();
  [[nodiscard]] int FirstEditablePosition() const;
  [[nodiscard]] bool Saving() const;
  [[nodiscard]] const TPayrollItemEntry* EntryOfColumn(int position) const;

  int months_ = 0;
  // The entries of the item columns by their data field.
  std::vector<std::pair<std::string, TPayrollItemEntry>> entries_;
};

// The dispatcher's open and close functions ("W171T", mode -16).
void OpenPayrollItemChangeTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool ClosePayrollItemChangeTable();
[[nodiscard]] TabEdAkMzdUdKovraRoluj* PayrollItemChangeScreen();

}  // namespace pel::codelists
