// Supplements of the month.
#include <gtest/gtest.h>

#include <functional>

#include "vypoc/steps_wages/steps_wages.h"
#include "vypoc/steps_wages/tests/wages_test_support.h"
#include "vypoc/tests/step_test_support.h"

namespace pel::vypoc {
namespace {

using wages_test::WagesContext;
namespace kmen = master::kmen;

using Case = step_test::StepCase<WagesContext>;

// An employee of category 1 with average hourly earnings of 300.00.
void Zamestnanec(WagesContext& w) {
  // Rates and hours are held in hundredths: 30000 is 300.00 an hour and 16800 is 168.00 hours,
  // that is 21 days of 8 hours. The supplements computed from them come out in whole crowns.
  w.Set(kmen::KATZPRAC, 1);
  w.Set(kmen::MZDSOUST, 1);
  w.Set(kmen::ZAKONUVAZEK, 4000);
  w.Set(kmen::SKUTUVAZEK, 4000);
  w.Set(kmen::PRUMZP, 30000);
  w.ctx.MZDAZAHOD = 25000;
  // These four hour fields start equal, so a supplement paid in proportion to hours comes out
  // whole until a case lowers one of them.
  w.ctx.MP.ZFPDPLNY() = 16800;
  w.ctx.MP.ZFPDSKUTECNY() = 16800;
  w.ctx.MP.HODSMENA() = 16800;
  w.ctx.MP.HODCELKEM() = 16800;
  w.ctx.PD.ZFPDSKUTECNY() = 21;
  w.ctx.PD.POCETODPRDNU() = 21;
}

// The cases change the common employee, run the whole supplement step and read back the results.
// The basic sum is hours times average times percentage: 10.00 hours x 300.00 x 25 % = 750.
TEST(Priplatky, OvertimeNightWeekendHoliday) {
  const std::vector<Case> cases = {
      {"overtime at 25 % of the average",
       [](WagesContext& w) {
         w.Pr("PRESCASSAZ1", 25);
         w.ctx.MP.PRESCAS1() = 1000;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.PRIPPRESC(), 750); }},
      {"overtime on a holiday without the unpaid hours",
       [](WagesContext& w) {
         // The unpaid holiday hours are taken off before the rate applies: 8.00 - 3.00 = 5.00
         // hours at 100 % of 300.00 give 1 500.
         w.Pr("PRESCASSVATEK1", 100);
         w.ctx.MP.SVATEKPRESC1() = 800;
         w.ctx.HODSVATPRESC1NEPL = 300;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.PRIPPRESC(), 1500); }},
      {"a fixed overtime amount replaces the percentages",
       [](WagesContext& w) {
         w.Pr("PRESCASSAZ1", 25);
         w.ctx.MP.PRESCAS1() = 1000;
         // PRESCASSAZBA is an amount in crowns, not a rate per hour. The same 10 hours would
         // otherwise pay 750, so a result of 900 shows that it replaces the percentage and is not
         // added to it.
         w.Set(kmen::PRESCASSAZBA, 900);
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.PRIPPRESC(), 900); }},
      {"agreements get no overtime supplement",
       [](WagesContext& w) {
         // The rate and the hours alone would pay 750; PRACPOMER 2 brings the supplement down to
         // 0.
         w.Set(kmen::PRACPOMER, 2);
         w.Pr("PRESCASSAZ1", 25);
         w.ctx.MP.PRESCAS1() = 1000;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.PRIPPRESC(), 0); }},
      {"night: the percentage pays more than a low crown rate",
       [](WagesContext& w) {
         // The higher of the two night rates is paid, not their sum: 10 % of 300.00 is 30.00 an
         // hour against 15.00 in crowns, so 10 hours give 300 and not 450.
         w.Pr("SAZBANOC", 1500);
         w.Pr("SAZBANOCPROC", 10);
         w.ctx.MP.HODNOC() = 1000;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.PRIPNOC(), 300); }},
      {"night: a crown rate above the percentage is paid",
       [](WagesContext& w) {
         // Now 40.00 in crowns beats the 30.00 of the percentage, and 10 hours give 400.
         w.Pr("SAZBANOC", 4000);
         w.Pr("SAZBANOCPROC", 10);
         w.ctx.MP.HODNOC() = 1000;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.PRIPNOC(), 400); }},
      {"Saturday and Sunday by percentage and by crowns",
       [](WagesContext& w) {
         // The two counters have their own rates, and either kind of rate may be used: 8.00 hours
         // x 30.00 = 240 and 4.00 hours x 50.00 = 200. Both amounts end up in PRIPSOBNED.
         w.Pr("ZVYHSONE1", 10);
         w.Pr("ZVYHSONEKCS2", 5000);
         w.ctx.MP.HODSONE1() = 800;
         w.ctx.MP.HODSONE2() = 400;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.PRIPSOBNED(), 240 + 200); }},
      {"second shift at a crown rate, third by percentage",
       [](WagesContext& w) {
         // 8.00 hours x 10.00 = 80 for the second shift, and 8.00 hours x 20 % of 300.00 = 480 for
         // the third; one field takes the sum.
         w.Pr("SAZBA2SMENA", 1000);
         w.Pr("SAZBA3SMENAPROC", 20);
         w.ctx.MP.HOD2SMENA() = 800;
         w.ctx.MP.HOD3SMENA() = 800;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.PRIPREZIMY(), 80 + 480); }},
      {"holiday supplement at 100 % of the average",
       [](WagesContext& w) {
         w.Pr("PRIPLSVATEK", 100);
         w.ctx.HODSVATEKPRIPL = 800;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.PRIPSVATEK(), 2400); }},
      {"stand-by at 10 % of the average",
       [](WagesContext& w) {
         w.Pr("POHOTPROC40_I", 10);
         w.ctx.MP.HODPOHOTOVOST() = 1000;
         w.ctx.HODPOHOT40_I = 1000;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.ODMPOHOTOVOST(), 300); }},
      {"hours from the gross wages join the counters afterwards",
       [](WagesContext& w) {
         w.Pr("PRESCASSAZ1", 25);
         // The order inside the step matters here: these hours reach the counters only after the
         // supplements are computed. If PRESCASHM were added first, 5.00 hours at 75.00 would pay
         // 375 instead of 0.
         w.ctx.PRESCASHM = 500;
         w.ctx.HODSONEHM = 300;
         w.ctx.SVATEKHM = 800;
       },
       [](WagesContext& w) {
         EXPECT_EQ(w.ctx.MP.PRIPPRESC(), 0);
         EXPECT_EQ(w.ctx.MP.PRESCAS1(), 500);
         EXPECT_EQ(w.ctx.MP.HODSONE2(), 300);
         EXPECT_EQ(w.ctx.MP.SVATEKSMENA(), 800);
       }},
      {"variant 24: overtime over the yearly limit is removed in order and rewarded",
       [](WagesContext& w) {
         w.Pr("MODIFIKACEVYPOCTU", 24);
         w.Pr("PRESCASSAZ1", 25);
         w.Pr("PRESCASSAZ2", 25);
         w.ctx.MP.PRESCAS1() = 300;
         w.ctx.MP.PRESCAS2() = 500;
         // The 4.00 hours to remove empty PRESCAS1 first (3.00) and take the remaining 1.00 from
         // PRESCAS2, leaving 4.00 there. Those 4.00 hours pay 4 x 75.00 = 300 as the supplement,
         // and the 4.00 removed hours bring the same sum into ODMENA1. The total hours drop by the
         // removed ones as well.
         w.ctx.HODPRESCSNIZ = 400;
       },
       [](WagesContext& w) {
         EXPECT_EQ(w.ctx.MP.PRESCAS1(), 0);
         EXPECT_EQ(w.ctx.MP.PRESCAS2(), 400);
         EXPECT_EQ(w.ctx.MP.PRIPPRESC(), 300);
         EXPECT_EQ(w.ctx.MP.ODMENA1(), 300);
         EXPECT_EQ(w.ctx.MP.HODCELKEM(), 16800 - 400);
       }},
  };
  step_test::RunCases<WagesContext>(cases, [](WagesContext& w) { VYPOCET_PRIPLATKU(w.ctx); }, Zamestnanec);
}

