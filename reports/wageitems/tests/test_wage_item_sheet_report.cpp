// The wage-item sheets run on the computed quarter: one employee's sheet
// from the employee list, the marked employees of the selection list from
// the report dispatcher, and a stopped or empty choice that shows nothing.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/wageitems/U_S_Proh.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;
using testsupport::ReportPage;

// Runs report 17 over a computed company and checks the captured pages and the messages shown. A
// test first writes the reports-made state to the parameter file and, where a choice is needed,
// installs a chooser in place of the window. It then runs the report directly for one employee or
// by number through the dispatcher. Choosers and registered report units outlive the test object,
// so the fixture has to clear them after every test.
class WageItemSheetReport : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    WriteEmptyBankCodeList();
    reports::RegisterReportUnits();
    // Messages left over from the set-up would otherwise be counted by tests that expect an exact
    // list.
    dialogs->clear();
  }
  // The tests install lambdas that capture their locals by reference, so empty choosers must
  // replace them before another test can run the report.
  void TearDown() override {
    (void)reports::SetWageItemSheetEmployeeChooser({});
    (void)reports::SetWageItemSheetMonthChooser({});
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }
  // An employee's March wage item as the payroll sheet formats it, read
  // the way the sheet reads it.
  struct Figures {
    std::string name;
    std::string gross;  // wage item 111
  };
  Figures FiguresOf(std::int32_t id) {
    tableview::TExtTableIndexFilter view;
    view.NaplnData_Kmen_MzlPol([id](master::Type_Kmen_obj& e) { return e.EmployeeId() == id; }, {}, 3, 3, 1, false,
                               true, true, true);
    EXPECT_EQ(view.RowCount(-1), 1);
    Figures f;
    // EXPECT_EQ does not leave the function, so this return keeps the code below from reading a
    // missing row. The caller then sees an empty gross.
    if (view.RowCount(-1) != 1) return f;
    master::Type_Kmen_obj& e = *view.EOLKmen->RecordAt(0, -1);
    f.name = core::TrimSpaces(e.ItemText("JmenoTituly"));
    double v = 0;
    (void)payrolldata::WageListData(e, 3, 1, 111, {}, "MzlHo", f.gross, v, 0);
    return f;
  }
  // The period's reports made after the computation (the state the
  // payroll program is in once the month's reports are created).
  static void ReportsMade(bool made = true) {
    std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
    ASSERT_TRUE(p && p->ReadRecord(true) == base::TReadLockResult::Read);
    // Non-zero puts the period in the made state and 0 takes it back, which lets one test switch
    // between both.
    params::SetMemI32(p->RecordBuffer(), params::item::P024, made ? 20260401 : 0);
    ASSERT_TRUE(p->WriteRecord(true));
    // Parameters already loaded would still carry the old value; dropping them makes the next
    // reader take the record just written.
    params::ResetCompanyParams();
  }
  static std::string Dump(const std::vector<ReportPage>& pages) { return ::testing::PrintToString(pages); }
  // Counts pages, not occurrences: a page that has the name twice adds 1.
  static int PagesNaming(const std::vector<ReportPage>& pages, const std::string& name) {
    int n = 0;
    for (const auto& page : pages) n += PageHas(page, name) ? 1 : 0;
    return n;
  }

};

}  // namespace

