#include "services/windows/F_NastavPrip.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QPointer>

#include "platform/dialogs/dialog_host.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"

namespace pel::services {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QLineEdit* e) { return e->text().toStdString(); }

QPointer<TFNastavPrip>& dialog_slot() {
  static QPointer<TFNastavPrip> d;
  return d;
}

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

}  // namespace

TFNastavPrip::TFNastavPrip(QWidget* parent) : QDialog(parent) {
  setObjectName("FNastavPrip");
  setWindowTitle(QString::fromUtf8("Nastavení "));
  resize(430, 249);
  Pages = new QTabWidget(this);
  Pages->setObjectName("Pages");
  auto* top = new QVBoxLayout(this);
  top->addWidget(Pages);

  const auto page = [&](const char* title, const char* group_caption, const char* inner_caption,
                        const char* save_name, QFormLayout*& form, QVBoxLayout*& extra) -> QPushButton* {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* group = new QGroupBox(QString::fromUtf8(group_caption));
    auto* gv = new QVBoxLayout(group);
    auto* inner = new QGroupBox(QString::fromUtf8(inner_caption));
    form = new QFormLayout(inner);
    gv->addWidget(inner);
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
    connect(save, &QPushButton::clicked, this, [this] { onSave(); });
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

  for (auto* e : {edBatch, edTemp, EdDownDir, edLUsername, edLPassword, edProxyServer, edProxyPort, edUsername,
                  edPassword})
    connect(e, &QLineEdit::textChanged, this, [this] { setSaveEnabled(true); });
  for (auto* c : {chbLoadIESet, ChbDomenLogin, ChbDoLog, ChBKeepProtocol, ChBUseSSL})
    connect(c, &QCheckBox::toggled, this, [this] { setSaveEnabled(true); });
  Pages->setCurrentIndex(2);
  setSaveEnabled(false);
}

TFNastavPrip::~TFNastavPrip() { releaseOwned(); }

void TFNastavPrip::releaseOwned() {
  if (owned_) delete settings_;
  settings_ = nullptr;
  owned_ = false;
}

void TFNastavPrip::setSaveEnabled(bool on) {
  if (filling_) return;
  for (auto* b : {Bts3n, BtS2, btS2n}) b->setEnabled(on);
}

void TFNastavPrip::Prepare(TKovraNetSet* settings, bool owned, int page) {
  if (settings != settings_) releaseOwned();
  settings_ = settings;
  owned_ = owned;
  filling_ = true;
  edBatch->setText(q(settings->BatchPath));
  edTemp->setText(q(settings->TempPath));
  EdDownDir->setText(q(settings->DownPath));
  edLUsername->setText(q(settings->PortalUser));
  edLPassword->setText(q(settings->PortalPassword));
  edProxyServer->setText(q(settings->ProxyServer));
  edProxyPort->setText(q(settings->ProxyPort));
  edUsername->setText(q(settings->ProxyUser));
  edPassword->setText(q(settings->ProxyPassword));
  chbLoadIESet->setChecked(settings->SystemProxy);
  ChbDomenLogin->setChecked(settings->DomainLogin);
  ChbDoLog->setChecked(settings->DoLog);
  ChBKeepProtocol->setChecked(settings->KeepProtocol);
  ChBUseSSL->setChecked(settings->UseSSL);
  filling_ = false;
  setSaveEnabled(false);
  if (page >= 0 && page < Pages->count()) Pages->setCurrentIndex(page);
}

bool TFNastavPrip::StoreSettings() {
  if (!settings_) return false;
  TKovraNetSet& t = *settings_;
  t.BatchPath = s(edBatch);
  t.TempPath = s(edTemp);
  t.DownPath = s(EdDownDir);
  t.PortalUser = s(edLUsername);
  t.PortalPassword = s(edLPassword);
  t.ProxyServer = s(edProxyServer);
  t.ProxyPort = s(edProxyPort);
  t.ProxyUser = s(edUsername);
  t.ProxyPassword = s(edPassword);
  t.SystemProxy = chbLoadIESet->isChecked();
  t.DomainLogin = ChbDomenLogin->isChecked();
  t.DoLog = ChbDoLog->isChecked();
  t.KeepProtocol = ChBKeepProtocol->isChecked();
  t.UseSSL = ChBUseSSL->isChecked();
  return t.Save(t.SettingsFile);
}

void TFNastavPrip::onSave() {
  (void)StoreSettings();
  setSaveEnabled(false);
}

void TFNastavPrip::onCloseAsked() {
  if (Bts3n->isEnabled() &&
      platform::ask("Ukládání", "Chcete před odchodem uložit nastavení ?", 'Q', platform::Buttons::YesNo,
                    platform::Answer::Yes) == platform::Answer::Yes)
    (void)StoreSettings();
  accept();
}

TFNastavPrip* NetSettingsDialog() { return dialog_slot().data(); }

void DestroyNetSettingsDialog() { delete dialog_slot().data(); }

void EditNetSettingsWith(QWidget* owner, TKovraNetSet* current, const std::string& settings_file, int page) {
  if (!dialog_slot()) dialog_slot() = new TFNastavPrip(owner);
  TFNastavPrip* d = dialog_slot().data();
  if (current)
    d->Prepare(current, false, page);
  else
    d->Prepare(new TKovraNetSet(settings_file), true, page);
  d->exec();
}

void InstallNetSettingsEditor(QWidget* owner) {
  QPointer<QWidget> guard(owner);
  SetNetSettingsEditor([guard](TKovraNetSet& s) { EditNetSettingsWith(guard.data(), &s, s.SettingsFile, 0); });
}

void EditNetSettings(QWidget* owner, const std::string& settings_file, int page) {
  EditNetSettingsWith(owner, nullptr, settings_file, page);
}

}  // namespace pel::services
