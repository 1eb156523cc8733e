// Wage compensations, bonuses and benefits in kind.
#include <gtest/gtest.h>

#include <functional>

#include "vypoc/steps_wages/steps_wages.h"
#include "vypoc/steps_wages/tests/wages_test_support.h"

namespace pel::vypoc {
namespace {

using wages_test::WagesContext;
namespace kmen = master::kmen;

// The common base: an average of 300.00 an hour and a fund of 168.00 hours, both in hundredths.
// Eight hours at the full average therefore give 2400, the figure many cases below start from.
void Prumer300(WagesContext& w) {
  w.Set(kmen::KATZPRAC, 1);
  w.Set(kmen::MZDSOUST, 1);
  w.Set(kmen::PRUMZP, 30000);
  w.ctx.MP.ZFPDPLNY() = 16800;
}

// The kind in ctx.K selects the compensation, and each case checks the item that kind pays into.
TEST(NahradyMezd, ByAbsenceKind) {
  struct Case {
    const char* name;
    int k;
    std::function<void(WagesContext&)> setup;
    std::function<void(WagesContext&)> check;
  };
  const std::vector<Case> cases = {
      {"downtime: 2 of 8 hours at the tariff, the rest at 80 % of the average", 7,
       [](WagesContext& w) {
         w.Pr("PROCPROSTOJ", 80);
         // The tariff part is 2.00 hours at 200.00 + 10.00 + 5.00 + 100.00 = 315.00, which gives
         // 630. The other 6.00 hours at 80 % of 300.00 give 1440.
         w.ctx.MP.PROSTOJE() = 800;
         w.ctx.HODPROSTTARIFEM = 200;
         w.ctx.MZDAZAHOD = 20000;
         w.ctx.OSOHODHOD = 1000;
         w.Pp(1, 17, 1, 500);     // a tariff supplement per hour
         w.Pp(2, 17, 2, 16800);   // a monthly tariff supplement: 100.00 an hour
         w.Pp(3, 40, 1, 9999);    // not a tariff item
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.NAHRPREKORG(), 630 + 1440); }},
      {"a monthly tariff supplement without a fund adds nothing", 7,
       [](WagesContext& w) {
         w.Pr("PROCPROSTOJ", 80);
         w.ctx.MP.ZFPDPLNY() = 0;
         // All the downtime is at the tariff, so the average plays no part: 2.00 hours at 200.00
         // give 400. The monthly supplement has no fund to be divided by.
         w.ctx.MP.PROSTOJE() = 200;
         w.ctx.HODPROSTTARIFEM = 200;
         w.ctx.MZDAZAHOD = 20000;
         w.Pp(1, 17, 2, 16800);
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.NAHRPREKORG(), 400); }},
      {"weather stoppage at 60 %", 37,
       [](WagesContext& w) {
         w.Pr("PROCPOCASI", 60);
         // 10.00 hours at 60 % of 300.00 give 1800, and the same amount is expected in two items.
         w.ctx.MP.HODPREKPOCASI() = 1000;
       },
       [](WagesContext& w) {
         EXPECT_EQ(w.ctx.MP.NAHRPREKORG(), 1800);
         EXPECT_EQ(w.ctx.MP.NAHRPOCASI37(), 1800);
       }},
      {"closure at 80 %", 38,
       [](WagesContext& w) {
         w.Pr("PROCNAHRADY", 80);
         w.ctx.MP.HODVYLUKY() = 1000;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.NAHRPRIVYLUCE(), 2400); }},
      {"study at the full average", 11, [](WagesContext& w) { w.ctx.MP.STUDIUMPLAC() = 800; },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.NAHRSTUDIUM(), 2400); }},
      {"public holiday", 14, [](WagesContext& w) { w.ctx.MP.SVATEKPLAC() = 800; },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.NAHRSVATEK(), 2400); }},
      {"public holiday without an average: 0 and the clerk is told", 14,
       [](WagesContext& w) {
         w.Set(kmen::PRUMZP, 0);
         w.ctx.MP.SVATEKPLAC() = 800;
       },
       [](WagesContext& w) {
         EXPECT_EQ(w.ctx.MP.NAHRSVATEK(), 0);
         EXPECT_TRUE(w.MaInstrukci("Zaměstnanci nebyla vyplacena náhrada za svátek - chybí průměrný výdělek"));
       }},
      {"category 2 gets no holiday compensation when the company says N", 14,
       [](WagesContext& w) {
         w.Set(kmen::KATZPRAC, 2);
         w.Pr("NAHRADASVATEK", 'N');
         w.ctx.MP.SVATEKPLAC() = 800;
       },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.NAHRSVATEK(), 0); }},
      {"holiday itself is paid elsewhere", 9, [](WagesContext& w) { w.ctx.MP.DOVOLENA() = 800; },
       [](WagesContext& w) { EXPECT_EQ(w.ctx.MP.NAHRDOVOLENA(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WagesContext w;
    Prumer300(w);
    // The case's setup runs after the common base so that it can override it, as the cases without
    // an average or without a fund do.
    c.setup(w);
    w.ctx.K = static_cast<std::uint8_t>(c.k);
    VYPOCET_NAHRAD_MEZD(w.ctx);
    c.check(w);
  }
}

TEST(NahradyMezd, AccompanyingAChild) {
  struct Case {
    const char* name;
    int rok;
    std::int32_t prumer;
    // Part of the 800 hours of paid leave set below; the rest is the ordinary leave of kind 10.
    std::int32_t hod_akce;   // HODAKCEDETI
    std::int32_t hod_zaznam; // hours of the event records of the month
    // In the first case 4.00 hours at the cap of 276.90 give 1107.60, rounded to 1108, and the
    // other 4.00 at 300.00 give 1200. In the third only 2.00 hours are recorded, so 400 is paid
    // for the event and 200 hours move from paid to unpaid leave.
    std::int32_t nahr_akce, nahr_prek, volno_plac, mimvolno;
  };
  const std::vector<Case> cases = {
      // The 2026 cap is 276.90, the 2025 cap 259.30.
      {"average above the cap: the cap", 2026, 30000, 400, 400, 1108, 1108 + 1200, 800, 0},
      {"average below the cap: the average", 2026, 20000, 400, 400, 800, 800 + 800, 800, 0},
      {"fewer recorded hours: the rest becomes unpaid", 2026, 20000, 400, 200, 400, 400 + 800, 600, 200},
      {"2025: the other hours of kind 10 get no compensation", 2025, 20000, 400, 400, 800, 800, 800, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The month is May in every case; only the year changes, and with it the cap and the treatment
    // of the other hours.
    WagesContext w(c.rok, 5);
    Prumer300(w);
    w.Set(kmen::PRUMZP, c.prumer);
    w.ctx.MP.VOLNOPLACPRAC() = 800;
    w.ctx.MP.HODAKCEDETI() = c.hod_akce;
    namespace nr = master::nahr_row;
    // One event in May of an earlier year (the month alone counts), one in June.
    w.mz().set_date(master::Member(kmen::NAHRPRACVOLNOAKCEDETI, 1, nr::DATUM), {12, 5, 2020});
    w.Set(kmen::NAHRPRACVOLNOAKCEDETI_HOD, c.hod_zaznam, 1);
    w.mz().set_date(master::Member(kmen::NAHRPRACVOLNOAKCEDETI, 2, nr::DATUM), {12, 6, static_cast<std::uint16_t>(c.rok)});
    // These June hours must stay out. Counted in, they would raise the third case to 500 recorded
    // hours, and no leave would become unpaid.
    w.Set(kmen::NAHRPRACVOLNOAKCEDETI_HOD, 300, 2);
    w.ctx.K = 10;
    VYPOCET_NAHRAD_MEZD(w.ctx);
    EXPECT_EQ(w.ctx.MP.NAHRAKCEDETI(), c.nahr_akce);
    EXPECT_EQ(w.ctx.MP.NAHRPREKPRAC(), c.nahr_prek);
    EXPECT_EQ(w.ctx.MP.VOLNOPLACPRAC(), c.volno_plac);
    EXPECT_EQ(w.ctx.MP.MIMVOLNONEPL(), c.mimvolno);
  }
}

TEST(NahradyMezd, SickDaysAndFreeDays) {
  struct Case {
    const char* name;
    int typ;
    int modifikace;
    std::int32_t utvar;
    std::int32_t ocekavano;
  };
  // Type 3 alone pays nothing, yet under variant 55 it pays 70 % of 2400, so the variant decides
  // before the type does.
  const std::vector<Case> cases = {
      {"type 1 at 100 %", 1, 0, 0, 2400},   {"type 12 at 75 %", 12, 0, 0, 1800},
      {"type 3 pays nothing", 3, 0, 0, 0},  {"variant 55, cost centre 2 at 70 %", 3, 55, 2, 1680},
      {"variant 58 at the hourly wage", 1, 58, 0, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WagesContext w;
    Prumer300(w);
    w.Pr("TYPSICKDAYS", c.typ);
    w.Pr("MODIFIKACEVYPOCTU", c.modifikace);
    w.Set(kmen::UTVAR, c.utvar);
    // Differs from the average on purpose: 8.00 hours at 250.00 give 2000, so variant 58 cannot be
    // mistaken for the 2400 of the average.
    w.ctx.MZDAZAHOD = 25000;
    w.ctx.MP.HODSICKDAYS() = 800;
    VYPOCET_NAHRADY_SICKDAYS(w.ctx);
    EXPECT_EQ(w.ctx.MP.NAHRSICKDAYS(), c.ocekavano);
  }
  // Type 1 pays the full average and type 2 pays 75 % of it: 2400 and 1800.
  for (int typ : {1, 2}) {
    WagesContext w;
    Prumer300(w);
    w.Pr("TYPFREEDAYS", typ);
    w.ctx.MP.HODFREEDAYS() = 800;
    VYPOCET_NAHRADY_FREEDAYS(w.ctx);
    EXPECT_EQ(w.ctx.MP.NAHRFREEDAYS(), typ == 2 ? 1800 : 2400);
  }
}

TEST(Premie, MonthlyBonuses) {
  struct Case {
    const char* name;
    int typ;
    // The unit follows the rate type: hundredths per hour for type 0, tenths of a percent for type
    // 1, whole amounts for types 2 and 3.
    std::int32_t sazba;
    std::function<void(WagesContext&)> setup;
    std::int32_t ocekavano;
  };
  const std::vector<Case> cases = {
      {"an hourly rate", 0, 2000, nullptr, 3200},
      {"12.5 % of a base of 20 000", 1, 125, nullptr, 2500},
      {"a monthly amount for half the fund", 2, 3000, nullptr, 1500},
      {"a monthly amount without a fund gives 0", 2, 3000, [](WagesContext& w) { w.ctx.MP.ZFPDPLNY() = 0; }, 0},
      {"a fixed amount", 3, 777, nullptr, 777},
      {"an unknown rate type", 7, 777, nullptr, 0},
      {"variant 22: the entered amount is the base", 1, 50,
       [](WagesContext& w) {
         // A rate of 50 is 5.0 % of the entered 10000, so 500 replaces it in item 33. The
         // quarter's gross goes from 10000 to 0 and then to 500.
         w.Pr("MODIFIKACEVYPOCTU", 22);
         w.ctx.MP.M(33) = 10000;
         // The month's input step has counted the entered amount into the
         // quarter's gross; the bonus step takes it back out.
         w.Set(kmen::HRUBAMZDACTVRTLETI, 10000);
       },
       500},
      {"variant 63: the loyalty share raises bonus 1", 3, 1000,
       [](WagesContext& w) {
         w.Pr("MODIFIKACEVYPOCTU", 63);
         // Ten percent of the fixed 1000 is added, which gives 1100.
         w.ctx.MP.PREMIE8() = 100;  // 10 %
       },
       1100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WagesContext w;
    w.Set(kmen::MZDSOUST, 0);
    // Together with the overtime base below this makes the 20 000 of the percentage case. The
    // 160.00 total hours at 20.00 give 3200, and 84.00 shift hours are half the fund.
    w.ctx.MP.MESMZD() = 19000;
    w.ctx.MP.ZAKLMZDPRESC() = 1000;
    w.ctx.MP.HODCELKEM() = 16000;
    w.ctx.MP.HODSMENA() = 8400;
    w.ctx.MP.ZFPDPLNY() = 16800;
    // Marks item 33 as counting towards the average; the check of the quarter's gross below
    // depends on it.
    w.ctx.TAB_PRUMZP[33] = "A";
    w.Set(kmen::PREMCASKOD, 33);
    w.Set(kmen::PREMCASTYPSAZ, c.typ);
    w.Set(kmen::PREMCASSAZBA, c.sazba);
    if (c.setup) c.setup(w);
    PREMIE_MESICNI(w.ctx);
    EXPECT_EQ(w.ctx.MP.M(33), c.ocekavano);
    EXPECT_EQ(w.Get(kmen::HRUBAMZDACTVRTLETI), c.ocekavano);
  }

  // A bonus set to code 88 is not paid by this step, although the same fixed rate type pays on
  // code 33.
  WagesContext prispevky;
  prispevky.Set(kmen::PREMCASKOD, 88);
  prispevky.Set(kmen::PREMCASTYPSAZ, 3);
  prispevky.Set(kmen::PREMCASSAZBA, 500);
  PREMIE_MESICNI(prispevky.ctx);
  EXPECT_EQ(prispevky.ctx.MP.M(88), 0);
}

TEST(Premie, BonusForAPeriod) {
  // A three-month bonus of 10 % over a monthly wage of 20 000.
  struct Case {
    const char* name;
    int rezim;
    int obdobi;
    std::vector<std::pair<int, std::int32_t>> mesice;  // month, payout expected
    // The base left after the last month. The monthly case ends on a payout and still holds 20000,
    // so paying does not clear the base; the next period starts it afresh.
    std::int32_t zaklad_po;
  };
  const std::vector<Case> cases = {
      {"mode 1 pays at the end including that month", 1, 3, {{1, 0}, {2, 0}, {3, 6000}, {4, 0}}, 20000},
      {"mode 2 pays the past period at the start of the next", 2, 3, {{1, 0}, {2, 0}, {3, 0}, {4, 6000}}, 20000},
      {"mode 0 only accumulates", 0, 3, {{1, 0}, {2, 0}, {3, 0}}, 60000},
      {"a period of 0 zeroes the base and never pays", 1, 0, {{1, 0}, {2, 0}, {3, 0}}, 0},
      {"a monthly period pays every month", 1, 1, {{1, 2000}, {2, 2000}}, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Carries the base from month to month, since each month gets a new context. Three months of
    // 20000 make 60000, and 10 % of that is the 6000 paid.
    std::int32_t zaklad = 0;
    for (auto [mes, vyplata] : c.mesice) {
      WagesContext w(2026, mes);
      w.Pr("PREMIE", c.rezim);
      w.ctx.TAB_PRUMZP[36] = "A";
      w.Set(kmen::PREMMESKOD, 36);
      w.Set(kmen::PREMMESOBD, c.obdobi);
      w.Set(kmen::PREMMESPROC, 10);
      w.Set(kmen::PREMMESZAKLAD, zaklad);
      w.ctx.MP.MESMZD() = 20000;
      PREMIEZAOBDOBI(w.ctx);
      EXPECT_EQ(w.ctx.MP.M(36), vyplata) << "month " << mes;
      EXPECT_EQ(w.ctx.JSOUPREMIE, vyplata > 0) << "month " << mes;
      zaklad = w.Get(kmen::PREMMESZAKLAD);
    }
    EXPECT_EQ(zaklad, c.zaklad_po);
  }

  // The second bonus slot of an employee whose employment has ended. No wage is set for March, so
  // 10 % of the carried 40000 gives 4000, paid together with a message.
  WagesContext odesly(2026, 3);
  odesly.Pr("PREMIE", 1);
  odesly.ctx.TAB_PRUMZP[36] = "A";
  odesly.Set(kmen::PRACSTAV, 21);
  odesly.Set(kmen::PREMMESKOD2, 36);
  odesly.Set(kmen::PREMMESOBD2, 3);
  odesly.Set(kmen::PREMMESPROC2, 10);
  odesly.Set(kmen::PREMMESZAKLAD2, 40000);
  PREMIEZAOBDOBI(odesly.ctx);
  EXPECT_EQ(odesly.ctx.MP.M(36), 4000);
  const auto instr = odesly.Instrukce();
  // Stops the test when the count differs, because the lines below index the first message.
  ASSERT_EQ(instr.size(), 1u);
  EXPECT_EQ(instr[0].text, "POZOR !! Zaměstnanec má ukončený pracovní poměr - výplata prémií za období");
  EXPECT_EQ(instr[0].label[0], "Prémie na MP36");
  EXPECT_EQ(instr[0].value[0], "  4000");
}

TEST(Premie, BenefitsInKind) {
  WagesContext w;
  // Only item 58 is marked for the average, so the quarter's gross takes the 1500 and not the 700.
  w.ctx.TAB_PRUMZP[58] = "A";
  w.Set(kmen::KCSBYT, 1500);
  w.Set(kmen::KCSPALIVO, 700);
  NATURALIE(w.ctx);
  EXPECT_EQ(w.ctx.MP.NATURALIE1(), 1500);
  EXPECT_EQ(w.ctx.MP.NATURALIE2(), 700);
  EXPECT_EQ(w.Get(kmen::HRUBAMZDACTVRTLETI), 1500);

  // A negative amount in the master record must give 0, not a negative benefit.
  WagesContext zaporne;
  zaporne.Set(kmen::KCSBYT, -100);
  NATURALIE(zaporne.ctx);
  EXPECT_EQ(zaporne.ctx.MP.NATURALIE1(), 0);
}

}  // namespace
}  // namespace pel::vypoc
