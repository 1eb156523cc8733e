/*
 * Checks the statutory values, the tax advance and the pension date against figures worked out
 * beforehand. Each larger test is a table of cases walked by one loop, and the expectations in it
 * are non-fatal, so one wrong row is reported and the rest still run. Value lookups go through
 * small lambdas, which bring functions with different parameters to one signature. A lookup either
 * gives the figure for its period or throws TGorvaxFailure, and both outcomes are covered. The
 * pension tests first fix the computed date itself, then the rules by which it replaces a stored
 * one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kontroly/console/WinConsole.h"
#include "vypoc/constants/pension_age.h"
#include "vypoc/constants/U_MZCONS.h"

using namespace pel::vypoc;

namespace {
// June stands for the whole year where a row gives no month. Values that change within a year need
// the month spelled out, as for the 2019 and 2022 checks below.
TZpracObdobi Obd(int year, int month = 6) { return TZpracObdobi{year, month}; }
}  // namespace

// The console's units: crowns, hundredths of a crown, hundredths of an hour.
TEST(StatutoryConstants, YearsInTheConsolesUnits) {
  // The result is a double so that whole amounts and fractional rates share one table; amounts of
  // this size are held exactly.
  struct Case {
    const char* name;
    std::function<double(int)> f;
    double v2024, v2025, v2026;
  };
  // The unit differs from row to row: 18900 for ZAKMINMZDA is whole crowns, while 11250 for
  // ZAKMINMZDAHOD is 112.50 crowns an hour. A new row has to follow the unit of its function.
  const std::vector<Case> cases = {
      {"MAXHODDOHODY", [](int y) { return MAXHODDOHODY(Obd(y)); }, 30000, 30000, 30000},
      {"ZAKMINMZDA", [](int y) { return ZAKMINMZDA(Obd(y), 0); }, 18900, 20800, 22400},
      {"ZAKMINMZDAHOD", [](int y) { return ZAKMINMZDAHOD(Obd(y), 3); }, 11250, 12440, 13440},
      {"MINMZDADANBON", [](int y) { return MINMZDADANBON(Obd(y)); }, 18900, 20800, 22400},
      {"PROCSPORGSP", [](int y) { return PROCSPORGSP(Obd(y), false); }, 0.248, 0.248, 0.248},
      {"PROCSPPRAC", [](int y) { return PROCSPPRAC(Obd(y), 2); }, 0.071, 0.071, 0.071},
      {"MAXVZSOCPOJ", [](int y) { return MAXVZSOCPOJ(Obd(y)); }, 2110416, 2234736, 2350416},
      {"NEZDZIVPENSPOJ", [](int y) { return NEZDZIVPENSPOJ(Obd(y)); }, 50000, 50000, 50000},
      {"ZPSTAT", [](int y) { return ZPSTAT(static_cast<std::uint16_t>(y), 6); }, 15440, 15749, 16206},
      {"SLEVADANPRAC", [](int y) { return SLEVADANPRAC(Obd(y)); }, 2570, 2570, 2570},
      {"SLEVADITE 1", [](int y) { return SLEVADITE(Obd(y), 1); }, 1267, 1267, 1267},
      {"HRANICESP_MR", [](int y) { return HRANICESP_MR(static_cast<std::uint16_t>(y)); }, 4000, 4500, 4500},
      {"HRANICESP_DPP_2025", [](int y) { return HRANICESP_DPP_2025(static_cast<std::uint16_t>(y)); }, 10000, 11500,
       12000},
      {"MEZPROSOLIDARNIDAN", [](int y) { return MEZPROSOLIDARNIDAN(Obd(y)); }, 131901, 139671, 146901},
      {"HRANICESRAZDANE", [](int y) { return HRANICESRAZDANE(Obd(y)); }, 4000, 4500, 4500},
      {"MAXSTRAVPAUSAL", [](int y) { return MAXSTRAVPAUSAL(Obd(y)); }, 11620, 12390, 12950},
      {"PRUMERNAHODPROPRACIDETI", [](int y) { return PRUMERNAHODPROPRACIDETI(Obd(y)); }, 24390, 25930, 27690},
      {"PRUMERNAMZDA", [](int y) { return PRUMERNAMZDA(Obd(y)); }, 43967, 46557, 48967},
      {"VYDAJEINSSPRAVCE", [](int y) { return VYDAJEINSSPRAVCE(Obd(y)); }, 1089, 1089, 1089},
  };
  for (const Case& c : cases) {
    // The tolerance only absorbs the binary rounding of rates such as 0.071; an amount off by a
    // single unit still fails.
    EXPECT_NEAR(c.f(2024), c.v2024, 1e-12) << c.name;
    EXPECT_NEAR(c.f(2025), c.v2025, 1e-12) << c.name;
    EXPECT_NEAR(c.f(2026), c.v2026, 1e-12) << c.name;
  }
  // Kept out of the table because MAXHODDOHODYZEM has no value for 2025, and a 2025 column would
  // throw.
  EXPECT_EQ(MAXHODDOHODYZEM(Obd(2026)), 128000);
  EXPECT_EQ(MAXPRIJDPPZEMPROSLEVU(Obd(2026)), 48500);
  // The year's average wage from January: the discount limits of January
  // and February read 48 967, not the 46 557 of the year before.
  EXPECT_EQ(PRUMERNAMZDA(Obd(2026, 1)), 48967);
  EXPECT_EQ(PRUMERNAMZDA(Obd(2026, 2)), 48967);
  // The amount falls from 14570 to 11014 between August and September, so the month takes part in
  // the lookup and not just the year.
  EXPECT_EQ(ZPSTAT(2022, 8), 14570);
  EXPECT_EQ(ZPSTAT(2022, 9), 11014);
  EXPECT_EQ(ZAKMINMZDA(Obd(2015), 2), 8000);
  // In a known year, an argument of 4 yields 0 instead of stopping the run.
  EXPECT_EQ(SLEVADITE(Obd(2026), 4), 0);
  // For the same argument the rate goes from 0.065 in 2012 to 0 in 2013. That zero is a real table
  // value, so 2013 must not be treated as a missing year.
  EXPECT_NEAR(PROCSPPRAC(Obd(2012), 0), 0.065, 1e-12);
  EXPECT_NEAR(PROCSPPRAC(Obd(2013), 0), 0.0, 1e-12);
  EXPECT_NEAR(PROCSPORGSP(Obd(2013), true), 0.25, 1e-12);
  // The rate changes in the middle of 2019: June still gives 0.25, July already 0.248.
  EXPECT_NEAR(PROCSPORGSP(Obd(2019, 6), false), 0.25, 1e-12);
  EXPECT_NEAR(PROCSPORGSP(Obd(2019, 7), false), 0.248, 1e-12);
}

TEST(StatutoryConstants, TaxAdvance) {
  struct Case { int base, tax; };
  // The base is rounded up to whole hundreds: 101 is taxed as 200, giving 30. The last crown
  // matters at the 2026 limit of 146901: a base of 146901 becomes 147000, 15 % of the limit is
  // 22035.15, 23 % of the 99 above it is 22.77, and the sum 22057.92 is rounded up to 22058.
  for (const Case c : std::vector<Case>{{0, 0}, {100, 15}, {101, 30}, {146900, 22035}, {146901, 22058}, {20000, 3000}})
    EXPECT_EQ(VYPOCETDANE(Obd(2026), c.base), c.tax) << c.base;
}

// A processed year without a value stops the run with a message naming the
// function; it is never computed with zeros.
TEST(StatutoryConstants, MissingYearStopsTheRun) {
  struct Case {
    const char* name;
    std::function<void()> f;
  };
  constexpr int kNone = pel::core::statutory::kYearWithoutStatutoryValues;
  // The name is the function the message must mention, which need not be the one called.
  // VYPOCETDANE appears twice for that reason: with a base of 50000 the failure must name
  // MEZPROSOLIDARNIDAN, with 100 it must name IncomeTaxRates. The years 2005 and 2025 show that an
  // ordinary year without a row stops the run too, and Obd(0, 0) does the same for an unset
  // period.
  const std::vector<Case> cases = {
      {"MAXHODDOHODY", [] { (void)MAXHODDOHODY(Obd(2005)); }},
      {"SLEVADANPRAC", [] { (void)SLEVADANPRAC(Obd(kNone)); }},
      {"MAXVZSOCPOJ", [] { (void)MAXVZSOCPOJ(Obd(kNone)); }},
      {"ZPSTAT", [] { (void)ZPSTAT(kNone, 1); }},
      {"MAXHODDOHODYZEM", [] { (void)MAXHODDOHODYZEM(Obd(2025)); }},
      {"MEZPROSOLIDARNIDAN", [] { (void)VYPOCETDANE(Obd(kNone), 50000); }},
      {"PRUMERNAMZDA", [] { (void)PRUMERNAMZDA(Obd(0, 0)); }},
      {"ExecutionTerms", [] { (void)ExecutionTerms(Obd(kNone)); }},
      {"GuaranteedPayLevels", [] { (void)GuaranteedPayLevels(Obd(kNone)); }},
      {"SickPayReductionLimits", [] { (void)SickPayReductionLimits(Obd(kNone)); }},
      // Every other value the computation reads, in the year no row may hold.
      {"MAXHODDOHODY", [] { (void)MAXHODDOHODY(Obd(kNone)); }},
      {"MAXHODDOHODYZEM", [] { (void)MAXHODDOHODYZEM(Obd(kNone)); }},
      {"MAXPRIJDPPZEMPROSLEVU", [] { (void)MAXPRIJDPPZEMPROSLEVU(Obd(kNone)); }},
      {"ZAKMINMZDA", [] { (void)ZAKMINMZDA(Obd(kNone), 0); }},
      {"ZAKMINMZDAHOD", [] { (void)ZAKMINMZDAHOD(Obd(kNone), 0); }},
      {"MINMZDADANBON", [] { (void)MINMZDADANBON(Obd(kNone)); }},
      {"PROCSPORGSP", [] { (void)PROCSPORGSP(Obd(kNone), false); }},
      {"PROCSPPRAC", [] { (void)PROCSPPRAC(Obd(kNone), 1); }},
      {"NEZDZIVPENSPOJ", [] { (void)NEZDZIVPENSPOJ(Obd(kNone)); }},
      {"IncomeTaxRates", [] { (void)VYPOCETDANE(Obd(kNone), 100); }},
      {"SLEVADITE", [] { (void)SLEVADITE(Obd(kNone), 1); }},
      {"HRANICESP_MR", [] { (void)HRANICESP_MR(kNone); }},
      {"HRANICESP_DPP_2025", [] { (void)HRANICESP_DPP_2025(kNone); }},
      {"MEZPROSOLIDARNIDAN", [] { (void)MEZPROSOLIDARNIDAN(Obd(kNone)); }},
      {"HRANICESRAZDANE", [] { (void)HRANICESRAZDANE(Obd(kNone)); }},
      {"MAXSTRAVPAUSAL", [] { (void)MAXSTRAVPAUSAL(Obd(kNone)); }},
      {"PRUMERNAHODPROPRACIDETI", [] { (void)PRUMERNAHODPROPRACIDETI(Obd(kNone)); }},
      {"PRUMERNAMZDA", [] { (void)PRUMERNAMZDA(Obd(kNone)); }},
      {"VYDAJEINSSPRAVCE", [] { (void)VYDAJEINSSPRAVCE(Obd(kNone)); }},
      {"HealthRates", [] { (void)HealthRates(Obd(kNone)); }},
      {"WorkingPensionerDiscountRate", [] { (void)WorkingPensionerDiscountRate(Obd(kNone)); }},
      {"EmployerSurcharges", [] { (void)EmployerSurcharges(Obd(kNone)); }},
      {"EmployerDiscountRate", [] { (void)EmployerDiscountRate(Obd(kNone)); }},
      {"PartTimeDiscountConditions", [] { (void)PartTimeDiscountConditions(Obd(kNone)); }},
      {"IncomeTaxRates", [] { (void)IncomeTaxRates(Obd(kNone)); }},
      {"DisabilityCredit", [] { (void)DisabilityCredit(Obd(kNone), 1); }},
  };
  for (const Case& c : cases) {
    // Caught by hand because the text of the message is checked as well as the type. An exception
    // of another type leaves the loop and fails the test.
    try {
      c.f();
      ADD_FAILURE() << c.name << " gave a value";
    } catch (const pel::kontroly::TGorvaxFailure& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("funkce ") + c.name), std::string::npos) << e.what();
    }
  }
  // A known year whose month no range covers stays 0, as the table says.
  EXPECT_EQ(ZPSTAT(2022, 13), 0);
}

TEST(PensionAge, EntitlementDate) {
  struct Case {
    int year, month, day, sex, children;
    int ry, rm, rd;
  };
  // The first man gets 64 years and 2 months. Born on 31 July 1960 he would land on 31 September,
  // so the day is cut to 30. For women born in 1955 the age falls with children from 62 years 8
  // months to 57 years 4 months; 3 and 4 children give the same date, as do 5 and 9. The woman
  // born in 1995 gets 67 years despite three children. Sexes 2 and 255 must match 1.
  const std::vector<Case> cases = {
      {1960, 3, 15, 0, 0, 2024, 5, 15},  {1960, 7, 31, 0, 0, 2024, 9, 30},   {1970, 12, 31, 0, 0, 2036, 5, 31},
      {1956, 2, 29, 1, 0, 2019, 4, 29},  {1955, 1, 10, 1, 0, 2017, 9, 10},   {1955, 1, 10, 1, 1, 2016, 5, 10},
      {1955, 1, 10, 1, 2, 2015, 1, 10},  {1955, 1, 10, 1, 3, 2013, 9, 10},   {1955, 1, 10, 1, 4, 2013, 9, 10},
      {1955, 1, 10, 1, 5, 2012, 5, 10},  {1955, 1, 10, 1, 9, 2012, 5, 10},   {1955, 1, 10, 2, 0, 2017, 9, 10},
      {1955, 1, 10, 255, 0, 2017, 9, 10}, {1989, 1, 1, 0, 0, 2056, 1, 1},    {1995, 6, 1, 1, 3, 2062, 6, 1},
      {1935, 5, 5, 0, 0, 1995, 5, 5},    {1936, 5, 5, 0, 0, 1996, 7, 5},     {1976, 1, 1, 0, 0, 2041, 12, 1},
      {1930, 1, 1, 1, 0, 1987, 1, 1},    {1960, 0, 5, 0, 0, 0, 0, 0},        {1799, 1, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TDuchNarok n = NAROKNADUCHOD(static_cast<std::uint16_t>(c.year), static_cast<std::uint8_t>(c.month),
                                       static_cast<std::uint8_t>(c.day), static_cast<std::uint8_t>(c.sex),
                                       static_cast<std::uint8_t>(c.children));
    // The case columns are ints, so they print as numbers; a std::uint8_t would be streamed as a
    // character.
    EXPECT_EQ(n.DUCHNAROKR, c.ry) << c.day << "." << c.month << "." << c.year << " sex " << c.sex << " children "
                                  << c.children;
    EXPECT_EQ(n.DUCHNAROKM, c.rm) << c.year;
    EXPECT_EQ(n.DUCHNAROKD, c.rd) << c.year;
  }
}

TEST(PensionAge, RefreshModes) {
  const TYPDATUM stored{1, 1, 2000};
  // The date for a man born on 15 March 1960, which the loop's fixed day, sex and number of
  // children produce.
  const TYPDATUM computed{15, 5, 2024};
  struct Case {
    int work_state, mode, birth_year, birth_month;
    TYPDATUM before;
    TYPDATUM after;
    bool changed;
  };
  // The flag reports a difference, not a write: mode 1 keeps the stored date yet returns true.
  // State 10 with mode 2 returns false although the dates differ, because the work state is tested
  // first. A birth month of 0 empties the stored date, whereas a birth year of 0 leaves it alone
  // and returns false. Mode 5 is outside the known modes and changes nothing.
  const std::vector<Case> cases = {
      {1, 0, 1960, 3, stored, computed, true},   {1, 1, 1960, 3, stored, stored, true},
      {1, 1, 1960, 3, {}, computed, true},        {1, 2, 1960, 3, stored, computed, true},
      {1, 2, 1960, 3, computed, computed, false}, {10, 2, 1960, 3, stored, stored, false},
      {10, 12, 1960, 3, stored, computed, true},  {1, 2, 1960, 0, stored, {}, true},
      {1, 2, 0, 3, stored, stored, false},        {1, 5, 1960, 3, stored, stored, false},
  };
  for (const Case& c : cases) {
    // The call writes through its reference parameter, so it gets a copy and the row stays as
    // given.
    TYPDATUM d = c.before;
    // The birth date goes in as day, month, year here, the reverse of NAROKNADUCHOD. Day and month
    // have the same type, so the compiler would not notice a swap.
    const bool changed = PRIPNASTAVVYPOCNAROKDUCH(static_cast<std::uint8_t>(c.work_state), 15,
                                                  static_cast<std::uint8_t>(c.birth_month),
                                                  static_cast<std::uint16_t>(c.birth_year), 0, 0,
                                                  static_cast<std::uint8_t>(c.mode), d);
    EXPECT_EQ(d, c.after) << "state " << c.work_state << " mode " << c.mode;
    EXPECT_EQ(changed, c.changed) << "state " << c.work_state << " mode " << c.mode;
  }
}
