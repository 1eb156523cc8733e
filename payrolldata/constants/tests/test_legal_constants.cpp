#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "payrolldata/constants/LegalConstants.h"
#include "core/statutory/statutory_values.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::payrolldata;
using namespace pel::core::statutory;

namespace {

struct Recorder {
  platform::RecordingDialogHost* host = nullptr;
  platform::ScopedDialogHost guard;
  Recorder() : guard(make()) {}
  std::unique_ptr<platform::DialogHost> make() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    return h;
  }
};

TYPOBDOBI P(int month, int year) { return TYPOBDOBI{static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)}; }

}  // namespace

// Every yearly constant of 2024-2026 in the payroll program's units: a known
// year never shows a message.
TEST(LegalConstants, CurrentYearsWithoutMessage) {
  Recorder r;
  struct Case {
    const char* name;
    std::function<long double(int)> f;
    long double v2024, v2025, v2026;
  };
  const std::vector<Case> cases = {
      {"MezPro23procentDan", [](int y) { return MezPro23procentDan(y); }, 131901, 139671, 146901},
      {"MaxVZSocPoj", [](int y) { return MaxVZSocPoj(y); }, 2110416, 2234736, 2350416},
      {"ZakMinMzdaMes", [](int y) { return ZakMinMzdaMes(y); }, 18900, 20800, 22400},
      {"PrumernaMzda", [](int y) { return PrumernaMzda(y); }, 43967, 46557, 48967},
      {"HraniceSP_DPP", [](int y) { return HraniceSP_DPP(y); }, 10000, 11500, 12000},
      {"MinMzdaDanBon", [](int y) { return MinMzdaDanBon(y); }, 18900, 20800, 22400},
      {"ZPStat", [](int y) { return ZPStat(y, 6); }, 15440, 15749, 16206},
      {"SlevaDite 2", [](int y) { return SlevaDite('2', 6, y); }, 1860, 1860, 1860},
      {"SlevaDite 3", [](int y) { return SlevaDite('3', 6, y); }, 2320, 2320, 2320},
      {"ProcSPPrac 1", [](int y) { return ProcSPPrac(1, 0, y); }, 0.071, 0.071, 0.071},
      {"ProcSPOrgZachranar", [](int y) { return ProcSPOrgZachranar(P(1, y)); }, 0.278, 0.288, 0.298},
      {"ProcSPOrgSleva", [](int y) { return ProcSPOrgSleva(P(1, y)); }, 0.05, 0.05, 0.05},
      {"ProcSPOrgBezny", [](int y) { return ProcSPOrgBezny(P(1, y)); }, 0.248, 0.248, 0.248},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.f(2024), c.v2024, 1e-9) << c.name;
    EXPECT_NEAR(c.f(2025), c.v2025, 1e-9) << c.name;
    EXPECT_NEAR(c.f(2026), c.v2026, 1e-9) << c.name;
  }
  EXPECT_NEAR(MaxStravPausal(2024, 1), 116.2, 1e-9);
  EXPECT_NEAR(MaxStravPausal(2026, 1), 129.5, 1e-9);
  EXPECT_NEAR(ZakMinMzdaHod(2026, 3875), 138.80, 1e-9);
  EXPECT_NEAR(ZakMinMzdaHod(2025, 3875), 128.50, 1e-9);
  // The disability-share levy: a year's own figure of its first three
  // quarters; before December of 2026 the latest one announced.
  EXPECT_EQ(PrumernaMzdaPovPodil(2023, 12), 42427);
  EXPECT_EQ(PrumernaMzdaPovPodil(2026, 1), 48171);
  EXPECT_EQ(PrumernaMzdaPovPodil(2026, 11), 48171);
  EXPECT_TRUE(r.host->entries().empty()) << r.host->texts();
}

