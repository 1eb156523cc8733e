// The employee's holiday entitlement and balance read from the master items
// by their codes: hours kept in hundredths, the further part's days in
// tenths, the shift length by relation kind.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "records/dfd/DFDFiles.h"

namespace pel::payrolldata {
namespace {

class KmenHolidayTest : public ::testing::Test {
 protected:
  void SetUp() override { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  void TearDown() override { records::FreeDfdFiles(); }

  // Items by code with their stored texts (hundredths of hours, tenths of days).
  static void Set(master::Type_Kmen_obj& k, const std::vector<std::pair<int, long>>& items) {
    for (const auto& [code, stored] : items) ASSERT_TRUE(k.SetItemByCode(code, 0, std::to_string(stored))) << code;
  }
  // An 8-hour day, 40-hour week, relation kind 0.
  static void EightHours(master::Type_Kmen_obj& k) { Set(k, {{187, 800}, {28, 4000}}); }
};

TEST_F(KmenHolidayTest, EntitlementInHalfDays) {
  // 146 h = 18.25 days, 148 h = 18.5, 150 h = 18.75, 150.4 h = 18.8.
  const struct {
    long hundredths;
    double days;
  } cases[] = {{14600, 18}, {14800, 18.5}, {15000, 18.5}, {15040, 19}, {0, 0}, {-800, 0}};
  for (const auto& c : cases) {
    master::Type_Kmen_obj k;
    EightHours(k);
    // The entitlement is the sum of its parts.
    Set(k, {{1627, c.hundredths - 2000}, {1628, 1000}, {1632, 1000}});
    EXPECT_DOUBLE_EQ(HolidayEntitlementLessHours(k, 0), c.hundredths / 100.0) << c.hundredths;
    EXPECT_DOUBLE_EQ(HolidayEntitlementLessHours(k, 6), c.hundredths / 100.0 - 6) << c.hundredths;
    EXPECT_DOUBLE_EQ(HolidayEntitlementDays(k), c.days) << c.hundredths;
  }
}

TEST_F(KmenHolidayTest, ShiftLengthByRelationKind) {
  const struct {
    const char* name;
    std::vector<std::pair<int, long>> items;
    double days;  // of a 120-hour entitlement
  } cases[] = {
      {"daily hours", {{187, 600}, {28, 4000}}, 20},
      {"weekly / 5 without daily hours", {{28, 3000}}, 20},
      {"kind 1 takes item 30", {{19, 1}, {30, 1200}, {187, 800}}, 10},
      {"kind 22 takes item 30", {{19, 22}, {30, 1000}, {187, 800}}, 12},
      {"kind 3 keeps the daily hours", {{19, 3}, {30, 1200}, {187, 800}}, 15},
      {"no shift at all", {}, 0},
  };
  for (const auto& c : cases) {
    master::Type_Kmen_obj k;
    Set(k, c.items);
    Set(k, {{1627, 12000}});
    EXPECT_DOUBLE_EQ(HolidayEntitlementDays(k), c.days) << c.name;
  }
}

TEST_F(KmenHolidayTest, BalancesAreNotLimitedAtZero) {
  master::Type_Kmen_obj k;
  EightHours(k);
  // Entitlement 160 h, correction 8 h, taken 40 h; second part 20 h of which 4 taken;
  // further part 3.5 days of which 1 taken.
  Set(k, {{1627, 16000}, {1634, 800}, {1629, 4000}, {1673, 2000}, {1674, 400}, {175, 35}, {1630, 10}});
  EXPECT_DOUBLE_EQ(HolidayReductionHours(k), 8);
  EXPECT_DOUBLE_EQ(HolidayBalanceHoursMain(k), 112);
  EXPECT_DOUBLE_EQ(HolidayBalanceHoursSecond(k), 16);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays175(k), 2.5);
  EXPECT_DOUBLE_EQ(HolidayBalanceHours(k, 0), 128 + 20);
  EXPECT_DOUBLE_EQ(HolidayBalanceHours(k, 8), 120 + 20);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays(k, 0), 16 + 2.5);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays(k, 4), 15.5 + 2.5);

  // More taken than granted: the hours go negative, the days keep only the
  // further part; a further part in deficit adds no hours but lowers the days.
  Set(k, {{1629, 20000}, {1673, 0}, {1674, 0}, {175, 10}, {1630, 30}});
  EXPECT_DOUBLE_EQ(HolidayBalanceHoursMain(k), -48);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays175(k), -2);
  EXPECT_DOUBLE_EQ(HolidayBalanceHours(k, 0), -48);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays(k, 0), -2);
}

}  // namespace
}  // namespace pel::payrolldata
