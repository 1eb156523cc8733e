// Calendar arithmetic, the month schedule and its totals, working days on
// the annual calendar, and the holiday entitlement.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/Kalendar.h"
#include "kontroly/files/NarokDovolene.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/SeznamPracovniku.h"
#include "base/start/TParamSpust_obj.h"
#include "records/calendar/RocKal.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::kontroly {
namespace {

using testsupport::PeriodFilesFixture;

// Returned by value, so each test that needs the 2026 calendar works on its own copy and cannot
// disturb another.
records::Type_RocKal_obj Calendar2026() {
  records::Type_RocKal_obj c(2026);
  c.Generate();
  return c;
}

// The leap year rule here departs from the Gregorian one: 4000 is expected to be a common year,
// while 2000 and 2400 are leap years. Weekdays run from 1 for Monday, and a month outside the year
// has 0 days.
TEST(CalendarArithmetic, LeapYearsWeekdaysHalfDaysAndDayBack) {
  for (int y : {2000, 2400, 2024}) EXPECT_TRUE(IS_LEAP_YEAR(y)) << y;
  for (int y : {1900, 4000, 2026}) EXPECT_FALSE(IS_LEAP_YEAR(y)) << y;
  EXPECT_EQ(DAY_OF_WEEK(2024, 1, 1), 1);
  EXPECT_EQ(DAY_OF_WEEK(2026, 5, 1), 5);
  EXPECT_EQ(DAYS_OF_MONTH(2026, 13), 0);
  // DNYODDO counts 1900 as a leap year.
  EXPECT_EQ(DNYODDO(1900, 2, 1, 1, 3, 1900), 30);
  // The start is given as year, month, day but the end as day, month, year. Both ends count, so 31
  // December to 1 January is 2; an end before the start gives 0.
  EXPECT_EQ(DNYODDO(2025, 12, 31, 1, 1, 2026), 2);
  EXPECT_EQ(DNYODDO(2026, 5, 2, 1, 5, 2026), 0);
  struct Half {
    double days;
    int tenths;
  };
  // Days are rounded to halves and returned in tenths, with an exact quarter going down: 2.25
  // gives 20 but 2.26 gives 25, and 3.75 gives 35 but 3.80 gives 40.
  for (const Half h : {Half{2.25, 20}, Half{2.26, 25}, Half{3.30, 35}, Half{3.80, 40}, Half{3.75, 35}})
    EXPECT_EQ(UPRAVA_PULDNE(h.days), h.tenths) << h.days;
  // The date is moved back one day in place, here across a year's end and then into a leap
  // February.
  int d = 1, m = 1, y = 2026;
  UPRAVA_DNE_VYSTUPU(d, m, y);
  EXPECT_EQ(std::vector<int>({d, m, y}), std::vector<int>({31, 12, 2025}));
  d = 1, m = 3, y = 2024;
  UPRAVA_DNE_VYSTUPU(d, m, y);
  EXPECT_EQ(std::vector<int>({d, m, y}), std::vector<int>({29, 2, 2024}));
}

TEST(MonthSchedule, TotalsAcrossAHolidayAndAWeekend) {
  const auto cal = Calendar2026();  // May 2026: Fri 1 and Fri 8 are public holidays
  TVetaRozvrhu kl;
  // 4000 is a 40.00-hour week in hundredths; divided by five days and by 100 it gives 8.0 hours a
  // day.
  NAPLNKALENDARTYPU(kl, 4000 / 500.0, cal, 5);
  NAPOCETHODNOTVKALENDARI(kl, cal, 5);
  EXPECT_EQ(kl.u8(payrolldata::rozpd::DEN_IND, 1), 3);
  EXPECT_EQ(kl.i16(payrolldata::rozpd::DEN_HOD, 2), 0);  // Saturday
  // The 21 weekdays of May include both holidays, and with the 10 weekend days they make up 31.
  // Holiday hours are 2 x 8.00 and the month's hours 21 x 8.00, so holidays stay inside the total.
  EXPECT_EQ(kl.u8(payrolldata::rozpd::DNYPRAC), 21);
  EXPECT_EQ(kl.u8(payrolldata::rozpd::DNYSVATEK), 2);
  EXPECT_EQ(kl.i32(payrolldata::rozpd::HODSVATEK), 1600);
  EXPECT_EQ(kl.u8(payrolldata::rozpd::DNYNEPRAC), 10);
  EXPECT_EQ(kl.u8(payrolldata::rozpd::DNYKALEND), 31);
  EXPECT_EQ(kl.i32(payrolldata::rozpd::HODZFPDSKUT), 16800);
  EXPECT_EQ(kl.i32(payrolldata::rozpd::HODZFPDPLNY), 16800);

  struct Day {
    std::uint8_t ind;
    std::int16_t hod;
    std::int32_t night;
    int calendar_days;
  };
  // Only day 3 is filled in, as a third shift. Its night hours stop at 8.00: 10.00 hours give 800,
  // 6.00 give 600. With indicator 4 the day is neither a calendar day (30 instead of 31) nor a
  // third-shift day, yet its 5.00 hours still enter the planned total.
  for (const Day c : {Day{5, 1000, 800, 31}, Day{5, 600, 600, 31}, Day{4, 500, 0, 30}}) {
    TVetaRozvrhu one;
    one.set(payrolldata::rozpd::DEN_IND, 3, c.ind);
    one.set(payrolldata::rozpd::DEN_HOD, 3, c.hod);
    one.set(payrolldata::rozpd::DEN_SMENA, 3, 3);
    NAPOCETHODNOTVKALENDARI(one, cal, 5);
    EXPECT_EQ(one.i32(payrolldata::rozpd::HODNOC), c.night);
    EXPECT_EQ(one.u8(payrolldata::rozpd::DNYKALEND), c.calendar_days);
    EXPECT_EQ(one.i32(payrolldata::rozpd::HODZFPDPLNY), c.hod);
    EXPECT_EQ(one.u8(payrolldata::rozpd::DNY3SM), c.ind == 5 ? 1 : 0);
  }
}

// The fixture also holds a schedule numbered 150, the number passed in the call, so a lookup by
// that number would find the wrong record; 4711 must win. The register reset at the end keeps this
// test's entries away from later tests in the same process.
TEST(MonthSchedule, OwnScheduleIsFoundByEmployeeIdNotByItsNumber) {
  PeriodFilesFixture f({.month = 5});
  f.WriteSchedules({1, 150, 4711}, 750);
  TKalendarIdx idx;
  {
    const base::TParamSpust_obj& start = f.company().params();
    idx.PRECTIKALENDARIDXZDTA(TPeriodFolders{start.GetPeriodDataDir(0), start.GetPeriodTabDir(true)});
  }
  TPeriodFile schedules(f.path(kSouborRozpd), 199, true, TPeriodFile::Mode::Read);
  const auto cal = Calendar2026();
  TVetaRozvrhu kl;
  PRECTIDATA_Z_KALENDARE(kl, schedules, idx, 150, 150, 4711, cal, 5);
  EXPECT_EQ(kl.i32(payrolldata::rozpd::KALENDAR), 4711);
  EXPECT_EQ(kl.i32(payrolldata::rozpd::HODZFPDSKUT), 21 * 750);
  // With zeros for both numbers the 4711 schedule must not be picked up: the record carries number
  // 0, but its 31 calendar days are still filled in.
  PRECTIDATA_Z_KALENDARE(kl, schedules, idx, 0, 0, 4711, cal, 5);
  EXPECT_EQ(kl.i32(payrolldata::rozpd::KALENDAR), 0);
  EXPECT_EQ(kl.u8(payrolldata::rozpd::DNYKALEND), 31);
  // Reading the index noted the general schedules in the run's register.
  ResetCisloKalendRegister();
}

TEST(WorkingDays, CountsAndHolidayEnds) {
  const auto cal = Calendar2026();
  // The 21 weekdays of May less the holidays on the 1st and the 8th.
  EXPECT_EQ(PRACDNYODDO(cal, 1, 5, 31, 5), 19);
  EXPECT_EQ(PRACDNYODDO(cal, 10, 5, 9, 5), 0);
  int hol = 0, em = 0, ed = 0;
  // The 4th to the 7th are four working days, the 8th is a holiday and the weekend is passed over,
  // so the fifth is Monday the 11th. The outputs come as holidays, month, day, while the
  // comparison below lists day, month, holidays.
  DATUMKONCEDOVOLENE(cal, 4, 5, 5, hol, em, ed);  // Mon 4 May, five working days over the 8th
  EXPECT_EQ(std::vector<int>({ed, em, hol}), std::vector<int>({11, 5, 1}));
  // Zero days end on the starting day itself.
  DATUMKONCEDOVOLENE(cal, 4, 5, 0, hol, em, ed);
  EXPECT_EQ(std::vector<int>({ed, em}), std::vector<int>({4, 5}));
  // Ten working days from 28 December would run into January; the end stops at 31 December, the
  // last day of the one-year calendar.
  DATUMKONCEDOVOLENE(cal, 28, 12, 10, hol, em, ed);
  EXPECT_EQ(std::vector<int>({ed, em}), std::vector<int>({31, 12}));
  EXPECT_EQ(SVATKYVDOVOLENE(cal, 4, 5, 5), 1);
  EXPECT_EQ(PRACDNYODDOROK(1, 5, 2026, 31, 5, 2026), 21);  // holidays not excluded
}

// The weekdays between two dates against a walk through every day between
// them, over ranges that start and end on every weekday, cross a year or
// several (leap years too), run backwards, or name a day the month lacks.
TEST(CalendarDates, WeekdaysBetweenDatesAgreeWithADayByDayCount) {
  // The slow reference count: the parameters are copies that step forward a day at a time, and an
  // end before the start never enters the loop and gives 0. A day the month lacks is still tested
  // once as given, then passes to the 1st of the next month, because it already exceeds the
  // month's length.
  auto walk = [](int d, int m, int y, int dt, int mt, int yt) {
    int n = 0;
    auto not_after = [&] { return y < yt || (y == yt && (m < mt || (m == mt && d <= dt))); };
    while (not_after()) {
      if (DAY_OF_WEEK(y, m, d) <= 5) ++n;
      if (++d > DAYS_OF_MONTH(y, m)) {
        d = 1;
        if (++m > 12) { m = 1; ++y; }
      }
    }
    return n;
  };
  struct Date { int d, m, y; };
  std::vector<Date> dates;
  // Days 1 to 7 cover every weekday as a start and as an end, and 29 to 31 also produce days that
  // shorter months lack.
  for (int y : {2023, 2024, 2026, 2028})
    for (int m : {1, 2, 3, 6, 12})
      for (int d : {1, 2, 3, 4, 5, 6, 7, 15, 28, 29, 30, 31}) dates.push_back({d, m, y});
  dates.push_back({0, 5, 2026});
  dates.push_back({31, 4, 2026});
  dates.push_back({1, 13, 2026});
  dates.push_back({1, 0, 2026});
  int compared = 0;
  for (const Date& a : dates)
    for (const Date& b : dates) {
      if ((a.d * 7 + b.d + a.m + b.m) % 5 != 0) continue;  // a fifth of the pairs is plenty
      ASSERT_EQ(PRACDNYODDOROK(a.d, a.m, a.y, b.d, b.m, b.y), walk(a.d, a.m, a.y, b.d, b.m, b.y))
          << a.d << "." << a.m << "." << a.y << " - " << b.d << "." << b.m << "." << b.y;
      ++compared;
    }
  // Guards against the filter above leaving too little: 240 grid dates and 4 odd ones make 59536
  // pairs, of which a fifth is about 11900.
  EXPECT_GT(compared, 10000);
  // 52 weeks give 260 weekdays. 2026 has one day over, a Thursday; leap year 2024 has two, a
  // Monday and a Tuesday.
  EXPECT_EQ(PRACDNYODDOROK(1, 1, 2026, 31, 12, 2026), 261);
  EXPECT_EQ(PRACDNYODDOROK(1, 1, 2024, 31, 12, 2024), 262);
  EXPECT_EQ(PRACDNYODDOROK(31, 4, 2026, 1, 5, 2026), 2);  // the 31st of April is Friday the 1st of May again
}

// ---- holiday entitlement ---------------------------------------------------------------------

TEST(HolidayEntitlement, TableOfCases) {
  // Hours are in hundredths, so 208000 is 52 weeks of 40.00. Ten weeks earn 10/52 of 160.00 hours,
  // 30.77, rounded up to 31.00, and the 125 weeks not worked add nothing. With 30 weeks worked, 20
  // of the 40 weeks not worked count: 50/52 gives 153.85, so 154.00.
  const auto cal = Calendar2026();
  struct Case {
    const char* what;
    int start_day, start_month, start_year;
    std::uint8_t pracpomer;
    std::int32_t worked, not_worked, absence;
    std::uint8_t organisation;
    std::int32_t narok, katdov7, zakon, reduction;
  };
  const std::vector<Case> cases = {
      {"full year", 1, 1, 2020, 0, 208000, 0, 0, 0, 16000, 20000, 16000, 0},
      {"full year, organisation 2", 1, 1, 2020, 0, 208000, 0, 0, 2, 16000, 20000, 20000, 0},
      {"27 days (untouched -1)", 5, 12, 2026, 0, 0, 0, 0, 0, 0, -1, -1, 0},
      {"10 weeks", 1, 1, 2020, 0, 40000, 500000, 0, 0, 3100, 3900, 3100, 0},
      {"30 weeks + 40 weeks absence", 1, 1, 2020, 0, 120000, 160000, 0, 0, 15400, 19300, 15400, 0},
      {"absence keeps two weeks", 1, 1, 2020, 0, 208000, 0, 999900, 0, 16000, 20000, 16000, 8000},
      {"agreement at 20 hours", 1, 1, 2020, 2, 104000, 0, 0, 0, 8000, 10000, 8000, 0},
  };
  // The absence case keeps the entitlement at 160.00 hours and reports the reduction separately;
  // 80.00 leaves two weeks of 40.00. The agreement case reckons with 20.00 hours a week, so its
  // 1040.00 worked hours are again 52 weeks and earn 80.00.
  for (const Case& c : cases) {
    auto rec = std::make_unique<TKmenRecord>();
    TKmenVeta mz = rec->f();
    mz.set_u8(kmen::PRACSTAV, 1);
    mz.set_u8(kmen::KATZPRAC, 1);
    mz.set_u8(kmen::KATPRODOV, 0);
    mz.set_u8(kmen::PRACPOMER, c.pracpomer);
    mz.set_i16(kmen::SKUTUVAZEK, 4000);
    mz.set_u8(kmen::NASTUPD, static_cast<std::uint8_t>(c.start_day));
    mz.set_u8(kmen::NASTUPM, static_cast<std::uint8_t>(c.start_month));
    mz.set_u16(kmen::NASTUPR, static_cast<std::uint16_t>(c.start_year));
    mz.set_i32(kmen::DOVHODODPRAC, c.worked);
    mz.set_i32(kmen::DOVHODNEODPRAC, c.not_worked);
    mz.set_i32(kmen::DOVABSENCEHOD, c.absence);
    mz.set_i16(kmen::DENNIUVAZ, 800);
    // Preset to -1 so that a field the calculation leaves alone differs from one set to 0; the
    // 27-day case relies on this.
    mz.set_i16(kmen::DOVNAROKKATDOV7, -1);
    mz.set_i16(kmen::DOVNAROKZAKON, -1);
    const TNarokDovParams params{2026, 12, 0, c.organisation, 0};
    STANOVENINAROKUNADOVOLENOU(mz, params, cal, 2);
    EXPECT_EQ(mz.i16(kmen::ROCNINAROKDOV), 200) << c.what;
    EXPECT_EQ(mz.i32(kmen::DOVNAROKHOD), c.narok) << c.what;
    EXPECT_EQ(mz.i16(kmen::DOVNAROKKATDOV7), c.katdov7) << c.what;
    EXPECT_EQ(mz.i16(kmen::DOVNAROKZAKON), c.zakon) << c.what;
    EXPECT_EQ(mz.i32(kmen::DOVKRACABSENCEHOD), c.reduction) << c.what;
    EXPECT_EQ(mz.i16(kmen::SKUTUVAZEK), 4000) << c.what;  // the agreement's 20 hours are not kept
  }
}

// For worker category 3 the stored entitlement must survive unchanged, not be cleared to 0. In the
// category table, category 2 hands back the 27.5 days passed in, and category 5 gives -1, which is
// distinct from the real 0 of category 4.
TEST(HolidayEntitlement, NothingForWorkersWithoutHolidayAndByCategory) {
  const auto cal = Calendar2026();
  auto rec = std::make_unique<TKmenRecord>();
  TKmenVeta mz = rec->f();
  mz.set_u8(kmen::KATZPRAC, 3);
  mz.set_i32(kmen::DOVNAROKHOD, 1234);
  STANOVENINAROKUNADOVOLENOU(mz, TNarokDovParams{2026, 6, 0, 0, 0}, cal, 1);
  EXPECT_EQ(mz.i32(kmen::DOVNAROKHOD), 1234);
  struct Cat {
    int category;
    int tenths;
  };
  for (const Cat c : {Cat{0, 200}, Cat{1, 400}, Cat{2, 275}, Cat{3, 300}, Cat{8, 300}, Cat{4, 0}, Cat{6, 250},
                      Cat{7, 250}, Cat{5, -1}})
    EXPECT_EQ(RocniNarokKategorie(c.category, 275), c.tenths) << c.category;
}

TEST(WorkingDays, HolidayReachingIntoTheNextYear) {
  // 2027: 1 January is a Friday and a public holiday, Easter Monday is 29 March.
  int holidays = -1, end_month = 0, end_day = 0;
  // The year passed is the processed one, while the dates lie in the year after it. From Friday 1
  // January, a holiday, the eight working days are the 4th to the 8th and the 11th to the 13th.
  DATUMKONCEDOVOLENEPRISTIROK(2026, 1, 1, 8, holidays, end_month, end_day);
  EXPECT_EQ(std::vector<int>({holidays, end_day, end_month}), std::vector<int>({1, 13, 1}));
  DATUMKONCEDOVOLENEPRISTIROK(2026, 4, 1, 0, holidays, end_month, end_day);
  EXPECT_EQ(std::vector<int>({holidays, end_day, end_month}), std::vector<int>({0, 4, 1}));
  // Three days from Monday 29 March meet Easter Monday; starting one day later they miss it.
  EXPECT_EQ(SVATKYVDOVOLENEPRISTIROK(2026, 29, 3, 3), 1);
  EXPECT_EQ(SVATKYVDOVOLENEPRISTIROK(2026, 30, 3, 3), 0);
  // The processed year's own calendar knows nothing of 2027's Easter.
  EXPECT_EQ(SVATKYVDOVOLENE(Calendar2026(), 29, 3, 3), 0);
}

TEST(HolidayEntitlement, AfterMaternityLeave) {
  const auto cal = Calendar2026();
  struct Case {
    const char* what;
    int mode, month;
    core::TYPDATUM md_do;
    std::int32_t worked, not_worked;
    std::int16_t left2020;
    std::int32_t taken;
    std::int32_t narok, zustat, next_year;
  };
  // Serves both as the preset and as the expected value, so mode 2 is shown to leave the remainder
  // and next year's entitlement unwritten.
  constexpr std::int32_t kUntouched = -1;
  const std::vector<Case> cases = {
      // Leave to 30 September: the holiday taken in October counts as work
      // and raises the entitlement once more (13300 -> 14200).
      {"ends in September", 3, 6, {30, 9, 2026}, 40000, 50000, 0, 0, 14200, 14200, 0},
      {"the same in mode 2", 2, 6, {30, 9, 2026}, 40000, 50000, 0, 0, 14800, kUntouched, kUntouched},
      // 2020's 70 days cover the 62 working days left; 8 days go to 2027
      // (13 January, over the holiday of 1 January), and the rest of the
      // holiday earns 13.00 hours there.
      {"2020 holiday carried", 3, 6, {30, 9, 2026}, 40000, 0, 700, 0, 11100, 11100, 1300},
      // Leave into 2027: its weekdays up to 31 March count as next year's work.
      {"ends next year", 3, 11, {31, 3, 2027}, 150000, 0, 0, 0, 13000, 13000, 11700},
      // December: nothing ahead; the non-worked hours count once (8400, not
      // 9300) and a used-up holiday leaves the stored rest.
      {"December", 3, 12, {15, 12, 2026}, 100000, 10000, 0, 99999, 8400, 777, 0},
  };
  // Only whole weeks count, and the result is rounded up to whole hours. In the December case
  // 1100.00 hours are 27.5 weeks, taken as 27, and 27/52 of 160.00 is 83.08, so 84.00. Counting
  // the non-worked hours twice would make 30 weeks and 93.00.
  for (const Case& c : cases) {
    auto rec = std::make_unique<TKmenRecord>();
    TKmenVeta mz = rec->f();
    mz.set_u8(kmen::PRACSTAV, 1);
    mz.set_u8(kmen::KATZPRAC, 1);
    mz.set_i16(kmen::SKUTUVAZEK, 4000);
    mz.set_u8(kmen::NASTUPD, 1);
    mz.set_u8(kmen::NASTUPM, 1);
    mz.set_u16(kmen::NASTUPR, 2020);
    mz.set_i16(kmen::ZUSTATMATDOV, 10);
    mz.set_date(kmen::MD_DO, c.md_do);
    mz.set_i32(kmen::DOVHODODPRAC, c.worked);
    mz.set_i32(kmen::DOVHODNEODPRAC, c.not_worked);
    mz.set_i16(kmen::DOVZUSTAT2020, c.left2020);
    mz.set_i32(kmen::DOVCERPANIHOD, c.taken);
    // The December case starts from 777 because its 999.99 hours taken exceed the entitlement;
    // finding 777 afterwards proves the remainder was neither recalculated nor cleared.
    mz.set_i32(kmen::ZUSTDOVPOMDHOD, c.mode == 3 && c.month == 12 ? 777 : kUntouched);
    mz.set_i32(kmen::NAROKDOVPOMDPRISTIROKHOD, kUntouched);
    STANOVENINAROKUNADOVOLENOU(mz, TNarokDovParams{2026, c.month, 0, 0, 0}, cal, c.mode);
    EXPECT_EQ(mz.i32(kmen::DOVNAROKHOD), c.narok) << c.what;
    EXPECT_EQ(mz.i32(kmen::ZUSTDOVPOMDHOD), c.zustat) << c.what;
    EXPECT_EQ(mz.i32(kmen::NAROKDOVPOMDPRISTIROKHOD), c.next_year) << c.what;
  }
}

}  // namespace
}  // namespace pel::kontroly
