/*
 * Tests the wage structure report: its items in numbered sections, the blocks of sums per
 * department and category, the range of months and the printed pages. Values given per person and
 * month are collected by CollectSklmRows into rows of texts, one for each block or total, and the
 * print job gives each of them a page. The WageStructure tests that need data call Build first,
 * and rows and job are made from the view it holds. The last test runs report 32 through the
 * dispatcher.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/frame/ReportFrame.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/timeholiday/U_S_SKLM.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;
using WageStructureRow = std::vector<std::string>;

// The cell of item (s, i)'s caption (value: the next cell).
std::size_t CaptionCell(int s, int i) {
  // Four cells come first: the key, two texts for the department or organisation, and the
  // category. Then each item takes two cells, so item (1, 1) has its caption in cell 4 and its
  // value in 5, item (1, 2) in 6 and 7. Both numbers start at 1, and a section begins after all
  // the items of the sections before it.
  std::size_t at = 4;
  for (int t = 1; t < s; ++t) at += 2 * static_cast<std::size_t>(reports::SklmItemCount(t));
  return at + 2 * static_cast<std::size_t>(i - 1);
}
// Values may be padded, hence the trim. The row must have its full length, as the index is used
// unchecked.
std::string ValueOf(const WageStructureRow& row, int s, int i) { return core::TrimSpaces(row[CaptionCell(s, i) + 1]); }

TEST(WageStructureItems, SectionsCaptionsAndKeys) {
  int total = 0;
  for (int s = 1; s <= reports::kSklmSections; ++s) total += reports::SklmItemCount(s);
  // 142 items with two cells each and the four cells in front give the row length of 288 expected
  // further down.
  EXPECT_EQ(total, 142);
  struct Case {
    int s, i;
    const char* caption;
  };
  // (12, 9) and (13, 1) have no caption: the answer is an empty text, not an error.
  for (const Case& c : {Case{1, 1, "M10 :"}, {1, 8, "M19 :"}, {1, 9, "Mzdy celkem:"}, {3, 15, "Náhrady celkem: "},
                        {5, 10, "Odměny, podíly celkem:"}, {5, 13, "Mzdy, příplatky, náhrady, prémie, odměny celkem:"},
                        {6, 33, "M178 :"}, {6, 34, "Ostatní:"}, {7, 3, "Skladba docházky do práce:"},
                        {8, 5, "z toho TZP:"}, {8, 6, "Počty pracovníků:"}, {9, 2, "V čase:"}, {12, 7, "H21 :"},
                        {12, 8, "Neplacené volno celkem:"}, {12, 9, ""}, {13, 1, ""}})
    EXPECT_EQ(reports::SklmCaption(c.s, c.i), c.caption) << c.s << "," << c.i;
  EXPECT_EQ(reports::SklmCaptionKey(1, 1), "_Text_Odd1_Pol1");
  EXPECT_EQ(reports::SklmValueKey(12, 8), "_Hodn_Odd12_Pol8");
  // Regular items stand before the totals: section 5 has 9 and its first total is item 10, section
  // 7 has 2 and its total is item 3.
  EXPECT_EQ(reports::SklmRegularCount(5), 9);
  EXPECT_EQ(reports::SklmRegularCount(7), 2);
}

TEST(WageStructureItems, PeriodText) {
  // A range of one month shrinks to that month, and months are written with two digits.
  EXPECT_EQ(reports::SklmPeriodText(3, 3, 2026), "03 / 2026");
  EXPECT_EQ(reports::SklmPeriodText(1, 3, 2026), "01 - 03 / 2026");
  EXPECT_EQ(reports::SklmPeriodText(10, 12, 2025), "10 - 12 / 2025");
}

TEST(WageStructureBlocks, KeptInOrderAndMerged) {
  reports::TSklmValues v{};
  // One value is enough: with 10 in each block, the sum shows how many blocks were merged.
  v[1][1] = 10;
  reports::TEOLUtvarSklMzHodnoty list;
  // Six blocks come in out of order, (2, 1) and (1, 2) twice. Four remain, sorted by department
  // and then by category, and the two doubled ones hold 20.
  for (auto [d, k] : std::vector<std::pair<int, int>>{{2, 1}, {1, 2}, {1, 1}, {2, 1}, {3, 0}, {1, 2}})
    list.AddOrMerge(std::make_unique<reports::Type_UtvarSklMzHodnoty_obj>(d, k, v));
  // Stops here on a wrong count, as the loop below reads items 0 to 3.
  ASSERT_EQ(list.Count(), 4);
  const std::vector<std::tuple<int, int, double>> expected = {{1, 1, 10}, {1, 2, 20}, {2, 1, 20}, {3, 0, 10}};
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(list.GetItem(n)->Department, std::get<0>(expected[n])) << n;
    EXPECT_EQ(list.GetItem(n)->Category, std::get<1>(expected[n])) << n;
    EXPECT_EQ(list.GetItem(n)->Values[1][1], std::get<2>(expected[n])) << n;
  }
}

class WageStructure : public testsupport::recap::RecapPeriod {
 protected:
  // The asker may hold references to locals of the finished test, so it is taken out. The job was
  // made from the view and goes before it, and both go before the base fixture is torn down.
  void TearDown() override {
    (void)reports::SetReportMonthRangeAsker({});
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  // Each call replaces the view, so a reference from an earlier call is dead afterwards. The
  // months default to January to March, the range the sample company has values for.
  reports::SKLMTTableIndexFilter& Build(const std::vector<Person>& people, int first = 1, int last = 3) {
    view = std::make_unique<reports::SKLMTTableIndexFilter>();
    Fill(*view, people);
    view->FirstMonth = first;
    view->LastMonth = last;
    return *view;
  }
  std::unique_ptr<reports::SKLMTTableIndexFilter> view;
  std::unique_ptr<reports::SKLMTKovraSes> job;
};

// Repeats the whole set for each month and overwrites the month of each value, so one given there
// is lost. Three months of four values make twelve.
std::vector<Value> Months(std::initializer_list<int> months, std::vector<Value> values) {
  std::vector<Value> out;
  for (int m : months)
    for (Value v : values) {
      v.month = m;
      out.push_back(v);
    }
  return out;
}
// Appends without merging equal keys. The first list is taken by value, so the caller's own stays
// as it was.
std::vector<Value> Join(std::vector<Value> a, const std::vector<Value>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Department 1 with two categories; an employee without a department of
// the month; one who moves from department 2 to department 3.
const std::vector<Person> kWageStructureCompany = {
    {1, Join(Months({1, 2, 3}, {{"u_UtvarMes", 1}, {"KD_SkladbaMzd", 1}, {"M_MesMzd", 1000}, {"pd_EvidStav", 100}}),
             {{"h_HodCelkem", 16000, 3}, {"h_HodUkol", 4000, 3}, {"KD_StupenZPS", 2, 3}, {"KD_StupenZPS", 1, 2},
              {"pd_EvStav", 1, 3}, {"pd_EvStav", 1, 2}, {"h_SvatekSmena", 800, 3}, {"h_SvatekPresc1", 200, 3},
              {"h_Nemoc", 1600, 2}})},
    {1, Months({3}, {{"u_UtvarMes", 1}, {"KD_SkladbaMzd", 2}, {"M_Premie1", 500}})},
    {1, Months({1, 2, 3}, {{"u_UtvarMes", 0}, {"KD_SkladbaMzd", 1}, {"M_MesMzd", 99999}})},
    {2, Join(Months({1}, {{"u_UtvarMes", 2}, {"KD_SkladbaMzd", 1}, {"M_MesMzd", 2000}}),
             Months({2}, {{"u_UtvarMes", 3}, {"KD_SkladbaMzd", 1}, {"M_MesMzd", 2000}}))},
};

// The month's own u_UtvarMes decides where a value goes: the mover counts 2000 in department 2 for
// January and 2000 in department 3 for February. Months with department 0 drop out, and the 99999
// in them appears in no sum.
TEST_F(WageStructure, BlocksPerDepartmentAndCategoryWithTheirTotals) {
  const auto rows = reports::CollectSklmRows(Build(kWageStructureCompany), -1);
  std::vector<std::string> keys;
  for (const WageStructureRow& r : rows) {
    // The checks below index far into the rows, so the length is settled first.
    ASSERT_EQ(r.size(), 288u);
    keys.push_back(r[0]);
  }
  // Department 1's total after its two blocks, none for the single-category
  // departments; the category totals; the organisation.
  EXPECT_EQ(keys, (std::vector<std::string>{"1_1", "1_2", "1_C", "2_1", "3_1", "C_1", "C_2", "C_C"}));
  EXPECT_EQ(rows[0][1], "Útvar");
  EXPECT_EQ(rows[0][2], "1");
  EXPECT_EQ(rows[0][3], "Kategorie skladba mezd: 1");
  EXPECT_EQ(rows[2][2], "1 celkem");
  EXPECT_EQ(rows[5][1], "Kategorie skladba mezd: 1   celkem");
  EXPECT_EQ(rows[7][1], "Organizace");
  EXPECT_EQ(rows[7][2], "celkem");
  EXPECT_EQ(rows[0][CaptionCell(1, 1)], "M10 :");

  // row counts in the order of the keys above: 0 is 1_1, 2 the total of department 1, 5 the total
  // of category 1 and 7 the organisation.
  struct Case {
    std::size_t row;
    int s, i;
    const char* value;
  };
  // Amounts add up over the range: 3 x 1000 is 3000, with the 500 of category 2 it is 3500 for
  // department 1, and with the mover's 4000 it is 7500 for the organisation. Hours are kept in
  // hundredths: 4000 gives 40.00, 16000 less 4000 gives 120.00, 800 and 200 together give 10.00,
  // and the 1600 entered for February gives 16.00.
  for (const Case& c : std::vector<Case>{
           {0, 1, 1, "3000"}, {0, 1, 9, "3000"}, {0, 5, 11, "3000"}, {0, 5, 13, "3000"}, {0, 5, 12, "0"},
           // Three months of one registered employee: an average of one.
           {0, 8, 1, "1.00"},
           // The state at the end of the range: the last month only.
           {0, 8, 3, "1.00"}, {0, 8, 4, "1.00"}, {0, 8, 5, "1.00"},
           {0, 9, 1, "40.00"}, {0, 9, 2, "120.00"}, {0, 9, 6, "10.00"}, {0, 10, 2, "16.00"}, {0, 10, 7, "16.00"},
           {1, 4, 2, "500"}, {1, 4, 11, "500"}, {1, 5, 12, "500"}, {1, 5, 13, "500"}, {1, 1, 1, "0"},
           {2, 1, 1, "3000"}, {2, 5, 13, "3500"},
           // The mover in each month's department.
           {3, 1, 1, "2000"}, {4, 1, 1, "2000"},
           {5, 1, 1, "7000"}, {6, 4, 2, "500"},
           // Nobody's department counts nowhere, not even in the organisation.
           {7, 1, 1, "7000"}, {7, 5, 13, "7500"}, {7, 8, 1, "1.00"}})
    EXPECT_EQ(ValueOf(rows[c.row], c.s, c.i), c.value) << rows[c.row][0] << " (" << c.s << "," << c.i << ")";
}

TEST_F(WageStructure, NobodyCountedLeavesTheOrganisationAtZero) {
  // Once nobody at all, once somebody with a wage but no department for the month. Either way the
  // organisation's row is still made, and it is the only one.
  for (const auto& people : {std::vector<Person>{}, std::vector<Person>{{1, Months({3}, {{"M_MesMzd", 500}})}}}) {
    SCOPED_TRACE(people.size());
    const auto rows = reports::CollectSklmRows(Build(people), -1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "C_C");
    for (int s = 1; s <= reports::kSklmSections; ++s) {
      for (int i = 1; i <= reports::SklmItemCount(s); ++i) {
        // Sections 1 to 6 show whole amounts, the later ones two decimals.
        EXPECT_EQ(ValueOf(rows[0], s, i), s <= 6 ? "0" : "0.00") << s << "," << i;
      }
    }
  }
}

TEST_F(WageStructure, TheMonthsOfTheRange) {
  struct Case {
    const char* name;
    int processing;
    bool asker;
    int asked_first, asked_last;
    bool ok;
    int first, last;
  };
  // In the first two cases the asker would answer 2 to 2; the result 1 to 1 shows that it was not
  // used. Without an asker the range is the processing month itself, and month 13 is cut to 12. An
  // answer of -1 makes the asker return false, and SklmMonthRange then returns false as well.
  for (const Case& c : std::vector<Case>{
           {"January without a dialog", 1, true, 2, 2, true, 1, 1},
           {"month 0 without a dialog", 0, true, 2, 2, true, 1, 1},
           {"no dialog installed", 3, false, 0, 0, true, 3, 3},
           {"the chosen range", 5, true, 2, 4, true, 2, 4},
           {"the closing run stops at December", 13, false, 0, 0, true, 12, 12},
           {"cancelled", 5, true, -1, -1, false, 0, 0}}) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    if (c.asker) {
      (void)reports::SetReportMonthRangeAsker([&](int, int& from, int& to) {
        ++asked;
        from = c.asked_first;
        to = c.asked_last;
        return c.asked_first >= 0;
      });
    } else {
      (void)reports::SetReportMonthRangeAsker({});
    }
    int first = 0, last = 0;
    ASSERT_EQ(reports::SklmMonthRange(c.processing, first, last), c.ok);
    if (c.processing <= 1) {
      EXPECT_EQ(asked, 0);
    }
    // After a cancelled question there is no range to compare.
    if (!c.ok) continue;
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

TEST_F(WageStructure, APagePerBlock) {
  job = std::make_unique<reports::SKLMTKovraSes>(reports::BuildSklmLayout, Build(kWageStructureCompany));
  job->SetOutputFile(period.data_dir() + "sklm.pts");
  reports::PrepareSklmJob(*job, 2026);
  const auto pages = testsupport::RenderReportPages(*job);
  const std::string all = ::testing::PrintToString(pages);
  // One page for each of the eight rows this company gives. The lines read below keep the order of
  // those rows, so lines[2] is the total of department 1 and lines[7] the organisation.
  ASSERT_EQ(pages.size(), 8u) << all;
  for (const auto& page : pages) {
    EXPECT_TRUE(PageHas(page, "Skladba mezd a docházky do práce za období  01 - 03 / 2026")) << all;
    EXPECT_TRUE(PageHas(page, "Zkušební firma s.r.o.")) << all;
  }
  const auto lines = testsupport::recap::RenderRowLines(*job);
  ASSERT_EQ(lines.size(), 8u);
  const std::string rows = ::testing::PrintToString(lines);
  // In print the thousands are set off by a blank, 3 000, while the cell of the row holds 3000.
  for (const char* text : {"Útvar  1  Kategorie skladba mezd: 1", "M10 :  3 000", "Mzdy celkem:  3 000",
                           "Evid:  1.00", "Skladba docházky do práce:", "Neplacené volno celkem:  0.00"})
    EXPECT_TRUE(PageHas(lines[0], text)) << text << rows;
  EXPECT_TRUE(PageHas(lines[2], "Útvar  1 celkem")) << rows;
  EXPECT_TRUE(PageHas(lines[5], "Kategorie skladba mezd: 1   celkem")) << rows;
  EXPECT_TRUE(PageHas(lines[7], "Organizace  celkem")) << rows;
  EXPECT_TRUE(PageHas(lines[7], "Mzdy, příplatky, náhrady, prémie, odměny celkem:  7 500")) << rows;
}

using WageStructureRun = pel::testsupport::statistics::StatisticsRun;

// Report 32 by its number on the fixture company: the organisation's page
// at least, of the processed month.
TEST_F(WageStructureRun, ThroughTheDispatcher) {
  // The test installs no asker for the months, so the range is the processed month, March, alone.
  Start(3);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(32, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_FALSE(pages.empty()) << dialogs->texts();
  const std::string all = ::testing::PrintToString(pages);
  // The organisation's block comes last, so it is looked for on the last page.
  EXPECT_TRUE(PageHas(pages.back(), "Skladba mezd a docházky do práce za období  03 / 2026")) << all;
  EXPECT_TRUE(PageHas(pages.back(), "Organizace")) << all;
}

}  // namespace
