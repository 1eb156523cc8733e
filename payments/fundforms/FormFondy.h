#pragma once
// The fund module's window "Fondy": the period and state of the payroll
// data, the user, the module's tile menu with the history of the items
// used last, and the commands behind the items (the outside programs of
// the funds and the stored reports).

#include <QDialog>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "base/process/run_program.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QMenuBar;

namespace ui {
class TKovraMenu;
class TKovraMenuItem;
class TCustomKovraMenu;
}  // namespace ui

namespace pel::payrolldata {
class TExtObjectListFondyC;
class TExtObjectListSpolFond;
}  // namespace pel::payrolldata

namespace pel::payments {
class TKonkrF;
}
namespace pel::base {
class TParamSpust_obj;
}

namespace pel::payments::fundforms {

class TModuleMenuPages;

// The two items of an installed fund in the module menu: its parameters
// and its list.
struct TFundMenuPair {
  int fund;
  int params_action;
  int list_action;
};
[[nodiscard]] const std::vector<TFundMenuPair>& FundMenuPairs();
// Drops both items of every fund the installation's code list lacks.
void PruneFundMenuItems(ui::TCustomKovraMenu& menu, const payrolldata::TExtObjectListFondyC& installed);
// The cancel and list items (77, 5) while the joint payment file exists;
// each fund's pair while the fund company list has the fund.
void UpdateFundMenuEnabling(ui::TCustomKovraMenu& menu, const payrolldata::TExtObjectListSpolFond& companies,
                            bool joint_file_exists);

// The start check of the module: the user loaded for task 5, holding the
// computation right or working on an earlier period, and not in the
// auxiliary computation; false after the message.
[[nodiscard]] bool CheckFundsTaskStart();

// The module as its own task (false) or from the payroll program (true):
// false when the start check refuses, else the window shown modally.
bool RunFundsTask(bool from_payroll);

class TFondyForm : public QDialog, public base::RunProgramOwner {
  Q_OBJECT
 public:
  explicit TFondyForm(bool from_payroll, QWidget* parent = nullptr);
  ~TFondyForm() override;

  // Runs the command of a menu item (program, argument as the command table
  // has them); 0, or the outside program's code. Ignored while busy.
  int RunMenuCommand(const std::string& program, const std::string& argument);
  // A menu item chosen in the module menu or the history.
  void MenuAction(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item);
  // The labels of the period: month/year, state, whether the reports exist.
  void ShowPeriodStatus();
  // The fund items by the installation and the fund company list, then the
  // copies in the tabs after the module menu.
  void RefreshMenus();
  // Opens a fund's parameter form (tests replace it).
  std::function<void(TKonkrF& writer)> ShowFundParams;
  // "Změna období": a month in OUT from the period dialog; the fund table
  // of the new period, or the old period back when that cannot be had.
  void ChangePeriod();
  // The period dialog (tests replace it): false when cancelled.
  std::function<bool(int& month, int& state)> ChoosePeriod;

  [[nodiscard]] bool Busy() const { return busy_; }
  // The fund company list, its payers and payees and the generic fund
  // writer of the period, made when a command first needs them; nullptr
  // when the company parameters are missing.
  struct TFundTable;
  TFundTable* FundTable();
  [[nodiscard]] ui::TKovraMenu* ModuleMenu() const { return menu_; }
  [[nodiscard]] TModuleMenuPages& Pages() const { return *pages_; }

  void hide_while_running() override;
  void after_run(bool keep_visible) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool from_payroll_;
  bool close_allowed_ = false;
  bool busy_ = false;
  std::string current_task_;
  int current_action_ = 0;
  ui::TKovraMenu* menu_ = nullptr;
  TModuleMenuPages* pages_ = nullptr;
  QStatusBar* status_ = nullptr;
  QLabel* month_year_ = nullptr;
  QLabel* state_ = nullptr;
  QLabel* reports_ = nullptr;
  std::unique_ptr<TFundTable> fund_table_;
  // The start parameters as the module found them: the payroll goes on in
  // its period whatever the module chose.
  std::unique_ptr<base::TParamSpust_obj> start_copy_;
  bool period_changed_ = false;
  QLabel* back_ = nullptr;
  void OpenFundParams(int fund);
};

}  // namespace pel::payments::fundforms