// An unknown year shows "Interní chyba" with the function's own text once per
// call, and the function throws instead of giving a number: no value of
// another year, no zero, reaches a levy, a tax or a limit.  The derived
// arithmetic (tax advance, annual tax, levies, hourly minimum) stops the same
// way through the value it reads first.
TEST(LegalConstants, UnknownYearShowsMessageAndThrows) {
  constexpr int kNone = kYearWithoutStatutoryValues;
  const auto text = [](const char* part) {
    return std::string("funkce ") + part + "(chybí aktuální rok), kontaktujte naši firmu prosím";
  };
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[] { (void)MezPro23procentDan(kNone); }, text("MezPro23procentDan ")},
      {[] { (void)MaxVZSocPoj(kNone); }, text("MaxVZSocPoj ")},
      {[] { (void)ZakMinMzdaMes(kNone); }, text("ZakMinMzdaMes")},
      {[] { (void)PrumernaMzda(2023); }, text("PrumernaMzda")},
      // December waits for the year's own figure: no levy from a zero.
      {[] { (void)PrumernaMzdaPovPodil(2026, 12); }, text("PrumernaMzdaPovPodil")},
      {[] { (void)PrumernaMzdaPovPodil(kNone, 6); }, text("PrumernaMzdaPovPodil")},
      {[] { (void)HraniceSP_DPP(2010); }, text("HraniceSP_DPP")},
      {[] { (void)HraniceSP_MR(2017); }, text("HraniceSP_MR")},
      {[] { (void)HraniceSrazkoveDane(kNone, 3); }, text("HraniceSrazkoveDane ")},
      {[] { (void)ZakMinMzdaHod(2026, 3600); }, text("ZakMinMzdaHod")},
      {[] { (void)ZakMinMzdaHod(2023, 4000); }, text("ZakMinMzdaHod")},
      {[] { (void)ProcSPOrgBezny(P(1, kNone)); }, text("ProcSPOrgBezny ")},
      {[] { (void)ProcSPOrgBezny(P(1, 2014)); }, text("ProcSPOrgBezny ")},
      {[] { (void)ProcSPOrgZachranar(P(1, kNone)); }, text("ProcSPOrgZachranar ")},
      {[] { (void)ProcSPOrgizikove(P(1, 2024)); }, text("ProcSPOrgizikove ")},
      {[] { (void)ProcSPOrgSleva(P(1, 2021)); }, text("ProcSPOrgSleva ")},
      {[] { (void)RescueServicesRateLadder(P(1, kNone)); }, text("RescueServicesRateLadder ")},
      {[] { (void)HighRiskRateLadder(P(1, kNone)); }, text("HighRiskRateLadder ")},
      {[] { (void)ProcSPPrac(1, 0, kNone); }, text("ProcSPPrac ")},
      {[] { (void)EmployeeSocialRateFixed(kNone); }, text("EmployeeSocialRateFixed ")},
      {[] { (void)ProcZPPrac(kNone); }, text("ProcZPPrac ")},
      {[] { (void)ProcZPCelkem(kNone); }, text("ProcZPCelkem ")},
      {[] { (void)TaxpayerCredit(kNone); }, text("TaxpayerCredit ")},
      {[] { (void)DisabilityCredit(kNone, 1); }, text("DisabilityCredit ")},
      {[] { (void)MinMzdaDanBon(kNone); }, text("MinMzdaDanBon ")},
      {[] { (void)ZPStat(kNone, 1); }, text("ZPStat ")},
      {[] { (void)FuncZivMinJed(kNone, 1); }, text("FuncZivMinJed ")},
      {[] { (void)FuncZivMinJed(2007, 6); }, text("FuncZivMinJed ")},
      {[] { (void)SlevaDite('1', 1, kNone); }, "funkce  SlevaDite (chybí aktuální rok), kontaktujte naši firmu prosím"},
      {[] { (void)MaxStravPausal(kNone, 1); }, text("MaxStravPausal ")},
      {[] { (void)TaxRatePercentByType(2, kNone); }, text("TaxRatePercentByType ")},
      {[] { (void)MonthlyTaxAdvance(10000, false, kNone); }, text("IncomeTaxRates ")},
      {[] {
         std::int32_t base = 100000;
         (void)AnnualIncomeTax(base, kNone);
       },
       text("IncomeTaxRates ")},
      {[] { (void)MinHourlyWageForWeeklyHours(0, 37.5, kNone); }, text("ZakMinMzdaHod")},
      {[] { (void)EmployerSocialLevyNet(10000, 0, 0, P(1, kNone), 0, 0, 0, 0); }, text("ProcSPOrgBezny ")},
  };
  for (const auto& [f, expected] : cases) {
    Recorder r;
    EXPECT_THROW(f(), StatutoryYearMissing) << expected;
    ASSERT_EQ(r.host->entries().size(), 1u) << expected << r.host->texts();
    EXPECT_EQ(r.host->entries()[0].message.caption, "Interní chyba");
    EXPECT_EQ(r.host->entries()[0].message.text, expected);
  }
  // The exception carries the text that was shown.
  Recorder r;
  try {
    (void)MaxVZSocPoj(kNone);
    ADD_FAILURE() << "no exception";
  } catch (const StatutoryYearMissing& missing) {
    EXPECT_EQ(missing.what(), text("MaxVZSocPoj "));
  }
  // The silent form of the meal maximum tells the missing year by nothing.
  EXPECT_FALSE(MealAllowanceMaximum(kNone, 1));
  EXPECT_NEAR(*MealAllowanceMaximum(2025, 1), 123.9, 1e-9);
}

