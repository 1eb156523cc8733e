#pragma once
// The deduction kinds (MZ_UCET3.TAB) with their accounts, and the company's
// four debit accounts of deductions (MZ_UCET5.TAB). The full list edits
// kinds 1-90; the filtered lists (3922, 3044) begin with an empty kind 0.
// Which account columns appear follows the company's accounting output.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "codelists/forms/CodeListFormOpeners.h"
#include "core/app/app_helpers.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kDeductionKindTitle = "Aktualizace Tabulky ( Druhy srážek ze mzdy - účty )";
inline constexpr const char* kDeductionKindChoiceTitle = "Výběry z tabulky ( Druhy srážek ze mzdy - účty )";
inline constexpr int kDeductionKindMaxRows = 90;
inline constexpr int kDeductionKindHelpContext = 30016;

// Whether the accounting output `code` (a byte of the company parameters)
// takes the personal-account, invoice, performance and cost-centre columns.
[[nodiscard]] bool HasExtendedAccountColumns(std::uint8_t code);

class TATabDrSrKovraRoluj : public tableview::TKovraRol {
 public:
  // `list_kind` as the list takes it (1 the kinds 1-90, 0/3922/3044 with
  // the empty kind 0 first).
  TATabDrSrKovraRoluj(tableview::TExtTableIndexFilter* data, std::uint16_t list_kind);
  ~TATabDrSrKovraRoluj() override;

  [[nodiscard]] payrolldata::TExtObjectListUcSraz& Kinds() { return *list_; }
  [[nodiscard]] payrolldata::TUcMDSraz& Accounts() { return *accounts_; }
  void DeclareColumns(bool lists, std::uint8_t accounting_code);
  // The lower frame's four general accounts and the header band over the
  // column groups (with the extended account columns or without).
  [[nodiscard]] const core::TParamFramu* MakeFrameSettings(bool extended);
  // Makes the abbreviation and full name of the built-in kinds, and every
  // account cell of the kinds the payroll keeps itself, not editable. The
  // kind of each row decides, not its position, so a filtered list fixes
  // the cells of the same kinds as the full one.
  void FixBuiltInKindCells();

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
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
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  std::unique_ptr<payrolldata::TExtObjectListNazUt> centres_;
  std::unique_ptr<payrolldata::TExtObjectListUcSraz> list_;
  std::unique_ptr<payrolldata::TUcMDSraz> accounts_;
  payrolldata::TListEditWatch watch_;
  [[nodiscard]] payrolldata::TListEditSteps EditSteps();
  ui::TStringList su_values_, month_values_, centre_numbers_, centre_names_, links_;
  std::unique_ptr<core::TParamFramu> frames_;
};

// List kind 0 shows the full list of kinds 1-90; 3922 and 3044 their
// filtered lists. A failed opening warns and shows no form.
void OpenDeductionKindTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                            int list_kind, tableview::TExtTableIndexFilter* table_view, core::TObject* selection,
                            int mode);
bool CloseDeductionKindTable();
[[nodiscard]] TATabDrSrKovraRoluj* DeductionKindScreen();

// After the table's form has closed and before the screen is freed: a new
// index list of the screen's kinds holding the kinds a marked row shows in
// `column` ("DruhS"), in the order of the marked rows; its number goes to
// `index_list`. True when a row was marked; a set selection lock comes back
// through `lock`.
bool SelectMarkedDeductionKinds(const std::string& column, int& index_list, std::uint8_t& lock);

}  // namespace pel::codelists
