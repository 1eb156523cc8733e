/*
 * Derives remaining holiday from the item values alone, without changing them. Hours are settled
 * first, as entitlement less correction less holiday taken, and then divided by a shift length;
 * the functions for item 175 start from days and multiply instead. Kind 0 ignores the alternative
 * shift, kind 1 uses it where the relation allows, so the same hours can give different days.
 */
#include "payrolldata/holiday/HolidayRemainders.h"

#include <algorithm>
#include <string>

#include "core/statutory/statutory_values.h"
#include "payrolldata/holiday/HolidayEntitlement.h"

namespace pel::payrolldata {

double ShiftLength(const THolidayItems& it, int kind) {
  return DailyWorkingHours(it.relation_kind, kind, it.daily_hours, it.weekly_hours, it.alternative_shift);
}

TShiftLengths ShiftLengths(const THolidayItems& it) {
  const double first = ShiftLength(it, 0);
  // Outside the alternative shift kind 1 takes the stored shift or the
  // week's, which is the first one when it is above 0.
  return {first, DailyWorkingHours(it.relation_kind, 1, first > 0 ? first : it.daily_hours, it.weekly_hours,
                                   it.alternative_shift)};
}

// Unlike HolidayHoursToDays, the result without half days is left unrounded.
double HoursInDays(double hours, double shift, bool half_days) {
  if (shift == 0 || hours <= 0) return 0;
  return half_days ? RoundToHalfUnits(hours / shift) : hours / shift;
}

// The test reads relation_code, not relation_kind, which decides the shift length.
double HolidayCorrectionHours(const THolidayItems& it) {
  return it.relation_code == 3 || it.relation_code == 4 || it.relation_code == 9 ? 0 : it.correction_hours;
}

double HolidayEntitlementHours(const THolidayItems& it) {
  return it.entitlement_parts[0] + it.entitlement_parts[1] + it.entitlement_parts[2] + it.entitlement_parts[3] -
         HolidayCorrectionHours(it);
}

// Can fall below zero when more was taken than granted: 100 less 120 gives -20 hours, which the
// conversion to days answers with 0. A negative taken value counts as 0.
double RemainingHolidayHoursOfYear(const THolidayItems& it) {
  return HolidayEntitlementHours(it) - std::max(it.taken_hours, 0.0);
}

double RemainingHolidayHoursOther(const THolidayItems& it) {
  return std::max(it.second_part_hours - it.second_part_taken, 0.0);
}

double HolidayDays175Net(const THolidayItems& it) { return std::max(it.entitlement_days - it.taken_days, 0.0); }

double RemainingHolidayDaysOfYear(const THolidayItems& it) {
  return HoursInDays(RemainingHolidayHoursOfYear(it), ShiftLength(it, 0), false);
}

double RemainingHolidayDaysOther(const THolidayItems& it) {
  return HoursInDays(RemainingHolidayHoursOther(it), ShiftLength(it, 0), false);
}

// Uses the shift of kind 1, where RemainingHolidayDaysOther takes kind 0 for the same hours.
double RemainingHolidayOtherToDays(const THolidayItems& it, bool round) {
  return HoursInDays(RemainingHolidayHoursOther(it), ShiftLength(it, 1), round);
}

double HoursValueToDays(const THolidayItems& it, bool round, double hours) {
  return HoursInDays(hours, ShiftLength(it, 1), round);
}

// Takes the full entitlement days; RemainingHolidayHours175 first deducts the days taken.
double HolidayHours175(const THolidayItems& it) {
  return it.entitlement_days > 0 ? it.entitlement_days * ShiftLength(it, 0) : 0;
}

double DaysToHoursByShift(const THolidayItems& it, double days) {
  return days > 0 ? days * DailyWorkingHours(0, 0, it.daily_hours, it.weekly_hours, 0) : 0;
}

double RemainingHolidayHours175(const THolidayItems& it) { return DaysToHoursByShift(it, HolidayDays175Net(it)); }

}  // namespace pel::payrolldata