TEST(LegalConstants, SilentRules) {
  Recorder r;
  EXPECT_NEAR(RescueServicesRateLadder(P(1, 2026)), 0.298, 1e-9);
  EXPECT_NEAR(HighRiskRateLadder(P(1, 2027)), 0.288, 1e-9);
  EXPECT_EQ(SlevaDite('4', 5, 2025), 0);
  EXPECT_EQ(SlevaDite('2', 6, 2017), 1417);
  EXPECT_EQ(SlevaDite('2', 7, 2017), 1617);
  EXPECT_EQ(ZPStat(2022, 8), 14570);
  EXPECT_EQ(ZPStat(2022, 9), 11014);
  EXPECT_EQ(ZPStat(2022, 13), 0);  // known year, month outside: no message
  EXPECT_EQ(ZPStat(2004, 0), 3520);
  EXPECT_EQ(MaxMonthlyChildTaxBonus(2026), 2147483000);
  EXPECT_EQ(MaxMonthlyChildTaxBonus(2015), 5025);
  EXPECT_NEAR(ProcSPPrac(0, 0, 2012), 0.065, 1e-9);
  EXPECT_NEAR(ProcSPPrac(0, 0, 2013), 0.0, 1e-12);
  EXPECT_TRUE(r.host->entries().empty()) << r.host->texts();
}

TEST(LegalConstants, TaxAndLevyArithmetic) {
  Recorder r;
  EXPECT_EQ(MonthlyTaxAdvance(0, false, 2026), 0);
  EXPECT_EQ(MonthlyTaxAdvance(100, false, 2026), 15);
  EXPECT_EQ(MonthlyTaxAdvance(101, false, 2026), 30);
  EXPECT_EQ(MonthlyTaxAdvance(146900, false, 2026), 22035);
  // 147000 is above the 2026 limit: only the part above it is taxed at 23 %.
  EXPECT_EQ(MonthlyTaxAdvance(146901, false, 2026), LevyRound(99 * 0.23L + 146901 * 0.15L));
  EXPECT_EQ(MonthlyTaxAdvance(10000, true, 2026), 1500);

  std::int32_t base = 98;
  EXPECT_EQ(AnnualIncomeTax(base, 2025), 0);
  EXPECT_EQ(base, 0);
  base = 1676099;
  EXPECT_EQ(AnnualIncomeTax(base, 2025), LevyRound(1676000 * 0.15L));
  EXPECT_EQ(base, 1676000);

  EXPECT_EQ(LevyRound(10.002L), 11);
  EXPECT_EQ(LevyRound(10.0009L), 10);
  EXPECT_EQ(LevyRound(10.0L), 10);
  EXPECT_NEAR(MinHourlyWageForWeeklyHours(0, 37.5, 2026), 143.4, 1e-9);
  EXPECT_NEAR(HourlyRateForWeeklyHours(100.0, 37.5), 106.7, 1e-9);

  const auto d = EmployerSocialLevyDetail(10000, 0, 0, P(1, 2026), 10000, 5, 1, 2);
  EXPECT_EQ(d.normal, 2480);
  EXPECT_EQ(d.discount, 500);
  EXPECT_EQ(d.result, 2480 + 5 - 500 - 1 - 2);
  EXPECT_EQ(EmployerSocialLevy(10000, 10000, 0, 0, 0, 0, P(1, 2026)), 2480 + 2980);
  EXPECT_EQ(ChildTaxRebate('3', 1, 2026, true), 4640);
  EXPECT_TRUE(r.host->entries().empty()) << r.host->texts();
}

