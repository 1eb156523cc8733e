/*
 * Answers payroll questions about amounts, rates and limits from constant tables whose rows span
 * years and months. The public functions pass their table to Look, which hands it to Find; some
 * then pick one field of the row or combine several. An empty result means that the table does not
 * know the year, which callers must keep apart from a value of zero. Changes of the law are kept
 * separately as periods, indexed by the change and asked through law_in_force. Nothing is modified
 * at run time, so calls may come in any order, and static_asserts check the tables during
 * compilation.
 */
#include "core/statutory/statutory_values.h"

#include <array>
#include <span>

namespace pel::core::statutory {
namespace {

constexpr int kAll = 255;  // last month of a row that holds for the whole year

// One row: the years y1..y2 and, within each, the months m1..m2 (0 and 13
// included where a row runs from 0 or to kAll).
template <class T>
struct Row {
  int y1, y2, m1, m2;
  T value;
};

// The months run from 0 to kAll, so a row made here also answers month 0, with which Look asks
// when no month is given, and month 13.
template <class T>
constexpr Row<T> Y(int y1, int y2, T value) {
  return {y1, y2, 0, kAll, value};
}
// Covers part of a single year. Months that no row of that year names are a gap, which Find
// answers with an empty value, so the first and last rows of a split year should reach 0 and kAll
// if those months are to be answered.
template <class T>
constexpr Row<T> M(int year, int m1, int m2, T value) {
  return {year, year, m1, m2, value};
}

// Scans in table order and returns the first row that fits, so a narrower row must stand before a
// wider one of the same year. Two kinds of miss are kept apart: a year in no row gives nullopt, a
// known year with an uncovered month gives T{}. For example, state_health_base(2000, 1) is empty,
// while state_health_base(2022, 13) is 0, because the rows of 2022 end at month 12.
template <class T>
std::optional<T> Find(std::span<const Row<T>> rows, int year, int month) {
  bool known_year = false;
  for (const Row<T>& r : rows) {
    if (year < r.y1 || year > r.y2) continue;
    // Set before the month is tested, so that a year whose rows miss the month still counts as
    // known.
    known_year = true;
    if (month >= r.m1 && month <= r.m2) return r.value;
  }
  if (known_year) return T{};
  return std::nullopt;
}

using I = std::int32_t;

constexpr Row<I> kDppHours[] = {Y<I>(2006, 2006, 10000), Y<I>(2007, 2011, 15000), Y<I>(2012, 2026, 30000)};
// agreement_hour_limit also reads the first row for years before this table begins, so a row put
// in front of it would change the answer for those years.
constexpr Row<I> kDppSecondHours[] = {Y<I>(2026, 2026, 128000)};
// What the checks of agreement hours take for a year the table does not hold.
constexpr I kAgreementHoursOutsideTable = 30000;
constexpr Row<I> kDppSecondIncome[] = {Y<I>(2026, 2026, 48500)};

// Minimum wage: the general rate and the rate of pensioner kinds 2 and 3.
struct MinWage {
  I general = 0;
  I pensioner = 0;
};
// The braces hold the general rate first and the pensioner rate second; both are plain integers,
// so a swap would compile. The rates differ until 2016 and are equal from 2017. Only 2013 is
// split: from August the general rate rises to 8500 while the pensioner rate stays at 8000.
constexpr Row<MinWage> kMinMonthly[] = {
    M<MinWage>(2013, 0, 7, {8000, 8000}), M<MinWage>(2013, 8, kAll, {8500, 8000}),
    Y<MinWage>(2014, 2014, {8500, 8000}), Y<MinWage>(2015, 2015, {9200, 8000}),
    Y<MinWage>(2016, 2016, {9900, 9300}), Y<MinWage>(2017, 2017, {11000, 11000}),
    Y<MinWage>(2018, 2018, {12200, 12200}), Y<MinWage>(2019, 2019, {13350, 13350}),
    Y<MinWage>(2020, 2020, {14600, 14600}), Y<MinWage>(2021, 2021, {15200, 15200}),
    Y<MinWage>(2022, 2022, {16200, 16200}), Y<MinWage>(2023, 2023, {17300, 17300}),
    Y<MinWage>(2024, 2024, {18900, 18900}), Y<MinWage>(2025, 2025, {20800, 20800}),
    Y<MinWage>(2026, 2026, {22400, 22400}),
};
// In hundredths of a crown, so 13440 is 134.40 Kč. The rows split at the same years and months as
// the monthly table, and the two are to be extended together. The general rates of 2025 and 2026
// also appear as the first level in kGuaranteedPay and are the base of kMinHourlyShortWeek.
constexpr Row<MinWage> kMinHourly[] = {
    M<MinWage>(2013, 0, 7, {4810, 4810}), M<MinWage>(2013, 8, kAll, {5060, 4810}),
    Y<MinWage>(2014, 2014, {5060, 4810}), Y<MinWage>(2015, 2015, {5500, 4810}),
    Y<MinWage>(2016, 2016, {5870, 5510}), Y<MinWage>(2017, 2017, {6600, 6600}),
    Y<MinWage>(2018, 2018, {7320, 7320}), Y<MinWage>(2019, 2019, {7980, 7980}),
    Y<MinWage>(2020, 2020, {8730, 8730}), Y<MinWage>(2021, 2021, {9050, 9050}),
    Y<MinWage>(2022, 2022, {9640, 9640}), Y<MinWage>(2023, 2023, {10380, 10380}),
    Y<MinWage>(2024, 2024, {11250, 11250}), Y<MinWage>(2025, 2025, {12440, 12440}),
    Y<MinWage>(2026, 2026, {13440, 13440}),
};

// Hourly minimum wage of the shorter statutory weeks (35, 37.5 and 38.75
// hours), hundredths of a crown.  2024: the 40-hour rate raised in proportion
// and up to whole hundredths, as the regulation has it; from 2025 up to whole
// ten hellers.
struct ShortWeekRates {
  I h3500, h3750, h3875;
};
// For 35 hours in 2024, 11250 * 40 / 35 = 12857.14, raised to 12858. For 2025, 12440 * 40 / 35 =
// 14217.14, raised to the next ten, 14220. The figures are stored ready and not computed, so a
// changed rate in kMinHourly does not carry over to them.
constexpr Row<ShortWeekRates> kMinHourlyShortWeek[] = {
    Y<ShortWeekRates>(2024, 2024, {12858, 12000, 11613}),
    Y<ShortWeekRates>(2025, 2025, {14220, 13270, 12850}),
    Y<ShortWeekRates>(2026, 2026, {15360, 14340, 13880}),
};

// From 2014 on these equal the general monthly minimum wage. In 2013 they do not follow its rise
// in August: the limit is looked up by year alone and stays at 8000.
constexpr Row<I> kChildBonusMinIncome[] = {
    Y<I>(2007, 2013, 8000),   Y<I>(2014, 2014, 8500),   Y<I>(2015, 2015, 9200),   Y<I>(2016, 2016, 9900),
    Y<I>(2017, 2017, 11000),  Y<I>(2018, 2018, 12200),  Y<I>(2019, 2019, 13350),  Y<I>(2020, 2020, 14600),
    Y<I>(2021, 2021, 15200),  Y<I>(2022, 2022, 16200),  Y<I>(2023, 2023, 17300),  Y<I>(2024, 2024, 18900),
    Y<I>(2025, 2025, 20800),  Y<I>(2026, 2026, 22400),
};

// A negative rate marks the years in which the company's premium kind decides.
constexpr double kByPremiumKind = -1.0;
constexpr Row<double> kEmployerRate[] = {
    Y<double>(2011, 2014, kByPremiumKind), Y<double>(2015, 2018, 0.25), M<double>(2019, 0, 6, 0.25),
    M<double>(2019, 7, kAll, 0.248),       Y<double>(2020, 2026, 0.248),
};
constexpr Row<double> kRescueRate[] = {Y<double>(2022, 2022, 0.248), Y<double>(2023, 2023, 0.268),
                                       Y<double>(2024, 2024, 0.278), Y<double>(2025, 2025, 0.288),
                                       Y<double>(2026, 2026, 0.298)};
constexpr Row<double> kHighRiskRate[] = {Y<double>(2025, 2025, 0.268), Y<double>(2026, 2026, 0.278),
                                         Y<double>(2027, 2027, 0.288), Y<double>(2028, 2028, 0.298)};
// The zero of 2022 makes that year known with no discount, whereas 2021 gives an empty result.
constexpr Row<double> kDiscountRate[] = {Y<double>(2022, 2022, 0.0), Y<double>(2023, 2026, 0.05)};

// Employee's rate by contribution type 0, 1, 2.
struct EmployeeRates {
  double type0, type1, type2;
};
// From 2013 type 0 pays nothing, and a stored 0.0 is a real rate here, not a sign of a missing
// one.
constexpr Row<EmployeeRates> kEmployeeRate[] = {
    Y<EmployeeRates>(2012, 2012, {0.065, 0.065, 0.065}), Y<EmployeeRates>(2013, 2015, {0.0, 0.065, 0.035}),
    Y<EmployeeRates>(2016, 2023, {0.0, 0.065, 0.065}),   Y<EmployeeRates>(2024, 2026, {0.0, 0.071, 0.071}),
};

// From 2024 to 2026 the amount is 48 times the value in kAverageWage, for example 48 * 48967 =
// 2350416. A new year's row can be checked the same way.
constexpr Row<I> kMaxSocialBase[] = {
    Y<I>(2008, 2008, 1034880), Y<I>(2009, 2009, 1130640), Y<I>(2010, 2010, 1707048), Y<I>(2011, 2011, 1781280),
    Y<I>(2012, 2012, 1206576), Y<I>(2013, 2013, 1242432), Y<I>(2014, 2014, 1245216), Y<I>(2015, 2015, 1277328),
    Y<I>(2016, 2016, 1296288), Y<I>(2017, 2017, 1355136), Y<I>(2018, 2018, 1438992), Y<I>(2019, 2019, 1569552),
    Y<I>(2020, 2020, 1672080), Y<I>(2021, 2021, 1701168), Y<I>(2022, 2022, 1867728), Y<I>(2023, 2023, 1935552),
    Y<I>(2024, 2024, 2110416), Y<I>(2025, 2025, 2234736), Y<I>(2026, 2026, 2350416),
};

constexpr Row<I> kLifePensionTaxFree[] = {Y<I>(2011, 2012, 24000), Y<I>(2013, 2016, 30000),
                                          Y<I>(2017, 2026, 50000)};

// Some split years start at month 0 and run to kAll, as 2004 does, while others name only months 1
// to 12, as 2006 and 2020 do. For the latter, months 0 and 13 come out as 0.
constexpr Row<I> kStateHealthBase[] = {
    Y<I>(2001, 2001, 2900),  Y<I>(2002, 2002, 3250),  Y<I>(2003, 2003, 3458),  M<I>(2004, 0, 7, 3520),
    M<I>(2004, 8, kAll, 3798), Y<I>(2005, 2005, 3798), M<I>(2006, 1, 1, 3798), M<I>(2006, 2, 3, 4144),
    M<I>(2006, 4, 12, 4709), Y<I>(2007, 2007, 5035),  Y<I>(2008, 2009, 5013),  Y<I>(2010, 2012, 5355),
    M<I>(2013, 1, 10, 5355), M<I>(2013, 11, 12, 5829), M<I>(2014, 1, 6, 5829), M<I>(2014, 7, 12, 6259),
    Y<I>(2015, 2015, 6259),  Y<I>(2016, 2016, 6444),  Y<I>(2017, 2017, 6814),  Y<I>(2018, 2018, 7177),
    Y<I>(2019, 2019, 7540),  M<I>(2020, 1, 5, 7903),  M<I>(2020, 6, 12, 11607), Y<I>(2021, 2021, 13088),
    M<I>(2022, 1, 8, 14570), M<I>(2022, 9, 12, 11014), Y<I>(2023, 2023, 14074), Y<I>(2024, 2024, 15440),
    Y<I>(2025, 2025, 15749), Y<I>(2026, 2026, 16206),
};

constexpr Row<I> kTaxpayerCredit[] = {Y<I>(2007, 2007, 600),   Y<I>(2008, 2010, 2070), Y<I>(2011, 2011, 1970),
                                      Y<I>(2012, 2020, 2070),  Y<I>(2021, 2021, 2320), Y<I>(2022, 2026, 2570)};

struct ChildCredits {
  I first, second, third;
};
// The amounts change inside 2016 and 2017, so the month matters there: the second amount is 1417
// in June 2017 and 1617 from July.
constexpr Row<ChildCredits> kChildCredit[] = {
    Y<ChildCredits>(2015, 2015, {1117, 1317, 1417}),     M<ChildCredits>(2016, 0, 4, {1117, 1317, 1417}),
    M<ChildCredits>(2016, 5, kAll, {1117, 1417, 1717}),  M<ChildCredits>(2017, 0, 6, {1117, 1417, 1717}),
    M<ChildCredits>(2017, 7, kAll, {1117, 1617, 2017}),  Y<ChildCredits>(2018, 2021, {1267, 1617, 2017}),
    Y<ChildCredits>(2022, 2026, {1267, 1860, 2320}),
};

constexpr Row<I> kSmallExtent[] = {Y<I>(2018, 2018, 2500), Y<I>(2019, 2020, 3000), Y<I>(2021, 2022, 3500),
                                   Y<I>(2023, 2024, 4000), Y<I>(2025, 2026, 4500)};
constexpr Row<I> kDppInsurance[] = {Y<I>(2011, 2024, 10000), Y<I>(2025, 2025, 11500), Y<I>(2026, 2026, 12000)};

// Up to 2023 this is a twelfth of kMaxSocialBase, for example 1935552 / 12 = 161296. From 2024 it
// is three times the average wage: 3 * 43967 = 131901.
constexpr Row<I> kSolidarityLimit[] = {
    Y<I>(2013, 2013, 103536), Y<I>(2014, 2014, 103768), Y<I>(2015, 2015, 106444), Y<I>(2016, 2016, 108024),
    Y<I>(2017, 2017, 112928), Y<I>(2018, 2018, 119916), Y<I>(2019, 2019, 130796), Y<I>(2020, 2020, 139340),
    Y<I>(2021, 2021, 141764), Y<I>(2022, 2022, 155644), Y<I>(2023, 2023, 161296), Y<I>(2024, 2024, 131901),
    Y<I>(2025, 2025, 139671), Y<I>(2026, 2026, 146901),
};

// The same amounts as kSmallExtent except in 2019, where the rise to 3000 comes only in May; that
// is why this limit is asked with a month and the other by year alone.
constexpr Row<I> kWithholdingLimit[] = {Y<I>(2018, 2018, 2500), M<I>(2019, 0, 4, 2500), M<I>(2019, 5, kAll, 3000),
                                        Y<I>(2020, 2020, 3000), Y<I>(2021, 2022, 3500), Y<I>(2023, 2024, 4000),
                                        Y<I>(2025, 2026, 4500)};

// Only 2022 needs a month, because its amount rises in September from 8260 to 9940.
constexpr Row<I> kMealAllowance[] = {Y<I>(2021, 2021, 7560),   M<I>(2022, 0, 8, 8260),  M<I>(2022, 9, kAll, 9940),
                                     Y<I>(2023, 2023, 10710),  Y<I>(2024, 2024, 11620), Y<I>(2025, 2025, 12390),
                                     Y<I>(2026, 2026, 12950)};

constexpr Row<I> kChildrenWorkHourly[] = {Y<I>(2024, 2024, 24390), Y<I>(2025, 2025, 25930),
                                          Y<I>(2026, 2026, 27690)};

// The year's average wage holds for the whole year, January and February included.
constexpr Row<I> kDisabilityLevyWage[] = {Y<I>(2023, 2023, 42427), M<I>(2026, 0, 11, 48171)};
constexpr Row<I> kAverageWage[] = {Y<I>(2024, 2024, 43967), Y<I>(2025, 2025, 46557), Y<I>(2026, 2026, 48967)};

constexpr Row<I> kInsolvencyExpenses[] = {Y<I>(2024, 2026, 1089)};

// The table ends with 2021, so later years give an empty result and not a bonus limit of zero.
constexpr Row<I> kMaxChildBonus[] = {Y<I>(2007, 2007, 2500), Y<I>(2008, 2008, 500),  Y<I>(2009, 2009, 890),
                                     Y<I>(2010, 2010, 967),  Y<I>(2011, 2011, 4350), Y<I>(2012, 2021, 5025)};

constexpr Row<HealthRates> kHealthRates[] = {Y<HealthRates>(1993, 2026, {0.045, 0.135, 0.09})};
// Kept for every year of the employee's rates: the kind of pensioner that
// carries it is set only where the law gives the discount.
constexpr Row<double> kWorkingPensionerDiscount[] = {Y<double>(2012, 2026, 0.065)};
constexpr Row<EmployerSurcharges> kEmployerSurcharges[] = {Y<EmployerSurcharges>(2011, 2026, {0.04, 0.02})};
constexpr Row<PartTimeDiscountConditions> kPartTimeDiscount[] = {
    Y<PartTimeDiscountConditions>(2023, 2026, {800, 3000, 138, 1.5, 0.0115})};
constexpr Row<IncomeTaxRates> kIncomeTaxRates[] = {Y<IncomeTaxRates>(2013, 2026, {15, 23, 15, 35})};

struct DisabilityCredits {
  I card, lower, third;
};
constexpr Row<DisabilityCredits> kDisabilityCredits[] = {Y<DisabilityCredits>(2012, 2026, {1345, 210, 420})};

// 24 840 Kč a year since 2012 (law 586/1992 Coll., § 35ba (1)(b)).
constexpr Row<I> kSpouseCredit[] = {Y<I>(2012, 2026, 24840)};

// § 15 (3) and (4): 300 000 Kč of interest, of which 150 000 Kč for loans
// taken up from 2021 (law 609/2020 Coll.); § 15 (5) to (8) as amended by
// law 349/2023 Coll. from 2024: 48 000 Kč for the products together.
// The pension threshold is twelve times the monthly contribution from which
// the state contribution is at its highest: 1 700 Kč since 2024, 20 400 Kč a
// year.
constexpr Row<SettlementDeductionCaps> kSettlementDeductionCaps[] = {
    Y<SettlementDeductionCaps>(2024, 2026, {300000, 150000, 48000, 20400})};

constexpr Row<SickPayReductionLimits> kSickPayLimits[] = {
    Y<SickPayReductionLimits>(2025, 2025, {27160, 40740, 81480}),
    Y<SickPayReductionLimits>(2026, 2026, {28578, 42858, 85698})};

// The subsistence minimum of one person with the normative housing costs of
// one person (government regulation 595/2006 Coll. on non-seizable amounts,
// § 1), the amount of the processing year that the non-seizable amount of a
// deduction is shown from.  Housing costs changed within 2020 and three times
// within 2022; a month outside the quarters named (0, 13) takes the year's
// last amount.
constexpr Row<I> kSubsistenceAndHousing[] = {
    Y<I>(2008, 2008, 6281),  Y<I>(2009, 2009, 6930),  Y<I>(2010, 2010, 7723),   Y<I>(2011, 2011, 7989),
    Y<I>(2012, 2012, 8762),  Y<I>(2013, 2013, 9097),  Y<I>(2014, 2014, 9283),   Y<I>(2015, 2015, 9177),
    Y<I>(2016, 2016, 9268),  Y<I>(2017, 2017, 9232),  Y<I>(2018, 2018, 9338),   Y<I>(2019, 2019, 9643),
    M<I>(2020, 1, 3, 9912),  Y<I>(2020, 2020, 10362), Y<I>(2021, 2021, 10497),  M<I>(2022, 1, 3, 11795),
    M<I>(2022, 4, 6, 12185), M<I>(2022, 7, 9, 12555), Y<I>(2022, 2022, 14805),  Y<I>(2023, 2023, 20457),
    Y<I>(2024, 2024, 19057), Y<I>(2025, 2025, 19540), Y<I>(2026, 2026, 16590),
};

// Executions by the month of the pay: until the pay of November 2025 two
// thirds of the basis and one and a half times it; from the pay of December
// 2025 (paid in January 2026) the new basis with 85 % and 1.9 times.
constexpr ExecutionTerms kTwoThirds{0, {2, 3}, {1, 4}, {3, 2}};
constexpr ExecutionTerms kFromDecember2025{0, {85, 100}, {1, 4}, {19, 10}};
// Returns a copy of the fractions with the basis filled in, leaving the shared constants
// untouched. Those constants carry basis 0, which execution_terms treats as no terms at all, so a
// row must not use them directly.
constexpr ExecutionTerms Terms(const ExecutionTerms& t, I basis) {
  ExecutionTerms r = t;
  r.basis = basis;
  return r;
}
// The bases are those of kSubsistenceAndHousing for the same year, except that December 2025
// already takes the 2026 figure, 16590. As the December row runs to kAll, month 13 of 2025 also
// gets the new fractions. Both tables need the change when a basis changes.
constexpr Row<ExecutionTerms> kExecutionTerms[] = {
    Y<ExecutionTerms>(2023, 2023, Terms(kTwoThirds, 20457)),
    Y<ExecutionTerms>(2024, 2024, Terms(kTwoThirds, 19057)),
    M<ExecutionTerms>(2025, 0, 11, Terms(kTwoThirds, 19540)),
    M<ExecutionTerms>(2025, 12, kAll, Terms(kFromDecember2025, 16590)),
    Y<ExecutionTerms>(2026, 2026, Terms(kFromDecember2025, 16590)),
};

// Guaranteed pay of the public service: four levels, the first the minimum
// wage and the others 1.2, 1.4 and 1.6 times it, the hourly rates up to
// whole ten hellers.  2025 as the ministry published it (communication
// 286/2024 Coll.): 20 800 / 24 960 / 29 120 / 33 280 Kč and 124.40 /
// 149.30 / 174.20 / 199.10 Kč an hour.
constexpr Row<GuaranteedPayLevels> kGuaranteedPay[] = {
    Y<GuaranteedPayLevels>(2025, 2025, {{{{20800, 12440}, {24960, 14930}, {29120, 17420}, {33280, 19910}}}}),
    Y<GuaranteedPayLevels>(2026, 2026, {{{{22400, 13440}, {26880, 16130}, {31360, 18820}, {35840, 21510}}}}),
};


// Both ends belong to the period, so a change that lasts one month has the same from and until.
struct LawPeriod {
  LawChange change;
  YearMonth from;
  YearMonth until;
};
// Month 0 and 13 (the yearly processing) belong to their year.
constexpr YearMonth kOpen{9999, kAll};
// Rows may stand in any order, since they are looked up by their change. A start at month 0 takes
// in the whole year, while a start at month 1 leaves month 0 out; an end at kAll takes in month
// 13, an end at 12 does not. Some periods adjoin: the quarter weekly time goes from hours
// (September to December 2025) to months (January to April 2026), the reset in May and the lasting
// rule from June. Moving one border means moving its neighbour too.
constexpr LawPeriod kLawChanges[] = {
    {LawChange::kAgreementSicknessRegistration, {2024, 7}, kOpen},
    {LawChange::kSecondThirdClosedToExecutions, {2024, 0}, {2024, 9}},
    {LawChange::kDebtDischargeInThreeYears, {2024, 11}, kOpen},
    {LawChange::kAgreementInsuranceOfLimit, {2025, 1}, kOpen},
    {LawChange::kAgreementInsuranceFirstMonth, {2025, 1}, {2025, 1}},
    {LawChange::kAgreementMinimumWageByHours, {2025, 0}, {2025, 2}},
    {LawChange::kSeveranceSeizedApart, {2025, 2}, kOpen},
    {LawChange::kSeveranceOfTwelveMonths, {2025, 6}, kOpen},
    {LawChange::kSeveranceByWeeklyHours, {2025, 0}, {2025, 8}},
    {LawChange::kSpecialRelationOfTheMonth, {2025, 6}, kOpen},
    {LawChange::kMonthlyTaxFreeContributions, {2025, 7}, kOpen},
    {LawChange::kPensionerOfTheYear, {2025, 0}, {2025, kAll}},
    {LawChange::kSeveranceSeizedByMonths, {2026, 1}, kOpen},
    {LawChange::kAverageIncomeCorrection, {2026, 1}, kOpen},
    {LawChange::kRiskCoefficientReset, {2026, 0}, {2026, kAll}},
    {LawChange::kCompensationOfWorkWithChildren, {2026, 0}, {2026, kAll}},
    {LawChange::kActivityKind22, {2026, 4}, kOpen},
    {LawChange::kBeforeActivityKind22, {2026, 1}, {2026, 3}},
    {LawChange::kHolidayWorkRules, {2026, 5}, kOpen},
    {LawChange::kQuarterWeeklyTimeReset, {2026, 5}, {2026, 5}},
    {LawChange::kQuarterWeeklyTime, {2026, 6}, kOpen},
    {LawChange::kConcurrentSeverance, {2026, 6}, kOpen},
    {LawChange::kOvertimeInMinimumWage, {2026, 7}, kOpen},
    {LawChange::kCategoryOfAgreements, {2023, 10}, kOpen},
    {LawChange::kPublicSalaryScales14, {2026, 4}, kOpen},
    {LawChange::kThirtyDaysLimit, {2018, 2}, kOpen},
    {LawChange::kEmployerPremiumDiscount, {2023, 2}, kOpen},
    {LawChange::kCompanyMinimumWageRaised, {2026, 1}, {2026, kAll}},
    {LawChange::kContinuingSicknessUnchecked, {2017, 3}, {2017, 3}},
    {LawChange::kCompanyHealthLeaveEntitlement, {2016, 1}, {2016, 4}},
    {LawChange::kPaternityContinuedFromADay, {2022, 1}, kOpen},
    {LawChange::kPaternityFirstMonth, {2022, 1}, {2022, 1}},
    {LawChange::kSupplementRatesOfAgreements, {2024, 9}, kOpen},
    {LawChange::kJobSeekerWithoutDpp, {2017, 11}, kOpen},
    {LawChange::kInvalidityDegreeChecked, {2024, 10}, kOpen},
    {LawChange::kPensionerKind4, {2025, 1}, kOpen},
    {LawChange::kAgreementHourLimitByKind, {2012, 0}, kOpen},
    {LawChange::kShortTermEmploymentAbolished, {2014, 0}, kOpen},
    {LawChange::kExitReason18Withdrawn, {2018, 1}, kOpen},
    {LawChange::kRetirementDateByLaw, {2012, 0}, kOpen},
    {LawChange::kGoodFridayHoliday, {2016, 0}, kOpen},
    {LawChange::kWorkingTimeAccountStart, {2024, 2}, kOpen},
    {LawChange::kBenefitsInGrossIncome, {2024, 0}, {2024, kAll}},
    {LawChange::kStoredEntitlementUncheckedSetC, {2025, 0}, {2025, kAll}},
    {LawChange::kBasicWageShareRates, {2024, 2}, kOpen},
    {LawChange::kWageKind6EarlierYear, {2010, 0}, kOpen},
    {LawChange::kInsolvencyTaxBonusNotSeized, {2023, 4}, kOpen},
    {LawChange::kQuarterWeeklyTimeFromHours, {2025, 9}, {2025, 12}},
    {LawChange::kQuarterWeeklyTimeFromMonths, {2026, 1}, {2026, 4}},
};

// Takes kQuarterWeeklyTimeFromMonths as the last enumerator. When another is added after it, the
// name must be replaced here and in EveryChangeHasItsRow, otherwise the new change lies outside
// the array that PeriodOf indexes.
constexpr std::size_t kLawChangeCount = static_cast<std::size_t>(LawChange::kQuarterWeeklyTimeFromMonths) + 1;
// The rows by their change: the computation asks a few dozen times for each
// employee, and a search through the rows was a percent of its time.
constexpr std::array<LawPeriod, kLawChangeCount> kLawPeriodByChange = [] {
  std::array<LawPeriod, kLawChangeCount> by{};
  // A second row for the same change would silently overwrite the first, and a change without a
  // row would keep an empty period; the static_assert below rules out both.
  for (const LawPeriod& p : kLawChanges) by[static_cast<std::size_t>(p.change)] = p;
  return by;
}();
// Indexes without a range check, so it relies on the argument being a named enumerator. The
// reference points into a constant with static lifetime and stays valid.
constexpr const LawPeriod& PeriodOf(LawChange change) {
  // Every change has its row (checked below).
  return kLawPeriodByChange[static_cast<std::size_t>(change)];
}
// Counts the rows of each enumerator value from 0 to the last. Both 0 and 2 rows fail, and so
// would a gap in the numbering of the enumerators.
constexpr bool EveryChangeHasItsRow() {
  for (int c = 0; c <= static_cast<int>(LawChange::kQuarterWeeklyTimeFromMonths); ++c) {
    int rows = 0;
    for (const LawPeriod& p : kLawChanges) rows += static_cast<int>(p.change) == c ? 1 : 0;
    if (rows != 1) return false;
  }
  return true;
}
static_assert(EveryChangeHasItsRow(), "each change of the law needs exactly one row");

// True when no row spans the year, whatever its months. Taking the array by reference lets the
// compiler deduce its length.
template <class T, std::size_t N>
constexpr bool Lacks(const Row<T> (&rows)[N], int year) {
  for (const Row<T>& r : rows)
    if (year >= r.y1 && year <= r.y2) return false;
  return true;
}
// Stops compilation if a table gains a row for the year reserved as having no values, for which
// lookups must stay empty. The table's name is put into the message. A new table of rows needs its
// own line below; the periods of kLawChanges are not covered by this check.
#define PEL_NEVER_HOLDS(table) \
  static_assert(Lacks(table, kYearWithoutStatutoryValues), #table " must not hold the year without values")
PEL_NEVER_HOLDS(kDppHours);
PEL_NEVER_HOLDS(kDppSecondHours);
PEL_NEVER_HOLDS(kDppSecondIncome);
PEL_NEVER_HOLDS(kMinMonthly);
PEL_NEVER_HOLDS(kMinHourly);
PEL_NEVER_HOLDS(kMinHourlyShortWeek);
PEL_NEVER_HOLDS(kChildBonusMinIncome);
PEL_NEVER_HOLDS(kEmployerRate);
PEL_NEVER_HOLDS(kRescueRate);
PEL_NEVER_HOLDS(kHighRiskRate);
PEL_NEVER_HOLDS(kDiscountRate);
PEL_NEVER_HOLDS(kEmployeeRate);
PEL_NEVER_HOLDS(kMaxSocialBase);
PEL_NEVER_HOLDS(kLifePensionTaxFree);
PEL_NEVER_HOLDS(kStateHealthBase);
PEL_NEVER_HOLDS(kTaxpayerCredit);
PEL_NEVER_HOLDS(kChildCredit);
PEL_NEVER_HOLDS(kSmallExtent);
PEL_NEVER_HOLDS(kDppInsurance);
PEL_NEVER_HOLDS(kSolidarityLimit);
PEL_NEVER_HOLDS(kWithholdingLimit);
PEL_NEVER_HOLDS(kMealAllowance);
PEL_NEVER_HOLDS(kChildrenWorkHourly);
PEL_NEVER_HOLDS(kAverageWage);
PEL_NEVER_HOLDS(kDisabilityLevyWage);
PEL_NEVER_HOLDS(kInsolvencyExpenses);
PEL_NEVER_HOLDS(kMaxChildBonus);
PEL_NEVER_HOLDS(kHealthRates);
PEL_NEVER_HOLDS(kWorkingPensionerDiscount);
PEL_NEVER_HOLDS(kEmployerSurcharges);
PEL_NEVER_HOLDS(kPartTimeDiscount);
PEL_NEVER_HOLDS(kIncomeTaxRates);
PEL_NEVER_HOLDS(kDisabilityCredits);
PEL_NEVER_HOLDS(kSpouseCredit);
PEL_NEVER_HOLDS(kSettlementDeductionCaps);
PEL_NEVER_HOLDS(kSickPayLimits);
PEL_NEVER_HOLDS(kSubsistenceAndHousing);
PEL_NEVER_HOLDS(kExecutionTerms);
PEL_NEVER_HOLDS(kGuaranteedPay);
#undef PEL_NEVER_HOLDS

// Wraps the array in a span explicitly, because Find could not deduce its row type from a plain
// array. The default month 0 serves the tables asked by year alone, so their rows must cover month
// 0, as those made by Y do.
template <class T, std::size_t N>
std::optional<T> Look(const Row<T> (&rows)[N], int year, int month = 0) {
  return Find<T>(std::span<const Row<T>>(rows, N), year, month);
}

bool IsPensionerKind(int kind) { return kind == 2 || kind == 3; }

}  // namespace

std::optional<std::int32_t> dpp_hour_limit(int year) { return Look(kDppHours, year); }
std::optional<std::int32_t> dpp_second_hour_limit(int year) { return Look(kDppSecondHours, year); }
// Kind 0 counts whatever the special relation is; kind 3 counts only with relation 0 or 3, so (3,
// 1) is false.
bool IsEmploymentRelationKind(int activity_kind, int special_relation) {
  return activity_kind == 0 ||
         (activity_kind == 3 && (special_relation == 0 || special_relation == 3));
}
// An empty result means here that the kind has no hour limit, not that the year is unknown: years
// outside kDppHours get 30000 for whatever kind is asked. Up to 2011 the kind is ignored, so 2011
// gives 15000. From 2012 kind 2 takes the yearly limit, kind 22 takes the second one, and other
// kinds get none.
std::optional<std::int32_t> agreement_hour_limit(int year, int activity_kind) {
  const auto dpp = Look(kDppHours, year);
  if (!dpp) return kAgreementHoursOutsideTable;
  // Asks with month 0, which works because this change starts at month 0 of 2012; a start at month
  // 1 would leave 2012 under the earlier rule.
  if (!law_in_force(LawChange::kAgreementHourLimitByKind, year, 0)) return dpp;
  if (activity_kind == 2) return dpp;
  if (activity_kind == 22) {
    // Before the second agreement kind came, its checks take the limit it
    // came with.
    const auto second = dpp_second_hour_limit(year);
    // In 2025 the second table has no row yet, so kind 22 gets 128000 from its first row.
    return second ? second : std::optional<std::int32_t>(kDppSecondHours[0].value);
  }
  return std::nullopt;
}
std::optional<std::int32_t> dpp_second_income_limit(int year) { return Look(kDppSecondIncome, year); }

// In 2014 pensioner kind 2 gets 8000 and kind 1 gets 8500. An unlisted kind is treated as general,
// so a wrong kind does not show in the result.
std::optional<std::int32_t> min_monthly_wage(int year, int month, int pensioner_kind) {
  const auto v = Look(kMinMonthly, year, month);
  if (!v) return std::nullopt;
  return IsPensionerKind(pensioner_kind) ? v->pensioner : v->general;
}

std::optional<std::int32_t> min_hourly_wage(int year, int month, int pensioner_kind) {
  const auto v = Look(kMinHourly, year, month);
  if (!v) return std::nullopt;
  return IsPensionerKind(pensioner_kind) ? v->pensioner : v->general;
}

// Accepts just the four weekly lengths 3500, 3750, 3875 and 4000; another length is empty even in
// a known year, and nothing is interpolated.
std::optional<std::int32_t> min_hourly_wage_for_week(int year, int weekly_hundredths) {
  if (weekly_hundredths == 4000) {
    // Only the years whose shorter weeks are known too: the weekly forms
    // came with them.
    if (!Look(kMinHourlyShortWeek, year)) return std::nullopt;
    // January stands for the whole year, since the years that get this far have a single hourly
    // rate; 2024 gives 11250.
    return min_hourly_wage(year, 1, 0);
  }
  const auto v = Look(kMinHourlyShortWeek, year);
  if (!v) return std::nullopt;
  switch (weekly_hundredths) {
    case 3500: return v->h3500;
    case 3750: return v->h3750;
    case 3875: return v->h3875;
    default: return std::nullopt;
  }
}

std::optional<std::int32_t> child_bonus_min_income(int year) { return Look(kChildBonusMinIncome, year); }

// The premium flag matters only from 2011 to 2014, where it chooses between 0.25 and 0.26. From
// 2015 the table's own rate is returned and the flag is ignored.
std::optional<double> employer_social_rate(int year, int month, bool reduced_premium) {
  const auto v = Look(kEmployerRate, year, month);
  // The exact comparison of doubles holds because the table stores this very constant and no
  // calculation lies between.
  if (v && *v == kByPremiumKind) return reduced_premium ? 0.25 : 0.26;
  return v;
}
std::optional<double> employer_rescue_rate(int year) { return Look(kRescueRate, year); }
std::optional<double> employer_high_risk_rate(int year) { return Look(kHighRiskRate, year); }
std::optional<double> employer_discount_rate(int year) { return Look(kDiscountRate, year); }

std::optional<double> employee_social_rate(int year, int type) {
  const auto v = Look(kEmployeeRate, year);
  if (!v) return std::nullopt;
  switch (type) {
    case 0: return v->type0;
    case 1: return v->type1;
    case 2: return v->type2;
    // An unknown type in a known year pays nothing instead of giving an empty result, so the
    // caller cannot tell it from type 0.
    default: return 0.0;
  }
}

std::optional<std::int32_t> max_social_base(int year) { return Look(kMaxSocialBase, year); }
std::optional<std::int32_t> life_pension_tax_free_limit(int year) { return Look(kLifePensionTaxFree, year); }
std::optional<std::int32_t> state_health_base(int year, int month) { return Look(kStateHealthBase, year, month); }
std::optional<std::int32_t> taxpayer_credit(int year) { return Look(kTaxpayerCredit, year); }

// The order is 1, 2 or 3. Any other order in a known year gives 0, so 4 does not fall back to the
// third amount.
std::optional<std::int32_t> child_credit(int year, int month, int order) {
  const auto v = Look(kChildCredit, year, month);
  if (!v) return std::nullopt;
  switch (order) {
    case 1: return v->first;
    case 2: return v->second;
    case 3: return v->third;
    default: return 0;
  }
}

std::optional<std::int32_t> small_extent_limit(int year) { return Look(kSmallExtent, year); }
std::optional<std::int32_t> dpp_insurance_limit(int year) { return Look(kDppInsurance, year); }
std::optional<std::int32_t> solidarity_tax_limit(int year) { return Look(kSolidarityLimit, year); }
std::optional<std::int32_t> withholding_tax_limit(int year, int month) { return Look(kWithholdingLimit, year, month); }
std::optional<std::int32_t> meal_allowance_max(int year, int month) { return Look(kMealAllowance, year, month); }
std::optional<std::int32_t> children_work_average_hourly(int year) { return Look(kChildrenWorkHourly, year); }
std::optional<std::int32_t> average_wage(int year, int month) { return Look(kAverageWage, year, month); }
std::optional<std::int32_t> disability_levy_average_wage(int year, int month) {
  return Look(kDisabilityLevyWage, year, month);
}
std::optional<std::int32_t> insolvency_administrator_expenses(int year) { return Look(kInsolvencyExpenses, year); }
std::optional<std::int32_t> max_monthly_child_bonus(int year) { return Look(kMaxChildBonus, year); }

std::optional<HealthRates> health_rates(int year) { return Look(kHealthRates, year); }
std::optional<double> working_pensioner_discount_rate(int year) { return Look(kWorkingPensionerDiscount, year); }
std::optional<EmployerSurcharges> employer_social_surcharges(int year) { return Look(kEmployerSurcharges, year); }
std::optional<PartTimeDiscountConditions> part_time_discount_conditions(int year) {
  return Look(kPartTimeDiscount, year);
}
std::optional<IncomeTaxRates> income_tax_rates(int year) { return Look(kIncomeTaxRates, year); }

std::optional<std::int32_t> spouse_credit(int year) { return Look(kSpouseCredit, year); }
std::optional<SettlementDeductionCaps> settlement_deduction_caps(int year) {
  return Look(kSettlementDeductionCaps, year);
}

// Codes 4 and 5 add the card amount to one of the other two: 1345 + 210 = 1555 and 1345 + 420 =
// 1765. Other codes give 0 in a known year.
std::optional<std::int32_t> disability_credit(int year, int code) {
  const auto v = Look(kDisabilityCredits, year);
  if (!v) return std::nullopt;
  switch (code) {
    case 1: return v->card;
    case 2: return v->lower;
    case 3: return v->third;
    case 4: return v->card + v->lower;
    case 5: return v->card + v->third;
    default: return 0;
  }
}

std::optional<SickPayReductionLimits> sick_pay_reduction_limits(int year) { return Look(kSickPayLimits, year); }

// The result depends on row order: in 2020 and 2022 the quarter rows stand before the row of the
// whole year. August 2022 meets its quarter and gives 12555, while November, month 0 and month 13
// fall through to 14805. With the yearly row first, the quarters would never be reached.
std::optional<std::int32_t> subsistence_and_housing(int year, int month) {
  return Look(kSubsistenceAndHousing, year, month);
}

// The zero basis is how Find's empty value for an uncovered month shows, so it is turned into an
// empty result. Callers then never calculate a protected amount of zero from missing terms.
std::optional<ExecutionTerms> execution_terms(int year, int month) {
  const auto v = Look(kExecutionTerms, year, month);
  // A known year's month outside its rows has no terms either.
  if (!v || v->basis == 0) return std::nullopt;
  return v;
}

// With the terms of 2026 and two dependants the numerator is 16590 * 85 * (4 + 2) = 8460900 and
// the denominator 100 * 4 = 400, giving 21152.25 and so 21153. Rounding the debtor's share and
// each dependant's quarter separately would give 14102 + 2 * 3526 = 21154. The products are formed
// in 64 bits to leave room for large factors.
std::int32_t ExecutionTerms::ProtectedAmount(int dependants) const {
  // basis * debtor * (1 + dependants * dependant), exactly, any fraction
  // raising it a crown.
  const std::int64_t num = std::int64_t{basis} * debtor.num * (std::int64_t{dependant.den} + std::int64_t{dependants} * dependant.num);
  const std::int64_t den = std::int64_t{debtor.den} * dependant.den;
  // Adding den - 1 before the division rounds up and leaves whole results as they are. This holds
  // for a numerator that is not negative, so the number of dependants must not be negative.
  return static_cast<std::int32_t>((num + den - 1) / den);
}

std::int32_t ExecutionTerms::UnlimitedAbove() const {
  // To the nearest crown, a half upwards.
  const std::int64_t num = std::int64_t{basis} * unlimited.num;
  // Doubling both sides adds the half without fractions. For 2023, 20457 * 3 / 2 = 30685.5 becomes
  // (2 * 61371 + 2) / 4 = 30686.
  return static_cast<std::int32_t>((2 * num + unlimited.den) / (2 * std::int64_t{unlimited.den}));
}

// The second hourly level of 2026 comes from 13440 * 1.2 = 16128, raised to 16130. The levels are
// stored finished, so a new minimum wage needs a new row here as well.
std::optional<GuaranteedPayLevels> guaranteed_pay_levels(int year) { return Look(kGuaranteedPay, year); }

// Gives only the start. For a change whose period also ends, comparing with this date is not
// enough and law_in_force has to be asked.
YearMonth law_change_from(LawChange change) { return PeriodOf(change).from; }
// Compares year and month together, both borders included. kBeforeActivityKind22 holds for March
// 2026 but not for April, nor for month 0 of 2026, since it starts at month 1. Unlike the value
// tables it has no unknown years: a year before the start is simply not in force.
bool law_in_force(LawChange change, int year, int month) {
  const LawPeriod& p = PeriodOf(change);
  const YearMonth ym{year, month};
  return p.from <= ym && ym <= p.until;
}

}  // namespace pel::core::statutory
