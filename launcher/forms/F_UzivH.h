#pragma once
// The launcher's users, passwords and rights window TF_Uzivatele: its own
// record (mode 0), the administration of the active users (mode 1) or of
// the inactive ones (mode 2). Every change goes through the user layer's
// TUserAdministration, which decides who may make it.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "params/users/first_user.h"
#include "params/users/user_admin.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;

namespace pel::launcher {

// A company of the installed entries as the window needs it: its name, the
// identity its rights records carry, and its installed task kinds with the
// kinds' names, in kind order.
struct TUserAdminTask {
  int kind = 0;
  std::string name;
};
struct TUserAdminCompany {
  std::string display_name;
  std::int32_t company_id = 0;
  std::uint8_t company_number = 0;
  std::vector<TUserAdminTask> tasks;
};

// The rights levels of the radio buttons, in their order.
struct TRightsLevelButton {
  const char* name;
  const char* caption;
  std::int16_t level;
};
[[nodiscard]] const std::vector<TRightsLevelButton>& RightsLevelButtons();

class TF_Uzivatele : public QDialog {
  Q_OBJECT
 public:
  // mode 0 own record, 1 administration, 2 inactive users. The lists are
  // the launcher's (users loaded with DefaultNaplnData, the rights list);
  // `actor` is the logged-in user's record.
  TF_Uzivatele(int mode, params::TExtObjectListWPass& users, params::TExtObjectListWright& rights,
               const params::TWPassRecord& actor, std::vector<TUserAdminCompany> companies,
               params::IUserDialogs& dialogs, QWidget* parent = nullptr);
  ~TF_Uzivatele() override;

  // False when the window has nothing to show (mode 2 without inactive users,
  // after the message); the caller then does not show it.
  [[nodiscard]] bool HasUsers() const { return !shown_ids_.empty(); }

  QComboBox* cb_FirmyJednoznacne;
  QListView* Lb_Uzivatele;
  QListView* Lb_Ulohy;
  QLabel* lb_Uzivatel;
  QLabel* lb_Firma;
  QLabel* lb_Id;
  QLabel* lb_Uloha;
  QGroupBox* gb_Prava;
  std::vector<QRadioButton*> rb_Levels;  // in the order of RightsLevelButtons()
  QCheckBox* cb_NoPre;
  QPushButton* b_PravaNastavit;
  QPushButton* b_Pridat;
  QPushButton* b_Odebrat;
  QPushButton* b_Heslo;
  QPushButton* b_Udaje;
  QPushButton* b_Specialni;
  QPushButton* b_Obnovit;
  QPushButton* b_Smazat;
  QPushButton* b_Ukoncit;
  // The administration's accounts of the computer that may act as the
  // chosen user: a session of the user is honoured only for them.
  QGroupBox* gb_Ucty;
  QListView* Lb_Ucty;
  QLineEdit* ed_Ucet;
  QPushButton* b_UcetPridat;
  QPushButton* b_UcetOdebrat;

  // The user and company rows currently chosen (-1: none).
  void SelectUser(int row);
  void SelectCompany(int index);

 private:
  void FillUsers();
  void RefreshCompany();
  void RefreshUser();
  void RefreshTask();
  void UpdateButtons();
  [[nodiscard]] std::int32_t CurrentUserId() const;
  [[nodiscard]] const TUserAdminCompany* CurrentCompany() const;
  [[nodiscard]] const TUserAdminTask* CurrentTask() const;
  void OnSetRights();
  void OnAdd();
  void OnDeactivate();
  void OnRestore();
  void OnDelete();
  void OnPassword();
  void OnDetails();
  void AskMissingDetails(std::int32_t id, const std::string& login);
  void RemoveShownUser(std::int32_t id);
  void RefreshAccounts();
  void OnAddAccount();
  void OnRemoveAccount();

  int mode_;
  params::TExtObjectListWPass& users_;
  params::TExtObjectListWright& rights_;
  params::TWPassRecord actor_;
  std::vector<TUserAdminCompany> companies_;
  params::IUserDialogs& dialogs_;
  std::unique_ptr<params::TUserAdministration> admin_;
  QStringListModel* user_model_;
  QStringListModel* task_model_;
  QStringListModel* account_model_;
  std::vector<std::uint32_t> shown_accounts_;  // the rows of Lb_Ucty
  QButtonGroup* level_group_;
  std::vector<std::int32_t> shown_ids_;  // the users of the list box, sorted by login
  std::int16_t stored_level_ = -1;
  bool stored_no_pre_ = false;
  std::int16_t pending_level_ = -1;
  bool pending_no_pre_ = false;
};

}  // namespace pel::launcher