// A levy's rounding against the floor and fmod it was decided on, kept
// here: the same integer and the same range error over exact halves with
// odd and even neighbours of either sign, the extended values a last place
// off them, values below one and below a half, zeros, the last values below
// 2^62 and 2^62 itself, and no numbers; LevyRound adds its 0.499 first.
std::optional<std::int64_t> FloorRoundEven(long double x) {
  if (!std::isfinite(x) || !(std::fabs(x) < 0x1p62L)) return std::nullopt;
  const long double f = std::floor(x);
  const long double rest = x - f;
  long double r = f;
  if (rest > 0.5L || (rest == 0.5L && std::fmod(f, 2.0L) != 0.0L)) r += 1.0L;
  return static_cast<std::int64_t>(r);
}

TEST(LegalConstants, LevyRoundingAsByFloorAndRemainder) {
  std::vector<long double> values = {0.0L, 0.25L, 0.5L, 0.75L, 1.0L, 1.5L, 2.5L, 3.5L, 1e-4000L, 0.001L, 0.999L,
                                     10.002L, 10.0009L, 12345.5L, 0x1p61L + 0.5L, 0x1p62L, 0x1p63L,
                                     std::numeric_limits<long double>::denorm_min(),
                                     std::numeric_limits<long double>::max(),
                                     std::numeric_limits<long double>::infinity(),
                                     std::numeric_limits<long double>::quiet_NaN()};
  for (int e = 0; e < 62; ++e) values.push_back(std::ldexp(1.0L, e) - 0.5L);
  std::mt19937_64 random(20270101);
  for (int i = 0; i < 3000; ++i)
    values.push_back(std::ldexp(static_cast<long double>(random()), -static_cast<int>(random() % 66)));
  const std::size_t listed = values.size();
  for (std::size_t i = 0; i < listed; ++i) {
    values.push_back(std::nextafter(values[i], 0.0L));
    values.push_back(std::nextafter(values[i], std::numeric_limits<long double>::infinity()));
    values.push_back(values[i] - 0.499L);  // the half LevyRound lands on
  }
  for (std::size_t i = 0, n = values.size(); i < n; ++i) values.push_back(-values[i]);
  int differing = 0, halves = 0;
  for (const long double v : values) {
    const long double sum = v + 0.499L;
    if (std::isfinite(sum) && sum - std::floor(sum) == 0.5L) ++halves;
    const std::optional<std::int64_t> expected = FloorRoundEven(sum);
    std::optional<std::int64_t> got;
    try {
      got = LevyRound(v);
    } catch (const pel::core::RangeError&) {
    }
    if (got != expected && differing++ < 5)
      ADD_FAILURE() << std::setprecision(21) << v << ": " << got.value_or(-1) << " for " << expected.value_or(-1);
  }
  EXPECT_GT(halves, 50);  // exact halves of either parity are among them
}

TEST(LegalConstants, GuaranteedWageGroups) {
  EXPECT_EQ(GuaranteedWageGroup(7, true), 3);
  EXPECT_EQ(GuaranteedWageGroup(7, false), 1);
}

// The one table itself: values split by month and by pensioner kind.
// The subsistence amount of the non-seizable amount changed by the quarter
// in 2020 and 2022; the months outside the quarters named (0 and 13 of the
// yearly processing) take the year's last amount, never a zero.
TEST(LegalConstants, SubsistenceAmountByYearAndQuarter) {
  Recorder r;
  struct Case {
    int year, month;
    std::int32_t amount;
  };
  const Case cases[] = {
      {2008, 1, 6281},   {2012, 12, 8762},  {2019, 6, 9643},   {2020, 1, 9912},   {2020, 3, 9912},
      {2020, 4, 10362},  {2020, 0, 10362},  {2020, 13, 10362}, {2021, 7, 10497},  {2022, 3, 11795},
      {2022, 4, 12185},  {2022, 9, 12555},  {2022, 10, 14805}, {2022, 0, 14805},  {2023, 5, 20457},
      {2024, 5, 19057},  {2025, 12, 19540}, {2026, 1, 16590},  {2026, 13, 16590},
  };
  for (const Case& c : cases) EXPECT_EQ(FuncZivMinJed(c.year, c.month), c.amount) << c.year << "/" << c.month;
  EXPECT_TRUE(r.host->entries().empty()) << r.host->texts();
}

