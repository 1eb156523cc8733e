#include "launcher/forms/LoginDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/dialogs/qt_dialog_host.h"

namespace pel::launcher {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLineEdit* edit(QWidget* parent, const char* name, int max_length) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  if (max_length > 0) e->setMaxLength(max_length);
  return e;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

std::string text_of(const QLineEdit* e, std::size_t width) {
  return core::utf8_substr(core::TrimSpaces(e->text().toStdString()), 0, width);
}

}  // namespace

// ---- TF_EditPass ---------------------------------------------------------------------

TF_EditPass::TF_EditPass(const std::string& caption, const std::string& description, const std::string& login,
                         bool login_editable, bool repeat, QWidget* parent)
    : QDialog(parent), repeat_(repeat) {
  setObjectName(QStringLiteral("F_EditPass"));
  setWindowTitle(q(caption));
  lb_Popis = new QLabel(::ui::message_text(description), this);
  lb_Popis->setObjectName(QStringLiteral("lb_Popis"));
  ed_Login = edit(this, "ed_Login", 8);
  ed_Login->setText(q(core::TrimSpaces(login)));
  ed_Login->setReadOnly(!login.empty() && !login_editable);
  ed_Heslo = edit(this, "ed_Heslo", 8);
  ed_Heslo->setEchoMode(QLineEdit::Password);
  ed_Heslo2 = edit(this, "ed_Heslo2", 8);
  ed_Heslo2->setEchoMode(QLineEdit::Password);
  // Wide enough for the longest login and its password at a glance.
  for (QLineEdit* e : {ed_Login, ed_Heslo, ed_Heslo2})
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 16);
  b_OK = button(this, "b_OK", "OK");
  b_OK->setDefault(true);
  b_Storno = button(this, "b_Storno", "Storno");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Uživatelské jméno:"), this), 0, 0);
  grid->addWidget(ed_Login, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Heslo:"), this), 1, 0);
  grid->addWidget(ed_Heslo, 1, 1);
  auto* again = new QLabel(QStringLiteral("Heslo znovu:"), this);
  grid->addWidget(again, 2, 0);
  grid->addWidget(ed_Heslo2, 2, 1);
  again->setVisible(repeat);
  ed_Heslo2->setVisible(repeat);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(b_OK);
  buttons->addWidget(b_Storno);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lb_Popis);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  connect(b_OK, &QPushButton::clicked, this, &TF_EditPass::accept);
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);
  (ed_Login->isReadOnly() ? ed_Heslo : ed_Login)->setFocus();
}

void TF_EditPass::accept() {
  if (core::TrimSpaces(ed_Login->text().toStdString()).empty()) {
    platform::show_message("Chyba", "Zadejte uživatelské jméno", 'E');
    ed_Login->setFocus();
    return;
  }
  if (repeat_ && ed_Heslo->text() != ed_Heslo2->text()) {
    platform::show_message("Chyba", "Zadaná hesla se neshodují", 'E');
    ed_Heslo2->clear();
    ed_Heslo2->setFocus();
    return;
  }
  QDialog::accept();
}

params::TLoginAndPassword TF_EditPass::Result() const {
  return {core::TrimSpaces(ed_Login->text().toStdString()), ed_Heslo->text().toStdString()};
}

std::optional<params::TLoginAndPassword> AskLoginAndPassword(const std::string& caption,
                                                             const std::string& description,
                                                             const std::string& login, bool login_editable,
                                                             bool repeat, QWidget* owner) {
  TF_EditPass dialog(caption, description, login, login_editable, repeat, owner);
  std::optional<params::TLoginAndPassword> result;
  if (dialog.exec() == QDialog::Accepted) result = dialog.Result();
  // The typed password does not outlive the dialog in its edits.
  dialog.ed_Heslo->clear();
  dialog.ed_Heslo2->clear();
  return result;
}

// ---- TF_UserInfo ---------------------------------------------------------------------

