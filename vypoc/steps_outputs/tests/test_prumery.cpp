// The bases of the average earnings: period shares, the month into the
// quarter, the sickness-benefit base and the gross-wage records outside the
// work state.
#include <gtest/gtest.h>

#include <vector>

#include "testsupport/fixtures/param_fields.h"
#include "vypoc/steps_outputs/tests/outputs_test_support.h"
#include "vypoc/steps_outputs/steps_outputs.h"

namespace pel::vypoc::outputs_test {
namespace {

// Amounts of one month go whole into the master record's quarter, while longer periods are split
// among the four NAPOCET sums. The shares must add up to the amount exactly, so the rounding
// remainder has a fixed place: the first share for a half-year (501 + 500), the last for three
// quarters (333 + 333 + 334) and for a year (3 x 250 + 251).
TEST(AverageEarnings, PeriodSharesOverTheQuarters) {
  struct Case {
    const char* name;
    int polozka, obdobi, castka, pracstav;
    const char* priznak;
    int ctvrtleti, q1, q2, q3, q4;
  };
  const std::vector<Case> cases = {
      {"monthly", 32, 0, 1000, 0, "A", 1000, 0, 0, 0, 0},
      {"quarterly", 32, 53, 1000, 0, "A", 1000, 0, 0, 0, 0},
      {"half-year, the odd crown first", 32, 6, 1001, 0, "A", 0, 501, 500, 0, 0},
      {"half-year taken back", 32, 56, -1001, 0, "A", 0, -501, -500, 0, 0},
      {"three quarters", 32, 9, 1000, 0, "A", 0, 333, 333, 334, 0},
      {"a year", 32, 12, 1001, 0, "A", 0, 250, 250, 250, 251},
      {"unknown period", 32, 7, 1000, 0, "A", 0, 0, 0, 0, 0},
      {"not in the average", 32, 0, 1000, 0, "N", 0, 0, 0, 0, 0},
      {"left in an earlier month", 32, 0, 1000, 21, "A", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(2026, 2);
    m.mz().set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(c.pracstav));
    // The flag is set for the row's own item, so the "N" row shows that the table alone can keep
    // an amount out of both the quarter and the shares.
    m.ctx().TAB_PRUMZP[c.polozka] = c.priznak;
    NAPOCETPRUMERUZPDLEOBDOBI(m.ctx(), static_cast<std::uint8_t>(c.polozka), static_cast<std::uint8_t>(c.obdobi),
                              c.castka);
    EXPECT_EQ(m.mz().i32(kmen::HRUBAMZDACTVRTLETI), c.ctvrtleti);
    EXPECT_EQ(m.ctx().NAPOCET1Q, c.q1);
    EXPECT_EQ(m.ctx().NAPOCET2Q, c.q2);
    EXPECT_EQ(m.ctx().NAPOCET3Q, c.q3);
    EXPECT_EQ(m.ctx().NAPOCET4Q, c.q4);
  }
}

// Values already in the master record are set before the step, so the checks tell adding from
// overwriting: the hours go from 1000 to 15400 and the second quarter's share from 7 to 27. The
// rows differ only in whether the month also enters the sickness base.
TEST(AverageEarnings, MonthIntoTheQuarterAndTheSicknessBase) {
  struct Case {
    const char* name;
    int pp, spec, socpoj;
    bool zaklad_np;
  };
  const std::vector<Case> cases = {
      {"employment", 0, 0, 0, true},
      {"agreement to perform work", 22, 0, 0, true},
      {"kind 4", 4, 0, 0, true},
      {"kind 4, special 6", 4, 6, 0, false},
      {"hired out without social insurance", 8, 0, 0, false},
      {"hired out with social insurance", 8, 0, 1, true},
      {"kind 6", 6, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(2026, 2);
    TRunContext& ctx = m.ctx();
    // This object is taken before the step and read after it, so it has to work on the month's own
    // record and not on a private copy.
    kontroly::TKmenVeta mz = m.mz();
    mz.set_u8(kmen::PRACPOMER, static_cast<std::uint8_t>(c.pp));
    mz.set_u8(kmen::SPECPRACPOM, static_cast<std::uint8_t>(c.spec));
    mz.set_u8(kmen::SRAZITPOJISTNESOC, static_cast<std::uint8_t>(c.socpoj));
    mz.set_i32(kmen::HRUBAMZDACTVRTLETI, 5000);
    mz.set_i32(kmen::HODCTVRTLETI, 1000);
    mz.set_i32(kmen::HRUBAMZDAIIQ, 7);
    mz.set_i32(kmen::VYMZAKLNEPCIN, 1200);
    mz.set_u8(kmen::KDNYPRUMNP, 3, 13);
    // With "N" the 800 of item 25 stays out of the quarter's gross, which therefore grows by 30000
    // + 1000 only.
    ctx.TAB_PRUMZP[25] = "N";
    ctx.MP.M(10) = 30000;
    ctx.MP.M(20) = 1000;
    ctx.MP.M(25) = 800;
    ctx.MP.M(30) = 999;  // bonuses come in through their own steps
    ctx.NAPOCET1Q = 10;
    ctx.NAPOCET2Q = 20;
    ctx.PD.POCETODPRDNU() = 18;
    ctx.MP.HODCELKEM() = 14400;
    ctx.MP.ODMDOHPRACE() = 1;  // an agreement with its reward: no instruction
    ctx.MP.ZAKLSPSKUTECNY() = 31800;
    ctx.KD.ZFPDSKUTECNY() = 28;
    ctx.KD.NEMOC() = 4;
    ctx.KD.ABSENCE() = 1;
    ctx.KD.KDPREDVSTUPEM() = 2;
    ctx.VOLNOPREDVSTUPEM = 1;
    NAPOCET_ODPRACOVANE_DOBY_A_MEZD_PRO_PRUMERNE_VYDELKY(ctx);
    const bool dpp = c.pp == 22;
    // The gross is the same for the agreement in the second row, although its item 10 ends at
    // zero: moving the reward must not take it out of the average.
    EXPECT_EQ(mz.i32(kmen::HRUBAMZDACTVRTLETI), 5000 + 31000);
    EXPECT_EQ(mz.i32(kmen::HRUBAMZDAIQ), 10);
    EXPECT_EQ(mz.i32(kmen::HRUBAMZDAIIQ), 27);
    EXPECT_EQ(mz.num(kmen::DNYCTVRTLETI), 18);
    EXPECT_EQ(mz.i32(kmen::HODCTVRTLETI), 15400);
    // The base is the month's 31800 plus the 1200 of VYMZAKLNEPCIN; a kind of employment outside
    // sickness insurance leaves it at zero and the days at their earlier 3.
    EXPECT_EQ(mz.i32(kmen::VYMZAKLNP, 13), c.zaklad_np ? 33000 : 0);
    // 28 days less the 4 sick (absence does not count out) but for the day
    // of leave before the entry, less the 2 days before the entry
    EXPECT_EQ(mz.u8(kmen::KDNYPRUMNP, 13), c.zaklad_np ? 3 + 28 - (4 - 1) - 2 : 3);
    EXPECT_EQ(ctx.MP.M(10), dpp ? 0 : 30000);
    // The reward is added to the 1 already there, not written over it.
    EXPECT_EQ(ctx.MP.ODMDOHPRACE(), dpp ? 30001 : 1);
    EXPECT_TRUE(m.Instructions().empty());
  }
}

// For category 1 the amounts of items 10, 11 and 12 are moved together into the agreement's
// reward: 3000 + 200 + 100 gives 3300. The last row has category 2, so its 3000 is not moved and
// the instruction appears despite the wage.
TEST(AverageEarnings, AgreementsWithHoursAndNoReward) {
  struct Case {
    int pp, kat;
    int m10, m11, m12;
    int odm60, odm61;
    const char* instr;
  };
  const std::vector<Case> cases = {
      {2, 1, 2000, 0, 500, 0, 2500, nullptr},
      {2, 1, 0, 0, 0, 0, 0, "POZOR - Zaměstnanec na DPP má odpracované hodiny a nemá odměnu"},
      {1, 1, 3000, 200, 100, 3300, 0, nullptr},
      {1, 2, 3000, 0, 0, 0, 0, "POZOR - Zaměstnanec na DPČ má odpracované hodiny a nemá odměnu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pp) + "/" + std::to_string(c.kat));
    Mesic m(2025, 11);
    m.mz().set_u8(kmen::PRACPOMER, static_cast<std::uint8_t>(c.pp));
    m.mz().set_u8(kmen::KATZPRAC, static_cast<std::uint8_t>(c.kat));
    TRunContext& ctx = m.ctx();
    ctx.MP.M(10) = c.m10;
    ctx.MP.M(11) = c.m11;
    ctx.MP.M(12) = c.m12;
    // The ten hours worked are what makes a missing reward worth an instruction.
    ctx.MP.HODCELKEM() = 1000;
    NAPOCET_ODPRACOVANE_DOBY_A_MEZD_PRO_PRUMERNE_VYDELKY(ctx);
    EXPECT_EQ(ctx.MP.ODMDOHCINN(), c.odm60);
    EXPECT_EQ(ctx.MP.ODMDOHPRACE(), c.odm61);
    // The sources are checked for zero only where something was moved; in the category 2 row item
    // 10 may keep its wage.
    if (c.odm60 + c.odm61 > 0) {
      EXPECT_EQ(ctx.MP.M(10) + ctx.MP.M(11) + ctx.MP.M(12), 0);
    }
    if (c.instr != nullptr) {
      EXPECT_TRUE(m.HasInstruction(c.instr));
    } else {
      EXPECT_TRUE(m.Instructions().empty());
    }
  }
}

// Every record before the end mark adds its amount to its item, but only some reach the average.
// In variant 0, items 32 and 36 give the quarter 1500 and item 41 gives each quarter's share 100.
// In variant 29, item 32 is split into 600 + 600, so the first two shares become 700 and the
// quarter keeps just 300.
TEST(AverageEarnings, GrossWageRecordsOutsideTheWorkState) {
  struct Case {
    int modif;
    int ctvrtleti, q1, q2, q4;
  };
  // Items 32 (half-yearly under variant 29), 41 (always a year), 20 (not an
  // item of this list) and a record of item 0 that ends the block.
  for (const Case c : {Case{0, 1200 + 300, 100, 100, 100}, Case{29, 300, 600 + 100, 600 + 100, 100}}) {
    SCOPED_TRACE(c.modif);
    Mesic m(2026, 2);
    pel::testsupport::SetParamNumber(m.ctx().PR, "MODIFIKACEVYPOCTU", c.modif);
    m.HrubeMzdy({{32, 1200, 0, 0}, {41, 400, 0, 0}, {20, 77, 0, 0}, {36, 300, 0, 0}, {0, 5, 0, 0}, {33, 9, 0, 0}});
    MZDOVE_POLOZKY_MIMO_PRAC_STAV(m.ctx());
    EXPECT_EQ(m.ctx().MP.M(32), 1200);
    EXPECT_EQ(m.ctx().MP.M(41), 400);
    // Item 20 keeps its amount although the 77 appears in none of the average's sums.
    EXPECT_EQ(m.ctx().MP.M(20), 77);
    // Item 33 stands behind the record of item 0, so reading it would show up here as 9.
    EXPECT_EQ(m.ctx().MP.M(33), 0);
    EXPECT_EQ(m.mz().i32(kmen::HRUBAMZDACTVRTLETI), c.ctvrtleti);
    EXPECT_EQ(m.ctx().NAPOCET1Q, c.q1);
    EXPECT_EQ(m.ctx().NAPOCET2Q, c.q2);
    EXPECT_EQ(m.ctx().NAPOCET4Q, c.q4);
  }
}

// The header announces three records and one follows. Unlike the record of item 0, which ends a
// block normally, running out of records has to stop the computation; the kind of exception is
// left open.
TEST(AverageEarnings, GrossWageBlockShorterThanItsHeaderIsAnError) {
  Mesic m(2026, 2);
  m.HrubeMzdy({{32, 1200, 0, 0}}, 3);
  EXPECT_ANY_THROW(MZDOVE_POLOZKY_MIMO_PRAC_STAV(m.ctx()));
}

}  // namespace
}  // namespace pel::vypoc::outputs_test
