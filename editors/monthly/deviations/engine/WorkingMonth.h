#pragma once
// The working month of one employee: for every day the working-time fund
// of the schedule, whether the day lies inside the employment, which
// deviation occupies it and how many hours are still free; for the month
// the holiday balances. Two layers: the deviations already posted (stored,
// applied once at construction) and the rows of the open grid (entered,
// reset and applied again on every recheck of the employee). Every apply
// answers pass or fail with the Czech text the screen puts on the cell.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::editors::deviations {

// 1 full-day codes, 2 hourly codes, 3 hourly parts of incapacities and
// parental leave, 4 the night-shift indication, 0 codes the month ignores.
[[nodiscard]] std::uint8_t DeviationCodeKind(int code);
[[nodiscard]] bool IsHourlyDayCode(int code);
[[nodiscard]] bool AllowsNoDayCode(int code);
[[nodiscard]] bool IsAnyDayCode(int code);

// What the month reads of the employee's master record and schedule.
struct TWorkingMonthMaster {
  std::int32_t personal_number = 0;     // Y1a
  std::uint8_t activity = 0;            // Y3f
  std::uint8_t work_status = 0;         // Y10d
  std::uint8_t activity_spec = 0;       // Y3e
  std::uint8_t category = 1;            // Y1c
  double agreement_hours = 0;           // Y42b
  int paternity_days = 0;               // Y57g
  int running_incapacity_code = 0;      // Y958b
  int running_sickness_days = 0;        // Y57e
  long double daily_hours = 0;          // the shift length
  core::TYPDATUM employment_start{};    // Y3abc
  core::TYPDATUM employment_end{};      // Y10abc, the first day after it
  core::TYPDATUM entry_date{};          // Y8abc, first day of employment
  int pension_kind = 0;                 // Y56c
  core::TYPDATUM retirement_date{};     // Y56def
  core::TYPDATUM account_from{}, account_to{};  // Y30a, Y30b: the working-time account
  int maternity_remainder = 0;          // Y53b, compared with a day of the month
  core::TYPDATUM parental_allowance_end{};  // Y54nop
  core::TYPDATUM maternity_from{}, maternity_to{};  // Y54ghi, Y54jkl
  core::TYPDATUM parental_from{}, parental_to{};    // Y54abc, Y54def
  long double holiday_hours_of_year = 0;
  long double old_balance_days = 0;     // Y51w
  long double old_balance_days_used = 0;  // Y51v
  long double previous_years_hours = 0;   // Y51b
  long double previous_years_used = 0;    // Y51e
  int holiday_category = 0;             // Y52d
  int custom_variant_code = 0;
  // The schedule's hours and indicator of day 1-31; no schedule when empty.
  std::function<double(int)> schedule_hours;
  std::function<int(int)> schedule_indicator;
};

// A deviation as a document or the monthly items hold it.
struct TDeviationEntry {
  int code = 0;
  int from = 0;  // DenZa
  int to = 0;    // DenKo (the day of an hourly deviation)
  double hours = 0;
  int zvl = 0;
};

class TZamDen {
 public:
  TZamDen(std::uint8_t state, double fund, int count);
  [[nodiscard]] bool SetDeviation(std::uint8_t state, int code, double hours, int zvl, bool entered);
  void Reset();
  [[nodiscard]] bool Accepts(std::uint8_t state) const;

  [[nodiscard]] int Code() const { return code_; }
  void SetCode(int code);
  [[nodiscard]] int BenefitValue() const { return zvl_; }
  [[nodiscard]] std::uint8_t State() const { return state_; }
  [[nodiscard]] std::uint8_t BaseState() const { return base_state_; }
  [[nodiscard]] double Fund() const { return fund_; }
  [[nodiscard]] double FreeHours() const { return free_; }
  [[nodiscard]] double StoredFreeHours() const { return stored_free_; }
  void SetFreeHours(double h) { free_ = h; }
  void SetStoredFreeHours(double h) { stored_free_ = h; }
  [[nodiscard]] bool Locked() const { return locked_; }
  [[nodiscard]] int EnteredCount() const { return entered_count_; }
  [[nodiscard]] bool MealVoucherFreeEntered() const { return meal_entered_; }
  [[nodiscard]] bool MealVoucherFreeStored() const { return meal_stored_; }
  void SetMealVoucherFreeEntered(bool v) { meal_entered_ = v; }
  void SetMealVoucherFreeStored(bool v) { meal_stored_ = v; }

