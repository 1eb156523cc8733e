#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "printtemplates/KovraSes.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/wages/tests/paid_wages_fixture.h"
#include "reports/wages/U_S_SaRm.h"
#include "testsupport/reports/ReportPages.h"

using namespace pel;

namespace paid_wages_by_month_test {

using pel::testsupport::PageHas;

using PaidWagesView = testsupport::paidwages::PaidWagesPeriod<reports::sarm::TTPlusWTableIndexFilter>;
using testsupport::paidwages::Employee;
using testsupport::paidwages::Figures;
using testsupport::paidwages::Item;

TEST_F(PaidWagesView, TheGrossWageTakesItsItemsOfAMonthWithASheetOnly) {
  struct Case {
    int item;
    bool counted;
  };
  const std::vector<Case> cases = {{10, true},  {35, true},  {70, true},  {74, true},  {75, true},  {76, true},
                                   {79, true},  {86, true},  {87, true},  {90, true},  {93, true},  {9, false},
                                   {71, false}, {73, false}, {77, false}, {78, false}, {80, false}, {85, false},
                                   {88, false}, {89, false}, {91, false}, {92, false}, {94, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Month 3 has a sheet, month 4 carries the same amount without one.
    Build({{1, 1, {3}, {Item(c.item, 250, 3), Item(c.item, 400, 4)}}}, 4);
    master::Type_Kmen_obj& e = *view->EOLKmen->RecordAt(0, -1);
    EXPECT_EQ(reports::PaidGrossWage(e, 3), c.counted ? 250 : 0);
    EXPECT_EQ(reports::PaidGrossWage(e, 4), 0);
  }
}

TEST(PaidWages, AnAverageHalvesToTheEvenCrown) {
  struct Case {
    double total, months;
    std::int64_t average;
  };
  for (const Case& c : {Case{10001, 4, 2500}, Case{2003, 2, 1002}, Case{2001, 2, 1000}, Case{0, 0, 0},
                        Case{500, 0, 0}, Case{-3, 2, -2}})
    EXPECT_EQ(reports::PaidWageAverage(c.total, c.months), c.average) << c.total << " / " << c.months;
}

TEST_F(PaidWagesView, TheAverageCountsTheMonthsWithASheetAndLaterMonthsPrintZero) {
  // Joined in March, reported in June; July is already on the sheet file.
  Build({{1, 1, {3, 4, 5, 6, 7},
          {Item(10, 1000, 3), Item(10, 2000, 4), Item(10, 3000, 5), Item(10, 4001, 6), Item(10, 9999, 7)}}},
        6);
  const std::vector<std::string> months = {"0", "0", "1000", "2000", "3000", "4001", "0", "0", "0", "0", "0", "0"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(Cell(0, 60000 + m), months[static_cast<std::size_t>(m - 1)]) << m;
  EXPECT_EQ(Cell(0, 60013), "2500");
  EXPECT_EQ(Cell(0, 61013), "2500");
  EXPECT_EQ(Cell(0, 63013), "2500");
}

// Category 1: A (department 1, four months of 1 000), B (department 1, one
// month of 3 000); category 2: C (department 1 again, 500 in month 2),
// D (department 2, 700 in months 1 and 2).
const std::vector<Employee> kPaidWagesByMonthCompany = {
    {1, 1, {1, 2, 3, 4}, {Item(10, 1000, 1), Item(10, 1000, 2), Item(10, 1000, 3), Item(10, 1000, 4)}},
    {1, 1, {4}, {Item(10, 3000, 4)}},
    {1, 2, {2}, {Item(10, 500, 2)}},
    {2, 2, {1, 2}, {Item(10, 700, 1), Item(10, 700, 2)}},
};

TEST_F(PaidWagesView, SumsAndAveragesOfDepartmentCategoryAndOrganisation) {
  Build(kPaidWagesByMonthCompany, 4);
  struct Expect {
    int row;
    const char *dept_m4, *dept_avg, *cat_m2, *cat_avg, *total_m2, *total_avg;
  };
  // The department's average is its wages over its employee-months (7 000
  // over 5), not the mean of the employees' averages (2 000). C's
  // department is another group than A's and B's although its number is the
  // same: it lies in another category.
  const std::vector<Expect> expected = {{0, "1000", "1000", "1000", "1000", "1000", "1000"},
                                        {1, "4000", "1400", "1000", "1400", "1000", "1400"},
                                        {2, "0", "500", "500", "500", "1500", "1250"},
                                        {3, "0", "700", "1200", "633", "2200", "1112"}};
  for (const std::vector<int>& order : {std::vector{0, 1, 2, 3}, std::vector{3, 2, 2, 0, 1}, std::vector{0, 1, 2, 3}})
    for (int row : order) {
      const Expect& x = expected[static_cast<std::size_t>(row)];
      SCOPED_TRACE(row);
      EXPECT_EQ(Cell(row, 61004), x.dept_m4);
      EXPECT_EQ(Cell(row, 61013), x.dept_avg);
      EXPECT_EQ(Cell(row, 62002), x.cat_m2);
      EXPECT_EQ(Cell(row, 62013), x.cat_avg);
      EXPECT_EQ(Cell(row, 63002), x.total_m2);
      EXPECT_EQ(Cell(row, 63013), x.total_avg);
    }
}

TEST_F(PaidWagesView, OrderedByCategoryDepartmentAndName) {
  Build({{2, 1, {1}, {}, "Novák"},
         {1, 2, {1}, {}, "Adam"},
         {1, 1, {1}, {}, "Čech"},
         {1, 1, {1}, {}, "Cibulka"},
         {1, 1, {1}, {}, "  Chalupa"}},
        1);
  reports::SortByCategoryDepartmentName(*view->EOLKmen, -1);
  std::vector<std::string> names;
  for (int i = 0; i < view->EOLKmen->Count(); ++i)
    names.push_back(view->EOLKmen->RecordAt(i, -1)->ItemTextByCode(reports::kPaidWagesNameCode, 0));
  // Czech order: C, Č, then Ch after H; the leading blanks do not count.
  EXPECT_EQ(names, (std::vector<std::string>{"Cibulka", "Čech", "Chalupa", "Novák", "Adam"}));
}

TEST_F(PaidWagesView, EachCategoryAndDepartmentOnItsOwnPageWithFootersEqualToTheRows) {
  Build(kPaidWagesByMonthCompany, 4);
  job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaidWagesByMonthLayout, *view);
  job->SetOutputFile(period.data_dir() + "sarm.pts");
  reports::PreparePaidWagesByMonthJob(*job, 2026, 4);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const auto pages = testsupport::RenderReportPages(*job);
    const std::string all = ::testing::PrintToString(pages);
    ASSERT_EQ(pages.size(), 3u) << all;
    // In the page's text every heading is whole: the average's follows the
    // twelfth month after a blank, the category's number its caption.
    for (const char* text : {"Přehled vyplacených mezd za rok 2026 dle měsíců",
                             "Hrubá mzda za jednotlivé měsíce do 4.měsíce 2026", "Příjmení a jméno ZáklPlat OsOhod",
                             "11.", "12. Průměr", "Kategorie : 1 Útvar : 1"})
      EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
    EXPECT_TRUE(PageHas(pages[2], "Celkem organizace")) << all;
    // The organisation's line: months 1-12 and the average.
    std::vector<long long> total;
    std::vector<long long> rows(12, 0);
    for (const auto& page : pages)
      for (const std::string& line : page) {
        const std::vector<long long> f = Figures(line);
        if (line.find("Celkem organizace") != std::string::npos) total = f;
        // An employee's line: base pay, evaluation, twelve months, average.
        if (f.size() == 15)
          for (std::size_t m = 0; m < 12; ++m) rows[m] += f[m + 2];
      }
    EXPECT_EQ(total, (std::vector<long long>{1700, 2200, 1000, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 1112})) << all;
    total.resize(12);
    EXPECT_EQ(total, rows) << all;
  }
}

}  // namespace paid_wages_by_month_test

