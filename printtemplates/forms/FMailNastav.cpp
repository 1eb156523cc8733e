#include "printtemplates/forms/FMailNastav.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/inform/F_Inform.h"

namespace pel::printtemplates {
namespace {

bool g_test_mode = false;

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

}  // namespace

bool TFmEmailNastav::TestMode() { return g_test_mode; }

TFmEmailNastav::TFmEmailNastav(const std::string& set_dir, long user_id, QWidget* parent)
    : QDialog(parent),
      store_(set_dir, user_id),
      module_settings_(services::mail::LoadMailModuleSettings(set_dir)) {
  setObjectName(QStringLiteral("FmEmailNastav"));
  setWindowTitle(QStringLiteral("Nastavení"));
  auto* layout = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  layout->addWidget(Tabs);
  // Every edit offers cut, copy and paste through the window's pop-up menu.
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  const auto edit_action = [this](const char* caption, QKeySequence keys, void (*act)(QLineEdit&)) {
    QAction* a = PopupMenu->addAction(QString::fromUtf8(caption), this, [this, act] {
      if (popup_edit_) act(*popup_edit_);
    });
    a->setShortcut(keys);
  };
  edit_action("Vyjmou&t", QKeySequence(Qt::CTRL | Qt::Key_X), [](QLineEdit& e) { e.cut(); });
  edit_action("&Kopírovat", QKeySequence(Qt::CTRL | Qt::Key_C), [](QLineEdit& e) { e.copy(); });
  edit_action("&Vložit", QKeySequence(Qt::CTRL | Qt::Key_V), [](QLineEdit& e) { e.paste(); });
  const auto line = [this](const char* name, bool secret = false) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    if (secret) e->setEchoMode(QLineEdit::Password);
    connect(e, &QLineEdit::textChanged, this, &TFmEmailNastav::Changed);
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e, &QLineEdit::customContextMenuRequested, this, [this, e](const QPoint& at) {
      popup_edit_ = e;
      PopupMenu->popup(e->mapToGlobal(at));
    });
    return e;
  };
  const auto check = [this](const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), this);
    c->setObjectName(QString::fromLatin1(name));
    connect(c, &QCheckBox::toggled, this, &TFmEmailNastav::Changed);
    return c;
  };
  const auto combo = [this](const char* name, QStringList items, bool editable = false) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setEditable(editable);
    connect(c, &QComboBox::currentTextChanged, this, &TFmEmailNastav::Changed);
    return c;
  };
  const auto page = [this](const char* title, int tab) {
    auto* w = new QWidget(Tabs);
    auto* form = new QFormLayout(w);
    Tabs->addTab(w, QString::fromUtf8(title));
    BtnUlozit[tab] = new QPushButton(QStringLiteral("Uložit"), w);
    BtnUlozit[tab]->setObjectName(QStringLiteral("BtnUlozit%1").arg(tab + 1));
    connect(BtnUlozit[tab], &QPushButton::clicked, this, &TFmEmailNastav::Save);
    return form;
  };

  QFormLayout* f = page("Server", 0);
  f->addRow(QStringLiteral("Server :"), EdSmtpServer = line("EdSmtpServer"));
  f->addRow(QStringLiteral("Port :"), EdSmtpPort = line("EdSmtpPort"));
  f->addRow(QStringLiteral("Uživatelské jméno :"), EdUserName = line("EdUserName"));
  f->addRow(QStringLiteral("Heslo :"), EdPassword = line("EdPassword", true));
  f->addRow(ChbReconnect = check("ChbReconnect", "Odpojovat/Připojovat po dávkách"));
  f->addRow(ChbUseSsl = check("ChbUseSsl", "použít SSL (TLS)"));
  f->addRow(ChbAlwaysRequireLogin = check("ChbAlwaysRequireLogin", "vždy vyžadovat přihlášení"));
  f->addRow(QStringLiteral("Počet položek v jedné dávce  :"), EdBatchSize = line("EdBatchSize"));
  f->addRow(QStringLiteral("Kopie Pro :"), EdCopyTo = line("EdCopyTo"));
  EdCopyTo->setToolTip(QStringLiteral(" E-mail pro kopii pošty"));
  f->addRow(QStringLiteral("Log. Výstup Pro :"), EdLogTo = line("EdLogTo"));
  EdLogTo->setToolTip(QStringLiteral("E-mail pro log odesílání"));
  f->addRow(QStringLiteral("Doručenka Pro :"), EdReceiptTo = line("EdReceiptTo"));
  EdReceiptTo->setToolTip(QStringLiteral("E-mail pro doručenku"));
  f->addRow(BtnUlozit[0]);

  f = page("Odesílání", 1);
  f->addRow(QStringLiteral("Adresář pro případný export příloh"), EdAttachmentFolder = line("EdAttachmentFolder"));
  f->addRow(QStringLiteral(" Název souboru přílohy "),
            CbAttachmentNaming = combo("CbAttachmentNaming", {QStringLiteral("Období_IdZam"),
                                                              QStringLiteral("Období_OsobníČíslo"),
                                                              QStringLiteral("Idzam"), QStringLiteral("OsobníČíslo")}));
  f->addRow(QStringLiteral("Alternativní adresa odesílatele :"), EdAltSenderAddress = line("EdAltSenderAddress"));
  EdAltSenderAddress->setToolTip(QStringLiteral("Pokud vyplněno, tak se pošta zasílá z této e-mailové adresy"));
  f->addRow(QStringLiteral("Alternativní název odesílatele :"), EdAltSenderName = line("EdAltSenderName"));
  EdAltSenderName->setToolTip(QStringLiteral("Pokud vyplněno, tak se pošta zasílá s tímto názvem odesílatele"));
  f->addRow(QStringLiteral("Vnitřní chráněná e-mailová doména  :"), EdInternalDomain = line("EdInternalDomain"));
  EdInternalDomain->setToolTip(QStringLiteral(
      "Pokud je email zasílaný uvnitř této domény, pak pro něj platí upravená sada bezpečnostních pravidel"));
  f->addRow(ChbPdfEmbedFonts = check("ChbPdfEmbedFonts", "Ukládat do pdf souboru i fonty písma"));
  f->addRow(ChbPdfAsImage = check(
                "ChbPdfAsImage",
                "Pdf soubory ukládat ve formátu obrázku (větší soubory nezávislé na fontu písma)"));
  f->addRow(ChbSignAttachment =
                check("ChbSignAttachment", "Elektronicky podepisovat přílohu (nastavení dle menu 8.7)"));
  f->addRow(BtnUlozit[1]);

  f = page("OAuth 2.0", 2);
  f->addRow(ChbUseOAuth = check("ChbUseOAuth", "OAuth 2.0   (pozn. vyžaduje příchozí port: 8080)"));
  f->addRow(QStringLiteral("Provozovatel"),
            CbOAuthProvider = combo("CbOAuthProvider", {QStringLiteral("Google Gmail"), QStringLiteral("Microsoft Outlook")}));
  f->addRow(QStringLiteral("Token account"), EdTokenAccount = line("EdTokenAccount"));
  EdTokenAccount->setVisible(false);
  f->labelForField(EdTokenAccount)->setVisible(false);
  f->addRow(QStringLiteral("ID apl. klienta"), EdClientId = line("EdClientId"));
  f->addRow(QStringLiteral("Klient secret"), EdClientSecret = line("EdClientSecret", true));
  f->addRow(QStringLiteral("Refresh Token"), EdRefreshToken = line("EdRefreshToken", true));
  f->addRow(QStringLiteral("Microsoft autorita/tenant ID"),
            CbUserAuthority = combo("CbUserAuthority",
                                    {QStringLiteral("consumers"), QStringLiteral("common"), QStringLiteral("organizations")},
                                    true));
  f->addRow(BtnUlozit[2]);

  auto* buttons = new QHBoxLayout;
  BtnStorno = new QPushButton(QStringLiteral("Storno"), this);
  BtnStorno->setObjectName(QStringLiteral("BtnStorno"));
  BtnZavrit = new QPushButton(QStringLiteral("Zavřít"), this);
  BtnZavrit->setObjectName(QStringLiteral("BtnZavrit"));
  buttons->addStretch();
  buttons->addWidget(BtnStorno);
  buttons->addWidget(BtnZavrit);
  layout->addLayout(buttons);
  connect(BtnStorno, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnZavrit, &QPushButton::clicked, this, &QDialog::reject);
  auto* test_mode = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R), this);
  connect(test_mode, &QShortcut::activated, this, &TFmEmailNastav::AskTestMode);

  if (!store_.Load()) {
    // The record stays as far as it was read, the controls unfilled.
    core::InformOk("Chyba", services::mail::kSettingsReadError);
  } else {
    FillControls();
  }
  ApplyTestMode();
}

