// The checks of the month's wage items and deductions before the
// computation: one table of cases per rule family and the composed text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/company/ParamLayout.h"
#include "params/company/Type_Param_obj.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/monthchecks/MonthItemChecks.h"

namespace pel::payrolldata::monthchecks {
namespace {

// Inputs and outputs of one CheckMonthlyInputItems call, here for wage items and deductions. The
// schedule keeps its defaults, as these rules are tested without deviations.
struct Fixture {
  TMonthCheckEmployee e;
  TMonthCheckCompany c;
  TMonthSchedule s;
  TMonthItemsSummary summary;
  std::vector<TMonthCheckFinding> findings;

  Fixture(int year = 2026, int month = 5) {
    e.department = 7;
    e.personal_number = 1234;
    e.name = "Nováková Jana";
    e.category = 1;
    c.year = year;
    c.month = month;
    c.days_in_month = 31;
    c.previous_year = month == 1 ? year - 1 : year;
    c.previous_month = month == 1 ? 12 : month - 1;
    // Set by hand and different from the 129.5 that the year's values give for 2026, so the limits
    // and texts tested with this fixture don't depend on the statutory table.
    c.max_meal_lump_sum_per_day = 129.0;
    c.max_agreement_hours = 300;
  }
  // Resets findings and summary before the call, so several item lists can be tried on one
  // fixture. The returned reference points at the member and shows the newest run.
  const std::vector<TMonthCheckFinding>& Run() {
    findings.clear();
    summary = {};
    CheckMonthlyInputItems(e, c, s, summary, findings);
    return findings;
  }
};

// The run sets the period; the day rules read its length and the month
// before it from there.
TEST(MonthCheckCompanyPeriod, TheLengthAndTheMonthBeforeFollowThePeriod) {
  // January goes back to December of the year before, and February has 29 days in 2024 but 28 in
  // 2026. Month 13 is not refused: its length becomes 0 and the month before it is plainly 12 of
  // the same year.
  struct Case {
    int year, month, days, previous_year, previous_month;
  } cases[] = {{2026, 1, 31, 2025, 12}, {2024, 2, 29, 2024, 1}, {2026, 2, 28, 2026, 1}, {2026, 4, 30, 2026, 3},
               {2026, 13, 0, 2026, 12}};
  for (const Case& c : cases) {
    TMonthCheckCompany company;
    company.SetPeriod(c.year, c.month);
    EXPECT_EQ(company.year, c.year);
    EXPECT_EQ(company.month, c.month);
    EXPECT_EQ(company.days_in_month, c.days) << c.year << "/" << c.month;
    EXPECT_EQ(company.previous_year, c.previous_year) << c.month;
    EXPECT_EQ(company.previous_month, c.previous_month) << c.month;
  }
}

// The run takes the company's switches and rates from its parameter record
// and the year's statutory limits, so the rules that read them apply: a
// meal allowance within the year's daily maximum passes, one above it is
// refused, and the flag P912 asks for the period instead.
TEST(MonthCheckCompanyPeriod, TheCompanysParametersAndTheYearsLimitsReachTheRules) {
  namespace item = params::item;
  // The record starts zeroed, which leaves P912 off. The items set below all get different
  // numbers, so a value taken from another item's place would show.
  params::ParamRecord record{};
  params::SetMemU8(record, item::P902, 1);
  params::SetMemU8(record, item::P221, 25);
  params::SetMemU8(record, item::P222, 10);
  params::SetMemU8(record, item::P226, 7);
  params::SetMemU8(record, item::P229, 3);
  params::SetMemU8(record, item::P305, 30);
  params::SetMemU8(record, item::P099, 5);
  params::SetMemU8(record, item::P018, 40);
  const TMonthCheckCompany c = MonthCheckCompanyOf(record, 2026, 5);
  EXPECT_EQ(c.days_in_month, 31);
  EXPECT_EQ(c.previous_month, 4);
  EXPECT_EQ(c.P902, 1);
  EXPECT_EQ(c.P221, 25);
  EXPECT_EQ(c.P222, 10);
  EXPECT_EQ(c.P226, 7);
  EXPECT_EQ(c.P229, 3);
  EXPECT_EQ(c.P305, 30);
  EXPECT_EQ(c.P099, 5);
  EXPECT_EQ(c.P018, 40);
  EXPECT_FALSE(c.P912);
  // The daily maximum may be absent, so its presence is asserted before it is dereferenced on the
  // next line.
  ASSERT_TRUE(c.max_meal_lump_sum_per_day);
  EXPECT_DOUBLE_EQ(*c.max_meal_lump_sum_per_day, 129.5);
  EXPECT_DOUBLE_EQ(c.max_agreement_hours, 300);

  // Two days at 129.5 allow exactly 259: that amount passes and 260 gives 240/2. With P912 on, a
  // missing period is refused with 240/1 whatever the amount, and two days for 100 pass.
  struct Case {
    bool P912;
    std::int32_t Kc;
    int Obdob;
    const char* codes;
  } cases[] = {{false, 259, 2, ""}, {false, 260, 2, "240/2"}, {true, 100, 0, "240/1"}, {true, 100, 2, ""}};
  for (const Case& k : cases) {
    // The record is shared by the cases, so the flag is written both ways. The company values have
    // to be built anew after that, since the fixture holds its own set.
    params::SetMemU8(record, item::P912, k.P912 ? 1 : 0);
    Fixture f;
    f.c = MonthCheckCompanyOf(record, 2026, 5);
    f.e.wage_items = {{83, k.Kc, k.Obdob}};
    std::string got;
    for (const auto& x : f.Run()) got += (got.empty() ? "" : " ") + std::to_string(x.code) + "/" + std::to_string(x.sub_code);
    EXPECT_EQ(got, k.codes) << k.Kc << " over " << k.Obdob << " days, P912 " << k.P912;
  }
  // A year the statutory table lacks has no daily maximum: even a crown a
  // day is refused, with the text naming the missing year.
  params::SetMemU8(record, item::P912, 0);
  Fixture f;
  // For such a year the maximum stays empty instead of becoming 0. The rule then refuses with the
  // same code as an excessive amount, 240/2, and the text alone tells the two apart.
  f.c = MonthCheckCompanyOf(record, core::statutory::kYearWithoutStatutoryValues, 5);
  EXPECT_FALSE(f.c.max_meal_lump_sum_per_day);
  f.e.wage_items = {{83, 1, 1}};
  const auto& out = f.Run();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].code, 240);
  EXPECT_EQ(out[0].sub_code, 2);
  EXPECT_NE(out[0].text.find("83. funkce MaxStravPausal (chybí aktuální rok)"), std::string::npos) << out[0].text;
}

