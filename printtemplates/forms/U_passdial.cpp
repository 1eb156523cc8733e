#include "printtemplates/forms/U_passdial.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::printtemplates {
namespace {

QLabel* make_label(QWidget* parent, const char* name, const QString& text, int x, int y,
                   int w = 200) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(x, y, w, 16);
  return l;
}

QLabel* make_star(QWidget* parent, const char* name, int x, int y) {
  QLabel* s = make_label(parent, name, "*", x, y, 10);
  s->setStyleSheet("color: red;");
  return s;
}

QLineEdit* make_edit(QWidget* parent, const char* name, int x, int y, int w, bool masked) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(x, y, w, 21);
  if (masked) e->setEchoMode(QLineEdit::Password);
  return e;
}

std::string trimmed(const QString& s) { return s.trimmed().toStdString(); }

void show_error(const std::string& reason) {
  platform::Message m;
  m.caption = "Chyba";
  m.text = "Zadejte prosím znovu - " + reason;
  m.kind = 'E';
  platform::dialog_host().show_message(m);
}

}  // namespace

TQJOPasswordDlg::TQJOPasswordDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("QJOPasswordDlg");
  setWindowTitle("Zadání Hesla ");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);

  LbCap = make_label(this, "LbCap", "Soubor je zabezpečen heslem", 10, 6, 400);
  QFont bold = LbCap->font();
  bold.setBold(true);
  LbCap->setFont(bold);

  PnInfo = new QFrame(this);
  PnInfo->setObjectName("PnInfo");
  PnInfo->setGeometry(10, 27, 400, 130);
  PnInfo->setAutoFillBackground(true);
  PnInfo->setStyleSheet("QFrame#PnInfo { background: white; }");
  make_label(PnInfo, "LbInfoTitle", "Informace o souboru :", 6, 4, 300)->setFont(bold);
  const char* captions[] = {"Vytvořen :", "Výstup z :", "Vytvořil/a :",
                            "Oprávněný uživatel/ka souboru :", "Pozn.:"};
  const char* names[] = {"LbCreated", "LbOutputOf", "LbCreatedBy", "LbOwner", "LbNote"};
  const char* defaults[] = {"Nezadáno", "Nezadáno", "Nezadán", "Nezadán", "Nezadáno"};
  QLabel** values[] = {&LbCreated, &LbOutputOf, &LbCreatedBy, &LbOwner, &LbNote};
  for (int i = 0; i < 5; ++i) {
    make_label(PnInfo, "", QString::fromUtf8(captions[i]), 6, 24 + 20 * i, 190);
    *values[i] = make_label(PnInfo, names[i], QString::fromUtf8(defaults[i]), 200, 24 + 20 * i, 195);
  }

  LbName = make_label(this, "LbName", "Jméno", 10, 6, 150);
  EdName = make_edit(this, "EdName", 10, 22, 150, false);
  LbSurname = make_label(this, "LbSurname", "Příjmení", 170, 6, 150);
  EdSurname = make_edit(this, "EdSurname", 170, 22, 170, false);
  LbEmail = make_label(this, "LbEmail", "Firemní ( nebo pracovní ) e-mail", 10, 8, 300);
  EdEmail = make_edit(this, "EdEmail", 10, 25, 300, false);
  StarEmail = make_star(this, "StarEmail", 315, 32);

  PassLabel = make_label(this, "PassLabel", "Zadejte heslo pro zašifrování .qjo souboru:", 10, 55,
                         400);
  PassLabel->setFont(bold);
  EdPassword = make_edit(this, "EdPassword", 10, 72, 300, true);
  StarPassword = make_star(this, "StarPassword", 315, 80);
  LbRepeatPassword = make_label(this, "LbRepeatPassword", "Zopakujte heslo", 10, 96, 300);
  EdRepeatPassword = make_edit(this, "EdRepeatPassword", 10, 112, 300, true);
  StarRepeat = make_star(this, "StarRepeat", 315, 120);
  LbRequired = make_label(this, "LbRequired", "* povinné údaje", 230, 147, 120);
  LbRequired->setStyleSheet("color: red;");

  ChbSavePassword = new QCheckBox("Zapamatovat heslo na tomto profilu", this);
  ChbSavePassword->setObjectName("ChbSavePassword");
  ChbSavePassword->setGeometry(10, 145, 260, 20);

  BtnConfirm = new QPushButton("Potvrdit", this);
  BtnConfirm->setObjectName("BtnConfirm");
  BtnConfirm->setDefault(true);
  BtnConfirm->setGeometry(60, 175, 90, 25);
  BtnCancel = new QPushButton("Zrušit", this);
  BtnCancel->setObjectName("BtnCancel");
  BtnCancel->setGeometry(170, 175, 90, 25);

  connect(EdPassword, &QLineEdit::textChanged, this, [this] { PasswordEdited(); });
  connect(ChbSavePassword, &QCheckBox::toggled, this, [this](bool on) { RememberToggled(on); });
  connect(BtnConfirm, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
}

