// The employee's holiday entitlement and balance read from the master
// record: hours kept in hundredths, the further part's days in tenths, the
// shift length by relation kind.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <string>
#include <utility>
#include <vector>

#include "master/kmen/KmenItems.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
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
  static void EightHours(master::Type_Kmen_obj& k) {
    Set(k, {{187, 800}});
    k.m().set_i16(master::kmen_items::ActualWeeklyHours, 4000);
  }
  // The entitlement in half days as the payslips reckon it: at the shift
  // length of kind 1, 0 without a shift or an entitlement.
  static double EntitlementDays(master::Type_Kmen_obj& k) {
    return HoursInDays(HolidayEntitlementLessHours(k, 0), ShiftLengths(HolidayItemsOf(k)).of_kind_1, true);
  }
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
    EXPECT_DOUBLE_EQ(EntitlementDays(k), c.days) << c.hundredths;
  }
}

TEST_F(KmenHolidayTest, ShiftLengthByRelationKind) {
  const struct {
    const char* name;
    std::vector<std::pair<int, long>> items;
    std::int16_t actual_week;  // hundredths; code 28 of the definitions is the legal week
    double days;  // of a 120-hour entitlement
  } cases[] = {
      {"daily hours", {{187, 600}}, 4000, 20},
      {"actual weekly / 5 without daily hours, not the legal week", {{28, 4000}}, 3000, 20},
      {"kind 1 takes item 30", {{19, 1}, {30, 1200}, {187, 800}}, 0, 10},
      {"kind 22 takes item 30", {{19, 22}, {30, 1000}, {187, 800}}, 0, 12},
      {"kind 3 keeps the daily hours", {{19, 3}, {30, 1200}, {187, 800}}, 0, 15},
      {"no shift at all", {}, 0, 0},
  };
  for (const auto& c : cases) {
    master::Type_Kmen_obj k;
    Set(k, c.items);
    k.m().set_i16(master::kmen_items::ActualWeeklyHours, c.actual_week);
    Set(k, {{1627, 12000}});
    EXPECT_DOUBLE_EQ(EntitlementDays(k), c.days) << c.name;
  }
}

TEST_F(KmenHolidayTest, BalancesAreNotLimitedAtZero) {
  master::Type_Kmen_obj k;
  EightHours(k);
  // Entitlement 160 h, correction 8 h, taken 40 h; second part 20 h of which 4 taken;
  // further part 3.5 days of which 1 taken.
  Set(k, {{1627, 16000}, {1629, 4000}, {1673, 2000}, {1674, 400}, {175, 35}, {1630, 10}});
  k.m().set_i32(master::kmen_items::HolidayReductionHours, 800);
  EXPECT_DOUBLE_EQ(HolidayReductionHours(k), 8);
  EXPECT_DOUBLE_EQ(HolidayBalanceHoursMain(k), 112);
  EXPECT_DOUBLE_EQ(HolidayBalanceHoursSecond(k), 16);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays175(k), 2.5);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays(k, 0), 16 + 2.5);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays(k, 4), 15.5 + 2.5);

  // More taken than granted: the hours go negative, the days keep only the
  // further part; a further part in deficit adds no hours but lowers the days.
  Set(k, {{1629, 20000}, {1673, 0}, {1674, 0}, {175, 10}, {1630, 30}});
  EXPECT_DOUBLE_EQ(HolidayBalanceHoursMain(k), -48);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays175(k), -2);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays(k, 0), -2);
}

// The adjustment counts into the entitlement and the cut for absence comes
// off it, as in the remainder the payroll program shows: both read the same
// six fields and agree to the hour. Code 1631 of definition file 1 lies in
// a reserve and code 1634 on the adjustment, so reading by code added
// nothing for the adjustment and took it off as if it were the cut.
TEST_F(KmenHolidayTest, TheMainBalanceIsTheRemainderThePayrollProgramShows) {
  namespace ki = master::kmen_items;
  const struct {
    const char* name;
    std::int32_t entitlement, additional, adjustment, carried, cut, taken;
  } cases[] = {
      {"entitlement only", 16000, 0, 0, 0, 0, 0},
      {"an adjustment adds", 16000, 0, 1200, 0, 0, 4000},
      {"a negative adjustment takes off", 16000, 800, -800, 0, 0, 0},
      {"the cut for absence takes off", 16000, 0, 0, 2400, 1600, 800},
      {"all six", 14000, 1000, 400, 3000, 200, 9000},
  };
  for (const auto& c : cases) {
    master::Type_Kmen_obj k;
    EightHours(k);
    auto m = k.m();
    m.set_i32(ki::HolidayEntitlementHours, c.entitlement);
    m.set_i32(ki::HolidayAdditionalHours, c.additional);
    m.set_i32(ki::HolidayAdjustmentHours, c.adjustment);
    m.set_i32(ki::HolidayCarriedOverHours, c.carried);
    m.set_i32(ki::HolidayReductionHours, c.cut);
    m.set_i32(ki::HolidayTakenHours, c.taken);
    ASSERT_TRUE(k.SetItemByCode(1631, 0, "77")) << "the reserve byte under code 1631 counts for nothing";
    const double expected = (c.entitlement + c.additional + c.adjustment + c.carried - c.cut - c.taken) / 100.0;
    EXPECT_DOUBLE_EQ(HolidayBalanceHoursMain(k), expected) << c.name;
  }
}