// "code/sub" of every finding, in order.
std::string Codes(const std::vector<TMonthCheckFinding>& f) {
  std::string out;
  for (const auto& x : f) {
    if (!out.empty()) out += ' ';
    out += std::to_string(x.code) + "/" + std::to_string(x.sub_code);
  }
  return out;
}

TEST(MonthItemChecks, RefusedWageKindIsComposedExactly) {
  Fixture f;
  // A wage item is written as kind, amount and period. Kind 5 lies outside the list in the
  // message, so this one item yields one finding, which also carries the employee's department,
  // number and name.
  f.e.wage_items = {{5, 100, 0}};
  const auto& out = f.Run();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "Chyba (210/12): : 5 Přípustné jsou 6,10-81,83,84,86-98 [ Údaj(-e): Mzdové MP ]");
  EXPECT_EQ(out[0].severity, 1);
  EXPECT_EQ(out[0].department, 7);
  EXPECT_EQ(out[0].personal_number, 1234);
  EXPECT_EQ(out[0].name, "Nováková Jana");
}

// One wage item with the employee's circumstances that the rules depend on. The year is not a
// field: the test runs each case in 2026, and the month decides which periods are allowed.
struct WageCase {
  const char* what;
  int kod;
  std::int32_t kc;
  int obdob;
  int activity;
  int work_state;
  bool secondary;
  int category;
  int month;
  const char* expected;  // codes of the findings
};

