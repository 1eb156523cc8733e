#pragma once
// The form that copies the employee list for the work-ticket wage module to
// a diskette drive or another folder.

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace pel::services {

class TVMZKopieForm : public QDialog {
  Q_OBJECT
 public:
  explicit TVMZKopieForm(const std::string& file_name, QWidget* parent = nullptr);

  // Checks the target and copies the file there; the used folder is set
  // only after a successful check. The status bar tells the outcome.
  void CopyToTarget(const std::string& target, const std::string& description, std::string* used_folder);
  [[nodiscard]] int Result() const { return result_; }
  [[nodiscard]] QString StatusText() const;

  QRadioButton *RBDisketaA, *RBDisketaB;
  QPushButton *btZalFlop, *btZalMedium, *btleave;
  QLineEdit *DEditMedium, *LEOutputName;
  QStatusBar* StatPanel;

 private:
  void setStatus(const std::string& text);
  void copyToDiskette();
  void copyToMedium();

  std::string input_name_;
  int result_ = 1;
};

// Writes the list and shows the form: 1 after the user left it, -1 when the
// file could not be made or is not there.
[[nodiscard]] int RunMasterListCopy();

}  // namespace pel::services
