/*
 * Shows a modal dialog of check boxes and two text fields for choosing which hidden employees to
 * filter, and turns the choice to and from one filter text. AskHiddenEmployeeKinds drives the
 * round trip: NastavSet parses the incoming text into the controls, the user edits them, and
 * OKBtnClick builds the new text before the dialog closes. Parsing and building belong to
 * ReadHiddenEmployeeFilter and BuildHiddenEmployeeFilter, with THiddenEmployeeChoice carrying the
 * values between them and the controls.
 */
#include "mainwindow/frames/FZobrZamTyp.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/engine/HiddenEmployeeFilter.h"

namespace pel::mainwindow {

TFZobrZamTyp::TFZobrZamTyp(QWidget* owner) : QDialog(owner) {
  setObjectName("FZobrZamTyp");
  setWindowTitle(QString::fromUtf8("Výběr skrytých zaměstnanců"));
  auto* layout = new QVBoxLayout(this);
  // Both helpers append to the layout at once, so the order of the calls below is the order on
  // screen; each text field must directly follow the check box whose caption introduces it. The
  // dialog is the Qt parent and frees the controls.
  const auto box = [this, layout](const char* name, const char* caption) {
    auto* b = new QCheckBox(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
  };
  const auto edit = [this, layout](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    layout->addWidget(e);
    return e;
  };
  ChBZruseni = box("ChBZruseni", "Zrušení");
  ChBStavMimo = box("ChBStavMimo", "Mimo evidenční stav (prac. stav 20..29)");
  ChBStav10 = box("ChBStav10", "Nastupující příští měsíc (prac. stav10)");
  ChBStav30 = box("ChBStav30", "Nezavedení (stav 30)");
  ChBStavVyber = box("ChBStavVyber", "výběr dle prac. stavu (např. : 10,20..27 )  :");
  EdStavText = edit("EdStavText");
  ChBStavMimoBezAMes = box("ChBStavMimoBezAMes", "Ukončené v aktuálním měsíci zobrazit");
  ChbMimoVypskup = box("ChbMimoVypskup", "všichni mimo mojí výpočtovou skupinu ");
  ChbSkupVyber = box("ChbSkupVyber", "výběr dle výp. skupiny (např. : 1,30..240 )..max. 30 položek  :");
  EdSkupText = edit("EdSkupText");
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  OKBtn = new QPushButton(QStringLiteral("Nastav"), this);
  OKBtn->setObjectName("OKBtn");
  // Enter pressed in a text field therefore confirms the dialog.
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QString::fromUtf8("Zrušit"), this);
  CancelBtn->setObjectName("CancelBtn");
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  // Goes through OKBtnClick rather than straight to accept, because the filter text has to be
  // built first.
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Overwrites every choice control, so nothing ticked earlier survives a second call.
void TFZobrZamTyp::NastavSet(const std::string& text) {
  const THiddenEmployeeChoice c = ReadHiddenEmployeeFilter(text);
  ChBZruseni->setChecked(c.cancelled);
  ChBStavMimo->setChecked(c.outside_state);
  ChBStav10->setChecked(c.starting);
  ChBStav30->setChecked(c.not_introduced);
  ChBStavVyber->setChecked(c.by_state);
  EdStavText->setText(QString::fromStdString(c.states));
  ChBStavMimoBezAMes->setChecked(c.ended_this_month);
  ChbMimoVypskup->setChecked(c.outside_my_group);
  ChbSkupVyber->setChecked(c.by_group);
  EdSkupText->setText(QString::fromStdString(c.groups));
}

// The two texts are passed on even when their check boxes are unticked, and their syntax isn't
// checked here.
void TFZobrZamTyp::OKBtnClick() {
  THiddenEmployeeChoice c;
  c.cancelled = ChBZruseni->isChecked();
  c.outside_state = ChBStavMimo->isChecked();
  c.starting = ChBStav10->isChecked();
  c.not_introduced = ChBStav30->isChecked();
  c.by_state = ChBStavVyber->isChecked();
  c.states = EdStavText->text().toStdString();
  c.ended_this_month = ChBStavMimoBezAMes->isChecked();
  c.outside_my_group = ChbMimoVypskup->isChecked();
  c.by_group = ChbSkupVyber->isChecked();
  c.groups = EdSkupText->text().toStdString();
  result_ = BuildHiddenEmployeeFilter(c);
  accept();
}

bool AskHiddenEmployeeKinds(QWidget* owner, std::string& kinds) {
  TFZobrZamTyp dialog(owner);
  dialog.NastavSet(kinds);
  // Cancel, Escape and closing the window all end here, leaving the caller's text unchanged.
  if (dialog.exec() != QDialog::Accepted) return false;
  kinds = dialog.Result();
  return true;
}

}  // namespace pel::mainwindow