class WageRules : public ::testing::TestWithParam<WageCase> {};

// A single item per case, and the whole list of codes is compared, so an additional finding fails
// the case as much as a missing one.
TEST_P(WageRules, Findings) {
  const WageCase& w = GetParam();
  Fixture f(2026, w.month);
  f.e.activity_kind = w.activity;
  f.e.work_state = w.work_state;
  f.e.secondary = w.secondary;
  f.e.category = w.category;
  f.e.wage_items = {{w.kod, w.kc, w.obdob}};
  EXPECT_EQ(Codes(f.Run()), w.expected) << w.what;
}

// Kind 6 takes an earlier month of this year or an earlier year: in May 4 passes and 5 does not,
// while in January no month is left, so 2010 passes and 2009 and 2026 fail. Where several 210
// rules apply, one finding remains, the last: kind 70 before the end gives 210/3, but with
// activity kind 4 it gives 210/10. Kind 85 gets past the list of kinds and then draws 231/12, a
// finding of the family about linked constant deductions.
INSTANTIATE_TEST_SUITE_P(
    Table, WageRules,
    ::testing::Values(
        WageCase{"85 passes though not listed", 85, 100, 0, 0, 0, false, 1, 5, "231/12"},
        WageCase{"99 passes though not listed", 99, 100, 0, 0, 0, false, 1, 5, ""},
        WageCase{"82 refused", 82, 100, 0, 0, 0, false, 1, 5, "210/12"},
        WageCase{"100 refused", 100, 100, 0, 0, 0, false, 1, 5, "210/12"},
        WageCase{"78 only for leased", 78, 100, 0, 0, 0, false, 1, 5, "210/11"},
        WageCase{"78 for leased passes", 78, 100, 0, 8, 0, false, 1, 5, ""},
        WageCase{"secondary with 94", 94, 100, 0, 0, 0, true, 1, 5, "210/1"},
        WageCase{"mass temporary with 66", 66, 100, 0, 4, 0, false, 9, 5, "210/2"},
        WageCase{"70 before the end", 70, 100, 0, 0, 0, false, 1, 5, "210/3"},
        WageCase{"70 after the end", 70, 100, 0, 0, 30, false, 1, 5, ""},
        WageCase{"60 outside DPČ", 60, 100, 0, 0, 0, false, 1, 5, "210/4"},
        WageCase{"61 for DPP 22", 61, 100, 0, 22, 0, false, 1, 5, ""},
        WageCase{"49 outside kind 7", 49, 100, 0, 0, 0, false, 1, 5, "210/9"},
        WageCase{"statutory body, 70 in work: the last failure", 70, 100, 0, 4, 0, false, 1, 5, "210/10"},
        WageCase{"zero amount", 20, 0, 0, 0, 0, false, 1, 5, "220/0"},
        WageCase{"6 in January 2026 with 2010", 6, 100, 2010, 0, 0, false, 1, 1, ""},
        WageCase{"6 in January 2026 with 2009", 6, 100, 2009, 0, 0, false, 1, 1, "230/1"},
        WageCase{"6 in January 2026 with 2026", 6, 100, 2026, 0, 0, false, 1, 1, "230/1"},
        WageCase{"6 in May with 4", 6, 100, 4, 0, 0, false, 1, 5, ""},
        WageCase{"6 in May with 5", 6, 100, 5, 0, 0, false, 1, 5, "230/2"},
        WageCase{"6 in May with 2025", 6, 100, 2025, 0, 0, false, 1, 5, ""},
        WageCase{"20 with period 4", 20, 100, 4, 0, 0, false, 1, 5, "230/3"},
        WageCase{"51 with 6", 51, 100, 6, 0, 0, false, 1, 5, ""},
        WageCase{"86 with 3", 86, 100, 3, 0, 0, false, 1, 5, "230/4"},
        WageCase{"67 with 0 warns", 67, 100, 0, 0, 0, false, 1, 5, "230/5"},
        WageCase{"67 with 2", 67, 100, 2, 0, 0, false, 1, 5, ""},
        WageCase{"80 with 1", 80, 100, 1, 0, 0, false, 1, 5, "230/6"},
        WageCase{"99 with 150", 99, 100, 150, 0, 0, false, 1, 5, "230/7"},
        WageCase{"99 with 149", 99, 100, 149, 0, 0, false, 1, 5, ""},
        WageCase{"95 with 2", 95, 100, 2, 0, 0, false, 1, 5, "230/8"},
        WageCase{"96 with 4", 96, 100, 4, 0, 0, false, 1, 5, "230/9"},
        WageCase{"starts next month", 20, 100, 0, 0, 10, false, 1, 5, "271/1"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The upper bound in the text is the month before the checked one. In February that is 1, so the
// text names a single month; in May it is the range 1 to 4.
TEST(MonthItemChecks, PeriodMessagesNameThePreviousMonth) {
  Fixture feb(2026, 2);
  feb.e.wage_items = {{6, 100, 3}};
  ASSERT_EQ(feb.Run().size(), 1u);
  EXPECT_EQ(feb.findings[0].text,
            "Chyba (230/2): : 6. Období - přípustné 1 nebo předcházející roky [ Údaj(-e): Mzdové MP ]");
  Fixture may(2026, 5);
  may.e.wage_items = {{6, 100, 7}};
  ASSERT_EQ(may.Run().size(), 1u);
  EXPECT_EQ(may.findings[0].text,
            "Chyba (230/2): : 6. Období - přípustné 1 až 4 nebo předcházející roky [ Údaj(-e): Mzdové MP ]");
}

TEST(MonthItemChecks, WarningsAreSeverityTwoAndNotErrors) {
  Fixture f;
  f.e.wage_items = {{67, 100, 0}};
  ASSERT_EQ(f.Run().size(), 1u);
  EXPECT_EQ(f.findings[0].severity, 2);
  // rfind with position 0 can match at the very start only, so this is a test of the prefix; the
  // rest of the text is left open.
  EXPECT_EQ(f.findings[0].text.rfind("Upozornění (230/5): : 67. Je zadáno Období = 0.", 0), 0u);
}

TEST(MonthItemChecks, LinkedConstantDeduction) {
  Fixture f;
  // Kind 84 points to a constant deduction of kind 75, and its period is the order of that
  // deduction. With no such deduction and period 0 the result is a mere warning.
  f.e.wage_items = {{84, 100, 0}};
  EXPECT_EQ(Codes(f.Run()), "231/11");
  EXPECT_EQ(f.findings[0].severity, 2);
  // The employee now has kind 75 with order 2, and this stays so to the end of the test. Period 0
  // is accepted, period 3 finds no such order and becomes an error.
  f.e.constant_deductions = {{75, 2}};
  EXPECT_EQ(Codes(f.Run()), "");
  f.e.wage_items = {{84, 100, 3}};
  EXPECT_EQ(Codes(f.Run()), "231/1");
  EXPECT_EQ(f.findings[0].text,
            "Chyba (231/1): : 84. Pro tuto měsíční položku je chybné Období (=Pořadí pro Druh srážky: 75 v "
            "konstatních srážkách zaměstnance) [ Údaj(-e): Mzdové MP ]");
  f.e.wage_items = {{84, 100, 102}};  // order 2 written above 100
  EXPECT_EQ(Codes(f.Run()), "");
  // Kind 89 looks for a deduction of kind 24, which the list still lacks. With a period given this
  // is 231/5, and the text names the other kind.
  f.e.wage_items = {{89, 100, 1}};
  EXPECT_EQ(Codes(f.Run()), "231/5");
  EXPECT_NE(f.findings[0].text.find("Druh srážky: 24v konstatních"), std::string::npos);
}

TEST(MonthItemChecks, MealAllowance) {
  Fixture f;
  // With the flag on, the period must be filled in. Turning it off lets the very same item
  // through, so the refusal comes from the flag and not from the amount.
  f.c.P912 = true;
  f.e.wage_items = {{83, 1000, 0}};
  EXPECT_EQ(Codes(f.Run()), "240/1");
  f.c.P912 = false;
  EXPECT_EQ(Codes(f.Run()), "");  // no days given: no limit
  // Ten days at 129.00 allow 1290, which passes; one crown more is refused, and the text shows
  // both the daily maximum and the product.
  f.e.wage_items = {{83, 1290, 10}};
  EXPECT_EQ(Codes(f.Run()), "");
  f.e.wage_items = {{83, 1291, 10}};
  EXPECT_EQ(Codes(f.Run()), "240/2");
  EXPECT_EQ(f.findings[0].text,
            "Chyba (240/2): : 83. Chybný počet dnů v Období: 10 NEBO Chybná částka příspěvku stravného (na den je "
            "max.129.00 Kč). Maximálně tedy: 1290.00 Kč.  [ Údaj(-e): Mzdové MP ]");
}

// The meaning of verit depends on the kind: for 23, 46 and 48 it is a month, a year or 99, for the
// executions 1 and 2 it is the number of a row in the employee's own deductions.
struct DeductionCase {
  const char* what;
  int kind;
  std::int32_t kc;
  int verit;
  std::int32_t payee;
  int insolvency;
  int activity;
  bool secondary;
  int work_state;
  int month;
  const char* expected;
};

class DeductionRules : public ::testing::TestWithParam<DeductionCase> {};

TEST_P(DeductionRules, Findings) {
  const DeductionCase& d = GetParam();
  Fixture f(2026, d.month);
  f.e.insolvency = d.insolvency;
  f.e.activity_kind = d.activity;
  f.e.secondary = d.secondary;
  f.e.work_state = d.work_state;
  // Rows are numbered from 1 in the items and from 0 in the array, so row 3 is element 2. The two
  // rows are the same for every case; kind and verit decide which one is hit and whether it fits.
  f.e.deduction_rows[2] = {1, 4};  // row 3: kind 1, order 4
  f.e.deduction_rows[4] = {2, 0};  // row 5: kind 2, no order
  f.e.deductions = {{d.kind, d.kc, d.verit, d.payee, 0}};
  EXPECT_EQ(Codes(f.Run()), d.expected) << d.what;
}

// An execution of kind 1 on row 3 fits in kind and order. On row 5 the kind differs and the order
// is missing, yet only 274/3 is reported; kind 2 on that row gets as far as the order and gives
// 274/2. Row 51 is beyond the last, 50, but a payee of its own makes the row irrelevant. For kind
// 23 in May, 4 and 2025 pass, while 5 and 1998 are out of range. A secondary employment gets 200/0
// and 210/1 together, so the first finding does not end the check.
INSTANTIATE_TEST_SUITE_P(
    Table, DeductionRules,
    ::testing::Values(
        DeductionCase{"plain kind", 30, 100, 0, 0, 0, 0, false, 0, 5, ""},
        DeductionCase{"22 refused though listed", 22, 100, 0, 0, 0, 0, false, 0, 5, "210/3"},
        DeductionCase{"15 refused", 15, 100, 0, 0, 0, 0, false, 0, 5, "210/3"},
        DeductionCase{"secondary: both rules", 30, 100, 0, 0, 0, 0, true, 0, 5, "200/0 210/1"},
        DeductionCase{"leased, 30", 30, 100, 0, 0, 0, 8, false, 0, 5, "210/2"},
        DeductionCase{"leased, 26", 26, 100, 0, 0, 0, 8, false, 0, 5, ""},
        DeductionCase{"zero amount", 30, 0, 0, 0, 0, 0, false, 0, 5, "220/0"},
        DeductionCase{"23 with month 4 in May", 23, 100, 4, 0, 0, 0, false, 0, 5, ""},
        DeductionCase{"23 with month 5 in May", 23, 100, 5, 0, 0, 0, false, 0, 5, "270/1"},
        DeductionCase{"23 with 2025", 23, 100, 2025, 0, 0, 0, false, 0, 5, ""},
        DeductionCase{"23 with 1998", 23, 100, 1998, 0, 0, 0, false, 0, 5, "270/1"},
        DeductionCase{"46 with 99", 46, 100, 99, 0, 0, 0, false, 0, 5, ""},
        DeductionCase{"46 with 0", 46, 100, 0, 0, 0, 0, false, 0, 5, "270/2"},
        DeductionCase{"48 with 0", 48, 100, 0, 0, 0, 0, false, 0, 5, "270/2"},
        DeductionCase{"48 with 1 in January", 48, 100, 1, 0, 0, 0, false, 0, 1, "270/2"},
        DeductionCase{"starts next month, 46 passes", 46, 100, 99, 0, 0, 0, false, 10, 5, ""},
        DeductionCase{"starts next month, 30", 30, 100, 0, 0, 0, 0, false, 10, 5, "271/2"},
        DeductionCase{"insolvency warning", 30, 100, 0, 0, 1, 0, false, 0, 5, "272/0"},
        DeductionCase{"insolvency, payee set", 30, 100, 0, 9, 1, 0, false, 0, 5, ""},
        DeductionCase{"25 outside insolvency", 25, 100, 0, 0, 0, 0, false, 0, 5, "273/0"},
        DeductionCase{"execution on row 3", 1, 100, 3, 0, 0, 0, false, 0, 5, ""},
        DeductionCase{"execution above 50", 1, 100, 51, 0, 0, 0, false, 0, 5, "274/1"},
        DeductionCase{"execution on row 5 of another kind, no order", 1, 100, 5, 0, 0, 0, false, 0, 5, "274/3"},
        DeductionCase{"execution on row 5, its kind, no order", 2, 100, 5, 0, 0, 0, false, 0, 5, "274/2"},
        DeductionCase{"execution with payee", 1, 100, 51, 5, 0, 0, false, 0, 5, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MonthItemChecks, CreditorAndExecutionTexts) {
  Fixture f(2026, 5);
  // Three faulty deductions in one run: each is checked on its own, and the findings follow the
  // order of the list.
  f.e.deductions = {{23, 100, 5, 0, 0}, {46, 100, 0, 0, 0}, {1, 100, 3, 0, 0}};
  // Row 3 holds kind 2 while the third deduction is of kind 1 and names that row, which leads to
  // 274/3.
  f.e.deduction_rows[2] = {2, 0};
  f.Run();
  // Fixes the number and order of the findings, without which the indexed accesses below could run
  // past the end.
  ASSERT_EQ(Codes(f.findings), "270/1 270/2 274/3");
  EXPECT_EQ(f.findings[0].text,
            "Chyba (270/1): : 23. Chybný věřitel - přípustné hodnoty 0 až 4  nebo  1999 až 2025 [ Údaj(-e): Srážky MP ]");
  EXPECT_EQ(f.findings[1].text,
            "Chyba (270/2): : 46.  - přípustné hodnoty 99  nebo  1999 až 2025 [ Údaj(-e): Srážky MP ]");
  EXPECT_EQ(f.findings[2].text,
            "Chyba (274/3): : Pro Exekuce, druh srážky-1 musí být na Čísle řádku ve srážkách kmene 3 stejná hodnota "
            "Druhu srážky [ Údaj(-e): Srážky MP ]");
}

// Baseline for the tests above: the fixture's own defaults give no finding, so the codes they
// expect come from the items they add.
TEST(MonthItemChecks, NoItemsNoFindings) {
  Fixture f;
  EXPECT_TRUE(f.Run().empty());
}

}  // namespace
}  // namespace pel::payrolldata::monthchecks