TEST(StatutoryValues, MonthSplitsAndKinds) {
  EXPECT_EQ(*average_wage(2026, 1), 48967);
  EXPECT_EQ(*average_wage(2026, 2), 48967);
  EXPECT_EQ(*average_wage(2026, 3), 48967);
  EXPECT_EQ(*average_wage(2025, 12), 46557);
  EXPECT_EQ(*min_monthly_wage(2015, 1, 2), 8000);
  EXPECT_EQ(*min_monthly_wage(2015, 1, 0), 9200);
  EXPECT_EQ(*min_hourly_wage(2013, 8, 1), 5060);
  EXPECT_EQ(*min_hourly_wage(2013, 7, 1), 4810);
  EXPECT_EQ(*employer_social_rate(2012, 1, true), 0.25);
  EXPECT_EQ(*employer_social_rate(2012, 1, false), 0.26);
  EXPECT_EQ(*employer_social_rate(2019, 7, false), 0.248);
  EXPECT_FALSE(dpp_hour_limit(2005));
  EXPECT_FALSE(taxpayer_credit(kYearWithoutStatutoryValues));
}

TEST(StatutoryValues, RatesAndLimitsThatTheComputationReads) {
  struct Case {
    int year;
    double health_employee, health_total, health_employer, pensioner, fire, risk4;
    std::int32_t tax, high, withholding, disability_card, disability_third, sick1, sick2, sick3;
  };
  // The sick-pay reduction limits of each year: 271.60 / 407.40 / 814.80 Kč
  // an hour in 2025, 285.78 / 428.58 / 856.98 Kč in 2026.
  for (const Case& c : std::vector<Case>{
           {2025, 0.045, 0.135, 0.09, 0.065, 0.04, 0.02, 15, 23, 15, 1345, 1765, 27160, 40740, 81480},
           {2026, 0.045, 0.135, 0.09, 0.065, 0.04, 0.02, 15, 23, 15, 1345, 1765, 28578, 42858, 85698}}) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(health_rates(c.year)->employee, c.health_employee);
    EXPECT_EQ(health_rates(c.year)->total, c.health_total);
    EXPECT_EQ(health_rates(c.year)->employer, c.health_employer);
    EXPECT_EQ(*working_pensioner_discount_rate(c.year), c.pensioner);
    EXPECT_EQ(employer_social_surcharges(c.year)->fire_fighter, c.fire);
    EXPECT_EQ(employer_social_surcharges(c.year)->risk_category4, c.risk4);
    EXPECT_EQ(income_tax_rates(c.year)->base_percent, c.tax);
    EXPECT_EQ(income_tax_rates(c.year)->high_percent, c.high);
    EXPECT_EQ(income_tax_rates(c.year)->withholding_percent, c.withholding);
    EXPECT_EQ(*disability_credit(c.year, 1), c.disability_card);
    EXPECT_EQ(*disability_credit(c.year, 5), c.disability_third);
    EXPECT_EQ(*disability_credit(c.year, 9), 0);
    // The annual settlement's caps and the spouse credit held both years.
    EXPECT_EQ(*spouse_credit(c.year), 24840);
    EXPECT_EQ(settlement_deduction_caps(c.year)->interest_total, 300000);
    EXPECT_EQ(settlement_deduction_caps(c.year)->interest_from_2021, 150000);
    EXPECT_EQ(settlement_deduction_caps(c.year)->savings_total, 48000);
    EXPECT_EQ(sick_pay_reduction_limits(c.year)->first, c.sick1);
    EXPECT_EQ(sick_pay_reduction_limits(c.year)->second, c.sick2);
    EXPECT_EQ(sick_pay_reduction_limits(c.year)->third, c.sick3);
    EXPECT_EQ(part_time_discount_conditions(c.year)->monthly_hours, 138);
  }
  EXPECT_FALSE(sick_pay_reduction_limits(2024));
  EXPECT_FALSE(part_time_discount_conditions(2022));
  EXPECT_FALSE(health_rates(kYearWithoutStatutoryValues));
}

