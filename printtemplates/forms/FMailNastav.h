#pragma once
// The mail settings window "Nastavení": the user's record of the mail
// settings, read once when the window is made and written once when it
// goes. Only what "Uložit" took is written; after a failed read the file is
// kept unless the user saves.

#include <QDialog>
#include <string>

#include "services/mail/MailSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace pel::printtemplates {

class TFmEmailNastav : public QDialog {
  Q_OBJECT
 public:
  TFmEmailNastav(const std::string& set_dir, long user_id, QWidget* parent = nullptr);
  ~TFmEmailNastav() override;

  [[nodiscard]] const services::mail::TEmailSettings& Record() const { return store_.Record(); }
  // "Uložit": the controls become the record; the buttons are disabled.
  void Save();
  // Fills the controls from the record (each showing does it).
  void FillControls();
  // A refresh token the sign-in reported; saved with the settings.
  void KeepRefreshToken(const std::string& token);

  // The test mode (Ctrl+Alt+R): the secret boxes in the clear and the
  // sign-in's detailed report. One flag for the whole run. Its pass phrase
  // is the mail module's setting (Mail.ini of the settings folder, read with
  // the window); without one no text switches the mode on.
  void AskTestMode();
  [[nodiscard]] static bool TestMode();

  QTabWidget* Tabs = nullptr;
  QLineEdit* EdSmtpServer = nullptr;
  QLineEdit* EdSmtpPort = nullptr;
  QLineEdit* EdUserName = nullptr;
  QLineEdit* EdPassword = nullptr;
  QCheckBox* ChbReconnect = nullptr;
  QCheckBox* ChbUseSsl = nullptr;
  QCheckBox* ChbAlwaysRequireLogin = nullptr;
  QLineEdit* EdBatchSize = nullptr;
  QLineEdit* EdCopyTo = nullptr;
  QLineEdit* EdLogTo = nullptr;
  QLineEdit* EdReceiptTo = nullptr;
  QLineEdit* EdAttachmentFolder = nullptr;
  QComboBox* CbAttachmentNaming = nullptr;
  QLineEdit* EdAltSenderAddress = nullptr;
  QLineEdit* EdAltSenderName = nullptr;
  QLineEdit* EdInternalDomain = nullptr;
  QCheckBox* ChbPdfEmbedFonts = nullptr;
  QCheckBox* ChbPdfAsImage = nullptr;
  QCheckBox* ChbSignAttachment = nullptr;
  QCheckBox* ChbUseOAuth = nullptr;
  QComboBox* CbOAuthProvider = nullptr;
  QLineEdit* EdTokenAccount = nullptr;
  QLineEdit* EdClientId = nullptr;
  QLineEdit* EdClientSecret = nullptr;
  QLineEdit* EdRefreshToken = nullptr;
  QComboBox* CbUserAuthority = nullptr;
  QPushButton* BtnUlozit[3] = {nullptr, nullptr, nullptr};
  QPushButton* BtnStorno = nullptr;
  QPushButton* BtnZavrit = nullptr;
  QMenu* PopupMenu = nullptr;  // cut, copy and paste of the edit right-clicked

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  [[nodiscard]] services::mail::TEmailSettings ControlsValues() const;
  void Changed();
  void ApplyTestMode();

  services::mail::TEmailSettingsStore store_;
  services::mail::TMailModuleSettings module_settings_;
  bool filling_ = false;
  QLineEdit* popup_edit_ = nullptr;
};

}  // namespace pel::printtemplates
