/*
 * Calls the pension rules with inputs just inside and just outside their limits. A rule returns
 * false for a finding and leaves the code, subcode and text in the record. The first test reuses
 * one record, so a result must be read before the next failing call overwrites it; the second
 * takes a new record for each row, and the third hands its rows to RunCases.
 */
#include <gtest/gtest.h>

#include "payrolldata/masterrules/pension_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

using namespace pel::payrolldata;
using rules_test::D;

TEST(PensionRules, DaysRetirementAndInvalidity) {
  rules_test::PeriodGuard period(2026, 3);
  TRecHlasErr rec = rules_test::ProtocolRecord();
  // A 5 with both dates empty is a finding, a 0 is not; the first argument chooses between
  // subcodes 2 and 4.
  EXPECT_TRUE(CheckSicknessInsuranceDays(true, 0, 0, rec, "63abc", {}, {}, 0));
  EXPECT_FALSE(CheckSicknessInsuranceDays(true, 0, 5, rec, "63abc", {}, {}, 0));
  EXPECT_EQ(rec.SubCode, 2);
  EXPECT_FALSE(CheckSicknessInsuranceDays(false, 0, 5, rec, "63abc", {}, {}, 0));
  EXPECT_EQ(rec.SubCode, 4);

  // A date on 1.3.2026 covers the whole period 3/2026 and passes; one day later the month is no
  // longer whole, and 3815/2 asks to wait for the next.
  EXPECT_TRUE(CheckPensionerRetirementDate(false, 1, 1, rec, "56c", D(1, 3, 2026), 0, D(1, 3, 2026), false));
  EXPECT_FALSE(CheckPensionerRetirementDate(false, 1, 1, rec, "56c", D(2, 3, 2026), 0, D(1, 3, 2026), false));
  EXPECT_EQ(rec.Text,
            "Chyba (3815/2): Indikaci důchodce zadejte až v následujícím měsíci - důchodce celý měsíc [ Údaj(-e): 56c ]");
  EXPECT_FALSE(CheckPensionerRetirementDate(true, 1, 4, rec, "56c", D(1, 1, 2026), 0, {}, false));
  // rfind with position 0 can match at the very start alone, so this tests the prefix and leaves
  // the rest of the text open.
  EXPECT_EQ(rec.Text.rfind("Info (3815/3): ", 0), 0u);
  EXPECT_FALSE(CheckRetirementDateWithoutPensioner(false, false, D(1, 1, 2026), rec, "56def", 0));
  EXPECT_EQ(rec.Code, 3816);
  EXPECT_TRUE(CheckRetirementDateWithoutPensioner(false, true, D(1, 1, 2026), rec, "56def", 0));
  EXPECT_FALSE(CheckInvalidityPensionDate(1, 0, 2, rec, "440", {}, 0));
  EXPECT_EQ(rec.Code, 3817);
  EXPECT_FALSE(CheckDisabledEmployeeDates(0, 0, 2, rec, "26f nebo 26h", {}, {}, 0));
  EXPECT_EQ(rec.Code, 3287);
}

TEST(PensionRules, DisabilityPeriods) {
  struct Case {
    TYPDATUM zp_from, zp_to, tzp_from, tzp_to;
    int sub;  // 0: passes
  };
  // An empty end leaves a period open. Subcodes 1 and 2 stand for an end without a start, 3 and 4
  // for a start after the end, first for ZP, then for TZP. Subcode 5 is the two periods sharing a
  // day, here 31.5., and 6 a TZP that starts before a ZP without an end.
  const Case cases[] = {
      {D(1, 1, 2026), D(31, 5, 2026), D(1, 6, 2026), {}, 0},       // adjacent
      {D(1, 1, 2026), D(31, 5, 2026), D(31, 5, 2026), {}, 5},      // TZP from on ZP to
      {{}, D(31, 5, 2026), {}, {}, 1},
      {{}, {}, {}, D(31, 5, 2026), 2},
      {D(1, 6, 2026), D(31, 5, 2026), {}, {}, 3},
      {{}, {}, D(1, 6, 2026), D(31, 5, 2026), 4},
      {D(1, 6, 2026), {}, D(1, 1, 2026), {}, 6},
  };
  rules_test::PeriodGuard period(2026, 3);
  for (const Case& c : cases) {
    // A new record keeps the subcode of an earlier row from satisfying this one.
    TRecHlasErr rec = rules_test::ProtocolRecord();
    // The rule takes the end of TZP before its start, the reverse of the struct's order; both are
    // dates, so a swap would compile.
    EXPECT_EQ(CheckDisabilityPeriods(1, c.zp_from, c.zp_to, rec, "", c.tzp_to, c.tzp_from), c.sub == 0) << c.sub;
    if (c.sub != 0) {
      EXPECT_EQ(rec.SubCode, c.sub);
    }
  }
}