namespace paid_wages_by_month_run_test {

using pel::testsupport::PageHas;
using testsupport::paidwages::Figures;

using PaidWagesRun = testsupport::statistics::StatisticsRun;

TEST_F(PaidWagesRun, BothOverviewsRunByTheirNumbers) {
  struct Case {
    int number;
    const char* title;
  };
  for (const Case& c : {Case{138, "Přehled vyplacených mezd za rok 2026 dle měsíců"},
                        Case{139, "Přehled vyplacených mezd za rok 2026 dle čtvrtlet"}}) {
    SCOPED_TRACE(c.number);
    Sheets(4, {{1, {{"M_MesMzd", 1000, 1}}, {}}, {2, {{"M_MesMzd", 2000, 2}}, {}}}, 1, 4);
    const auto pages = testsupport::RunReportPages(c.number);
    ASSERT_FALSE(pages.empty()) << dialogs->texts();
    EXPECT_TRUE(PageHas(pages[0], c.title)) << ::testing::PrintToString(pages);
  }
}

// Run by their numbers, both overviews stop at the company's month: a sheet
// of a later month is neither printed nor summed.
TEST_F(PaidWagesRun, BothOverviewsStopAtTheCompanysMonth) {
  struct Case {
    int number;
    std::vector<long long> organisation;
  };
  // 138: months 1 to 12, the average; 139: the base pay, the evaluation,
  // each quarter's gross wage and average, the year's.
  for (const Case& c : {Case{138, {1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000}},
                        Case{139, {0, 0, 1000, 1000, 0, 0, 0, 0, 0, 0, 1000, 1000}}}) {
    SCOPED_TRACE(c.number);
    // The master record points at the sheet in months 1 and 2.
    master::Field first = master::kmen::MZLPOSNENUL_A, second = master::kmen::MZLPOSNENUL_A;
    first.offset = static_cast<std::uint16_t>(first.offset + first.elem * (1 - first.first));
    second.offset = static_cast<std::uint16_t>(second.offset + second.elem * (2 - second.first));
    Sheets(1, {{1, {{"M_MesMzd", 1000, 1}, {"M_MesMzd", 2000, 2}}, {{first, 1}, {second, 1}}}}, 1, 1);
    const auto pages = testsupport::RunReportPages(c.number);
    ASSERT_FALSE(pages.empty()) << dialogs->texts();
    std::vector<long long> total;
    for (const std::string& line : pages[0])
      if (line.find("Celkem organiz") != std::string::npos) total = Figures(line);
    EXPECT_EQ(total, c.organisation) << ::testing::PrintToString(pages);
  }
}

TEST_F(PaidWagesRun, WithoutThePayrollSheetFileNothingIsBuilt) {
  std::size_t told = 0;
  for (int number : {138, 139, 140}) {
    SCOPED_TRACE(number);
    Sheets(4, {{1, {{"M_MesMzd", 1000, 1}}, {}}}, 1, 4);
    std::filesystem::remove(base::StartParams().GetWageListFilePath(false));
    int shown = 0;
    EXPECT_TRUE(testsupport::RunReportPages(number, &shown).empty());
    EXPECT_EQ(shown, 0);
    // Each run says so once more.
    const std::string texts = dialogs->texts();
    std::size_t count = 0;
    for (auto at = texts.find("Neexistuje soubor mzdových listů"); at != std::string::npos;
         at = texts.find("Neexistuje soubor mzdových listů", at + 1))
      ++count;
    EXPECT_EQ(count, ++told) << texts;
  }
}

}  // namespace paid_wages_by_month_run_test
