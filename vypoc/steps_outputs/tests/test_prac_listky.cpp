// Compensations from work tickets: hours and days of the month, holiday
// charged against the remainders, records without an amount priced from
// the average.
#include <gtest/gtest.h>

#include <vector>

#include "testsupport/fixtures/param_fields.h"
#include "vypoc/steps_outputs/tests/outputs_test_support.h"
#include "vypoc/steps_outputs/steps_outputs.h"

namespace pel::vypoc::outputs_test {
namespace {

// Each row charges one ticket of holiday, and the expected values show the order of the sources:
// the 2020 remainder, then last year's hours, then this year's. In "last year's first", 1600 takes
// 400 from last year and 1200 from this year, so 4000 falls to 2800.
TEST(WorkTicketHoliday, ChargedAgainstTheRemainders) {
  // Hours are in hundredths, so 800 is 8 hours; the 2020 remainder and the half days are in tenths
  // of a day, so 35 is three and a half days. Rows are filled by position, so a new field must not
  // shift the existing ones.
  struct Case {
    const char* name;
    int hod;
    int zustat, lonske, zust2020, denni;
    int dny, puldne, puldne_lr;
    int zustat_po, lonske_po, zust2020_po;
    int dov2020, dovlonska, cerp2020, cerp_lonske;
    int dovolena;
    const char* instr;
  };
  const std::vector<Case> cases = {
      {"a day and a half of this year", 1200, 10000, 0, 0, 800, 1, 5, 0, 8800, 0, 0, 0, 0, 0, 0, 1200, nullptr},
      {"cut to the entitlement", 1600, 800, 0, 0, 800, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 800,
       "POZOR - Zaměstnanec nemá nárok na  8.00 hodin dovolené"},
      {"last year's first", 1600, 4000, 400, 0, 800, 2, 0, 0, 2800, 0, 0, 0, 400, 0, 400, 1600, nullptr},
      {"2020 remainder covers it", 1600, 4000, 0, 35, 800, 2, 0, 0, 4000, 0, 15, 1600, 0, 20, 0, 1600, nullptr},
      {"2020 remainder with a half day", 1600, 4000, 0, 15, 800, 1, 5, 5, 3600, 0, 0, 1200, 0, 15, 0, 1600, nullptr},
      {"daily hours from the weekly ones", 1600, 4000, 0, 0, 0, 2, 0, 0, 2400, 0, 0, 0, 0, 0, 0, 1600, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(2026, 3);
    TRunContext& ctx = m.ctx();
    m.mz().set_num(kmen::DENNIUVAZ, c.denni);
    m.mz().set_num(kmen::DOVZUSTAT2020, c.zust2020);
    ctx.ZUSTATDOVHOD = c.zustat;
    ctx.ZUSTATDOVLONSKE = c.lonske;
    ctx.ZUSTATDOV2020 = static_cast<std::int16_t>(c.zust2020);
    // The record's last number is 9, yet the expected days are 1 or 2: they have to come from the
    // hours divided by the daily hours, not from the ticket.
    m.HrubeMzdy({{52, 5000, c.hod, 9}});
    NAHRADY_Z_PRAC_LISTKU(ctx);
    EXPECT_EQ(ctx.PD.P(9), c.dny);
    EXPECT_EQ(ctx.KD.K(9), c.dny);
    EXPECT_EQ(ctx.PD.NEODPRZHMZDY(), c.dny);
    EXPECT_EQ(ctx.CERPANIPULDNE, c.puldne);
    // A half day is counted separately when the 2020 remainder runs out inside a day. With 15
    // tenths left and two days taken, one whole day and a half use it up, and the other half costs
    // 400 of this year's hours.
    EXPECT_EQ(ctx.CERPANIPULDNELR, c.puldne_lr);
    EXPECT_EQ(ctx.ZUSTATDOVHOD, c.zustat_po);
    EXPECT_EQ(ctx.ZUSTATDOVLONSKE, c.lonske_po);
    EXPECT_EQ(ctx.ZUSTATDOV2020, c.zust2020_po);
    EXPECT_EQ(ctx.MP.DOV2020(), c.dov2020);
    EXPECT_EQ(ctx.MP.DOVLONSKAHOD(), c.dovlonska);
    EXPECT_EQ(m.mz().num(kmen::DOVCERPANI2020), c.cerp2020);
    EXPECT_EQ(m.mz().i32(kmen::DOVCERPANILONSKEHOD), c.cerp_lonske);
    EXPECT_EQ(ctx.MP.DOVOLENA(), c.dovolena);
    EXPECT_EQ(ctx.HODDOVHMZDY, c.dovolena);
    EXPECT_EQ(ctx.MP.M(52), 0);  // the ticket's amount is the gross-wage step's
    if (c.instr != nullptr) {
      // The hours in the text are the uncovered part: 1600 asked less 800 left gives 8.00.
      EXPECT_TRUE(m.HasInstruction(c.instr));
    } else {
      EXPECT_TRUE(m.Instructions().empty());
    }
  }
}

TEST(WorkTicketCompensations, HoursDaysAndPricesFromTheAverage) {
  Mesic m(2026, 3);
  TRunContext& ctx = m.ctx();
  // The average is in hundredths of a crown, so 20000 prices an hour at 200 crowns.
  m.mz().set_i32(kmen::PRUMZP, 20000);
  pel::testsupport::SetParamNumber(ctx.PR, "PROCNAHRADY", 60);
  m.HrubeMzdy({
      {50, 0, 800, 1},     // downtime: 60 % of 8 hours at 200
      {51, 0, 800, 1},     // nothing
      {53, 0, 400, 1},     // paid leave priced: 4 hours at 200
      {54, 1000, 400, 1},  // with its amount: only hours and days
      {56, 0, 800, 1},     // public holiday
      {56, 0, 750, 1},
      {57, 0, 300, 0},     // untaken holiday
      {93, 0, 200, 1},     // refund
      {10, 0, 8000, 10},   // wages are the gross-wage step's
  });
  NAHRADY_Z_PRAC_LISTKU(ctx);
  EXPECT_EQ(ctx.MP.NAHRPRIVYLUCE(), 960);
  EXPECT_EQ(ctx.MP.H(38), 800);
  EXPECT_EQ(ctx.PD.P(38), 1);
  EXPECT_EQ(ctx.KD.K(38), 1);
  EXPECT_EQ(ctx.MP.M(51), 0);
  EXPECT_EQ(ctx.MP.M(53), 800);
  EXPECT_EQ(ctx.MP.H(10), 400);
  EXPECT_EQ(ctx.MP.M(54), 0);
  EXPECT_EQ(ctx.MP.H(11), 400);
  // Both public holiday records add up: 15.5 hours at 200 crowns.
  EXPECT_EQ(ctx.MP.M(56), 3100);
  EXPECT_EQ(ctx.MP.M(57), 600);
  EXPECT_EQ(ctx.MP.HODNEVYBRDOV(), 300);
  EXPECT_EQ(ctx.MP.M(93), 400);
  EXPECT_EQ(ctx.MP.H(13), 200);
  // The last numbers of the records other than the wages add up to 7, so the expected 4 shows that
  // not every record counts here.
  EXPECT_EQ(ctx.PD.NEODPRZHMZDY(), 4);
  EXPECT_EQ(ctx.MP.M(10), 0);
  EXPECT_EQ(ctx.MP.SVATEKPLAC(), 0);  // the schedule's public holiday stays

  // Under 'N' the tickets replace the 800 hours and 1 day set beforehand: 800 + 750 gives 1550 and
  // 2 days, not 2350 and 3. Under 'A' the preset values stay.
  for (const char flag : {'N', 'A'}) {
    SCOPED_TRACE(flag);
    Mesic n(2026, 3);
    pel::testsupport::SetParamChar(n.ctx().PR, "NAHRADASVATEK", flag);
    n.ctx().MP.SVATEKPLAC() = 800;
    n.ctx().PD.SVATEKPLAC() = 1;
    n.HrubeMzdy({{56, 900, 800, 1}, {56, 900, 750, 1}});
    NAHRADY_Z_PRAC_LISTKU(n.ctx());
    EXPECT_EQ(n.ctx().MP.SVATEKPLAC(), flag == 'N' ? 1550 : 800);
    EXPECT_EQ(n.ctx().PD.SVATEKPLAC(), flag == 'N' ? 2 : 1);
  }
}

TEST(WorkTicketCompensations, NothingWithoutABlock) {
  Mesic m(2026, 3);
  // The second argument is the record count in the block's header; with 0 the record behind it
  // must not be read.
  m.HrubeMzdy({{52, 0, 800, 1}}, 0);
  NAHRADY_Z_PRAC_LISTKU(m.ctx());
  EXPECT_EQ(m.ctx().MP.DOVOLENA(), 0);
  // Here no gross-wage block is set up at all, and the step has to finish without charging
  // anything.
  Mesic bez(2026, 3);
  NAHRADY_Z_PRAC_LISTKU(bez.ctx());
  EXPECT_EQ(bez.ctx().MP.DOVOLENA(), 0);
}

}  // namespace
}  // namespace pel::vypoc::outputs_test
