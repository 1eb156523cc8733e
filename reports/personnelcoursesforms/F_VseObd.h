#pragma once
// The dialog "Výběr všech záznamů nebo za období": all records, or those
// of a range of months within the widest range the report gives. A range
// whose start is after its end never closes the dialog.

#include <QDialog>

#include "core/dates/S_DATE.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pel::reports::personnelcoursesforms {

// The installable dialog of CourseRange.h, shown modally; true on OK, the
// range then the chosen one (unchanged with "Všechny záznamy").
bool ShowAllOrPeriodForm(core::TYPOBDOBI today, core::TYPOBDOBI& from, core::TYPOBDOBI& to);

class TF_VyberVseNeboObdobi : public QDialog {
  Q_OBJECT
 public:
  TF_VyberVseNeboObdobi(QWidget* owner, core::TYPOBDOBI today, core::TYPOBDOBI from, core::TYPOBDOBI to);

  // The range after OK: the spins' with "Záznamy v období", else as given.
  [[nodiscard]] core::TYPOBDOBI From() const { return from_; }
  [[nodiscard]] core::TYPOBDOBI To() const { return to_; }
  // The close check: false after the message when Od is after Do.
  [[nodiscard]] bool FormCloseQuery();

  QGroupBox* gb_VyberObdobi;
  QRadioButton* rb_VsechnyZaznamy;
  QRadioButton* rb_Obdobi;
  QLabel* L_Od;
  QLabel* L_Do;
  QLabel* L_OdMes;
  QLabel* L_DoMes;
  QLabel* L_OdRok;
  QLabel* L_DoRok;
  QSpinBox* se_OdMes;
  QSpinBox* se_DoMes;
  QSpinBox* se_OdRok;
  QSpinBox* se_DoRok;
  QPushButton* b_OK;
  QPushButton* b_Storno;

  void accept() override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void EnablePeriod(bool on);

  core::TYPOBDOBI today_, from_, to_;
};

}  // namespace pel::reports::personnelcoursesforms