TF_UserInfo::TF_UserInfo(const params::TWPassRecord& r, bool type_editable, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_UserInfo"));
  setWindowTitle(QStringLiteral("Podrobné údaje"));
  ed_ID = edit(this, "ed_ID", 3);
  std::string id = std::to_string(r.ID);
  if (id.size() < 3) id.insert(0, 3 - id.size(), '0');
  ed_ID->setText(q(id));
  ed_ID->setReadOnly(true);
  ed_Login = edit(this, "ed_Login", 8);
  ed_Login->setText(q(r.Login));
  ed_Login->setReadOnly(true);
  // The title is accepted longer than it is stored.
  ed_Titul = edit(this, "ed_Titul", 20);
  ed_Titul->setText(q(r.Titul));
  ed_Jmeno = edit(this, "ed_Jmeno", 20);
  ed_Jmeno->setText(q(r.First));
  ed_Prijmeni = edit(this, "ed_Prijmeni", 28);
  ed_Prijmeni->setText(q(r.Last));
  ed_Telefon = edit(this, "ed_Telefon", 15);
  ed_Telefon->setText(q(r.Phone));
  lb_TypUc = new QLabel(QStringLiteral("Typ účetní:"), this);
  lb_TypUc->setObjectName(QStringLiteral("lb_TypUc"));
  cb_TypUc = new QComboBox(this);
  cb_TypUc->setObjectName(QStringLiteral("cb_TypUc"));
  cb_TypUc->addItems({QStringLiteral("Mzdová"), QStringLiteral("Personální")});
  cb_TypUc->setCurrentIndex(r.TypUc == 1 ? 1 : 0);
  const bool administrator = r.UTyp == params::kUserAdministrator;
  cb_TypUc->setEnabled(type_editable);
  lb_TypUc->setVisible(type_editable || !administrator);
  cb_TypUc->setVisible(type_editable || !administrator);
  ed_Email = edit(this, "ed_Email", 50);
  ed_Email->setText(q(r.Email));
  b_OK = button(this, "b_OK", "OK");
  b_OK->setDefault(true);
  b_Zrusit = button(this, "b_Zrusit", "Zrušit");

  auto* grid = new QGridLayout;
  int row = 0;
  auto add = [&](const char* label, QWidget* w, QLabel* own = nullptr) {
    grid->addWidget(own != nullptr ? own : new QLabel(QString::fromUtf8(label), this), row, 0);
    grid->addWidget(w, row++, 1);
  };
  add("Identifikační číslo:", ed_ID);
  add("Uživatelské jméno:", ed_Login);
  add("Titul:", ed_Titul);
  add("Jméno:", ed_Jmeno);
  add("Příjmení:", ed_Prijmeni);
  add("Telefon:", ed_Telefon);
  add("", cb_TypUc, lb_TypUc);
  add("Email:", ed_Email);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(b_OK);
  buttons->addWidget(b_Zrusit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  for (QLineEdit* e : {ed_Titul, ed_Jmeno, ed_Prijmeni, ed_Telefon, ed_Email})
    connect(e, &QLineEdit::textEdited, this, [this] { changed_ = true; });
  connect(cb_TypUc, qOverload<int>(&QComboBox::activated), this, [this] { changed_ = true; });
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Zrusit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_UserInfo::StoreInto(params::TWPassRecord& r) const {
  r.Titul = text_of(ed_Titul, 10);
  r.First = text_of(ed_Jmeno, 20);
  r.Last = text_of(ed_Prijmeni, 28);
  r.Phone = text_of(ed_Telefon, 15);
  r.Email = text_of(ed_Email, 50);
  if (cb_TypUc->isEnabled()) r.TypUc = static_cast<std::uint8_t>(cb_TypUc->currentIndex() == 1 ? 1 : 0);
}

bool ShowUserDetails(params::TWPassRecord& record, bool type_editable, QWidget* owner) {
  TF_UserInfo dialog(record, type_editable, owner);
  if (dialog.exec() != QDialog::Accepted || !dialog.Changed()) return false;
  dialog.StoreInto(record);
  return true;
}

// ---- the user layer's questions ----------------------------------------------------------

std::optional<params::TLoginAndPassword> QtUserDialogs::AskLoginAndPassword(const std::string& caption,
                                                                           const std::string& description,
                                                                           const std::string& login,
                                                                           bool login_editable, bool repeat) {
  return launcher::AskLoginAndPassword(caption, description, login, login_editable, repeat, owner_);
}

bool QtUserDialogs::ShowUserDetails(params::TWPassRecord& record, bool type_editable) {
  return launcher::ShowUserDetails(record, type_editable, owner_);
}

}  // namespace pel::launcher
