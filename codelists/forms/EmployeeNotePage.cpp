/*
 * Edits one employee note in a plain-text box with a live character count and a save button.
 * ShowNoteText loads a text and records it in shown_; typing runs through TextChanged, which cuts
 * excess text, refreshes the counter and enables the button. The button's enabled state doubles as
 * the unsaved-change flag that LeaveEditor reads when the focus goes. SaveNote hands the text to
 * the TEmployeeNotes object and brings shown_ and the button in line with the result.
 * ShowNoteText, LeaveEditor and SaveNote set loading_ while they replace the text, so that it does
 * not count as a user's edit.
 */
#include "codelists/forms/EmployeeNotePage.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_host.h"
#include "records/notes/EmployeeNoteFile.h"
#include "ui/app/form_print.h"

namespace pel::codelists {

namespace {

// Characters as the note file counts them (a character outside the basic
// plane is one, not two).
int CharCount(const QString& text) { return static_cast<int>(text.toUcs4().size()); }

}  // namespace

TEmployeeNotePage::TEmployeeNotePage(TEmployeeNotes* notes, QWidget* parent) : QWidget(parent), notes_(notes) {
  setObjectName(QStringLiteral("TabSheetPoznamka"));
  auto* layout = new QVBoxLayout(this);
  REPoznamka = new QPlainTextEdit(this);
  REPoznamka->setObjectName(QStringLiteral("REPoznamka"));
  layout->addWidget(REPoznamka);
  auto* row = new QHBoxLayout;
  LbPocetZnaku = new QLabel(this);
  LbPocetZnaku->setObjectName(QStringLiteral("LbPocetZnaku"));
  BtUlozitPoznamku = new QPushButton(QString::fromUtf8("Uložit"), this);
  BtUlozitPoznamku->setObjectName(QStringLiteral("BtUlozitPoznamku"));
  BtUlozitPoznamku->setToolTip(QString::fromUtf8("Uloží poznámku"));
  BtUlozitPoznamku->setEnabled(false);
  row->addWidget(LbPocetZnaku, 1);
  row->addWidget(BtUlozitPoznamku);
  layout->addLayout(row);
  REPoznamka->installEventFilter(this);
  AddPopupActions();
  connect(REPoznamka, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
  connect(BtUlozitPoznamku, &QPushButton::clicked, this, [this] { (void)SaveNote(); });
  // No textChanged has fired yet, so the count of the empty editor is shown by hand.
  ShowCount(false);
}

void TEmployeeNotePage::AddPopupActions() {
  REPoznamka->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto add = [this](const char* name, const char* caption, QKeySequence keys) {
    auto* a = new QAction(QString::fromUtf8(caption), REPoznamka);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(keys);
    // The keys work only while the editor itself has the focus, so other widgets of the window
    // keep their own Ctrl+Z or Ctrl+C.
    a->setShortcutContext(Qt::WidgetShortcut);
    REPoznamka->addAction(a);
    return a;
  };
  connect(add("Zpet2", "&Zpět", QKeySequence(Qt::CTRL | Qt::Key_Z)), &QAction::triggered, REPoznamka,
          &QPlainTextEdit::undo);
  connect(add("Vyjmout2", "Vyj&mout", QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, REPoznamka,
          &QPlainTextEdit::cut);
  connect(add("Kopirovat2", "&Kopírovat", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, REPoznamka,
          &QPlainTextEdit::copy);
  connect(add("Vlozit2", "&Vložit", QKeySequence(Qt::CTRL | Qt::Key_V)), &QAction::triggered, REPoznamka,
          &QPlainTextEdit::paste);
  // The font shows on the selection while the note is open; the note file
  // keeps only the text.
  connect(add("Font2", "&Font...", QKeySequence()), &QAction::triggered, this, [this] {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, REPoznamka->currentCharFormat().font(), this);
    if (ok) {
      QTextCharFormat format;
      format.setFont(font);
      REPoznamka->mergeCurrentCharFormat(format);
    }
    REPoznamka->setFocus();
  });
  connect(add("Tisk2", "Tisk", QKeySequence()), &QAction::triggered, this, [this] {
    (void)ui::PrintDocumentWithDialog(*REPoznamka->document(), QString::fromUtf8("Poznámka(Tisk)"), this);
  });
}

void TEmployeeNotePage::ShowCount(bool cut) {
  const int used = CharCount(REPoznamka->toPlainText());
  QString text = QString::fromUtf8("Znaků: %1 z %2").arg(used).arg(records::kNoteMaxChars);
  if (cut) text += QString::fromUtf8(" - poznámka může mít nejvýše %1 znaků, další text nebyl převzat.")
                       .arg(records::kNoteMaxChars);
  LbPocetZnaku->setText(text);
}

void TEmployeeNotePage::TextChanged() {
  bool cut = false;
  const QString text = REPoznamka->toPlainText();
  if (CharCount(text) > records::kNoteMaxChars) {
    // The cut is made on code points, so it cannot split a surrogate pair: with the limit of 508,
    // a text of 510 characters keeps its first 508.
    const QList<uint> chars = text.toUcs4().mid(0, records::kNoteMaxChars);
    const QString kept = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
    // Without the block, setPlainText would fire textChanged and enter this method again. It also
    // puts the cursor at the start, hence the move to the end.
    const QSignalBlocker block(REPoznamka);
    REPoznamka->setPlainText(kept);
    REPoznamka->moveCursor(QTextCursor::End);
    cut = true;
  }
  ShowCount(cut);
  if (!loading_) BtUlozitPoznamku->setEnabled(true);
}

void TEmployeeNotePage::ShowNoteText(const std::string& text) {
  loading_ = true;
  REPoznamka->setPlainText(QString::fromStdString(text));
  loading_ = false;
  // Read back from the editor, not taken from the argument, because TextChanged may have cut the
  // text during the load; a later restore then gives what was really shown.
  shown_ = REPoznamka->toPlainText();
  BtUlozitPoznamku->setEnabled(false);
}

void TEmployeeNotePage::LeaveEditor() {
  // The focus leaves on the mouse press, before clicked is emitted; without the underMouse test
  // the question would come up ahead of the save.
  if (!BtUlozitPoznamku->isEnabled() || BtUlozitPoznamku->underMouse()) return;
  if (platform::ask_yes_no(platform::kInfoCaption, "Chcete poznámku uložit ? ", true)) {
    (void)SaveNote();
    // A yes never falls through to the restore below, so text that SaveNote could not store stays
    // in the editor.
    return;
  }
  loading_ = true;
  REPoznamka->setPlainText(shown_);
  loading_ = false;
  BtUlozitPoznamku->setEnabled(false);
}

bool TEmployeeNotePage::eventFilter(QObject* watched, QEvent* event) {
  // The popup and the dialogs it opens do not leave the editor.
  if (watched == REPoznamka && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) LeaveEditor();
  }
  return QWidget::eventFilter(watched, event);
}

bool TEmployeeNotePage::SaveNote() {
  if (notes_ == nullptr) return false;
  std::string stored;
  const auto ask = [](const std::string& text) {
    return platform::ask_yes_no(platform::kInfoCaption, NoteOverwriteQuestion(text), false);
  };
  // Saved and Unchanged make the editor's text the new shown_, disable the button and answer true.
  // KeptStored puts the stored text into the editor and also disables the button, but answers
  // false. Any other result leaves the text and shown_ alone, keeps the button enabled and answers
  // false.
  const TEmployeeNotes::TResult r = notes_->Save(REPoznamka->toPlainText().toStdString(), ask, stored);
  if (r == TEmployeeNotes::TResult::KeptStored) {
    loading_ = true;
    REPoznamka->setPlainText(QString::fromStdString(stored));
    loading_ = false;
  }
  const bool kept = r == TEmployeeNotes::TResult::Saved || r == TEmployeeNotes::TResult::Unchanged;
  if (kept || r == TEmployeeNotes::TResult::KeptStored) shown_ = REPoznamka->toPlainText();
  BtUlozitPoznamku->setEnabled(!kept && r != TEmployeeNotes::TResult::KeptStored);
  return kept;
}

}  // namespace pel::codelists
