// The age reached in a chosen month: whom the list takes, the age and
// birth date cells, and the report run by its number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/personnellists/AgeList.h"
#include "reports/personnellists/tests/personnel_rows.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::reports::personnellists {
namespace {

using testsupport::PageHas;

class AgeListView : public testsupport::ReportCompanyTest {
 protected:
  // Owns the personal records, to which the master records hold plain pointers; a test's local
  // view is gone before this member is.
  std::vector<std::unique_ptr<master::Type_Pers_obj>> personal;
};

TEST_F(AgeListView, BornInTheMonthWithTheAgeOfTheProcessingYear) {
  // The filter takes no month as an argument, so it has to be set before any record is judged.
  SetAgeListMonth(5);
  // Statuses 20 and 27 are refused while 28 is accepted, so a plain "20 and above" test would fail
  // here.
  const struct {
    const char* what;
    testing::Items master;
    bool listed;
  } cases[] = {
      {"born in May", {{"Y2abc", "15.05.1980"}}, true},
      {"born in June", {{"Y2abc", "15.06.1980"}}, false},
      {"a secondary employment record", {{"Y2abc", "15.05.1980"}, {"Y3j", "1"}}, false},
      {"left (status 20)", {{"Y2abc", "15.05.1980"}, {"Y10d", "20"}}, false},
      {"left (status 27)", {{"Y2abc", "15.05.1980"}, {"Y10d", "27"}}, false},
      {"status 28", {{"Y2abc", "15.05.1980"}, {"Y10d", "28"}}, true},
      {"maternity leave", {{"Y2abc", "15.05.1980"}, {"Y10d", "1"}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NarTTableIndexFilter view;
    // Each case gets a fresh view with a single employee, so the record at index 0 is the one
    // described.
    testing::Fill(view, {{c.master, {}}}, personal);
    EXPECT_EQ(AcceptAgeListEmployee(view.EOLKmen->RecordAt(0), 0), c.listed);
  }

  NarTTableIndexFilter view;
  // The age is the difference of the years, 2026 - 1980 = 46, and is expected both as text and as
  // a number.
  view.Year = 2026;
  testing::Fill(view, {{{{"Y2abc", "15.05.1980"}, {"Y1b", "3"}}, {}}}, personal);
  // The name cell is looked up through the employee's department number, 3, set in Y1b above.
  view.Departments = testing::Departments({{3, "Dílna"}});
  double value = 0;
  std::string text;
  ASSERT_TRUE(view.GetRowItemByKey(0, "_Vek", -1, value, text));
  EXPECT_EQ(text, "46");
  EXPECT_EQ(value, 46);
  ASSERT_TRUE(view.GetRowItemByKey(0, "_DatNar", -1, value, text));
  EXPECT_EQ(text, "15.05.1980");
  ASSERT_TRUE(view.GetRowItemByKey(0, "_Nazev", -1, value, text));
  EXPECT_EQ(text, "Dílna");
  ASSERT_TRUE(view.GetRowItemByKey(0, "Y1b", -1, value, text));
  EXPECT_EQ(text, "3");
}

class AgeListRun : public testsupport::ReportRunTest {
 protected:
  // The dialog set by the test refers to its local variables, so it must not stay installed after
  // the test.
  void ResetHooks() override { (void)SetReportMonthDialog({}); }
};

TEST_F(AgeListRun, ByItsNumberForTheChosenMonth) {
  samples::RunFixture run;  // processing month 2/2026
  std::vector<samples::RunEmployee> people;
  for (std::int32_t id = 1; id <= 3; ++id) people.push_back(testsupport::NumberedEmployee(id));
  // The first and the third employee are born in May, in 1980 and 1999, which gives the ages 46
  // and 27 expected below; the second, born in June, must be missing.
  people[0].birth_month = 5;
  people[0].birth_day = 15;
  people[0].birth_year = 1980;
  people[1].birth_month = 6;
  people[2].birth_month = 5;
  people[2].birth_year = 1999;
  WriteCompany(run, people);
  testing::WriteDepartmentsFile(run.company().params(), {{1, "Vedení"}});
  RegisterReportUnits();
  int offered = 0;
  (void)SetReportMonthDialog([&](int proposed, int available) {
    // The proposal is the processing month 2, while the answer is 5. As they differ, the title
    // 05/2026 shows that the answer was used.
    offered = proposed;
    EXPECT_EQ(available, 12);
    return 5;
  });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(187, &shown);
  EXPECT_EQ(offered, 2);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u);
  const auto& page = pages[0];
  EXPECT_TRUE(PageHas(page, "Dosažený věk v období 05/2026")) << ::testing::PrintToString(page);
  // (The page text cuts a cell to its column.)
  EXPECT_TRUE(PageHas(page, "15.05.19")) << ::testing::PrintToString(page);
  EXPECT_TRUE(PageHas(page, "46"));
  EXPECT_TRUE(PageHas(page, "27"));
  EXPECT_TRUE(PageHas(page, "Vedení"));
  // Shortened in the same way as the May date above, so that a June birth date would be found even
  // in a cut cell.
  EXPECT_FALSE(PageHas(page, ".06.19"));
}

}  // namespace
}  // namespace pel::reports::personnellists
