#pragma once
// The employee's remaining holiday of the year in hours and days, and the
// dates of the working-time account ("konto pracovní doby"), from the values
// of the master items they read. Hours turn into days through the shift
// length: not rounded, or to half days (RoundToHalfUnits) when asked.

#include <cstdint>

#include "core/dates/S_DATE.h"

namespace pel::payrolldata {

// The holiday items of the master record (item codes in brackets).
struct THolidayItems {
  std::uint8_t relation_code = 0;  // (5): 3, 4 and 9 cancel the correction
  std::uint8_t relation_kind = 0;  // (19)
  double weekly_hours = 0;         // (28)
  double alternative_shift = 0;    // (30), relation kinds 1, 2 and 22
  double entitlement_days = 0;     // (175)
  double daily_hours = 0;          // (187)
  double entitlement_parts[4] = {};  // (1627, 1631, 1632, 1628)
  double taken_hours = 0;          // (1629)
  double taken_days = 0;           // (1630)
  double correction_hours = 0;     // (1634)
  double second_part_hours = 0;    // (1673)
  double second_part_taken = 0;    // (1674)
};

// The shift length of kind 0 or 1.
[[nodiscard]] double ShiftLength(const THolidayItems& items, int kind);
// Both shift lengths, each as ShiftLength answers it, with the week's shift
// reckoned once: they differ only where the relation kind takes its
// alternative shift.
struct TShiftLengths {
  double of_kind_0 = 0;
  double of_kind_1 = 0;
};
[[nodiscard]] TShiftLengths ShiftLengths(const THolidayItems& items);
// Hours in days at a shift length: 0 without a shift or hours.
[[nodiscard]] double HoursInDays(double hours, double shift, bool half_days);

[[nodiscard]] double HolidayCorrectionHours(const THolidayItems& items);
[[nodiscard]] double HolidayEntitlementHours(const THolidayItems& items);
[[nodiscard]] double RemainingHolidayHoursOfYear(const THolidayItems& items);
[[nodiscard]] double RemainingHolidayHoursOther(const THolidayItems& items);
[[nodiscard]] double HolidayDays175Net(const THolidayItems& items);
[[nodiscard]] double RemainingHolidayDaysOfYear(const THolidayItems& items);
[[nodiscard]] double RemainingHolidayDaysOther(const THolidayItems& items);
[[nodiscard]] double RemainingHolidayOtherToDays(const THolidayItems& items, bool round);
[[nodiscard]] double HoursValueToDays(const THolidayItems& items, bool round, double hours);
[[nodiscard]] double HolidayHours175(const THolidayItems& items);
[[nodiscard]] double DaysToHoursByShift(const THolidayItems& items, double days);
[[nodiscard]] double RemainingHolidayHours175(const THolidayItems& items);

}  // namespace pel::payrolldata
