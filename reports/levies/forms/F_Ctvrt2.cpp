#include "reports/levies/forms/F_Ctvrt2.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/inform/window_metrics.h"

namespace pel::reports {

TF_VyberCtvrtletiRB::TF_VyberCtvrtletiRB(QWidget* owner, int month) : QDialog(owner) {
  setObjectName(QStringLiteral("F_VyberCtvrtletiRB"));
  setWindowTitle(QString::fromUtf8("Výběr Čtvrtletí"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(405, 214);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(16);
  setFont(f);

  GB_VyberCtvrtleti = new QGroupBox(QString::fromUtf8("Vyberte si čtvrtletí"), this);
  GB_VyberCtvrtleti->setObjectName(QStringLiteral("GB_VyberCtvrtleti"));
  GB_VyberCtvrtleti->setGeometry(16, 8, 373, 153);
  QRadioButton** buttons[] = {&rb_1ctvrtleti, &rb_2ctvrtleti, &rb_3ctvrtleti, &rb_4ctvrtleti};
  for (int q = 1; q <= 4; ++q) {
    auto* b = new QRadioButton(QString::fromUtf8("%1. čtvrtletí").arg(q), GB_VyberCtvrtleti);
    b->setObjectName(QStringLiteral("rb_%1ctvrtleti").arg(q));
    b->setGeometry(24, 24 + (q - 1) * 30, 200, 21);
    b->setEnabled(q == 1);
    *buttons[q - 1] = b;
  }
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_OK->setGeometry(104, 176, 75, 25);
  b_OK->setDefault(true);
  b_Storno = new QPushButton(QStringLiteral("Storno"), this);
  b_Storno->setObjectName(QStringLiteral("b_Storno"));
  b_Storno->setGeometry(224, 176, 75, 25);

  // Every quarter begun by the month may be chosen; the radio group leaves
  // the latest of them checked.
  if (month != 0) rb_1ctvrtleti->setChecked(true);
  for (int q = 2; q <= 4; ++q) {
    if (month <= (q - 1) * 3) break;
    (*buttons[q - 1])->setEnabled(true);
    (*buttons[q - 1])->setChecked(true);
  }

  connect(b_OK, &QPushButton::clicked, this, [this] {
    b_OKClick();
    accept();
  });
  connect(b_Storno, &QPushButton::clicked, this, [this] {
    b_StornoClick();
    reject();
  });
}

void TF_VyberCtvrtletiRB::b_OKClick() {
  const QRadioButton* buttons[] = {rb_1ctvrtleti, rb_2ctvrtleti, rb_3ctvrtleti, rb_4ctvrtleti};
  result_ = 0;
  for (std::uint8_t q = 1; q <= 4; ++q)
    if (buttons[q - 1]->isChecked()) result_ = q;
}

void TF_VyberCtvrtletiRB::b_StornoClick() { result_ = 0; }

void TF_VyberCtvrtletiRB::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  core::SetNotesWindowTopmost(this, false);
}

int ShowQuarterDialog(int month) {
  TF_VyberCtvrtletiRB form(nullptr, month);
  // Closed through the title bar or Escape the dialog chose nothing.
  return form.exec() == QDialog::Accepted ? form.Result() : 0;
}

}  // namespace pel::reports
