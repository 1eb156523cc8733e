#include <gtest/gtest.h>

#include "exchange/masterrules/pension_rules.h"
#include "exchange/masterrules/tests/rules_test_support.h"

using namespace pel::exchange;
using rules_test::D;

TEST(PensionRules, DaysRetirementAndInvalidity) {
  rules_test::PeriodGuard period(2026, 3);
  TRecHlasErr rec = rules_test::ProtocolRecord();
  EXPECT_TRUE(CheckSicknessInsuranceDays(true, 0, 0, rec, "63abc", {}, {}, 0));
  EXPECT_FALSE(CheckSicknessInsuranceDays(true, 0, 5, rec, "63abc", {}, {}, 0));
  EXPECT_EQ(rec.SubCode, 2);
  EXPECT_FALSE(CheckSicknessInsuranceDays(false, 0, 5, rec, "63abc", {}, {}, 0));
  EXPECT_EQ(rec.SubCode, 4);

  EXPECT_TRUE(CheckPensionerRetirementDate(false, 1, 1, rec, "56c", D(1, 3, 2026), 0, D(1, 3, 2026), false));
  EXPECT_FALSE(CheckPensionerRetirementDate(false, 1, 1, rec, "56c", D(2, 3, 2026), 0, D(1, 3, 2026), false));
  EXPECT_EQ(rec.Text,
            "Chyba (3815/2): Indikaci důchodce zadejte až v následujícím měsíci - důchodce celý měsíc [ Údaj(-e): 56c ]");
  EXPECT_FALSE(CheckPensionerRetirementDate(true, 1, 4, rec, "56c", D(1, 1, 2026), 0, {}, false));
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
    TRecHlasErr rec = rules_test::ProtocolRecord();
    EXPECT_EQ(CheckDisabilityPeriods(1, c.zp_from, c.zp_to, rec, "", c.tzp_to, c.tzp_from), c.sub == 0) << c.sub;
    if (c.sub != 0) {
      EXPECT_EQ(rec.SubCode, c.sub);
    }
  }
}