 private:
  void MarkConflict(int code, bool entered);
  void SetAccepts(const char* flags);
  double fund_, stored_free_, free_;
  std::uint8_t base_state_, state_;
  std::array<bool, 7> accept_{};
  bool locked_ = false;
  int entered_count_, stored_count_;
  int code_ = -1;
  bool meal_entered_ = true, meal_stored_ = true;
  int zvl_ = 0;
};

class TPracovMes {
 public:
  // master null or more than 31 days: the warning, and the month stays
  // unloaded.
  TPracovMes(const TWorkingMonthMaster* master, int days_in_month, int month, int year,
             double actual_daily_time, const std::vector<TDeviationEntry>* stored);

  [[nodiscard]] bool Loaded() const { return loaded_; }
  [[nodiscard]] std::int32_t PersonalNumber() const { return master_ ? master_->personal_number : 0; }
  [[nodiscard]] int DaysInMonth() const { return days_; }
  [[nodiscard]] int Month() const { return month_; }
  [[nodiscard]] int Year() const { return year_; }
  [[nodiscard]] const TWorkingMonthMaster* Master() const { return master_; }

  [[nodiscard]] TZamDen* Day(int day) const;
  [[nodiscard]] double DayFund(int day) const;
  [[nodiscard]] double DayFreeHours(int day) const;
  [[nodiscard]] bool IsHoliday(int day) const;
  [[nodiscard]] int DayCode(int day) const;
  [[nodiscard]] std::uint8_t DayState(int day) const;
  [[nodiscard]] bool DayMealVoucherFreeEntered(int day) const;
  [[nodiscard]] bool DayMealVoucherFreeStored(int day) const;
  [[nodiscard]] double ScheduledHours(int day) const;
  [[nodiscard]] bool IsScheduleHoliday(int day) const;

  bool LoadFullDayDeviation(int from, int to, int code, std::uint8_t state, int zvl, std::string& message,
                            std::size_t capacity = 255);
  bool EnterFullDayDeviation(int from, int to, int code, std::uint8_t state, int zvl, std::string& message,
                             std::size_t capacity = 255);
  bool LoadHourlyDeviation(int day, int from, double hours, int code, std::uint8_t state, int zvl,
                           std::string& message, std::size_t capacity = 255);
  bool EnterHourlyDeviation(int day, int from, double hours, int code, std::uint8_t state, int zvl,
                            std::string& message, std::size_t capacity = 255);
  bool CheckLinkedContinuation(int from, int day, int code, int zvl, bool entered, std::string& message,
                               std::size_t capacity = 255);
  [[nodiscard]] bool FindBlockedDay(std::uint8_t state, int first, int last, int& day) const;
  void ResetEnteredDeviations();
  [[nodiscard]] bool IsContinuationOf(int day, int code) const;
  [[nodiscard]] static bool IsNotContinuationCode(int code);
  [[nodiscard]] bool PaternityLeaveRunning() const;
  [[nodiscard]] bool SplitHolidayDays(int from, int to, long double& hours, long double& old_days,
                                      double old_left) const;
  [[nodiscard]] int LastContinuableDay(int code, int start) const;
  [[nodiscard]] bool CanContinueIntoNextMonth(int code, int last_day) const;
  [[nodiscard]] double FreeHoursOfRange(int from, int to) const;
  // The walk over days 1..count for the first free day after a run of the
  // code's family (hourly days end the run unless allowed); -1 when none.
  [[nodiscard]] int FirstDayAfterContinuable(int code, int reference_day, int count, bool allow_hourly) const;
  // Every such day appended as text; true when one was.
  bool AddContinuationEndDays(std::vector<std::string>& list, int code, bool allow_hourly, int count,
                              int reference_day) const;
  // Linked paternity offers "33" alone; of the rest only whole-day
  // incapacities walk as above.
  bool AddSicknessContinuationDays(std::vector<std::string>& list, int code, bool allow_hourly, int count,
                                   int reference_day, int zvl) const;

