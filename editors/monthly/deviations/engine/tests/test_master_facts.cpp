// The working month's view of a master record: items read by their keys,
// dates kept as the record holds them, the schedule's days.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "editors/monthly/deviations/engine/MasterFacts.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "payrolldata/schedules/WorkSchedules.h"

namespace pel::editors::deviations {
namespace {

// Fills a master record by item keys and by direct field writes, adds a schedule, and checks that
// the working month's view carries every figure over in the right unit. The daily working time is
// then computed from the record itself, not from the view.
TEST(MasterFacts, ItemsOfTheRecordAndTheSchedule) {
  payrolldata::mso_test::MsoEnv env;  // the data-field definitions and a period
  master::Type_Kmen_obj k;
  struct Item {
    const char* key;
    const char* text;
  } items[] = {{"Y1a", "4711"},        {"Y3f", "22"},  {"Y10d", "1"},   {"Y3e", "3"},   {"Y1c", "4"},
               {"Y51w", "3"}, {"Y51v", "1"},
               {"Y51b", "16"},         {"Y51e", "4"},  {"Y5a", "4000"}, {"Y42b", "120"},
               {"Y3abc", "10.05.2026"}, {"Y10abc", "16.05.2026"}, {"Y8abc", "11.05.2026"},
               {"Y56c", "4"},          {"Y56def", "01.02.2020"}, {"Y30a", "05.05.2026"}, {"Y30b", "20.05.2026"},
               {"Y53b", "12"},         {"Y54nop", "30.06.2027"}};
  // Stops at the first key the record refuses, because the checks below rest on these values.
  for (const Item& i : items) ASSERT_TRUE(k.SetItemByKey(i.key, i.text)) << i.key;
  k.m().set_u8(master::kmen::DNYOTCOVSKE, 5);
  k.m().set_i16(master::kmen::KDNYNEMOC, 3);
  k.m().set_u8(master::kmen::KODNEMOCI, 2);
  k.m().set_u8(master::kmen::KATPRODOV, 9);
  payrolldata::Type_RozvrhPD_obj schedule;
  schedule.SetDay(4, 7.5, 1, 0);
  schedule.SetDay(8, 0, 0, 3);
  const TWorkingMonthMaster m = WorkingMonthMasterOf(k, &schedule, 0);
  EXPECT_EQ(m.personal_number, 4711);
  EXPECT_EQ(m.activity, 22);
  EXPECT_EQ(m.activity_spec, 3);
  EXPECT_EQ(m.category, 4);
  EXPECT_EQ(m.paternity_days, 5);
  EXPECT_EQ(m.running_sickness_days, 3);
  EXPECT_EQ(m.running_incapacity_code, 2);
  EXPECT_EQ(m.holiday_category, 9);
  EXPECT_DOUBLE_EQ(static_cast<double>(m.old_balance_days - m.old_balance_days_used), 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(m.previous_years_hours - m.previous_years_used), 12);
  EXPECT_DOUBLE_EQ(m.agreement_hours, 120);
  EXPECT_EQ(m.employment_start, (core::TYPDATUM{10, 5, 2026}));
  EXPECT_EQ(m.employment_end, (core::TYPDATUM{16, 5, 2026}));
  EXPECT_EQ(m.entry_date, (core::TYPDATUM{11, 5, 2026}));
  EXPECT_EQ(m.pension_kind, 4);
  EXPECT_EQ(m.retirement_date, (core::TYPDATUM{1, 2, 2020}));
  EXPECT_EQ(m.account_from, (core::TYPDATUM{5, 5, 2026}));
  EXPECT_EQ(m.account_to, (core::TYPDATUM{20, 5, 2026}));
  EXPECT_EQ(m.maternity_remainder, 12);
  EXPECT_EQ(m.parental_allowance_end, (core::TYPDATUM{30, 6, 2027}));
  // No item set this date; day 0 is how the view says there is none.
  EXPECT_EQ(m.maternity_from.DEN, 0);
  EXPECT_DOUBLE_EQ(m.schedule_hours(4), 7.5);
  EXPECT_EQ(m.schedule_indicator(8), 3);
  // Asking for day 32 must give 0 hours, as the month's slots run one day past its end.
  EXPECT_DOUBLE_EQ(m.schedule_hours(32), 0);
  // Item 5a holds hundredths of an hour (4000 is 40 hours a week).
  EXPECT_EQ(k.m().i16(master::kmen::SKUTUVAZEK), 4000);
  // 4000 hundredths are 40 hours, and spread over five days they give 8. In the same way 3750
  // gives 7.5, and 0 stays 0.
  EXPECT_DOUBLE_EQ(ActualDailyWorkingTime(k), 8);
  for (const auto& [stored, daily] : {std::pair{3750, 7.5}, std::pair{2000, 4.0}, std::pair{0, 0.0}}) {
    k.m().set_i16(master::kmen::SKUTUVAZEK, static_cast<std::int16_t>(stored));
    EXPECT_DOUBLE_EQ(ActualDailyWorkingTime(k), daily) << stored;
  }
  EXPECT_EQ(EmployeeFactsOf(m).category, 4);
  // Without a schedule the function member stays empty, so code using it has to test it before the
  // call.
  EXPECT_FALSE(WorkingMonthMasterOf(k, nullptr, 0).schedule_hours);
}

}  // namespace
}  // namespace pel::editors::deviations
