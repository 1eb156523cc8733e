#pragma once
// The creditors of wage deductions ("MZ_VERIT.DTA"): number, name and
// abbreviation. The built-in creditor 0 and the creditors that stand for
// the company's pension funds and insurers are shown but never edited, and
// a number a fund already uses cannot be typed.

#include <functional>
#include <memory>
#include <string>

#include "codelists/forms/CodeListFormOpeners.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TExtObjectListBankPrik;
class TExtObjectListBankPrij;
class TExtObjectListFondyC;
class TExtObjectListBankyC;
}  // namespace pel::payrolldata

namespace pel::codelists {

inline constexpr const char* kCreditorTitle = "Seznam věřitelů";
inline constexpr int kCreditorMaxRows = 1999;
inline constexpr int kCreditorHelpContext = 50000;

// The company's fund table with the lists its funds point into.
struct TCreditorFunds {
  TCreditorFunds();
  ~TCreditorFunds();
  std::unique_ptr<payrolldata::TExtObjectListBankPrik> payers;
  std::unique_ptr<payrolldata::TExtObjectListBankPrij> payees;
  std::unique_ptr<payrolldata::TExtObjectListFondyC> fund_codes;
  std::unique_ptr<payrolldata::TExtObjectListBankyC> banks;
  std::unique_ptr<payrolldata::TExtObjectListSpolFond> funds;
};
// Loads the fund table of the company; throws when a list cannot be read.
[[nodiscard]] std::unique_ptr<TCreditorFunds> LoadCreditorFunds();

class TVeritelKovraRoluj : public tableview::TKovraRol {
 public:
  TVeritelKovraRoluj(tableview::TExtTableIndexFilter* data, std::unique_ptr<TCreditorFunds> funds);
  ~TVeritelKovraRoluj() override;

  [[nodiscard]] payrolldata::TExtObjectListVeritel& Creditors() { return *list_; }
  void DeclareColumns();
  // Creditor 0 and every fund creditor become read-only rows.
  void FixFundRows();


  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  // Writes the grid over the creditors; a row whose name cannot be edited
  // stays a fund creditor, every other row is an own creditor.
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
  std::unique_ptr<TCreditorFunds> funds_;
  std::unique_ptr<payrolldata::TExtObjectListVeritel> list_;
  payrolldata::TListEditWatch watch_;
};

// Modes 5, 6 and 14 open the form as mode 4.
void OpenCreditorList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseCreditorList();
[[nodiscard]] TVeritelKovraRoluj* CreditorScreen();

}  // namespace pel::codelists
