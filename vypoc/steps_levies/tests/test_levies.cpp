// Insurance, tax, month totals and net pay of one employee's month, for the
// rules of 2025 and 2026.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/fixtures/param_fields.h"
#include "vypoc/context/kody.h"
#include "vypoc/context/zarucena_mzda.h"
#include "vypoc/run/MonthComputation.h"
#include "vypoc/steps_levies/sleva_pojistneho.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "vypoc/steps_levies/tests/levies_test_support.h"

namespace pel::vypoc {
namespace {

using levies_test::Mesic;
namespace kmen = master::kmen;

struct Vysledek {
  std::int32_t S18, S19, S23, S26, DANBONUS, VYPLACENAMZD;
};

struct Pripad {
  const char* what;
  int year;
  std::function<void(Mesic&)> prepare;
  Vysledek expected;
};

void Mzda(Mesic& m, std::int32_t kc) { m.mp().MESMZD() = kc; }

void Dpp(Mesic& m, std::int32_t kc) {
  m.mz().set_u8(kmen::PRACPOMER, 2);
  m.mz().set_u8(kmen::UPLATNENISLEVY, 0);
  m.mp().ODMDOHPRACE() = kc;
}

void Strop(Mesic& m, std::int32_t max) {
  m.mz().set_i32(kmen::VZSOCPOJ, max - 20000);
  Mzda(m, 50000);
}

TEST(Levies, MonthOfOneEmployee) {
  const std::vector<Pripad> cases = {
      {"salaried 40 000", 2025, [](Mesic& m) { Mzda(m, 40000); }, {2840, 1800, 3430, 0, 0, 31930}},
      {"salaried 40 000", 2026, [](Mesic& m) { Mzda(m, 40000); }, {2840, 1800, 3430, 0, 0, 31930}},
      {"hourly 25 000, two children: bonus", 2025,
       [](Mesic& m) {
         m.mz().set_u8(kmen::MZDSOUST, 1);
         m.mp().CASMZD() = 25000;
         m.Dite(1, '1');
         m.Dite(2, '2');
       },
       {1775, 1125, 0, 0, 1947, 24047}},
      {"hourly 25 000, two children: bonus", 2026,
       [](Mesic& m) {
         m.mz().set_u8(kmen::MZDSOUST, 1);
         m.mp().CASMZD() = 25000;
         m.Dite(1, '1');
         m.Dite(2, '2');
       },
       {1775, 1125, 0, 0, 1947, 24047}},
      {"no declaration, 4 000: withholding tax", 2025,
       [](Mesic& m) {
         m.mz().set_u8(kmen::UPLATNENISLEVY, 0);
         Mzda(m, 4000);
       },
       {284, 180, 0, 600, 0, 2936}},
      {"no declaration, 20 000: advance without rebate", 2026,
       [](Mesic& m) {
         m.mz().set_u8(kmen::UPLATNENISLEVY, 0);
         Mzda(m, 20000);
       },
       {1420, 900, 3000, 0, 0, 14680}},
      {"150 000 across the solidarity limit", 2025, [](Mesic& m) { Mzda(m, 150000); },
       {10650, 6750, 20757, 0, 0, 111843}},
      {"150 000 across the solidarity limit", 2026, [](Mesic& m) { Mzda(m, 150000); },
       {10650, 6750, 20178, 0, 0, 112422}},
      {"part time 10 000 under the minimum health base", 2025,
       [](Mesic& m) {
         m.mz().set_u8(kmen::SRAZITZDRAVPOJ, 2);
         Mzda(m, 10000);
       },
       {710, 1908, 0, 0, 0, 7382}},
      {"part time 10 000 under the minimum health base", 2026,
       [](Mesic& m) {
         m.mz().set_u8(kmen::SRAZITZDRAVPOJ, 2);
         Mzda(m, 10000);
       },
       {710, 2124, 0, 0, 0, 7166}},
      {"DPP one crown under its limit", 2025, [](Mesic& m) { Dpp(m, 11499); }, {0, 0, 0, 1724, 0, 9775}},
      {"DPP at its limit", 2025, [](Mesic& m) { Dpp(m, 11500); }, {817, 518, 1725, 0, 0, 8440}},
      {"DPP one crown under its limit", 2026, [](Mesic& m) { Dpp(m, 11999); }, {0, 0, 0, 1799, 0, 10200}},
      {"DPP at its limit", 2026, [](Mesic& m) { Dpp(m, 12000); }, {852, 540, 1800, 0, 0, 8808}},
      {"social ceiling reached this month", 2025, [](Mesic& m) { Strop(m, 2234736); },
       {1420, 2250, 4930, 0, 0, 41400}},
      {"social ceiling reached this month", 2026, [](Mesic& m) { Strop(m, 2350416); },
       {1420, 2250, 4930, 0, 0, 41400}},
      {"working old-age pensioner with the discount", 2026,
       [](Mesic& m) {
         m.mz().set_u8(kmen::DUCHODCE, 4);
         Mzda(m, 30000);
       },
       {180, 1350, 1930, 0, 0, 26540}},
  };
  for (const Pripad& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.year));
    Mesic m(c.year, 3);
    c.prepare(m);
    m.Spocitej();
    const TRunContext& ctx = m.ctx();
    EXPECT_EQ(ctx.SRZ.S(18), c.expected.S18);
    EXPECT_EQ(ctx.SRZ.S(19), c.expected.S19);
    EXPECT_EQ(ctx.SRZ.S(23), c.expected.S23);
    EXPECT_EQ(ctx.SRZ.S(26), c.expected.S26);
    EXPECT_EQ(ctx.MP.DANBONUS(), c.expected.DANBONUS);
    EXPECT_EQ(ctx.MP.VYPLACENAMZD(), c.expected.VYPLACENAMZD);
    // The year's totals of the master record follow the month.
    EXPECT_EQ(m.mz().i32(kmen::DANZALOHA), c.expected.S23);
    EXPECT_EQ(m.mz().i32(kmen::DANSRAZKOU), c.expected.S26);
    EXPECT_EQ(m.mz().i32(kmen::POJISTNEZAMNEC), c.expected.S18 + c.expected.S19);
    EXPECT_EQ(m.mz().i32(kmen::DANBONUS), c.expected.DANBONUS);
  }
}

