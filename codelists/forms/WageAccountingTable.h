#pragma once
// The wage types to accounting groups ("Druhy mezd - zúčtovací skupiny"):
// per wage type the accounting group of each employee category; wage type
// 98 alone may stand on several rows, one per health insurer, and only its
// insurer cell may be typed into.

#include <functional>
#include <memory>
#include <string>

#include "core/app/app_helpers.h"

#include "codelists/engine/AccountingTables.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TExtObjectListMzZuct;
class TExtObjectListNazMPol;
class TExtObjectListZuctSk;
class TExtObjectListOdvodZdrPoj;
}  // namespace pel::payrolldata

namespace pel::codelists {

inline constexpr const char* kWageAccountingTitle = "Druhy mezd - zúčtovací skupiny";
inline constexpr int kWageAccountingHelpContext = 30014;

class TMzZuctUcKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TMzZuctUcKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TMzZuctUcKovraRoluj() override;

  // The eleven columns; the pick lists only with lists.
  void DeclareColumns(bool lists);
  // At most the wage types, the health-insurance recipients and two more.
  [[nodiscard]] int MaxRows() const;

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  [[nodiscard]] int PreviousRowValueMode(const std::string& alias, std::string& text) override;
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  // Shows the name and accounts of the group under the cursor in the lower
  // panel; hides it elsewhere.
  void RowSelected(core::TObject* detail, const tableview::TRolTexts& row_texts, int zero, int grid_col,
                   int grid_row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  // Makes the row's insurer cell editable for wage type 98 only and shows
  // "--" in it for any other wage type.
  void ApplyInsurerRule(int grid_row, const std::string& wage_type);
  // The wage-type number a "Nazev" cell names: its " [number]" ending, or
  // the wage type of that name; empty when none.
  [[nodiscard]] std::string WageTypeOfName(const std::string& text);
  // The view's per-centre accounting points at the records of the list:
  // read again after the list's records were replaced.
  void ReloadPerCentre();

  payrolldata::TExtObjectListMzZuct& list_;
  payrolldata::TExtObjectListNazMPol& items_;
  payrolldata::TExtObjectListZuctSk& groups_;
  payrolldata::TExtObjectListOdvodZdrPoj& recipients_;
  payrolldata::TListEditWatch watch_;
  ui::TStringList names_, numbers_, insurers_, group_texts_, links_;

 public:
  // The lower panel's grid (fifth setting); kept for the form's life.
  std::unique_ptr<core::TParamFramu> FrameSettings;
};

void ShowWageAccountingTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             int mode, core::TObject* selection, tableview::TExtTableIndexFilter* table_view);
bool CloseWageAccountingTable();
[[nodiscard]] TMzZuctUcKovraRoluj* WageAccountingScreen();

}  // namespace pel::codelists