TEST_F(WageItemSheetReport, OneEmployeesSheetWithCaptionsAndFigures) {
  ReportsMade();
  const std::int32_t id = company->employees()[0].employee.id;
  const Figures f = FiguresOf(id);
  // With an empty figure the check for item 111 below would pass on its label alone, whatever
  // amount was printed.
  ASSERT_FALSE(f.gross.empty());
  int shown = 0;
  const auto pages = testsupport::CapturePreviewPages([&] { reports::ShowEmployeeWageItemsReport(id); }, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(pages.empty());
  const ReportPage& page = pages.front();
  // The longer texts run past the narrow bands of the layout, whole.
  for (const std::string& text :
       {std::string("Prohlížení mzdových položek"), std::string(testsupport::kQuarterCompanyName),
        std::string("03/2026"), std::string("Středisko"), std::string("Zdr.pojišťovna:"),
        std::string("Hlavní činnost"), std::string("Den.prac.úvazek: 8.00"), std::string("Hodinové položky"),
        std::string("Mzdové položky"), std::string("Srážkové položky"), std::string("Kalendářní dny"),
        std::string("Pracovní dny"), f.name, std::string("M 111 HrubýPříjem ") + f.gross})
    EXPECT_TRUE(PageHas(page, text)) << text << "\n" << Dump(pages);
  for (const auto& e : company->employees())
    if (e.employee.id != id) {
      EXPECT_EQ(PagesNaming(pages, e.name), 0) << e.name;
    }
  // The streamed text is evaluated only when the expectation fails, so front() is reached only if
  // there is an entry.
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->entries().front().message.text;
}

TEST_F(WageItemSheetReport, TheDispatcherShowsTheEmployeesMarkedInTheSelectionList) {
  ReportsMade();
  const auto& people = company->employees();
  ASSERT_GE(people.size(), 3u);
  // Marks the first and third employee with an unmarked one between them, so a report that printed
  // the first two would fail.
  const std::int32_t first = people[0].employee.id, second = people[2].employee.id;
  int offered = 0;
  (void)reports::SetWageItemSheetEmployeeChooser([&](tableview::TExtTableIndexFilter& view, int& list) {
    // Records how many employees were on offer before marking; more than 2 shows that the choice
    // itself narrowed the list.
    offered = view.RowCount(-1);
    // The callback receives the base type and the cast is unchecked; it relies on this list
    // holding Type_Kmen_obj records. The index list made here is freed by the run, so the test
    // must not free it.
    list = view.EOLKmen->CreateFilteredIndexList([&](core::TObject* item, int) {
      const auto id = static_cast<master::Type_Kmen_obj*>(item)->EmployeeId();
      return id == first || id == second;
    });
    return reports::TSheetSelection::Chosen;
  });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(17, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_GT(offered, 2);
  for (const auto& e : people)
    EXPECT_EQ(PagesNaming(pages, e.name) > 0, e.employee.id == first || e.employee.id == second) << e.name;
}

TEST_F(WageItemSheetReport, NothingIsShownWhenNothingIsChosenOrTheGatheringIsStopped) {
  struct Case {
    reports::TSheetSelection selection;
    bool stop;
    const char* message;
  };
  // Only the unmarked selection gives a message; closing the list or stopping ends silently. The
  // stop case does choose employees, so that the run gets as far as gathering rows.
  for (const Case& c : {Case{reports::TSheetSelection::NothingMarked, false, "Pro sestavu nejsou vybrána žádná data."},
                        Case{reports::TSheetSelection::Closed, false, nullptr},
                        Case{reports::TSheetSelection::Chosen, true, nullptr}}) {
    SCOPED_TRACE(static_cast<int>(c.selection));
    ReportsMade();
    dialogs->clear();
    // Has to be arranged beforehand, because the whole run takes place inside RunReportPages.
    if (c.stop) dialogs->press_progress_cancel();
    (void)reports::SetWageItemSheetEmployeeChooser([&](tableview::TExtTableIndexFilter& view, int& list) {
      if (c.selection == reports::TSheetSelection::Chosen)
        list = view.EOLKmen->CreateFilteredIndexList([](core::TObject*, int) { return true; });
      return c.selection;
    });
    int shown = 0;
    const auto pages = testsupport::RunReportPages(17, &shown);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(pages.empty());
    std::vector<std::string> messages;
    for (const auto& e : dialogs->entries()) messages.push_back(e.message.text);
    EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(WageItemSheetReport, TheMonthChosenAndTheStateDecideThePeriod) {
  struct Case {
    bool reports_made;
    std::uint8_t chosen;
    const char* period;
    const char* message;
  };
  const std::int32_t id = company->employees()[0].employee.id;
  // The last case picks March while its reports are not made, so the sheet falls back to 02/2026
  // and says so. The other two print the chosen month without a message.
  for (const Case& c : {Case{true, 2, "02/2026", nullptr}, Case{true, 3, "03/2026", nullptr},
                        Case{false, 3, "02/2026", "Nebyly vytvořeny sestavy. Nebude zpracován poslední měsíc!"}}) {
    SCOPED_TRACE(c.period);
    ReportsMade(c.reports_made);
    dialogs->clear();
    (void)reports::SetWageItemSheetMonthChooser([&](std::uint8_t& month, int available) {
      // The proposal arrives in month and the choice goes back through the same reference, so it
      // has to be checked before it is overwritten.
      EXPECT_EQ(month, 3);
      EXPECT_EQ(available, 3);
      month = c.chosen;
    });
    const auto pages = testsupport::CapturePreviewPages([&] { reports::ShowEmployeeWageItemsReport(id); });
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(PageHas(pages.front(), c.period)) << Dump(pages);
    std::vector<std::string> messages;
    for (const auto& e : dialogs->entries()) messages.push_back(e.message.text);
    EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(WageItemSheetReport, EveryMarkedSheetIsPrintedOnNumberedPagesAndTheRunLeavesNothingBehind) {
  ReportsMade();
  // Without this starting point the same check at the end could not show that the run released the
  // parameters it loaded.
  ASSERT_EQ(params::CompanyParamsOrNull(), nullptr);
  const auto& people = company->employees();
  (void)reports::SetWageItemSheetEmployeeChooser([](tableview::TExtTableIndexFilter& view, int& list) {
    list = view.EOLKmen->CreateFilteredIndexList([](core::TObject*, int) { return true; });
    return reports::TSheetSelection::Chosen;
  });
  // The pages as the engine laid them out, and as the text a text file or
  // a text-only printer gets: both number every page.
  for (const auto& [what, run] : {std::pair{"laid-out rows", &testsupport::recap::RunReportRowLines},
                                  std::pair{"rendered text", &testsupport::RunReportPages}}) {
  SCOPED_TRACE(what);
  int shown = 0;
  const auto pages = run(17, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(pages.empty());
  // One sheet a page for every employee of March, the pages numbered from
  // 1 to their count in the sheet's first line.
  EXPECT_EQ(pages.size(), people.size());
  // The page count alone would also hold if one employee came twice and another was left out;
  // finding each name on exactly one page rules that out.
  for (const auto& e : people) EXPECT_EQ(PagesNaming(pages, e.name), 1) << e.name;
  // The slash and the spaces are optional, so a line ending in "2 / 3" or "2/3" gives 2 and 3.
  const std::regex number("([0-9]+) */? *([0-9]+)$");
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::smatch m;
    // The emptiness test comes first because front() needs a line. The match keeps iterators into
    // that string, so pages must stay alive and unchanged while m is read.
    ASSERT_TRUE(!pages[p].empty() && std::regex_search(pages[p].front(), m, number)) << Dump({pages[p]});
    EXPECT_EQ(std::stoul(m[1]), p + 1);
    EXPECT_EQ(std::stoul(m[2]), pages.size());
  }
  }
  // The company parameters the run made went with it.
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);
}
