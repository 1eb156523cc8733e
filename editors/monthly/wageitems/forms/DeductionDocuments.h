#pragma once
// The month's deductions of all employees ("W12T") and the transfer of
// deposited deductions ("W132T"): one grid row per deduction document,
// checked by the deduction rules, saved over the document file and posted
// into the employees' monthly items by the form's transfer command.

#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationImport.h"
#include "editors/monthly/wageitems/engine/DeductionRules.h"
#include "editors/monthly/wageitems/forms/ScreenSupport.h"
#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

namespace pel::editors::wageitems {

inline constexpr const char* kDeductionTitle = "Aktualizace souboru měsíčních položek - Srážky";
inline constexpr const char* kDepositedTitle =
    "Aktualizace souboru měsíčních položek - převod deponovaných srážek ";

class TSrZMzKovraRoluj : public tableview::TKovraRol {
 public:
  TSrZMzKovraRoluj(tableview::TExtTableIndexFilter* data, bool deposited);
  ~TSrZMzKovraRoluj() override;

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
  // The rows of a deduction file completed (names, the kinds'
  // abbreviations, unknown employees removed) and put in place of the
  // grid's; false (the grid as it was) for a file without the columns the
  // screen needs.
  bool ImportDeductions(deviations::TImportGrid grid, std::vector<deviations::TImportLine>& lines);

 private:
  [[nodiscard]] std::string Cell(const std::string& ident, int grid_row);
  [[nodiscard]] ::pel::master::Type_Kmen_obj* EmployeeOfRow(int grid_row);
  [[nodiscard]] int StoredDeductions(::pel::master::Type_Kmen_obj& employee);
  void SetCreditorCellByKind(const std::string& kind_text, int grid_row);
  [[nodiscard]] TCellVerdict CountCheck(const std::string& ident, int row, const std::string& text,
                                        ::pel::master::Type_Kmen_obj* employee);

  bool deposited_;
  payrolldata::TExtObjectListMSO* documents_ = nullptr;
  TEmployeePicks picks_;
  ui::TStringList kinds_, abbreviations_, employee_group_, kind_group_, bank_codes_, recipient_codes_;
  std::vector<ui::TStringList> creditor_lists_;
};

void ShowMonthlyDeductions(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                           tableview::TExtTableIndexFilter* data, bool deposited);
bool CloseMonthlyDeductions();
[[nodiscard]] TSrZMzKovraRoluj* MonthlyDeductionsScreen();
// Registers forms 11 and 131 with the table dispatcher.
void RegisterMonthlyDeductionTableForms();

}  // namespace pel::editors::wageitems
