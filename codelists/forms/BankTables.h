#pragma once
// The bank tables of the payment orders: the recipients ("PRIJNOVA.TAB",
// form 0 "W1T"), the employer's paying accounts ("PRIKAZCI.TAB", form 1
// "W2T") and the read-only bank code list ("TBANCONS.TAB", form 12 "W13T").
// Recipients name their payer by its code; the payers table opened from
// the recipients' payer column shares their payer list, and its save makes
// the recipients form show the payers anew and count as edited.

#include <memory>
#include <string>

#include "payrolldata/pattern/list_edit_watch.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TExtObjectListBankPrik;
class TExtObjectListBankPrij;
class TExtObjectListBankyC;
}  // namespace pel::payrolldata

namespace pel::codelists {

inline constexpr const char* kBankRecipientsTitle = "Banky - přehled účtů ( aktualizace tabulky příjemců )";
inline constexpr const char* kBankPayersTitle = "Banky - přehled účtů ( aktualizace tabulky příkazců )";
inline constexpr const char* kBankCodeListTitle = "Seznam Bank (Tabulka Bankovních Položek)";
inline constexpr int kBankRecipientsMaxRows = 4000;
inline constexpr int kBankPayersMaxRows = 20;
inline constexpr int kBankCodeListMaxRows = 32;

// The payer and recipient lists of the table view, loaded into it once; a
// list that cannot be read stops the opening (the file layer's exception or
// std::runtime_error) rather than showing an empty table that a save would
// write over the file.
void EnsureBankListsLoaded(tableview::TExtTableIndexFilter& view, bool with_recipients);

// A related table of a code-list screen opens as the dispatcher opens it,
// once, over this screen's table view so that both screens share the lists
// in it; the asking form is its link, which "Převzít" hands the row back to.
void OpenRelatedTable(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                      int mode, const std::string& alias);

class TBankPrikKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TBankPrikKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TBankPrikKovraRoluj() override;
  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListBankPrik& Payers() { return *payers_; }

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;

 private:
  payrolldata::TExtObjectListBankPrik* payers_ = nullptr;
  payrolldata::TListEditWatch watch_;
};

class TBankPrijKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TBankPrijKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TBankPrijKovraRoluj() override;
  // With lists (a negative mode or 3) the charge-sum column gets "A"/"N" and
  // the payer column its payer codes.
  void DeclareColumns(bool lists);
  [[nodiscard]] payrolldata::TExtObjectListBankPrij& Recipients() { return *recipients_; }
  [[nodiscard]] const ui::TStringList& PayerCodes() const { return payer_codes_; }
  // The rows written over the recipients in memory (for a related form),
  // and with `save` also the file.
  bool WriteRows(bool save);
  void SaveRows() { (void)WriteRows(false); }

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;
  void ReloadGrid(int grid_row, bool restore, bool remove_empty_rows) override;
  void AfterReload() override;

 private:
  void FillPayerCodes();

  payrolldata::TExtObjectListBankPrij* recipients_ = nullptr;
  payrolldata::TListEditWatch watch_;
  ui::TStringList payer_links_;
  ui::TStringList sum_values_;
  ui::TStringList payer_codes_;
  int read_only_row_ = -1;
};

class TBankyCKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TBankyCKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TBankyCKovraRoluj() override;
  void DeclareColumns();
  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;

 private:
  std::unique_ptr<payrolldata::TExtObjectListBankyC> banks_;
};

void OpenBankRecipients(const std::string& form_key, bool read_only, const std::string& parameter_text,
                        tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseBankRecipients();
[[nodiscard]] TBankPrijKovraRoluj* BankRecipientsScreen();

void OpenBankPayers(const std::string& form_key, bool read_only, const std::string& parameter_text,
                    tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseBankPayers();
[[nodiscard]] TBankPrikKovraRoluj* BankPayersScreen();

// Always read-only.
void OpenBankCodeList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseBankCodeList();
[[nodiscard]] TBankyCKovraRoluj* BankCodeListScreen();

}  // namespace pel::codelists
