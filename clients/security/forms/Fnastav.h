#pragma once
// The settings form "Nastavení" both clients share: folders, the three
// certificates with their choice panel, the connection, the user's
// identity and the synchronization options. The sick-leave client changes
// only its commercial certificate here; the e-submission client chooses
// the signing and the encryption certificate, shows the four folders and
// keeps the commercial group as it was read. The form lives for the whole
// run; other parts read Settings() and call SaveNastav.

#include <QDialog>
#include <functional>
#include <string>

#include "clients/security/certificate.h"
#include "clients/security/client_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace pel::clients::security {

enum class ClientKind { SickLeave, Submission };

class TFmNastav : public QDialog {
  Q_OBJECT

 public:
  TFmNastav(ClientKind kind, ClientSettingsFiles& files, const CertificateStores& stores, MessageSink sink,
            const PortalEndpoints& endpoints, QWidget* parent = nullptr);
  ~TFmNastav() override;

  [[nodiscard]] ClientSettingsRecord& Settings() { return record_; }
  [[nodiscard]] bool ShowCommunicationWindow() const;
  [[nodiscard]] bool AutomaticSynchronizationDisabled() const;

  // The record from the files, shown; false after the message.
  bool ReadAndShow();
  void ShowSettings();
  // Collects the form, warns, writes both files; false after the message.
  bool SaveNastav();

  // The choice panel for a group letter ('S', 'C', 'K').
  void OpenChoice(char group);
  void ChooseLocation(int location);
  void ChooseLine(const QString& line);
  void FileNameChanged();
  void TakeChoice();     // "Vy&brat"
  void CancelChoice();   // "&Storno"
  void ClearCommercial();
  void ExportToStorage();
  void ResetFolders();   // "Obnov základní nastavení adresářů"
  // "&Reinstalace šifr. certifikátu": the authority's "Sifrovaci.cer" goes
  // into the store of other people's certificates, where the user then
  // chooses it as the encryption certificate.
  void ReinstallAuthorityCertificate();

  // The folder reset's question; the client puts its yes/no box here. The
  // default answers "Ne", as a hidden run does.
  std::function<bool(const std::string&)> ask_yes_no;

  // The form's own state (active page and the two synchronization options)
  // in the INI file "Fnastav.ini" of the given folder, section "TFmNacti";
  // an empty folder keeps nothing.
  void LoadFormState(const std::filesystem::path& folder);
  bool SaveFormState() const;

 private:
  struct Pending {
    std::string file;
    std::string password;
    std::string serial;
    std::uint8_t location = 0;
  };
  struct GroupEdits {
    QLineEdit* info = nullptr;
    QLineEdit* location = nullptr;
    QLineEdit* valid_to = nullptr;
  };
  void Build();
  QWidget* BuildFolders();
  QWidget* BuildCertificates();
  QWidget* BuildConnection();
  QWidget* BuildUser();
  QWidget* BuildSynchronization();
  QPushButton* SaveButton(QWidget* page, int number);
  void Changed();
  void ShowDetails(const Certificate& cert);
  void ClearDetails();
  Pending& PendingOf(char group);
  GroupEdits& EditsOf(char group);
  CertGroup& GroupOf(char group);
  void Say(char kind, const std::string& text) const;

  ClientKind kind_;
  ClientSettingsFiles& files_;
  const CertificateStores& stores_;
  MessageSink sink_;
  PortalEndpoints endpoints_;
  ClientSettingsRecord record_;
  Pending pending_s_, pending_c_, pending_k_;
  GroupEdits edits_s_, edits_c_, edits_k_;
  char choosing_ = 0;
  Certificate shown_;

  QTabWidget* pages_ = nullptr;
  QLineEdit* ed_archive_ = nullptr;
  QLineEdit* ed_cert_dir_ = nullptr;
  QLineEdit* ed_input_ = nullptr;
  QLineEdit* ed_output_ = nullptr;
  QWidget* summary_ = nullptr;
  QWidget* choice_ = nullptr;
  QLabel* choice_caption_ = nullptr;
  QComboBox* cb_location_ = nullptr;
  QComboBox* cb_info_ = nullptr;
  QLineEdit* ed_file_ = nullptr;
  QLineEdit* ed_password_ = nullptr;
  QComboBox* cb_kind_ = nullptr;
  QLineEdit* ed_user_name_ = nullptr;
  QLineEdit* ed_user_email_ = nullptr;
  QLineEdit* ed_issuer_ = nullptr;
  QLineEdit* ed_serial_ = nullptr;
  QLineEdit* ed_valid_to_ = nullptr;
  QLabel* lb_key_ = nullptr;
  QPushButton* bt_export_ = nullptr;
  QPushButton* bt_reload_ = nullptr;
  QPushButton* bt_take_ = nullptr;
  QComboBox* cb_url_ = nullptr;
  QRadioButton* rb_main_ = nullptr;
  QRadioButton* rb_test_ = nullptr;
  QLineEdit* ed_proxy_user_ = nullptr;
  QLineEdit* ed_proxy_password_ = nullptr;
  QLineEdit* ed_proxy_server_ = nullptr;
  QLineEdit* ed_proxy_port_ = nullptr;
  QLineEdit* ed_variable_ = nullptr;
  QLineEdit* ed_email_ = nullptr;
  QLineEdit* ed_organisation_ = nullptr;
  QLineEdit* ed_ico_ = nullptr;
  QCheckBox* chb_multi_ = nullptr;
  QCheckBox* chb_common_ = nullptr;
  QCheckBox* chb_show_comm_ = nullptr;
  QCheckBox* chb_no_sync_ = nullptr;
  std::vector<QPushButton*> save_buttons_;
  bool filling_ = false;
  std::filesystem::path state_file_;
};

}  // namespace pel::clients::security
