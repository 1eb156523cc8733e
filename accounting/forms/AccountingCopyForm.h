#pragma once
// The copy of the accounting output files ("Kopie souboru účetnictví"):
// into the accounting folder kept in the company parameters, onto another
// medium or a diskette (drives A and B as drives.ini maps them). The
// accounting folder typed here can be saved into the parameters.

#include <QDialog>
#include <string>

#include "accounting/outputs/output_names.h"

class QAction;
class QCloseEvent;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace pel::accounting {

// What the form starts from.
struct AccountingCopySettings {
  int format_code = 0;  // P125
  outputs::NameParameters names;
  std::string accounting_dir;   // where the run wrote its files
  std::string export_folder;    // P044
  std::string medium_folder;    // P083
};

class TUceKopieForm : public QDialog {
  Q_OBJECT
 public:
  explicit TUceKopieForm(AccountingCopySettings settings, QWidget* parent = nullptr);

  // Checks the target and copies the format's files there; the status bar
  // tells the outcome. The checked folder (or empty) is returned.
  std::string CopyTo(const std::string& target, const std::string& description);
  // Stores the accounting folder as P044 of the company's parameter record,
  // taken with its lock; false (with a message) when it cannot be.
  bool UlozData();
  [[nodiscard]] int Result() const { return result_; }
  [[nodiscard]] QString StatusText() const;

  QLineEdit *DEditDiskUce, *DEditMedium, *LEOutputName;
  QRadioButton *RBDisketaA, *RBDisketaB;
  QPushButton *btZalDisk, *btZalMedium, *btZalFlop, *btleave;
  QAction* MnUlozPar;
  QStatusBar* StatPanel;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LoadSettings();
  void setStatus(const std::string& text);
  void copyToDiskette();
  void pickFolder(QLineEdit* edit);

  AccountingCopySettings settings_;
  int result_ = 1;
};

// The entry from the run's window and from the table dispatcher: -1 (after
// a message) when the format's output is not in the accounting folder,
// otherwise the form's result.
int OpenAccountingCopy(const AccountingCopySettings& settings);
// The same for the installed company and period.
int OpenAccountingCopyOfCompany();

// Registers the copy under its table-form number (127, "W128T").
inline constexpr int kAccountingCopyForm = 127;
void RegisterAccountingCopyForm();

}  // namespace pel::accounting
