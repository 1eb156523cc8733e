#pragma once
// The launcher's log-in dialog TF_EditPass (login and password, the password
// optionally twice) and the user details dialog TF_UserInfo, and the
// answers of the user layer's questions through them.

#include <QDialog>
#include <optional>
#include <string>

#include "params/users/first_user.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pel::launcher {

class TF_EditPass : public QDialog {
  Q_OBJECT
 public:
  TF_EditPass(const std::string& caption, const std::string& description, const std::string& login,
              bool login_editable, bool repeat, QWidget* parent = nullptr);
  QLabel* lb_Popis;
  QLineEdit* ed_Login;
  QLineEdit* ed_Heslo;
  QLineEdit* ed_Heslo2;  // hidden unless the password is asked twice
  QPushButton* b_OK;
  QPushButton* b_Storno;

  // The trimmed login and the password after OK.
  [[nodiscard]] params::TLoginAndPassword Result() const;

 public slots:
  void accept() override;

 private:
  bool repeat_;
};

// AskLoginAndPassword: nullopt when cancelled.
[[nodiscard]] std::optional<params::TLoginAndPassword> AskLoginAndPassword(
    const std::string& caption, const std::string& description, const std::string& login, bool login_editable,
    bool repeat, QWidget* owner = nullptr);

class TF_UserInfo : public QDialog {
  Q_OBJECT
 public:
  // The accountant type can be changed only when `type_editable`; for the
  // administrator's own record it is hidden.
  TF_UserInfo(const params::TWPassRecord& record, bool type_editable, QWidget* parent = nullptr);
  QLineEdit* ed_ID;
  QLineEdit* ed_Login;
  QLineEdit* ed_Titul;
  QLineEdit* ed_Jmeno;
  QLineEdit* ed_Prijmeni;
  QLineEdit* ed_Telefon;
  QLabel* lb_TypUc;
  QComboBox* cb_TypUc;
  QLineEdit* ed_Email;
  QPushButton* b_OK;
  QPushButton* b_Zrusit;

  [[nodiscard]] bool Changed() const { return changed_; }
  // The record with the trimmed texts (cut to their widths) and the type.
  void StoreInto(params::TWPassRecord& record) const;

 private:
  bool changed_ = false;
};

// ShowUserDetails: true when closed with OK and something was changed (the
// record then holds the new values).
bool ShowUserDetails(params::TWPassRecord& record, bool type_editable, QWidget* owner = nullptr);

// The user layer's questions answered by the two dialogs.
class QtUserDialogs : public params::IUserDialogs {
 public:
  explicit QtUserDialogs(QWidget* owner = nullptr) : owner_(owner) {}
  std::optional<params::TLoginAndPassword> AskLoginAndPassword(const std::string& caption,
                                                               const std::string& description,
                                                               const std::string& login, bool login_editable,
                                                               bool repeat) override;
  bool ShowUserDetails(params::TWPassRecord& record, bool type_editable) override;

 private:
  QWidget* owner_;
};

}  // namespace pel::launcher
