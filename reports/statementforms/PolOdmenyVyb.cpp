/*
 * Builds a dialog for editing lists of wage items, one text box per row of the Unp4ItemBoxes()
 * table, and runs it modally for a caller. The position in that table ties the parts together: the
 * constructor puts the box of row i into edits[i], and SetTexts and Texts walk the same table to
 * move strings in and out under each row's suffix. AskUnp4ItemTexts fills the boxes, waits for the
 * answer and copies the texts back only on acceptance; InstallUnp4ItemDialog registers it as the
 * hook.
 */
#include "reports/statementforms/PolOdmenyVyb.h"
#include "base/app/AppContext.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pel::reports {

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TVybPolOdmenForm::TVybPolOdmenForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("VybPolOdmenForm"));
  setWindowTitle(Utf8("Výběr Rozdělení odměn pro A104 ÚNP 4-01"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(894, 614);
  // The light yellow of the form (13303807 as blue, green, red).
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xCA));
  setPalette(p);
  setAutoFillBackground(true);
  QFont font(QStringLiteral("MS Sans Serif"), 8);
  setFont(font);

  auto* outer = new QVBoxLayout(this);
  for (const char* line : {"Zadejte podle jakých mzdových položek chcete mzdové položky rozdělit.",
                           "Mzdová položka může být obsažena pouze jednou.", "Zadává se ve tvaru 1,2,3..5"})
    outer->addWidget(new QLabel(Utf8(line), this));
  auto* heading = new QLabel(Utf8("Rozdělení odměn pro A104 :"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  outer->addWidget(heading);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  QFont label_font(QStringLiteral("MS Sans Serif"), 10);
  int row = 0;
  const auto& boxes = Unp4ItemBoxes();
  // edits has 16 slots and the loop runs to the table's size, so the table must have 16 rows; the
  // tab order below goes through all the slots too.
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const std::string suffix = boxes[i].suffix;
    // A gap before the compensations and before the activities.
    if (suffix == "Pol2" || suffix == "EdDC") grid->setRowMinimumHeight(row++, 12);
    // EdDC uses three grid rows: starting at row n, the gap is n, the invisible heading n + 1 and
    // the box n + 2. A hidden widget takes no space in the layout.
    if (suffix == "EdDC") {
      auto* hidden = new QLabel(Utf8("Rozdělení odměn pro A103 :"), this);
      hidden->setFont(bold);
      hidden->setVisible(false);
      grid->addWidget(hidden, row++, 1);
    }
    auto* label = new QLabel(Utf8(boxes[i].caption), this);
    label->setFont(label_font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(boxes[i].edit));
    edit->setFixedWidth(364);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
    edits[i] = edit;
  }
  outer->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  BtnObnov = new QPushButton(Utf8("Obnovit původní"), this);
  BtnObnov->setObjectName(QStringLiteral("BtnObnov"));
  CancelBtn = new QPushButton(Utf8("Přerušit"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  BtZobraz = new QPushButton(Utf8("Pokračovat"), this);
  BtZobraz->setObjectName(QStringLiteral("BtZobraz"));
  BtZobraz->setDefault(true);
  for (QPushButton* b : {BtnObnov, CancelBtn, BtZobraz}) {
    // Buttons in a QDialog are auto-default, so a focused one would take Enter. Turning that off
    // leaves Enter to the default button.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  BtZobraz->setAutoDefault(true);
  outer->addLayout(buttons);
  connect(BtnObnov, &QPushButton::clicked, this, &TVybPolOdmenForm::BtnObnovClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtZobraz, &QPushButton::clicked, this, &QDialog::accept);
  // "Pokračovat" first in the tab order.
  QWidget::setTabOrder(BtZobraz, edits[0]);
  // setTabOrder puts its second widget behind the first, so the chain is built from front to back.
  for (std::size_t i = 1; i < edits.size(); ++i) QWidget::setTabOrder(edits[i - 1], edits[i]);
  QWidget::setTabOrder(edits.back(), BtnObnov);
  QWidget::setTabOrder(BtnObnov, CancelBtn);
}

void TVybPolOdmenForm::SetTexts(const TUnp4ItemTexts& texts) {
  const auto& boxes = Unp4ItemBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto it = texts.find(boxes[i].suffix);
    // A suffix missing from the map empties its box, so nothing from an earlier call stays.
    edits[i]->setText(it == texts.end() ? QString() : QString::fromStdString(it->second));
  }
}

TUnp4ItemTexts TVybPolOdmenForm::Texts() const {
  TUnp4ItemTexts texts;
  const auto& boxes = Unp4ItemBoxes();
  // Every box gets an entry, even an empty one, and the text is returned as typed, without a check
  // of its form.
  for (std::size_t i = 0; i < boxes.size(); ++i) texts[boxes[i].suffix] = edits[i]->text().toStdString();
  return texts;
}

void TVybPolOdmenForm::BtnObnovClick() { SetTexts(DefaultUnp4ItemTexts()); }

bool AskUnp4ItemTexts(TUnp4ItemTexts& texts) {
  // Made once for the company: the user finds the dialog as he left it.
  // It goes with the application; a test process without an event loop
  // leaves it to the end of the process.
  struct TState {
    // QPointer turns null when the dialog is deleted, so the test below then makes a new one.
    QPointer<TVybPolOdmenForm> form;
  };
  QPointer<TVybPolOdmenForm>& form = base::CurrentAppContext().LayerState<TState>().form;
  if (!form) {
    form = new TVybPolOdmenForm();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, form.data(), &QObject::deleteLater);
  }
  form->SetTexts(texts);
  if (form->exec() != QDialog::Accepted) return false;
  texts = form->Texts();
  return true;
}

void InstallUnp4ItemDialog() { (void)SetUnp4ItemDialog(AskUnp4ItemTexts); }

}  // namespace pel::reports
