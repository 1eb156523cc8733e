#pragma once
// The payroll code list of job functions ("MZ_EFUNC.TAB": identifier,
// name and short name), edited with the right to edit or opened to choose
// one function. Its first row, the "--" entry every loaded list starts with,
// is never stored and cannot be edited.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListFormOpeners.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr int kFunctionCodeList = 101;
inline constexpr const char* kFunctionsTitle = "Mzdové Číselník - Funkce";
inline constexpr const char* kChoiceTitleSuffix = "  - výběr";
inline constexpr int kFunctionsMaxRows = 2000;
inline constexpr int kFunctionsHelpContext = 20231;

class TecnKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the functions (converted from the old table when missing); throws
  // when they cannot be read.
  TecnKovraRoluj(tableview::TExtTableIndexFilter* data, bool choosing, std::vector<std::string>* choice);
  ~TecnKovraRoluj() override;

  [[nodiscard]] payrolldata::TExtObjectListExtMzdyCis& Functions() { return *list_; }
  [[nodiscard]] bool Choosing() const { return choosing_; }
  void DeclareColumns();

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
  // Leaves the current row's identifier as the choice and closes the form.
  void ExecuteAction(int code) override;

 private:
  std::unique_ptr<payrolldata::TExtObjectListExtMzdyCis> list_;
  payrolldata::TListEditWatch watch_;
  bool choosing_;
  std::vector<std::string>* choice_;
};

// `list` selects the code list; only 101, the functions, has one (any other
// fails to open with its message). Mode 4 opens it to choose a function
// (read-only, the chosen identifier left in `choice`); modes 5, 6 and 14
// reach the form as mode 4.
void OpenPayrollCodeList(const std::string& form_key, bool read_only, const std::string& parameter_text, int list,
                         tableview::TExtTableIndexFilter* table_view, std::vector<std::string>* choice, int mode);
bool ClosePayrollCodeList();
[[nodiscard]] TecnKovraRoluj* PayrollCodeListScreen();

}  // namespace pel::codelists
