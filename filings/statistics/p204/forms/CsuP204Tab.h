#pragma once
// The P2-04 dialog of action 1112 (table form 111): from it the user edits
// the computed figures, prints the worksheet, exports the statement file
// for the statistical office or computes the figures anew.

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "filings/statistics/p204/P204Statement.h"
#include "base/app/AppContext.h"

class QFrame;
class QPushButton;

namespace pel::filings::statistics::p204 {

inline constexpr int kP204DialogForm = 111;

// What the P204 dialog asks through its context
// (base::AppContext::LayerOpeners); unset, its own.
struct TP204FormOpeners {
  // The save dialog: the chosen path, nothing when cancelled; may throw
  // (its text is shown after "Chyba ukládací dialog "). Unset, the file
  // dialog with the proposed folder, name and extension "XML".
  std::function<std::optional<std::string>(QWidget* owner, const std::string& folder, const std::string& name)>
      ask_save_file;
  // The edit form shown modally; unset, the form over the statement file
  // with the edit right of the logged-in user.
  std::function<void(QWidget* owner, const std::string& statement_path)> edit;
  // The print of the worksheet; unset, PrintP204Worksheet.
  std::function<void(const std::string& statement_path)> print;
  // Where the figures are computed from, also when the dialog opens; unset,
  // the company's employees.
  TP204EmployeeSource employees;
  // Today, for the exported file's name; unset, the system's.
  std::function<core::TYPDATUM()> today;
};

// The context's employee source, else the company's employees.
[[nodiscard]] TP204EmployeeSource P204EmployeesOf(const base::AppContext& context);

class TCsuP204Dial : public QDialog {
  Q_OBJECT

 public:
  TCsuP204Dial(QWidget* owner, std::string statement_path, int processed_month);

  void BtEditaceClick();
  void BtExportClick();
  void BtTiskClick();
  void BtZnovuNacistClick();
  // The reload button and its bevel are shown while the statement file exists.
  void UpdateReloadButton();

 protected:
  // Keeps the notes window above the form.
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The company the window was opened for (the context current then),
  // whose help viewer shows the window's help.
  base::AppContext& context_ = base::CurrentAppContext();
  std::string path_;
  int month_ = 0;
  QPushButton* reload_ = nullptr;
  QFrame* bevel_ = nullptr;
};

// Action 1112: makes sure the company parameters exist, makes the statement
// file of the period when it is missing (false after the warning when it
// cannot be made), sets the help file and shows the dialog modally.
bool ShowP204Dialog();
// Frees the company parameters, so that the next action reads them anew;
// the dispatcher does not open the dialog again.
bool FreeP204Params();
// Registers form 111 with the table dispatcher.
void RegisterP204Dialog();

}  // namespace pel::filings::statistics::p204
