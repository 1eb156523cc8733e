#include "tableview/forms/F_InpNum.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/SmallInputs.h"

namespace pel::tableview {

namespace {
QRect ToQt(const TDialogRect& r) { return {r.left, r.top, r.width, r.height}; }
int Chars(const std::string& s) { return static_cast<int>(QString::fromStdString(s).size()); }
}  // namespace

void ApplySmallDialogLook(QDialog& dialog) {
  QPalette pal = dialog.palette();
  const unsigned c = kSmallDialogColour;  // BGR
  pal.setColor(QPalette::Window, QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                        static_cast<int>((c >> 16) & 0xFF)));
  dialog.setPalette(pal);
  dialog.setAutoFillBackground(true);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(16);
  dialog.setFont(f);
}

TF_EdNum::TF_EdNum(const std::string& caption, const std::string& prompt, int max_length, int decimals,
                   long double lower, long double upper, bool currency, bool preset, long double initial,
                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("F_EdNum"));
  ApplySmallDialogLook(*this);
  setWindowTitle(QString::fromStdString(caption));
  ce_EdNum = new QLineEdit(this);
  ce_EdNum->setObjectName(QStringLiteral("ce_EdNum"));
  L_ZadejteNum = new QLabel(QString::fromStdString(prompt), this);
  L_ZadejteNum->setObjectName(QStringLiteral("L_ZadejteNum"));
  b_Cancel = new QPushButton(QStringLiteral("Storno"), this);
  b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  setTabOrder(ce_EdNum, b_OK);
  setTabOrder(b_OK, b_Cancel);
  if (max_length > 0) ce_EdNum->setMaxLength(max_length);
  format_ = NumberDisplayFormat(decimals, currency);
  if (lower != 0 || upper != 0) {
    lower_ = lower;
    upper_ = upper;
    has_limits_ = true;
  }
  ce_EdNum->setText(QString::fromStdString(NumberEditText(preset ? initial : 0, decimals)));
  const auto l = NumberDialogLayout(Chars(prompt), kSmallDialogFontSize, max_length);
  L_ZadejteNum->setGeometry(ToQt(l.prompt));
  ce_EdNum->setGeometry(ToQt(l.edit));
  b_OK->setGeometry(ToQt(l.ok));
  b_Cancel->setGeometry(ToQt(l.cancel));
  setFixedSize(l.form_width, l.form_height);
  // Enter in the edit only moves on to "OK"; it does not close the dialog.
  b_OK->setAutoDefault(false);
  b_Cancel->setAutoDefault(false);
  ce_EdNum->installEventFilter(this);
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

long double TF_EdNum::Value() const {
  return ParseNumberEditText(ce_EdNum->text().toStdString()).value_or(0);
}

void TF_EdNum::done(int result) {
  if (result == QDialog::Accepted && has_limits_) {
    if (const auto message = NumberLimitMessage(Value(), lower_, upper_)) {
      platform::show_message(platform::kInfoCaption, *message, 'I');
      ce_EdNum->setFocus();
      return;
    }
  }
  QDialog::done(result);
}

void TF_EdNum::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  core::SetNotesWindowTopmost(this, false);
  ce_EdNum->setFocus();
}

bool TF_EdNum::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ce_EdNum) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    } else if (event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        b_OK->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

long double AskNumber(const std::string& caption, const std::string& prompt, int max_length, int decimals,
                      long double lower, long double upper, bool currency, bool preset, long double initial,
                      bool& ok) {
  TF_EdNum d(caption, prompt, max_length, decimals, lower, upper, currency, preset, initial);
  ok = d.exec() == QDialog::Accepted;
  return ok ? d.Value() : initial;
}

}  // namespace pel::tableview
