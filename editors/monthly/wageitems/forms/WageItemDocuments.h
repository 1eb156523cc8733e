#pragma once
// The month's wage-item documents of all employees ("W10T"), those paid
// through the cash desk ("W70T") and the same documents with one column per
// day of the month ("W201T", employee and code only): one grid row per
// document, checked by the wage-item rules, saved over the document file
// and posted into the employees' monthly items by the form's transfer
// command.

#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationImport.h"
#include "editors/monthly/wageitems/engine/WageItemRules.h"
#include "editors/monthly/wageitems/forms/ScreenSupport.h"
#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

namespace pel::editors::wageitems {

inline constexpr const char* kWageItemTitle = "Aktualizace souboru měsíčních položek - mzdové";
inline constexpr const char* kCashWageItemTitle = "Aktualizace souboru měsíčních položek - mzdové pokladnou";
inline constexpr int kDocumentRowLimit = 2000;

class TMespMdoklKovraRoluj : public tableview::TKovraRol {
 public:
  TMespMdoklKovraRoluj(tableview::TExtTableIndexFilter* data, TWageScreen screen);
  ~TMespMdoklKovraRoluj() override;

  [[nodiscard]] TWageScreen Screen() const { return screen_; }
  [[nodiscard]] payrolldata::TExtObjectListMSO& Documents() { return *documents_; }
  void DeclareColumns(bool lists);
  // The lower frame's switch: checked, the employee lists offer ended and
  // cancelled employments too.
  void OfferEndedEmployees(bool offer_ended);
  // The settings of the lower frame, kept while the window lives.
  std::unique_ptr<core::TParamFramu> FrameSettings;

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  bool TransferData() override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;
  // The import menu's hook: the rows read completed (names, the codes'
  // abbreviations, unknown employees removed) and put in place of the
  // grid's; false (the grid as it was) for a file without the columns the
  // screen needs.
  bool ImportFromGrid(deviations::TImportGrid grid, std::vector<deviations::TImportLine>& lines);

 private:
  [[nodiscard]] std::string Cell(const std::string& ident, int grid_row);
  // Per data row, the amount, period and cost centre of the document the
  // row was loaded from (zeros for a row typed in): the day-column screen
  // does not show them, yet they go with the row.
  [[nodiscard]] std::vector<TGridRow> KeptRowValues();
  [[nodiscard]] ::pel::master::Type_Kmen_obj* EmployeeOfRow(int grid_row);
  [[nodiscard]] int StoredWageItems(::pel::master::Type_Kmen_obj& employee);
  void SetPeriodCellForCode(const std::string& code_text, int grid_row);
  void SetEditable(const std::string& ident, int grid_row, bool editable);
  void Show(const std::string& message, bool show);

  TWageScreen screen_;
  payrolldata::TExtObjectListMSO* documents_ = nullptr;
  bool cost_centres_ = false;
  bool meal_above_limit_ = false;
  TEmployeePicks picks_;
  ui::TStringList codes_, abbreviations_, employee_group_, code_group_, cost_centre_list_;
  std::vector<ui::TStringList> period_lists_;
};

// The openers of the dispatcher and the closers answering the reopen flag.
void ShowWageItemTable(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                       tableview::TExtTableIndexFilter* data, TWageScreen screen);
bool CloseWageItemTable();
// The screen while it is open (tests), else nullptr.
[[nodiscard]] TMespMdoklKovraRoluj* WageItemScreen();

// Registers the screens with the table dispatcher (forms 9, 69 and 200).
void RegisterWageItemTableForms();

}  // namespace pel::editors::wageitems
