#pragma once
// The dialog "Vyberte měsíc" of the confirmations that may be made for the
// January after the processed year: the allowed months 1 to 12 by number
// and month 13 as "01/" with the next year.

#include <QDialog>

#include "reports/taxdeclarations/MonthChoice13.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace pel::reports::taxdecl {

class TF_VyberMesic13 : public QDialog {
  Q_OBJECT
 public:
  TF_VyberMesic13(QWidget* owner, const TAllowedMonths13& allowed, int year, int current_month);

  // The month "OK" chose; the current month until then.
  [[nodiscard]] int ChosenMonth() const { return chosen_; }

  QGroupBox* gb_VyberMesic;
  QRadioButton* rb_AktualniMesic;
  QLabel* P_AktMes;
  QRadioButton* rb_OstatniMes;
  QComboBox* cb_Mesic;
  QPushButton* b_OK;
  QPushButton* b_Storno;

  void rb_AktualniMesicClick();
  void rb_OstatniMesClick();
  void b_OKClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  int current_;
  int chosen_;
};

// Installs the dialog as the month choice of the report units.
void InstallMonth13Dialog();

}  // namespace pel::reports::taxdecl
