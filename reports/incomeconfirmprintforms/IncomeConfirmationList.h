#pragma once
// The list screen of the taxable-income confirmations (table form 93): one
// row per confirmation of the period's file (the edited "MZ_EPZP.DTA" when
// it exists, else the built "MZ_NPZP.DTA"), from which the user opens a
// confirmation in its editor (action 1) or prints the chosen ones in Czech
// (action 2) or in English (action 3). The confirmations print in the
// grid's order of the chosen rows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "tableview/forms/ChosenRows.h"
#include "tableview/forms/WU_Roluj.h"

class QWidget;

namespace pel::reports {

inline constexpr int kIncomeConfirmationListForm = 93;
// The key column of every selection: the personal number's item.
inline constexpr const char* kIncomeConfirmationKey = "5574";
inline constexpr const char* kNoChosenConfirmation = "Výběru neodpovídají žádné položky.";
inline constexpr const char* kNoChosenConfirmationRows = "Výběru neodpovídají žádné položky ( řádky ) !!!";

// Mode 1: every confirmation; any other: those whose end of employment
// falls in the processed month.
[[nodiscard]] std::string IncomeConfirmationListTitle(int mode);

// The windows the confirmations' list opens through its context; the
// program fills the editor where it is built.
struct TIncomeConfirmationOpeners {
  // The confirmation editor; without one the update action opens nothing.
  std::function<void(payrolldata::TExtObjectListPotZdP& list, payrolldata::Type_PotZdP_obj& confirmation)>
      open_confirmation_editor;
  // The choice among the selections: the index chosen, or -1 when closed
  // without one; unset, the selection dialog.
  std::function<int(const std::vector<std::string>& choices, int start)> choose_rows;
  // The print of the chosen confirmations; unset, PrintChosenConfirmations.
  std::function<void(tableview::TExtTableIndexFilter& view, bool english)> print_confirmations;
};

class TPotZdPKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the period's confirmation file; throws as the file layer does
  // when it cannot be read.
  TPotZdPKovraRoluj(tableview::TExtTableIndexFilter* data, int mode);
  ~TPotZdPKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListPotZdP& Confirmations() { return *list_; }
  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] const std::vector<std::string>& Selections() const { return selections_; }
  [[nodiscard]] const std::vector<std::string>& ExportChoices() const { return exports_; }

  void GetCellText(int row, int col, std::string& text) override;
  void ExecuteAction(int code) override;
  // The view with its current index list set to the chosen confirmations in
  // the grid's order (choice: 0 all, 1 marked, 2 current row, 3 checked);
  // nullptr after a warning when the choice holds no row. The index list
  // made is the caller's to free (FreeChosenConfirmations).
  tableview::TExtTableIndexFilter* GetExportData(int choice) override;
  void FreeChosenConfirmations();

 private:
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
  payrolldata::TExtObjectListPotZdP* list_ = nullptr;
  std::string title_;
  std::vector<std::string> selections_, exports_;
  // The index list a selection made current, and the one before it.
  tableview::TChosenIndexList chosen_;
};

// Builds and shows the screen; the dispatcher calls the pair again while
// the close answers true.
void ShowIncomeConfirmationList(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                                tableview::TExtTableIndexFilter* filter, QWidget* owner, bool extra);
bool CloseIncomeConfirmationList();
// The open screen (tests), else nullptr.
[[nodiscard]] TPotZdPKovraRoluj* IncomeConfirmationListScreen();

// Registers form 93 with the table dispatcher.
void RegisterIncomeConfirmationList();

}  // namespace pel::reports
