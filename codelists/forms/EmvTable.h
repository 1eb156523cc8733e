#pragma once
// The converter table of outside wage types ("MZ_PREV.TAB"): one grid row
// per outside wage-type number with its name and the payroll wage item it
// becomes. It is the full example of a code-list screen: read anew at each
// opening, saved back whole under the table's data lock, one screen at a
// time, shown modally and freed by the close function.

#include <functional>
#include <memory>
#include <string>

#include "codelists/forms/CodeListFormOpeners.h"
#include "payrolldata/accounting/emv_conversion.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kEmvTitle = "Aktualizace převodníků druhů mezd EMV - MZDY";
inline constexpr int kEmvMaxRows = 999;
inline constexpr int kEmvHelpContext = 30017;

class TEmvKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TEmvKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TEmvKovraRoluj() override;

  [[nodiscard]] payrolldata::TObjectListEmv& EmvList() { return *list_; }
  [[nodiscard]] payrolldata::TExtObjectListNazMPol& WageItems() { return *items_; }
  // The drop-down and pick lists of the columns (only for a negative mode).
  void BuildValueLists();
  [[nodiscard]] bool HasValueLists() const { return !numbers_.empty(); }
  // The four columns in display order, with their lists or without.
  void DeclareColumns(bool lists);

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  // Writes the grid over the records (records beyond the rows deleted from
  // the last, rows beyond the records appended) and saves the whole file.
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

 private:
  std::unique_ptr<payrolldata::TExtObjectListNazMPol> items_;
  std::unique_ptr<payrolldata::TObjectListEmv> list_;
  payrolldata::TListEditWatch watch_;
  ui::TStringList numbers_, item_numbers_, item_abbreviations_, links_;
};

// Builds the screen and shows it modally, saving after a change; an opening
// failure shows its warning and no form. A negative mode (as the table
// dispatcher passes) gives the columns their drop-down and pick lists.
void OpenWageConverterTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                            tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// Frees the form and the screen; answers the reopen (closed) flag, false
// without a screen.
bool CloseWageConverterTable();
// The screen being shown, for the callers that drive it.
[[nodiscard]] TEmvKovraRoluj* WageConverterScreen();

}  // namespace pel::codelists
