#pragma once
// "Zadejte mzdový výměr - datum": the date from which a wage assessment is
// valid and the date it was issued, asked together (the master-file
// editor's bulk action writes them into every chosen employee).

#include <QDialog>

#include "core/dates/S_DATE.h"

class QLineEdit;
class QPushButton;

namespace pel::personnel::paydev {

class TF_EdMzdVymerDat : public QDialog {
  Q_OBJECT
 public:
  TF_EdMzdVymerDat(core::TYPDATUM valid_from, core::TYPDATUM issued, QWidget* parent = nullptr);

  QLineEdit* de_MzdVymerPlatnostOD;
  QLineEdit* de_MzdVymerDatumVystaveni;
  QPushButton* b_OK;
  QPushButton* b_Cancel;

  // The dates of a confirmed dialog.
  [[nodiscard]] core::TYPDATUM ValidFrom() const { return valid_from_; }
  [[nodiscard]] core::TYPDATUM Issued() const { return issued_; }

  // Closing with OK stays open while either text is no date (the message
  // says which); every other close goes without checks.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  core::TYPDATUM valid_from_, issued_;
};

// Shows the dialog over the two dates; true and both replaced when the
// user confirmed two valid dates, else false and both left.
bool EditWageAssessmentDates(core::TYPDATUM& valid_from, core::TYPDATUM& issued, QWidget* parent = nullptr);

}  // namespace pel::personnel::paydev
