#pragma once
// Holiday entitlement of the processing year in hours, the average weekly
// working time it rests on, the reduction for absence, and the small
// conversions between holiday days and hours.

#include <array>
#include <cstdint>
#include <optional>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenRecord.h"

namespace pel::payrolldata {

// Days of annual holiday of a holiday category; categories without a rule
// (5 and unknown ones) keep the given days. p321_days: company parameter P321.
[[nodiscard]] double AnnualHolidayDaysByCategory(int category, double days, double p321_days);

// Days of statutory holiday: 40 for holiday category 1, 25 where the kind
// of organisation (company parameter P004) is 1-3, 20 otherwise.
[[nodiscard]] double StatutoryHolidayDays(int holiday_category, int organisation_kind);

// The day-weighted average of a monthly value over the part of the year the
// entitlement covers (first day start_day.start_month, last day
// end_day.end_month): months before `month` weigh with their value in
// `stored` (index month - 1), the others with `current`. Unrounded, as the
// payroll program rounds hours and the console hundredths their own way;
// nothing when the period holds no day.
[[nodiscard]] std::optional<double> HolidayWeightedAverage(const std::array<double, 12>& stored, double current,
                                                           int month, int start_day, int start_month,
                                                           int end_day, int end_month,
                                                           const std::array<int, 12>& month_days);

// The work an entitlement counts, in the unit of `weekly`: nothing below
// four weeks of work; from twelve weeks on the non-worked time is added, at
// most twenty weeks of it.
[[nodiscard]] std::optional<double> CountedHolidayWork(double worked, double not_worked, double weekly);

// What the company parameters decide.
struct THolidayCompany {
  int year = 0;
  int month = 0;
  bool state_out = false;   // the period is after computation
  double p321_days = 0;     // annual days of holiday category 2
  int p004 = 0;             // kind of organisation (1-3: 25 statutory days)
  int p913 = 0;             // 0: the computed reduction is used
};

struct THolidayInput {
  int mode = 0;  // 0 none, 1 from the processing month, 2 from the next month
  int work_status = 0;
  int processing_category = 0;
  int exit_month = 0;
  int holiday_category = 0;
  core::TYPDATUM entry{};
  core::TYPDATUM exit{};
  int exit_reason = 0;
  double worked = 0;
  double not_worked = 0;
  double absence = 0;
  core::TYPDATUM status3_end{};
  double actual_weekly = 0;
  double daily = 0;
  int relation_code = 0;
};

struct THolidayState {
  std::array<double, 12> weekly{};  // in/out: weekly time of months 1-12
  double average_weekly = 0;        // out
  double reduction_used = 0;        // in/out
  double reduction_computed = 0;    // out
  double annual_days = 0;           // in/out
  double entitlement = 0;           // out
  double category7 = 0;             // out
  double statutory = 0;             // out
};

// False after the message "Chyba při stanovení nároku na dovolenou" when
// the computation fails; true also when the employee has no entitlement.
[[nodiscard]] bool ComputeHolidayEntitlement(const THolidayInput& in, const THolidayCompany& company,
                                             THolidayState& state);
// The same on a master record; nothing is written when it fails.
[[nodiscard]] bool ComputeEmployeeHolidayEntitlement(int mode, master::KmenRecord& record,
                                                     bool write_additional, const THolidayCompany& company);

[[nodiscard]] double DailyWorkingHours(int relation_code, int flag, double stored_daily, double weekly,
                                       double alternative);
[[nodiscard]] double HolidayHoursToDays(bool half_days, int relation_code, int flag, double hours,
                                        double stored_daily, double weekly, double alternative);
[[nodiscard]] double RoundToHalfUnits(double x);

}  // namespace pel::payrolldata