// Overtime whose rate the company left empty: no premium, and the
// computation tells the clerk; with the rate set nothing is said.
TEST(Priplatky, OvertimeWithoutItsRateIsPointedOut) {
  const char* warning = "Upozornění! V parametrech firmy chybí sazba příplatku za práci přesčas";
  struct OvertimeCase {
    const char* name;
    std::function<void(WagesContext&)> set;
    std::int32_t premium;
    bool warned;
  };
  // The warning depends on paid overtime hours meeting an empty rate of their own kind. A filled
  // PRESCASSAZ1 does not stand in for the holiday rate, and holiday overtime of 8.00 - 8.00 unpaid
  // hours leaves nothing to pay, so nothing is reported.
  const std::vector<OvertimeCase> cases = {
      {"ordinary overtime, rate empty", [](WagesContext& w) { w.ctx.MP.PRESCAS1() = 1000; }, 0, true},
      {"ordinary overtime, rate 25 %",
       [](WagesContext& w) {
         w.Pr("PRESCASSAZ1", 25);
         w.ctx.MP.PRESCAS1() = 1000;
       },
       750, false},
      {"holiday overtime, its own rate empty",
       [](WagesContext& w) {
         w.Pr("PRESCASSAZ1", 25);
         w.ctx.MP.SVATEKPRESC1() = 800;
       },
       0, true},
      {"holiday overtime all unpaid", [](WagesContext& w) {
         w.ctx.MP.SVATEKPRESC1() = 800;
         w.ctx.HODSVATPRESC1NEPL = 800;
       },
       0, false},
      {"no overtime, no rate", [](WagesContext&) {}, 0, false},
  };
  for (const OvertimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new context for every case keeps the instructions of one case from answering for the next.
    WagesContext w;
    Zamestnanec(w);
    c.set(w);
    VYPOCET_PRIPLATKU(w.ctx);
    EXPECT_EQ(w.ctx.MP.PRIPPRESC(), c.premium);
    EXPECT_EQ(w.MaInstrukci(warning), c.warned);
  }
}

