/*
 * Checks the wage composition statement at two levels. SklpLayout fills a view with invented
 * people and builds the print job directly, so the expected headings, amounts and page counts
 * follow from the test's own numbers. SklpRun starts the same statement by its report number, 33,
 * with the month range question answered by a lambda or left unset. Pages keeps the view and the
 * job in the fixture, which lets a test go on from the rendered pages to the PDF of the same job.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/frame/ReportFrame.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statements/U_S_SKLP.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reportengine/output/SestVystup.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::PageHas;
using pel::testsupport::ReportPage;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

class SklpLayout : public pel::testsupport::recap::RecapPeriod {
 protected:
  // The job was built from *view, so it is released first, and both go before the base fixture
  // takes the period away.
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  std::vector<ReportPage> Pages(const std::vector<Person>& people) {
    view = std::make_unique<pel::reports::sklp::SKLMTTableIndexFilter>();
    Fill(*view, people);
    view->Year = 2026;
    // Equal first and last months make the title name a single month, "03 / 2026", instead of a
    // range.
    view->FirstMonth = view->LastMonth = 3;
    job = std::make_unique<pel::reports::sklp::SKLMTKovraSes>(pel::reports::sklp::BuildSklpLayout, *view);
    job->SetOutputFile(period.data_dir() + "sklp.pts");
    pel::reports::sklp::PrepareSklpJob(*job);
    return pel::testsupport::RenderReportPages(*job);
  }
  std::unique_ptr<pel::reports::sklp::SKLMTTableIndexFilter> view;
  std::unique_ptr<pel::reports::sklp::SKLMTKovraSes> job;
};

}  // namespace

// A page per block under its heading, the period in the title, the lines
// in their three columns.
TEST_F(SklpLayout, APagePerBlock) {
  const auto pages = Pages({{1, {{"u_UtvarMes", 7}, {"KD_SkladbaMzd", 4}, {"M_MesMzd", 21000}, {"h_Nemoc", 800}}}});
  // One person gives one block, department 7 with category 4, and the organisation's total adds
  // the second page.
  ASSERT_EQ(pages.size(), 2u);
  // Amounts are grouped by thousands, so 21000 prints as "21 000"; hours are held in hundredths,
  // so 800 prints as "8.00".
  for (const char* text : {"Zkušební firma s.r.o.", "Skladba mezd a docházky do práce za období  03 / 2026",
                           "Útvar        7", "Kategorie skladba mezd: 4", "Základní mzdy", "M10 -", "21 000",
                           "CELKEM Základní mzdy",
                           "H02 - Nemoc", "8.00", "CELKEM Neplacené volno:"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text;
  EXPECT_TRUE(PageHas(pages[1], "Organizace"));
  EXPECT_TRUE(PageHas(pages[1], "celkem"));
}

// A block that overflows ends with the notice on its page, and the
// information box comes once for each such block.
TEST_F(SklpLayout, OverflowingBlocksEndWithTheNotice) {
  // One department and one category put all the items below into a single block, which is what
  // makes it overflow.
  std::vector<Value> full = {{"u_UtvarMes", 7}, {"KD_SkladbaMzd", 4}};
  for (const auto& group : pel::reports::sklp::SklpGroups())
    for (int k = 1; k < group.TitleLine(); ++k) {
      // Lines count from 1 and labels from 0, so line k has label k - 1; the loop stops before the
      // group's title line.
      const std::string& label = group.labels[static_cast<std::size_t>(k - 1)];
      if (label[0] != 'M') continue;
      // The item number follows the letter, and stoi stops at the first character that is no
      // digit, so "M10 -" gives 10.
      const std::string alias = pel::payrolldata::WageItemAlias(std::stoi(label.substr(1)));
      if (alias.starts_with("M_")) full.push_back({alias, 1});
    }
  // Two of the entries are the department and the category, so passing means at least 79 wage
  // items.
  ASSERT_GT(full.size(), 80u);
  const auto pages = Pages({{1, full}});
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& page : pages) EXPECT_TRUE(PageHas(page, "===== DALŠÍ ŘÁDKY SE NA SESTAVU JIŽ NEVEJDOU ====="));
  int told = 0;
  for (const auto& e : dialogs->entries())
    if (e.message.text ==
        "Na některou(-é) stránku nevešel potřebný počet řádků, je to oznámeno na posledním řádku\n"
        "Kontaktujte prosím naši firmu")
      ++told;
  // The department's block and the organisation's both overflow, hence two boxes for the two
  // pages.
  EXPECT_EQ(told, 2) << dialogs->texts();
}

// The printed composition read back from its PDF.
TEST_F(SklpLayout, ThePdfReadsBack) {
  ASSERT_EQ(Pages({{1, {{"u_UtvarMes", 7}, {"KD_SkladbaMzd", 4}, {"M_MesMzd", 21000}, {"h_Nemoc", 800}}}}).size(), 2u);
  const pel::reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string file = period.data_dir() + "sklp.pdf";
  // The temporary stream closes at the end of this statement, so the file is complete before qpdf
  // opens it; binary mode keeps the PDF's bytes unchanged.
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string text = pel::testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  // The text tool closes up the double space of the title.
  for (const char* expected : {"Skladba mezd a docházky do práce za období 03 / 2026", "Kategorie skladba mezd: 4",
                               "CELKEM Základní mzdy", "21 000", "H02 - Nemoc", "8.00", "Organizace"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

class SklpRun : public pel::testsupport::statistics::StatisticsRun {
 protected:
  // Puts the empty asker back even when a test stops before its own reset, so a cancelling answer
  // can't reach the tests after it.
  void TearDown() override {
    (void)pel::reports::SetReportMonthRangeAsker({});
    StatisticsRun::TearDown();
  }
};

// By its number: a cancelled month range gives nothing; otherwise the
// company's row at least.
TEST_F(SklpRun, ByItsNumber) {
  Start();
  (void)pel::reports::SetReportMonthRangeAsker([](int, int&, int&) { return false; });
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(33, &shown).empty());
  EXPECT_EQ(shown, 0);
  (void)pel::reports::SetReportMonthRangeAsker({});
  // With no asker set, the report runs for one month, February 2026, as the title checked below
  // shows.
  const auto pages = pel::testsupport::RunReportPages(33, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(PageHas(pages.back(), "Organizace"));
  EXPECT_TRUE(PageHas(pages.back(), "Skladba mezd a docházky do práce za období  02 / 2026"));
}
