#pragma once
// The holiday arithmetic of the holiday overview over the figures of one
// master record: what is left of this year's entitlement, of the additional
// holiday, of the previous years and of the 2020 remainder, in hours and in
// days through the daily working time, and the value of what is unused.
// Plain facts in, plain numbers out; the view reads the facts.

#include <cstdint>

#include "reports/frame/report_fwd.h"

namespace pel::reports {

struct THolidayFacts {
  double entitlement = 0;        // 51a, hours
  double adjustment = 0;         // 51h, hours
  double additional = 0;         // 51c, hours
  double transfer = 0;           // 51j, hours
  double reduction = 0;          // 51g, hours
  double taken = 0;              // 51d, hours
  double previous_years = 0;     // 51b, hours
  double previous_taken = 0;     // 51e, hours
  double remainder2020 = 0;      // 51w, days
  double taken2020 = 0;          // 51v, days
  double daily_hours = 0;        // 52e
  double weekly_hours = 0;       // 5a
  std::uint8_t processing_category = 0;  // 1c
};

// How a run counts: additional holiday as 0, taken hours charged to the
// basic entitlement before the additional holiday.
struct THolidayMode {
  bool zero_additional = false;
  bool basic_first = false;
};

[[nodiscard]] THolidayFacts HolidayFactsOf(master::Type_Kmen_obj& e);

[[nodiscard]] double DailyWorkingHours(const THolidayFacts& f);
[[nodiscard]] double Remaining2020Days(const THolidayFacts& f);
[[nodiscard]] double RemainingPreviousYearsHours(const THolidayFacts& f);
[[nodiscard]] double Remaining2020Hours(const THolidayFacts& f);
[[nodiscard]] double AbsenceReductionHours(const THolidayFacts& f);
[[nodiscard]] double RemainingThisYearHours(const THolidayFacts& f, THolidayMode mode);
[[nodiscard]] double RemainingAdditionalHours(const THolidayFacts& f, THolidayMode mode);
// Both always in the default mode (the additional holiday drawn first).
[[nodiscard]] double TotalRemainingHours(const THolidayFacts& f, bool zero_additional);
[[nodiscard]] double RemainingHoursExcept2020(const THolidayFacts& f, bool zero_additional);
// 0 without a daily working time: nothing is divided by it.
[[nodiscard]] double TotalRemainingDays(const THolidayFacts& f, bool zero_additional);

// What the company's state asks of the valuation.
struct THolidayValuationState {
  bool state_out = false;  // "P020" "O"
  int month = 0;           // "P016"
};
// The hourly average the unused holiday is valued at: the next period's
// average at the year's and the quarters' ends after the computation (its
// fallback `quarter_average` when it is 0), else the current one; 0 when
// nothing is left outside December.
[[nodiscard]] double HolidayAverageRate(const THolidayFacts& f, bool zero_additional, THolidayValuationState state,
                                        double current_average, double next_average, double quarter_average);
// (this year + additional + 2020 hours) x rate, whole crowns, halves to even.
[[nodiscard]] std::int64_t HolidayAccrualAmount(const THolidayFacts& f, bool zero_additional, double rate);

// Whether an employee has anything left (the only-unused choice).
[[nodiscard]] bool HasUnusedHoliday(const THolidayFacts& f, bool zero_additional);
// Whether any of the stored entitlement figures is filled.
[[nodiscard]] bool HasHolidayFigures(const THolidayFacts& f);

}  // namespace pel::reports
