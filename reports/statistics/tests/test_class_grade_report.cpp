#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/U_S_PTS.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

namespace cg = pel::reports::classgrade;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;
using Cells = std::vector<std::string>;

// A month at a class and grade with the monthly wage and the converted
// headcount (hundredths); the other values of the month follow.
std::vector<Value> ClassGradeReportMonth(int month, int tariff_class, int grade, int wage, int heads, std::vector<Value> more = {}) {
  std::vector<Value> v = {
      {"pd_TarifTrida", tariff_class}, {"pd_TarifSt", grade}, {"M_MesMzd", wage}, {"pd_PrepStav", heads}};
  v.insert(v.end(), more.begin(), more.end());
  for (Value& x : v) x.month = month;
  return v;
}

std::vector<Value> Months(std::initializer_list<std::vector<Value>> parts) {
  std::vector<Value> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Three employees over months 1 to 3.
std::vector<Person> Company() {
  // Each month of the first: the state body's reward (49) is only in set B,
  // the agreement's reward (60) only in set A; the personal evaluation and
  // a bonus are in both.
  const std::vector<Value> extra = {{"M_OdmStatOrg", 700}, {"M_OdmDohCinn", 300}, {"M_MOsOhod", 1000},
                                    {"M_Premie1", 500}};
  return {
      {1, Months({ClassGradeReportMonth(1, 2, 3, 20000, 100, extra), ClassGradeReportMonth(2, 2, 3, 20000, 100, extra),
                  ClassGradeReportMonth(3, 2, 3, 20000, 100, extra)})},
      // No class and grade in month 1 (counted under 20, printed "0"); in
      // month 3 a class above 20.
      {1, Months({ClassGradeReportMonth(1, 0, 0, 10000, 50), ClassGradeReportMonth(2, 2, 3, 12000, 50), ClassGradeReportMonth(3, 21, 3, 8000, 50)})},
      // A class above the variant-2 table.
      {2, ClassGradeReportMonth(3, 13, 5, 9000, 100)},
  };
}

// The cells of a printed line: texts apart by two spaces or more.
Cells CellsOf(const std::string& line) {
  Cells cells;
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    const std::size_t gap = line.find("  ", at);
    cells.push_back(line.substr(at, gap == std::string::npos ? std::string::npos : gap - at));
    at = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
  }
  return cells;
}

bool HasLine(const std::vector<pel::testsupport::ReportPage>& pages, const Cells& cells) {
  for (const auto& page : pages)
    for (const auto& line : page)
      if (CellsOf(line) == cells) return true;
  return false;
}

class ClassGradeReport : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  cg::PrTarStTTableIndexFilter& Build(const std::vector<Person>& people, int variant, int first, int last) {
    view = std::make_unique<cg::PrTarStTTableIndexFilter>();
    Fill(*view, people);
    view->Variant = variant;
    view->FirstMonth = first;
    view->LastMonth = last;
    if (variant == 1) view->GatherFundsByClassGrade(-1);
    if (variant == 2) view->GatherHeadcountByClassGrade(-1);
    return *view;
  }
  std::vector<pel::testsupport::ReportPage> Render() {
    job = std::make_unique<cg::PrTarStTKovraSes>(cg::BuildWageFundsByClassGradeLayout, *view);
    job->SetOutputFile(period.data_dir() + "classes.pts");
    EXPECT_TRUE(cg::PrepareWageFundsByClassGradeJob(*job, 2026));
    return pel::testsupport::RenderReportPages(*job);
  }
  std::unique_ptr<cg::PrTarStTTableIndexFilter> view;
  std::unique_ptr<cg::PrTarStTKovraSes> job;
};

}  // namespace