TFmEmailNastav::~TFmEmailNastav() {
  if (!store_.Finish()) core::InformOk("Chyba", services::mail::kSettingsWriteError);
}

void TFmEmailNastav::showEvent(QShowEvent* event) {
  FillControls();
  QDialog::showEvent(event);
}

void TFmEmailNastav::FillControls() {
  filling_ = true;
  const services::mail::TEmailSettings& r = store_.Record();
  EdSmtpServer->setText(q(r.SmtpServer));
  EdSmtpPort->setText(q(r.SmtpPort));
  EdUserName->setText(q(r.UserName));
  EdPassword->setText(q(r.Password));
  ChbReconnect->setChecked(r.Reconnect);
  ChbUseSsl->setChecked(r.UseSsl);
  ChbAlwaysRequireLogin->setChecked(r.AlwaysRequireLogin);
  EdBatchSize->setText(q(r.BatchSize));
  EdCopyTo->setText(q(r.CopyTo));
  EdLogTo->setText(q(r.LogTo));
  EdReceiptTo->setText(q(r.ReceiptTo));
  EdAttachmentFolder->setText(q(r.AttachmentFolder));
  CbAttachmentNaming->setCurrentIndex(r.AttachmentNaming >= 0 && r.AttachmentNaming <= 3 ? r.AttachmentNaming : 0);
  EdAltSenderAddress->setText(q(r.AltSenderAddress));
  EdAltSenderName->setText(q(r.AltSenderName));
  EdInternalDomain->setText(q(r.InternalDomain));
  ChbPdfEmbedFonts->setChecked(r.PdfEmbedFonts);
  ChbPdfAsImage->setChecked(r.PdfAsImage);
  ChbSignAttachment->setChecked(r.SignAttachment);
  ChbUseOAuth->setChecked(r.UseOAuth);
  CbOAuthProvider->setCurrentIndex(r.OAuthProvider == 1 ? 1 : 0);
  EdTokenAccount->setText(q(r.TokenAccount));
  EdClientId->setText(q(r.ClientId));
  EdClientSecret->setText(q(r.ClientSecret));
  EdRefreshToken->setText(q(r.RefreshToken));
  CbUserAuthority->setEditText(q(r.UserAuthority));
  for (QPushButton* b : BtnUlozit) b->setEnabled(false);
  filling_ = false;
}

