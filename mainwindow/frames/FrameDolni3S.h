#pragma once
// The month calendar strip below the deviation screens: one cell per day of
// the processed month with an hour bar, day numbers coloured by the kind of
// day, letter marks over ranges of days, a dotted stroke over the days that
// do not count for meal vouchers, and the employee's holiday balances and
// other figures. It only draws what the list screen hands it.

#include <QFrame>
#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QStatusBar;

namespace pel::mainwindow {

class TFrameDolni3S : public QFrame {
  Q_OBJECT
 public:
  explicit TFrameDolni3S(QWidget* owner = nullptr);

  static constexpr int kDays = 33;  // 0 previous month, 1-31, 32 next month
  std::array<QLabel*, kDays> DayLabels{};
  std::array<QFrame*, kDays> DayCells{};
  std::array<QFrame*, kDays> HourBars{};
  std::array<QLabel*, kDays> LetterMarks{};  // 1-31 used
  std::array<QFrame*, kDays> StrokeMarks{};  // 1-31 used
  QLabel *LbDovolena, *LbHodLonska, *LbDnyPredLonska, *LBStravenky, *LPracSt, *LOdchCount, *LabelOtcovska, *LDruhCin,
      *LSpecPP, *LKat, *LbDPP;
  QLabel* LbOdch = nullptr;  // the caption of LOdchCount
  QWidget* PMes;  // the month part: the strip and the employee's figures
  QCheckBox* ChbFiltrujZrusene;
  QStatusBar* StatBar;
  QLabel *PanelPosition, *PanelMessage, *PanelNote;
  std::function<void(QObject* sender)> OnFilter;

  [[nodiscard]] int Year() const { return year_; }
  [[nodiscard]] int Month() const { return month_; }
  [[nodiscard]] int DaysOfMonth() const { return days_; }

  void SetDay(int day, const QColor& bar, Qt::BrushStyle brush, const QColor& label, double hours,
              const std::string& hint, bool stroke);
  void ShowDay(int day, bool visible);
  void SetDayStroke(int day, bool shown);
  void ShowDayMarks(int first, int last, const std::string& text, const QColor& colour);
  void SetDayMarks(int first, int last, const std::string& text, const QColor& colour);
  void SetHolidayBalances(double this_year, double last_year, double year_before);
  void ShowPaternityMark(bool visible);
  void AktPozRadek(int row, int count);
  void SetStatusMessage(const std::string& text);
  void SetStatusNote(const std::string& text);

 private:
  int year_ = 0, month_ = 0, days_ = 0;
};

// Registers "TFrameDolni3S" with the grid form's frame factory.
void RegisterCalendarFrame();
void UnregisterCalendarFrame();

}  // namespace pel::mainwindow