TEST(Levies, EmployerPremiumsAndBases) {
  Mesic m(2025, 3);
  Mzda(m, 40000);
  m.Spocitej();
  EXPECT_EQ(m.mp().ZAKLPOJSOC(), 40000);
  EXPECT_EQ(m.mp().ZAKLPOJZDRAV(), 40000);
  EXPECT_EQ(m.mp().SOCPOJORG(), 9920);
  EXPECT_EQ(m.mp().ZDRAVPOJORG(), 3600);
  EXPECT_EQ(m.mz().i32(kmen::VZSOCPOJ), 40000);
  EXPECT_EQ(m.mz().i32(kmen::VZZDRPOJ), 40000);
  EXPECT_EQ(m.mz().u8(kmen::ROCNIUCASTDP, 3), 'A');
  EXPECT_TRUE(m.ctx().JEPOJISTEN);
  // The deduction lines of the premiums: social to the social security
  // office, health to the employee's insurer with the base.
  const auto srazky = m.Deductions();
  ASSERT_EQ(srazky.size(), 2u);
  EXPECT_EQ(srazky[0].u8(payrolldata::sraz::DRUH), 18);
  EXPECT_EQ(srazky[0].i32(payrolldata::sraz::SRAZKA), 2840);
  EXPECT_EQ(srazky[0].i16(payrolldata::sraz::VERITEL), 20000);
  EXPECT_EQ(srazky[1].u8(payrolldata::sraz::DRUH), 19);
  EXPECT_EQ(srazky[1].i32(payrolldata::sraz::SRAZKA), 1800);
  EXPECT_EQ(srazky[1].i32(payrolldata::sraz::ZUSTATEK), 40000);
  EXPECT_EQ(srazky[1].i16(payrolldata::sraz::VERITEL), 30111);
}

