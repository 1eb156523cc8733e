#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/taxamounts/TaxAmounts.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/taxwithheld/U_S_DaF.h"
#include "testsupport/reports/ReportPages.h"

namespace {

namespace fs = std::filesystem;
using pel::testsupport::ReportPage;
using pel::testsupport::statistics::SheetEmployee;

struct Adjustment {
  std::uint8_t month;  // entered in
  std::int32_t id;
  std::uint16_t code;
  std::int32_t kc;
  std::uint16_t period;
};

class TaxOverpayments : public pel::testsupport::statistics::StatisticsRun {
 protected:
  // June 2026: employee 101 with tax 1000 a month (no registered state in
  // April), 102 without wage figures.
  void June() {
    SheetEmployee taxed;
    for (int m = 1; m <= 6; ++m) {
      taxed.sheet.push_back({"S_DanZeMzdy", 1000, m});
      taxed.sheet.push_back({"M_DanPoSleve", 1000, m});
      if (m != 4) taxed.sheet.push_back({"pd_EvidStav", 100, m});
    }
    Sheets(6, {taxed, SheetEmployee{}}, 1, 6);
    // Both have a wage sheet in every month so far.
    std::fstream kmen(pel::base::StartParams().GetMasterFilePath(), std::ios::in | std::ios::out | std::ios::binary);
    for (std::int32_t i = 1; i <= 2; ++i)
      for (int m = 1; m <= 6; ++m) {
        kmen.seekp(static_cast<std::streamoff>(i * pel::master::kmen::kSize + pel::master::kmen::MZLPOSNENUL_A.offset +
                                               4 * (m - 1)));
        for (int b = 0; b < 4; ++b) kmen.put(static_cast<char>((i >> (8 * b)) & 0xFF));
      }
    ASSERT_TRUE(kmen.good());
  }
  static void Write(const std::vector<Adjustment>& adjustments) {
    pel::payrolldata::TExtObjectListDanFin list;
    ASSERT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    for (const Adjustment& a : adjustments) {
      auto r = std::make_unique<pel::payrolldata::Type_DanFin_obj>();
      r->Mes = a.month;
      r->ID_Zam = a.id;
      r->KodOdch = a.code;
      r->Kc = a.kc;
      r->Obdobi = a.period;
      list.Add(std::move(r));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  // February: 101's advance corrected by -500 and his rebate by +200;
  // March: 102's settlement refund -300 and last year's bonus +100; April:
  // 101's correction +50; May: 101's bonus corrected by -80; August lies
  // after the processed month.
  static std::vector<Adjustment> Year() {
    return {{2, 101, 223, -500, 0}, {2, 101, 248, 200, 2},     {3, 102, 250, -300, 99},
            {3, 102, 246, 100, 2025}, {4, 101, 223, 50, 0}, {5, 101, 106, -80, 5}, {8, 102, 223, 77, 0}};
  }
  bool Said(const std::string& text) const { return dialogs->texts().find(text) != std::string::npos; }

  static std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
  }
  // The words of the line of the grid (the last page) that starts with
  // `first`.
  static std::vector<std::string> LineOf(const std::vector<ReportPage>& pages, const std::string& first) {
    if (pages.empty()) return {};
    for (const auto& l : pages.back()) {
      const auto w = Words(l);
      if (!w.empty() && w[0] == first) return w;
    }
    return {};
  }
  static std::vector<std::vector<std::string>> LinesWith(const std::vector<ReportPage>& pages,
                                                          const std::string& text) {
    std::vector<std::vector<std::string>> out;
    for (const auto& p : pages)
      for (const auto& l : p)
        if (l.find(text) != std::string::npos) out.push_back(Words(l));
    return out;
  }
};

// Both reports of number 5 through the dispatcher over the same period:
// the adjustment rows with their period labels and their month and year
// sums, then the grid of the months.
TEST_F(TaxOverpayments, BothReportsFromTheDispatcher) {
  June();
  Write(Year());
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(5, &shown);
  ASSERT_EQ(shown, 2) << dialogs->texts();

  // The list: one row per record, in the months they were entered.
  EXPECT_TRUE(LinesWith(pages, "Přeplatky / nedoplatky daně pro vyúčtování").size() >= 1)
      << ::testing::PrintToString(pages);
  EXPECT_FALSE(LinesWith(pages, "za zdaňovací období 2026").empty());
  const auto refund = LinesWith(pages, "RZD");
  ASSERT_EQ(refund.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_EQ(refund[0].back(), "RZD");
  EXPECT_EQ(refund[1][refund[1].size() - 2], "oprava");
  EXPECT_TRUE(LinesWith(pages, "77").empty()) << "August is after the processed month";
  // February's sums: -500 overpaid in kind 1, 200 underpaid in kind 2;
  // the year's after them add March and April.
  const auto over = LinesWith(pages, "Celkem přeplatky");
  const auto under = LinesWith(pages, "Celkem nedoplatky");
  ASSERT_EQ(over.size(), 5u) << ::testing::PrintToString(pages);  // four months and the year
  ASSERT_EQ(under.size(), 5u);
  const auto tail = [](const std::vector<std::string>& w) {
    return std::vector<std::string>(w.end() - 6, w.end());
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(tail(over[0]), (V{"-500", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(tail(under[0]), (V{"0", "200", "0", "0", "0", "0"}));
  EXPECT_EQ(tail(over[1]), (V{"0", "0", "0", "0", "-300", "0"}));
  EXPECT_EQ(tail(under[1]), (V{"0", "0", "0", "0", "0", "100"}));
  EXPECT_EQ(tail(under[2]), (V{"50", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(tail(over[3]), (V{"0", "0", "0", "-80", "0", "0"}));
  EXPECT_EQ(tail(over[4]), (V{"-500", "0", "0", "-80", "-300", "0"}));
  EXPECT_EQ(tail(under[4]), (V{"50", "200", "0", "0", "0", "100"}));

  // The grid: per month the computed advance, the corrections of earlier
  // years, what was paid, refunds, bonus and the adjustments (the month's
  // number and the count stand in columns too narrow for the test's text
  // lines; the count is checked on the view below).
  using W = std::vector<std::string>;
  EXPECT_EQ(LineOf(pages, "01"), (W{"01", "1000", "0", "1000", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                    "0"}));
  EXPECT_EQ(LineOf(pages, "02"), (W{"02", "1000", "300", "1000", "0", "0", "0", "0", "0", "-500", "200", "0", "0",
                                    "-500", "200"}));
  EXPECT_EQ(LineOf(pages, "03"), (W{"03", "1000", "200", "1000", "300", "-100", "0", "0", "0", "0", "0", "0", "0",
                                    "0", "0"}));
  EXPECT_EQ(LineOf(pages, "04"), (W{"04", "1000", "-50", "1000", "0", "0", "0", "0", "0", "0", "50", "0", "0", "0",
                                    "50"}));
  EXPECT_EQ(LineOf(pages, "05"), (W{"05", "1000", "-80", "1000", "0", "0", "0", "-80", "0", "0", "0", "-80", "0",
                                    "0", "0"}));
  EXPECT_EQ(LineOf(pages, "07"), (W{"07"})) << "months after June stay empty";
  EXPECT_EQ(LineOf(pages, "Úhrn"), (W{"Úhrn", "6000", "370", "6000", "300", "-100", "0", "-80", "0", "-500", "250",
                                      "-80", "0", "-500", "250"}));

  // Counted: who has a sheet and a registered state or taxable income.
  // Nobody in April, though an adjustment exists; 102 never.
  auto view = pel::reports::NewTaxOverpaymentView(2);
  ASSERT_TRUE(view->LoadTaxPayments());
  const auto months = pel::reports::SumTaxStatementBasis(*view);
  const int counted[] = {1, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0};
  for (int m = 0; m < 12; ++m) EXPECT_EQ(months[static_cast<std::size_t>(m)].employees, counted[m]) << m + 1;
  const auto table = pel::reports::daf::BasisTable(months, view->LastMonth);
  EXPECT_EQ(table[1][3], "       0");
  EXPECT_EQ(table[1][12], "") << "the count has no total";
  EXPECT_EQ(table[2][12], "    6000");
}

// Without adjustments the list says so and the grid still comes; without
// the wage-list file the grid stops with its message.
TEST_F(TaxOverpayments, WhatIsMissingStopsOnlyItsOwnReport) {
  June();
  int shown = 0;
  auto pages = pel::testsupport::RunReportPages(5, &shown);
  EXPECT_TRUE(Said("Pro sestavu Přeplatky/nedoplatky daně nejsou žádná data k dispozici")) << dialogs->texts();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(LineOf(pages, "Úhrn").size(), 15u) << ::testing::PrintToString(pages);

  Write(Year());
  dialogs->clear();
  fs::remove(pel::base::StartParams().GetWageListFilePath(false));
  pages = pel::testsupport::RunReportPages(5, &shown);
  EXPECT_TRUE(Said("Neexistuje soubor mzdových listů. Sestava nebude vytvořena.")) << dialogs->texts();
  EXPECT_EQ(shown, 1) << "the list still runs";
  EXPECT_FALSE(LinesWith(pages, "RZD").empty());
}

TEST(TaxOverpaymentLabels, PeriodOfAnAdjustment) {
  using pel::reports::daf::PeriodLabel;
  EXPECT_EQ(PeriodLabel(0, 2026), "");
  EXPECT_EQ(PeriodLabel(2025, 2026), "oprava RZD");
  EXPECT_EQ(PeriodLabel(99, 2026), "RZD");
  EXPECT_EQ(PeriodLabel(4, 2026), "04.");
}

}  // namespace
