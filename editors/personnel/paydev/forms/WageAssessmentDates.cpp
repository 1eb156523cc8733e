#include "editors/personnel/paydev/forms/WageAssessmentDates.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/inform/window_metrics.h"
#include "core/dates/S_DATETEXT.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::personnel::paydev {

namespace {

// The empty date is shown as zeros; a blank text means it too.
std::string Shown(core::TYPDATUM d) { return d == core::TYPDATUM{} ? "00.00.0000" : core::DateToDotText(d); }

bool Parse(const QLineEdit* edit, core::TYPDATUM& out) {
  const std::string text = edit->text().trimmed().toStdString();
  if (text.empty()) {
    out = {};
    return true;
  }
  return core::DotTextToDate(text, true, out);
}

}  // namespace

TF_EdMzdVymerDat::TF_EdMzdVymerDat(core::TYPDATUM valid_from, core::TYPDATUM issued, QWidget* parent)
    : QDialog(parent), valid_from_(valid_from), issued_(issued) {
  setObjectName("F_EdMzdVymerDat");
  setWindowTitle(QString::fromUtf8("Zadejte mzdový výměr - datum"));
  de_MzdVymerPlatnostOD = new QLineEdit(QString::fromStdString(Shown(valid_from)), this);
  de_MzdVymerPlatnostOD->setObjectName("de_MzdVymerPlatnostOD");
  de_MzdVymerDatumVystaveni = new QLineEdit(QString::fromStdString(Shown(issued)), this);
  de_MzdVymerDatumVystaveni->setObjectName("de_MzdVymerDatumVystaveni");
  b_OK = new QPushButton("OK", this);
  b_OK->setObjectName("b_OK");
  b_OK->setDefault(true);
  b_Cancel = new QPushButton("Storno", this);
  b_Cancel->setObjectName("b_Cancel");
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8("Mzdový výměr: Platnost od"), de_MzdVymerPlatnostOD);
  form->addRow(QString::fromUtf8("Mzdový výměr: Vystaven"), de_MzdVymerDatumVystaveni);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(b_OK);
  buttons->addWidget(b_Cancel);
  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addLayout(buttons);
}

void TF_EdMzdVymerDat::done(int result) {
  if (result == QDialog::Accepted) {
    core::TYPDATUM from{}, issued{};
    if (!Parse(de_MzdVymerPlatnostOD, from)) {
      platform::show_message("Chyba",
                             "Datum platnosti není správně: " + de_MzdVymerPlatnostOD->text().toStdString(), 'E');
      return;
    }
    if (!Parse(de_MzdVymerDatumVystaveni, issued)) {
      platform::show_message("Chyba",
                             "Datum vystavení není správně: " + de_MzdVymerDatumVystaveni->text().toStdString(), 'E');
      return;
    }
    valid_from_ = from;
    issued_ = issued;
  }
  QDialog::done(result);
}

void TF_EdMzdVymerDat::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  core::SetNotesWindowTopmost(this, true);
}

bool EditWageAssessmentDates(core::TYPDATUM& valid_from, core::TYPDATUM& issued, QWidget* parent) {
  TF_EdMzdVymerDat dialog(valid_from, issued, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  valid_from = dialog.ValidFrom();
  issued = dialog.Issued();
  return true;
}

}  // namespace pel::personnel::paydev
