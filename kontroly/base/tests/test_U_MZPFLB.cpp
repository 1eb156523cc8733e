/*
 * Checks the console's base library against worked values: number fields, rounding, dates, birth
 * numbers, file lookup and the register of schedule numbers. Where a rule has many cases, a table
 * of inputs and results is run through one loop, and most loops print the input of a failed case.
 * The rounding tests switch the FPU's rounding mode and set it back to nearest afterwards, as the
 * mode would otherwise carry over into later tests on the same thread. The register is state of
 * the whole process, so its test clears it before and after use.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "kontroly/base/U_MZPFLB.h"
#include "samples/TempDir.h"

using namespace pel::kontroly;

TEST(BaseLibrary, NumberFields) {
  EXPECT_EQ(LS(7, 3), "  7");
  EXPECT_EQ(SZ(LS(7, 3)), "007");
  EXPECT_EQ(LS(1234, 2), "1234");
  EXPECT_EQ(LS(-5, 4), "  -5");
  struct SzCase { const char* in; const char* out; };
  // "12 -" first becomes "120-", then the minus goes to the front: "-120". In "  5-" the leading
  // blank has already become "0", and the minus takes that place instead of making the text
  // longer: "-05".
  for (const SzCase c : std::vector<SzCase>{{"12 -", "-120"}, {"  5-", "-05"}, {"  -5", "-05"}, {"-12", "-12"}, {"", ""}})
    EXPECT_EQ(SZ(c.in), c.out) << '"' << c.in << '"';
  struct SlCase { const char* in; int out; };
  // "4 2" gives 402 because SZ turns the inner blank into a zero, while trailing blanks are cut
  // before SZ and so do not multiply the number by ten.
  for (const SlCase c : std::vector<SlCase>{{"  42  ", 42}, {"4 2", 402}, {"12-", -12}, {"abc", 0}, {"", 0},
                                            {"007", 7}, {"99999999999", 0}})
    EXPECT_EQ(SL(c.in), c.out) << '"' << c.in << '"';
  EXPECT_EQ(LTRIM("  a b "), "a b ");
  EXPECT_EQ(RTRIM("  a b "), "  a b");
  EXPECT_EQ(RS(3.14159, 8, 2), "    3.14");
  // "-1234.5" has seven characters and the field three; the number is kept whole.
  EXPECT_EQ(RS(-1234.5, 3, 1), "-1234.5");
}

TEST(BaseLibrary, RoundOrigHalvesAwayFromZero) {
  struct Case { double x; int r; };
  // The documented results, and values just below a half: the half is added
  // in extended precision, so 0.49999999999999994 stays below it (a double
  // sum would make it 1).  The product 2.675 * 100 is the double 267.5.  The
  // same in every rounding mode of the FPU.
  const std::vector<Case> cases{{1.5, 2},  {2.5, 3},        {-1.5, -2},          {-2.5, -3},
                                {0.0, 0},  {-0.4, 0},       {-0.5, -1},          {0.49, 0},
                                {0.5, 1},  {2.675 * 100, 268}, {1234.4999, 1234}, {0.49999999999999994, 0},
                                {-0.49999999999999994, 0}};
  // The default mode alone would not show a result that depends on how the FPU rounds the sum.
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const Case& c : cases) EXPECT_EQ(ROUNDORIG(c.x), c.r) << c.x << " mode " << mode;
    EXPECT_THROW((void)ROUNDORIG(3e9), pel::core::RangeError);
  }
  std::fesetround(FE_TONEAREST);
  EXPECT_THROW((void)ROUNDORIG(3e9), pel::core::RangeError);
  // The product 100 * 12.345 is formed as a double before ROUNDORIG sees it, so this check belongs
  // after the return to the nearest mode. It comes to 1234.5, and the half goes up to 1235.
  EXPECT_EQ(RL(12.345, 2), 1235);
}

TEST(BaseLibrary, RoundOrigAgreesWithTheTruncatedExtendedSumUpToTheEdgesOfThe32BitRange) {
  // The extended sum cut toward zero by std::trunc, refused outside 32 bits:
  // the rounding as it was written first, against which the conversion that
  // replaced the call of truncl must give the same on every edge.
  auto reference = [](double x) -> long long {
    const long double r = std::trunc(x > 0 ? x + 0.5L : x - 0.5L);
    // The mark 2^40 lies outside the 32-bit range, so it cannot be mistaken for a rounded result.
    if (r < -2147483648.0L || r > 2147483647.0L) return 1LL << 40;  // refused
    return static_cast<long long>(r);
  };
  // The edges lie where the sum reaches the next whole number: 2147483647.4999998 still gives
  // 2147483647, while 2147483647.5 sums to 2147483648 and is refused. Below zero,
  // -2147483648.4999998 is still accepted and -2147483648.5 is not.
  const std::vector<double> edges{0.0, -0.0, 0.5, -0.5, 0.49999999999999994, -0.49999999999999994,
                                  1e-300, -1e-300, 2.5, -2.5, 4503599627370495.5, 1234.5, -1234.5,
                                  2147483646.5, 2147483647.0, 2147483647.4999998, 2147483647.5, 2147483648.0,
                                  -2147483647.5, -2147483648.0, -2147483648.4999998, -2147483648.5,
                                  -2147483649.0, 3e9, -3e9, 1e300, -1e300};
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const double x : edges) {
      const long long want = reference(x);
      if (want == (1LL << 40)) {
        EXPECT_THROW((void)ROUNDORIG(x), pel::core::RangeError) << x << " mode " << mode;
      } else {
        EXPECT_EQ(ROUNDORIG(x), want) << x << " mode " << mode;
      }
    }
  }
  std::fesetround(FE_TONEAREST);
  // NaN has its own check: both range comparisons of the reference are false for it, and the cast
  // to long long that follows would be undefined.
  for (const double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()})
    EXPECT_THROW((void)ROUNDORIG(x), pel::core::RangeError) << x;
}

TEST(BaseLibrary, RoundingRulesOfTheComputation) {
  // Each rule adds its constant before ROUNDORIG: 0.49 for the tax and the
  // amounts rounded up to crowns, 0.499 for premiums, 0.4999999 for the
  // employee's social premium; guaranteed hourly wages go up to tenths.
  struct Case { const char* rule; std::int32_t (*f)(double); double x; std::int32_t r; };
  // With the half of ROUNDORIG the tax rule adds 0.99 in all: 15.02 becomes 16.01 and is cut to
  // 16, 15.009 becomes 15.999 and stays 15. The tenths rule turns 1244.02 into 1245 and then
  // multiplies by 10.
  const std::vector<Case> cases{
      {"tax 0.02 above", RoundTax, 15.02, 16},           {"tax exact", RoundTax, 15.0, 15},
      {"tax 0.009 above", RoundTax, 15.009, 15},         {"crown up", RoundUp, 99.02, 100},
      {"premium 0.002 above", RoundPremium, 900.002, 901}, {"premium exact", RoundPremium, 900.0, 900},
      {"premium 0.0009 above", RoundPremium, 900.0009, 900},
      {"employee premium 2e-6 above", RoundEmployeeSocialPremium, 1420.000002, 1421},
      {"employee premium exact", RoundEmployeeSocialPremium, 1420.0, 1420},
      {"tenths", RoundUpToTenths, 1244.02, 12450},        {"tenths exact", RoundUpToTenths, 1244.0, 12440},
  };
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD}) {
    std::fesetround(mode);
    for (const Case& c : cases) EXPECT_EQ(c.f(c.x), c.r) << c.rule << " mode " << mode;
  }
  std::fesetround(FE_TONEAREST);
}

TEST(BaseLibrary, DatePacking) {
  EXPECT_EQ(DATUM(2026, 3, 5), 20260305);
}

TEST(BaseLibrary, DaysFromToAcrossMonthsYearsAndLeapYears) {
  struct Case { int y1, m1, d1, y2, m2, d2, days; };
  // Both end days count: 15 January to 1 March 2026 is 17 + 28 + 1 = 46. The three years at the
  // end are 365 + 366 + 365 = 1096.
  for (const Case c : std::vector<Case>{{2026, 1, 1, 2026, 1, 31, 31},
                                        {2026, 1, 15, 2026, 3, 1, 46},
                                        {2024, 12, 31, 2025, 1, 1, 2},
                                        {2026, 5, 1, 2025, 5, 1, 0},
                                        {2026, 5, 1, 2026, 4, 30, 0},
                                        {2100, 2, 1, 2100, 3, 1, 30},  // every fourth year counts as leap
                                        {2024, 2, 28, 2024, 3, 1, 3},
                                        {2023, 2, 28, 2023, 3, 1, 2},
                                        {2023, 1, 1, 2025, 12, 31, 1096}})
    EXPECT_EQ(DNY_OD_DO(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2), c.days)
        << c.d1 << "." << c.m1 << "." << c.y1 << " - " << c.d2 << "." << c.m2 << "." << c.y2;
}

TEST(BaseLibrary, MonthLengthsAndNextDay) {
  // The month table follows the calendar, so February 2100 has 28 days here, although DNY_OD_DO
  // counts 29 for it.
  EXPECT_EQ(POCETDNUVOBDOBI(2100, 2), 28);
  EXPECT_EQ(POCETDNUVOBDOBI(2000, 2), 29);
  EXPECT_EQ(POCETDNUVOBDOBI(1900, 1), 0);
  EXPECT_EQ(POCETDNUVOBDOBI(2026, 13), 0);
  EXPECT_TRUE(PRESTUPNY(2000));
  EXPECT_FALSE(PRESTUPNY(2100));
  struct Case { TYPDATUM in, out; };
  for (const Case c : std::vector<Case>{{{31, 12, 2025}, {1, 1, 2026}},
                                        {{28, 2, 2024}, {29, 2, 2024}},
                                        {{29, 2, 2024}, {1, 3, 2024}},
                                        {{28, 2, 2026}, {1, 3, 2026}},
                                        {{30, 4, 2026}, {1, 5, 2026}}}) {
    TYPDATUM d = c.in;
    PRIDEJDENIND(d);
    EXPECT_EQ(d, c.out) << int(c.in.DEN) << "." << int(c.in.MES) << "." << c.in.ROK;
  }
  TYPDATUM d{30, 12, 2025};
  PRIDEJPOCDENIND(d, 3);
  EXPECT_EQ(d, (TYPDATUM{2, 1, 2026}));
  // A negative count runs the loop zero times; the date does not move back.
  PRIDEJPOCDENIND(d, -4);
  EXPECT_EQ(d, (TYPDATUM{2, 1, 2026}));
}

TEST(BaseLibrary, BirthNumberDate) {
  // The month digits 52 start with 5, which marks a woman and leaves month 2. The year 85 is above
  // 26, hence 1985. The day is taken as written, without a look at the length of the month.
  BirthNumberDate b = RODNECISLOSTR("855230", 2026);
  EXPECT_EQ(b.year, 1985);
  EXPECT_EQ(b.month, 2);
  EXPECT_EQ(b.day, 30);
  EXPECT_EQ(b.woman, 1);
  b = RODNECISLOSTR("050101", 2026);
  EXPECT_EQ(b.year, 2005);
  EXPECT_EQ(b.month, 1);
  EXPECT_EQ(b.day, 1);
  EXPECT_EQ(b.woman, 0);
  // The century turns just above the processed year: 26 is not greater than 26 and gives 2026, 27
  // gives 1927.
  EXPECT_EQ(RODNECISLOSTR("260101", 2026).year, 2026);
  EXPECT_EQ(RODNECISLOSTR("270101", 2026).year, 1927);
}

TEST(BaseLibrary, Files) {
  pel::samples::TempDir dir;
  const std::string path = dir.write_file("Data/MZ_TEST.DTA", "12345");
  EXPECT_TRUE(EXISTS(path));
  EXPECT_TRUE(EXISTS(dir.path() + "data/mz_test.dta"));  // copied from other systems
  // The directory is there, but EXISTS accepts regular files only.
  EXPECT_FALSE(EXISTS(dir.path() + "Data/"));
  EXPECT_EQ(FILELENGTH(path), 5);
  EXPECT_EQ(FILELENGTH(dir.path() + "missing.dta"), -1);
}

TEST(BaseLibrary, ScheduleRegister) {
  ResetCisloKalendRegister();
  PRIPPRIDEJNOVYKALENDARDO_PR(5);
  PRIPPRIDEJNOVYKALENDARDO_PR(5);
  // Numbers from 100 up are refused and the second 5 is a duplicate, so 7 lands in the second
  // slot.
  PRIPPRIDEJNOVYKALENDARDO_PR(150);
  PRIPPRIDEJNOVYKALENDARDO_PR(7);
  const auto& reg = PR_CISLAKALEND();
  EXPECT_EQ(reg[0], 5);
  EXPECT_EQ(reg[1], 7);
  EXPECT_EQ(reg[2], 0);
  // With 5 and 7 already in place, the other numbers below 100 fill the free slots in rising
  // order, which puts 99 in the last one.
  for (int n = 1; n <= 120; ++n) PRIPPRIDEJNOVYKALENDARDO_PR(n);
  EXPECT_EQ(PR_CISLAKALEND()[98], 99);  // full: the rest is ignored
  ResetCisloKalendRegister();
}
