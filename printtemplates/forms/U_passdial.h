#pragma once
// The password dialog of the stored-report containers: the simple question,
// the question with the file's information, and the key-file form that
// also asks for the owner's e-mail and a repetition of the password.
//
// What is typed is never logged or shown; the remembered token stays in
// the masked password box only.

#include <QDialog>
#include <string>

#include "printtemplates/StoredReports.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pel::printtemplates {

class TQJOPasswordDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TQJOPasswordDlg(QWidget* parent = nullptr);

  // Lays the dialog out for one question (see ShowPasswordDialog).
  void Prepare(const std::string& prompt, const THeaderList* header, const std::string& mode,
               const std::string& token, bool remember);
  // What the dialog answers once it has closed.
  [[nodiscard]] PasswordAnswer Answer() const;

  QLineEdit* EdPassword = nullptr;
  QLineEdit* EdRepeatPassword = nullptr;
  QLabel* LbRepeatPassword = nullptr;
  QLabel* PassLabel = nullptr;
  QLabel* LbCap = nullptr;
  QFrame* PnInfo = nullptr;
  QLabel* LbCreated = nullptr;
  QLabel* LbOutputOf = nullptr;
  QLabel* LbCreatedBy = nullptr;
  QLabel* LbOwner = nullptr;
  QLabel* LbNote = nullptr;
  QLabel* LbName = nullptr;
  QLineEdit* EdName = nullptr;
  QLabel* LbSurname = nullptr;
  QLineEdit* EdSurname = nullptr;
  QLabel* LbEmail = nullptr;
  QLineEdit* EdEmail = nullptr;
  QLabel* StarEmail = nullptr;
  QLabel* StarPassword = nullptr;
  QLabel* StarRepeat = nullptr;
  QLabel* LbRequired = nullptr;
  QCheckBox* ChbSavePassword = nullptr;
  QPushButton* BtnConfirm = nullptr;
  QPushButton* BtnCancel = nullptr;

 private:
  void PasswordEdited();
  void RememberToggled(bool checked);
  void Confirm();
  void CancelClicked();

  std::string mode_ = "X";
  std::string token_;
  std::string token_copy_;
  std::string password_;
  std::string email_;
  std::string user_name_;
};

// Makes the containers ask through this dialog.
void InstallPasswordDialog();

}  // namespace pel::printtemplates
