#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/statements/U_S_PMPZ.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

namespace pz = pel::reports::p104departments;

class P104DepartmentsRun : public pel::testsupport::statistics::StatisticsRun {
 protected:
  void ResetHooks() override {
    (void)pz::SetP104DepartmentChooser({});
    pz::P104DepartmentsState() = pz::TP104DepartmentsState{};
    StatisticsRun::ResetHooks();
  }
  // The company of one case gone again before the next one's.
  void Leave() {
    ResetHooks();
    pel::reportengine::dispatch::ClearReportUnits();
    pel::params::ResetCompanyParams();
    run.reset();
    dialogs->clear();
  }
  static void WriteWageListFile() {
    auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
  }
  static void Choose(std::optional<std::vector<std::int32_t>> chosen) {
    (void)pz::SetP104DepartmentChooser([chosen](pel::tableview::TExtTableIndexFilter&) { return chosen; });
  }
  // The messages the report showed, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : dialogs->entries()) out.push_back(e.message.text);
    return out;
  }
  // How many pages ran: each either reached the preview or was refused for
  // want of data.
  int PagesRun(int shown) const {
    int refused = 0;
    for (const std::string& m : Messages())
      if (m == "Pro sestavu nejsou data ... sestava nebude vytvořena !") ++refused;
    return shown + refused;
  }
};

}  // namespace

// Report 118 (number 117) ends after page 1 whenever page 1 prints
// nothing: a missing wage-list file, a month before the end of the first
// quarter, a department choice left or left empty. Each says so once.
TEST_F(P104DepartmentsRun, PageOneEndsTheReportWhenItPrintsNothing) {
  struct Case {
    int month;
    bool wage_lists;
    std::optional<std::vector<std::int32_t>> chosen;
    const char* message;
  };
  const Case cases[] = {
      {3, false, std::vector<std::int32_t>{1}, "Neexistuje soubor mzdových listů. Sestava nebude vytvořena."},
      {2, true, std::vector<std::int32_t>{1}, "Sestava se vytváří po skončení alespoň 1. čtvrtletí"},
      {3, true, std::nullopt, "Sestava ukončena."},
      {3, true, std::vector<std::int32_t>{}, "Sestava ukončena, pro sestavu nebyla vybrána data."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Start(c.month);
    if (c.wage_lists) WriteWageListFile();
    Choose(c.chosen);
    int shown = 0;
    EXPECT_TRUE(pel::testsupport::RunReportPages(117, &shown).empty());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    Leave();
  }
}

// With departments chosen the pages follow page 1: four of them, and page
// 4 as well in September only.
TEST_F(P104DepartmentsRun, PageFourOnlyInSeptember) {
  for (const auto& [month, pages] : {std::pair{3, 4}, {9, 5}, {10, 4}, {12, 4}}) {
    SCOPED_TRACE(month);
    Start(month);
    WriteWageListFile();
    Choose(std::vector<std::int32_t>{1});
    int shown = 0;
    (void)pel::testsupport::RunReportPages(117, &shown);
    EXPECT_EQ(PagesRun(shown), pages) << dialogs->texts();
    Leave();
  }
}
