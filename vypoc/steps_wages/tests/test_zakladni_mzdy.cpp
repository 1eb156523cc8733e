// Basic wages of the month and substitute work.
#include <gtest/gtest.h>

#include <functional>

#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/steps_wages/steps_wages.h"
#include "vypoc/steps_wages/tests/wages_test_support.h"
#include "vypoc/tests/step_test_support.h"

namespace pel::vypoc {
namespace {

using wages_test::WagesContext;
namespace kmen = master::kmen;

using Case = step_test::StepCase<WagesContext>;

// A monthly-wage employee of category 1: 40 000 a month, a fund of 168 hours.
void Mesicni(WagesContext& w, std::int32_t hod_smena) {
  w.Set(kmen::KATZPRAC, 1);
  w.Set(kmen::MZDSOUST, 0);
  w.Set(kmen::ZAKONUVAZEK, 4000);
  w.Set(kmen::SKUTUVAZEK, 4000);
  // Index 3 is March, the month WagesContext opens by default; a test that passes another month
  // has to set that month's element, since NahrSvatekMesMzda reads the one of the processed month.
  w.Pr("NAHRSVATEKMESMZDA[3]", 1);
  w.ctx.ZAKLADNIMZDA = 40000;
  w.ctx.MZDAZAHOD = 23810;  // 40 000 / 168 hours
  // Hours are in hundredths, so 16800 is 168 hours. Hours equal to this fund must give exactly 40
  // 000; paid at the rate, 168 × 238.10 would come to 40 001.
  w.ctx.MP.ZFPDPLNY() = 16800;
  w.ctx.MP.HODSMENA() = hod_smena;
  w.ctx.MP.HODCELKEM() = hod_smena;
}

// An hourly-wage employee of category 1 at 250.50 an hour.
void Hodinova(WagesContext& w, std::int32_t hod_smena) {
  w.Set(kmen::KATZPRAC, 1);
  w.Set(kmen::MZDSOUST, 1);
  w.Set(kmen::ZAKONUVAZEK, 4000);
  w.Set(kmen::SKUTUVAZEK, 4000);
  w.ctx.MZDAZAHOD = 25050;
  w.ctx.MP.ZFPDPLNY() = 16800;
  w.ctx.MP.HODSMENA() = hod_smena;
  w.ctx.MP.HODCELKEM() = hod_smena;
}

TEST(ZakladniMzdy, WageForms) {
  // Hourly rates are in hundredths too, while pay is in whole crowns, rounded half away from zero:
  // 167 × 238.10 = 39 762.70 gives 39763, and 96 × 238.10 = 22 857.60 gives 22858.
  const std::vector<Case> cases = {
      {"monthly wage, the whole fund worked: exactly the monthly wage",
       [](WagesContext& w) { Mesicni(w, 16800); },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.MESMZD(), 40000); }},
      {"monthly wage, one hour less: paid by the hour",
       [](WagesContext& w) { Mesicni(w, 16700); },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.MESMZD(), 39763); }},
      {"monthly wage, entry in mid-month: the hours of the employment",
       [](WagesContext& w) { Mesicni(w, 8000); },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.MESMZD(), 19048); }},
      {"monthly wage, leaver after 12 days",
       [](WagesContext& w) { Mesicni(w, 9600); },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.MESMZD(), 22858); }},
      {"monthly wage without a fund: nothing divided, the clerk is told",
       [](WagesContext& w) {
         Mesicni(w, 8000);
         // Has to follow Mesicni, which sets the fund to 16800. With a zero fund the step is
         // expected to leave the wage at 0 and write an instruction.
         w.ctx.MP.ZFPDPLNY() = 0;
       },
       [](WagesContext& w) {
         EXPECT_EQ(w.ctx.MP.MESMZD(), 0);
         EXPECT_TRUE(w.MaInstrukci("POZOR !!! Nulový fond pracovní doby - měsíční mzda"));
       }},
      {"paid holiday inside the monthly wage counts as worked time",
       [](WagesContext& w) {
         Mesicni(w, 16000);
         // Overrides the 1 set by Mesicni, so this line can't move above that call. With 0 the 8
         // hours of paid holiday are expected to join the worked hours: 16000 + 800 = 16800, which
         // equals the fund and so earns the full 40 000.
         w.Pr("NAHRSVATEKMESMZDA[3]", 0);
         w.ctx.MP.SVATEKPLAC() = 800;
         w.ctx.PD.SVATEKPLAC() = 1;
         w.ctx.KD.SVATEKPLAC() = 1;
         w.ctx.PD.POCETODPRDNU() = 20;
       },
       [](WagesContext& w) {
         EXPECT_EQ(w.ctx.MP.MESMZD(), 40000);
         EXPECT_EQ(w.ctx.MP.HODCELKEM(), 16800);
         EXPECT_EQ(w.ctx.HODSVMESMZD, 800);
         EXPECT_EQ(w.ctx.PLACENYSVATEKMESMZDA, 1);
         // The holiday is moved, not copied: its day raises the worked days from 20 to 21, and its
         // own counters in MP and KD end at 0.
         EXPECT_EQ(w.ctx.PD.POCETODPRDNU(), 21);
         EXPECT_EQ(w.ctx.MP.SVATEKPLAC(), 0);
         EXPECT_EQ(w.ctx.KD.SVATEKPLAC(), 0);
       }},
      {"hourly wage with overtime: the overtime base at the hourly rate",
       [](WagesContext& w) {
         Hodinova(w, 16000);
         w.ctx.MP.PRESCAS1() = 500;
       },
       [](WagesContext& w) {
         EXPECT_EQ(w.ctx.MP.CASMZD(), 40080);
         // 5 hours × 250.50 = 1252.50, an exact half that goes up to 1253. The base is kept apart
         // from the time wage, which stays at 160 × 250.50 = 40 080.
         EXPECT_EQ(w.ctx.MP.ZAKLMZDPRESC(), 1253);
       }},
      {"apprentice: the wage is the apprentice's reward",
       [](WagesContext& w) {
         Hodinova(w, 16000);
         w.Set(kmen::PRACPOMER, 6);
       },
       [](WagesContext& w) {
         EXPECT_EQ(w.ctx.MP.CASMZD(), 0);
         EXPECT_EQ(w.ctx.MP.ODMENAUCNU(), 40080);
       }},
      {"category 4 under a monthly system: all hours at the rate, overtime out of the shift hours",
       [](WagesContext& w) {
         w.Set(kmen::KATZPRAC, 4);
         w.Set(kmen::MZDSOUST, 0);
         w.ctx.MZDAZAHOD = 20000;
         w.ctx.MP.HODCELKEM() = 10000;
         w.ctx.MP.PRESCAS1() = 1000;
       },
       [](WagesContext& w) {
         // 100 hours × 200.00 = 20 000 with the 10 overtime hours included, while the shift hours
         // are the total less overtime: 10000 - 1000 = 9000.
         EXPECT_EQ(w.ctx.MP.MESMZD(), 20000);
         EXPECT_EQ(w.ctx.MP.HODSMENA(), 9000);
       }},
      {"wage system 4 computes no basic wage",
       [](WagesContext& w) {
         Hodinova(w, 16000);
         w.Set(kmen::MZDSOUST, 4);
       },
       [](WagesContext& w) {
         EXPECT_EQ(w.ctx.MP.CASMZD(), 0);
         EXPECT_EQ(w.ctx.MP.MESMZD(), 0);
       }},
      {"negative worked hours are reported",
       [](WagesContext& w) { Hodinova(w, -800); },
       [](WagesContext& w) {
         EXPECT_TRUE(w.MaInstrukci("POZOR !!! Zaměstnanec má zřejmě chybně zadanou neodpracovanou dobu"));
       }},
      {"variant 32: a reduction above the time wage clears it",
       [](WagesContext& w) {
         Hodinova(w, 1000);
         w.Pr("MODIFIKACEVYPOCTU", 32);
         // 10 hours × 250.50 earn 2505 crowns, less than the 5000 to be taken off, so the wage
         // ends at 0 and not at -2495. The instruction's first value shows the 2505 from before
         // the reduction.
         w.Set(kmen::PRESCASSAZBA, 5000);
       },
       [](WagesContext& w) {
         EXPECT_EQ(w.ctx.MP.CASMZD(), 0);
         EXPECT_EQ(w.ctx.MP.ZAKLMZDPRESC(), 0);
         ASSERT_EQ(w.Instrukce().size(), 1u);
         EXPECT_EQ(w.Instrukce()[0].text, "Časová mzda je menší než požadované snížení");
         EXPECT_EQ(w.Instrukce()[0].value[0], "  2505");
       }},
      {"variant 32: a reduction that fits comes off the time wage with its overtime base",
       [](WagesContext& w) {
         Hodinova(w, 16000);
         w.ctx.MP.PRESCAS1() = 500;
         w.Pr("MODIFIKACEVYPOCTU", 32);
         w.Set(kmen::PRESCASSAZBA, 1000);
       },
       [](WagesContext& w) {
         // The overtime base is folded into the time wage and the reduction comes off the sum: 40
         // 080 + 1253 - 1000 = 40 333. The base itself must then be 0, or the same 1253 would
         // stand in two fields.
         EXPECT_EQ(w.ctx.MP.CASMZD(), 40080 + 1253 - 1000);
         EXPECT_EQ(w.ctx.MP.ZAKLMZDPRESC(), 0);
       }},
  };
  step_test::RunCases<WagesContext>(cases, [](WagesContext& w) { ZAKLADNI_MZDY(w.ctx); });
}

