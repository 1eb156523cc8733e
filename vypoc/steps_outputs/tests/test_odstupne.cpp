// Severance and leaving payments, meal vouchers and allowance, and the notes
// on the children's age.
#include <gtest/gtest.h>

#include <vector>

#include "testsupport/fixtures/param_fields.h"
#include "vypoc/steps_outputs/tests/outputs_test_support.h"
#include "vypoc/steps_outputs/steps_outputs.h"

namespace pel::vypoc::outputs_test {
namespace {

constexpr const char* kBezPrumeru = "POZOR - Zaměstnanec nemá průměr pro výpočet odstupného";

// 250 crowns an hour for 40 hours a week: a monthly average of 43 480.
void Prumer(Mesic& m, int prumzp = 25000, int tpd_q = 40000) {
  m.mz().set_i32(kmen::PRUMZP, prumzp);
  m.mz().set_i32(kmen::TPD_Q, tpd_q);
  pel::testsupport::SetParamNumber(m.ctx().PR, "POCMESODSTUPNE1", 1);
  pel::testsupport::SetParamNumber(m.ctx().PR, "POCMESODSTUPNE2", 2);
  pel::testsupport::SetParamNumber(m.ctx().PR, "POCMESODSTUPNE3", 3);
}

void Datum(kontroly::TKmenVeta mz, const master::Field& d, const master::Field& m, const master::Field& r,
           core::TYPDATUM v) {
  mz.set_u8(d, v.DEN);
  mz.set_u8(m, v.MES);
  mz.set_u16(r, v.ROK);
}

TEST(Severance, MonthsByTheLengthOfTheEmployment) {
  struct Case {
    const char* name;
    core::TYPDATUM nastup, vystup, pred_nastup, pred_vystup;
    int months;
  };
  const core::TYPDATUM nic{0, 0, 0};
  const std::vector<Case> cases = {
      {"exactly one year", {15, 3, 2025}, {15, 3, 2026}, nic, nic, 2},
      {"two months", {1, 1, 2026}, {1, 3, 2026}, nic, nic, 1},
      {"six years", {1, 1, 2020}, {1, 3, 2026}, nic, nic, 3},
      {"continues an employment ended 30 September", {15, 3, 2025}, {1, 3, 2026}, {1, 1, 2024}, {30, 9, 2024}, 2},
      {"a gap too long after 30 September", {1, 4, 2025}, {1, 3, 2026}, {1, 1, 2024}, {30, 9, 2024}, 1},
      {"continues within the year", {1, 6, 2025}, {1, 3, 2026}, {1, 1, 2024}, {1, 3, 2025}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(2026, 3);
    Prumer(m);
    kontroly::TKmenVeta mz = m.mz();
    Datum(mz, kmen::NASTUPD, kmen::NASTUPM, kmen::NASTUPR, c.nastup);
    Datum(mz, kmen::VYSTUPD, kmen::VYSTUPM, kmen::VYSTUPR, c.vystup);
    Datum(mz, kmen::PREDNASTD, kmen::PREDNASTM, kmen::PREDNASTR, c.pred_nastup);
    Datum(mz, kmen::PREDVYSTD, kmen::PREDVYSTM, kmen::PREDVYSTR, c.pred_vystup);
    ODSTUPNE(m.ctx());
    EXPECT_EQ(m.ctx().MP.ODSTUPNE(), 43480 * c.months);
    EXPECT_EQ(m.ctx().PD.POCMESODSTUP(), c.months);
    EXPECT_TRUE(m.Instructions().empty());
  }
}

TEST(Severance, NoAverageNoScheduleNoWeeklyHours) {
  struct Case {
    const char* name;
    int prumzp, tpd_q, kat;
    std::int32_t odstupne;
    const char* instr;
  };
  const std::vector<Case> cases = {
      {"no average", 0, 40000, 1, 0, kBezPrumeru},
      {"without a schedule", 25000, 40000, 3, 0, nullptr},
      {"no weekly hours of the quarter", 25000, 0, 2, 0, "POZOR - Zaměstnanec nemá týdenní úvazek čtvrtletí"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (void (*step)(TRunContext&) : {&ODSTUPNE, &ODSTUPNE12}) {
      Mesic m(2026, 3);
      Prumer(m, c.prumzp, c.tpd_q);
      m.mz().set_u8(kmen::KATZPRAC, static_cast<std::uint8_t>(c.kat));
      m.mz().set_u8(kmen::DUVVYSTUPU, 17);
      step(m.ctx());
      EXPECT_EQ(m.ctx().MP.ODSTUPNE(), c.odstupne);
      EXPECT_EQ(m.ctx().MP.NAHR52DZP(), 0);
      if (c.instr != nullptr) {
        EXPECT_TRUE(m.HasInstruction(c.instr));
      } else {
        EXPECT_TRUE(m.Instructions().empty());
      }
    }
  }
}

TEST(Severance, TwelveMonthsAndTheCompensationOfHealthReasons) {
  struct Case {
    const char* name;
    int rok, mes, duvod;
    core::TYPDATUM skutvystup;
    std::int32_t odstupne, nahr52;
  };
  const std::vector<Case> cases = {
      {"reason 17 in 2026", 2026, 2, 17, {31, 1, 2026}, 521760, 521760},
      {"reason 22 from June 2025", 2025, 6, 22, {30, 6, 2025}, 521760, 521760},
      {"reason 17 before June 2025", 2025, 5, 17, {30, 4, 2025}, 521760, 0},
      {"reason 6", 2026, 2, 6, {31, 1, 2026}, 521760, 0},
      {"reason 6 ending 31 May 2025", 2025, 6, 6, {31, 5, 2025}, 0, 0},
      {"reason 17 ending 31 May 2025", 2025, 6, 17, {31, 5, 2025}, 521760, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(c.rok, c.mes);
    Prumer(m);
    m.mz().set_u8(kmen::DUVVYSTUPU, static_cast<std::uint8_t>(c.duvod));
    m.mz().set_date(kmen::SKUTVYSTUP, c.skutvystup);
    ODSTUPNE12(m.ctx());
    EXPECT_EQ(m.ctx().MP.ODSTUPNE(), c.odstupne);
    EXPECT_EQ(m.ctx().PD.POCMESODSTUP(), c.odstupne != 0 ? 12 : 0);
    EXPECT_EQ(m.ctx().MP.NAHR52DZP(), c.nahr52);
    const auto instr = m.Instructions();
    if (c.nahr52 != 0) {
      ASSERT_EQ(instr.size(), 1u);
      EXPECT_EQ(instr[0].text, "Zaměstnanci byla vyplacena náhrada při skončení PP dle §52d)");
      EXPECT_EQ(instr[0].d1, "Náhrada činí");
      EXPECT_EQ(instr[0].k1, "   521760");
    } else {
      EXPECT_TRUE(instr.empty());
    }
  }
}

TEST(Severance, PaymentOnLeavingForRetirement) {
  struct Case {
    int rok, mes, prumzp;
    std::int32_t nahrprekorg, odchodne10;
  };
  // Until August 2025 from the actual weekly hours, later from the quarter's.
  const std::vector<Case> cases = {
      {2025, 8, 25000, 2 * 43480, 0},
      {2025, 9, 25000, 2 * 43480, 2 * 43480},
      {2026, 2, 25000, 2 * 43480, 2 * 43480},
      {2026, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rok) + "/" + std::to_string(c.mes));
    Mesic m(c.rok, c.mes);
    Prumer(m, c.prumzp);
    ODCHODNE(m.ctx());
    EXPECT_EQ(m.ctx().MP.NAHRPREKORG(), c.nahrprekorg);
    EXPECT_EQ(m.ctx().MP.ODCHODNE10(), c.odchodne10);
    if (c.prumzp == 0) {
      const auto instr = m.Instructions();
      ASSERT_EQ(instr.size(), 1u);
      EXPECT_EQ(instr[0].text, "POZOR - Zaměstnanec nemá průměr pro výpočet náhrady při skončení PP");
      EXPECT_EQ(instr[0].d1, "Náhrada nebyla vypočtena");
    }
  }
}

TEST(MealVouchers, VouchersAndAllowanceOfTheMonth) {
  struct Case {
    const char* name;
    int rok;
    int dny, cesty, prescas;
    int hodnota, pausal;
    int suma_pausal, suma_max;
    std::int32_t stravenky, priplatek, nad_limit, zvys_dan, zvys_poj, zvyseni_sp;
    int dny_stravne, pocet;
  };
  const std::vector<Case> cases = {
      {"vouchers", 2026, 20, 2, 0, 12000, 0, 0, 0, 2160, 0, 0, 0, 0, 0, 0, 18},
      {"vouchers, all days away", 2026, 20, 20, 0, 12000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      // 18 days at 150 crowns against the tax-free 129.50 of 2026
      {"allowance above the limit", 2026, 20, 2, 0, 0, 15000, 0, 0, 0, 2700, 369, 369, 0, 369, 18, 18},
      // the same against 123.90 in 2025
      {"allowance above the 2025 limit", 2025, 20, 2, 0, 0, 15000, 0, 0, 0, 2700, 470, 470, 0, 470, 18, 18},
      {"allowance within the limit", 2026, 20, 0, 2, 0, 10000, 0, 0, 0, 1800, 0, 0, 0, 0, 18, 18},
      {"allowance, all days away", 2026, 20, 20, 0, 0, 15000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"flat allowances above the limit", 2026, 0, 0, 0, 0, 0, 3000, 250000, 0, 0, 500, 500, 500, 0, 0, 0},
      {"flat allowances within the limit", 2026, 0, 0, 0, 0, 0, 2500, 250000, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(c.rok, 3);
    TRunContext& ctx = m.ctx();
    m.mz().set_num(kmen::HODNSTRAVENKY, c.hodnota);
    m.mz().set_num(kmen::STRAVENKOVYPAUSAL, c.pausal);
    ctx.PD.POCETODPRDNU() = static_cast<std::int16_t>(c.dny);
    ctx.PD.CESTAAVOLNO() = static_cast<std::int16_t>(c.cesty);
    ctx.ODPRDNYPRESCAS = static_cast<std::uint8_t>(c.prescas);
    ctx.SUMASTRAVPAUSAL = c.suma_pausal;
    ctx.SUMAMAXSTRAVPAUSAL = c.suma_max;
    SRAZKAZASTRAVENKY(ctx);
    EXPECT_EQ(ctx.STRAVENKY, c.stravenky);
    EXPECT_EQ(ctx.MP.PRIPLSTRAVNE(), c.priplatek);
    EXPECT_EQ(ctx.MP.STRAVNENADLIMIT(), c.nad_limit);
    EXPECT_EQ(ctx.MP.ZVYSZAKLDAN(), c.zvys_dan);
    EXPECT_EQ(ctx.MP.ZVYSZAKLPOJ(), c.zvys_poj);
    EXPECT_EQ(ctx.ZVYSENISP, c.zvyseni_sp);
    EXPECT_EQ(ctx.ZVYSENIZP, c.zvyseni_sp);
    EXPECT_EQ(ctx.PD.DNYSTRAVNE(), c.dny_stravne);
    EXPECT_EQ(ctx.POCETSTRAVENEK, c.pocet);
  }
}

TEST(ChildAge, NotesOnTheEighteenthBirthdayAndTheEndOfTheAdvantage) {
  struct Case {
    const char* name;
    int rok, mes;
    const char* rodcis1;
    int dorok, domes;
    char poradi;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"eighteen this month", 2026, 2, "080214", 0, 0, '1', {"Dítě Jan Novák dosáhlo tento měsíc 18 let"}},
      {"a daughter eighteen next month", 2026, 2, "085314", 0, 0, '2', {"Dítě Jan Novák dosáhne příští měsíc 18 let"}},
      {"December, eighteen in January", 2026, 12, "090105", 0, 0, '1', {"Dítě Jan Novák dosáhne příští měsíc 18 let"}},
      {"far from eighteen", 2026, 2, "150101", 0, 0, '1', {}},
      {"advantage ends, first child", 2026, 2, "080214", 2026, 2, '1',
       {"Končí daňové zvýhodnění na dítě Jan Novák", "Zkontrolujte výši daňového zvýhodnění u ostatních dětí"}},
      {"advantage ends, third child", 2025, 6, "150101", 2025, 6, '3', {"Končí daňové zvýhodnění na dítě Jan Novák"}},
      {"advantage ends without a claim this month", 2025, 6, "150101", 2025, 6, ' ', {}},
  };
  namespace sr = master::sleva_row;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(c.rok, c.mes);
    kontroly::TKmenVeta mz = m.mz();
    auto pole = [](const master::Field& f) { return master::Member(kmen::SLEVANADETI, 4, f); };
    mz.set_text_bytes(pole(sr::RODCIS1), Mesic::Ulozeny(c.rodcis1));
    mz.set_text_bytes(pole(sr::RODCIS2), Mesic::Ulozeny("1234"));
    mz.set_text_bytes(pole(sr::KRESTNI), Mesic::Ulozeny(" Jan "));
    mz.set_text_bytes(pole(sr::PRIJMENI), Mesic::Ulozeny("Novák"));
    mz.set_u16(pole(sr::DOROK), static_cast<std::uint16_t>(c.dorok));
    mz.set_u8(pole(sr::DOMES), static_cast<std::uint8_t>(c.domes));
    mz.set_u8(pole(sr::MESVYSEDANZVYH), static_cast<std::uint8_t>(c.poradi), c.mes);
    KONTROLA_VEKU_DITETE(m.ctx(), 4);
    const auto instr = m.Instructions();
    ASSERT_EQ(instr.size(), c.texts.size());
    for (std::size_t i = 0; i < instr.size(); ++i) {
      EXPECT_EQ(instr[i].text, c.texts[i]);
      if (i == 0) {
        EXPECT_EQ(instr[i].d1, "Rodné číslo: ");
        EXPECT_EQ(instr[i].k1, std::string(c.rodcis1) + "/1234");
      }
    }
  }
}

}  // namespace
}  // namespace pel::vypoc::outputs_test