TEST(Priplatky, DifficultEnvironment) {
  struct EnvCase {
    const char* name;
    int mes;
    int typorg;
    int uvazek;
    int kc;
    int proc;
    std::int32_t ocekavano;
  };
  // 10 hours; the lowest hourly wage of 37.5 hours is 130.00, the first
  // salary table 20 000 a month over 20 working days.
  const std::vector<EnvCase> cases = {
      {"April 2026, crown rate scaled to 37.5 hours", 4, 1, 3750, 1000, 0, 107},
      {"April 2026, public sector still by the lowest wage", 4, 1, 3750, 0, 10, 130},
      {"May 2026, private sector by the lowest wage", 5, 0, 3750, 0, 10, 130},
      {"May 2026, public sector by its salary table", 5, 1, 3750, 0, 10, 125},
      {"May 2026, public sector crown rate unscaled", 5, 2, 3750, 1000, 0, 100},
  };
  for (const EnvCase& c : cases) {
    SCOPED_TRACE(c.name);
    WagesContext w(2026, c.mes);
    Zamestnanec(w);
    // Only ZAKONUVAZEK changes; SKUTUVAZEK stays at 40.00 hours. The expected 125 of the salary
    // table matches days of 8 hours: 20 000 / (20 x 8) = 125.00 an hour, 10 % of it for 10 hours.
    // Days of 7.5 hours would give 133.
    w.Set(kmen::ZAKONUVAZEK, c.uvazek);
    w.Pr("TYPORGANIZACE", c.typorg);
    w.Pr("SAZBAZTIZPROSTKC", c.kc);
    w.Pr("SAZBAZTIZPROSTPROC", c.proc);
    w.Pr("MESPOCPRACDNI", 20);
    w.MinMzdaHod(3, 13000);
    // The lowest wage and the salary table are both filled in for every case, so the result shows
    // which one was used: 130 or 125.
    w.ctx.TABZARMZD(1).SAZBA_MES = 20000;
    w.ctx.MP.HODZTIZPROSTRED() = 1000;
    VYPOCET_PRIPLATKU(w.ctx);
    EXPECT_EQ(w.ctx.MP.PRIPPROSTREDI(), c.ocekavano);
  }

  WagesContext bez_sazby;
  Zamestnanec(bez_sazby);
  // Hours without any rate pay nothing and leave an instruction for the clerk.
  bez_sazby.ctx.MP.HODZTIZPROSTRED() = 1000;
  VYPOCET_PRIPLATKU(bez_sazby.ctx);
  EXPECT_EQ(bez_sazby.ctx.MP.PRIPPROSTREDI(), 0);
  EXPECT_TRUE(bez_sazby.MaInstrukci("POZOR !!! Sazba příplatku za ztížené prostředí není zadana"));

  WagesContext bez_dnu(2026, 6);
  Zamestnanec(bez_dnu);
  bez_dnu.Pr("TYPORGANIZACE", 1);
  bez_dnu.Pr("SAZBAZTIZPROSTPROC", 10);
  // June 2026 with TYPORGANIZACE 1 takes the salary table, where the number of working days is a
  // divisor. Zero days must end in 0 and a warning, not in a division.
  bez_dnu.Pr("MESPOCPRACDNI", 0);
  bez_dnu.ctx.MP.HODZTIZPROSTRED() = 1000;
  VYPOCET_PRIPLATKU(bez_dnu.ctx);
  EXPECT_EQ(bez_dnu.ctx.MP.PRIPPROSTREDI(), 0);
  EXPECT_TRUE(bez_dnu.MaInstrukci("POZOR !!! Nulový počet pracovních dnů měsíce"));
}

