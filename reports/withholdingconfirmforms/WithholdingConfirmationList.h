#pragma once
// The list screen of the withholding income confirmations (table form 156):
// one row per confirmation of the period's file (the edited "MZ_EPZPS.DTA"
// when it exists, else the built "MZ_NPZPS.DTA"), from which the user opens
// a confirmation in its editor (action 1) or prints the chosen ones on the
// tax administration's form, followed by their list when more than one
// (action 2). The confirmations print in the grid's order of the chosen
// rows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "payrolldata/payrolldata_fwd.h"
#include "tableview/forms/ChosenRows.h"
#include "tableview/forms/WU_Roluj.h"

class QWidget;

namespace pel::reports::withholdingconfirmforms {

inline constexpr int kWithholdingConfirmationListForm = 156;

// What the confirmation list asks through the current context
// (base::AppContext::LayerOpeners); unset, it opens its own.
struct TWithholdingConfirmFormOpeners {
  // The editor of one confirmation; unset, the form TF_21PZPs.
  std::function<void(payrolldata::TExtObjectListPotZdPs& list, payrolldata::Type_PotZdPs_obj& confirmation)>
      open_confirmation_editor;
  // The choice among the selections: the index chosen, or -1 when closed
  // without one; unset, the selection dialog.
  std::function<int(const std::vector<std::string>& choices, int start)> choose_rows;
  // The print of the chosen confirmations; unset, the forms, then the list
  // for more than one.
  std::function<void(tableview::TExtTableIndexFilter& view)> print_confirmations;
};
// The key column of every selection: the personal number's item.
inline constexpr const char* kWithholdingConfirmationKey = "8015";
inline constexpr const char* kNoChosenWithholding = "Výběru neodpovídají žádné položky.";
inline constexpr const char* kNoChosenWithholdingRows = "Výběru neodpovídají žádné položky ( řádky ) !!!";

// Mode 1: every confirmation; any other: those whose end of employment
// falls in the processing month.
[[nodiscard]] std::string WithholdingConfirmationListTitle(int mode);

class TPotZdPsKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the period's confirmation file; throws as the file layer does
  // when it cannot be read.
  TPotZdPsKovraRoluj(tableview::TExtTableIndexFilter* data, int mode);
  ~TPotZdPsKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListPotZdPs& Confirmations() { return *list_; }
  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] const std::vector<std::string>& Selections() const { return selections_; }

  void GetCellText(int row, int col, std::string& text) override;
  void ExecuteAction(int code) override;
  // The view with its current index list set to the chosen confirmations in
  // the grid's order (choice: 0 all, 1 marked, 2 current row); nullptr after
  // a warning when the choice holds no row. The index list made is freed by
  // FreeChosenConfirmations.
  tableview::TExtTableIndexFilter* GetExportData(int choice) override;
  void FreeChosenConfirmations();

 private:
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
  payrolldata::TExtObjectListPotZdPs* list_ = nullptr;
  std::string title_;
  std::vector<std::string> selections_;
  tableview::TChosenIndexList chosen_;
};

// Builds and shows the screen; the dispatcher calls the pair again while
// the close answers true.
void ShowWithholdingConfirmationList(const std::string& table_code, bool read_only, const std::string& parameter,
                                     int mode, tableview::TExtTableIndexFilter* filter);
bool CloseWithholdingConfirmationList();
// The open screen (tests), else nullptr.
[[nodiscard]] TPotZdPsKovraRoluj* WithholdingConfirmationListScreen();

// Registers form 156 with the table dispatcher.
void RegisterWithholdingConfirmationList();

}  // namespace pel::reports::withholdingconfirmforms
