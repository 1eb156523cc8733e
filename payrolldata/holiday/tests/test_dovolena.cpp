// Holiday entitlement: whole year, part of the year, too short a time,
// counting not-worked weeks, the reduction for absence, the master-record
// form and the small conversions.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

#include "master/kmen/KmenLayout.h"
#include "core/text/S_NUM.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

THolidayCompany Company(int month = 12) {
  THolidayCompany c;
  c.year = 2026;
  c.month = month;
  return c;
}

THolidayInput WholeYear(double worked) {
  THolidayInput in;
  in.entry = core::TYPDATUM{1, 3, 2015};
  in.worked = worked;
  in.actual_weekly = 40;
  in.daily = 8;
  in.relation_code = 0;
  return in;
}

}  // namespace

TEST(HolidayEntitlement, WholeYearPartYearAndNoEntitlement) {
  struct Case {
    const char* name;
    THolidayInput in;
    double entitlement;
  };
  THolidayInput late = WholeYear(100);
  late.entry = core::TYPDATUM{10, 12, 2026};
  // The hours and the weekly time as the master record gives them.
  THolidayInput odd_weekly = WholeYear(core::RoundReal(2, 39 * 38.33));
  odd_weekly.actual_weekly = core::RoundReal(2, 38.33);
  THolidayInput weeks14 = WholeYear(14 * 40);
  weeks14.not_worked = 30 * 40;
  const Case cases[] = {
      {"whole year", WholeYear(52 * 40), 160},
      {"30 weeks", WholeYear(30 * 40), 93},
      {"14 + 20 weeks", weeks14, core::RoundReal(0, 40 * (20.0 * 34 / 5) / 52 + 0.499)},
      {"entered 10 December", late, 0},
      {"three weeks worked", WholeYear(3 * 40), 0},
      // Hours that are an exact multiple of the weekly time are as many
      // whole weeks, not one less.
      {"39 weeks at 38.33 hours", odd_weekly, 115},
  };
  for (const Case& c : cases) {
    THolidayState s;
    s.reduction_used = 5;
    ASSERT_TRUE(ComputeHolidayEntitlement(c.in, Company(), s)) << c.name;
    EXPECT_EQ(s.entitlement, c.entitlement) << c.name;
    if (c.entitlement == 0) {
      EXPECT_EQ(s.reduction_used, 0) << c.name;
    }
  }
  THolidayState whole;
  ASSERT_TRUE(ComputeHolidayEntitlement(WholeYear(52 * 40), Company(), whole));
  EXPECT_EQ(whole.average_weekly, 40);
  EXPECT_EQ(whole.category7, 200);
  EXPECT_EQ(whole.statutory, 160);
  EXPECT_EQ(whole.annual_days, 20);
}

TEST(HolidayEntitlement, AbsenceReducesByWholeDaysUpToWhatRemains) {
  THolidayInput in = WholeYear(52 * 40);
  in.absence = 17;
  THolidayState s;
  ASSERT_TRUE(ComputeHolidayEntitlement(in, Company(), s));
  EXPECT_EQ(s.reduction_computed, 16);
  EXPECT_EQ(s.reduction_used, 16);
  in.absence = 400;  // more than the entitlement less two weeks
  ASSERT_TRUE(ComputeHolidayEntitlement(in, Company(), s));
  EXPECT_EQ(s.reduction_computed, 160 - 80);
  // Three whole days of 7.33 hours, as the master record gives them.
  THolidayInput odd_day = WholeYear(52 * 40);
  odd_day.daily = core::RoundReal(2, 7.33);
  odd_day.absence = core::RoundReal(2, 21.99);
  ASSERT_TRUE(ComputeHolidayEntitlement(odd_day, Company(), s));
  EXPECT_EQ(s.reduction_computed, odd_day.absence);
  // Less than two weeks of entitlement leaves nothing to reduce; a reduction
  // never adds holiday.
  THolidayInput short_year = WholeYear(8 * 40);
  short_year.absence = 17;
  ASSERT_TRUE(ComputeHolidayEntitlement(short_year, Company(), s));
  EXPECT_EQ(s.entitlement, 25);
  EXPECT_EQ(s.reduction_computed, 0);
  EXPECT_EQ(s.reduction_used, 0);
  THolidayCompany keep = Company();
  keep.p913 = 1;
  THolidayState kept;
  kept.reduction_used = 7;
  ASSERT_TRUE(ComputeHolidayEntitlement(in, keep, kept));
  EXPECT_EQ(kept.reduction_used, 7);
}

