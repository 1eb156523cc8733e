/*
 * Lets the user edit two dates as text and hands them back only as a pair. EditWageAssessmentDates
 * builds the dialog from the caller's dates and runs it modally. The OK button leads to TryAccept,
 * which parses both fields, stores the results in the members and closes the dialog. The caller's
 * variables are written last, from those members.
 */
#include "mainwindow/forms/F_InpPeVymerDat.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"

namespace pel::mainwindow {

namespace {

// "DD.MM.RRRR"; an empty text and "00.00.0000" are the empty date.
bool ReadDate(const QString& text, core::TYPDATUM& date) {
  const std::string t = text.trimmed().toStdString();
  if (t.empty() || t == "00.00.0000") {
    date = {};
    return true;
  }
  return core::DotTextToDate(t, false, date);
}

// Counterpart of ReadDate: the empty date appears as "00.00.0000", which ReadDate turns back into
// the empty date, so confirming an untouched field keeps it empty.
QString Shown(core::TYPDATUM date) {
  return date == core::TYPDATUM{} ? QStringLiteral("00.00.0000") : QString::fromStdString(core::DateToDotText(date));
}

}  // namespace

TF_EdMzdVymerDat::TF_EdMzdVymerDat(core::TYPDATUM valid_from, core::TYPDATUM issued, QWidget* parent)
    : QDialog(parent), valid_from_(valid_from), issued_(issued) {
  setObjectName(QStringLiteral("F_EdMzdVymerDat"));
  setWindowTitle(QString::fromUtf8("Zadejte mzdový výměr - datum"));
  auto* outer = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // The dialog is the Qt parent of the fields and buttons and deletes them with itself.
  de_MzdVymerPlatnostOD = new QLineEdit(Shown(valid_from), this);
  de_MzdVymerPlatnostOD->setObjectName(QStringLiteral("de_MzdVymerPlatnostOD"));
  de_MzdVymerDatumVystaveni = new QLineEdit(Shown(issued), this);
  de_MzdVymerDatumVystaveni->setObjectName(QStringLiteral("de_MzdVymerDatumVystaveni"));
  for (QLineEdit* e : {de_MzdVymerPlatnostOD, de_MzdVymerDatumVystaveni}) e->setMaxLength(10);
  form->addRow(QString::fromUtf8("Mzdový výměr: Platnost od"), de_MzdVymerPlatnostOD);
  form->addRow(QString::fromUtf8("Mzdový výměr: Vystaven"), de_MzdVymerDatumVystaveni);
  outer->addLayout(form);
  auto* buttons = new QHBoxLayout;
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_Cancel = new QPushButton(QStringLiteral("Storno"), this);
  b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
  buttons->addStretch();
  buttons->addWidget(b_OK);
  buttons->addWidget(b_Cancel);
  outer->addLayout(buttons);
  // OK must not be connected to accept directly, or the dialog would close before the texts are
  // checked.
  connect(b_OK, &QPushButton::clicked, this, [this] { (void)TryAccept(); });
  connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TF_EdMzdVymerDat::TryAccept() {
  // Parsing goes into locals, so a good first date followed by a bad second one leaves both
  // members as they were.
  core::TYPDATUM from{}, issued{};
  if (!ReadDate(de_MzdVymerPlatnostOD->text(), from)) {
    (void)core::InformOk("Chyba", "Datum platnosti není správně: " + de_MzdVymerPlatnostOD->text().toStdString());
    return false;
  }
  if (!ReadDate(de_MzdVymerDatumVystaveni->text(), issued)) {
    (void)core::InformOk("Chyba",
                         "Datum vystavení není správně: " + de_MzdVymerDatumVystaveni->text().toStdString());
    return false;
  }
  valid_from_ = from;
  issued_ = issued;
  accept();
  return true;
}

bool EditWageAssessmentDates(core::TYPDATUM& valid_from, core::TYPDATUM& issued) {
  TF_EdMzdVymerDat dialog(valid_from, issued);
  // Escape or closing the window also ends in rejection, just like Storno.
  if (dialog.exec() != QDialog::Accepted) return false;
  valid_from = dialog.ValidFrom();
  issued = dialog.Issued();
  return true;
}

}  // namespace pel::mainwindow
