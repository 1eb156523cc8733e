/*
 * Sets up a dialog of six printer rows, each a radio button beside a line edit, that all start
 * disabled on the button side. NastavText opens a row by enabling and captioning its button, and a
 * click on an open row goes through RB1Click, which stores the row number that Chosen() returns.
 * OK and the cancel button end the dialog through accept and reject.
 */
#include "mainwindow/frames/ZnakTisk.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pel::mainwindow {

TZnakTisk::TZnakTisk(QWidget* owner) : QDialog(owner) {
  setObjectName("ZnakTisk");
  setWindowTitle(QString::fromUtf8("Volba znakové tiskárny"));
  auto* outer = new QVBoxLayout(this);
  auto* group = new QGroupBox(QString::fromUtf8("Volba znakové tiskárny "), this);
  auto* grid = new QGridLayout(group);
  outer->addWidget(group);
  for (int i = 0; i < 6; ++i) {
    auto* rb = new QRadioButton(QStringLiteral("%1. ...").arg(i + 1), group);
    rb->setObjectName(QStringLiteral("RB%1").arg(i + 1));
    // Qt's own exclusivity is off, so a click on a checked button would uncheck it. RB1Click
    // checks it again by its tag and clears the other five.
    rb->setAutoExclusive(false);
    rb->setEnabled(false);
    rb->setProperty("Tag", i + 1);
    auto* ed = new QLineEdit(group);
    ed->setObjectName(QStringLiteral("EdSh%1").arg(i + 1));
    grid->addWidget(rb, i, 0);
    grid->addWidget(ed, i, 1);
    connect(rb, &QRadioButton::clicked, this, [this, i] { RB1Click(i + 1); });
    RB[static_cast<std::size_t>(i)] = rb;
    EdSh[static_cast<std::size_t>(i)] = ed;
  }
  grid->addWidget(new QLabel(QStringLiteral("\\\\SERVER\\TISKARNA"), group), 6, 1);
  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QString::fromUtf8("Zrušit"), this);
  CancelBtn->setObjectName("CancelBtn");
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Rows count from 1, so n = 3 with "Laser" captions RB[2] as "3. Laser". A number outside 1..6 is
// ignored.
void TZnakTisk::NastavText(int n, const std::string& text, bool checked) {
  if (n < 1 || n > 6) return;
  QRadioButton* rb = RB[static_cast<std::size_t>(n - 1)];
  rb->setEnabled(true);
  rb->setText(QString::fromStdString(std::to_string(n) + ". " + text));
  rb->setChecked(checked);
}

void TZnakTisk::RB1Click(int tag) {
  chosen_ = tag;
  // setChecked does not emit clicked, so this loop cannot call RB1Click again.
  for (QRadioButton* rb : RB) rb->setChecked(rb->property("Tag").toInt() == tag);
}

void TZnakTisk::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace pel::mainwindow
