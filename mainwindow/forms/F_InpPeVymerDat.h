#pragma once
// The wage-assessment dates dialog: the date from which a wage assessment
// is valid and the date on which it was issued, each typed as DD.MM.RRRR.
#include <QDialog>

#include "core/dates/S_DATE.h"

class QLineEdit;
class QPushButton;

namespace pel::mainwindow {

class TF_EdMzdVymerDat : public QDialog {
 public:
  TF_EdMzdVymerDat(core::TYPDATUM valid_from, core::TYPDATUM issued, QWidget* parent = nullptr);
  // OK closes only when both texts are dates (an empty text is the empty
  // date); otherwise it says which one is wrong and stays open.
  bool TryAccept();
  [[nodiscard]] core::TYPDATUM ValidFrom() const { return valid_from_; }
  [[nodiscard]] core::TYPDATUM Issued() const { return issued_; }

  QLineEdit* de_MzdVymerPlatnostOD;
  QLineEdit* de_MzdVymerDatumVystaveni;
  QPushButton* b_OK;
  QPushButton* b_Cancel;

 private:
  core::TYPDATUM valid_from_{};
  core::TYPDATUM issued_{};
};

// Shows the dialog over the given dates; true with both dates replaced when
// the user confirmed, false with them left otherwise.
bool EditWageAssessmentDates(core::TYPDATUM& valid_from, core::TYPDATUM& issued);

}  // namespace pel::mainwindow
