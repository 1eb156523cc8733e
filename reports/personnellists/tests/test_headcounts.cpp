// The headcounts by department: who counts where in the processing month,
// which departments get a row, the totals of the report end, and the report
// run by its number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/recordlist/TPoleObj.h"
#include "base/start/StartContext.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/frame/ReportUnits.h"
#include "reports/personnellists/Headcounts.h"
#include "reports/personnellists/tests/personnel_rows.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::reports::personnellists {
namespace {

using testing::Items;
using testsupport::PageHas;
using Counts = std::array<std::int32_t, kHeadcountKinds>;

// The view and the records filled into it are members, so they outlive Count and are still there
// when the assertions read the view.
class DepartmentHeadcounts : public testsupport::ReportCompanyTest {
 protected:
  // Each Items becomes a person with an empty second part, as these counts are set up from master
  // items alone. The department list goes in before CountHeadcounts, and the slot labels are read
  // right after it. The month is fixed at 3/2026, so leaving dates in the tests are to be read
  // against March. One test calls this repeatedly on the same view, so a call must leave only the
  // counts of its own employees.
  void Count(const std::vector<Items>& employees) {
    std::vector<testing::Person> people;
    for (const Items& m : employees) people.push_back({m, {}});
    testing::Fill(view, people, personal);
    view.Departments = testing::Departments({{1, "Vedení"}, {2, "Výroba"}});
    CountHeadcounts(view, 3, 2026);
  }
  StavPrTTableIndexFilter view;
  std::vector<std::unique_ptr<master::Type_Pers_obj>> personal;
};

// Y10abc acts as the first day no longer employed: with status 20, 01.04.2026 still counts under
// March, while 01.03.2026 does not and goes to kOthers. An employee without Y2e counts as a man.
TEST_F(DepartmentHeadcounts, WhoCountsUnderWhichColumn) {
  // Processing month 3/2026, every employee alone in department 1.
  const struct {
    const char* what;
    Items master;
    // The columns in which the employee counts once. A column not named here must be zero, because
    // the whole array is compared. In this table a person who counts at all falls under exactly
    // one of kInHeadcount and kOutside.
    std::vector<THeadcount> counted;
  } cases[] = {
      {"a man in the headcount", {{"Y10d", "0"}, {"Y2e", "0"}}, {kMen, kInHeadcount}},
      {"a woman pensioner", {{"Y10d", "0"}, {"Y2e", "1"}, {"Y56c", "4"}}, {kWomen, kPensionerWomen, kInHeadcount}},
      {"a pensioner of kind 1", {{"Y10d", "0"}, {"Y56c", "1"}}, {kMen, kPensionerMen, kInHeadcount}},
      {"a pension of kind 2 is none of these", {{"Y10d", "0"}, {"Y56c", "2"}}, {kMen, kInHeadcount}},
      {"a secondary employment of a woman", {{"Y10d", "0"}, {"Y2e", "1"}, {"Y3j", "1"}},
       {kWomen, kSecondaryWomen, kInHeadcount}},
      {"an agreement to perform work", {{"Y10d", "0"}, {"Y3f", "1"}}, {kMen, kInHeadcount, kDpc}},
      {"an agreement to complete a job", {{"Y10d", "0"}, {"Y3f", "2"}}, {kMen, kInHeadcount, kDpp}},
      {"its second kind", {{"Y10d", "0"}, {"Y3f", "22"}}, {kMen, kInHeadcount, kDpp}},
      {"an agreement outside the headcount is not counted as one", {{"Y10d", "1"}, {"Y3f", "1"}},
       {kMaternity, kOutside}},
      {"parental leave", {{"Y10d", "3"}}, {kParental, kOutside}},
      {"status 2", {{"Y10d", "2"}}, {kOthers, kOutside}},
      {"status 10", {{"Y10d", "10"}}, {kOthers, kOutside}},
      {"left within the month", {{"Y10d", "20"}, {"Y10abc", "16.03.2026"}}, {kMen, kInHeadcount}},
      {"left on its last day", {{"Y10d", "20"}, {"Y10abc", "01.04.2026"}, {"Y3f", "1"}}, {kMen, kInHeadcount, kDpc}},
      // A finished status keeps what it was within the month: 21 from
      // maternity leave.
      {"left from maternity leave within the month", {{"Y10d", "21"}, {"Y10abc", "10.03.2026"}},
       {kMaternity, kOutside}},
      {"left from parental leave before the month", {{"Y10d", "23"}, {"Y10abc", "10.02.2026"}}, {kOthers, kOutside}},
      {"left on its first day", {{"Y10d", "20"}, {"Y10abc", "01.03.2026"}}, {kOthers, kOutside}},
      {"left earlier", {{"Y10d", "20"}, {"Y10abc", "16.01.2026"}}, {kOthers, kOutside}},
      {"status 30", {{"Y10d", "30"}}, {}},
      {"status 40", {{"Y10d", "40"}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Items m = c.master;
    // The cases are const, so a copy takes the department. The label checked below depends on it.
    m["Y1b"] = "1";
    Count({m});
    Counts expected{};
    for (const THeadcount k : c.counted) expected[k] = 1;
    // One slot is expected even for status 30 and 40, where all counts are zero: the view keeps
    // such a department, and it is dropped only when the job's rows are made.
    ASSERT_EQ(view.Slots.size(), 1u);
    EXPECT_EQ(view.Slots[0].counts, expected);
    EXPECT_EQ(view.Totals, expected);
    // The number is right-aligned to six characters, and two blanks separate it from the name.
    EXPECT_EQ(view.Slots[0].label, "     1  Vedení");
  }
}

TEST_F(DepartmentHeadcounts, RowsOnlyForDepartmentsWithCountsAndTheTotals) {
  Count({{{"Y1b", "1"}, {"Y10d", "0"}, {"Y2e", "1"}},
         {{"Y1b", "1"}, {"Y10d", "0"}},
         {{"Y1b", "2"}, {"Y10d", "30"}},
         {{"Y1b", "2"}, {"Y10d", "40"}},
         {{"Y1b", "7"}, {"Y10d", "1"}},
         {{"Y1b", "7"}, {"Y10d", "0"}, {"Y3f", "2"}}});
  // Department 2 keeps a slot although its two employees count nowhere, which puts department 7 at
  // index 2.
  ASSERT_EQ(view.Slots.size(), 3u);
  // A department missing from the list prints its number and no name.
  EXPECT_EQ(view.Slots[2].label, "     7  ");
  // The men are the second employee of department 1 and the one with Y3f 2 in department 7. With
  // the woman they make 3 in the headcount; status 1 gives the single kMaternity and kOutside.
  Counts totals{};
  totals[kMen] = 2;
  totals[kWomen] = 1;
  totals[kInHeadcount] = 3;
  totals[kMaternity] = 1;
  totals[kOutside] = 1;
  totals[kDpp] = 1;
  EXPECT_EQ(view.Totals, totals);

  auto job = StavPrTKovraSes::CreateOver(view);
  PrepareHeadcountsJob(*job);
  // Department 2 has nobody counted: two rows.
  EXPECT_EQ(job->RowTable()->Count(), 2);
  const auto pages = testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  const auto& page = pages[0];
  EXPECT_TRUE(PageHas(page, "Stavy zaměstnanců podle útvarů za období 03/2026")) << ::testing::PrintToString(page);
  for (const char* text : {"V evidenčním stavu", "Mimo evidenční", "Dohody", "Důchodci", "DPČ", "Celkem",
                           "1  Vedení", "7"})
    EXPECT_TRUE(PageHas(page, text)) << text << ::testing::PrintToString(page);
  // The name is in the department list, so its absence shows that the row was left out and not
  // merely printed without a name.
  EXPECT_FALSE(PageHas(page, "Výroba"));
}

TEST_F(DepartmentHeadcounts, AnEmptyListGivesNoRowAndZeroTotals) {
  Count({});
  EXPECT_TRUE(view.Slots.empty());
  EXPECT_EQ(view.Totals, Counts{});
}

TEST_F(DepartmentHeadcounts, EveryDepartmentCountsBeyondFiveHundredAndOne) {
  std::vector<Items> people;
  // One man per department, added in ascending order, so department d is expected at index d - 1.
  // The list names only departments 1 and 2, hence the bare number in the last label.
  for (int d = 1; d <= 600; ++d) people.push_back({{"Y1b", std::to_string(d)}, {"Y10d", "0"}});
  Count(people);
  ASSERT_EQ(view.Slots.size(), 600u);
  EXPECT_EQ(view.Totals[kInHeadcount], 600);
  EXPECT_EQ(view.Slots[599].counts[kInHeadcount], 1);
  EXPECT_EQ(view.Slots[599].label, "   600  ");
}

class DepartmentHeadcountsRun : public testsupport::ReportRunTest {};

TEST_F(DepartmentHeadcountsRun, ByItsNumber) {
  samples::RunFixture run;  // processing month 2/2026
  std::vector<samples::RunEmployee> people;
  for (std::int32_t id = 1; id <= 4; ++id) {
    auto e = testsupport::NumberedEmployee(id);
    e.surname = "Pracovnik" + std::to_string(id);
    // Employees 1 and 2 go to department 5, employees 3 and 4 to department 8, so two rows are
    // due.
    e.department = id <= 2 ? 5 : 8;
    e.female = id == 2 ? 1 : 0;
    people.push_back(e);
  }
  // Index 3 is employee 4, the second one in department 8.
  people[3].work_state = 3;
  WriteCompany(run, people);
  testing::WriteDepartmentsFile(run.company().params(), {{5, "Dílna"}, {8, "Sklad"}});
  RegisterReportUnits();
  int shown = 0;
  const auto pages = testsupport::RunReportPages(118, &shown);
  // The dialog texts are printed on failure, since a message may have appeared in place of the
  // report.
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u);
  const auto& page = pages[0];
  EXPECT_TRUE(PageHas(page, "Stavy zaměstnanců podle útvarů za období 02/2026")) << ::testing::PrintToString(page);
  EXPECT_TRUE(PageHas(page, "5  Dílna")) << ::testing::PrintToString(page);
  EXPECT_TRUE(PageHas(page, "8  Sklad"));
  EXPECT_TRUE(PageHas(page, "Celkem"));
}

}  // namespace
}  // namespace pel::reports::personnellists