TEST(ZakladniMzdy, ShorterAgreedTime) {
  // 37.5 hours agreed against 40: half an hour a day beyond the agreed time
  // is not overtime; 20 worked days allow 10 hours.
  struct Prescasy {
    std::int32_t p1, p2, p3, s1, s2;
  };
  struct ShortCase {
    const char* name;
    Prescasy pred;
    Prescasy po;
    std::int32_t nad_uvazek;
    std::int32_t zaklad_presc;  // at 250.50 an hour
  };
  // The allowance is (40 - 37.5) / 5 days × 20 = 10 hours, stored as 1000. In the second case it
  // takes the 400 and the 300 whole and 300 of the 500, leaving 200 + 100 = 3 hours; 3 × 250.50 =
  // 751.50 rounds to 752.
  const std::vector<ShortCase> cases = {
      {"overtime above the allowance", {1200, 0, 0, 0, 0}, {200, 0, 0, 0, 0}, 1000, 501},
      {"the allowance eats the counters in order", {400, 300, 500, 100, 0}, {0, 0, 200, 100, 0}, 1000, 752},
      {"overtime below the allowance all goes beyond the agreed time", {300, 0, 0, 200, 0}, {0, 0, 0, 0, 0}, 500, 0},
      {"no overtime", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0, 0},
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.name);
    WagesContext w;
    Hodinova(w, 15000);
    w.Set(kmen::SKUTUVAZEK, 3750);
    w.ctx.PD.POCETODPRDNU() = 20;
    TVetaMPolozek& mp = w.ctx.MP;
    mp.PRESCAS1() = c.pred.p1;
    mp.PRESCAS2() = c.pred.p2;
    mp.PRESCAS3() = c.pred.p3;
    mp.SVATEKPRESC1() = c.pred.s1;
    mp.SVATEKPRESC2() = c.pred.s2;
    ZAKLADNI_MZDY(w.ctx);
    EXPECT_EQ(mp.PRESCAS1(), c.po.p1);
    EXPECT_EQ(mp.PRESCAS2(), c.po.p2);
    EXPECT_EQ(mp.PRESCAS3(), c.po.p3);
    EXPECT_EQ(mp.SVATEKPRESC1(), c.po.s1);
    EXPECT_EQ(mp.SVATEKPRESC2(), c.po.s2);
    EXPECT_EQ(mp.HODNADZKRUVAZEK(), c.nad_uvazek);
    // Hours taken out of overtime are paid at the plain rate: with 500 moved, 155 × 250.50 = 38
    // 827.50 gives 38828.
    EXPECT_EQ(mp.CASMZD(), kontroly::ROUNDORIG((15000 + c.nad_uvazek) / 100.0 * 250.50));
    EXPECT_EQ(mp.ZAKLMZDPRESC(), c.zaklad_presc);
  }
}

