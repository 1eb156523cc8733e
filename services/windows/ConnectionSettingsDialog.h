#pragma once
// The dialog that edits the shared connection settings: folders, the portal
// login, the proxy with its switches and the cloud storage of backups, each
// page with its own "&Uložit" / "Storno" / "&Zavřít" row.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "services/net/net_settings.h"
#include "services/windows/ServiceWindowOpeners.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace pel::services {

class TKovraNetSet;

class TFNastavPrip : public QDialog {
  Q_OBJECT
 public:
  explicit TFNastavPrip(QWidget* parent = nullptr);
  ~TFNastavPrip() override;

  // Hands the dialog the object to edit (owned: the dialog frees it when it
  // gets another one or is destroyed), fills the controls and selects the
  // page when the index is valid. Does not show the dialog.
  void Prepare(TKovraNetSet* settings, bool owned, int page);
  [[nodiscard]] TKovraNetSet* Settings() const { return settings_; }

  QTabWidget* Pages;
  QLineEdit *edBatch, *edTemp, *EdDownDir;
  QLineEdit *edLUsername, *edLPassword;
  QLineEdit *edProxyServer, *edProxyPort, *edUsername, *edPassword;
  QCheckBox *chbLoadIESet, *ChbDomenLogin, *ChbDoLog, *ChBKeepProtocol, *ChBUseSSL;
  QPushButton *Bts3n, *BtS2, *btS2n;
  // The cloud page: the stored password is never put back into its edit;
  // an empty edit keeps it, the check box clears it.
  QLineEdit *edCloudHost, *edCloudUser, *edCloudPassword, *edCloudCaFile;
  QCheckBox* chbCloudClearPassword;
  QLabel* lbCloudPassword;
  QPushButton *btCloudCaFile, *BtSCloud;
  // The backups page: the office's own passwords of the payroll backups and
  // of the backups into a chosen folder, each typed twice. The passwords in
  // force are never put into an edit; an empty pair keeps its password, so
  // the page starts from the passwords the backups use today. Saved by its
  // own button, apart from the connection settings.
  QLineEdit *edArchivePassword, *edArchivePassword2, *edAltArchivePassword, *edAltArchivePassword2;
  QLabel* lbArchivePassword;
  QPushButton* BtSArchive;
  // The typed passwords into the installation's backup settings; false
  // (told, nothing changed) when a pair differs, a password is refused or
  // the user may not change them.
  bool StoreArchivePasswords();
  // Chooses the CA file (start: the current entry); empty when cancelled.
  // Unset: the system's file dialog.
  std::function<std::string(const std::string& start)> ChooseCaFile;

 private:
  void setSaveEnabled(bool on);
  // Controls into the object, then saved to its settings file together with
  // the cloud's section. A cloud server that is not an https address is
  // refused with a message and nothing is written.
  bool store(bool& refused);
  void showCloudPasswordState();
  void showArchivePasswordState();
  void chooseCaFile();
  void onSave();
  void onCloseAsked();
  void releaseOwned();

  TKovraNetSet* settings_ = nullptr;
  bool owned_ = false;
  bool filling_ = false;
  TCloudSettings cloud_;  // as last loaded or saved
};

// Opens the dialog modally on the slot's object, or on one made from the
// file when the slot is empty; page 0 "Adresáře", 1 "Uživatel",
// 2 "Připojení", 3 "Cloud", 4 "Zálohy". The slot itself is not changed. The dialog is made at the
// first opening and kept for the rest of the run.
void EditNetSettingsWith(QWidget* owner, TKovraNetSet* current, const std::string& settings_file, int page);
void EditNetSettings(QWidget* owner, const std::string& settings_file, int page);
// The main window's "Nastavení odesílání": the dialog on the installation's
// GLOBAL/WIN/Refresko.INI, the file the cloud transfer reads.
void InstallConnectionSettingsEditor();
// Lets the portal client offer this dialog (page 0) after a proxy failure.
void InstallNetSettingsEditor(QWidget* owner);
// The dialog of the run (nullptr before the first opening); tests.
[[nodiscard]] TFNastavPrip* NetSettingsDialog();
void DestroyNetSettingsDialog();

}  // namespace pel::services
