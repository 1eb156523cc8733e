#pragma once
// The quarter of the processed year a report is made for: only the
// quarters begun by a given month may be chosen, the month's own is
// preselected.

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace pel::reports {

class TF_VyberCtvrtletiRB : public QDialog {
  Q_OBJECT
 public:
  TF_VyberCtvrtletiRB(QWidget* owner, int month);

  // 0 (nothing chosen) or the quarter 1..4.
  [[nodiscard]] std::uint8_t Result() const { return result_; }

  QGroupBox* GB_VyberCtvrtleti;
  QRadioButton* rb_1ctvrtleti;
  QRadioButton* rb_2ctvrtleti;
  QRadioButton* rb_3ctvrtleti;
  QRadioButton* rb_4ctvrtleti;
  QPushButton* b_OK;
  QPushButton* b_Storno;

  void b_OKClick();
  void b_StornoClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::uint8_t result_ = 0;
};

// The dialog for the month shown modally: its result (0 after "Storno" or
// when it cannot be shown).
[[nodiscard]] int ShowQuarterDialog(int month);

}  // namespace pel::reports
