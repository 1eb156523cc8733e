// The deduction base, the non-seizable amount and the thirds of the years
// 2025 and 2026.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kontroly/console/WinConsole.h"
#include "core/statutory/statutory_values.h"
#include "vypoc/steps_deductions/U_SRAZKY.h"
#include "vypoc/steps_deductions/tests/deductions_test_support.h"

namespace pel::vypoc::deductions_test {
namespace {

TEST(ZakladnaSrazek, NonSeizableAmountAndThirdsByYearAndDependants) {
  struct Case {
    std::string name;
    int year;
    int dependants;
    std::int32_t gross, social, health, tax;
    std::int32_t adjustment;  // UPRAVAZAKLNEZABAVITELNECASTKY
    std::int32_t net, nezab, unused, third1, third2, unlimited;
  };
  // February 2025: basis 19 540, two thirds of it protected (13 027 raised
  // to whole crowns, 19 540 with two dependants), threshold 29 310.
  // 2026: 16 590 at 85 %, 14 102 (21 153), 31 521.
  const std::vector<Case> cases = {
      {"2025 net below the protected amount", 2025, 0, 10000, 0, 0, 0, 0, 10000, 13027, 3027, 0, 0, 0},
      {"2025 two dependants", 2025, 2, 40000, 0, 0, 0, 0, 40000, 19540, 0, 6820, 6820, 0},
      {"2025 base exactly at the threshold", 2025, 0, 42337, 0, 0, 0, 0, 42337, 13027, 0, 9770, 9770, 0},
      {"2026 no income", 2026, 0, 0, 0, 0, 0, 0, 0, 14102, 14102, 0, 0, 0},
      {"2026 two dependants", 2026, 2, 40000, 0, 0, 0, 0, 40000, 21153, 0, 6282, 6282, 0},
      {"2026 base exactly at the threshold", 2026, 0, 45623, 0, 0, 0, 0, 45623, 14102, 0, 10507, 10507, 0},
      {"2026 above the threshold", 2026, 0, 60000, 0, 0, 0, 0, 60000, 14102, 0, 10507, 24884, 14377},
      {"2026 net of premiums and tax", 2026, 0, 50000, 3550, 2250, 5000, 0, 39200, 14102, 0, 8366, 8366, 0},
      {"2026 lasting adjustment", 2026, 0, 30000, 0, 0, 0, 2000, 30000, 14102, 0, 4632, 4632, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(c.year);
    m.Mzda(c.gross, c.social, c.health, c.tax);
    m.mz().set_u8(kmen::VYZOSEXISTMIN, static_cast<std::uint8_t>(c.dependants));
    m.mz().set_i32(kmen::UPRAVAZAKLNEZABAVITELNECASTKY, c.adjustment);
    srazky::TSrazkyZeMzdy s(m.ctx());
    s.VYPOCET_ZAKLADNY_SRAZEK();
    EXPECT_EQ(m.ctx().MP.CISTYPRIJEMSRAZKY(), c.net);
    EXPECT_EQ(s.NEZABCASTKA, c.nezab);
    EXPECT_EQ(s.NEUPLATNENANEZABCASTKA, c.unused);
    EXPECT_EQ(s.TRETINA1, c.third1);
    EXPECT_EQ(s.TRETINA2, c.third2);
    EXPECT_EQ(s.BEZOMEZENI, c.unlimited);
  }
}

TEST(ZakladnaSrazek, SeverancePayApartFromTheWage) {
  struct Case {
    int year;
    std::int32_t net, third;
  };
  // 30 000 wage with 4 500 tax, 90 000 severance for three months with
  // 13 500 tax: the base is the wage's own net; from 2026 each covered month
  // adds the thirds of 30 000 less its tax and the protected amount.
  const std::vector<Case> cases = {
      {2025, 25500, (25500 - 13027) / 3},
      {2026, 25500, (25500 - 14102) / 3 + 3 * ((30000 - 4500 - 14102) / 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Mesic m(c.year);
    m.Mzda(30000, 0, 0, 18000);
    m.ctx().MP.ODSTUPNE() = 90000;
    m.ctx().MP.VYPOCTENADAN() = 18000;
    m.ctx().PD.POCMESODSTUP() = 3;
    srazky::TSrazkyZeMzdy s(m.ctx());
    s.VYPOCET_ZAKLADNY_SRAZEK();
    EXPECT_EQ(m.ctx().MP.CISTYPRIJEMSRAZKY(), c.net);
    EXPECT_EQ(s.TRETINA1, c.third);
    EXPECT_EQ(s.TRETINA2, c.third);
    EXPECT_EQ(s.BEZOMEZENI, 0);
  }
}

// The same net pay under the terms of the pay's month: up to the pay of
// November 2025 two thirds of 19 540 are protected and the rest is seized
// without limit above 29 310; from the pay of December 2025 85 % of 16 590
// and above 31 521.  Each dependant adds a quarter of the debtor's amount.
TEST(ZakladnaSrazek, ExecutionTermsOfThePaysMonth) {
  struct Case {
    int year, month, dependants;
    std::int32_t net, nezab, third1, third2, unlimited;
  };
  const std::vector<Case> cases = {
      {2025, 6, 0, 40000, 13027, 8991, 8991, 0},
      {2025, 6, 2, 40000, 19540, 6820, 6820, 0},
      {2025, 6, 0, 60000, 13027, 9770, 27433, 17663},
      {2025, 6, 2, 60000, 19540, 9770, 20920, 11150},
      {2025, 11, 1, 60000, 16284, 9770, 24176, 14406},
      {2025, 12, 0, 40000, 14102, 8632, 8632, 0},
      {2026, 1, 0, 40000, 14102, 8632, 8632, 0},
      {2026, 1, 2, 40000, 21153, 6282, 6282, 0},
      {2026, 1, 0, 60000, 14102, 10507, 24884, 14377},
      {2026, 1, 2, 60000, 21153, 10507, 17833, 7326},
      // The pay of May 2026 keeps the basis of 16 590: the rise of the
      // subsistence amount to 5 500 Kč did not come into force on 1 May.
      // Net 31 930: 17 828 / 3 -> 5 942; one dependant 14 101.50 x 1.25 =
      // 17 626.88 -> 17 627, 14 303 / 3 -> 4 767; two 10 777 / 3 -> 3 592.
      {2026, 4, 0, 31930, 14102, 5942, 5942, 0},
      {2026, 5, 0, 31930, 14102, 5942, 5942, 0},
      {2026, 5, 1, 31930, 17627, 4767, 4767, 0},
      {2026, 5, 2, 31930, 21153, 3592, 3592, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year) + " dependants " +
                 std::to_string(c.dependants) + " net " + std::to_string(c.net));
    Mesic m(c.year, c.month);
    m.Mzda(c.net);
    m.mz().set_u8(kmen::VYZOSEXISTMIN, static_cast<std::uint8_t>(c.dependants));
    srazky::TSrazkyZeMzdy s(m.ctx());
    s.VYPOCET_ZAKLADNY_SRAZEK();
    EXPECT_EQ(s.NEZABCASTKA, c.nezab);
    EXPECT_EQ(s.TRETINA1, c.third1);
    EXPECT_EQ(s.TRETINA2, c.third2);
    EXPECT_EQ(s.BEZOMEZENI, c.unlimited);
  }
}

TEST(ZakladnaSrazek, AYearWithoutStatutoryValuesStopsTheRun) {
  Mesic m(core::statutory::kYearWithoutStatutoryValues);
  m.Mzda(30000);
  srazky::TSrazkyZeMzdy s(m.ctx());
  try {
    s.VYPOCET_ZAKLADNY_SRAZEK();
    ADD_FAILURE() << "computed without the year's terms";
  } catch (const kontroly::TGorvaxFailure& e) {
    EXPECT_NE(std::string(e.what()).find("Chybí zákonná hodnota pro rok 1900"), std::string::npos) << e.what();
  }
}

TEST(ZakladnaSrazek, RowsTakenInOrderOfTheirNumbersWithEqualNumbersInRowOrder) {
  Mesic m(2026);
  m.Mzda(30000);
  m.Pridej(Radek{.index = 0, .poradi = 3, .druh = 6, .sazba = 100, .zustatek = 1000});
  m.Pridej(Radek{.index = 4, .poradi = 1, .druh = 4, .sazba = 100, .zustatek = 1000});
  m.Pridej(Radek{.index = 2, .poradi = 1, .druh = 3, .sazba = 100, .zustatek = 1000});
  m.Pridej(Radek{.index = 3, .poradi = 0, .druh = 7, .sazba = 100, .zustatek = 1000});  // inactive
  srazky::TSrazkyZeMzdy s(m.ctx());
  s.VYPOCET_ZAKLADNY_SRAZEK();
  ASSERT_EQ(s.POCETPRVKU, 3);
  EXPECT_EQ(s.POLESRAZ[0].INDVETY, 2);
  EXPECT_EQ(s.POLESRAZ[1].INDVETY, 4);
  EXPECT_EQ(s.POLESRAZ[2].INDVETY, 0);
  EXPECT_TRUE(s.OSTATNISRAZKY);
  EXPECT_FALSE(s.ZAKONSRAZKY);
}

}  // namespace
}  // namespace pel::vypoc::deductions_test