TEST(Priplatky, EnteredInTheRecord) {
  struct PpCase {
    const char* name;
    int typ;
    std::int32_t sazba;
    std::function<void(WagesContext&)> setup;
    std::int32_t ocekavano;
  };
  // Missed days are not entered directly: they are the 21 working days less POCETODPRDNU, so 10
  // missed days mean 11 worked.
  auto zameskano = [](int dny) { return [dny](WagesContext& w) { w.ctx.PD.POCETODPRDNU() = static_cast<std::int16_t>(21 - dny); }; };
  // The unit of the rate depends on the type: types 1 and 6 take hundredths (10.00 x 168 hours = 1
  // 680, 50.00 x 21 days = 1 050), the other paying types whole crowns. The missed-day cases sit
  // at the steps: type 5 pays in full at 10 days and half at 11, type 10 in full at 4 and three
  // quarters at 5. Type 12 is proportional, 2 100 x 10 / 21 = 1 000.
  const std::vector<PpCase> cases = {
      {"hourly rate", 1, 1000, nullptr, 1680},
      {"monthly rate for part of the fund", 2, 5000, [](WagesContext& w) { w.ctx.MP.HODSMENA() = 8400; }, 2500},
      {"fixed amount", 3, 1234, nullptr, 1234},
      {"monthly rate by worked hours", 4, 1680, [](WagesContext& w) { w.ctx.MP.HODCELKEM() = 8400; }, 840},
      {"type 5, 10 days missed", 5, 1000, zameskano(10), 1000},
      {"type 5, 11 days missed", 5, 1000, zameskano(11), 500},
      {"type 5, 16 days missed", 5, 1000, zameskano(16), 0},
      {"per worked day", 6, 5000, nullptr, 1050},
      {"type 10, exactly 4 missed days", 10, 1000, zameskano(4), 1000},
      {"type 10, 5 missed days", 10, 1000, zameskano(5), 750},
      {"type 10, 14 missed days", 10, 1000, zameskano(14), 500},
      {"type 10, 20 missed days", 10, 1000, zameskano(20), 250},
      {"type 10, more worked days than working days", 10, 1000,
       [](WagesContext& w) { w.ctx.PD.POCETODPRDNU() = 25; }, 1000},
      {"type 12, part of the days worked", 12, 2100, zameskano(11), 1000},
      {"type 15, sickness shortens the rate", 15, 1680, [](WagesContext& w) { w.ctx.MP.NEMOC() = 8400; }, 840},
      {"type 17, no amount in a month with sickness", 17, 1000, [](WagesContext& w) { w.ctx.MP.NEMOC() = 800; }, 0},
      {"type 19, full when anything was worked", 19, 1000, nullptr, 1000},
      {"unknown type", 11, 1000, nullptr, 0},
  };
  for (const PpCase& c : cases) {
    SCOPED_TRACE(c.name);
    WagesContext w;
    Zamestnanec(w);
    // The mark "A" for item 40 is set so that the amount also enters HRUBAMZDACTVRTLETI, which
    // starts empty and therefore must equal the item.
    w.ctx.TAB_PRUMZP[40] = "A";
    w.Pp(1, 40, c.typ, c.sazba);
    if (c.setup) c.setup(w);
    VYPOCET_PRIPLATKU(w.ctx);
    EXPECT_EQ(w.ctx.MP.M(40), c.ocekavano);
    EXPECT_EQ(w.Get(kmen::HRUBAMZDACTVRTLETI), c.ocekavano);
  }
}