// Executions by the month of the pay: two thirds and one and a half times
// the basis up to the pay of November 2025, 85 % and 1.9 times the new basis
// from the pay of December 2025.  Non-seizable amounts are raised to whole
// crowns.
TEST(StatutoryValues, ExecutionTermsByTheMonthOfThePay) {
  struct Case {
    int year, month;
    std::int32_t basis, alone, one_dependant, two_dependants, unlimited;
  };
  for (const Case& c : std::vector<Case>{
           // 13 026.67, dependant 3 256.67, limit 29 310
           {2025, 1, 19540, 13027, 16284, 19540, 29310},
           {2025, 11, 19540, 13027, 16284, 19540, 29310},
           // 14 101.50, dependant 3 525.38, limit 31 521
           {2025, 12, 16590, 14102, 17627, 21153, 31521},
           {2026, 1, 16590, 14102, 17627, 21153, 31521},
           {2026, 12, 16590, 14102, 17627, 21153, 31521},
       }) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    const auto t = execution_terms(c.year, c.month);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->basis, c.basis);
    EXPECT_EQ(t->ProtectedAmount(0), c.alone);
    EXPECT_EQ(t->ProtectedAmount(1), c.one_dependant);
    EXPECT_EQ(t->ProtectedAmount(2), c.two_dependants);
    EXPECT_EQ(t->UnlimitedAbove(), c.unlimited);
  }
  EXPECT_FALSE(execution_terms(kYearWithoutStatutoryValues, 6));
}

// The statutory hourly minimum of the shorter weeks: the 40-hour rate
// raised in proportion and up to whole ten hellers.
TEST(StatutoryValues, ShortWeekMinimumWageRoundedUpToTenHellers) {
  struct Case {
    int year, week;
    std::int32_t rate;
  };
  for (const Case& c : std::vector<Case>{{2025, 4000, 12440}, {2025, 3875, 12850}, {2025, 3750, 13270},
                                         {2025, 3500, 14220}, {2026, 4000, 13440}, {2026, 3875, 13880},
                                         {2026, 3750, 14340}, {2026, 3500, 15360}}) {
    SCOPED_TRACE(std::to_string(c.year) + " " + std::to_string(c.week));
    EXPECT_EQ(*min_hourly_wage_for_week(c.year, c.week), c.rate);
    // The same rule as the rate of any other week takes.
    const std::int32_t hourly40 = *min_hourly_wage(c.year, 1, 0);
    const std::int64_t tenths_up = (std::int64_t{hourly40} * 4000 + std::int64_t{c.week} * 10 - 1) / (std::int64_t{c.week} * 10);
    EXPECT_EQ(tenths_up * 10, c.rate);
  }
}

// Guaranteed pay of the public service: four levels each year, no fifth.
TEST(StatutoryValues, GuaranteedPayLevels) {
  struct Case {
    int year;
    std::array<GuaranteedPayLevel, 4> levels;
  };
  for (const Case& c : std::vector<Case>{
           {2025, {{{20800, 12440}, {24960, 14930}, {29120, 17420}, {33280, 19910}}}},
           {2026, {{{22400, 13440}, {26880, 16130}, {31360, 18820}, {35840, 21510}}}}}) {
    SCOPED_TRACE(c.year);
    const auto g = guaranteed_pay_levels(c.year);
    ASSERT_TRUE(g);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(g->level[i].monthly, c.levels[i].monthly) << i;
      EXPECT_EQ(g->level[i].hourly, c.levels[i].hourly) << i;
    }
    // The first level is the minimum wage of the year.
    EXPECT_EQ(g->level[0].monthly, *min_monthly_wage(c.year, 1, 0));
    EXPECT_EQ(g->level[0].hourly, *min_hourly_wage(c.year, 1, 0));
  }
  EXPECT_FALSE(guaranteed_pay_levels(kYearWithoutStatutoryValues));
}

