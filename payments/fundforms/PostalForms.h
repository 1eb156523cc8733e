#pragma once
// The postal order task "Rizuri": its window with the task's tile menu,
// which starts the outside postal programs, and the parameter form
// "Rizuri - parametry" over PARPOS.TAB.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/process/run_program.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QStatusBar;
class QAction;

namespace ui {
class TKovraMenu;
class TKovraMenuItem;
class TCustomKovraMenu;
}  // namespace ui

namespace pel::payments::postal {
class TNParam;
}

namespace pel::payments::fundforms {

class TModuleMenuPages;

// What the postal menu's enabling goes by: the access states of the user
// for rights 16, 4, 8 and 32 (0 full, 5 and more the right is missing),
// company parameter VP006, the month in OUT, and whether the listing set
// OPISSEZ.SES and the sender's print file are in the module's SES folder.
struct TPostalMenuFacts {
  int access16 = 99, access4 = 99, access8 = 99, access32 = 99;
  bool vp006 = false;
  bool state_out = false;
  bool listing_set = false;
  bool print_file = false;
};
void ApplyPostalMenuEnabling(ui::TCustomKovraMenu& menu, const TPostalMenuFacts& facts);

// The postal task: the user loaded for the task and holding a right for
// its task group (else "Nemáte práva pro spuštění tohoto modulu"), the
// module's table folder made, a sound parameter file; then the window shown
// modally. False when any of it fails.
bool RunVeveviTask();

class TF_VeveviParam : public QDialog {
  Q_OBJECT
 public:
  // Reads the record under its lock. A record another user holds, or a
  // user without right 16, gets the form for viewing only (the lock is not
  // kept then).
  TF_VeveviParam(postal::TNParam& params, bool may_edit, QWidget* parent = nullptr);
  ~TF_VeveviParam() override;

  [[nodiscard]] bool ViewOnly() const { return view_only_; }
  // Checks the required fields and writes the record keeping the lock;
  // false (after the message, the field focused) when one is blank.
  bool Save();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Changed();
  bool CheckRequired();
  void StoreControls();

  postal::TNParam& params_;
  bool view_only_ = false;
  bool changed_ = false;
  QAction* save_ = nullptr;
  QStatusBar* status_ = nullptr;
  std::vector<std::pair<int, QLineEdit*>> edits_;
  QComboBox* diskette_ = nullptr;
  QComboBox* delivery_ = nullptr;
  QComboBox* output_ = nullptr;
};

// The program's local report of an action number (3001-3999); 3451-3499
// show the reports of the postal module's report folder.
void RunLocalReportAction(std::int32_t action);

class TVeveviForm : public QDialog, public base::RunProgramOwner {
  Q_OBJECT
 public:
  explicit TVeveviForm(std::unique_ptr<postal::TNParam> params, QWidget* parent = nullptr);
  ~TVeveviForm() override;

  // One menu action (program, command text as the task's table has them):
  // the outside program's code, 0 for the actions inside the program.
  int RuvEvevilAction(const std::string& program, const std::string& command);
  // The items by the user's rights, the company parameters of the period
  // and the files of the module (made afresh).
  void UpdatePostalMenu();
  void MenuAction(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item);
  [[nodiscard]] ui::TKovraMenu* ModuleMenu() const { return menu_; }
  [[nodiscard]] TModuleMenuPages& Pages() const { return *pages_; }
  [[nodiscard]] postal::TNParam* Params() const { return params_.get(); }
  // Opens the parameter form (tests replace it).
  std::function<void(postal::TNParam&)> ShowParamsForm;

  void hide_while_running() override;
  void after_run(bool keep_visible) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool busy_ = false;
  bool close_allowed_ = false;
  std::unique_ptr<postal::TNParam> params_;
  ui::TKovraMenu* menu_ = nullptr;
  TModuleMenuPages* pages_ = nullptr;
  QStatusBar* status_ = nullptr;
};

}  // namespace pel::payments::fundforms
