/*
 * Turns the stored holiday figures of one employee into remainders, totals, a valuation rate and
 * an amount. HolidayFactsOf alone reads the master record; the other functions work on the copied
 * facts and build on each other, from the single remainders up to the totals. The 2020 remainder
 * is kept in days and the rest in hours, so the daily working time links the two. Intermediate
 * results are narrowed by R48, which makes the order of the steps part of the result.
 */
#include "reports/timeholiday/HolidayOverview.h"

#include <algorithm>

#include "core/text/S_NUM.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/holiday/HolidayEntitlement.h"

namespace pel::reports {

namespace {

// Every step keeps the precision of the stored reals the figures come from.
double R48(double v) { return core::StoreAsReal48(v); }
// Cuts a negative value to 0, so an overdrawn part does not reduce the others.
double Pos(double v) { return v > 0 ? v : 0; }

double Additional(const THolidayFacts& f, bool zero_additional) { return zero_additional ? 0 : f.additional; }

// This year's basic entitlement less the reduction and everything taken.
double BasicAfterTaken(const THolidayFacts& f) {
  // May be negative: 160 hours of entitlement with 170 taken give -10, the shortfall that the
  // additional holiday then has to cover.
  return R48(f.entitlement + f.adjustment + f.transfer - AbsenceReductionHours(f) - Pos(f.taken));
}

}  // namespace

THolidayFacts HolidayFactsOf(master::Type_Kmen_obj& e) {
  THolidayFacts f;
  f.entitlement = e.ItemValue("Y51a");
  f.adjustment = e.ItemValue("Y51h");
  f.additional = e.ItemValue("Y51c");
  f.transfer = e.ItemValue("Y51j");
  f.reduction = e.ItemValue("Y51g");
  f.taken = e.ItemValue("Y51d");
  f.previous_years = e.ItemValue("Y51b");
  f.previous_taken = e.ItemValue("Y51e");
  f.remainder2020 = e.ItemValue("Y51w");
  f.taken2020 = e.ItemValue("Y51v");
  f.daily_hours = e.ItemValue("Y52e");
  f.weekly_hours = e.ItemValue("Y5a");
  f.processing_category = e.ItemByte("Y1c");
  return f;
}

double DailyWorkingHours(const THolidayFacts& f) {
  // A stored daily time wins; otherwise a fifth of the week is used, 38.75 hours giving 7.75.
  // Without either the result is 0, which callers must not divide by.
  if (f.daily_hours > 0) return f.daily_hours;
  return R48(core::RoundReal(2, f.weekly_hours / 5));
}

double Remaining2020Days(const THolidayFacts& f) {
  return R48(payrolldata::RoundToHalfUnits(R48(Pos(f.remainder2020 - f.taken2020))));
}

double RemainingPreviousYearsHours(const THolidayFacts& f) { return R48(Pos(f.previous_years - f.previous_taken)); }

double Remaining2020Hours(const THolidayFacts& f) {
  // The days are already rounded to halves before they are converted: 3.5 days of 7.5 hours are
  // 26.25 hours.
  return R48(core::RoundReal(2, Remaining2020Days(f) * DailyWorkingHours(f)));
}

double AbsenceReductionHours(const THolidayFacts& f) {
  const auto c = f.processing_category;
  return c == 3 || c == 4 || c == 9 ? 0 : f.reduction;
}

double RemainingThisYearHours(const THolidayFacts& f, THolidayMode mode) {
  const double a = Additional(f, mode.zero_additional);
  if (!mode.basic_first) {
    // Only what exceeds the additional holiday is charged here: 160 hours of entitlement, 40
    // additional and 50 taken leave 150. The cut at 0 keeps a smaller `taken` from increasing the
    // entitlement.
    return R48(f.entitlement + f.adjustment + f.transfer - AbsenceReductionHours(f) - Pos(f.taken - a));
  }
  const double v = BasicAfterTaken(f);
  if (v >= 0) return v;
  // The additional holiday covers the shortfall first. With 160 and 40 hours, 170 taken give 0
  // here, while 210 taken give -10, the part nothing covers.
  const double over = R48(v + a);
  return over >= 0 ? 0 : over;
}

double RemainingAdditionalHours(const THolidayFacts& f, THolidayMode mode) {
  if (mode.zero_additional) return 0;
  const double a = f.additional;
  if (mode.basic_first) {
    const double v = BasicAfterTaken(f);
    // Counterpart of the basic-first branch in RemainingThisYearHours: a shortfall of 10 leaves 30
    // of 40 additional hours, and one above 40 leaves 0.
    return v >= 0 ? a : R48(Pos(a + v));
  }
  // While a 2020 remainder is left the additional holiday is not drawn.
  return R48(Pos(Remaining2020Days(f) > 0 ? a : a - f.taken));
}

double RemainingHoursExcept2020(const THolidayFacts& f, bool zero_additional) {
  const THolidayMode mode{zero_additional, false};
  return R48(RemainingAdditionalHours(f, mode) + RemainingPreviousYearsHours(f) + RemainingThisYearHours(f, mode));
}

double TotalRemainingHours(const THolidayFacts& f, bool zero_additional) {
  return R48(RemainingHoursExcept2020(f, zero_additional) + Remaining2020Hours(f));
}

double TotalRemainingDays(const THolidayFacts& f, bool zero_additional) {
  const double daily = DailyWorkingHours(f);
  // The negated test also catches a NaN.
  if (!(daily > 0)) return 0;
  const double quotient = R48(RemainingHoursExcept2020(f, zero_additional) / daily);
  // A negative quotient keeps its whole part: the half-day rounding only
  // ever lowers it toward zero.
  return R48(payrolldata::RoundToHalfUnits(quotient) + Remaining2020Days(f));
}

bool HasUnusedHoliday(const THolidayFacts& f, bool zero_additional) {
  const THolidayMode mode{zero_additional, false};
  // The parts are netted: 10 overdrawn hours outweigh 8 hours left from previous years.
  return RemainingThisYearHours(f, mode) + Remaining2020Days(f) + RemainingAdditionalHours(f, mode) +
             RemainingPreviousYearsHours(f) >
         0;
}

bool HasHolidayFigures(const THolidayFacts& f) {
  return f.entitlement != 0 || f.remainder2020 != 0 || f.previous_years != 0 || f.adjustment != 0 ||
         f.transfer != 0;
}

double HolidayAverageRate(const THolidayFacts& f, bool zero_additional, THolidayValuationState state,
                          double current_average, double next_average, double quarter_average) {
  const double next = next_average != 0 ? next_average : quarter_average;
  // Comes before the test for unused holiday, so December has a rate even when nothing is left.
  if (state.state_out && state.month == 12) return next;
  // The 2020 remainder enters this test in days.
  if (HasUnusedHoliday(f, zero_additional)) {
    if (state.state_out && (state.month == 3 || state.month == 6 || state.month == 9)) return next;
    return current_average;
  }
  return 0;
}

std::int64_t HolidayAccrualAmount(const THolidayFacts& f, bool zero_additional, double rate) {
  const THolidayMode mode{zero_additional, false};
  // Hours left from previous years are not part of the amount. The product is rounded once, at the
  // end: 10 hours at 20.25 are 202.5 and give 202.
  const double hours =
      R48(RemainingThisYearHours(f, mode) + RemainingAdditionalHours(f, mode) + Remaining2020Hours(f));
  return core::RoundHalfEvenToInt64(static_cast<long double>(hours) * rate);
}

}  // namespace pel::reports