// Changes of the law by the month of the pay: the month before the first
// one, the first one and, for a passing rule, its last one and the next.
TEST(StatutoryValues, LawChangesByMonth) {
  struct Case {
    LawChange change;
    int year, month;
    bool in_force;
  };
  for (const Case& c : std::vector<Case>{
           {LawChange::kSeveranceSeizedApart, 2025, 1, false},
           {LawChange::kSeveranceSeizedApart, 2025, 2, true},
           // A rule of a later year never reaches back into the months of an
           // earlier one.
           {LawChange::kSeveranceSeizedApart, 2024, 6, false},
           {LawChange::kConcurrentSeverance, 2025, 6, false},
           {LawChange::kConcurrentSeverance, 2026, 5, false},
           {LawChange::kConcurrentSeverance, 2026, 6, true},
           {LawChange::kConcurrentSeverance, 2027, 1, true},
           {LawChange::kOvertimeInMinimumWage, 2025, 12, false},
           {LawChange::kOvertimeInMinimumWage, 2026, 7, true},
           {LawChange::kSecondThirdClosedToExecutions, 2023, 12, false},
           {LawChange::kSecondThirdClosedToExecutions, 2024, 9, true},
           {LawChange::kSecondThirdClosedToExecutions, 2024, 10, false},
           {LawChange::kDebtDischargeInThreeYears, 2024, 10, false},
           {LawChange::kDebtDischargeInThreeYears, 2024, 11, true},
           {LawChange::kBeforeActivityKind22, 2025, 12, false},
           {LawChange::kBeforeActivityKind22, 2026, 3, true},
           {LawChange::kBeforeActivityKind22, 2026, 4, false},
           {LawChange::kActivityKind22, 2026, 4, true},
           {LawChange::kThirtyDaysLimit, 2018, 1, false},
           {LawChange::kThirtyDaysLimit, 2018, 2, true},
           // The client's rates from the basic wage hold from February 2024:
           // a later month of an earlier year is not in it.
           {LawChange::kBasicWageShareRates, 2023, 5, false},
           {LawChange::kBasicWageShareRates, 2023, 13, false},
           {LawChange::kBasicWageShareRates, 2024, 1, false},
           {LawChange::kBasicWageShareRates, 2024, 2, true},
           {LawChange::kBasicWageShareRates, 2025, 1, true},
           {LawChange::kBasicWageShareRates, 2026, 0, true},
           {LawChange::kWorkingTimeAccountStart, 2024, 1, false},
           {LawChange::kWorkingTimeAccountStart, 2024, 2, true},
           {LawChange::kBenefitsInGrossIncome, 2023, 12, false},
           {LawChange::kBenefitsInGrossIncome, 2024, 0, true},
           {LawChange::kBenefitsInGrossIncome, 2024, 13, true},
           {LawChange::kBenefitsInGrossIncome, 2025, 0, false},
           {LawChange::kStoredEntitlementUncheckedSetC, 2024, 12, false},
           {LawChange::kStoredEntitlementUncheckedSetC, 2025, 6, true},
           {LawChange::kStoredEntitlementUncheckedSetC, 2026, 1, false},
           {LawChange::kExitReason18Withdrawn, 2017, 12, false},
           {LawChange::kExitReason18Withdrawn, 2018, 1, true},
           {LawChange::kShortTermEmploymentAbolished, 2013, 12, false},
           {LawChange::kShortTermEmploymentAbolished, 2014, 1, true},
           {LawChange::kGoodFridayHoliday, 2015, 4, false},
           {LawChange::kGoodFridayHoliday, 2016, 3, true},
           {LawChange::kRetirementDateByLaw, 2011, 12, false},
           {LawChange::kRetirementDateByLaw, 2012, 1, true},
       }) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.change)) + " " + std::to_string(c.month) + "/" +
                 std::to_string(c.year));
    EXPECT_EQ(law_in_force(c.change, c.year, c.month), c.in_force);
  }
  EXPECT_EQ(law_change_from(LawChange::kSeveranceOfTwelveMonths), (YearMonth{2025, 6}));
  EXPECT_EQ(law_change_from(LawChange::kWageKind6EarlierYear).year, 2010);
}

// One limit for every kind until 2011, by kind from 2012 (the second
// agreement kind with the limit it came with in 2026), 300 hours for a year
// the table does not hold.
TEST(StatutoryValues, AgreementHourLimitsByYearAndKind) {
  struct Case {
    int year, kind;
    std::optional<std::int32_t> hours;
  };
  for (const Case& c : std::vector<Case>{
           {2005, 2, 30000}, {2006, 1, 10000}, {2006, 22, 10000}, {2011, 5, 15000}, {2012, 2, 30000},
           {2012, 1, std::nullopt}, {2025, 22, 128000}, {2026, 22, 128000}, {2026, 2, 30000},
           {2026, 0, std::nullopt}, {kYearWithoutStatutoryValues, 2, 30000}}) {
    EXPECT_EQ(agreement_hour_limit(c.year, c.kind), c.hours) << c.year << " kind " << c.kind;
  }
}