TEST(ZakladniMzdy, GrossWagesWithoutInput) {
  WagesContext w;
  w.Set(kmen::KATZPRAC, 2);
  w.Set(kmen::MZDSOUST, 1);
  w.ctx.HRMZDYEXISTUJI = true;
  w.ctx.MP.HODCELKEM() = 16000;
  ZAKLADNI_MZDY(w.ctx);
  const auto instr = w.Instrukce();
  ASSERT_EQ(instr.size(), 1u);
  EXPECT_EQ(instr[0].text, "Chybí vstupní údaje z hrubých mezd");
  EXPECT_FALSE(w.ctx.VYPOCETHRUBYCHMEZD);
}

TEST(ZakladniMzdy, SubstituteWork) {
  WagesContext w;
  w.Set(kmen::PRUMZP, 30000);
  // The rate for substitute work is this 200.00 plus the 10.00 of OSOHODHOD. Of the 8 substitute
  // hours 2 go at that rate, and 800 - 200 = 600 are left for the average.
  w.ctx.MZDAZAHOD = 20000;
  w.ctx.OSOHODHOD = 1000;
  w.ctx.MP.NAHRPRACE() = 800;
  w.ctx.PD.NAHRPRACE() = 1;
  w.ctx.HODNAHRPRACETARIFEM = 200;
  w.ctx.MP.HODSMENA() = 1000;
  w.ctx.MP.HODCELKEM() = 1000;
  NAHRADNI_PRACE(w.ctx);
  // 2 hours at 210.00 and 6 hours at the average of 300.00.
  EXPECT_EQ(w.ctx.MP.MZDNAHRPRACE(), 420 + 1800);
  EXPECT_EQ(w.ctx.PD.POCETODPRDNU(), 1);
  EXPECT_EQ(w.ctx.MP.HODSMENA(), 1800);
  EXPECT_EQ(w.ctx.MP.HODCELKEM(), 1800);

  WagesContext nic;
  NAHRADNI_PRACE(nic.ctx);
  EXPECT_EQ(nic.ctx.MP.MZDNAHRPRACE(), 0);
}

}  // namespace
}  // namespace pel::vypoc
