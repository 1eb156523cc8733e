#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/frame/PeriodRange.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::core::MakePeriod;
using pel::core::TYPOBDOBI;

// Reports 159 and 180 over March 2026 before its computation, without last
// year's wage lists: each offers its default span to "Výběr období" and
// prints the span chosen there for every employee.
class PeriodSpanRun : public pel::testsupport::statistics::StatisticsRun {
 protected:
  void SetUp() override {
    StatisticsRun::SetUp();
    Start(3);
    auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    (void)pel::reports::SetEmployeeChooser([](pel::tableview::TExtTableIndexFilter& view,
                                              const pel::reports::TEmployeeChoice&, int& list) {
      list = view.EOLKmen->CreateFilteredIndexList([](pel::core::TObject*, int) { return true; });
      return true;
    });
  }
  void ResetHooks() override {
    (void)pel::reports::SetReportPeriodRangeResolver({});
    (void)pel::reports::SetEmployeeChooser({});
    StatisticsRun::ResetHooks();
  }
  // The report run with a resolver that answers `answer` with the span
  // from-to; what the resolver was offered.
  struct Offer {
    TYPOBDOBI from, to, current;
    int asked = 0;
  };
  Offer RunWith(int report, int answer, TYPOBDOBI from, TYPOBDOBI to, std::vector<pel::testsupport::ReportPage>& pages,
                int& shown) {
    Offer offer;
    (void)pel::reports::SetReportPeriodRangeResolver([&](TYPOBDOBI& f, TYPOBDOBI& t, TYPOBDOBI now) {
      offer = {f, t, now, offer.asked + 1};
      f = from;
      t = to;
      return answer;
    });
    dialogs->clear();
    pages = pel::testsupport::RunReportPages(report, &shown);
    return offer;
  }
};

bool Has(const std::vector<pel::testsupport::ReportPage>& pages, const std::string& text) {
  for (const auto& page : pages)
    if (pel::testsupport::PageHas(page, text)) return true;
  return false;
}

}  // namespace

// Both reports say that March is not computed yet and offer January to
// February (the months with wage lists this year) with February as the
// last computed month; they print the span chosen there, without the
// uncomputed March the dialog's pickers allowed; a refused choice ends the
// run without a page.
TEST_F(PeriodSpanRun, TheSpanComesFromThePeriodChoice) {
  const struct {
    int report;
    const char* title;
    const char* before;
  } reports[] = {{159, "Průměrné výdělky za období ", "posouváme o měsíc zpět"},
                 {180, "Čistý příjem a odpracované hodiny za období ", "Nebude zpracován poslední měsíc!"}};
  const struct {
    TYPOBDOBI from, to;
    const char* printed;
  } choices[] = {{MakePeriod(1, 2026), MakePeriod(1, 2026), "01/2026 - 01/2026"},
                 {MakePeriod(2, 2026), MakePeriod(3, 2026), "02/2026 - 02/2026"}};
  for (const auto& r : reports)
    for (const auto& c : choices) {
      SCOPED_TRACE(r.report);
      SCOPED_TRACE(c.printed);
      std::vector<pel::testsupport::ReportPage> pages;
      int shown = 0;
      Offer offer = RunWith(r.report, 1, c.from, c.to, pages, shown);
      EXPECT_EQ(offer.asked, 1);
      EXPECT_EQ(offer.from, MakePeriod(1, 2026));
      EXPECT_EQ(offer.to, MakePeriod(2, 2026));
      EXPECT_EQ(offer.current, MakePeriod(2, 2026));
      EXPECT_NE(dialogs->texts().find(r.before), std::string::npos) << dialogs->texts();
      EXPECT_EQ(shown, 1) << dialogs->texts();
      EXPECT_TRUE(Has(pages, std::string(r.title) + c.printed)) << ::testing::PrintToString(pages);
    }
  for (const auto& r : reports) {
    SCOPED_TRACE(r.report);
    std::vector<pel::testsupport::ReportPage> pages;
    int shown = 0;
    const Offer offer = RunWith(r.report, -1, MakePeriod(1, 2026), MakePeriod(2, 2026), pages, shown);
    EXPECT_EQ(offer.asked, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(pages.empty());
  }
}