void TQJOPasswordDlg::Prepare(const std::string& prompt, const THeaderList* header,
                              const std::string& mode, const std::string& token, bool remember) {
  setWindowTitle("Zadání hesla");
  mode_ = mode;
  password_.clear();
  email_.clear();
  user_name_.clear();
  // Nothing of a former question stays.
  token_.clear();
  token_copy_.clear();
  EdRepeatPassword->clear();
  EdEmail->clear();

  const auto show = [](std::initializer_list<QWidget*> ws, bool on) {
    for (QWidget* w : ws) w->setVisible(on);
  };
  QFont prompt_font = PassLabel->font();
  if (header) {
    show({EdName, LbName, EdSurname, LbSurname, EdEmail, LbEmail, StarEmail, EdRepeatPassword,
          LbRepeatPassword, StarRepeat, StarPassword, LbRequired},
         false);
    show({PnInfo, LbCap, ChbSavePassword}, true);
    setFixedSize(426, 307);
    PnInfo->move(10, 27);
    PassLabel->move(10, 170);
    EdPassword->move(10, 187);
    ChbSavePassword->move(10, 215);
    BtnConfirm->move(100, 245);
    BtnCancel->move(220, 245);
    const auto value = [&](const char* key, QLabel* label) {
      const std::string v = header->Value(key);
      if (!v.empty()) label->setText(QString::fromStdString(v));
    };
    value("DATE", LbCreated);
    value("QJONAME", LbOutputOf);
    value("QJOFROM", LbCreatedBy);
    value("QJOOWNER", LbOwner);
    value("QJOOPOZN", LbNote);
    ChbSavePassword->setChecked(remember);
  } else if (mode != "X") {
    setWindowTitle("Zadání hesla do souboru s klíčem ");
    show({EdName, LbName, EdSurname, LbSurname, PnInfo, LbCap}, false);
    show({EdEmail, LbEmail, StarEmail, EdRepeatPassword, LbRepeatPassword, StarRepeat,
          StarPassword, LbRequired, ChbSavePassword},
         true);
    setFixedSize(360, 240);
    LbEmail->move(10, 8);
    EdEmail->move(10, 25);
    StarEmail->move(315, 32);
    PassLabel->move(10, 55);
    EdPassword->move(10, 72);
    StarPassword->move(315, 80);
    LbRepeatPassword->move(10, 96);
    EdRepeatPassword->move(10, 112);
    StarRepeat->move(315, 120);
    ChbSavePassword->move(10, 145);
    LbRequired->move(230, 147);
    BtnConfirm->move(60, 175);
    BtnCancel->move(170, 175);
    prompt_font.setBold(false);
    ChbSavePassword->setChecked(false);
  } else {
    show({EdName, LbName, EdSurname, LbSurname, EdEmail, LbEmail, StarEmail, EdRepeatPassword,
          LbRepeatPassword, StarRepeat, StarPassword, LbRequired, PnInfo, LbCap},
         false);
    show({ChbSavePassword}, true);
    setFixedSize(340, 120);
    PassLabel->move(10, 10);
    EdPassword->move(10, 27);
    ChbSavePassword->move(10, 50);
    BtnConfirm->move(60, 80);
    BtnCancel->move(170, 80);
    ChbSavePassword->setChecked(remember);
  }
  PassLabel->setFont(prompt_font);
  // The box is set first (which forgets any kept token), then the token kept.
  EdPassword->setText(QString::fromStdString(token.empty() ? std::string("X") : token));
  token_ = token;
  token_copy_ = token;
  PassLabel->setText(QString::fromStdString(prompt));
}

void TQJOPasswordDlg::PasswordEdited() { token_.clear(); }

void TQJOPasswordDlg::RememberToggled(bool checked) {
  if (checked) {
    if (EdRepeatPassword->isHidden() && EdPassword->text().isEmpty() && token_.empty() &&
        !token_copy_.empty()) {
      // A placeholder keeps the box from being empty; the token opens the file.
      EdPassword->setText("666666");
      token_ = token_copy_;
    }
  } else if (!token_.empty()) {
    EdPassword->clear();
  }
}

void TQJOPasswordDlg::Confirm() {
  const std::string password = trimmed(EdPassword->text());
  if (mode_ == "X") {
    if (password.empty()) return show_error("chybné heslo");
  } else {
    const std::string email = trimmed(EdEmail->text());
    if (email.empty()) return show_error("nevyplněn e-mail");
    if (!core::IsValidEmailAddress(email)) return show_error("nekorektně zadaný e-mail");
    if (password.empty()) return show_error("chybné heslo");
    if (EdPassword->text().trimmed().size() < 6) return show_error("chybné heslo ( min. 6 znaků )");
    if (EdRepeatPassword->text() != EdPassword->text()) return show_error("hesla se neshodují.");
    email_ = email;
    user_name_ = "NEZADÁNO_NEZADÁNO";
  }
  password_ = password;
  accept();
}

void TQJOPasswordDlg::CancelClicked() {
  EdPassword->clear();
  token_.clear();
  password_.clear();
  reject();
}

PasswordAnswer TQJOPasswordDlg::Answer() const {
  PasswordAnswer a;
  a.password = password_;
  a.token = token_;
  a.remember = ChbSavePassword->isChecked();
  a.mode = email_.empty() ? mode_ : email_;
  a.user_name = user_name_;
  return a;
}

namespace {

PasswordAnswer run_dialog(const PasswordQuestion& q) {
  TQJOPasswordDlg dlg;
  dlg.Prepare(q.prompt, q.header, q.mode, q.token, q.remember);
  dlg.exec();
  return dlg.Answer();
}

}  // namespace

void InstallPasswordDialog() {
  SetPasswordDialog([](const PasswordQuestion& q) { return run_dialog(q); });
}

}  // namespace pel::printtemplates
