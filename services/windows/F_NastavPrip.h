#pragma once
// The dialog that edits the shared connection settings: folders, the portal
// login and the proxy with its switches, each page with its own
// "&Uložit" / "Storno" / "&Zavřít" row.

#include <QDialog>
#include <memory>
#include <string>

class QCheckBox;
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
  // Controls into the object, then saved to its settings file.
  bool StoreSettings();
  [[nodiscard]] TKovraNetSet* Settings() const { return settings_; }

  QTabWidget* Pages;
  QLineEdit *edBatch, *edTemp, *EdDownDir;
  QLineEdit *edLUsername, *edLPassword;
  QLineEdit *edProxyServer, *edProxyPort, *edUsername, *edPassword;
  QCheckBox *chbLoadIESet, *ChbDomenLogin, *ChbDoLog, *ChBKeepProtocol, *ChBUseSSL;
  QPushButton *Bts3n, *BtS2, *btS2n;

 private:
  void setSaveEnabled(bool on);
  void onSave();
  void onCloseAsked();
  void releaseOwned();

  TKovraNetSet* settings_ = nullptr;
  bool owned_ = false;
  bool filling_ = false;
};

// Opens the dialog modally on the slot's object, or on one made from the
// file when the slot is empty; page 0 "Adresáře", 1 "Uživatel",
// 2 "Připojení". The slot itself is not changed. The dialog is made at the
// first opening and kept for the rest of the run.
void EditNetSettingsWith(QWidget* owner, TKovraNetSet* current, const std::string& settings_file, int page);
void EditNetSettings(QWidget* owner, const std::string& settings_file, int page);
// Lets the portal client offer this dialog (page 0) after a proxy failure.
void InstallNetSettingsEditor(QWidget* owner);
// The dialog of the run (nullptr before the first opening); tests.
[[nodiscard]] TFNastavPrip* NetSettingsDialog();
void DestroyNetSettingsDialog();

}  // namespace pel::services
