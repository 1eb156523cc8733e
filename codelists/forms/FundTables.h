#pragma once
// The pension and life-insurance funds: the read-only list of the funds the
// payroll knows, and the company's fund table, in which each fund is
// deactivated or not, paid singly or collectively, and given its creditor
// code, bank output and the payees of the employees' deductions and of the
// employer's contributions. A row whose payees break its fund's payment
// rule is never saved.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListFormOpeners.h"
#include "codelists/forms/CreditorList.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TExtObjectListFondyC;
}

namespace pel::codelists {

inline constexpr const char* kFundCodeListTitle = "Seznam Fondů";
inline constexpr const char* kFundTableTitle = "Životní a penzijní fondy - Aktualizace tabulky";
inline constexpr int kFundCodeListMaxRows = 20;
inline constexpr int kFundHelpContext = 50000;

class TFondSKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TFondSKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TFondSKovraRoluj() override;
  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListFondyC& Funds() { return *list_; }
  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;

 private:
  std::unique_ptr<payrolldata::TExtObjectListFondyC> list_;
};

// A pick list shown sorted, each entry leading back to its record.
struct TSortedPickList {
  ui::TStringList texts;
  std::vector<int> positions;
  // Sorts `texts` (numbers by value, other texts in Czech order) keeping
  // each one's place in the list it came from.
  void Assign(const std::vector<std::string>& unsorted);
  [[nodiscard]] int PositionAt(int index) const;
};

class TSpolFondKovraRoluj : public tableview::TKovraRol {
 public:
  TSpolFondKovraRoluj(tableview::TExtTableIndexFilter* data, std::unique_ptr<TCreditorFunds> funds);
  ~TSpolFondKovraRoluj() override;
  // With lists (a negative mode) the cells get their value and pick lists
  // and every loaded row is checked for its deactivation.
  void DeclareColumns(bool lists);
  [[nodiscard]] TCreditorFunds& FundLists() { return *funds_; }

  // Whether the month's fund payments are made, which fixes the table:
  // state OUT with the payment file present.
  [[nodiscard]] static bool FundPaymentsMade();

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  // Writes every row into its fund and saves the table; false when the
  // rows no longer match the funds or the table could not be written.
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  // A deactivated row ("Ano" or empty) is fixed but for its flag; an
  // active one is opened again, except its fund number and abbreviation
  // when `editing`.
  void ApplyDeactivation(int grid_row, const std::string& value, bool editing);

  std::unique_ptr<TCreditorFunds> funds_;
  payrolldata::TListEditWatch watch_;
  ui::TStringList yes_no_;
  ui::TStringList bank_links_;
  ui::TStringList payee_links_;
  TSortedPickList payee_codes_;
  TSortedPickList bank_names_;
  TSortedPickList bank_outputs_;
};

// Form 25 ("W26T"): shown once per call, freed when it closes, never
// reopened; always read-only.
void OpenFundCodeList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
[[nodiscard]] TFondSKovraRoluj* FundCodeListScreen();

// Form 26 ("W27T"); read-only when asked, without the strict edit right, or
// once the month's fund payments are made.
void OpenFundTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                   tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseFundTable();
[[nodiscard]] TSpolFondKovraRoluj* FundTableScreen();

}  // namespace pel::codelists
