/*
 * Asks which of four sections go into an export, through one modal dialog reused for the rest of
 * the run. Each question sets the caption and the boxes anew, runs the dialog and reads the boxes
 * back. The pointer to the dialog sits in the application context's layer state, is filled on
 * first use and is emptied by a Qt post routine.
 */
#include "filings/jmhz/screens/forms/JmhzExportForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/inform/window_metrics.h"
#include "base/app/AppContext.h"

namespace pel::filings::jmhz::screens {

namespace {

QCheckBox* Box(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

TJMHZExportForm::TJMHZExportForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("VolbaExportuJMHZ"));
  setWindowTitle(QStringLiteral("VolbaExportuJMHZ"));
  setFixedSize(445, 213);
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QString::fromUtf8("Zatrhněte, které položky chcete  do JMHZ exporovat :"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(Label1);
  ChBPVPOJ = Box(this, "ChBPVPOJ", "PVPOJ");
  CHBSouhrn = Box(this, "CHBSouhrn", "Souhrná data za firmu");
  ChbFormZamest = Box(this, "ChbFormZamest", "Formuláře zaměstnanců");
  CHBRZD = Box(this, "CHBRZD", "Data ročního zůčtování (za 2025 nepovinné)");
  for (QCheckBox* b : {ChBPVPOJ, CHBSouhrn, ChbFormZamest, CHBRZD}) layout->addWidget(b);
  auto* buttons = new QHBoxLayout;
  CancelBtn = new QPushButton(QString::fromUtf8("Přerušit"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  BtZobraz = new QPushButton(QString::fromUtf8("Pokračovat"), this);
  BtZobraz->setObjectName(QStringLiteral("BtZobraz"));
  // Enter presses this button as long as no other push button has the focus.
  BtZobraz->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(BtZobraz);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);
  // Escape rejects through QDialog itself.
  connect(BtZobraz, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog is reused, so a box given a value outside 0 to 3 keeps the tick and the lock of the
// previous question.
void TJMHZExportForm::SetCheckState(QCheckBox* box, int state) {
  if (box == nullptr || state < 0 || state > 3) return;
  box->setChecked(SectionChecked(state));
  box->setEnabled(state >= kSectionFreeOff);
}

void TJMHZExportForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The notes stay above the dialog.
  core::RaiseNotesWindow(this);
}

namespace {
// QPointer turns null by itself when the form is deleted elsewhere, and the next request then
// builds a new one instead of using a dead pointer.
QPointer<TJMHZExportForm>& TheForm() {
  struct TSlot {
    QPointer<TJMHZExportForm> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}
// Deleting null does nothing, so the routine may run after the form has already gone, or twice
// when it was registered again for a second form.
void FreeTheForm() { delete TheForm().data(); }
}  // namespace

TJMHZExportForm* JmhzExportForm() {
  QPointer<TJMHZExportForm>& form = TheForm();
  if (form.isNull()) {
    form = new TJMHZExportForm;
    // Kept for the rest of the run; goes while the application still stands.
    qAddPostRoutine(FreeTheForm);
  }
  return form.data();
}

// The sections go in as states and come out as plain ticks: a 3 the user leaves alone returns as
// 1, which read as a state would mean checked and locked. Callers must not feed the result back as
// states.
bool AskJmhzExportSections(int data_code, const std::string& caption, TJmhzSections& sections) {
  TJMHZExportForm* form = JmhzExportForm();
  form->setWindowTitle(QString::fromStdString(caption));
  const TJmhzSections shown = JmhzDialogStates(data_code, sections);
  TJMHZExportForm::SetCheckState(form->ChBPVPOJ, shown.Pvpoj);
  TJMHZExportForm::SetCheckState(form->CHBSouhrn, shown.Summary);
  TJMHZExportForm::SetCheckState(form->ChbFormZamest, shown.Forms);
  TJMHZExportForm::SetCheckState(form->CHBRZD, shown.Annual);
  const int result = form->exec();
  sections = {form->ChBPVPOJ->isChecked() ? 1 : 0, form->CHBSouhrn->isChecked() ? 1 : 0,
              form->ChbFormZamest->isChecked() ? 1 : 0, form->CHBRZD->isChecked() ? 1 : 0};
  return result == QDialog::Accepted;
}

}  // namespace pel::filings::jmhz::screens