services::mail::TEmailSettings TFmEmailNastav::ControlsValues() const {
  services::mail::TEmailSettings r = store_.Record();  // Reserved stays as read
  r.SmtpServer = s(EdSmtpServer->text());
  r.SmtpPort = s(EdSmtpPort->text());
  r.UserName = s(EdUserName->text());
  r.Password = s(EdPassword->text());
  r.Reconnect = ChbReconnect->isChecked();
  r.UseSsl = ChbUseSsl->isChecked();
  r.AlwaysRequireLogin = ChbAlwaysRequireLogin->isChecked();
  r.BatchSize = s(EdBatchSize->text());
  r.CopyTo = s(EdCopyTo->text());
  r.LogTo = s(EdLogTo->text());
  r.ReceiptTo = s(EdReceiptTo->text());
  r.AttachmentFolder = s(EdAttachmentFolder->text());
  r.AttachmentNaming = CbAttachmentNaming->currentIndex();
  r.AltSenderAddress = s(EdAltSenderAddress->text());
  r.AltSenderName = s(EdAltSenderName->text());
  r.InternalDomain = s(EdInternalDomain->text());
  r.PdfEmbedFonts = ChbPdfEmbedFonts->isChecked();
  r.PdfAsImage = ChbPdfAsImage->isChecked();
  r.SignAttachment = ChbSignAttachment->isChecked();
  r.UseOAuth = ChbUseOAuth->isChecked();
  r.OAuthProvider = CbOAuthProvider->currentIndex();
  r.TokenAccount = s(EdTokenAccount->text());
  r.ClientId = s(EdClientId->text());
  r.ClientSecret = s(EdClientSecret->text());
  r.RefreshToken = s(EdRefreshToken->text());
  r.UserAuthority = s(CbUserAuthority->currentText());
  return r;
}

void TFmEmailNastav::Save() {
  store_.Take(ControlsValues());
  for (QPushButton* b : BtnUlozit) b->setEnabled(false);
}

void TFmEmailNastav::KeepRefreshToken(const std::string& token) { store_.KeepRefreshToken(token); }

void TFmEmailNastav::Changed() {
  if (filling_) return;
  for (QPushButton* b : BtnUlozit) b->setEnabled(true);
}

void TFmEmailNastav::AskTestMode() {
  bool ok = false;
  const std::string entered = core::InputTextDialog("Zadej povolení replace", "Testovací mód", 64, ok, {}, true);
  g_test_mode = ok && services::mail::OpensTestMode(module_settings_, entered);
  ApplyTestMode();
  update();
}

void TFmEmailNastav::ApplyTestMode() {
  const auto mode = g_test_mode ? QLineEdit::Normal : QLineEdit::Password;
  EdClientSecret->setEchoMode(mode);
  EdRefreshToken->setEchoMode(mode);
}

}  // namespace pel::printtemplates