TEST(HolidayEntitlement, ComputedOnTheMasterRecordAndReportedWithTheEmployee) {
  namespace k = master::kmen;
  auto host = std::make_unique<platform::RecordingDialogHost>();
  auto* rec = host.get();
  platform::ScopedDialogHost scoped(std::move(host));
  master::KmenRecord r;
  auto f = r.f();
  f.set_u8(k::NASTUPD, 1);
  f.set_u8(k::NASTUPM, 1);
  f.set_u16(k::NASTUPR, 2020);
  f.set_i32(k::DOVHODODPRAC, 52 * 4000);
  f.set_i16(k::SKUTUVAZEK, 4000);
  f.set_i16(k::DENNIUVAZ, 800);
  f.set_i32(k::DOVDODATKOVAHOD, 1234);
  ASSERT_TRUE(ComputeEmployeeHolidayEntitlement(0, r, false, Company()));
  EXPECT_EQ(f.i32(k::DOVNAROKHOD), 16000);
  EXPECT_EQ(f.i16(k::TPD), 4000);
  EXPECT_EQ(f.i16(k::ROCNINAROKDOV), 200);
  EXPECT_EQ(f.i16(k::TYDENUVAZVMES, 12), 4000);
  EXPECT_TRUE(rec->entries().empty());

  // No processing month: the failure names the employee and nothing changes.
  f.set_i32(k::OSCIS, 77);
  const master::KmenRecord before = r;
  ASSERT_FALSE(ComputeEmployeeHolidayEntitlement(0, r, false, THolidayCompany{}));
  EXPECT_EQ(r, before);
  ASSERT_EQ(rec->entries().size(), 2u);
  EXPECT_EQ(rec->entries()[1].message.text.rfind("Chyba při stanovení nároku na dovolenou\n\rzaměstnanec: ", 0), 0u);
  EXPECT_NE(rec->entries()[1].message.text.find("(Osobní číslo: 77)"), std::string::npos);
}

TEST(HolidayConversions, HalfUnitsDaysAndHours) {
  EXPECT_EQ(RoundToHalfUnits(3.26), 3.5);
  EXPECT_EQ(RoundToHalfUnits(3.25), 3);
  EXPECT_EQ(RoundToHalfUnits(3.76), 4);
  EXPECT_EQ(HolidayHoursToDays(false, 0, 0, 15, 0, 37.5, 0), 2);
  EXPECT_EQ(HolidayHoursToDays(true, 0, 0, 10, 0, 37.5, 0), 1.5);
  EXPECT_EQ(HolidayHoursToDays(false, 1, 1, 8, 8, 40, 4), 2);
  EXPECT_EQ(HolidayHoursToDays(false, 0, 0, 8, 0, 0, 0), 0);
  EXPECT_EQ(AnnualHolidayDaysByCategory(5, 17, 0), 17);
  EXPECT_EQ(AnnualHolidayDaysByCategory(2, 17, 27), 27);
}

// The pieces the payroll program and the console's run share: the statutory
// days, the weighted weekly time and the counted work. The console passes
// whole hundredths, the payroll program hours; the results scale alike.
TEST(HolidayEntitlement, SharedPiecesOfBothComputations) {
  struct Statutory {
    int category, organisation;
    double days;
  };
  for (const Statutory c : {Statutory{1, 0, 40}, Statutory{1, 2, 40}, Statutory{0, 1, 25}, Statutory{2, 3, 25},
                            Statutory{0, 4, 20}, Statutory{5, 0, 20}})
    EXPECT_EQ(StatutoryHolidayDays(c.category, c.organisation), c.days) << c.category << "/" << c.organisation;

  const std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::array<double, 12> stored{};
  stored[0] = 20;  // January at half time, February on full time
  stored[1] = 40;
  // Processing March: January (31 days) at 20, the other 334 days at 40.
  EXPECT_DOUBLE_EQ(*HolidayWeightedAverage(stored, 40, 3, 1, 1, 31, 12, days), (31 * 20.0 + 334 * 40) / 365);
  // The same in hundredths gives a hundred times as much.
  std::array<double, 12> hundredths{};
  hundredths[0] = 2000;
  hundredths[1] = 4000;
  EXPECT_DOUBLE_EQ(*HolidayWeightedAverage(hundredths, 4000, 3, 1, 1, 31, 12, days),
                   (31 * 2000.0 + 334 * 4000) / 365);
  // A period from 15 February to 10 March: February's 14 days at its stored
  // value, March's 10 at the current one.
  EXPECT_DOUBLE_EQ(*HolidayWeightedAverage(stored, 30, 3, 15, 2, 10, 3, days), (14 * 40.0 + 10 * 30) / 24);
  // A period without a day (the end before the start in one month).
  EXPECT_FALSE(HolidayWeightedAverage(stored, 30, 3, 20, 5, 10, 5, days));
  EXPECT_THROW((void)HolidayWeightedAverage(stored, 30, 3, 1, 0, 31, 12, days), core::RangeError);

  struct Counted {
    double worked, not_worked, weekly;
    std::optional<double> counted;
  };
  for (const Counted c : {
           Counted{159.99, 80, 40, std::nullopt},  // under four weeks
           Counted{160, 80, 40, 160},              // four weeks: the work alone
           Counted{479.99, 80, 40, 479.99},        // under twelve weeks
           Counted{480, 80, 40, 560},              // twelve weeks: the non-worked time too
           Counted{1600, 1000, 40, 2400},          // at most twenty weeks of it
           Counted{208000, 100000, 4000, 288000},  // hundredths: the same rule
       }) {
    EXPECT_EQ(CountedHolidayWork(c.worked, c.not_worked, c.weekly), c.counted) << c.worked << "/" << c.weekly;
  }
}
