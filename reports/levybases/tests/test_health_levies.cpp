/*
 * Checks the health levy reports 43 (by insurer) and 73 (by cost centre and insurer) at three
 * depths: the filter's amounts and row items, the rendered lines, and runs started by report
 * number. Tests on HealthLevyView first call Build, which fills the shared view with people for
 * March 2026, then question that view directly or let Figures render it through the shared job.
 * Figures does not rebuild the view, so it must be given the report that Build was given.
 * HealthLevyRun tests use neither member and judge a run by its shown count, its page text and the
 * dialogs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "reports/levybases/U_S_PZP.h"
#include "reports/levybases/tests/levybases_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"

namespace {

using namespace pel;
using namespace pel::reports::levybases;
using pel::testsupport::recap::Person;

class HealthLevyView : public testsupport::levybases::LevyPeriod {
 protected:
  // The job was created over *view, so it is dropped first, and both go before the base fixture
  // takes its period down.
  void TearDown() override {
    job.reset();
    view.reset();
    LevyPeriod::TearDown();
  }
  // Replaces the view, so a reference kept from an earlier Build in the same test is dead. Month
  // and Year are set by hand and agree with the 03/2026 that the title checks look for.
  THealthLevyFilter& Build(THealthLevyReport report, const std::vector<Person>& people) {
    view = std::make_unique<THealthLevyFilter>(report);
    view->Month = 3;
    view->Year = 2026;
    Fill(*view, people);
    return *view;
  }
  // The lines of the rendered report with their trailing figures.
  std::vector<std::vector<long long>> Figures(THealthLevyReport report, std::vector<std::string>* texts = nullptr) {
    job = printtemplates::TExtKovraSes::CreateWithFilter(
        report == THealthLevyReport::kByInsurer43 ? BuildHealthLevyLayout43 : BuildHealthLevyLayout73, *view);
    job->SetOutputFile(period.data_dir() + "pzp.pts");
    PrepareHealthLevyJob(*job, *view);
    const auto pages = testsupport::recap::RenderRowLines(*job);
    std::vector<std::vector<long long>> out;
    for (const auto& page : pages)
      for (const std::string& line : page) {
        // Collected ahead of the filter below, so that titles and column headings stay searchable
        // although they are not figure lines.
        if (texts) texts->push_back(line);
        auto f = testsupport::recap::TrailingFigures(line);
        // Four is the shortest line wanted: a centre's subtotal in report 73 has only base,
        // employer, employees and total. A line with a slash, such as a title with 03/2026, is
        // dropped however many figures it ends with.
        if (f.size() >= 4 && line.find('/') == std::string::npos) out.push_back(std::move(f));
      }
    return out;
  }
  std::unique_ptr<THealthLevyFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// `withheld` stands before `employee_part`, so a test that wants only the latter has to pass a 0
// between them. The defaults describe an employee with nothing withheld and no concurrent job.
Person HealthLeviesInsured(const char* centre, const char* insurer, std::int32_t base, std::int32_t withheld = 0,
               std::int32_t employee_part = 0, const char* concurrent = "0") {
  return {1,
          {{"M_ZaklPojZdrav", base}, {"M_ZaklZPPrac", employee_part}, {"S_ZdrPoj", withheld}},
          {{"Y59b", centre}, {"Y65c", insurer}, {"Y3j", concurrent}}};
}

TEST_F(HealthLevyView, QuantitiesOfAnEmployee) {
  struct Case {
    std::int32_t a, w;
    std::array<std::int64_t, 5> by_insurer;
  };
  // The five amounts are base, premium, employer's part, employee's part and total. For 10001 the
  // premium is 13.5 %, 1350.135, rounded up to 1351; the employee's 4.5 %, 450.045, goes up to
  // 451; the employer bears the difference, 900. Rounding the employer's 9 % by itself would give
  // 901 and break the sum.
  for (const Case& c : {Case{30000, 0, {30000, 4050, 2700, 1350, 4050}}, Case{10001, 0, {10001, 1351, 900, 451, 1351}},
                        // The employee pays the whole premium of his base.
                        Case{10000, 10000, {10000, 1350, 0, 1350, 1350}}}) {
    Build(THealthLevyReport::kByInsurer43, {HealthLeviesInsured("1", "111", c.a, 0, c.w)});
    EXPECT_EQ(view->QuantitiesOf(*view->EOLKmen->RecordAt(0, -1)), c.by_insurer) << c.a;
  }
}

// A concurrent job keeps an employee out of report 43 but not out of report 73, while insurer 0
// keeps him out of both.
TEST_F(HealthLevyView, WhoIsInEachReport) {
  struct Case {
    const char *insurer, *concurrent;
    bool in43, in73;
  };
  for (const Case& c : {Case{"111", "0", true, true}, Case{"111", "1", false, true}, Case{"0", "0", false, false}}) {
    // The view is built for report 43 in all cases; what decides the outcome is the report handed
    // to HealthLevyEmployeeTest.
    Build(THealthLevyReport::kByInsurer43, {HealthLeviesInsured("1", c.insurer, 100, 0, 0, c.concurrent)});
    master::Type_Kmen_obj& e = *view->EOLKmen->RecordAt(0, -1);
    EXPECT_EQ(HealthLevyEmployeeTest(e, THealthLevyReport::kByInsurer43), c.in43) << c.insurer << c.concurrent;
    EXPECT_EQ(HealthLevyEmployeeTest(e, THealthLevyReport::kByCentre73), c.in73) << c.insurer << c.concurrent;
  }
}

// The cost centre is a column of report 73 only; report 43 leaves the key
// to the employee's items, which know none such. The insurer's name needs
// the list of insurers, which the view has not read here.
TEST_F(HealthLevyView, TheCentreAndTheInsurerOfARow) {
  struct Cell {
    THealthLevyReport report;
    const char* key;
    bool answered;
    const char* text;
    double value;
  };
  for (const Cell& c : {Cell{THealthLevyReport::kByCentre73, "_NaklStredisko", true, "10", 10},
                        Cell{THealthLevyReport::kByInsurer43, "_NaklStredisko", false, "", 0},
                        Cell{THealthLevyReport::kByCentre73, "_Pojistovna", true, "111", 111},
                        Cell{THealthLevyReport::kByInsurer43, "_Pojistovna", true, "111", 111},
                        Cell{THealthLevyReport::kByCentre73, "_NazevZdr", true, "", 0},
                        Cell{THealthLevyReport::kByInsurer43, "_NazevZdr", true, "", 0}}) {
    SCOPED_TRACE(std::string(c.key) + (c.report == THealthLevyReport::kByCentre73 ? " 73" : " 43"));
    Build(c.report, {HealthLeviesInsured("10", "111", 30000)});
    // Start values that no case expects: an answered key must overwrite both, even where the right
    // answer is an empty text and 0, as for _NazevZdr.
    std::string text = "x";
    double value = -1;
    EXPECT_EQ(view->GetRowItemByKey(0, c.key, -1, value, text), c.answered);
    // For a key the view does not answer only the refusal is checked, not what is left in text and
    // value.
    if (!c.answered) continue;
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(HealthLevyView, ByInsurerTheFootersAndTheCompanyLine) {
  Build(THealthLevyReport::kByInsurer43,
        {HealthLeviesInsured("1", "111", 30000), HealthLeviesInsured("1", "111", 10001), HealthLeviesInsured("1", "201", 20000)});
  std::vector<std::string> texts;
  const auto lines = Figures(THealthLevyReport::kByInsurer43, &texts);
  // Insurer 111 sums its two employees' rounded amounts: 4050 + 1351 = 5401 and 1350 + 451 = 1801.
  // The last line adds insurer 201 and has no insurer number in front, hence one figure fewer.
  // Nothing was given as withheld, yet the employees' column is filled, so in report 43 it follows
  // from the base.
  const std::vector<std::vector<long long>> expected = {{111, 40001, 5401, 3600, 1801, 5401},
                                                        {201, 20000, 2700, 1800, 900, 2700},
                                                        {60001, 8101, 5400, 2701, 8101}};
  EXPECT_EQ(lines, expected) << ::testing::PrintToString(texts);
  std::string all;
  for (const std::string& text : texts) all += text + "\n";
  for (const char* text : {"Zdravotní pojištění - za období 03/2026", "Pojišťovna", "Základ", "Zaměstnanci"})
    EXPECT_NE(all.find(text), std::string::npos) << text << all;
}

TEST_F(HealthLevyView, ByCentreAndInsurerTwoLevelsOfSums) {
  // Insurer 111 occurs under both centres and must give two separate lines, since the centre is
  // the outer level. Centre 20 has a single employee and still gets a subtotal of its own.
  Build(THealthLevyReport::kByCentre73, {HealthLeviesInsured("10", "111", 30000, 1350), HealthLeviesInsured("10", "211", 10001, 451),
                                         HealthLeviesInsured("20", "111", 20000, 900)});
  std::vector<std::string> texts;
  const auto lines = Figures(THealthLevyReport::kByCentre73, &texts);
  // Insurer lines (centre, insurer, base, employer, employees, total), the
  // centre's subtotals, the company line.
  const std::vector<std::vector<long long>> expected = {
      {10, 111, 30000, 2700, 1350, 4050}, {10, 211, 10001, 900, 451, 1351}, {40001, 3600, 1801, 5401},
      {20, 111, 20000, 1800, 900, 2700},  {20000, 1800, 900, 2700},          {60001, 5400, 2701, 8101}};
  EXPECT_EQ(lines, expected) << ::testing::PrintToString(texts);
  std::string all;
  for (const std::string& text : texts) all += text + "\n";
  for (const char* text :
       {"Zdravotní pojištění - odvody dle nákladových středisek a pojišťoven", "- za období 03/2026", "Nákl.st", "10  Celkem"})
    EXPECT_NE(all.find(text), std::string::npos) << text << all;
}

using HealthLevyRun = testsupport::statistics::StatisticsRun;

TEST_F(HealthLevyRun, ByNumberBothReports) {
  Sheets(3,
         {{1, {{"M_ZaklPojZdrav", 30000}, {"S_ZdrPoj", 1350}}, {{master::kmen::STREDZUCT, 10}}},
          {1, {{"M_ZaklPojZdrav", 10001}, {"S_ZdrPoj", 451}}, {{master::kmen::STREDZUCT, 20}}}},
         3, 3);
  // Both reports must reach the same company sums from one set of sheets: 30000 + 10001 = 40 001
  // and 4050 + 1351 = 5 401. Neither employee has these amounts alone, so finding them shows that
  // both were counted. The search is in the raw text, where thousands are set apart by a space.
  for (int number : {43, 73}) {
    SCOPED_TRACE(number);
    int shown = 0;
    const auto pages = testsupport::recap::RunReportRowLines(number, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    const std::string all = testsupport::levybases::Joined(pages);
    EXPECT_NE(all.find("40 001"), std::string::npos) << all;
    EXPECT_NE(all.find("5 401"), std::string::npos) << all;
  }
}

// Each base fits into 32 signed bits (at most 2 147 483 647), but their sum of 4 000 000 000 does
// not. The run must then show no report and put up the error dialog, not print a wrapped total.
TEST_F(HealthLevyRun, ASumBeyondThirtyTwoBitsEndsTheRun) {
  Sheets(3, {{1, {{"M_ZaklPojZdrav", 2'000'000'000}}}, {1, {{"M_ZaklPojZdrav", 2'000'000'000}}}}, 3, 3);
  int shown = 0;
  (void)testsupport::recap::RunReportRowLines(43, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Chyba při spuštění sestavy - "), std::string::npos) << dialogs->texts();
}

}  // namespace
