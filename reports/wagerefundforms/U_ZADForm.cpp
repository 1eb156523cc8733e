/*
 * Lets the user edit the record of request data in a modal window and writes it back to its file.
 * The record is loaded by the caller and held by reference: ShowRecord copies it into the
 * controls, and StoreRecord copies the controls back just before Save writes. The enabled state of
 * MnUlozit doubles as the mark of unsaved changes: DataChange sets it, ShowRecord and a successful
 * Save clear it, and closeEvent asks its question only while it is set.
 */
#include "reports/wagerefundforms/U_ZADForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <string>
#include <utility>

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "reports/insurance/U_S_ZadostAkceDeti.h"
#include "reports/wagerefund/RefundRequestRun.h"
#include "tableview/forms/WLForm.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"
#include "worktickets/settings/refund_survey.h"

namespace pel::reports {

namespace {

constexpr int kHelpCurrent = 0;
constexpr int kHelpContents = 50000;

// QString reads the bytes as UTF-8, and toStdString in StoreRecord gives UTF-8 back.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The stored number of attachments as a whole number; 0 for anything else.
int AttachmentCount(const std::string& text) {
  // " 12 " gives 1 and then 1 * 10 + 2 = 12, while "3a" or "-1" gives 0 at the first character
  // that is not a digit.
  const std::string t = core::TrimSpaces(text);
  if (t.empty()) return 0;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

TZADForm::TZADForm(worktickets::TZAD& request, std::string path, QWidget* owner)
    : QDialog(owner), request_(request), path_(std::move(path)) {
  setObjectName("ZADForm");
  setWindowTitle(Q(kWageRefundFormCaption));

  auto* menu = new QMenuBar(this);
  MnUlozit = menu->addAction("Uložit změny");
  MnUlozit->setObjectName("MnUlozit");
  MnUlozit->setShortcut(QKeySequence("Ctrl+S"));
  // While the action is disabled its Ctrl+S shortcut does nothing either.
  MnUlozit->setEnabled(false);
  QMenu* print = menu->addMenu("Tisk");
  iskFormule1 = print->addAction("Tisk Formuláře");
  iskFormule1->setObjectName("iskFormule1");
  MnZavrit = menu->addAction("Zavřít");
  MnZavrit->setObjectName("MnZavrit");
  QMenu* help = menu->addMenu("Nápověda");
  Aktuln1 = help->addAction("Aktuální");
  Aktuln1->setObjectName("Aktuln1");
  Obsah1 = help->addAction("Obsah");
  Obsah1->setObjectName("Obsah1");
  MVerze = help->addAction("Verze");
  MVerze->setObjectName("MVerze");

  ChbBankovnimPrevodem = new QCheckBox("Vyplatit  bankovním převodem", this);
  ChbBankovnimPrevodem->setObjectName("ChbBankovnimPrevodem");
  LBCislouctu = new QLabel(this);
  LBCislouctu->setObjectName("LBCislouctu");
  LECisloUctu = new QLineEdit(this);
  LECisloUctu->setObjectName("LECisloUctu");
  LECisloUctu->setToolTip("Číslo účtu");
  LECisloUctu->setMaxLength(40);
  DFDPocetPriloh = new QSpinBox(this);
  DFDPocetPriloh->setObjectName("DFDPocetPriloh");
  // The record keeps the number as a text of two characters.
  DFDPocetPriloh->setRange(0, 99);
  L_Web = new QLabel(QString("<a href=\"%1\">viz. web ČSSZ</a>").arg(kWageRefundWebPage), this);
  L_Web->setObjectName("L_Web");
  L_Web->setTextFormat(Qt::RichText);

  auto* fields = new QFormLayout;
  fields->addRow(ChbBankovnimPrevodem);
  fields->addRow(LBCislouctu);
  fields->addRow(LECisloUctu);
  fields->addRow("Počet příloh", DFDPocetPriloh);
  fields->addRow(L_Web);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addLayout(fields);

  for (QObject* control : {static_cast<QObject*>(ChbBankovnimPrevodem), static_cast<QObject*>(LECisloUctu),
                           static_cast<QObject*>(DFDPocetPriloh)})
    control->installEventFilter(this);
  // The spin box's mouse goes to its edit.
  attachments_edit_ = DFDPocetPriloh->findChild<QLineEdit*>();
  if (attachments_edit_) attachments_edit_->installEventFilter(this);

  // Connected only after the controls have their initial values, so building the window does not
  // count as a change.
  connect(ChbBankovnimPrevodem, &QCheckBox::toggled, this, [this] { DataChange(); });
  connect(LECisloUctu, &QLineEdit::textChanged, this, [this] { DataChange(); });
  connect(DFDPocetPriloh, &QSpinBox::valueChanged, this, [this] { DataChange(); });
  connect(MnUlozit, &QAction::triggered, this, [this] { (void)Save(); });
  connect(MnZavrit, &QAction::triggered, this, [this] { close(); });
  connect(iskFormule1, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  connect(Aktuln1, &QAction::triggered, this, [this] { context_.ShowHelp(kHelpCurrent); });
  connect(Obsah1, &QAction::triggered, this, [this] { context_.ShowHelp(kHelpContents); });
  connect(MVerze, &QAction::triggered, this, [this] { ui::ShowVersionDialogWithText(this, kWageRefundTitle); });
  // A QLabel does not open links by itself by default; it only reports the click.
  connect(L_Web, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
  // No signal has fired yet, so the caption and the visibility of the account are set here for the
  // unchecked box.
  ShowTransferChoice();
}

void TZADForm::ShowTransferChoice() {
  const bool to_account = ChbBankovnimPrevodem->isChecked();
  // Hiding the field keeps its text, so switching to the postal order and back does not lose the
  // account number.
  LECisloUctu->setVisible(to_account);
  LBCislouctu->setText(to_account ? kWageRefundToAccount : kWageRefundByPostalOrder);
}

void TZADForm::ShowRecord() {
  // Filling the controls fires the same signals as typing; the flag keeps DataChange from taking
  // that for an edit by the user.
  showing_ = true;
  LECisloUctu->setText(Q(request_.AccountNumber()));
  ChbBankovnimPrevodem->setChecked(request_.ByBankTransfer());
  DFDPocetPriloh->setValue(AttachmentCount(request_.Attachments()));
  showing_ = false;
  // Called explicitly because toggled is not emitted when the box already has the stored state.
  ShowTransferChoice();
  MnUlozit->setEnabled(false);
}

void TZADForm::DataChange() {
  ShowTransferChoice();
  if (!showing_) MnUlozit->setEnabled(true);
}

void TZADForm::StoreRecord() {
  // The account is stored even when the field is hidden, so a request by postal order still keeps
  // the number in the record.
  request_.SetAccountNumber(core::TrimSpaces(LECisloUctu->text().toStdString()));
  request_.SetByBankTransfer(ChbBankovnimPrevodem->isChecked());
  request_.SetAttachments(std::to_string(DFDPocetPriloh->value()));
}

bool TZADForm::Save() {
  StoreRecord();
  // Only 1 means written. On failure MnUlozit stays enabled, so closing asks again, but the record
  // in memory already holds the new values.
  if (request_.Save(path_) != 1) {
    (void)core::ShowInfoBox(kWageRefundSaveFailed, 'W');
    return false;
  }
  MnUlozit->setEnabled(false);
  return true;
}

// The event is settled here without QDialog::closeEvent, which would call reject(), and that leads
// back to close().
void TZADForm::closeEvent(QCloseEvent* event) {
  if (MnUlozit->isEnabled()) {
    const int answer = core::InformYesNoCancel("Upozornění", kWageRefundAskSave, true);
    // Cancel keeps the window open, and so does Yes when the save fails. No closes without calling
    // Save, which leaves the file as it was.
    if (answer == core::mrStorno || (answer == core::mrYes && !Save())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

bool TZADForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      close();
      return true;
    }
    // Enter moves on to the next control, and returning true keeps the key from the line edit and
    // the dialog.
    if (watched == LECisloUctu && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      focusNextChild();
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // A single character is selected whole, to be typed over.
    if (watched == LECisloUctu && LECisloUctu->text().size() == 1) LECisloUctu->selectAll();
    if (watched == attachments_edit_ && attachments_edit_->text().size() == 1) attachments_edit_->selectAll();
  }
  // Mouse releases come through here too, so the control still handles them after the selection.
  return QDialog::eventFilter(watched, event);
}

void InstallWageRefundForm() {
  (void)SetWageRefundForm([](worktickets::TZAD& request, const std::string& path) {
    // The form lives on the stack and exec() returns only once it is closed, so its reference to
    // the record stays valid. The result of exec() is not needed, since the form does its own
    // saving.
    TZADForm form(request, path);
    form.ShowRecord();
    form.exec();
  });
}

}  // namespace pel::reports