TEST(Levies, CeilingOfTheSocialBase) {
  struct Case {
    const char* what;
    int year;
    std::int32_t vz_before, wage, base;
  };
  const std::vector<Case> cases = {
      {"below", 2025, 1000000, 50000, 50000},
      {"crossed this month: the rest", 2025, 2234736 - 1, 50000, 1},
      {"exactly at the ceiling", 2025, 2234736, 50000, 0},
      {"above it from an earlier month", 2026, 2400000, 50000, 0},
      {"crossed this month: the rest", 2026, 2350416 - 30000, 50000, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesic m(c.year, 11);
    m.mz().set_i32(kmen::VZSOCPOJ, c.vz_before);
    Mzda(m, c.wage);
    m.Spocitej();
    EXPECT_EQ(m.mp().ZAKLPOJSOC(), c.base);
    // The year-to-date base counts the whole income, so a later month stays at 0.
    EXPECT_EQ(m.mz().i32(kmen::VZSOCPOJ), c.vz_before + c.wage);
    EXPECT_EQ(m.mp().ZAKLPOJZDRAV(), c.wage);
  }
}

TEST(Levies, AdvanceTaxBaseAndRates) {
  struct Case {
    const char* what;
    int year;
    std::int32_t wage;
    std::int32_t zaklzaldan_total, zakldanmes, zakldan23, vypoctenadan;
  };
  const std::vector<Case> cases = {
      {"100 crowns: not rounded to hundreds", 2025, 100, 0, 100, 0, 15},
      {"101 crowns: a base of 200", 2025, 101, 200, 200, 0, 30},
      {"exactly at the solidarity limit", 2026, 146900, 146900, 146900, 0, 22035},
      {"one hundred more", 2026, 147000, 147000, 146901, 99, 22058},
      {"at the 2025 limit rounded up", 2025, 139671, 139700, 139671, 29, 20958},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesic m(c.year, 3);
    m.mz().set_u8(kmen::UPLATNENISLEVY, 2);  // signed declaration, no rebate
    m.mz().set_u8(kmen::SRAZITPOJISTNESOC, 0);
    m.mz().set_u8(kmen::SRAZITZDRAVPOJ, 0);
    Mzda(m, c.wage);
    m.Spocitej();
    EXPECT_EQ(m.mz().i32(kmen::DANZAKLAD), c.zaklzaldan_total);
    EXPECT_EQ(m.mp().ZAKLDANMES(), c.zakldanmes);
    EXPECT_EQ(m.mp().ZAKLDAN23(), c.zakldan23);
    EXPECT_EQ(m.mp().VYPOCTENADAN(), c.vypoctenadan);
    EXPECT_EQ(m.ctx().SRZ.S(23), c.vypoctenadan);
  }
}

TEST(Levies, RebatesAndChildBonus) {
  // Tax of a wage with a signed declaration and the rebate, without
  // insurance so that the tax alone is seen.
  struct Case {
    const char* what;
    std::int32_t wage;
    std::vector<char> children;
    std::int32_t slevanaprac, slevanadeti, bonus, tax;
    bool first_child_ztpp = false;
  };
  const std::vector<Case> cases = {
      {"rebate larger than the tax", 10000, {}, 1500, 0, 0, 0},
      {"one child covered by the tax", 40000, {'1'}, 2570, 1267, 0, 2163},
      {"three children: bonus", 30000, {'1', '2', '3'}, 2570, 1930, 3517, 0},
      // 13 000: tax 1950 - 2570 leaves 0; the child's 1267 is all bonus.
      {"bonus paid from 50 crowns on", 13000, {'1'}, 1950, 0, 1267, 0},
      // Below half of the minimum wage (11 200 in 2026) no bonus.
      {"income under half of the minimum wage: no bonus", 11100, {'1'}, 1665, 0, 0, 0},
      {"at half of the minimum wage: bonus", 11200, {'1'}, 1680, 0, 1267, 0},
      // A ZTP/P child counts twice: 2 534 against the 1 930 left of the tax.
      {"a ZTP/P child counts twice", 30000, {'1'}, 2570, 1930, 604, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesic m(2026, 3);
    m.mz().set_u8(kmen::SRAZITPOJISTNESOC, 0);
    m.mz().set_u8(kmen::SRAZITZDRAVPOJ, 0);
    for (std::size_t i = 0; i < c.children.size(); ++i)
      m.Dite(static_cast<int>(i + 1), c.children[i], i == 0 && c.first_child_ztpp);
    Mzda(m, c.wage);
    m.Spocitej();
    EXPECT_EQ(m.mp().SLEVANAPRAC(), c.slevanaprac);
    EXPECT_EQ(m.mp().SLEVANADETI(), c.slevanadeti);
    EXPECT_EQ(m.mp().DANBONUS(), c.bonus);
    EXPECT_EQ(m.mp().DANPOSLEVE(), c.tax);
  }
}

TEST(Levies, TheRiskCategory3ContributionIsRoundedUpToWholeCrowns) {
  // 2 % of 30 001 is 600.02: the employer pays 601, of 30 000 exactly 600.
  struct Case {
    std::int32_t wage, contribution;
  };
  for (const Case& c : std::vector<Case>{{30001, 601}, {30000, 600}, {30049, 601}}) {
    SCOPED_TRACE(c.wage);
    Mesic m(2026, 3);
    auto mz = m.mz();
    mz.set_u8(kmen::PRISPRIZIKKAT3, 1);
    mz.set_u8(master::Member(kmen::PP, 1, master::pp_row::DRUH), 88);
    mz.set_u8(master::Member(kmen::PP, 1, master::pp_row::TYPSAZ), 20);
    mz.set_i32(master::Member(kmen::PP, 1, master::pp_row::SAZBA), 200);
    Mzda(m, c.wage);
    m.Spocitej();
    EXPECT_EQ(m.mp().POVPRISPM88RIZIKO3(), c.contribution);
  }
}

TEST(Levies, SmallBonusAndRebateFunction) {
  // A benefit that exceeds the tax by 49 crowns pays no bonus; by 50 it does.
  struct Case {
    std::int32_t tax_before;
    std::int32_t bonus;
  };
  for (const Case& c : std::vector<Case>{{2570 + 1267 - 49, 0}, {2570 + 1267 - 50, 50}}) {
    Mesic m(2025, 3);
    m.Dite(1, '1');
    std::int32_t prac = 0, inval = 0, deti = 0, zvyh = 0, posleve = 0, bonus = 0;
    SLEVY_NA_DANI(m.ctx(), c.tax_before, 30000, prac, inval, deti, zvyh, posleve, bonus);
    EXPECT_EQ(bonus, c.bonus) << c.tax_before;
    EXPECT_EQ(posleve, 0);
    EXPECT_EQ(zvyh, 1267);
  }
}

TEST(Levies, WithholdingTaxAndForeignEstablishment) {
  {
    // 1 999 crowns without a declaration: 15 % rounded down.
    Mesic m(2025, 3);
    m.mz().set_u8(kmen::UPLATNENISLEVY, 0);
    m.mz().set_u8(kmen::SRAZITPOJISTNESOC, 0);
    m.mz().set_u8(kmen::SRAZITZDRAVPOJ, 0);
    Mzda(m, 1999);
    m.Spocitej();
    EXPECT_EQ(m.ctx().SRZ.S(26), 299);
    EXPECT_EQ(m.ctx().SRZ.S(23), 0);
    EXPECT_EQ(m.mz().u8(kmen::ZUCTSRAZDAN, 3), 1);
    EXPECT_EQ(m.mz().i32(kmen::PRIJEMSRAZDAN), 1999);
    EXPECT_TRUE(m.HasInstruction("Zaměstnanec nepodepsal prohlášení k dani a platí srážkovou daň"));
  }
  {
    // Tax paid abroad: no advance and the tax items stay empty.
    Mesic m(2026, 3);
    m.mz().set_u8(kmen::UPLATNENISLEVY, 7);
    Mzda(m, 40000);
    m.Spocitej();
    EXPECT_EQ(m.ctx().SRZ.S(23), 0);
    EXPECT_EQ(m.mp().VYPOCTENADAN(), 0);
    EXPECT_EQ(m.mp().DANPOSLEVE(), 0);
    EXPECT_EQ(m.ctx().SRZ.S(18), 2840);
  }
}

TEST(Levies, MinimumHealthBaseWritesItsInstruction) {
  Mesic m(2025, 3);
  m.mz().set_u8(kmen::SRAZITZDRAVPOJ, 2);
  Mzda(m, 10000);
  m.Spocitej();
  EXPECT_EQ(m.mp().VYMZAKLMINMZD(), 10800);
  EXPECT_EQ(m.mp().ZAKLZPPRAC(), 10800);
  EXPECT_EQ(m.mp().ZDRAVPOJORG(), 900);
  EXPECT_TRUE(m.HasInstruction("Zaměstnanec platí zdrav.pojištění z dopočtu do min. vyměřovacího základu"));
  // A whole month of maternity leave is insured by the state: no minimum.
  Mesic md(2025, 3);
  md.mz().set_u8(kmen::SRAZITZDRAVPOJ, 2);
  md.ctx().KD.MATERSKA() = 31;
  md.Spocitej();
  EXPECT_EQ(md.mp().VYMZAKLMINMZD(), 0);
  EXPECT_EQ(md.ctx().SRZ.S(19), 0);
  EXPECT_EQ(md.mz().u8(kmen::SRAZITZDRAVPOJ), 2);
}

TEST(Levies, KindsOfInsurance) {
  struct Case {
    const char* what;
    std::uint8_t pracpomer, spec;
    std::int32_t wage;
    bool jepojisten, pouzesocpoj;
  };
  const std::vector<Case> cases = {
      {"employment contract", 0, 0, 3000, true, false},
      {"small-scope employment under its limit", 0, 3, 4499, false, false},
      {"small-scope employment at its limit", 0, 3, 4500, true, false},
      {"DPČ under the limit: social only", 1, 0, 4000, false, true},
      {"DPČ at the limit", 1, 0, 4500, true, false},
      {"pupil: never", 6, 0, 30000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesic m(2026, 3);
    m.mz().set_u8(kmen::PRACPOMER, c.pracpomer);
    m.mz().set_u8(kmen::SPECPRACPOM, c.spec);
    Mzda(m, c.wage);
    ZJISTENIUCASTINEMOCENSKEHOPOJISTENI(m.ctx());
    EXPECT_EQ(m.ctx().JEPOJISTEN, c.jepojisten);
    EXPECT_EQ(m.ctx().POUZESOCPOJ, c.pouzesocpoj);
  }
}

TEST(Levies, DppPaidAfterItsEnd) {
  struct Case {
    const char* what;
    std::uint8_t duchodce;
    bool oprava_jmhz;
  };
  for (const Case& c : std::vector<Case>{{"ordinary", 0, true}, {"pensioner with the discount", 4, false}}) {
    SCOPED_TRACE(c.what);
    // Ended in January 2026 with 9 000; 3 000 more is paid in February.
    Mesic m(2026, 2);
    auto mz = m.mz();
    mz.set_u8(kmen::PRACPOMER, 2);
    mz.set_u8(kmen::PRACSTAV, 20);
    mz.set_u8(kmen::DUCHODCE, c.duchodce);
    mz.set_date(kmen::SKUTVYSTUP, {31, 1, 2026});
    mz.set_i32(kmen::PRIJEMPOSLMESSP, 9000);
    mz.set_i32(kmen::VZSPPOSLMES, 9000);
    mz.set_i32(kmen::PRIJEMPOSLMESZP, 9000);
    mz.set_i32(kmen::VZZPPOSLMES, 9000);
    m.mp().ODMDOHPRACE() = 3000;
    ZJISTENIUCASTINEMOCENSKEHOPOJISTENI(m.ctx());
    EXPECT_TRUE(m.HasInstruction("POZOR !!! Zaměstnanec doplácí SP z odměny z DPP v měsíci ukončení DPP"));
    EXPECT_EQ(m.HasInstruction("POZOR! Doplatek po skončení DPP, nutno zaslat opravu JMHZ"), c.oprava_jmhz);
    EXPECT_EQ(m.ctx().ZAPOCPRIJEM, 12000);
    EXPECT_TRUE(m.ctx().JEPOJISTEN);
    EXPECT_EQ(m.mz().i32(kmen::VZSPPOSLMES), 12000);
  }
}

TEST(Levies, NetPay) {
  {
    // Advance paid above the month's pay: negative and remarked.
    Mesic m(2026, 3);
    Mzda(m, 10000);
    m.mz().set_i32(kmen::ZALOHAVYPL, 12000);
    m.Spocitej();
    EXPECT_LT(m.mp().VYPLACENAMZD(), 0);
    EXPECT_EQ(m.mp().VYPLACENAMZD(), 10000 - 710 - 450 - 0 - 12000);
    EXPECT_TRUE(m.HasInstruction("POZOR! Mzda k výplatě je záporná"));
    ASSERT_FALSE(m.Deductions().empty());
    EXPECT_EQ(m.Deductions().back().u8(payrolldata::sraz::DRUH), 20);
  }
  {
    // A hired-out employee's net goes to the hire, not to the pay-out.
    Mesic m(2026, 3);
    m.mz().set_u8(kmen::PRACPOMER, 8);
    m.mz().set_u8(kmen::SPECPRACPOM, 1);
    Mzda(m, 20000);
    m.Spocitej();
    EXPECT_EQ(m.mp().VYPLACENAMZD(), 0);
    EXPECT_GT(m.mp().CISTAZAPRONAJ(), 0);
  }
  {
    // A concurrent employment pays out through its main record.
    Mesic m(2026, 3);
    m.ctx().SOUBEH = true;
    Mzda(m, 20000);
    m.Spocitej();
    EXPECT_EQ(m.mp().VYPLACENAMZD(), 0);
  }
}

TEST(Levies, MonthTotalsOfTheMainRecord) {
  Mesic m(2025, 6);
  Mzda(m, 40000);
  m.mz().set_i32(kmen::DANZALOHA, 10000);
  m.Spocitej();
  EXPECT_EQ(m.mp().HRUBYPRIJEM(), 40000);
  EXPECT_EQ(m.mp().CISTYPRIJEM(), 31930);
  EXPECT_EQ(m.mp().ZDANITPRIJEM(), 40000);
  EXPECT_EQ(m.mp().CISTAMZDA(), 31930);
  EXPECT_EQ(m.mz().i32(kmen::DANZALOHA), 13430);
  EXPECT_EQ(m.mz().i32(kmen::DANSLEVAPOPL), 2570);
  EXPECT_EQ(m.mz().u8(kmen::SLEVAMES, 6), 1);
  EXPECT_EQ(m.mz().u8(kmen::ZUCTOVANO, 6), 1);
  EXPECT_EQ(m.mz().i32(kmen::MZDPRODUCHOD), 40000);
  EXPECT_EQ(m.mz().i16(kmen::KDNYPOJISTENI), 30);
}

TEST(Levies, WageFloors) {
  struct Case {
    const char* what;
    std::uint8_t mzdsoust;
    std::int16_t skut;
    std::int32_t earned, hodsmena;
    std::int32_t top_up;
  };
  // Minimum wage 22 400 a month / 134.40 an hour in 2026, full fund 160 hours.
  const std::vector<Case> cases = {
      {"monthly full time under the minimum", 0, 4000, 20000, 16000, 2400},
      {"monthly half time held to half", 0, 2000, 10000, 16000, 1200},
      {"hourly under the minimum", 1, 4000, 20000, 16000, 1504},
      // 134.40 x 160.50 h = 21 571.20: the top-up reaches 21 572, never the
      // 21 571 that would leave 20 hellers of the minimum unpaid.
      {"hourly minimum with hellers: up to the crown", 1, 4000, 20000, 16050, 1572},
      // 22 400 x 159.91 / 160 = 22 387.40: 22 388.
      {"monthly share with hellers: up to the crown", 0, 4000, 20000, 15991, 2388},
      // 22 400 x 159.50 / 160 = 22 330 exactly: no crown added.
      {"monthly share of whole crowns stays", 0, 4000, 20000, 15950, 2330},
      {"hourly without shift hours: none", 1, 4000, 100, 0, 0},
      {"wage form 3: no floor", 3, 4000, 100, 16000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesic m(2026, 3);
    // The parameter record's minimum-wage tables (monthly at 763, hourly at 771).
    auto& pr = m.ctx().PR.Bytes();
    pr[763] = 22400 & 0xFF;
    pr[764] = 22400 >> 8;
    pr[771] = 13440 & 0xFF;
    pr[772] = 13440 >> 8;
    m.mz().set_u8(kmen::MZDSOUST, c.mzdsoust);
    m.mz().set_num(kmen::SKUTUVAZEK, c.skut);
    m.mp().HODSMENA() = c.hodsmena;
    m.mp().HODCELKEM() = c.hodsmena;
    Mzda(m, c.earned);
    DOPLATEK_DO_MINIMALNI_MZDY(m.ctx());
    EXPECT_EQ(m.mp().DOPLMINMZDA(), c.top_up);
    EXPECT_EQ(m.HasInstruction("POZOR! Mzda zaměstnance je menší než minimální mzda"), c.top_up > 0);
  }
}

}  // namespace
}  // namespace pel::vypoc

namespace pel::vypoc {
namespace {

TEST(Levies, ZeroStatutoryHoursGiveNoFloorButAnInstruction) {
  Mesic m(2026, 3);
  auto& pr = m.ctx().PR.Bytes();
  pr[763] = 22400 & 0xFF;
  pr[764] = 22400 >> 8;
  m.mz().set_num(kmen::ZAKONUVAZEK, 0);
  m.mp().HODSMENA() = 16000;
  m.mp().MESMZD() = 100;
  DOPLATEK_DO_MINIMALNI_MZDY(m.ctx());
  EXPECT_EQ(m.mp().DOPLMINMZDA(), 0);
  EXPECT_TRUE(m.HasInstruction("POZOR! Nulový dělitel"));
}

TEST(Levies, EmptyMinimumWageTableTakesTheStatutoryOne) {
  // The company's own table decides where it holds a value (here above the
  // law); where it holds 0 the statutory minimum of the month stands in and
  // the instruction says so, once.  Full fund 160 hours, 19 000 earned.
  // Before, an empty table gave a minimum of 0: no top-up at all.
  struct Case {
    const char* what;
    int year;
    std::int16_t monthly, hourly;  // the company table: crowns, hundredths
    std::uint8_t mzdsoust;
    std::int32_t top_up;
    bool told;
  };
  const std::vector<Case> cases = {
      // 23 000 - 19 000; 140.00 x 160 h = 22 400 - 19 000.
      {"company's monthly minimum", 2026, 23000, 14000, 0, 4000, false},
      {"company's hourly minimum", 2026, 23000, 14000, 1, 3400, false},
      // 22 400 - 19 000; 134.40 x 160 = 21 504 - 19 000.
      {"empty table, monthly wage", 2026, 0, 0, 0, 3400, true},
      {"empty table, hourly wage", 2026, 0, 0, 1, 2504, true},
      // 2025: 20 800 - 19 000; 124.40 x 160 = 19 904 - 19 000.
      {"empty table, monthly wage", 2025, 0, 0, 0, 1800, true},
      {"empty table, hourly wage", 2025, 0, 0, 1, 904, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.year));
    Mesic m(c.year, 3);
    auto& pr = m.ctx().PR.Bytes();
    pr[763] = static_cast<std::uint8_t>(c.monthly & 0xFF);
    pr[764] = static_cast<std::uint8_t>(c.monthly >> 8);
    pr[771] = static_cast<std::uint8_t>(c.hourly & 0xFF);
    pr[772] = static_cast<std::uint8_t>(c.hourly >> 8);
    m.mz().set_u8(kmen::MZDSOUST, c.mzdsoust);
    m.mp().HODSMENA() = 16000;
    m.mp().HODCELKEM() = 16000;
    Mzda(m, 19000);
    DOPLATEK_DO_MINIMALNI_MZDY(m.ctx());
    EXPECT_EQ(m.mp().DOPLMINMZDA(), c.top_up);
    int told = 0;
    for (const auto& i : m.Instructions()) {
      told += i.text.rfind("POZOR! V parametrech firmy chybí minimální mzda, použita zákonná", 0) == 0;
    }
    EXPECT_EQ(told, c.told ? 1 : 0);
  }
}

TEST(Levies, VariantsWithoutSchedule) {
  {
    // Mass temporary work on a DPP: the wage items become the DPP reward and
    // the whole income is taxed by withholding, without insurance.
    Mesic m(2026, 3);
    m.mz().set_u8(kmen::KATZPRAC, 9);
    m.mz().set_u8(kmen::PRACPOMER, 2);
    m.ctx().PRACSTAV = 2;
    m.mp().MESMZD() = 5000;
    m.mp().PRIPNOC() = 333;
    ZPRACOVANI_VETY_PRACOVNIKA_HROMADNE_BRIGADY(m.ctx());
    EXPECT_EQ(m.mp().MESMZD(), 0);
    EXPECT_EQ(m.mp().PRIPNOC(), 0);
    EXPECT_EQ(m.mp().ODMDOHPRACE(), 5333);
    EXPECT_EQ(m.ctx().SRZ.S(26), 799);
    EXPECT_EQ(m.ctx().SRZ.S(18), 0);
    EXPECT_FALSE(m.ctx().JEPOJISTEN);
  }
  {
    // A competition clause of three months pays while fewer were paid.
    struct Case {
      int paid_before;
      std::int32_t paid;
      int paid_after;
    };
    for (const Case& c : std::vector<Case>{{2, 5000, 3}, {3, 0, 3}}) {
      Mesic m(2026, 3);
      pel::testsupport::SetParamNumber(m.ctx().PR, "POCMESKONKDOLOZKY", 3);
      auto mz = m.mz();
      mz.set_u8(kmen::PRACSTAV, 24);
      mz.set_u8(kmen::POCMESVYPKONKDOLOZKY, static_cast<std::uint8_t>(c.paid_before));
      mz.set_u8(master::Member(kmen::PP, 1, master::pp_row::DRUH), 82);
      mz.set_u8(master::Member(kmen::PP, 1, master::pp_row::TYPSAZ), 3);
      mz.set_i32(master::Member(kmen::PP, 1, master::pp_row::SAZBA), 5000);
      ZPRACOVANI_VETY_PRACOVNIKA_JE_MIMO_PRACOVNI_POMER(m.ctx());
      EXPECT_EQ(m.mp().KONKURDOL(), c.paid) << c.paid_before;
      EXPECT_EQ(m.mz().u8(kmen::POCMESVYPKONKDOLOZKY), c.paid_after);
    }
  }
}

}  // namespace
}  // namespace pel::vypoc

namespace pel::vypoc {
namespace {

TEST(Levies, PaymentAfterTheEndOfADppMakesItsLastMonthInsured) {
  // A DPP of January 2026 with 9 000, 3 000 more paid in February.
  Mesic m(2026, 2);
  auto mz = m.mz();
  mz.set_u8(kmen::PRACPOMER, 2);
  mz.set_u8(kmen::PRACSTAV, 20);
  mz.set_date(kmen::SKUTVYSTUP, {31, 1, 2026});
  mz.set_u8(kmen::VSTUPD, 1);
  mz.set_u8(kmen::VSTUPM, 1);
  mz.set_u16(kmen::VSTUPR, 2026);
  mz.set_u8(kmen::VYSTUPD, 1);
  mz.set_u8(kmen::VYSTUPM, 2);
  mz.set_u16(kmen::VYSTUPR, 2026);
  for (const auto* f : {&kmen::PRIJEMPOSLMESSP, &kmen::VZSPPOSLMES, &kmen::PRIJEMPOSLMESZP, &kmen::VZZPPOSLMES}) {
    mz.set_i32(*f, 9000);
  }
  m.mp().ODMDOHPRACE() = 3000;
  m.Spocitej();
  EXPECT_EQ(m.mp().ZAKLSPSKUTECNY(), 12000);
  EXPECT_EQ(m.ctx().SRZ.S(18), 852);
  EXPECT_EQ(m.mz().u8(kmen::ROCNIUCASTDP, 1), 'A');
  EXPECT_EQ(m.mz().i32(kmen::MZDPRODUCHOD), 12000);
  EXPECT_EQ(m.mz().i16(kmen::KDNYPOJISTENI), 31);
  EXPECT_EQ(m.mz().date(kmen::DATUMPRIHLSP).MES, 2);
  EXPECT_TRUE(m.HasInstruction("POZOR! Doplatek po skončení DPP nebo ZMR, vznikla účast na NP, nutno zaslat opravu EL"));
  EXPECT_TRUE(m.HasInstruction("POZOR! Doplatek po skončení DPP, nutno zaslat opravu JMHZ"));
}

}  // namespace
}  // namespace pel::vypoc

namespace pel::vypoc {
namespace {

using levies_test::Mesic;
namespace kmen = master::kmen;

TEST(Levies, SickPayCompensationIsTaxedNotInsured) {
  // The wage compensation of the first sick days (item 86) is income from
  // employment: taxed, never a base of the premiums.  Rates as in the cases
  // above (7.1 %, 4.5 %, 15 %, rebate 2 570, child 1 267); half of the
  // minimum wage that the child bonus needs: 10 400 in 2025, 11 200 in 2026.
  struct Case {
    const char* what;
    int year;
    std::int32_t wage, compensation;
    bool child;
    std::int32_t S18, S19, advance, bonus, zdanitprijem, vyplacena;
  };
  const std::vector<Case> cases = {
      // 20 000 + 6 000: SP 7.1 % of 20 000 = 1 420, ZP 900; taxable 26 000,
      // 15 % = 3 900 - 2 570 = 1 330 (without the compensation 430);
      // paid 26 000 - 1 420 - 900 - 1 330 = 22 350.
      {"sick employee's advance", 2025, 20000, 6000, false, 1420, 900, 1330, 0, 26000, 22350},
      {"sick employee's advance", 2026, 20000, 6000, false, 1420, 900, 1330, 0, 26000, 22350},
      // 9 000 + 2 000 = 11 000 reaches 10 400: tax 1 650, all taken by the
      // rebate, the child's 1 267 is paid as the bonus (9 000 alone: none);
      // SP 639, ZP 405; paid 11 000 - 639 - 405 + 1 267 = 11 223.
      {"low earner with a child reaches the bonus", 2025, 9000, 2000, true, 639, 405, 0, 1267, 11000, 11223},
      // 9 500 + 2 000 = 11 500 reaches 11 200: tax 1 725 - 1 725 = 0, bonus
      // 1 267; SP 674.5 -> 675, ZP 427.5 -> 428; paid 11 500 - 675 - 428 +
      // 1 267 = 11 664.
      {"low earner with a child reaches the bonus", 2026, 9500, 2000, true, 675, 428, 0, 1267, 11500, 11664},
      // Without any compensation the same wage stays under the threshold.
      {"low earner without the compensation", 2026, 9500, 0, true, 675, 428, 0, 0, 9500, 8397},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.year));
    Mesic m(c.year, 3);
    if (c.child) m.Dite(1, '1');
    m.mp().MESMZD() = c.wage;
    m.mp().NAHRADAPN() = c.compensation;
    m.Spocitej();
    EXPECT_EQ(m.ctx().SRZ.S(18), c.S18);
    EXPECT_EQ(m.ctx().SRZ.S(19), c.S19);
    EXPECT_EQ(m.mp().ZAKLPOJSOC(), c.wage);
    EXPECT_EQ(m.ctx().SRZ.S(23), c.advance);
    EXPECT_EQ(m.mp().DANBONUS(), c.bonus);
    EXPECT_EQ(m.mp().ZDANITPRIJEM(), c.zdanitprijem);
    EXPECT_EQ(m.mz().i32(kmen::ZDANPRIJEM), c.zdanitprijem);
    EXPECT_EQ(m.mp().VYPLACENAMZD(), c.vyplacena);
  }
}

TEST(Levies, CalendarDaysOfTheRelationForThePremiumDiscount) {
  // KDTRVANIPP: the days of the month within the relation, the exit date
  // being the first day outside it; capped at the month's working-time days.
  struct Case {
    const char* what;
    int start_day, start_month, start_year;
    int exit_day, exit_month, exit_year;
    int kdtrvanipp;
  };
  const std::vector<Case> cases = {
      {"whole month", 1, 1, 2020, 0, 0, 0, 31},
      {"entry on the 10th", 10, 3, 2026, 0, 0, 0, 22},
      {"exit date the 16th", 1, 1, 2020, 16, 3, 2026, 15},
      {"entry and exit within the month", 5, 3, 2026, 11, 3, 2026, 6},
      {"exit date next month", 1, 1, 2020, 1, 4, 2026, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesic m(2026, 3);
    m.mz().set_u8(kmen::NASTUPD, static_cast<std::uint8_t>(c.start_day));
    m.mz().set_u8(kmen::NASTUPM, static_cast<std::uint8_t>(c.start_month));
    m.mz().set_u16(kmen::NASTUPR, static_cast<std::uint16_t>(c.start_year));
    m.mz().set_u8(kmen::VYSTUPD, static_cast<std::uint8_t>(c.exit_day));
    m.mz().set_u8(kmen::VYSTUPM, static_cast<std::uint8_t>(c.exit_month));
    m.mz().set_u16(kmen::VYSTUPR, static_cast<std::uint16_t>(c.exit_year));
    m.mp().MESMZD() = 20000;
    m.Spocitej();
    EXPECT_EQ(m.mz().u8(kmen::KDTRVANIPP), c.kdtrvanipp);
  }
}

TEST(Levies, PartTimerOf21OrMoreMeetsTheDiscountConditions) {
  // 20 hours a week, 80 hours worked in a whole March 2026, 20 000 Kč; the
  // average wage from March 2026 is 48 967.  KDTRVANIPP 31 of 31 days: 138
  // hours may be worked (31 / 31 x 138 + 0.499 -> 138); the base 20 000 is
  // below 1.5 x 48 967 + 0.49 = 73 450.99 -> 73 451; 20 000 / 80 h = 250 Kč
  // an hour, below 0.0115 x 48 967 + 0.499 = 563.62 -> 564.
  // Before KDTRVANIPP was set it stayed 0, the month allowed 0 hours and
  // condition B failed for everybody of 21 or more.
  Mesic m(2026, 3);
  m.ctx().FMT = 1;
  m.mz().set_u8(kmen::SRAZITPOJISTNESOC, 2);
  m.mz().set_num(kmen::SKUTUVAZEK, 2000);
  m.mp().MESMZD() = 20000;
  m.mp().HODCELKEM() = 8000;
  m.Spocitej();
  kontroly::TKmenVeta mz = m.mz();
  EXPECT_EQ(mz.u8(kmen::KDTRVANIPP), 31);
  EXPECT_EQ(mz.u8(kmen::SLEVAPOJ), 2);
  EXPECT_EQ(mz.num(kmen::SUMATYDUVAZ), 2000);
  EXPECT_EQ(mz.num(kmen::SUMAODPRDOBY), 8000);
  const TZpracObdobi p{2026, 3};
  const levies::TLimitySlevy limity = levies::LimitySlevy(p, 31.0 / 31.0);
  EXPECT_EQ(limity.HODPODMINKASLEVA, 138);
  EXPECT_EQ(limity.max_vz, 73451);
  EXPECT_EQ(limity.max_vz_hod, 564);
  EXPECT_TRUE(levies::SlevaSplnena(p, limity, mz));
  // The relation of only the last 10 days allows 10 / 31 x 138 + 0.499 ->
  // 45 hours: 80 hours worked fail condition B.
  const levies::TLimitySlevy kratce = levies::LimitySlevy(p, 10.0 / 31.0);
  EXPECT_EQ(kratce.HODPODMINKASLEVA, 45);
  EXPECT_FALSE(levies::SlevaSplnena(p, kratce, mz));

  // The month of the run that grants it (SLEVAPOJ 2 taken over from the
  // agreements file): the discount's base is the month's social base and no
  // instruction says it failed.
  Mesic druhy(2026, 3);
  druhy.mz().set_u8(kmen::SRAZITPOJISTNESOC, 2);
  druhy.mz().set_u8(kmen::SLEVAPOJ, 2);
  druhy.mz().set_num(kmen::SUMATYDUVAZ, 2000);
  druhy.mp().MESMZD() = 20000;
  druhy.Spocitej();
  EXPECT_EQ(druhy.mp().VZSOCPOJSLEVA(), 20000);
  EXPECT_FALSE(druhy.HasInstruction("UPOZORNĚNÍ! Sleva na pojistném nebyla uplatněna"));
}

// The hourly base limit reads the average wage of the pay's year for every
// month of it: 550 Kč an hour lies above 0.0115 x 46 557 (535.41, 2025) and
// below 0.0115 x 48 967 (563.12, 2026), so January and February 2026 grant
// the discount as March does, and February 2025 refuses it.
TEST(Levies, PartTimeDiscountHourlyLimitOfTheYearsAverageWage) {
  struct Case {
    int year, month;
    std::int32_t max_vz, max_vz_hod;
    bool granted;
  };
  for (const Case& c : std::vector<Case>{{2025, 2, 69836, 536, false},
                                         {2026, 1, 73451, 564, true},
                                         {2026, 2, 73451, 564, true},
                                         {2026, 3, 73451, 564, true}}) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    Mesic m(c.year, c.month);
    m.ctx().FMT = 1;
    m.mz().set_u8(kmen::SRAZITPOJISTNESOC, 2);
    m.mz().set_num(kmen::SKUTUVAZEK, 2000);
    m.mp().MESMZD() = 44000;  // 80 hours at 550 Kč
    m.mp().HODCELKEM() = 8000;
    m.Spocitej();
    kontroly::TKmenVeta mz = m.mz();
    const TZpracObdobi p{c.year, c.month};
    const levies::TLimitySlevy limity = levies::LimitySlevy(p, 1.0);
    EXPECT_EQ(limity.max_vz, c.max_vz);
    EXPECT_EQ(limity.max_vz_hod, c.max_vz_hod);
    EXPECT_EQ(levies::SlevaSplnena(p, limity, mz), c.granted);
  }
}

// The top-up to guaranteed pay reaches the guaranteed level up to the next
// crown, as the minimum-wage top-up does.
TEST(Levies, GuaranteedPayTopUp) {
  struct Case {
    const char* what;
    std::uint8_t mzdsoust, tariff_class;
    std::int32_t earned, hodsmena;
    std::int32_t top_up;
  };
  // 2026, group 2 (classes 3 to 5): 26 880 a month, 161.30 an hour; a full
  // fund of 160 hours.
  const std::vector<Case> cases = {
      // 161.30 x 160.10 h = 25 824.13: 25 825, not the 25 824 of the nearest crown.
      {"hourly with hellers: up to the crown", 1, 5, 20000, 16010, 5825},
      {"hourly of whole crowns stays", 1, 5, 20000, 16000, 5808},
      // 26 880 x 159.90 / 160 = 26 863.20: 26 864.
      {"monthly share with hellers: up to the crown", 0, 5, 20000, 15990, 6864},
      // 26 880 x 159.50 / 160 = 26 796 exactly.
      {"monthly share of whole crowns stays", 0, 5, 20000, 15950, 6796},
      {"earned above the level: none", 0, 5, 27000, 16000, 0},
      {"no tariff class: none", 0, 0, 20000, 16000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesic m(2026, 3);
    pel::testsupport::SetParamNumber(m.ctx().PR, "TYPORGANIZACE", 1);
    NAPLNNEBONACTITABZARMZD(m.ctx());
    m.ctx().KL.set(payrolldata::rozpd::HODZFPDPLNY, 16000);
    m.mz().set_u8(kmen::PRACPOMER, kPracPomer::PracovniPomer);
    m.mz().set_u8(kmen::MZDSOUST, c.mzdsoust);
    m.mz().set_u8(kmen::TARIFTRIDA, c.tariff_class);
    m.mp().HODSMENA() = c.hodsmena;
    m.mp().HODCELKEM() = c.hodsmena;
    Mzda(m, c.earned);
    DOPLATEK_DO_ZARUCENE_MZDY(m.ctx());
    EXPECT_EQ(m.mp().DOPLTARIFPRUM(), c.top_up);
    EXPECT_EQ(m.HasInstruction("POZOR! Mzda zaměstnance je menší než zaručená mzda"), c.top_up > 0);
  }
}

// The run's guaranteed-pay table holds the year's four statutory levels and
// nothing in its fifth row; classes 10 to 16 share the fourth level.
TEST(Levies, GuaranteedPayTableOfTheYear) {
  struct Case {
    int year;
    std::int32_t monthly[5], hourly[5];
  };
  for (const Case& c : std::vector<Case>{
           {2025, {20800, 24960, 29120, 33280, 0}, {12440, 14930, 17420, 19910, 0}},
           {2026, {22400, 26880, 31360, 35840, 0}, {13440, 16130, 18820, 21510, 0}}}) {
    SCOPED_TRACE(c.year);
    Mesic m(c.year, 2);
    NAPLNNEBONACTITABZARMZD(m.ctx());
    for (int level = 1; level <= 5; ++level) {
      EXPECT_EQ(m.ctx().TABZARMZD(level).SAZBA_MES, c.monthly[level - 1]) << level;
      EXPECT_EQ(m.ctx().TABZARMZD(level).SAZBA_HOD, c.hourly[level - 1]) << level;
    }
  }
  struct Group {
    int tariff_class, group;
  };
  for (const Group g : std::vector<Group>{{0, 0}, {1, 1}, {2, 1}, {5, 2}, {9, 3}, {10, 4}, {14, 4}, {15, 4}, {16, 4}, {17, 0}})
    EXPECT_EQ(SkupinaZarucenaMzdy(g.tariff_class), g.group) << g.tariff_class;
}

}  // namespace
}  // namespace pel::vypoc

