// The average-period working objects: the months of a span, the items that
// count for the average, and one employee's totals and averages.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/average/PromProVypPrumerZaObdobi.h"
#include "payrolldata/wageitems/WageItems.h"
#include "records/dfd/DFDFiles.h"

using namespace pel;
using namespace pel::payrolldata;
using core::TYPOBDOBI;

namespace {

TYPOBDOBI P(int month, int year) { return {static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)}; }

// AveragePeriodItems with their "PruZP" byte: 0 "A", 1 "N", 2 blank.
std::unique_ptr<TExtObjectListNazMPol> AveragePeriodItems(const std::map<int, std::uint8_t>& pruzp) {
  auto list = std::make_unique<TExtObjectListNazMPol>();
  for (const auto& [n, kind] : pruzp) {
    auto item = std::make_unique<Type_NazMPol_obj>();
    item->SetNumber(static_cast<std::int16_t>(n));
    item->SetKinds(0, 0, 0, kind);
    list->Add(std::move(item));
  }
  return list;
}

TEST(AveragePeriodSpan, MonthsOfBothRuns) {
  struct Case {
    const char* name;
    TYPOBDOBI a, b, c, d;
    std::vector<TYPOBDOBI> months;
  };
  const Case cases[] = {
      {"across the year", P(11, 2025), P(12, 2025), P(1, 2026), P(3, 2026),
       {P(11, 2025), P(12, 2025), P(1, 2026), P(2, 2026), P(3, 2026)}},
      {"previous year unused", P(13, 2025), P(12, 2025), P(2, 2026), P(4, 2026), {P(2, 2026), P(3, 2026), P(4, 2026)}},
      {"processed year unused", P(3, 2025), P(5, 2025), P(1, 2026), P(0, 2026), {P(3, 2025), P(4, 2025), P(5, 2025)}},
      {"twelve months", P(6, 2025), P(12, 2025), P(1, 2026), P(5, 2026),
       {P(6, 2025), P(7, 2025), P(8, 2025), P(9, 2025), P(10, 2025), P(11, 2025), P(12, 2025), P(1, 2026),
        P(2, 2026), P(3, 2026), P(4, 2026), P(5, 2026)}},
      // The year of a run is its start's, whatever its end says.
      {"year of the start", P(2, 2025), P(3, 2031), P(1, 0), P(0, 0), {P(2, 2025), P(3, 2025)}},
  };
  auto items = AveragePeriodItems({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type_PromProVypPrumerZaObdobi_obj s;
    s.SetProm(*items, true, true, c.a, c.b, c.c, c.d);
    ASSERT_EQ(s.MonthCount(), static_cast<int>(c.months.size()));
    for (int i = 1; i <= Type_PromProVypPrumerZaObdobi_obj::kCapacity; ++i)
      EXPECT_EQ(s.Month(i), i <= s.MonthCount() ? c.months[static_cast<std::size_t>(i - 1)] : P(0, 0)) << i;
  }
}

TEST(AveragePeriodSpan, ThirteenMonthsAndPlacesOutsideAreRangeErrors) {
  auto items = AveragePeriodItems({});
  Type_PromProVypPrumerZaObdobi_obj s;
  s.SetProm(*items, true, true, P(11, 2025), P(12, 2025), P(1, 2026), P(1, 2026));
  try {
    s.SetProm(*items, true, true, P(5, 2025), P(12, 2025), P(1, 2026), P(5, 2026));
    ADD_FAILURE() << "thirteen months taken";
  } catch (const core::RangeError& e) {
    EXPECT_STREQ(e.what(), "Období pro výpočet průměru má 13 měsíců, nejvýše 12");
  }
  // Nothing of the refused span is left to be computed over.
  EXPECT_EQ(s.MonthCount(), 0);
  EXPECT_EQ(s.Month(1), P(0, 0));
  EXPECT_THROW((void)s.Month(0), core::RangeError);
  EXPECT_THROW((void)s.Month(13), core::RangeError);
  EXPECT_THROW((void)s.IsAveragingItem(9), core::RangeError);
  EXPECT_THROW((void)s.IsAveragingItem(97), core::RangeError);
}

TEST(AveragePeriodSpan, StartAndEndFollowTheRunsUsed) {
  struct Case {
    bool previous, processed;
    TYPOBDOBI start, end;
  };
  const Case cases[] = {
      {true, true, P(11, 2025), P(3, 2026)},
      {false, true, P(1, 2026), P(3, 2026)},
      {true, false, P(11, 2025), P(12, 2025)},
  };
  auto items = AveragePeriodItems({});
  for (const Case& c : cases) {
    Type_PromProVypPrumerZaObdobi_obj s;
    s.SetProm(*items, c.previous, c.processed, P(11, 2025), P(12, 2025), P(1, 2026), P(3, 2026));
    EXPECT_EQ(s.StartPeriod(), c.start);
    EXPECT_EQ(s.EndPeriod(), c.end);
  }
  Type_PromProVypPrumerZaObdobi_obj fresh;
  EXPECT_EQ(fresh.MonthCount(), 0);
  EXPECT_EQ(fresh.StartPeriod(), P(0, 0));
  EXPECT_FALSE(fresh.IsAveragingItem(10));
}

TEST(AveragePeriodSpan, OnlyItemsMarkedACountAndAResetClearsThem) {
  auto items = AveragePeriodItems({{10, 0}, {11, 1}, {12, 2}, {96, 0}, {97, 0}, {6, 0}});
  Type_PromProVypPrumerZaObdobi_obj s;
  s.SetProm(*items, false, true, P(13, 2025), P(12, 2025), P(1, 2026), P(2, 2026));
  for (int n = 10; n <= 96; ++n) EXPECT_EQ(s.IsAveragingItem(n), n == 10 || n == 96) << n;
  s.ResetMonths();
  EXPECT_EQ(s.MonthCount(), 0);
  EXPECT_EQ(s.Month(1), P(0, 0));
  EXPECT_FALSE(s.IsAveragingItem(10));
}

// The master record needs its definition file for item 28.
struct AverageEmployee : ::testing::Test {
  void SetUp() override { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  void TearDown() override { records::FreeDfdFiles(); }
};

TEST_F(AverageEmployee, TotalsAndAveragesOverTheSpan) {
  auto items = AveragePeriodItems({{10, 0}, {11, 1}, {12, 2}, {20, 0}});
  Type_PromProVypPrumerZaObdobi_obj s;
  s.SetProm(*items, true, true, P(11, 2025), P(12, 2025), P(1, 2026), P(2, 2026));
  master::Type_Kmen_obj k;
  // The actual week of 40 hours, kept in hundredths; the legal week differs
  // and lies under the definitions' code 28, which the average does not take.
  k.m().set_i16(master::kmen_items::ActualWeeklyHours, 4000);
  k.m().set_i16(master::kmen_items::LegalWeeklyHours, 3000);
  // (month, year selector) -> (item 10, item 11, item 12, item 20, hours)
  std::map<std::pair<int, int>, std::array<double, 5>> lists = {
      {{11, 1}, {20000, 5000, 7000, 0, 100}},
      {{12, 1}, {10000, 0, 0, 5000, 100}},
      {{1, 0}, {15000, 9000, 0, 0, 150}},
      {{2, 0}, {0, 0, 0, 10000, 50}},
      // Months outside the span are never read.
      {{3, 0}, {99999, 0, 0, 0, 999}},
  };
  std::vector<std::tuple<int, int, int, int, int>> reads;
  WageListValueReader read = [&](int month, int slot, int item, int table, int year) {
    reads.emplace_back(month, slot, item, table, year);
    auto it = lists.find({month, year});
    if (it == lists.end()) return 0.0;
    if (table == 5010 && slot == 0 && item == 36) return it->second[4];
    if (table != 5008 || slot != 1) return 0.0;
    switch (item) {
      case 10: return it->second[0];
      case 11: return it->second[1];
      case 12: return it->second[2];
      case 20: return it->second[3];
      default: return 0.0;
    }
  };
  Type_KmenPromProVypPrumerZaObdobi_obj e;
  e.Compute(s, k, read, 80);
  const double amounts[] = {20000, 15000, 15000, 10000}, hours[] = {100, 100, 150, 50};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_DOUBLE_EQ(e.MonthAmount(i), amounts[i - 1]) << i;
    EXPECT_DOUBLE_EQ(e.MonthHours(i), hours[i - 1]) << i;
  }
  EXPECT_DOUBLE_EQ(e.MonthAmount(5), 0);
  EXPECT_DOUBLE_EQ(e.TotalAmount(), 60000);
  EXPECT_DOUBLE_EQ(e.TotalHours(), 400);
  EXPECT_DOUBLE_EQ(e.HourlyAverage(), 150);
  EXPECT_NEAR(e.MonthlyAverage(), 26088, 1e-6);
  EXPECT_NEAR(e.ReducedMonthlyAverage(), 20870.4, 1e-6);
  // Only the averaging items and the hours item are read, each month once.
  EXPECT_EQ(reads.size(), 4u * 3u);
  for (const auto& [month, slot, item, table, year] : reads) {
    EXPECT_TRUE((table == 5008 && slot == 1 && (item == 10 || item == 20)) ||
                (table == 5010 && slot == 0 && item == 36));
    EXPECT_EQ(year, month >= 11 ? 1 : 0);
  }

  // Computing again starts from zero; without hours the averages stay 0.
  lists = {{{11, 1}, {3000, 0, 0, 0, 0}}};
  e.Compute(s, k, read, 80);
  EXPECT_DOUBLE_EQ(e.TotalAmount(), 3000);
  EXPECT_DOUBLE_EQ(e.TotalHours(), 0);
  EXPECT_DOUBLE_EQ(e.HourlyAverage(), 0);
  EXPECT_DOUBLE_EQ(e.MonthlyAverage(), 0);
  EXPECT_DOUBLE_EQ(e.ReducedMonthlyAverage(), 0);
  EXPECT_DOUBLE_EQ(e.MonthAmount(2), 0);
  EXPECT_THROW((void)e.MonthHours(13), core::RangeError);
}

}  // namespace
