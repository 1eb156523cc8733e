#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <limits>
#include <memory>
#include <string>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/netgross/NetToGross.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::payrolldata {
namespace {

// An employee in ordinary employment of 2026, insured and with the
// participation code of the employee rate.
TLevyEstimateItems Employee() {
  TLevyEstimateItems it;
  it.social_participation = 1;
  it.health_mode = 1;
  it.year = 2026;
  it.month = 3;
  return it;
}

std::int32_t NetOf(const TLevyEstimateItems& it, std::int32_t gross) {
  const std::int32_t levied = static_cast<std::int32_t>(it.extra_base) + gross + it.code95_amount;
  const TInsuranceEstimate ins = EstimateEmployeeInsurance(it, levied);
  const TTaxEstimate tax = EstimateIncomeTax(it, levied);
  return gross + tax.child_bonus - ins.health - ins.social - ins.reserved - tax.tax_after_rebates;
}

struct NetToGross : ::testing::Test {
  NetToGross() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

TEST_F(NetToGross, EmployeeInsuranceFollowsCategoryBaseAndMode) {
  const struct {
    const char* name;
    std::uint8_t type, kind, health_mode, pension;
    std::int32_t reached, gross, social, health;
  } cases[] = {
      {"ordinary", 0, 0, 1, 0, 0, 30000, 2130, 1350},
      {"base of the year reached", 0, 0, 1, 0, 2350417, 30000, 0, 1350},
      {"remainder of the base", 0, 0, 1, 0, 2350416 - 10000, 30000, 710, 1350},
      {"reduced pension rate", 0, 0, 1, 4, 0, 30000, 180, 1350},
      {"health mode 2 tops up to the minimum wage", 0, 0, 2, 0, 0, 10000, 710, 2124},
      {"health mode 2 above the minimum wage", 0, 0, 2, 0, 0, 30000, 2130, 1350},
      {"no health mode", 0, 0, 0, 0, 0, 30000, 2130, 0},
      {"small employment below 4500", 0, 3, 1, 0, 0, 4499, 0, 203},
      {"small employment at 4500", 0, 3, 1, 0, 0, 4500, 320, 203},
      {"agreement below the limit", 2, 0, 1, 0, 0, 11999, 0, 0},
      {"agreement at the limit", 22, 0, 1, 0, 0, 12000, 852, 540},
      {"not insured", 6, 0, 1, 0, 0, 30000, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TLevyEstimateItems it = Employee();
    it.type = c.type;
    it.kind = c.kind;
    it.health_mode = c.health_mode;
    it.pension = c.pension;
    it.social_base_reached = c.reached;
    const TInsuranceEstimate r = EstimateEmployeeInsurance(it, c.gross);
    EXPECT_EQ(r.social, c.social);
    EXPECT_EQ(r.health, c.health);
    EXPECT_EQ(r.reserved, 0);
  }
}

TEST_F(NetToGross, EndedPensionerIsUninsuredOneYearAfterTheEnd) {
  TLevyEstimateItems it = Employee();
  it.status = 22;
  it.pension = 1;
  const struct {
    core::TYPDATUM end;
    int month;
    std::uint8_t category;
  } cases[] = {
      {core::PackDate(1, 3, 2025), 3, 2},   // a year to the day
      {core::PackDate(2, 3, 2025), 3, 0},   // a day short of it
      {core::PackDate(29, 2, 2024), 3, 2},  // 29 February counts as 28 February
  };
  for (const auto& c : cases) {
    it.end_date = c.end;
    it.month = c.month;
    EXPECT_EQ(EstimateInsuranceCategory(it), c.category);
  }
}

TEST_F(NetToGross, IncomeTaxWithRebatesAndChildBonus) {
  const struct {
    const char* name;
    std::uint8_t type, declaration, disability, special;
    std::int32_t child, gross;
    TTaxEstimate expected;
  } cases[] = {
      {"advance without a declaration", 0, 0, 0, 0, 0, 30000, {4500, 0, 0, 0, 4500, 0}},
      {"rebates and a bonus of what is left", 0, 1, 1, 0, 2320, 30000, {4500, 2570, 1345, 585, 0, 1735}},
      {"rebate above the tax, bonus in full", 0, 1, 1, 0, 1267, 12000, {1800, 1800, 0, 0, 0, 1267}},
      {"no bonus below half the minimum wage", 0, 1, 0, 0, 1267, 11199, {1680, 1680, 0, 0, 0, 0}},
      {"a bonus below 50 is none", 0, 1, 0, 0, 49, 12000, {1800, 1800, 0, 0, 0, 0}},
      {"taxpayer rebate only", 0, 6, 1, 0, 2320, 30000, {4500, 2570, 0, 0, 1930, 0}},
      {"agreement withholding", 2, 0, 0, 0, 0, 11999, {1799, 0, 0, 0, 1799, 0}},
      {"special rate", 4, 1, 0, 2, 2320, 10000, {3500, 0, 0, 0, 3500, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TLevyEstimateItems it = Employee();
    it.type = c.type;
    it.declaration = c.declaration;
    it.disability = c.disability;
    it.special_rate = c.special;
    it.child_rebate = c.child;
    const TTaxEstimate t = EstimateIncomeTax(it, c.gross);
    EXPECT_EQ(t.tax, c.expected.tax);
    EXPECT_EQ(t.taxpayer_rebate, c.expected.taxpayer_rebate);
    EXPECT_EQ(t.disability_rebate, c.expected.disability_rebate);
    EXPECT_EQ(t.child_rebate_used, c.expected.child_rebate_used);
    EXPECT_EQ(t.tax_after_rebates, c.expected.tax_after_rebates);
    EXPECT_EQ(t.child_bonus, c.expected.child_bonus);
  }
}

TEST_F(NetToGross, SearchHitsTheNetOrStopsAtTheSecondOvershoot) {
  // An ordinary employee: every net is reached exactly.
  TLevyEstimateItems it = Employee();
  it.declaration = 1;
  for (const std::int32_t target : {8000, 25000, 61234}) {
    SCOPED_TRACE(target);
    host->clear();
    std::int32_t net = target;
    const std::int32_t gross = GrossFromNet(it, net);
    EXPECT_EQ(net, target);
    EXPECT_EQ(NetOf(it, gross), target);
    EXPECT_TRUE(host->entries().empty()) << host->texts();
  }

  // The child bonus starts at 11200 crowns: nets between 11199 and 13520
  // are never reached; the net reached is told and written back.
  TLevyEstimateItems jump = Employee();
  jump.type = 6;  // no insurance
  jump.declaration = 1;
  jump.child_rebate = 2320;
  ASSERT_EQ(NetOf(jump, 11199), 11199);
  ASSERT_EQ(NetOf(jump, 11200), 13520);
  host->clear();
  std::int32_t net = 12000;
  const std::int32_t gross = GrossFromNet(jump, net);
  EXPECT_NE(net, 12000);
  EXPECT_EQ(NetOf(jump, gross), net);
  EXPECT_TRUE(host->saw("Nelze se dostat na přesnou částku. Nejbližší čistá mzda bude: " + std::to_string(net)))
      << host->texts();

  // The extra base and the code-95 item are levied but not paid out.
  TLevyEstimateItems extra = Employee();
  extra.extra_base = 1000.4;
  extra.code95_amount = 500;
  net = 20000;
  const std::int32_t g = GrossFromNet(extra, net);
  EXPECT_EQ(net, 20000);
  EXPECT_EQ(NetOf(extra, g), 20000);
  std::int32_t plain_net = 20000;
  EXPECT_GT(g, GrossFromNet(Employee(), plain_net));  // the levies of the extra base come out of the cash
}

TEST_F(NetToGross, AmountsOutsideThirtyTwoBitsAbandonTheSearch) {
  std::int32_t net = std::numeric_limits<std::int32_t>::max();
  EXPECT_THROW((void)GrossFromNet(Employee(), net), core::RangeError);
  EXPECT_EQ(net, std::numeric_limits<std::int32_t>::max());
}

TEST(ChildTaxRebateOfMonthTest, RowsCountByTheirPeriodOrderAndDisability) {
  namespace km = master::kmen;
  namespace sr = master::sleva_row;
  master::KmenImage image;
  auto m = image.m();
  const auto row = [&](int i) {
    return master::FieldBytes(std::span(m.at(km::SLEVANADETI, i, sr::kSize), sr::kSize));
  };
  // Child 1 from 01/2026, first in order, ZTP/P in March; child 2 until
  // 02/2026, second in order; child 3 without a birth number.
  auto r1 = row(1);
  r1.set_text_bytes(sr::RODCIS2, "1234");
  r1.set_u16(sr::ODROK, 2026);
  r1.set_u8(sr::ODMES, 1);
  for (int month = 1; month <= 12; ++month) r1.set_ch(sr::MESVYSEDANZVYH, '1', month);
  r1.set_u8(sr::ZTPP, 1, 3);
  auto r2 = row(2);
  r2.set_text_bytes(sr::RODCIS2, "5678");
  r2.set_u16(sr::ODROK, 2025);
  r2.set_u8(sr::ODMES, 6);
  r2.set_u16(sr::DOROK, 2026);
  r2.set_u8(sr::DOMES, 2);
  for (int month = 1; month <= 12; ++month) r2.set_ch(sr::MESVYSEDANZVYH, '2', month);
  auto r3 = row(3);
  r3.set_u16(sr::ODROK, 2026);
  r3.set_u8(sr::ODMES, 1);
  r3.set_ch(sr::MESVYSEDANZVYH, '3', 2);
  auto employee = master::Type_Kmen_obj::CreateFromRecord(image);
  const struct {
    int month;
    std::int32_t sum;
  } cases[] = {{1, 1267 + 1860}, {2, 1267 + 1860}, {3, 2 * 1267}, {4, 1267}};
  for (const auto& c : cases) EXPECT_EQ(ChildTaxRebateOfMonth(*employee, c.month, 2026), c.sum) << c.month;

  // Further children entered only as a count add the rebate of a third
  // child each, beside the rows.
  employee->m().set_u8(master::kmen_items::FurtherChildren, 2);
  for (const auto& c : cases)
    EXPECT_EQ(ChildTaxRebateOfMonth(*employee, c.month, 2026), c.sum + 2 * 2320) << c.month;
}

}  // namespace
}  // namespace pel::payrolldata

namespace pel::payrolldata {
namespace {

TEST(ReadLevyEstimateItemsTest, TakesTheEmployeesItems) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  namespace km = master::kmen;
  master::KmenImage image;
  auto m = image.m();
  m.set_u8(km::PRACPOMER, 2);
  m.set_u8(km::SPECPRACPOM, 3);
  m.set_u8(km::PRACSTAV, 22);
  m.set_date(km::VYSTUP, core::PackDate(31, 1, 2026));
  m.set_u8(km::DUCHODCE, 4);
  m.set_i32(km::VZSOCPOJ, 123456);
  m.set_u8(km::SRAZITPOJISTNESOC, 1);
  m.set_u8(km::SRAZITZDRAVPOJ, 2);
  m.set_u8(km::UPLATNENISLEVY, 6);
  m.set_u8(km::SLEVAINVAL, 3);
  m.set_u8(km::REZIDENT, 1);
  auto employee = master::Type_Kmen_obj::CreateForLoad();
  employee->SetRecord(image, false);
  const TLevyEstimateItems it = ReadLevyEstimateItems(*employee, 2026, 3);
  records::FreeDfdFiles();
  EXPECT_EQ(it.type, 2);
  EXPECT_EQ(it.kind, 3);
  EXPECT_EQ(it.status, 22);
  EXPECT_EQ(it.end_date, core::PackDate(31, 1, 2026));
  EXPECT_EQ(it.pension, 4);
  EXPECT_EQ(it.social_base_reached, 123456);
  EXPECT_EQ(it.social_participation, 1);
  EXPECT_EQ(it.health_mode, 2);
  EXPECT_EQ(it.declaration, 6);
  EXPECT_EQ(it.disability, 3);
  EXPECT_EQ(it.special_rate, 1);
  EXPECT_EQ(it.year, 2026);
  EXPECT_EQ(it.month, 3);
  EXPECT_EQ(it.code95_amount, 0);  // no wage items loaded
}

}  // namespace
}  // namespace pel::payrolldata
