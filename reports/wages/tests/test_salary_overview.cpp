/*
 * Checks the salary overview report, which puts each class of employees on its own page with the
 * highest salary first. SalaryOverview builds the records in memory, sorts them with the report's
 * own comparison, renders a job and reads the surnames back from the page lines. The last test
 * writes period files and runs the report by number, so there the loading and sorting are done by
 * the report itself. Company parameters, record definitions and page settings are shared state,
 * which both ways set up first and clear afterwards.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reports/frame/ReportUnits.h"
#include "reports/wages/U_S_PreP.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
namespace kmen = master::kmen;

struct SalaryOverviewPerson {
  std::string surname;
  std::string kzam;  // empty: none
  std::int32_t salary;
  int kind;
};

class SalaryOverview : public ::testing::Test {
 protected:
  // The parameter files are written before TParam::Create opens MZ_PARAM.DTA in the same period
  // directory. P004 = 1 selects the tariff header that the page test expects.
  void SetUp() override {
    reportengine::EnsureGuiApplication();
    reportengine::ResetPageSettings();
    auto d = std::make_unique<platform::RecordingDialogHost>();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    period.WriteParam();
    base::StartParams().EnsureParamLockFile();
    auto p = params::TParam::Create(period.path("MZ_PARAM.DTA"));
    ASSERT_TRUE(p->SetItemByKey("P001", "Zkušební firma s.r.o."));
    ASSERT_TRUE(p->SetItemByKey("P004", "1"));
    // The parameters that were active before are kept here and put back in TearDown.
    previous_params = params::SetCompanyParams(std::move(p));
  }
  void TearDown() override {
    (void)params::SetCompanyParams(std::move(previous_params));
    records::FreeDfdFiles();
    reportengine::ResetPageSettings();
  }

  // Goes the whole way from person rows to page texts. The view is a member and outlives the local
  // job laid over it; a second call would replace it.
  std::vector<testsupport::ReportPage> Render(const std::vector<SalaryOverviewPerson>& people) {
    view = std::make_unique<reports::PrehledPlatuTTableIndexFilter>();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    int id = 1;
    for (const auto& p : people) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(kmen::ID_ZAM, id++);
      k->m().set_text(kmen::PRIJMENI, p.surname);
      // With no code given Y6a is left untouched, which is how the employee without a
      // classification is made.
      if (!p.kzam.empty()) {
        EXPECT_TRUE(k->SetItemByKey("Y6a", p.kzam));
      }
      EXPECT_TRUE(k->SetItemByKey("Y12a", std::to_string(p.salary)));
      EXPECT_TRUE(k->SetItemByKey("Y4c", std::to_string(p.kind)));
      view->EOLKmen->Add(std::move(k));
    }
    // Brings each class together and orders it by falling salary. The layout works on the rows as
    // they stand, so this has to come before rendering.
    view->EOLKmen->SortWithCompare(reports::CompareByClassAndSalary, -1, false);
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildSalaryOverviewLayout, *view);
    job->SetOutputFile(period.data_dir() + "prehled.pts");
    reports::PrepareSalaryOverviewJob(*job);
    return testsupport::RenderReportPages(*job);
  }

  // The surnames of a page's lines, in order.
  static std::vector<std::string> Names(const testsupport::ReportPage& page, const std::vector<SalaryOverviewPerson>& people) {
    // Lines are the outer loop, so the result follows the page and not the input list.
    std::vector<std::string> out;
    for (const auto& line : page) {
      for (const auto& p : people) {
        // The blank after the surname keeps it from matching the beginning of a longer word.
        if (line.find(p.surname + " ") != std::string::npos) out.push_back(p.surname);
      }
    }
    return out;
  }

  // Month 3 is what the page title shows as 3/2026.
  testsupport::PeriodFilesFixture period{{.month = 3}};
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<params::TParam> previous_params;
  std::unique_ptr<reports::PrehledPlatuTTableIndexFilter> view;
};

}  // namespace

TEST_F(SalaryOverview, ClassesOnTheirOwnPagesHighestSalaryFirst) {
  // Codes starting with 1, 2 and 3 land on the first page, 7 and 8 on the second, and 0 or no code
  // on the last. Eliáš has the highest figure, 90 000, but kind 2 makes it count as 0, so he
  // follows Adámek with 38 000. Gregor with 21 000 precedes Fiala with 20 000 although only Fiala
  // has a code.
  const std::vector<SalaryOverviewPerson> people = {
      {"Adámek", "24111", 38000, 0}, {"Bartoš", "12345", 52000, 0}, {"Cibulka", "71234", 26000, 0},
      {"Doležal", "83000", 31000, 0}, {"Eliáš", "31000", 90000, 2},  // kind 2: 0, last of its class
      {"Fiala", "05000", 20000, 0},  {"Gregor", "", 21000, 0},
  };
  const auto pages = Render(people);
  ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "THP pracovníci"));
  EXPECT_TRUE(PageHas(pages[1], "Dělníci"));
  EXPECT_TRUE(PageHas(pages[2], "Ostatní"));
  EXPECT_EQ(Names(pages[0], people), (std::vector<std::string>{"Bartoš", "Adámek", "Eliáš"}));
  EXPECT_EQ(Names(pages[1], people), (std::vector<std::string>{"Doležal", "Cibulka"}));
  EXPECT_EQ(Names(pages[2], people), (std::vector<std::string>{"Gregor", "Fiala"}));
  for (const auto& page : pages) {
    EXPECT_TRUE(PageHas(page, "Přehled platů za období 3/2026"));
    // The tariff header of P004 = 1, as far as its column is wide.
    EXPECT_TRUE(PageHas(page, "Tarif.tří"));
    // The other header for this column must not appear along with the tariff one.
    EXPECT_FALSE(PageHas(page, "Skup. prac"));
  }
  // Texts, not grouped thousands: the columns are all of kind 1.
  EXPECT_TRUE(PageHas(pages[0], "52000"));
  for (const auto& line : pages[0]) {
    if (line.find("Eliáš") != std::string::npos) {
      // The text from the last non-blank character to the end of the line is compared, so the line
      // has to end right at that 0, with no blanks behind it.
      EXPECT_EQ(line.substr(line.find_last_not_of(' ')), "0") << line;
    }
  }
}

// There is no fixture here, so the test does its own setup and cleanup.
TEST(SalaryOverviewRun, NumberRunsThroughTheDispatcher) {
  platform::ScopedDialogHost scope(std::make_unique<platform::RecordingDialogHost>());
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  reportengine::ResetPageSettings();
  {
    // The inner block ends the run fixture before the units, parameters and record definitions are
    // cleared below.
    samples::RunFixture run;
    // Neither employee gets a classification, so both belong on the one page of the remaining
    // class. The lower salary is written first, which means the expected order can only come from
    // sorting.
    samples::RunEmployee a, b;
    a.id = 101, a.personal_number = 1, a.name_key = "A", a.basic_wage = 30000;
    b.id = 102, b.personal_number = 2, b.name_key = "B", b.basic_wage = 42000;
    run.write_period_files({a, b});
    base::StartParams().EnsureParamLockFile();
    reports::RegisterReportUnits();
    int shown = 0;
    const auto pages = testsupport::RunReportPages(105, &shown);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Ostatní"));
    // 0 stands for not found, and the title lines keep a real hit above 0. at42 > 0 together with
    // at42 < at30 therefore proves that both salaries are printed and that 42000 comes first.
    std::size_t at42 = 0, at30 = 0;
    for (std::size_t i = 0; i < pages[0].size(); ++i) {
      if (pages[0][i].find("42000") != std::string::npos) at42 = i;
      if (pages[0][i].find("30000") != std::string::npos) at30 = i;
    }
    EXPECT_GT(at42, 0u);
    EXPECT_LT(at42, at30);
  }
  reportengine::dispatch::ClearReportUnits();
  params::ResetCompanyParams();
  records::FreeDfdFiles();
  reportengine::ResetPageSettings();
}
