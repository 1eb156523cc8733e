#pragma once
// The small modal dialog "DZDPN počet dnů :" in which the user picks the
// range of a DZDPN query made by hand: days back from now, or two dates.

#include <QDialog>
#include <functional>
#include <string>

#include "clients/zorvik/DzdpnRange.h"

class QComboBox;
class QDateEdit;
class QRadioButton;

namespace pel::clients::zorvik::forms {

class TDZDPNForm : public QDialog {
  Q_OBJECT

 public:
  // `warn` shows a warning owned by the dialog; `now` is the moment as a
  // date-time (days since 30.12.1899).
  TDZDPNForm(std::function<void(const std::string&, const void* owner)> warn, std::function<double()> now,
             QWidget* parent = nullptr);

  [[nodiscard]] bool confirmed() const { return choice_.confirmed; }
  [[nodiscard]] double from() const { return choice_.from; }
  [[nodiscard]] double to() const { return choice_.to; }

  // The date edits to the current day (Od 31 days back) and the days-back
  // mode, as each time the dialog is shown.
  void ResetRange();
  void OkClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void(const std::string&, const void*)> warn_;
  std::function<double()> now_;
  DzdpnRangeChoice choice_;
  QComboBox* days_;
  QRadioButton* by_days_;
  QRadioButton* by_dates_;
  QDateEdit* od_;
  QDateEdit* do_;
};

// Date of a date-time and back (midnight).
[[nodiscard]] QDate DateOfDateTime(double value);
[[nodiscard]] double DateTimeOfDate(const QDate& date);

}  // namespace pel::clients::zorvik::forms