TEST(Priplatky, EnteredInTheRecordEdgeCases) {
  {
    SCOPED_TRACE("a zero rate is not computed at all");
    WagesContext w;
    Zamestnanec(w);
    // The list of instructions must stay empty too, although no deduction is set up for the
    // contribution.
    w.Pp(1, 87, 3, 0);
    VYPOCET_PRIPLATKU(w.ctx);
    EXPECT_EQ(w.ctx.MP.M(87), 0);
    EXPECT_TRUE(w.Instrukce().empty());
  }
  {
    SCOPED_TRACE("a monthly rate without a fund gives 0 and a warning");
    WagesContext w;
    Zamestnanec(w);
    // The fund divides the monthly rate, so zero has to be caught before the proportion is
    // computed.
    w.ctx.MP.ZFPDPLNY() = 0;
    w.Pp(2, 40, 2, 5000);
    VYPOCET_PRIPLATKU(w.ctx);
    EXPECT_EQ(w.ctx.MP.M(40), 0);
    EXPECT_TRUE(w.MaInstrukci("POZOR !!! Nulový fond pracovní doby"));
  }
  {
    SCOPED_TRACE("a contribution goes to its deduction and to the part from 2024");
    WagesContext w;
    Zamestnanec(w);
    w.Pp(3, 88, 3, 700);
    // The last argument is the slot index and must match the slot given to Pp above; the flag
    // belongs to that slot's contribution.
    w.Set(kmen::PP_SMLOD2024, 1, 3);
    w.Sr(0, 1, 74, 0);
    VYPOCET_PRIPLATKU(w.ctx);
    EXPECT_EQ(w.ctx.MP.PRISPDPS(), 700);
    EXPECT_EQ(w.ctx.M88OD2024, 700);
    EXPECT_EQ(w.Zustatek(0), 700);
  }
  {
    SCOPED_TRACE("item 99 is the retirement product");
    WagesContext w;
    Zamestnanec(w);
    // The missing deduction 76 does not stop the booking: PRISPPDP gets the 500 and the clerk gets
    // the warning.
    w.Pp(1, 99, 3, 500);
    VYPOCET_PRIPLATKU(w.ctx);
    EXPECT_EQ(w.ctx.MP.PRISPPDP(), 500);
    EXPECT_TRUE(w.MaInstrukci("POZOR !!! Nenalezena srážka 76"));
  }
  {
    SCOPED_TRACE("a monthly rate of a shorter agreed time is scaled first");
    WagesContext w;
    Zamestnanec(w);
    w.Set(kmen::MZDSOUST, 2);
    // Two reductions follow each other: 5 000 x 20 / 40 = 2 500 for the agreed time, then 2 500 x
    // 84 / 168 = 1 250 for the hours.
    w.Set(kmen::SKUTUVAZEK, 2000);
    w.ctx.MP.HODSMENA() = 8400;
    w.Pp(1, 40, 2, 5000);
    VYPOCET_PRIPLATKU(w.ctx);
    EXPECT_EQ(w.ctx.MP.M(40), 1250);
  }
  {
    SCOPED_TRACE("type 20 marks the risk-category-3 contribution");
    WagesContext w;
    Zamestnanec(w);
    // Type 20 sets a flag and pays nothing, so the rate of 1 must not appear in item 45.
    w.Pp(1, 45, 20, 1);
    VYPOCET_PRIPLATKU(w.ctx);
    EXPECT_TRUE(w.ctx.PRISPRIZIKKAT3);
    EXPECT_EQ(w.ctx.MP.M(45), 0);
  }
}

TEST(Priplatky, PersonalRating) {
  struct OsoCase {
    const char* name;
    int soust;
    int kat;
    std::int32_t osohod;
    std::int32_t osohodhod;
    std::int32_t hodcelkem;
    std::int32_t ocekavano;
  };
  // OSOHOD is in crowns for a monthly wage and in hundredths per hour for an hourly one: 10.00 x
  // 80 hours = 800. A monthly rating for part of the month uses the hourly value instead, 17.86 x
  // 80 = 1 428.8, rounded to 1 429. In category 2 the worked hours bring nothing in either form.
  const std::vector<OsoCase> cases = {
      {"monthly wage, the whole fund", 0, 1, 3000, 1786, 16800, 3000},
      {"monthly wage, part of the month by the hour", 0, 1, 3000, 1786, 8000, 1429},
      {"monthly wage, category 2 by the holiday hours only", 0, 2, 3000, 1786, 8000, 0},
      {"hourly wage, an hourly rating", 1, 1, 1000, 0, 8000, 800},
      {"hourly wage, category 2 without variant", 1, 2, 1000, 0, 8000, 0},
  };
  for (const OsoCase& c : cases) {
    SCOPED_TRACE(c.name);
    WagesContext w;
    Zamestnanec(w);
    w.Set(kmen::MZDSOUST, c.soust);
    w.Set(kmen::KATZPRAC, c.kat);
    w.Set(kmen::OSOHOD, c.osohod);
    // 1786 is the monthly 3 000 spread over 168 hours. The test supplies it, as the step reads it
    // from the context.
    w.ctx.OSOHODHOD = c.osohodhod;
    w.ctx.MP.HODCELKEM() = c.hodcelkem;
    VYPOCET_PRIPLATKU(w.ctx);
    EXPECT_EQ(w.ctx.MP.OSOHOD(), c.ocekavano);
  }
}

}  // namespace
}  // namespace pel::vypoc
