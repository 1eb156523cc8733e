/*
 * Checks the premium base report at three levels: the arithmetic of one premium, the cells and
 * sums of a view filled in memory, and a run by report number. PremiumBaseView fills one view per
 * Build call; its tests then read cells by key, apply the row filter or render a job laid over
 * that same view. Department and company sums run from row to row, so the cells are asked in
 * several orders. PremiumBaseRun starts from period files instead and covers the run that finds
 * nobody to list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/wages/U_S_Pre.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;

// 12 345 at 10 % is 1 234.5 and goes down to 1 234, while 12 355 gives 1 235.5 and goes up to 1
// 236; cutting off or rounding halves up would fail one of them. In the last case base times
// percentage is 200 000 000 000, more than 32 bits hold.
TEST(PremiumBase, APremiumHalvesToTheEvenCrown) {
  struct Case {
    std::int64_t base, percentage, premium;
  };
  for (const Case& c : {Case{12345, 10, 1234}, Case{12355, 10, 1236}, Case{0, 10, 0}, Case{500, 50, 250},
                        Case{1, 50, 0}, Case{3, 50, 2}, Case{2'000'000'000, 100, 2'000'000'000}})
    EXPECT_EQ(reports::PremiumOf(c.base, c.percentage), c.premium) << c.base << " × " << c.percentage;
}

class PremiumBaseView : public testsupport::recap::RecapPeriod {
 protected:
  // The job is created over *view, so it is released first, then the view, and only then the base
  // fixture's own data.
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  // Each call replaces the view, so a reference or record pointer taken from an earlier Build is
  // dangling afterwards.
  reports::PreTTableIndexFilter& Build(const std::vector<Person>& people) {
    view = std::make_unique<reports::PreTTableIndexFilter>();
    Fill(*view, people);
    return *view;
  }
  std::string Cell(int row, const char* key) {
    double value = 0;
    std::string text;
    // A non-fatal check, because ASSERT_TRUE cannot be used in a function that returns a value;
    // the key in the message tells which cell failed.
    EXPECT_TRUE(view->GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }
  std::unique_ptr<reports::PreTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// The first premium takes its base from Y18c and its percentage from Y18a, the second from Y19c
// and Y19a. Y18b and Y19b are the same for everybody, so no expected result here turns on them.
Person Premiums(int department, const char* number, const char* base1, const char* pct1, const char* base2,
                const char* pct2) {
  return {department, {}, {{"Y1a", number}, {"Y18c", base1}, {"Y18a", pct1}, {"Y18b", "3"}, {"Y19c", base2},
                           {"Y19a", pct2}, {"Y19b", "12"}}};
}

TEST_F(PremiumBaseView, WhoIsListed) {
  struct Case {
    const char *base1, *base2;
    std::uint8_t cancel;
    bool listed;
  };
  // One non-zero base of the two is enough to be listed. Cancel flag 1 drops even an employee with
  // both bases, flag 2 does not.
  for (const Case& c : {Case{"1000", "0", 0, true}, Case{"0", "500", 0, true}, Case{"0", "0", 0, false},
                        Case{"1000", "500", 1, false}, Case{"1000", "500", 2, true}}) {
    SCOPED_TRACE(std::string(c.base1) + "/" + c.base2 + "/" + std::to_string(c.cancel));
    Build({Premiums(1, "11", c.base1, "10", c.base2, "20")});
    master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(0, -1);
    (void)e->SetCancelFlag(c.cancel);
    EXPECT_EQ(reports::PremiumBaseRowFilter(e, 0), c.listed);
  }
}

// Department 1: 12 345 at 10 % and 1 000 at 5 %, then 12 355 at 10 %;
// department 2: only a second premium, 500 at 20 %; department 1 again.
const std::vector<Person> kPremiumBasePeople = {Premiums(1, "11", "12345", "10", "1000", "5"),
                                     Premiums(1, "12", "12355", "10", "0", "0"),
                                     Premiums(2, "21", "0", "0", "500", "20"),
                                     Premiums(1, "13", "100", "50", "0", "0")};

TEST_F(PremiumBaseView, DepartmentAndCompanySumsWhateverTheOrderCellsAreAsked) {
  Build(kPremiumBasePeople);
  struct Expect {
    int row;
    const char *premium, *dept_premium, *dept_base, *dept_premium2, *total_premium, *total_premium2, *total_base;
  };
  // Row 1 adds 1 236 to 1 234 for 2 470. Row 2 has only a second premium, 500 at 20 % = 100, so
  // its first sums are 0 while the second total grows from 50 to 150. Row 3 is department 1 again
  // but starts afresh at 50, and the company total goes on to 2 520. The base sums take in the
  // first base only.
  const std::vector<Expect> expected = {{0, "1234", "1234", "12345", "50", "1234", "50", "12345"},
                                        {1, "1236", "2470", "24700", "50", "2470", "50", "24700"},
                                        {2, "0", "0", "0", "100", "2470", "150", "24700"},
                                        {3, "50", "50", "100", "0", "2520", "150", "24800"}};
  // In order, then the last row first, each row asked twice, then in order
  // again: a row asked again never counts twice.
  for (const std::vector<int>& order : {std::vector{0, 1, 2, 3}, std::vector{3, 3, 0, 0, 2, 1}, std::vector{0, 1, 2, 3}})
    for (int row : order) {
      const Expect& x = expected[static_cast<std::size_t>(row)];
      SCOPED_TRACE(row);
      EXPECT_EQ(Cell(row, "_Premie"), x.premium);
      EXPECT_EQ(Cell(row, "_SumaPrem"), x.dept_premium);
      EXPECT_EQ(Cell(row, "_SumaZakl"), x.dept_base);
      EXPECT_EQ(Cell(row, "_SumaPrem2"), x.dept_premium2);
      EXPECT_EQ(Cell(row, "_CelkPrem"), x.total_premium);
      EXPECT_EQ(Cell(row, "_CelkPrem2"), x.total_premium2);
      EXPECT_EQ(Cell(row, "_CelkZakl"), x.total_base);
    }
  EXPECT_EQ(Cell(0, "_Utvar1"), "     1");
  EXPECT_EQ(Cell(2, "_Utvar1"), "     2");
}

TEST_F(PremiumBaseView, ThePrintedGroupsAndTotals) {
  Build(kPremiumBasePeople);
  job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPremiumBaseLayout, *view);
  job->SetOutputFile(period.data_dir() + "pre.pts");
  reports::PreparePremiumBaseJob(*job);
  const auto pages = testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = ::testing::PrintToString(pages);
  for (const char* text : {"Prémiová základna a výpočet prémií k", "OsČís", "Jméno", "Základna", "Prémie1",
                           "Celkem za útvar", "Celkem organizace", "12 345", "24 700", "24 800", "2 520",
                           "Zaměstnanec 1", "Zaměstnanec 4"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  // Three runs of departments: three footers.
  std::size_t footers = 0;
  // Searching on from at + 1 finds the next footer; searching from at again would find the same
  // one for ever.
  for (std::size_t at = all.find("Celkem za útvar"); at != std::string::npos; at = all.find("Celkem za útvar", at + 1))
    ++footers;
  EXPECT_EQ(footers, 3u) << all;
}

using PremiumBaseRun = pel::testsupport::statistics::StatisticsRun;

// With no employee to list the run returns no pages and shows nothing; the user gets a message
// instead.
TEST_F(PremiumBaseRun, NobodyWithAPremiumBaseMakesNoReport) {
  Start(3);
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(54, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_NE(dialogs->texts().find("Pro sestavu nejsou data"), std::string::npos) << dialogs->texts();
}

}  // namespace
