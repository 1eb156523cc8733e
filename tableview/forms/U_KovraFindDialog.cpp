/*
 * Builds the small search window and turns its button and keys into calls of a search method
 * handed in from outside. Hledej passes the text and the options on and shows a red message when
 * nothing is found. Key presses in the search edit go through eventFilter first, where Enter
 * searches and Escape closes. ShowKovraFindDialog creates the window on the first request and
 * brings the same one up again later, so text and options stay as they were left.
 */
#include "tableview/forms/U_KovraFindDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_host.h"

namespace pel::tableview {

TFindKovraDialog::TFindKovraDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindKovraDialog"));
  setWindowTitle(QString::fromUtf8("Vyhledej ve stromu"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // An opacity of 220/255, about 0.86, lets the form behind show through while this non-modal
  // window stays on top of it.
  setWindowOpacity(220.0 / 255.0);
  setMinimumSize(417, 188);
  setMaximumSize(425, 195);
  setModal(false);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl1"));
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet1"));
  PageControl->addTab(page, QString::fromUtf8("Obecné"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->addWidget(PageControl);

  auto* lb = new QLabel(QStringLiteral("Hledat :"), page);
  lb->setGeometry(8, 10, 60, 18);
  EdHledanyText = new QLineEdit(page);
  EdHledanyText->setObjectName(QStringLiteral("EdHledanyText"));
  EdHledanyText->setToolTip(QString::fromUtf8("Hledaný Text"));
  EdHledanyText->setGeometry(70, 8, 220, 22);
  Zprava = new QLabel(page);
  Zprava->setObjectName(QStringLiteral("Zprava"));
  Zprava->setStyleSheet(QStringLiteral("color: red"));
  Zprava->setGeometry(8, 110, 280, 18);
  BitBtnHledat = new QPushButton(QStringLiteral("Hledat"), page);
  BitBtnHledat->setObjectName(QStringLiteral("BitBtnHledat"));
  BitBtnHledat->setGeometry(300, 8, 90, 25);
  // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
  // it. Enter in the search edit is handled by eventFilter, so both buttons give this up.
  BitBtnHledat->setAutoDefault(false);
  BitBtnZrusit = new QPushButton(QString::fromUtf8("Zrušit"), page);
  BitBtnZrusit->setObjectName(QStringLiteral("BitBtnZrusit"));
  BitBtnZrusit->setGeometry(300, 40, 90, 25);
  BitBtnZrusit->setAutoDefault(false);
  GBSmer = new QGroupBox(QString::fromUtf8("Směr"), page);
  GBSmer->setObjectName(QStringLiteral("GBSmer"));
  GBSmer->setToolTip(QString::fromUtf8("Určí Směr Vyhledávání"));
  GBSmer->setGeometry(8, 36, 150, 70);
  CHNahoru = new QRadioButton(QStringLiteral("Nahoru"), GBSmer);
  CHNahoru->setObjectName(QStringLiteral("CHNahoru"));
  CHNahoru->setGeometry(8, 18, 70, 18);
  ChDolu = new QRadioButton(QString::fromUtf8("Dolů"), GBSmer);
  ChDolu->setObjectName(QStringLiteral("ChDolu"));
  ChDolu->setGeometry(80, 18, 60, 18);
  ChDolu->setChecked(true);
  ChbDokola = new QCheckBox(QStringLiteral("Opakovat"), GBSmer);
  ChbDokola->setObjectName(QStringLiteral("ChbDokola"));
  ChbDokola->setToolTip(QString::fromUtf8("Bude hledání opakovat dokola"));
  ChbDokola->setGeometry(8, 42, 120, 18);
  ChbDokola->setChecked(true);
  XUpCase = new QCheckBox(QString::fromUtf8("Rozlišovat malá a velká písmena  "), page);
  XUpCase->setObjectName(QStringLiteral("XUpCase"));
  XUpCase->setGeometry(165, 60, 230, 18);

  EdHledanyText->installEventFilter(this);
  connect(BitBtnHledat, &QPushButton::clicked, this, &TFindKovraDialog::Hledej);
  connect(BitBtnZrusit, &QPushButton::clicked, this, [this] {
    Zprava->clear();
    close();
  });
}

void TFindKovraDialog::Hledej() {
  Zprava->clear();
  if (!SearchAllowed) {
    // The window was opened without a search of its own: it answers
    // "not found" to everything and says why.
    SearchMethod = [](const std::string&, bool, bool, bool, bool) { return false; };
    platform::show_message(platform::kInfoCaption, "Neni povoleno obecné vyhledávání ", 'I');
    return;
  }
  // An empty SearchMethod counts as not found, because the test in front keeps an empty
  // std::function from being called, which would throw.
  const bool found = SearchMethod && SearchMethod(EdHledanyText->text().toStdString(), CHNahoru->isChecked(),
                                                  XUpCase->isChecked(), true, ChbDokola->isChecked());
  if (!found) Zprava->setText(QString::fromUtf8("Hledaný text nenalezen."));
}

void TFindKovraDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  setEnabled(true);
  if (PageControl->currentIndex() == 0) EdHledanyText->setFocus();
  if (OnSynShow) OnSynShow(*this);
}

void TFindKovraDialog::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (OnSynHide) OnSynHide(*this);
}

// The hook runs before the base class handles the event, so OnSynClose still meets a visible
// window. The message is cleared here so that the next opening does not start with an old "not
// found".
void TFindKovraDialog::closeEvent(QCloseEvent* e) {
  Zprava->clear();
  if (OnSynClose) OnSynClose(*this);
  QDialog::closeEvent(e);
}

// Escape goes through close() so that closeEvent clears the message and runs OnSynClose, where
// QDialog's own handling would call reject() instead.
void TFindKovraDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Any key pressed in the edit first clears the last result message. Returning true for Enter and
// Escape ends the key here, otherwise the edit and then the dialog would handle it a second time.
bool TFindKovraDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EdHledanyText && event->type() == QEvent::KeyPress) {
    Zprava->clear();
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Hledej();
      return true;
    }
    if (key == Qt::Key_Escape) {
      close();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The caller keeps the pointer and passes it by reference, and the window itself belongs to
// `owner` as its Qt parent. `method` is taken only when the window is created, so a later call
// with another method still searches with the first one.
void ShowKovraFindDialog(TFindKovraDialog*& dialog, QWidget* owner, TKovraFindMethod method) {
  try {
    if (!dialog) {
      dialog = new TFindKovraDialog(owner);
      dialog->SearchAllowed = true;
      dialog->SearchMethod = std::move(method);
    }
    dialog->show();
    dialog->activateWindow();
    dialog->EdHledanyText->setFocus();
  } catch (...) {
    // A search window that cannot be shown leaves the form as it was.
  }
}

}  // namespace pel::tableview