// By hand over months 1-3 (m = 3), paid wages of set B: class 2 grade 3
// holds the first employee's three months (3.00 head-months, 3 × 20700
// paid, 3 × 1000 evaluation, 3 × 500 bonuses) and the second's month 2
// (0.50, 12000); class 13 grade 5 9000 over 1.00; the month without class
// and grade counts under 20 and prints "0"; class 21 drops its month. With
// P124 65 the paid wages are set A: 3 × 20300 + 12000.
TEST_F(ClassGradeReport, FundsByClassAndGradeWithEitherSetOfPaidWages) {
  struct Case {
    const char* p124;
    std::vector<Cells> rows;
  };
  const Case cases[] = {
      {"0",
       {{"2", "3", "1.17", "74100", "3000", "1500", "78600", "1.67", "93100", "3000", "1500", "97600"},
        {"13", "5", "0.33", "9000", "0", "0", "9000", "1.67", "93100", "3000", "1500", "97600"},
        {"0", "0", "0.17", "10000", "0", "0", "10000", "1.67", "93100", "3000", "1500", "97600"}}},
      {"65",
       {{"2", "3", "1.17", "72900", "3000", "1500", "77400", "1.67", "91900", "3000", "1500", "96400"},
        {"13", "5", "0.33", "9000", "0", "0", "9000", "1.67", "91900", "3000", "1500", "96400"},
        {"0", "0", "0.17", "10000", "0", "0", "10000", "1.67", "91900", "3000", "1500", "96400"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p124);
    Set("P124", c.p124);
    Build(Company(), 1, 1, 3);
    EXPECT_EQ(cg::ClassGradeRows(view->Tables, 1, 3), c.rows);
  }
}

// Variant 2: a line per grade 1 to 12, a column per class 1 to 12, the
// class totals on every line; the months without class or grade and those
// of class 13 or 21 drop out.
TEST_F(ClassGradeReport, HeadcountTableOfTwelveGradesAndClasses) {
  Build(Company(), 2, 1, 3);
  const auto rows = cg::ClassGradeRows(view->Tables, 2, 3);
  ASSERT_EQ(rows.size(), 12u);
  for (int g = 1; g <= 12; ++g) {
    SCOPED_TRACE(g);
    const Cells& row = rows[static_cast<std::size_t>(g - 1)];
    ASSERT_EQ(row.size(), 25u);
    EXPECT_EQ(row[0], std::to_string(g));
    for (int k = 1; k <= 12; ++k) {
      EXPECT_EQ(row[static_cast<std::size_t>(k)], k == 2 && g == 3 ? "1.17" : "0.00") << k;
      EXPECT_EQ(row[static_cast<std::size_t>(12 + k)], k == 2 ? "1.17" : "0.00") << k;
    }
  }
  // Another variant collects nothing.
  EXPECT_TRUE(cg::ClassGradeRows(view->Tables, 3, 3).empty());
}

// With P124 80 the class and grade are the master's whatever the month's
// wage list says; a class or grade that does not fit a byte stops the run.
TEST_F(ClassGradeReport, ClassAndGradeFromTheMasterAndValuesOutOfRange) {
  Set("P124", "80");
  Build({{1, ClassGradeReportMonth(3, 2, 3, 20000, 100), {{"Y4a", "4"}, {"Y4b", "6"}}}}, 1, 3, 3);
  auto rows = cg::ClassGradeRows(view->Tables, 1, 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "4");
  EXPECT_EQ(rows[0][1], "6");
  EXPECT_EQ(rows[0][3], "20000");
  Set("P124", "0");
  EXPECT_THROW(Build({{1, ClassGradeReportMonth(3, 2, 300, 20000, 100)}}, 1, 3, 3), std::exception);
  EXPECT_THROW(Build({{1, ClassGradeReportMonth(3, 256, 3, 20000, 100)}}, 2, 3, 3), std::exception);
  EXPECT_EQ(cg::TariffCell(0), 20);
  EXPECT_EQ(cg::TariffCell(255), 255);
}

// The printed forms: the lines of the classes and grades with the
// organisation's totals, and the table with its class headings and totals.
TEST_F(ClassGradeReport, ThePrintedPages) {
  Build(Company(), 1, 1, 3);
  auto pages = Render();
  const Cells funds[] = {
      {"Přehled mzdových prostředků dle tarifních tříd a tarifních stupňů"},
      {"za období 01. - 03.2026"},
      {"2", "3", "1.17", "74 100", "3 000", "1 500", "78 600"},
      {"0", "0", "0.17", "10 000", "0", "0", "10 000"},
      {"Organizace celkem", "1.67", "93 100", "3 000", "1 500", "97 600"},
  };
  for (const Cells& c : funds) EXPECT_TRUE(HasLine(pages, c)) << ::testing::PrintToString(c) << ::testing::PrintToString(pages);
  ASSERT_FALSE(pages.empty());
  for (const char* heading : {"Vyplacené ZP", "Osobní ohod.", "Mzdy celkem"})
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], heading)) << heading;

  // "stupeň" and "Celkem" run past the table's narrow first column, whole.
  Build(Company(), 2, 1, 3);
  pages = Render();
  Cells headings{"stupeň"}, grade3{"3"}, totals;
  for (int k = 1; k <= 12; ++k) {
    headings.push_back(std::to_string(k) + ".");
    grade3.push_back(k == 2 ? "1.17" : "0.00");
    if (k > 2) totals.push_back("0.00");
  }
  // The first figures move on after the caption, a blank before each.
  totals.insert(totals.begin(), "Celkem 0.00 1.17");
  for (const Cells& c : {headings, grade3, totals})
    EXPECT_TRUE(HasLine(pages, c)) << ::testing::PrintToString(c) << ::testing::PrintToString(pages);
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "třídy :"));
}

