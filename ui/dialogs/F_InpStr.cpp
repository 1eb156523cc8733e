/*
 * Asks for one line of text in a modal dialog whose size is worked out in the constructor from the
 * prompt and the maximum length. InputTextDialog() builds the form on the stack, runs it and reads
 * EdText only after OK. OK closes it without checking the text, so callers must do that.
 */
#include "ui/dialogs/F_InpStr.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/inform/window_metrics.h"
#include "core/text/S_NUM.h"

namespace ui {

namespace {
std::string trim_right(const std::string& s) {
  // Only spaces are cut, so a trailing tab stays; an empty or all-blank text gives npos and
  // becomes "".
  const std::size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}
}  // namespace

TF_EdText::TF_EdText(const std::string& caption, const std::string& prompt, int max_length, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("F_EdText"));
  setWindowTitle(QString::fromStdString(caption));
  LbPrompt = new QLabel(QString::fromStdString(prompt), this);
  LbPrompt->setObjectName(QStringLiteral("LbPrompt"));
  EdText = new QLineEdit(this);
  EdText->setObjectName(QStringLiteral("EdText"));
  if (max_length > 0) EdText->setMaxLength(max_length);
  BtOk = new QPushButton(QStringLiteral("OK"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtOk->setDefault(true);
  BtStorno = new QPushButton(QStringLiteral("Storno"), this);
  BtStorno->setObjectName(QStringLiteral("BtStorno"));
  // Layout by the prompt's length and the maximum length.
  const int label_width = 9 * static_cast<int>(QString::fromStdString(prompt).size());
  LbPrompt->setGeometry(25, 29, label_width, 20);
  // pointSize() is -1 for a font sized in pixels, hence the fallback to 8.
  const int font_size = font().pointSize() > 0 ? font().pointSize() : 8;
  const int edit_left = 25 + label_width + 50;
  int edit_width = font_size * std::max(max_length, 1) + 10;
  // A 10-character prompt, length 20 and font size 8 give edit_left 165, edit_width 170 and
  // form_width 360. Length 100 would need 810 for the edit, so the form stops at 780 and the edit
  // shrinks to 590.
  int form_width = std::clamp(edit_left + edit_width + 25, 225, 780);
  if (edit_left + edit_width > form_width - 25) edit_width = std::max(20, form_width - 25 - edit_left);
  EdText->setGeometry(edit_left, 25, edit_width, 21);
  setFixedSize(form_width, 150);
  const int third = (form_width - 150) / 3;
  BtStorno->setGeometry(third, 75, 75, 25);
  BtOk->setGeometry(2 * third + 75, 75, 75, 25);
  connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtStorno, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_EdText::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  pel::core::SetNotesWindowTopmost(this, false);
  EdText->setFocus();
}

std::string InputTextDialog(const std::string& caption, const std::string& prompt, int max_length, bool use_initial,
                            const std::string& initial, bool& confirmed) {
  TF_EdText d(caption, prompt, max_length);
  if (use_initial) d.EdText->setText(QString::fromStdString(initial));
  confirmed = d.exec() == QDialog::Accepted;
  // On Storno the initial text comes back even when use_initial kept it out of the edit.
  return trim_right(confirmed ? d.EdText->text().toStdString() : initial);
}

}  // namespace ui