// In the period 3/2026 a birth on 1.1.1974, 52 years back, is checked and gives 3818/3, while
// 1.1.1975 passes with the same entered date. Subcodes 1 and 2 mean a missing date for a man and
// for a woman, 3 a date that differs from the computed one.
TEST(PensionRules, RetirementEntitlementDate) {
  // A man born 15.6.1958 reaches the retirement age on 15.04.2022; a woman
  // of 1962 without children is compared with the date for five children.
  rules_test::RunCases({
      {"entitlement missing, retirement age reached", 2026, 3,
       [](TRecHlasErr& r) { return CheckRetirementEntitlementDate(false, D(15, 6, 1958), 1, r, "63a", TYPDATUM{}, 0, false, 0); },
       3818, 1, "Upozornění (3818/1): Není zadáno. Vypočtené datum nároku na důchod: 15.04.2022 [ Údaj(-e): 63a ]"},
      {"entitlement as computed", 2026, 3,
       [](TRecHlasErr& r) {
         return CheckRetirementEntitlementDate(false, D(15, 6, 1958), 1, r, "63a", D(15, 4, 2022), 0, false, 0);
       },
       0, 0, ""},
      {"entitlement differs", 2026, 3,
       [](TRecHlasErr& r) {
         // One day off the computed 15.4.2022 is already a difference.
         return CheckRetirementEntitlementDate(false, D(15, 6, 1958), 1, r, "63a", D(16, 4, 2022), 0, false, 0);
       },
       3818, 3, "Upozornění (3818/3): Chybně zadané. Vypočtené datum nároku na důchod: 15.04.2022 [ Údaj(-e): 63a ]"},
      {"entitlement before 2012 is not compared", 2026, 3,
       [](TRecHlasErr& r) {
         return CheckRetirementEntitlementDate(false, D(15, 6, 1948), 1, r, "63a", D(1, 1, 2011), 0, false, 0);
       },
       0, 0, ""},
      {"woman without children", 2026, 3,
       [](TRecHlasErr& r) { return CheckRetirementEntitlementDate(false, D(15, 6, 1958), 1, r, "63a", TYPDATUM{}, 0, true, 0); },
       3818, 2,
       "Upozornění (3818/2): Není zadáno. Zkontrolujte prosím i 63g-Počet vychovaných dětí (Nápočty/Starobní důchod) "
       "[ Údaj(-e): 63a ]"},
      {"born 52 years before is checked", 2026, 3,
       [](TRecHlasErr& r) { return CheckRetirementEntitlementDate(false, D(1, 1, 1974), 1, r, "63a", D(1, 1, 2030), 0, false, 0); },
       3818, 3, ""},
      {"one year younger passes at once", 2026, 3,
       [](TRecHlasErr& r) { return CheckRetirementEntitlementDate(false, D(1, 1, 1975), 1, r, "63a", D(1, 1, 2030), 0, false, 0); },
       0, 0, ""},
      {"concurrent", 2026, 3,
       [](TRecHlasErr& r) { return CheckRetirementEntitlementDate(true, D(15, 6, 1958), 1, r, "63a", TYPDATUM{}, 0, false, 0); },
       0, 0, ""},
      {"agreement kind 6", 2026, 3,
       [](TRecHlasErr& r) { return CheckRetirementEntitlementDate(false, D(15, 6, 1958), 1, r, "63a", TYPDATUM{}, 0, false, 6); },
       0, 0, ""},
      {"no sickness insurance", 2026, 3,
       [](TRecHlasErr& r) { return CheckRetirementEntitlementDate(false, D(15, 6, 1958), 0, r, "63a", TYPDATUM{}, 0, false, 0); },
       0, 0, ""},
      {"retirement age not yet reached", 2026, 3,
       [](TRecHlasErr& r) { return CheckRetirementEntitlementDate(false, D(15, 6, 1962), 1, r, "63a", TYPDATUM{}, 0, false, 0); },
       0, 0, ""},
  });
}
