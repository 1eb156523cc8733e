// The hourly guaranteed wage for the shorter weekly working times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codelists/engine/GuaranteedRates.h"
#include "core/text/S_NUM.h"

namespace cl = pel::codelists;

// Converts a rate for a 40-hour week to shorter weeks as rate * 40 / hours, rounded up to a tenth:
// 100 at 38.75 hours is 103.2258 and shows as 103,30. The tests also cover the decimal separator
// and the working-time kinds that supply the hours.
TEST(GuaranteedRates, TheFortyHourRateIsShownForEachShorterWeek) {
  struct Case {
    double rate;
    std::vector<std::string> shown;  // 38.75, 37.5 and 35 hours
  };
  const std::vector<Case> cases{
      {100, {"103,30", "106,70", "114,30"}},
      {87.5, {"90,40", "93,40", "100.00"}},  // a whole result keeps the point
      {0, {"0.00", "0.00", "0.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    for (int kind = 2; kind <= 4; ++kind)
      EXPECT_EQ(cl::GuaranteedHourlyRateText(cl::WeeklyHoursOfKind(kind), c.rate), c.shown[kind - 2]) << kind;
  }
  EXPECT_EQ(cl::GuaranteedHourlyRateText(40, 124.4), "124,40");
  // Hours of zero or less give an empty text instead of a division.
  for (const double hours : {0.0, -1.0}) EXPECT_EQ(cl::GuaranteedHourlyRateText(hours, 100), "");
}

TEST(GuaranteedRates, TheRateFollowsTheProgramsDecimalSeparator) {
  pel::core::SetDecimalSeparator('.');
  EXPECT_EQ(cl::GuaranteedHourlyRateText(38.75, 100), "103.30");
  // The separator is shared by the whole program, so the comma is put back for later tests.
  pel::core::SetDecimalSeparator(',');
}

TEST(GuaranteedRates, WeeklyHoursOfTheFourKinds) {
  const std::vector<std::pair<std::string, double>> expected{{"", 0},       {"40", 40}, {"38,75", 38.75},
                                                             {"37,50", 37.5}, {"35", 35}, {"", 0}};
  // Kinds 0 and 5 lie just outside the valid 1 to 4 and give an empty text and 0 hours.
  for (int kind = 0; kind <= 5; ++kind) {
    EXPECT_EQ(cl::WeeklyHoursText(kind), expected[kind].first) << kind;
    EXPECT_EQ(cl::WeeklyHoursOfKind(kind), expected[kind].second) << kind;
  }
}
