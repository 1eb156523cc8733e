#pragma once
// "Výběr:  Od období - Do období": a range of months between two bounds the
// caller fixes, picked from two lists of "MM/RRRR".

#include <QDialog>
#include <string>

#include "core/dates/S_DATE.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ui {

class TF_OdObdDoObd : public QDialog {
  Q_OBJECT
 public:
  TF_OdObdDoObd(const std::string& caption, pel::core::TYPOBDOBI lower, pel::core::TYPOBDOBI upper,
                pel::core::TYPOBDOBI from, pel::core::TYPOBDOBI to, QWidget* parent = nullptr);
  QLabel* L_Nadpis;
  QComboBox *cb_OdObdobi, *cb_DoObdobi;
  QPushButton *b_OK, *b_Storno;
  [[nodiscard]] pel::core::TYPOBDOBI From() const { return from_; }
  [[nodiscard]] pel::core::TYPOBDOBI To() const { return to_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  // 2 until OK is pressed, then 6: from then on the dialog closes only
  // with a valid pair, whichever button closes it.
  int pressed_ = 2;
  pel::core::TYPOBDOBI from_, to_;
};

// True when the user confirmed; from and to then hold the choice.
bool ShowPeriodRangeForm(const std::string& caption, pel::core::TYPOBDOBI& from, pel::core::TYPOBDOBI& to,
                         pel::core::TYPOBDOBI lower, pel::core::TYPOBDOBI upper);

}  // namespace ui
