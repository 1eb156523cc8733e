#pragma once
// "Výběr období": the choice between the current period and a period
// from-to, through ResolvePeriodRange.

#include <QDialog>
#include <string>

#include "core/dates/S_DATE.h"

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class TF_VyberObecObdobi : public QDialog {
  Q_OBJECT
 public:
  TF_VyberObecObdobi(pel::core::TYPOBDOBI from, pel::core::TYPOBDOBI to, pel::core::TYPOBDOBI current,
                     QWidget* parent = nullptr);
  QRadioButton *RbAktualni, *RbObdobi;
  QDateEdit *DtMesicOd, *DtRokOd, *DtMesicDo, *DtRokDo;
  QPushButton *BtOk, *BtStorno;
  // The two chosen months, earlier first.
  void ChosenRange(pel::core::TYPOBDOBI& from, pel::core::TYPOBDOBI& to) const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void enablePickers();
  pel::core::TYPOBDOBI from_, to_, current_;
};

// 1 when a range was chosen (from and to set), -1 when cancelled or refused,
// 0 for a from after to; each refusal is told in the message form.
int ResolvePeriodRange(pel::core::TYPOBDOBI& from, pel::core::TYPOBDOBI& to, pel::core::TYPOBDOBI current);

}  // namespace ui