namespace pel::vypoc {
namespace {

using levies_test::Mesic;

// A woman on maternity leave whose child's birth date is still missing is
// reminded each month but the first; in December she is also told the days
// to exclude up to the year's end.
TEST(Levies, MaternityLeaveWithoutTheBirthDateAsksForIt) {
  const std::string fill_in =
      "UPOZORNĚNÍ! Žena na MD. Doplňte datum narození dítěte co nejdríve jinak musíte zaslat opravu JMHZ";
  const std::string december = "UPOZORNĚNÍ! Chybí datum porodu. Doplňte údaj 62h-Vyloučené dny MD od zač. MD do dne před";
  struct Case {
    const char* name;
    int month;
    int state;
    core::TYPDATUM leave_from;
    core::TYPDATUM birth;
    bool asked;
    const char* days_to_year_end;  // nullptr: no December instruction
  };
  const Case cases[] = {
      {"a later month", 11, 1, {1, 9, 2026}, {}, true, nullptr},
      {"December", 12, 1, {1, 11, 2026}, {}, true, "  61"},
      {"leave from last year", 12, 1, {1, 12, 2025}, {}, true, " 396"},
      {"the leave's first month", 12, 1, {14, 12, 2026}, {}, false, nullptr},
      {"birth date known", 11, 1, {1, 9, 2026}, {20, 10, 2026}, false, nullptr},
      {"not on maternity leave", 11, 3, {1, 9, 2026}, {}, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(2026, c.month);
    auto mz = m.mz();
    mz.set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(c.state));
    m.ctx().PRACSTAV = static_cast<std::uint8_t>(c.state);
    mz.set_date(kmen::MD_OD, c.leave_from);
    mz.set_date(kmen::DATUMNARPOSLDITETE, c.birth);
    m.Spocitej();
    EXPECT_EQ(m.HasInstruction(fill_in), c.asked);
    const auto instructions = m.Instructions();
    const auto it = std::find_if(instructions.begin(), instructions.end(),
                                 [&](const auto& i) { return i.text.rfind(december, 0) == 0; });
    ASSERT_EQ(it != instructions.end(), c.days_to_year_end != nullptr);
    if (c.days_to_year_end == nullptr) continue;
    EXPECT_EQ(it->d1, "porodem nebo do konce roku");
    EXPECT_EQ(it->k1, "");
    EXPECT_EQ(it->d2, "Dny do konce roku");
    EXPECT_EQ(it->k2, c.days_to_year_end);
  }
}

}  // namespace
}  // namespace pel::vypoc