// The remainders of the year (deviation screens, holiday exports) read the
// same record as the balances above: hours, not the stored hundredths, and
// days, not tenths; the main remainder equals the main balance.
TEST_F(KmenHolidayTest, TheRemaindersReadTheRecordInHoursAndDays) {
  namespace ki = master::kmen_items;
  const struct {
    const char* name;
    std::int32_t entitlement, adjustment, cut, taken;
    long days_left, days_taken;  // tenths
    double hours, days, shift, further_days;
  } cases[] = {
      {"entitlement only", 16000, 0, 0, 0, 0, 0, 160, 20, 8, 0},
      {"adjustment, cut and taken", 16000, 800, 1600, 4000, 0, 0, 112, 14, 8, 0},
      {"half a day left", 400, 0, 0, 0, 0, 0, 4, 0.5, 8, 0},
      {"days from 2020 in tenths", 0, 0, 0, 0, 35, 10, 0, 0, 8, 2.5},
  };
  for (const auto& c : cases) {
    master::Type_Kmen_obj k;
    EightHours(k);
    auto m = k.m();
    m.set_i32(ki::HolidayEntitlementHours, c.entitlement);
    m.set_i32(ki::HolidayAdjustmentHours, c.adjustment);
    m.set_i32(ki::HolidayReductionHours, c.cut);
    m.set_i32(ki::HolidayTakenHours, c.taken);
    Set(k, {{175, c.days_left}, {1630, c.days_taken}, {1673, 1600}, {1674, 800}});
    const THolidayItems h = HolidayItemsOf(k);
    EXPECT_DOUBLE_EQ(ShiftLength(h, 0), c.shift) << c.name;
    EXPECT_DOUBLE_EQ(RemainingHolidayHoursOfYear(h), c.hours) << c.name;
    EXPECT_DOUBLE_EQ(RemainingHolidayHoursOfYear(h), HolidayBalanceHoursMain(k)) << c.name;
    EXPECT_DOUBLE_EQ(RemainingHolidayDaysOfYear(h), c.days) << c.name;
    EXPECT_DOUBLE_EQ(RemainingHolidayHoursOther(h), 8) << c.name;
    EXPECT_DOUBLE_EQ(HolidayDays175Net(h), c.further_days) << c.name;
    EXPECT_DOUBLE_EQ(RemainingHolidayHours175(h), c.further_days * 8) << c.name;
  }
}

// The items read by number answer what the read by number answers, for
// the definition files in use at each read: without files none is found,
// and files loaded again are found again.
TEST_F(KmenHolidayTest, ItemsByNumberFollowTheDefinitionFilesInUse) {
  master::Type_Kmen_obj k;
  Set(k, {{5, 4}, {19, 1}, {30, 750}, {187, 800}, {175, 35}, {1630, 10}, {1673, 1600}, {1674, 800}});
  const auto expect_as_by_number = [&](const THolidayItems& h) {
    EXPECT_EQ(h.relation_code, k.ItemByteByCode(5, 0));
    EXPECT_EQ(h.relation_kind, k.ItemByteByCode(19, 0));
    EXPECT_DOUBLE_EQ(h.alternative_shift, k.ItemValueByCode(30, 0) / 100);
    EXPECT_DOUBLE_EQ(h.daily_hours, k.ItemValueByCode(187, 0) / 100);
    EXPECT_DOUBLE_EQ(h.entitlement_days, k.ItemValueByCode(175, 0) / 10);
    EXPECT_DOUBLE_EQ(h.taken_days, k.ItemValueByCode(1630, 0) / 10);
    EXPECT_DOUBLE_EQ(h.second_part_hours, k.ItemValueByCode(1673, 0) / 100);
    EXPECT_DOUBLE_EQ(h.second_part_taken, k.ItemValueByCode(1674, 0) / 100);
  };
  const THolidayItems loaded = HolidayItemsOf(k);
  expect_as_by_number(loaded);
  EXPECT_EQ(loaded.relation_code, 4);
  EXPECT_EQ(loaded.relation_kind, 1);
  EXPECT_DOUBLE_EQ(loaded.alternative_shift, 7.5);
  EXPECT_DOUBLE_EQ(loaded.daily_hours, 8);
  EXPECT_DOUBLE_EQ(loaded.entitlement_days, 3.5);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays175(k), 2.5);
  EXPECT_DOUBLE_EQ(HolidayBalanceHoursSecond(k), 8);

  records::FreeDfdFiles();
  const THolidayItems without = HolidayItemsOf(k);
  expect_as_by_number(without);
  EXPECT_EQ(without.relation_code, 0);
  EXPECT_DOUBLE_EQ(without.daily_hours, 0);
  EXPECT_DOUBLE_EQ(without.second_part_hours, 0);
  EXPECT_DOUBLE_EQ(HolidayBalanceDays175(k), 0);

  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const THolidayItems again = HolidayItemsOf(k);
  expect_as_by_number(again);
  EXPECT_DOUBLE_EQ(again.daily_hours, 8);
  EXPECT_DOUBLE_EQ(again.second_part_taken, 8);
}

}  // namespace
}  // namespace pel::payrolldata
