/*
 * Edits the record of one statement file in a form with a line edit for each entry of P204Items().
 * The constructor loads the record, builds the edits and fills them, with edits_ mapping an item's
 * code to its edit. Typing changes only the edits; Save moves their texts into a copy of the
 * record, writes the copy and then keeps it as record_. The changed_ flag enables saving and the
 * question on closing, and filling_ keeps text set by code from counting as typing.
 */
#include "filings/statistics/p204/forms/F_CsuP204.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "filings/statistics/p204/P204Statement.h"
#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/dialogs/save_as.h"

namespace pel::filings::statistics::p204 {

TF_Aktualizace_CsuP204::TF_Aktualizace_CsuP204(QWidget* owner, std::string statement_path, bool may_edit)
    : QDialog(owner), path_(std::move(statement_path)), may_edit_(may_edit) {
  // Raised before the edits are connected, because textChanged also fires for setText.
  filling_ = true;
  setObjectName("F_Aktualizace_CsuP204");
  setWindowTitle(QString::fromUtf8(kEditCaption));
  (void)record_.Load(path_);

  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  save_ = menu->addAction(QString::fromUtf8("Uložit"));
  save_->setObjectName("m_Ulozit");
  QAction* close = menu->addAction(QString::fromUtf8("Zavřít"));
  close->setObjectName("m_Zavrit");
  connect(save_, &QAction::triggered, this, [this] { (void)Save(); });
  connect(close, &QAction::triggered, this, [this] { this->close(); });
  layout->setMenuBar(menu);

  auto* form = new QFormLayout;
  for (const TP204Item& item : P204Items()) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(item.control);
    // An item that may be negative gets one more character for the minus sign: width 6 allows 7
    // characters.
    edit->setMaxLength(item.text ? item.width : item.width + (item.minimum < 0 ? 1 : 0));
    if (!item.text) edit->setAlignment(Qt::AlignRight);
    // Item 6501 stays read-only even with the edit right, and Save skips it to match.
    edit->setReadOnly(!may_edit_ || item.code == 6501);
    connect(edit, &QLineEdit::textChanged, this, [this] { Edited(); });
    edits_[item.code] = edit;
    QString label = QString::fromUtf8(item.label);
    if (item.code >= 6504 && item.code <= 6506) label += QString::fromUtf8(" (v tisících Kč)");
    form->addRow(label, edit);
    if (item.code == 6510) {
      auto* hint = new QLabel(QString::fromUtf8("(až na výjimky by mělo být 00)"), this);
      hint->setObjectName("L_CisloSumareHint");
      form->addRow(QString(), hint);
    }
  }
  layout->addLayout(form);
  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar");
  status_->setSizeGripEnabled(false);
  layout->addWidget(status_);
  if (!may_edit_) status_->showMessage(QString::fromUtf8(kNoEditRight));

  Fill();
  changed_ = false;
  save_->setEnabled(false);
  filling_ = false;
}

// Puts back the earlier flag instead of clearing it, so a call from the constructor leaves
// filling_ raised until the constructor lowers it.
void TF_Aktualizace_CsuP204::Fill() {
  const bool was = filling_;
  filling_ = true;
  for (const auto& [code, edit] : edits_) edit->setText(QString::fromStdString(record_.ItemTextByCode(code)));
  filling_ = was;
}

void TF_Aktualizace_CsuP204::Edited() {
  if (filling_ || !may_edit_) return;
  changed_ = true;
  save_->setEnabled(true);
}

bool TF_Aktualizace_CsuP204::Save() {
  if (!may_edit_) return false;
  // Working on a copy keeps record_ whole: if the third item is refused, the first two have
  // changed only the copy.
  worktickets::TCsuP204 edited = record_;
  for (const auto& [code, edit] : edits_) {
    if (code == 6501) continue;
    if (!SetP204ItemText(edited, code, edit->text().toStdString())) {
      platform::show_message("Chyba", std::string("Neplatná hodnota položky ") + P204ItemOf(code)->label, 'E');
      edit->setFocus();
      return false;
    }
  }
  // Only a result of 1 counts as written.
  if (edited.Save(path_) != 1) {
    // The edits stay on the form and the form stays changed, so that
    // nothing typed is lost with the failed write.
    platform::show_message("Chyba", kSaveFailed + path_, 'E');
    return false;
  }
  record_ = edited;
  changed_ = false;
  save_->setEnabled(false);
  return true;
}

// An unchanged form closes without a question. Otherwise Save is handed over as the callback, and
// its false tells that nothing was stored.
bool TF_Aktualizace_CsuP204::CloseQuery() {
  if (!changed_) return true;
  return ui::MayCloseAfterSaveQuestion(kSaveQuestion, [this] { return Save(); });
}

// An ignored close event keeps the window open with the typed texts in place.
void TF_Aktualizace_CsuP204::closeEvent(QCloseEvent* event) {
  if (CloseQuery()) event->accept();
  else event->ignore();
}

void TF_Aktualizace_CsuP204::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

}  // namespace pel::filings::statistics::p204
