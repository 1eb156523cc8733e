/*
 * Checks how holiday hours become days, and days hours, on THolidayItems filled by hand, so
 * neither a master record nor definition files are needed. The first test changes one set of items
 * step by step, and its later expectations rest on the earlier assignments. The second holds
 * ShiftLengths, which answers both kinds at once, against separate calls of ShiftLength.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "payrolldata/holiday/HolidayRemainders.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::payrolldata {
namespace {

THolidayItems EightHourShift() {
  THolidayItems it;
  it.daily_hours = 8;
  it.weekly_hours = 40;
  return it;
}

TEST(HolidayRemaindersTest, RemainingHolidayInHoursAndDays) {
  // Remaining hours at an 8-hour shift, in half days: 0.95, 0.45 and 0.225 days.
  const struct {
    double hours, half_days;
  } rounding[] = {{7.6, 1}, {3.6, 0.5}, {1.8, 0}};
  for (const auto& c : rounding) {
    THolidayItems it = EightHourShift();
    // Nothing is taken, so the remainder equals the granted hours and HoursValueToDays must agree
    // with it.
    it.second_part_hours = c.hours;
    EXPECT_DOUBLE_EQ(RemainingHolidayOtherToDays(it, true), c.half_days) << c.hours;
    EXPECT_DOUBLE_EQ(RemainingHolidayOtherToDays(it, false), c.hours / 8) << c.hours;
    EXPECT_DOUBLE_EQ(HoursValueToDays(it, true, c.hours), c.half_days) << c.hours;
  }

  THolidayItems it = EightHourShift();
  it.entitlement_parts[0] = 160;
  it.entitlement_parts[3] = 16;
  it.correction_hours = 8;
  it.taken_hours = 40;
  // 160 + 16 - 8 = 168 hours; less the 40 taken that leaves 128, or 16 days of 8 hours.
  EXPECT_DOUBLE_EQ(HolidayEntitlementHours(it), 168);
  EXPECT_DOUBLE_EQ(RemainingHolidayHoursOfYear(it), 128);
  EXPECT_DOUBLE_EQ(RemainingHolidayDaysOfYear(it), 16);
  it.relation_code = 4;  // the correction does not count
  EXPECT_DOUBLE_EQ(HolidayEntitlementHours(it), 176);
  it.taken_hours = -8;  // a negative draw counts as none
  EXPECT_DOUBLE_EQ(RemainingHolidayHoursOfYear(it), 176);

  it.entitlement_days = 20;
  it.taken_days = 25;
  // 20 - 25 is held at 0, while HolidayHours175 ignores the days taken: 20 * 8 = 160.
  EXPECT_DOUBLE_EQ(HolidayDays175Net(it), 0);
  EXPECT_DOUBLE_EQ(HolidayHours175(it), 160);
  it.taken_days = 5;
  EXPECT_DOUBLE_EQ(RemainingHolidayHours175(it), 120);
  it.second_part_hours = 8;
  it.second_part_taken = 12;
  // 8 - 12 is held at 0 too, unlike HolidayBalanceHoursSecond, which may go negative.
  EXPECT_DOUBLE_EQ(RemainingHolidayHoursOther(it), 0);

  // No shift length: every conversion to days gives 0.
  THolidayItems none;
  none.entitlement_parts[0] = 160;
  none.second_part_hours = 16;
  EXPECT_DOUBLE_EQ(RemainingHolidayDaysOfYear(none), 0);
  EXPECT_DOUBLE_EQ(RemainingHolidayOtherToDays(none, true), 0);
  EXPECT_DOUBLE_EQ(HolidayHours175(none), 0);

  // Agreements take the shift length of their own item for kind 1.
  THolidayItems agreement = EightHourShift();
  agreement.relation_kind = 2;
  agreement.alternative_shift = 4;
  // 8 hours at the alternative shift of 4 are 2 days; the daily hours would give 1.
  EXPECT_DOUBLE_EQ(HoursValueToDays(agreement, false, 8), 2);
}

TEST(HolidayRemaindersTest, BothShiftLengthsAreThoseOfEachKind) {
  const struct {
    std::uint8_t relation_kind;
    double daily, weekly, alternative;
  } cases[] = {
      {0, 8, 40, 6},   {0, 0, 37.5, 6}, {1, 8, 40, 6},  {2, 0, 40, 6},  {22, 0, 0, 4},
      {22, 7, 35, 0},  {3, 0, 0, 5},    {0, 0, 0, 0},   {1, 0, 0, 0},   {0, -2, 30, 3},
  };
  for (const auto& c : cases) {
    THolidayItems it;
    it.relation_kind = c.relation_kind;
    it.daily_hours = c.daily;
    it.weekly_hours = c.weekly;
    it.alternative_shift = c.alternative;
    const TShiftLengths both = ShiftLengths(it);
    // The comparison is exact, so both functions must round alike. The cast prints the kind as a
    // number, not as a character.
    EXPECT_EQ(both.of_kind_0, ShiftLength(it, 0)) << int{c.relation_kind} << " " << c.daily << " " << c.weekly;
    EXPECT_EQ(both.of_kind_1, ShiftLength(it, 1)) << int{c.relation_kind} << " " << c.daily << " " << c.weekly;
  }
}

}  // namespace
}  // namespace pel::payrolldata