namespace {

struct ClassGradeRunCase {
  int variant;
  std::uint8_t p124;
  std::vector<Cells> lines;
};

class ClassGradeRun : public pel::testsupport::statistics::StatisticsRun,
                      public ::testing::WithParamInterface<ClassGradeRunCase> {
 protected:
  void TearDown() override {
    pel::base::StartParams().SetActionParameter(0);
    StatisticsRun::TearDown();
  }
  // Over months 1 and 2: the first employee at class 1 grade 2 with the
  // state body's reward (set B) and the agreement's reward (set A) in
  // month 2; the second at class 1 grade 2 in month 1 and class 3 grade 1
  // in month 2; the third cancelled.
  void Company() {
    namespace km = pel::master::kmen;
    std::vector<Value> first = Months({ClassGradeReportMonth(1, 1, 2, 18000, 100), ClassGradeReportMonth(2, 1, 2, 18000, 100)});
    first.insert(first.end(), {{"M_OdmStatOrg", 700, 2}, {"M_OdmDohCinn", 300, 2}});
    Sheets(2,
           {{1, first},
            {2, Months({ClassGradeReportMonth(1, 1, 2, 6000, 50), ClassGradeReportMonth(2, 3, 1, 7000, 50)})},
            {2, ClassGradeReportMonth(2, 1, 2, 99000, 100), {{km::EINDIKACEZRUSENEVETY, 1}}}},
           1, 2);
  }
};

}  // namespace

// Report 62 by its number: variant 1 sums the employee-months of the range
// by class and grade, the paid wages of set B, of set A with P124 65;
// variant 2 prints the table of headcounts.
TEST_P(ClassGradeRun, ByItsNumberOverTheWageSheets) {
  const ClassGradeRunCase& c = GetParam();
  Company();
  PutParameterByte("RUZNAVERZEOSTSES", c.p124);  // P124
  pel::base::StartParams().SetActionParameter(c.variant);
  dialogs->clear();
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(62, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  for (const Cells& line : c.lines)
    EXPECT_TRUE(HasLine(pages, line)) << ::testing::PrintToString(line) << ::testing::PrintToString(pages);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ClassGradeRun,
    ::testing::Values(
        ClassGradeRunCase{1,
                          0,
                          {{"1", "2", "1.25", "42 700", "0", "0", "42 700"},
                           {"3", "1", "0.25", "7 000", "0", "0", "7 000"},
                           {"Organizace celkem", "1.50", "49 700", "0", "0", "49 700"}}},
        ClassGradeRunCase{1,
                          65,
                          {{"1", "2", "1.25", "42 300", "0", "0", "42 300"},
                           {"Organizace celkem", "1.50", "49 300", "0", "0", "49 300"}}},
        ClassGradeRunCase{
            2, 0, {{"2", "1.25", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}}}));

using ClassGradeChecks = pel::testsupport::statistics::StatisticsRun;

// Without the period's wage-sheet file the report says so; a variant other
// than 1 and 2 finds nobody.
TEST_F(ClassGradeChecks, NoWageSheetsAndAnUnknownVariant) {
  Start();
  EXPECT_TRUE(pel::testsupport::RunReportPages(62).empty());
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.");
  Sheets(2, {{1, ClassGradeReportMonth(2, 1, 2, 18000, 100)}}, 1, 2);
  pel::base::StartParams().SetActionParameter(3);
  dialogs->clear();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(62, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Sestavě nevyhovuje ani jeden zaměstnanec"), std::string::npos) << dialogs->texts();
  pel::base::StartParams().SetActionParameter(0);
}
