#pragma once
// The choice of a month range of the processed year for a report: the
// current month alone or the months "Od" to "Do", both limited to the
// current month; the dialog "Sestava bude vytvořena za období".

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pel::reports {

// A current month of 0 or 1 gives 1 to 1 without asking; otherwise the
// dialog (prefer_current: it opens on "Aktuální měsíc", else on "Období").
// False after "Storno" or closing, the outputs then untouched.
bool AskReportMonthRange(int current_month, int& first_month, int& last_month, bool prefer_current);
// The months "Od" to "Do" of 1 .. last alone, in the dialog "Sestava bude
// vytvořena za měsíce" (no current-month choice). A last month below 2
// gives 1 to 1 without asking; false after "Storno" or closing.
bool ShowMonthsFromToForm(int& first_month, int& last_month);

class TF_VyberObdobi : public QDialog {
  Q_OBJECT
 public:
  TF_VyberObdobi(QWidget* owner, bool prefer_current, int current_month);
  // The months alone, 1 .. highest_month, "Do" set to the highest.
  TF_VyberObdobi(QWidget* owner, int highest_month);

  [[nodiscard]] int FirstMonth() const { return first_; }
  [[nodiscard]] int LastMonth() const { return last_; }

  QGroupBox* gb_VyberObdobi;
  QRadioButton* rb_AktualniMesic;
  QRadioButton* rb_Obdobi;
  QLabel* L_Od;
  QLabel* L_Do;
  QSpinBox* se_Od;
  QSpinBox* se_Do;
  QPushButton* b_OK;
  QPushButton* b_Storno;

  void rb_AktualniMesicClick();
  void rb_ObdobiClick();
  void b_OKClick();

  // "OK" with "Do" before "Od" says so and keeps the dialog open.
  void accept() override;
  // The months alone keep the dialog open on every way out while "Do" is
  // before "Od".
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool RangeTurnedRound();

  int current_;
  bool months_only_ = false;
  int first_ = 1;
  int last_ = 1;
};

}  // namespace pel::reports
