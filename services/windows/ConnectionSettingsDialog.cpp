/*
 * Shows and saves the connection settings in one tabbed dialog that is kept and reused.
 * EditNetSettingsWith creates it on demand, Prepare copies a TKovraNetSet and the cloud settings
 * into the fields, and exec runs it modally. Edits enable the Save buttons, whose state also
 * serves as the mark for unsaved changes; filling_ keeps the dialog's own writes into the fields
 * from counting as edits. Saving and closing both go through store, which checks the cloud address
 * before it changes anything. The archive passwords take a separate path with their own button,
 * permission check and storage.
 */
#include "services/windows/ConnectionSettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QPointer>
#include <cctype>
#include <filesystem>

#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"
#include "services/backup/archive_settings.h"
#include "services/net/ConnectionSettings.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"

namespace pel::services {
namespace {

QString nastavPripQ(const std::string& nastavPripS) { return QString::fromStdString(nastavPripS); }
std::string nastavPripS(const QLineEdit* e) { return e->text().toStdString(); }

// The slot lives in the application context rather than in a static variable. As a QPointer it
// turns null by itself when the dialog is destroyed, whether by its owner or by
// DestroyNetSettingsDialog.
QPointer<TFNastavPrip>& dialog_slot() {
  struct TSlot {
    QPointer<TFNastavPrip> value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

// The field is created without a parent; adding the row hands it to the widget that carries the
// layout, which then deletes it.
QLineEdit* edit(QFormLayout* form, const char* name, const char* label, bool secret = false) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  if (secret) e->setEchoMode(QLineEdit::Password);
  form->addRow(QString::fromUtf8(label), e);
  return e;
}

QCheckBox* check(QVBoxLayout* box, const char* name, const char* caption) {
  auto* c = new QCheckBox(QString::fromUtf8(caption));
  c->setObjectName(name);
  box->addWidget(c);
  return c;
}

// The cloud transfer sends its login over TLS only: an address of another
// scheme, or of none, is refused here rather than silently turned into an
// https one the user never saw. Empty: no cloud configured.
bool https_address(const std::string& host) {
  constexpr std::string_view kScheme = "https://";
  if (host.empty()) return true;
  // The scheme alone is refused, since at least one character of a host must follow. This also
  // guarantees that the index used in the last line exists.
  if (host.size() <= kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(host[i])) != kScheme[i]) return false;
  // Blanks and control characters anywhere in the address are refused; the caller has already
  // trimmed the ends.
  for (const char c : host)
    if (std::isspace(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) < 0x20) return false;
  return host[kScheme.size()] != '/';
}

// The settings keep a CA file below their own folder relative to it, so the
// installation can move; the loaded value is the full path.
std::string ca_file_to_store(const std::string& settings_file, const std::string& shown) {
  namespace fs = std::filesystem;
  // An empty or already relative value needs no conversion and is stored as shown.
  if (shown.empty() || fs::path(shown).is_relative()) return shown;
  const fs::path folder = fs::path(settings_file).parent_path().lexically_normal();
  const fs::path rel = fs::path(shown).lexically_normal().lexically_relative(folder);
  // With settings in /opt/app, /opt/app/certs/ca.pem is stored as certs/ca.pem, while /opt/ca.pem
  // would give ../ca.pem and keeps its full path. rel is empty when no relative path exists, for
  // instance between two drives, and must be tested before its first element is read.
  if (folder.empty() || rel.empty() || *rel.begin() == "..") return shown;
  return rel.generic_string();
}

}  // namespace

// Builds all pages once; the values come later through Prepare. The change signals are connected
// only after every field exists.
TFNastavPrip::TFNastavPrip(QWidget* parent) : QDialog(parent) {
  setObjectName("FNastavPrip");
  setWindowTitle(QString::fromUtf8("Nastavení "));
  resize(430, 249);
  Pages = new QTabWidget(this);
  Pages->setObjectName("Pages");
  auto* top = new QVBoxLayout(this);
  top->addWidget(Pages);

  // Builds one tab with its frame and button row, and returns the Save button. form and extra are
  // outputs that point into the new page, so a page's fields must be added before the next call
  // redirects them.
  const auto page = [&](const char* title, const char* group_caption, const char* inner_caption,
                        const char* save_name, QFormLayout*& form, QVBoxLayout*& extra,
                        bool saves_connection = true) -> QPushButton* {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* group = new QGroupBox(QString::fromUtf8(group_caption));
    auto* gv = new QVBoxLayout(group);
    auto* inner = new QGroupBox(QString::fromUtf8(inner_caption));
    form = new QFormLayout(inner);
    gv->addWidget(inner);
    // Lets the caller place widgets below the inner box, as the connection page does with its
    // check boxes.
    extra = gv;
    v->addWidget(group);
    auto* row = new QHBoxLayout;
    auto* save = new QPushButton(QString::fromUtf8("&Uložit"));
    save->setObjectName(save_name);
    auto* cancel = new QPushButton(QString::fromUtf8("Storno"));
    auto* close = new QPushButton(QString::fromUtf8("&Zavřít"));
    row->addStretch();
    row->addWidget(save);
    row->addWidget(cancel);
    row->addWidget(close);
    v->addLayout(row);
    if (saves_connection) connect(save, &QPushButton::clicked, this, [this] { onSave(); });
    // Leaves without storing or asking; the typed text stays in the fields until the next Prepare
    // overwrites it.
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(close, &QPushButton::clicked, this, [this] { onCloseAsked(); });
    Pages->addTab(w, QString::fromUtf8(title));
    return save;
  };

  QFormLayout* form = nullptr;
  QVBoxLayout* extra = nullptr;
  Bts3n = page("Adresáře", "Nastavení instalačních parametrů", "Uživatelské cesty (adresáře):", "Bts3n", form,
               extra);
  edBatch = edit(form, "edBatch", "Cesta pro dávky ( *.bat ) :");
  edTemp = edit(form, "edTemp", "Temp adr. pro instalátor  :");
  EdDownDir = edit(form, "EdDownDir", "Cesta pro stahované soub. :");
  for (auto* e : {edBatch, edTemp, EdDownDir}) e->setToolTip(QString::fromUtf8("Adresář pro archivaci"));

  BtS2 = page("Uživatel", "Nastavení uživatele", "Uživatelský účet na portálu", "BtS2", form, extra);
  edLUsername = edit(form, "edLUsername", "Uživatelské jméno :");
  edLPassword = edit(form, "edLPassword", "Heslo :", true);

  btS2n = page("Připojení", "Nastavení parametrů pro připojení", "Proxy ", "btS2n", form, extra);
  edProxyServer = edit(form, "edProxyServer", "Server :");
  edProxyPort = edit(form, "edProxyPort", "Port :");
  edUsername = edit(form, "edUsername", "Uživatelské jméno :");
  edPassword = edit(form, "edPassword", "Heslo :", true);
  chbLoadIESet = check(extra, "chbLoadIESet", "Načíst nastavení ze systému");
  ChbDomenLogin = check(extra, "ChbDomenLogin", "Povolit doménové přihlášení");
  ChbDoLog = check(extra, "ChbDoLog", "Vytvářet log soubor připojení");
  ChBKeepProtocol = check(extra, "ChBKeepProtocol", "Udržovat původní protokol nastavení");
  ChBUseSSL = check(extra, "ChBUseSSL", "Připojení přes SSL (doporučeno)");

  BtSCloud = page("Cloud", "Cloudové úložiště záloh", "Server a účet úložiště", "BtSCloud", form, extra);
  edCloudHost = edit(form, "edCloudHost", "Server :");
  edCloudHost->setPlaceholderText(QStringLiteral("https://"));
  edCloudHost->setToolTip(QString::fromUtf8("Adresa serveru začínající https://"));
  edCloudUser = edit(form, "edCloudUser", "Uživatel :");
  edCloudPassword = edit(form, "edCloudPassword", "Heslo :", true);
  lbCloudPassword = new QLabel;
  lbCloudPassword->setObjectName("lbCloudPassword");
  lbCloudPassword->setWordWrap(true);
  form->addRow(QString(), lbCloudPassword);
  chbCloudClearPassword = new QCheckBox(QString::fromUtf8("Smazat uložené heslo"));
  chbCloudClearPassword->setObjectName("chbCloudClearPassword");
  form->addRow(QString(), chbCloudClearPassword);
  // Built by hand because edit() gives a field a row of its own, while this one shares its row
  // with the browse button.
  edCloudCaFile = new QLineEdit;
  edCloudCaFile->setObjectName("edCloudCaFile");
  edCloudCaFile->setToolTip(
      QString::fromUtf8("Soubor certifikátu autority serveru (PEM); prázdné: certifikáty systému"));
  btCloudCaFile = new QPushButton(QStringLiteral("..."));
  btCloudCaFile->setObjectName("btCloudCaFile");
  auto* ca_row = new QHBoxLayout;
  ca_row->addWidget(edCloudCaFile);
  ca_row->addWidget(btCloudCaFile);
  form->addRow(QString::fromUtf8("Certifikát autority :"), ca_row);
  connect(btCloudCaFile, &QPushButton::clicked, this, [this] { chooseCaFile(); });

  // The page has its own button: the shared one saves the connection settings.
  BtSArchive = page("Zálohy", "Heslo záloh mezd", "Vlastní heslo kanceláře", "BtSArchive", form, extra, false);
  lbArchivePassword = new QLabel;
  lbArchivePassword->setObjectName("lbArchivePassword");
  lbArchivePassword->setWordWrap(true);
  form->addRow(QString(), lbArchivePassword);
  edArchivePassword = edit(form, "edArchivePassword", "Nové heslo záloh :", true);
  edArchivePassword2 = edit(form, "edArchivePassword2", "Znovu :", true);
  edAltArchivePassword = edit(form, "edAltArchivePassword", "Heslo záloh mimo složku záloh :", true);
  edAltArchivePassword2 = edit(form, "edAltArchivePassword2", "Znovu :", true);
  for (auto* e : {edArchivePassword, edArchivePassword2, edAltArchivePassword, edAltArchivePassword2})
    e->setToolTip(QString::fromUtf8("Prázdné pole ponechá heslo, kterým se zálohuje dnes"));
  connect(BtSArchive, &QPushButton::clicked, this, [this] { (void)StoreArchivePasswords(); });

  // The archive password fields are left out on purpose of this list: typing there must not enable
  // the shared Save or raise the question about unsaved settings on closing.
  for (auto* e : {edBatch, edTemp, EdDownDir, edLUsername, edLPassword, edProxyServer, edProxyPort, edUsername,
                  edPassword, edCloudHost, edCloudUser, edCloudPassword, edCloudCaFile})
    connect(e, &QLineEdit::textChanged, this, [this] { setSaveEnabled(true); });
  for (auto* c : {chbLoadIESet, ChbDomenLogin, ChbDoLog, ChBKeepProtocol, ChBUseSSL, chbCloudClearPassword})
    connect(c, &QCheckBox::toggled, this, [this] { setSaveEnabled(true); });
  // Opens on the connection page, the third tab, unless Prepare is given another valid index.
  Pages->setCurrentIndex(2);
  setSaveEnabled(false);
}

TFNastavPrip::~TFNastavPrip() { releaseOwned(); }

// Deletes the settings only if the dialog owns them; a caller's object is just let go. Both
// members are reset, so a repeated call does nothing.
void TFNastavPrip::releaseOwned() {
  if (owned_) delete settings_;
  settings_ = nullptr;
  owned_ = false;
}

void TFNastavPrip::setSaveEnabled(bool on) {
  // setText and setChecked emit the same signals as the user's typing, so changes made while the
  // dialog fills itself are ignored here.
  if (filling_) return;
  // The four buttons switch together because each of them saves all connection pages; onCloseAsked
  // reads the state of one for all.
  for (auto* b : {Bts3n, BtS2, btS2n, BtSCloud}) b->setEnabled(on);
}

void TFNastavPrip::showArchivePasswordState() {
  lbArchivePassword->setText(QString::fromUtf8(
      ArchivePasswordsAreOwn() ? "Zálohy se šifrují vlastním heslem kanceláře."
                               : "Zálohy se šifrují heslem, které program dodává každé instalaci."));
}

// Checks the right to change, then both repetitions, then that something was entered, and saves
// only after that. Returns true only when the passwords were stored; every refusal shows a message
// and moves the focus to the field concerned.
bool TFNastavPrip::StoreArchivePasswords() {
  const auto refuse = [this](const std::string& text, QLineEdit* at) {
    platform::show_message("Heslo záloh", text + "\rHeslo záloh nebylo změněno.", 'W');
    // The button's parent is the page widget itself, which is what the tab control expects.
    Pages->setCurrentWidget(BtSArchive->parentWidget());
    at->setFocus();
    return false;
  };
  const auto* openers = CurrentServiceWindowOpeners();
  // An installed callback decides about the permission; without one the general right to edit
  // does.
  const bool may_change = openers && openers->may_change_archive_passwords ? openers->may_change_archive_passwords()
                                                                           : params::UserMayEdit(false, false);
  if (!may_change)
    return refuse("Heslo záloh smí změnit jen uživatel s právem editace.", edArchivePassword);
  const std::string period = nastavPripS(edArchivePassword), alternate = nastavPripS(edAltArchivePassword);
  // The repetition must match even when one field is empty, so a password typed only once is
  // refused.
  if (period != nastavPripS(edArchivePassword2)) return refuse("Hesla záloh se neshodují.", edArchivePassword2);
  if (alternate != nastavPripS(edAltArchivePassword2)) return refuse("Hesla záloh se neshodují.", edAltArchivePassword2);
  if (period.empty() && alternate.empty()) return refuse("Nové heslo nebylo zadáno.", edArchivePassword);
  const ArchiveSettings& now = GetArchiveSettings();
  std::string why;
  // An empty field stands for the password in use: entering only the first pair saves it together
  // with the current alternate password.
  if (!SaveArchivePasswords(period.empty() ? now.period_password : period,
                            alternate.empty() ? now.alternate_password : alternate, &why))
    return refuse(why, edArchivePassword);
  // Removes the typed passwords from the fields once they are stored; after a refusal they stay
  // for correction.
  for (auto* e : {edArchivePassword, edArchivePassword2, edAltArchivePassword, edAltArchivePassword2}) e->clear();
  showArchivePasswordState();
  platform::show_message("Heslo záloh",
                         "Heslo záloh bylo uloženo. Starší zálohy se obnoví i nadále; heslo si prosím "
                         "bezpečně poznamenejte, bez něj nové zálohy obnovit nelze.",
                         'I');
  return true;
}

// Tells whether a password is stored without showing it. The box for deleting it can be used only
// when there is one.
void TFNastavPrip::showCloudPasswordState() {
  lbCloudPassword->setText(QString::fromUtf8(cloud_.Password.empty()
                                                 ? "Heslo není uloženo."
                                                 : "Heslo je uloženo; prázdné pole ponechá uložené heslo."));
  chbCloudClearPassword->setEnabled(!cloud_.Password.empty());
}

void TFNastavPrip::chooseCaFile() {
  const std::string start = nastavPripS(edCloudCaFile);
  const QString filter = QString::fromUtf8("Certifikáty (*.pem *.crt *.cer);;Všechny soubory (*)");
  // A set ChooseCaFile takes the place of the file dialog. An empty answer, as after a cancelled
  // dialog, leaves the field as it was; a chosen path counts as an edit and enables Save.
  const std::string chosen =
      ChooseCaFile ? ChooseCaFile(start)
                   : QFileDialog::getOpenFileName(this, QString::fromUtf8("Certifikát autority"), nastavPripQ(start), filter)
                         .toStdString();
  if (!chosen.empty()) edCloudCaFile->setText(nastavPripQ(chosen));
}

// Loads the dialog for a new round. settings must not be null; with owned set the dialog takes
// over deleting it, otherwise the object must outlive the editing, because store writes into it.
void TFNastavPrip::Prepare(TKovraNetSet* settings, bool owned, int page) {
  // Handing in the same object again must not delete it just before it is read.
  if (settings != settings_) releaseOwned();
  settings_ = settings;
  owned_ = owned;
  filling_ = true;
  edBatch->setText(nastavPripQ(settings->BatchPath));
  edTemp->setText(nastavPripQ(settings->TempPath));
  EdDownDir->setText(nastavPripQ(settings->DownPath));
  for (auto* e : {edArchivePassword, edArchivePassword2, edAltArchivePassword, edAltArchivePassword2}) e->clear();
  showArchivePasswordState();
  edLUsername->setText(nastavPripQ(settings->PortalUser));
  edLPassword->setText(nastavPripQ(settings->PortalPassword));
  edProxyServer->setText(nastavPripQ(settings->ProxyServer));
  edProxyPort->setText(nastavPripQ(settings->ProxyPort));
  edUsername->setText(nastavPripQ(settings->ProxyUser));
  edPassword->setText(nastavPripQ(settings->ProxyPassword));
  chbLoadIESet->setChecked(settings->SystemProxy);
  ChbDomenLogin->setChecked(settings->DomainLogin);
  ChbDoLog->setChecked(settings->DoLog);
  ChBKeepProtocol->setChecked(settings->KeepProtocol);
  ChBUseSSL->setChecked(settings->UseSSL);
  // The loaded copy is kept because the password field stays empty: store takes the old password
  // from here when nothing is typed.
  cloud_ = LoadCloudSettings(settings->SettingsFile);
  edCloudHost->setText(nastavPripQ(cloud_.Host));
  edCloudUser->setText(nastavPripQ(cloud_.User));
  edCloudPassword->clear();
  chbCloudClearPassword->setChecked(false);
  edCloudCaFile->setText(nastavPripQ(cloud_.CaFile));
  showCloudPasswordState();
  // Must come before the next call, which does nothing while filling_ is set and would leave the
  // Save buttons as the previous round had them.
  filling_ = false;
  setSaveEnabled(false);
  // An index outside the tabs keeps the page shown last.
  if (page >= 0 && page < Pages->count()) Pages->setCurrentIndex(page);
}

// Writes the fields into the settings object and saves it with the cloud settings. refused is set
// when the user was shown an error, which callers need to tell that apart from false for lack of a
// settings object.
bool TFNastavPrip::store(bool& refused) {
  refused = false;
  if (!settings_) return false;
  TKovraNetSet& t = *settings_;
  TCloudSettings cloud;
  cloud.Host = core::TrimSpaces(nastavPripS(edCloudHost));
  while (!cloud.Host.empty() && cloud.Host.back() == '/') cloud.Host.pop_back();
  // Checked before the first write into t, so a refused address leaves the settings object as it
  // was.
  if (!https_address(cloud.Host)) {
    refused = true;
    platform::show_message(platform::kInfoCaption,
                           "Adresa serveru cloudového úložiště musí začínat \"https://\" (zálohy se přenášejí "
                           "jen šifrovaně): \"" + cloud.Host + "\".\rNastavení nebylo uloženo.",
                           'E');
    Pages->setCurrentWidget(BtSCloud->parentWidget());
    edCloudHost->setFocus();
    return false;
  }
  cloud.User = nastavPripS(edCloudUser);
  const std::string typed = nastavPripS(edCloudPassword);
  // A typed password wins even with the delete box ticked, then the tick empties it, and otherwise
  // the stored one is kept.
  cloud.Password = !typed.empty() ? typed : chbCloudClearPassword->isChecked() ? std::string() : cloud_.Password;
  cloud.CaFile = ca_file_to_store(t.SettingsFile, core::TrimSpaces(nastavPripS(edCloudCaFile)));
  // These texts are taken as typed; the proxy server and port are trimmed only when MakeWebRequest
  // builds a request from them.
  t.BatchPath = nastavPripS(edBatch);
  t.TempPath = nastavPripS(edTemp);
  t.DownPath = nastavPripS(EdDownDir);
  t.PortalUser = nastavPripS(edLUsername);
  t.PortalPassword = nastavPripS(edLPassword);
  t.ProxyServer = nastavPripS(edProxyServer);
  t.ProxyPort = nastavPripS(edProxyPort);
  t.ProxyUser = nastavPripS(edUsername);
  t.ProxyPassword = nastavPripS(edPassword);
  t.SystemProxy = chbLoadIESet->isChecked();
  t.DomainLogin = ChbDomenLogin->isChecked();
  t.DoLog = ChbDoLog->isChecked();
  t.KeepProtocol = ChBKeepProtocol->isChecked();
  t.UseSSL = ChBUseSSL->isChecked();
  // Both saves keep a file they cannot read whole; the user must hear that
  // nothing was stored rather than see the changes taken as saved.
  if (!t.Save(t.SettingsFile) || !SaveCloudSettings(t.SettingsFile, cloud)) {
    refused = true;
    platform::show_message(platform::kInfoCaption,
                           "Soubor nastavení \"" + t.SettingsFile +
                               "\" nelze celý přečíst nebo zapsat.\rNastavení nebylo uloženo.",
                           'E');
    return false;
  }
  // Reading the file back gives cloud_ the values now stored, so the next save with an empty
  // password field keeps the new password.
  cloud_ = LoadCloudSettings(t.SettingsFile);
  // Emptying the field and the box after a save is no edit by the user and must not enable Save
  // again.
  filling_ = true;
  edCloudPassword->clear();
  chbCloudClearPassword->setChecked(false);
  showCloudPasswordState();
  filling_ = false;
  return true;
}

// After a refusal the Save buttons stay enabled, so the user can correct the entry and try again.
void TFNastavPrip::onSave() {
  bool refused = false;
  (void)store(refused);
  if (!refused) setSaveEnabled(false);
}

void TFNastavPrip::onCloseAsked() {
  // An enabled button means unsaved changes. Without any, or when the user answers no, the dialog
  // closes and nothing is stored.
  if (Bts3n->isEnabled() &&
      platform::ask("Ukládání", "Chcete před odchodem uložit nastavení ?", 'Q', platform::Buttons::YesNo,
                    platform::Answer::Yes) == platform::Answer::Yes) {
    bool refused = false;
    (void)store(refused);
    if (refused) return;  // stays open for the address to be put right
  }
  accept();
}

// Null as long as no dialog was created, and again after it was destroyed.
TFNastavPrip* NetSettingsDialog() { return dialog_slot().data(); }

// Deleting null is harmless, and the slot clears itself, so the next edit creates a new dialog.
void DestroyNetSettingsDialog() { delete dialog_slot().data(); }

// Runs the dialog modally and returns when it closes. With current the caller's object is edited
// in place; with null the dialog loads its own from settings_file and deletes it later.
void EditNetSettingsWith(QWidget* owner, TKovraNetSet* current, const std::string& settings_file, int page) {
  // The owner matters only here, at creation; later calls reuse the dialog with its first parent.
  if (!dialog_slot()) dialog_slot() = new TFNastavPrip(owner);
  TFNastavPrip* d = dialog_slot().data();
  if (current)
    d->Prepare(current, false, page);
  else
    d->Prepare(new TKovraNetSet(settings_file), true, page);
  d->exec();
}

void InstallNetSettingsEditor(QWidget* owner) {
  // The editor may run long after this call. If the owner is gone by then, the guard yields null
  // and the dialog opens without a parent instead of using a dead pointer.
  QPointer<QWidget> guard(owner);
  SetNetSettingsEditor([guard](TKovraNetSet& nastavPripS) { EditNetSettingsWith(guard.data(), &nastavPripS, nastavPripS.SettingsFile, 0); });
}

// Passing null makes the dialog load the settings from the file itself rather than edit a caller's
// object.
void EditNetSettings(QWidget* owner, const std::string& settings_file, int page) {
  EditNetSettingsWith(owner, nullptr, settings_file, page);
}

// The active window and the settings folder are looked up when the editor runs, not when it is
// installed, so the dialog belongs to the window in use at that moment.
void InstallConnectionSettingsEditor() {
  (void)SetConnectionSettingsEditor(
      [] { EditNetSettings(QApplication::activeWindow(), base::StartParams().GetGlobalWinDir() + "Refresko.INI", 0); });
}

}  // namespace pel::services
