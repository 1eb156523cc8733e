/*
 * Tests the premium discount report on two levels: the cells and pages of one month, and the whole
 * report started by its number. The cell tests turn a list of persons into a view with Build and
 * ask it for texts by row and key with Cell; the page test hands such a view to a print job
 * through Render and reads the lines back. The run test instead writes a company and its wage list
 * to disk, answers the month question through a hook and collects the pages of the preview. That
 * hook lives outside the fixtures, so both of them clear it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reports/insurance/U_S_PrSPSleva.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/PageSettings.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::testsupport::PageHas;
using pel::testsupport::ReportPage;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::TrailingFigures;

// Build has to come before Render and Cell: both dereference the view, which is null until then.
class PremiumDiscount : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    // The job was created over the view, so it goes first.
    job.reset();
    view.reset();
    (void)pel::reports::SetReportMonthRangeAsker({});
    pel::reportengine::dispatch::ClearReportUnits();
    RecapPeriod::TearDown();
  }

  // Each call makes a new view, so the running totals of an earlier case cannot leak into the
  // next. The returned reference is good until the next Build.
  pel::reports::PSPTTableIndexFilter& Build(const std::vector<Person>& people) {
    view = std::make_unique<pel::reports::PSPTTableIndexFilter>();
    Fill(*view, people);
    view->ReportMonth = 3;
    view->ReportYear = 2026;
    view->Rate = 0.05;
    return *view;
  }

  // Makes a new job over the current view on each call, so one view can be printed several times.
  // The legend depends on last.
  std::vector<ReportPage> Render(bool single = true, bool last = true) {
    job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildPremiumDiscountLayout, *view);
    job->SetOutputFile(period.data_dir() + "sleva.pts");
    pel::reports::PreparePremiumDiscountMonthJob(*job, *view, single, last);
    return pel::testsupport::RenderReportPages(*job);
  }

  // Gives the text the report would print and drops the number that comes with it. A refused key
  // is reported by name, but the test goes on.
  std::string Cell(int row, const char* key) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }

  // A base of 0 still makes a row, one that reads "Ne". The third person of the counting test has
  // neither the 2 nor the second base, and that discount counts as not applied.
  static Person Discounted(std::int32_t base) {
    return {1, {{"M_VZSocPojSleva", base}, {"KD_SrazitPojistneSoc", 2}, {"M_ZaklSPSkutecny", base}}};
  }

  std::unique_ptr<pel::reports::PSPTTableIndexFilter> view;
  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
  pel::testsupport::TestCurrentUser user{{.ID = 5, .Login = "novak"}};
};

// Leading spaces are skipped for the comparison but stay in the returned line. The first match
// wins; without one the result is an empty string.
std::string LineStartingWith(const ReportPage& page, const std::string& start) {
  for (const auto& line : page) {
    const auto at = line.find_first_not_of(' ');
    if (at != std::string::npos && line.compare(at, start.size(), start) == 0) return line;
  }
  return {};
}

}  // namespace

// Each employee's discount rounds on its own; the company's is worked out
// once from the summed base.
TEST_F(PremiumDiscount, TheCompanyTotalComesFromTheSummedBase) {
  // At 5 percent a base of 101 gives 5.05, which rounds up to 6. Two of them sum to 202, which
  // gives 10.1 and so 11, not the 12 of the two rounded discounts added up.
  const struct {
    std::vector<std::int32_t> bases;
    std::vector<std::string> each;
    std::string total;
  } cases[] = {
      {{100}, {"5"}, "5"},
      {{101}, {"6"}, "6"},
      {{101, 101}, {"6", "6"}, "11"},
      {{0}, {"0"}, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    std::vector<Person> people;
    for (auto b : c.bases) people.push_back(Discounted(b));
    Build(people);
    for (std::size_t r = 0; r < c.bases.size(); ++r) EXPECT_EQ(Cell(static_cast<int>(r), "_SPSlevaPojOrg"), c.each[r]);
    const int last = static_cast<int>(c.bases.size()) - 1;
    EXPECT_EQ(Cell(last, "_SPolePojistVypoc5"), c.total);
    // Asked again, a row gives the same running total.
    EXPECT_EQ(Cell(last, "_SPolePojistVypoc5"), c.total);
  }
}

TEST_F(PremiumDiscount, AppliedAndUnappliedDiscountsAreCountedApart) {
  // Row 0 is the one applied discount and row 2 the one not applied; row 1 has no base and enters
  // neither count. The bases add up to 20000 + 0 + 5000 = 25000, and the income of row 2 is 30000
  // + 7.
  Build({Discounted(20000), Discounted(0), {1, {{"M_VZSocPojSleva", 5000}, {"M_MesMzd", 30000}, {"M_NahrRefund", 7}}}});
  const struct {
    int row;
    const char* key;
    const char* text;
  } cases[] = {
      {0, "_MaSlevuPoj", "Ano"}, {1, "_MaSlevuPoj", "Ne"}, {2, "_MaSlevuPoj", ""},
      {2, "_SPSlevapojPocet", "1"}, {2, "_SPNezapoceSlevPocet", "1"},
      // The discounted base adds up whether the discount is entered or not.
      {2, "_SPSlevaPojVZ", "25000"}, {0, "_ZakladSP", "20000"},
      // No worked time: no hourly average rather than a division by zero.
      {0, "_HodPrumVZSP", "0"},
      // The gross income of the money items 10 to 93, read from the wage
      // list as the month's load holds it.
      {2, "_HrubyPrijem", "30007"}, {2, "_SPoleHrubyPrijem", "30007"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cell(c.row, c.key), c.text) << c.row << " " << c.key;
  // Reading the cells must raise no dialog; one that was raised fails the test with its own text.
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.text;
}

TEST_F(PremiumDiscount, TheMonthPrintsItsRowsTotalsAndTheLegendOnlyWhenLast) {
  Build({Discounted(101), Discounted(101)});
  for (const bool last : {true, false}) {
    SCOPED_TRACE(last);
    // Both rounds print the same view. The total must be 11 each time, so the first print may
    // leave nothing behind in the sums.
    const auto pages = Render(true, last);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(PageHas(pages[0], "Zaměstnanci s uplatněním slevy na pojistném za měsíc 03/2026"))
        << ::testing::PrintToString(pages);
    const auto totals = TrailingFigures(LineStartingWith(pages[0], "Celkem organizace"));
    ASSERT_FALSE(totals.empty()) << ::testing::PrintToString(pages);
    EXPECT_EQ(totals.back(), 11);
    EXPECT_EQ(PageHas(pages[0], "Vysvětlivky :"), last);
  }
}

// A month's kind of activity and concurrent employment are read from the
// master records as stored for that month, not from the current ones; a
// month never stored falls back to the current records.
TEST_F(PremiumDiscount, AMonthReadsItsOwnStoredMasterRecords) {
  // These are the values February is to keep. They are written as the current master first and
  // then copied into February's folder.
  period.WriteMaster({{.id = 41, .oscis = 1, .soubeh = 1, .pracpomer = 4}});
  const std::string february = pel::base::StartParams().GetYearModulePeriodDataDir(2, 2);
  std::filesystem::create_directories(february);
  std::filesystem::copy_file(period.path("MZ_KMEN.DTA"), february + "MZ_KMEN.DTA",
                             std::filesystem::copy_options::overwrite_existing);
  // The master file is read beside its lock file, as every period folder
  // holds one.
  for (const std::string& dir : {february, period.data_dir()}) std::ofstream(dir + "MZ_KMEN.LCK");
  // Replaces the current file only: February still says 4 and 1, the current records now say 1 and
  // 0. January gets no file of its own here, so it has to show the current values.
  period.WriteMaster({{.id = 41, .oscis = 1, .soubeh = 0, .pracpomer = 1}});

  const struct {
    int month;
    const char* kind;
    const char* concurrent;
  } cases[] = {{2, "4", "S"}, {1, "1", " "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    auto list = pel::reports::LoadPremiumDiscountMonthList(c.month);
    // Checked before the list is moved into the view below, as the pointer is empty after that.
    ASSERT_NE(list->FindById(41), nullptr);
    Build({Discounted(100)});
    // Build has set month 3, so the case's month and its list go in afterwards.
    view->ReportMonth = c.month;
    view->MonthList = std::move(list);
    EXPECT_EQ(Cell(0, "_DruhZam"), c.kind);
    EXPECT_EQ(Cell(0, "_Soubeh"), c.concurrent);
  }
}

namespace {

// Holds no view and no job: the report is started by number and builds its own from the files on
// disk.
class PremiumDiscountRun : public pel::testsupport::ReportRunTest {
 protected:
  // An empty function takes the test's answer away, so that no later test in the process is given
  // its months.
  void ResetHooks() override { (void)pel::reports::SetReportMonthRangeAsker({}); }
  pel::testsupport::TestCurrentUser user{{.ID = 5, .Login = "novak"}};
};

}  // namespace

// Months without a discounted employee still print their empty table; the
// months of the range come as one preview, the legend after the last.
TEST_F(PremiumDiscountRun, ARangeOfMonthsShowsAsOnePreviewTwiceInARow) {
  pel::samples::RunFixture run({.month = 3});
  WriteCompany(run, {pel::testsupport::NumberedEmployee(101)});
  {
    // The year's wage lists exist, without a sheet yet.
    auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
    // The label is written ahead of the record. The stream is closed at the end of this block,
    // before the report is run.
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    pel::payrolldata::TWageListDRecord r{};
    // Only the employee number is set and the rest stays zero, so nobody has a discount in either
    // month.
    pel::payrolldata::WageListFields(r).set(pel::payrolldata::mzlmp::ID_ZAM, 101);
    ASSERT_TRUE(s->WriteRecord(r, 1));
  }
  pel::reports::RegisterReportUnits();
  (void)pel::reports::SetReportMonthRangeAsker([](int, int& from, int& to) {
    // Stands in for the user: January to February, and true lets the run go ahead.
    from = 1;
    to = 2;
    return true;
  });
  // The second round starts from whatever the first one left behind and must still give one
  // preview of two pages.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dialogs->clear();
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(217, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), 2u) << dialogs->texts();
    EXPECT_TRUE(PageHas(pages[0], "za měsíc 01/2026")) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[1], "za měsíc 02/2026"));
    EXPECT_FALSE(PageHas(pages[0], "Vysvětlivky :"));
    EXPECT_TRUE(PageHas(pages[1], "Vysvětlivky :"));
    EXPECT_EQ(TrailingFigures(LineStartingWith(pages[1], "S uplatněnou slevou")), (std::vector<long long>{0}));
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  }
}