// A levy reads only the rates its bases need: 2024 has no high-risk rate,
// which stops a levy with a high-risk base and no other.
TEST(LegalConstants, ALevyReadsOnlyTheRatesOfItsBases) {
  {
    Recorder r;
    EXPECT_EQ(EmployerSocialLevyNet(10000, 0, 0, P(1, 2024), 0, 0, 0, 0), 2480);
    EXPECT_EQ(EmployerSocialLevy(10000, 0, 0, 0, 0, 0, P(1, 2024)), 2480);
    EXPECT_EQ(EmployerSocialLevyNet(0, 0, 0, P(1, kYearWithoutStatutoryValues), 0, 0, 0, 0), 0);
    EXPECT_TRUE(r.host->entries().empty()) << r.host->texts();
  }
  Recorder r;
  EXPECT_THROW((void)EmployerSocialLevyNet(10000, 0, 5000, P(1, 2024), 0, 0, 0, 0), StatutoryYearMissing);
  EXPECT_THROW((void)EmployerSocialLevy(10000, 0, 5000, 0, 0, 0, P(1, 2024)), StatutoryYearMissing);
  ASSERT_EQ(r.host->entries().size(), 2u) << r.host->texts();
  EXPECT_EQ(r.host->entries()[0].message.text, "funkce ProcSPOrgizikove (chybí aktuální rok), kontaktujte naši firmu prosím");
  EXPECT_EQ(r.host->entries()[1].message.text, "funkce HighRiskRateLadder (chybí aktuální rok), kontaktujte naši firmu prosím");
}

// The yearly tax, the agreement hour limits and the withholding rates by
// the year they are asked for.
TEST(LegalConstants, YearBoundRatesAndLimits) {
  Recorder r;
  struct TaxCase {
    int year;
    std::int32_t base, tax;
  };
  // Above 36 average wages a year (12 x the monthly limit) 23 %:
  // 2025: 1 676 052 x 0.15 = 251 407.8, + 23 % of 23 948 = 5 508.04 -> 256 916;
  // 2026: 1 762 812 x 0.15 = 264 421.8, 1 700 000 below it: 255 000;
  //       1 800 000: 264 421.8 + 23 % of 37 188 = 8 553.24 -> 272 976.
  for (const TaxCase& c : std::vector<TaxCase>{{2025, 1700000, 256916}, {2026, 1700000, 255000},
                                               {2026, 1800000, 272976}}) {
    std::int32_t base = c.base;
    EXPECT_EQ(AnnualIncomeTax(base, c.year), c.tax) << c.year << " " << c.base;
  }
  EXPECT_EQ(RelationTypeLimit(2, 2026), 300);
  EXPECT_EQ(RelationTypeLimit(22, 2026), 1280);
  EXPECT_EQ(RelationTypeLimit(1, 2026), 2147483647);
  EXPECT_EQ(TaxRatePercentByType(1, 2026), 15);
  EXPECT_EQ(TaxRatePercentByType(2, 2026), 35);
  EXPECT_EQ(TaxRatePercentByType(3, 2026), 0);
  EXPECT_NEAR(ProcZPCelkem(2026), 0.135, 1e-12);
  EXPECT_EQ(TaxpayerCredit(2026), 2570);
  EXPECT_EQ(DisabilityCredit(2026, 5), 1765);
  EXPECT_TRUE(r.host->entries().empty()) << r.host->texts();
  // An unknown year is told, and no rate stands in for it.
  EXPECT_THROW((void)TaxRatePercentByType(2, kYearWithoutStatutoryValues), StatutoryYearMissing);
  EXPECT_NE(r.host->texts().find("TaxRatePercentByType"), std::string::npos) << r.host->texts();
}

TEST(LegalConstants, LevyRoundingDoesNotFollowTheFpuRoundingMode) {
  // A rounding mode left set by other code must not move a levy: 10.499
  // would go to 11 upwards and 10.699 to 10 downwards with the FPU's own
  // rounding.
  Recorder r;
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    EXPECT_EQ(LevyRound(10.0L), 10) << mode;
    EXPECT_EQ(LevyRound(10.2L), 11) << mode;
    EXPECT_EQ(LevyRound(-10.0L), -10) << mode;
    EXPECT_EQ(LevyRound(-10.2L), -10) << mode;
    EXPECT_EQ(MonthlyTaxAdvance(10000, true, 2026), 1500) << mode;
    EXPECT_EQ(MonthlyTaxAdvance(146900, false, 2026), 22035) << mode;
  }
  std::fesetround(FE_TONEAREST);
}