  // Employment dates as kept (day 0: the employment covers that month end).
  [[nodiscard]] const core::TYPDATUM& EmploymentStart() const { return start_; }
  [[nodiscard]] const core::TYPDATUM& EmploymentEnd() const { return end_; }
  [[nodiscard]] bool PaternityTaken() const { return paternity_taken_; }
  [[nodiscard]] double ActualDailyTime() const { return actual_daily_; }
  [[nodiscard]] int StoredDeviationCount() const { return stored_count_; }
  [[nodiscard]] int maternity_first() const { return maternity_first_; }
  [[nodiscard]] int maternity_last() const { return maternity_last_; }
  [[nodiscard]] int parental_first() const { return parental_first_; }
  [[nodiscard]] int parental_last() const { return parental_last_; }
  [[nodiscard]] const std::string& LastMark() const { return last_mark_; }
  [[nodiscard]] const std::string& MaternityMark() const { return maternity_mark_; }
  [[nodiscard]] const std::string& ParentalMark() const { return parental_mark_; }

  // The employee's figures as the month panel shows them.
  [[nodiscard]] std::string KindOfActivityText() const;
  [[nodiscard]] std::string ActivitySpecText() const;
  [[nodiscard]] std::string CategoryText() const;
  [[nodiscard]] std::string WorkStatusText() const;
  [[nodiscard]] std::string AgreementHoursText() const;
  [[nodiscard]] std::string StoredDeviationCountText() const;

  // Holiday balances.
  long double holiday_hours_of_year = 0;
  long double old_balance_days = 0;
  long double previous_years_hours = 0;
  long double old_days_drawn_entered = 0;
  long double old_days_drawn_stored = 0;
  double hours_drawn_stored = 0;
  double hours_drawn_entered = 0;
  double zvl_hours_stored = 0;
  double zvl_hours_entered = 0;
  // Rows of the grid rechecked last (shown by the month panel).
  int entered_deviation_count = 0;

 private:
  bool ApplyFullDayDeviation(int from, int to, int code, std::uint8_t state, int zvl, bool entered,
                             std::string& message, std::size_t capacity);
  bool ApplyHourlyDeviation(int day, int from, double hours, int code, std::uint8_t state, int zvl,
                            bool entered, std::string& message, std::size_t capacity);
  void LoadStoredDeviations(const std::vector<TDeviationEntry>* stored);
  [[nodiscard]] core::TYPDATUM DateOf(int day) const;

  const TWorkingMonthMaster* master_;
  int days_ = 0, month_ = 0, year_ = 0;
  double actual_daily_ = 0;
  core::TYPDATUM start_{}, end_{};
  std::array<std::unique_ptr<TZamDen>, 33> slots_{};
  bool loaded_ = false;
  bool paternity_taken_ = false;
  int stored_count_ = 0;
  int maternity_first_ = 0, maternity_last_ = 0, parental_first_ = 0, parental_last_ = 0;
  std::string maternity_mark_, parental_mark_, last_mark_;
};

// Removes the day texts outside the employment from a day list (all of
// them when it starts after or ended before the month; "32" when it ends
// in the month).
void RemoveDaysOutsideEmployment(std::vector<std::string>& list, const TPracovMes& month);

// The refusal of a day past the month's last (29-31 in February, the 31st
// in a month of 30), for a whole-day or an hourly deviation.
[[nodiscard]] std::string DayPastMonthEndMessage(int day, int days_in_month, bool hourly);

// Empty message: the holiday may be entered.
void CheckHolidayEntitlement(const TPracovMes& month, bool show, int code, double requested_hours,
                             std::string& message);

// The months of the employees one screen visits, one per personal number.
class TSezPracovMes {
 public:
  TSezPracovMes(int month, int year, int days_in_month) : month_(month), year_(year), days_(days_in_month) {}
  [[nodiscard]] TPracovMes* FindByPersonalNumber(std::int32_t number) const;
  [[nodiscard]] int IndexOfPersonalNumber(std::int32_t number) const;
  // The employee's month, built when missing or when its last construction
  // failed; null when it cannot be built.
  TPracovMes* GetMonth(const TWorkingMonthMaster* master, const std::vector<TDeviationEntry>* stored,
                       double actual_daily_time);
  [[nodiscard]] int Count() const { return static_cast<int>(months_.size()); }
  void SetDaysInMonth(int days) { days_ = days; }

 private:
  int month_, year_, days_;
  std::vector<std::unique_ptr<TPracovMes>> months_;
};

}  // namespace pel::editors::deviations
