// Employer contributions booked to deductions; the taxable part of benefits
// and contributions.
#include <gtest/gtest.h>

#include "vypoc/steps_wages/steps_wages.h"
#include "vypoc/steps_wages/tests/wages_test_support.h"

namespace pel::vypoc {
namespace {

using wages_test::WagesContext;
namespace kmen = master::kmen;

// The target is found in two passes of preference: the lowest order whose remainder is empty,
// otherwise the highest order, where the amount is added. With 200 and 500 already set, 300 makes
// the second one 800.
TEST(Prispevky, IntoTheDeductionRemainder) {
  struct Case {
    const char* name;
    std::int32_t zustatek_1, zustatek_2;
    std::int32_t po_1, po_2;
  };
  const std::vector<Case> cases = {
      {"the first order with an empty remainder takes it", 0, 500, 300, 500},
      {"the second order with an empty remainder takes it", 200, 0, 200, 300},
      {"both remainders set: added to the highest order", 200, 500, 200, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments of Sr are the row, the order, the kind of deduction and its remainder.
    WagesContext w;
    // Rows out of order: the order, not the row, decides.
    w.Sr(5, 2, 74, c.zustatek_2);
    w.Sr(9, 1, 74, c.zustatek_1);
    w.Sr(0, 0, 74, 0);  // no order: never a target
    ZAPISPRISPEVEKDOZUSTATKUSRAZKY(w.ctx, 74, 300);
    EXPECT_EQ(w.Zustatek(9), c.po_1);
    EXPECT_EQ(w.Zustatek(5), c.po_2);
    EXPECT_EQ(w.Zustatek(0), 0);
    EXPECT_TRUE(w.Instrukce().empty());
  }

  WagesContext bez;
  // A row of the right kind but with order 0 counts as no deduction at all: the amount is not
  // booked to it, and one instruction names the kind and the item.
  bez.Sr(0, 0, 24, 0);
  ZAPISPRISPEVEKDOZUSTATKUSRAZKY(bez.ctx, 24, 300);
  ASSERT_EQ(bez.Instrukce().size(), 1u);
  EXPECT_EQ(bez.Instrukce()[0].text,
            "POZOR !!! Nenalezena srážka 24 s nenulovým pořadím pro příspěvek na penz.připoj. M89");
  EXPECT_EQ(bez.Zustatek(0), 0);

  // For kind 30 a missing deduction passes without a message, unlike kind 24 above.
  WagesContext jiny_druh;
  ZAPISPRISPEVEKDOZUSTATKUSRAZKY(jiny_druh.ctx, 30, 300);
  EXPECT_TRUE(jiny_druh.Instrukce().empty());
}

// Variant 64: the two bonus slots that name items 88 and 89 give the
// contributions, booked as items and as the remainders of deductions 74
// and 24.
TEST(Prispevky, ContributionsOfTheBonusSlotsUnderVariant64) {
  // The step is called directly, so MODIFIKACEVYPOCTU need not be set. The base is the monthly
  // wage plus ZAKLMZDPRESC, 38 000 + 2 000; if CASMZD were counted in, the contribution would no
  // longer be 1 000.
  WagesContext w;
  w.ctx.MP.MESMZD() = 38000;
  w.ctx.MP.ZAKLMZDPRESC() = 2000;
  w.ctx.MP.CASMZD() = 9999;  // not the wage of a monthly wage form
  w.Set(kmen::PREMCASKOD, 88);
  w.Set(kmen::PREMCASTYPSAZ, 1);
  w.Set(kmen::PREMCASSAZBA, 25);  // 2.5 % of 40 000
  // This flag belongs to the first slot and makes its 1 000 count in M88OD2024 as well.
  w.Set(kmen::PP20COD2024, 1);
  w.Set(kmen::PREMCASKODII, 89);
  w.Set(kmen::PREMCASTYPSAZII, 3);  // a fixed amount
  w.Set(kmen::PREMCASSAZBAII, 500);
  // Both deductions need an order above 0 and an empty remainder, so each contribution can be read
  // back alone from its own row.
  w.Sr(0, 1, 74, 0);
  w.Sr(1, 1, 24, 0);
  PRISPEVEK88_89_ZOVARID(w.ctx);
  EXPECT_EQ(w.ctx.MP.PRISPDPS(), 1000);
  EXPECT_EQ(w.ctx.M88OD2024, 1000);
  EXPECT_EQ(w.Zustatek(0), 1000);
  EXPECT_EQ(w.ctx.MP.PRISPPPUCET(), 500);
  EXPECT_EQ(w.Zustatek(1), 500);
  EXPECT_TRUE(w.Instrukce().empty());
}

// Outside variant 64 the contributions 88 and 89 of the bonus slots are a
// percentage of the month's insured income: the items 10 to 94 marked "A".
TEST(Prispevky, PercentageOfTheInsuredIncome) {
  // A slot left as {} has code 0, which names neither 88 nor 89, so it contributes nothing.
  struct Slot {
    int kod, typ;
    std::int32_t sazba;
    int od2024;
  };
  struct Case {
    const char* name;
    std::int32_t mzda;  // item 10, on top of 10 000 in item 20
    Slot prvni, druhy;
    std::int32_t m88, m89, m88od2024, srazka74, srazka24;
  };
  // The rate is in tenths of a percent: 25 on 40 000 gives 1 000. Negative income rounds away from
  // zero in the same way, -40 500 x 0.1 % = -40.5 to -41. The expected remainders repeat the item
  // amounts because both deductions start empty.
  const std::vector<Case> cases = {
      {"2.5 % of 40 000 is 1 000, counted from 2024", 30000, {88, 1, 25, 1}, {}, 1000, 0, 1000, 1000, 0},
      {"without the 2024 flag nothing is counted from 2024", 30000, {88, 1, 25, 0}, {}, 1000, 0, 0, 1000, 0},
      {"the second slot: 89 into deduction 24 with its own flag ignored", 30000, {}, {89, 1, 10, 1}, 0, 400, 0, 0,
       400},
      // 40 500 x 0.1 % = 40.5: half a crown goes up.
      {"rounded half away from zero", 30500, {88, 1, 1, 0}, {}, 41, 0, 0, 41, 0},
      {"a negative income gives a negative contribution", -50500, {88, 1, 1, 0}, {}, -41, 0, 0, -41, 0},
      // Item 88 counts for insurance here, yet the second contribution is
      // taken from the income before the first: 1 % of 40 000, not 41 000.
      {"both slots from the same income", 30000, {88, 1, 25, 1}, {89, 1, 10, 0}, 1000, 400, 1000, 1000, 400},
      {"a rate type other than a percentage gives nothing", 30000, {88, 3, 500, 1}, {89, 0, 500, 0}, 0, 0, 0, 0, 0},
      {"a slot naming another item is a bonus, not a contribution", 30000, {30, 1, 25, 0}, {}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WagesContext w;
    // Items are first marked as not insured, then the chosen ones as insured. Item 30 is left out
    // by its mark and item 96 by its position: counting 5 000 more would make the 2.5 % come to 1
    // 125, counting 7 000 more to 1 175.
    for (int k = 10; k <= 96; ++k) w.ctx.TAB_SOCPOJ[k] = "N";
    for (int k : {10, 20, 88, 95, 96}) w.ctx.TAB_SOCPOJ[k] = "A";
    w.ctx.MP.M(10) = c.mzda;
    w.ctx.MP.M(20) = 10000;
    w.ctx.MP.M(30) = 5000;  // not insured
    w.ctx.MP.M(96) = 7000;  // insured, but beyond item 94
    w.Set(kmen::PREMCASKOD, c.prvni.kod);
    w.Set(kmen::PREMCASTYPSAZ, c.prvni.typ);
    w.Set(kmen::PREMCASSAZBA, c.prvni.sazba);
    w.Set(kmen::PP20COD2024, c.prvni.od2024);
    w.Set(kmen::PREMCASKODII, c.druhy.kod);
    w.Set(kmen::PREMCASTYPSAZII, c.druhy.typ);
    w.Set(kmen::PREMCASSAZBAII, c.druhy.sazba);
    // The flag of the second slot is set in one case to show that contribution 89 leaves M88OD2024
    // at 0.
    w.Set(kmen::PP21COD2024, c.druhy.od2024);
    w.Sr(0, 1, 74, 0);
    w.Sr(1, 1, 24, 0);
    PRISPEVEK88_89_PROCENTEM(w.ctx);
    EXPECT_EQ(w.ctx.MP.PRISPDPS(), c.m88);
    EXPECT_EQ(w.ctx.MP.PRISPPPUCET(), c.m89);
    EXPECT_EQ(w.ctx.M88OD2024, c.m88od2024);
    EXPECT_EQ(w.Zustatek(0), c.srazka74);
    EXPECT_EQ(w.Zustatek(1), c.srazka24);
    EXPECT_EQ(w.ctx.MP.M(30), 5000);  // a bonus slot is not paid here
    EXPECT_TRUE(w.Instrukce().empty());
  }

  // No deduction 74 with an order: the item is booked, the clerk is told.
  WagesContext bez;
  // One insured item is enough here: 40 000 x 2.5 % = 1 000.
  bez.ctx.TAB_SOCPOJ[10] = "A";
  bez.ctx.MP.M(10) = 40000;
  bez.Set(kmen::PREMCASKOD, 88);
  bez.Set(kmen::PREMCASTYPSAZ, 1);
  bez.Set(kmen::PREMCASSAZBA, 25);
  // Order 0 makes this row unusable as a target, so its remainder must stay 0 while the item keeps
  // its 1 000.
  bez.Sr(0, 0, 74, 0);
  PRISPEVEK88_89_PROCENTEM(bez.ctx);
  EXPECT_EQ(bez.ctx.MP.PRISPDPS(), 1000);
  EXPECT_EQ(bez.Zustatek(0), 0);
  const auto instr = bez.Instrukce();
  ASSERT_EQ(instr.size(), 1u);
  EXPECT_EQ(instr[0].text,
            "POZOR !!! Nenalezena srážka 74 s nenulovým pořadím pro příspěvek na dopl.penz.spoř. M88");
}

// The taxable part is what this month adds above the yearly limit: 20 000 + 5 000 - 24 483 = 517.
// Once the limit was passed before, the whole month is taxed. A negative month takes back at most
// the earlier excess, 30 000 - 24 483 = 5 517.
TEST(Prispevky, TaxableBenefits) {
  struct Case {
    const char* name;
    int rok;
    std::int32_t mesic, rocni;
    std::int32_t zdanit;
    bool varovani;
  };
  // Half the average wage: 23 278 in 2025, 24 483 from March 2026.
  const std::vector<Case> cases = {
      {"below the limit", 2026, 1000, 20000, 0, false},
      {"reaching exactly the limit: taxed only above it, warned", 2026, 4483, 20000, 0, true},
      {"crossing the limit", 2026, 5000, 20000, 517, true},
      {"the limit was passed before", 2026, 1000, 30000, 1000, true},
      {"the same month of 2025 has a lower limit", 2025, 5000, 20000, 1722, true},
      {"a correction never takes back more than the excess", 2026, -8000, 30000, -5517, false},
      {"a small correction is taken back whole", 2026, -3000, 30000, -3000, false},
      {"a correction below the limit is not taxed", 2026, -3000, 20000, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The month stays at March, so the two years differ only by their limits: 25 000 - 23 278 = 1
    // 722 for 2025.
    WagesContext w(c.rok, 3);
    w.ctx.MP.BENEFITY() = c.mesic;
    // The yearly field holds the sum before this month; the step adds the month to it for the
    // comparison.
    w.Set(kmen::BENEFITY, c.rocni);
    ZDANITELNA_CAST_BENEFITU(w.ctx);
    // The tax and the warning are checked apart because they do not go together: reaching exactly
    // 24 483 warns without tax, and a correction from 30 000 to 27 000 gives no warning although
    // the total is still above the limit.
    EXPECT_EQ(w.ctx.MP.ZDANCASTM94BENEFITY(), c.zdanit);
    EXPECT_EQ(w.MaInstrukci("POZOR!!! Úhrn vyplacených benefitů přesáhl hranici poloviny průměrné mzdy"),
              c.varovani);
  }

  // Health benefits have their own counter and a limit of the whole average wage: 48 000 + 2 000 -
  // 48 967 = 1 033. The instruction shows the new total of 50 000, not the excess.
  WagesContext zdr;
  zdr.ctx.MP.BENEFITYZDR() = 2000;
  zdr.Set(kmen::BENEFITYZDRAV, 48000);
  ZDANITELNA_CAST_BENEFITU(zdr.ctx);
  EXPECT_EQ(zdr.ctx.MP.ZDANCASTM98BENEFZDR(), 1033);
  const auto instr = zdr.Instrukce();
  ASSERT_EQ(instr.size(), 1u);
  EXPECT_EQ(instr[0].text, "POZOR!!! Úhrn vyplacených zdrav.benefitů přesáhl hranici průměrné mzdy 48967 Kč");
  EXPECT_EQ(instr[0].label[0], "Úhrn vypl.zdr.benefitů");
  EXPECT_EQ(instr[0].value[0], "50000");

  WagesContext var38;
  // 50 000 is well above the limit, so the 0 can come only from variant 38.
  var38.Pr("MODIFIKACEVYPOCTU", 38);
  var38.ctx.MP.BENEFITY() = 50000;
  ZDANITELNA_CAST_BENEFITU(var38.ctx);
  EXPECT_EQ(var38.ctx.MP.ZDANCASTM94BENEFITY(), 0);
}

// A monthly input of contribution 87 with its target order.
void Vstup(WagesContext& w, std::int32_t kc, std::uint16_t poradi) {
  // The input and the item must agree: the step books the inputs to the deductions but works with
  // the month's total in PRISPZIVOTPOJ, so the helper raises both. POCET_POLOZEK has to follow the
  // size of MVT, and OBDOBI carries the target order.
  kontroly::TVetaMesp v;
  v.set(payrolldata::mesp::KODMPOL, 187);
  v.set(payrolldata::mesp::KC, kc);
  v.set(payrolldata::mesp::OBDOBI, poradi);
  w.ctx.MVT.push_back(v);
  w.ctx.MESPIDXBUNKA.POCET_POLOZEK = static_cast<std::uint8_t>(w.ctx.MVT.size());
  w.ctx.ZIVPRISP87MES = true;
  w.ctx.MP.PRISPZIVOTPOJ() += kc;
}

TEST(Prispevky, MonthlyInputsIntoDeductions) {
  {
    SCOPED_TRACE("order 0 goes to the first deduction with an order only");
    WagesContext w;
    // Row 0 has order 0 and is passed over, so the 400 goes to the 100 on row 1. Order 2 must keep
    // its 100, and the clerk is told which deduction was chosen.
    w.Sr(0, 0, 15, 0);
    w.Sr(1, 1, 15, 100);
    w.Sr(2, 2, 15, 100);
    Vstup(w, 400, 0);
    w.ctx.K = 7;  // the driver's item index survives the walk
    ZDANITELNA_CAST_PRISPEVKU(w.ctx);
    EXPECT_EQ(w.ctx.K, 7);
    EXPECT_EQ(w.Zustatek(1), 500);
    EXPECT_EQ(w.Zustatek(2), 100);
    ASSERT_EQ(w.Instrukce().size(), 1u);
    EXPECT_EQ(w.Instrukce()[0].text,
              "Příspěvek na živ.poj. M87 z měsíčních vstupů byl přiřazen srážce 15 s pořadím  1");
  }
  {
    SCOPED_TRACE("an order above 100 names the order less 100");
    WagesContext w;
    w.Sr(3, 2, 15, 100);
    // 102 means order 2. The target was named by the input, so no instruction is expected.
    Vstup(w, 400, 102);
    ZDANITELNA_CAST_PRISPEVKU(w.ctx);
    EXPECT_EQ(w.Zustatek(3), 500);
    EXPECT_TRUE(w.Instrukce().empty());
  }
  {
    SCOPED_TRACE("a negative remainder is reported and cleared, the item keeps what was taken back");
    WagesContext w;
    w.Sr(0, 1, 15, 100);
    w.Sr(1, 2, 15, 50);
    // 100 - 300 = -200 on the first deduction is reported and set to 0. Only 100 could be taken
    // back, so the item rises from -300 to -100; the 50 on the second deduction is not used to
    // cover the rest.
    Vstup(w, -300, 0);
    ZDANITELNA_CAST_PRISPEVKU(w.ctx);
    EXPECT_EQ(w.Zustatek(0), 0);
    EXPECT_EQ(w.Zustatek(1), 50);
    EXPECT_EQ(w.ctx.MP.PRISPZIVOTPOJ(), -100);
    const auto instr = w.Instrukce();
    ASSERT_EQ(instr.size(), 1u);
    EXPECT_EQ(instr[0].text, "Příspěvek na životní poj. M87 u srážky 15 s pořadím  1 je záporný");
    EXPECT_EQ(instr[0].value[0], "-200");
    EXPECT_EQ(instr[0].label[1], "Bude vynulován");
  }
  {
    SCOPED_TRACE("no deduction with an order: reported");
    WagesContext w;
    // The context has no deduction at all, so the 400 finds no target and is reported.
    Vstup(w, 400, 0);
    ZDANITELNA_CAST_PRISPEVKU(w.ctx);
    EXPECT_TRUE(w.MaInstrukci("POZOR !!! Nenalezena srážka 15 s nenulovym pořadím"));
  }
}

TEST(Prispevky, TaxFreeLimitOfContributions) {
  struct Case {
    const char* name;
    std::int32_t rocni;
    std::int32_t m89, m88, m87;
    std::int32_t zdanit;
    std::int32_t nedan89, nedan88, nedan87;
  };
  // The yearly tax-free limit is 50 000.
  const std::vector<Case> cases = {
      {"well under the limit", 10000, 1000, 2000, 500, 0, 1000, 2000, 500},
      {"crossing the limit: M89 first, then M88", 48000, 1500, 1000, 500, 1000, 1500, 500, 0},
      {"the limit already used up: all taxable", 50000, 1500, 1000, 500, 3000, 0, 0, 0},
  };
  // With 48 000 used, 2 000 remain free: M89 takes 1 500, M88 the last 500 and M87 nothing, which
  // leaves 1 000 taxable. In each case the three untaxed parts and the taxable part add up to the
  // contributions of the month.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WagesContext w(2025, 6);
    // The whole earlier total of the year is put into PRISPZIVPOJ, yet it uses up the limit for
    // M88 and M89 too: the three contributions share one limit.
    w.Set(kmen::PRISPZIVPOJ, c.rocni);
    w.ctx.MP.PRISPPPUCET() = c.m89;
    w.ctx.MP.PRISPDPS() = c.m88;
    w.ctx.MP.PRISPZIVOTPOJ() = c.m87;
    w.ctx.M88OD2024 = c.m88;
    ZDANITELNA_CAST_PRISPEVKU(w.ctx);
    EXPECT_EQ(w.ctx.MP.ZDANCASTM87M89(), c.zdanit);
    EXPECT_EQ(w.ctx.MP.NEDANM89(), c.nedan89);
    EXPECT_EQ(w.ctx.MP.NEDANM88(), c.nedan88);
    EXPECT_EQ(w.ctx.MP.NEDANM87(), c.nedan87);
    // The employee's record starts with these totals empty, so after one month they equal the
    // untaxed parts of that month.
    EXPECT_EQ(w.Get(kmen::NEDANPRISPZIVPOJ), c.nedan87);
    EXPECT_EQ(w.Get(kmen::NEDANPRISPDPSPOR), c.nedan88);
  }

  // A correction gives back no more than was taxed: 52 000 was 2 000 over the limit, so of the -3
  // 000 only -2 000 is taxable.
  WagesContext oprava(2026, 6);
  oprava.Set(kmen::PRISPZIVPOJ, 52000);
  oprava.ctx.MP.PRISPPPUCET() = -3000;
  ZDANITELNA_CAST_PRISPEVKU(oprava.ctx);
  EXPECT_EQ(oprava.ctx.MP.ZDANCASTM87M89(), -2000);
}

}  // namespace
}  // namespace pel::vypoc
