/*
 * Checks how the compensations of one month are summed per employee and added up by department and
 * for the whole company. Build fills a view with made-up people for month 3, and the tests read it
 * at three levels: the computed lines, the row filter and the printed page. The view has to exist
 * before a job is created on it. The page test shares its people with the line test, so a changed
 * amount there alters what both expect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/wages/U_S_nah.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;

class CompensationAllocation : public testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    // The job was created on the view, so it goes first.
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  reports::RNahradTTableIndexFilter& Build(const std::vector<Person>& people, bool scholarships) {
    view = std::make_unique<reports::RNahradTTableIndexFilter>();
    Fill(*view, people);
    view->Month = 3;
    view->WithScholarships = scholarships;
    return *view;
  }
  std::unique_ptr<reports::RNahradTTableIndexFilter> view;
  std::unique_ptr<reports::RNahradTKovraSes> job;
};

// Department 0 twice in a row; department 1 with nothing to allocate in
// March (its compensation is of February); department 0 again after 2.
const std::vector<Person> kCompensationAllocationPeople = {
    {0, {{"M_NahrDovolena", 1000}, {"M_PrispStravne", 200}, {"M_Stipendia", 500}, {"M_MesMzd", 9000}},
     {{"Y1a", "1"}, {"Y59c", "77"}}},
    {0, {{"M_NahrSvatek", 300}, {"M_VedlCin_Pod", 50}}, {{"Y1a", "2"}}},
    {1, {{"M_NahrDovolena", 800, 2}}, {{"Y1a", "3"}}},
    {2, {{"M_NahrSickDays", 400}}, {{"Y1a", "4"}}},
    {0, {{"M_Naturalie1", 100}}, {{"Y1a", "5"}}},
};

TEST_F(CompensationAllocation, TheMonthsCompensationsAndTheirRunningSums) {
  struct Case {
    bool scholarships;
    std::vector<std::vector<std::string>> lines;  // number, code, sum, department, company
  };
  // Person 1 has 1000 + 200 = 1200, and 1700 once the scholarship of 500 counts; the wage of 9000
  // is in neither. Person 2 adds 300 + 50, so department 0 runs to 1550. When it returns after
  // department 2 its sum begins again at 100, while the company's goes on: 1550 + 400 + 100 =
  // 2050.
  for (const Case& c : {Case{false, {{"1", "77", "1200", "1200", "1200"}, {"2", "0", "350", "1550", "1550"},
                                     {"4", "0", "400", "400", "1950"}, {"5", "0", "100", "100", "2050"}}},
                        Case{true, {{"1", "77", "1700", "1700", "1700"}, {"2", "0", "350", "2050", "2050"},
                                    {"4", "0", "400", "400", "2450"}, {"5", "0", "100", "100", "2550"}}}}) {
    SCOPED_TRACE(c.scholarships);
    Build(kCompensationAllocationPeople, c.scholarships);
    // The second pass shows that the running sums start from zero each time the lines are
    // computed.
    for (int pass = 0; pass < 2; ++pass) {
      const auto lines = reports::CompensationLines(*view, -1);
      ASSERT_EQ(lines.size(), c.lines.size());
      for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i][1], c.lines[i][0]) << i;
        EXPECT_EQ(lines[i][3], c.lines[i][1]) << i;
        EXPECT_EQ(lines[i][4], c.lines[i][2]) << i;
        EXPECT_EQ(lines[i][5], c.lines[i][3]) << i;
        EXPECT_EQ(lines[i][6], c.lines[i][4]) << i;
      }
      EXPECT_EQ(lines[0][0], "     0");
    }
  }
  // M74 is the item that differs: the range up to M75 takes it in, while the other text stops at
  // M73 and names M75 by itself.
  EXPECT_EQ(reports::CompensationItemLegend(true), "( M50 až M59, M71 až M75,M80, M81, M83, M86, M91, M92 )");
  EXPECT_EQ(reports::CompensationItemLegend(false), "( M50 až M59, M71 až M73,M80, M81, M83, M75, M86, M91, M92 )");
}

TEST_F(CompensationAllocation, ContractEmployeesAreNoOnesToAllocate) {
  // Neither person has any amounts, so pay plays no part in the filter; Y3f decides, with 8
  // refused and 1 let through.
  Build({{0, {}, {{"Y1a", "1"}, {"Y3f", "8"}}}, {0, {}, {{"Y1a", "2"}, {"Y3f", "1"}}}}, false);
  EXPECT_FALSE(reports::CompensationAllocationRowFilter(*view->EOLKmen->RecordAt(0, -1)));
  EXPECT_TRUE(reports::CompensationAllocationRowFilter(*view->EOLKmen->RecordAt(1, -1)));
}

TEST_F(CompensationAllocation, ThePrintedPageOrNothingToAllocate) {
  job = std::make_unique<reports::RNahradTKovraSes>(reports::BuildCompensationAllocationLayout, Build(kCompensationAllocationPeople, false));
  job->SetOutputFile(period.data_dir() + "nah.pts");
  ASSERT_TRUE(reports::PrepareCompensationAllocationJob(*job));
  const auto pages = testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = ::testing::PrintToString(pages);
  for (const char* text : {"OsČís", "Jméno", "Výkon", "Částka", "Celkem útvar", "Organizace celkem", "1 200",
                           "1 550", "2 050", "M50 až M59"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  // The single person's compensation is of February, so March has no line and preparing the job
  // must return false.
  job = std::make_unique<reports::RNahradTKovraSes>(reports::BuildCompensationAllocationLayout,
                                                    Build({{1, {{"M_NahrDovolena", 800, 2}}, {{"Y1a", "3"}}}}, false));
  job->SetOutputFile(period.data_dir() + "nah.pts");
  EXPECT_FALSE(reports::PrepareCompensationAllocationJob(*job));
}

}  // namespace
