#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/PageSettings.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/reports/ReportPages.h"

using namespace pel;
using printtemplates::TExtKovraSes;

namespace {

// A job over the employees of a master file, as the report units run it:
// the job loads its own view's employee list and sorts it.
struct EmployeeJob : ::testing::Test {
  void SetUp() override {
    reportengine::EnsureGuiApplication();
    reportengine::ResetPageSettings();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    fixture.WriteMaster({
        {.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
        {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .pracstav = 30},
        {.id = 13, .oscis = 103, .name = "ČERNÁ EVA"},
        {.id = 14, .oscis = 104, .name = "BENEŠ OTA", .pracstav = 40},
    });
  }
  void TearDown() override {
    records::FreeDfdFiles();
    reportengine::ResetPageSettings();
  }

  static printtemplates::TLayoutBuilder Layout() {
    return [](std::ostream& out) {
      printtemplates::TptsSestava t("Zaměstnanci");
      t.SetFont("Courier New", 10, 0, 0);
      t.PlaceElementAt(2, 0, 0, 100, 20,
                       std::make_unique<printtemplates::TptsText_Promenna>(0, 0, 0, 0, "", 0, "AA2", ""));
      t.PlaceElementAt(2, 120, 0, 400, 20,
                       std::make_unique<printtemplates::TptsText_Promenna>(0, 0, 0, 0, "", 0, "Jmeno", ""));
      t.SaveToStream(out);
    };
  }

  platform::ScopedDialogHost dialogs{std::make_unique<platform::RecordingDialogHost>()};
  testsupport::PeriodFilesFixture fixture{{.month = 1, .state = 1}};
};

}  // namespace

TEST_F(EmployeeJob, LoadsSortsAndPrintsTheEmployeesOfTheView) {
  const auto by_id_descending = [](core::TObject* a, core::TObject* b) {
    const auto ia = static_cast<master::Type_Kmen_obj*>(a)->EmployeeId();
    const auto ib = static_cast<master::Type_Kmen_obj*>(b)->EmployeeId();
    return ia > ib ? -1 : ia < ib ? 1 : 0;
  };
  struct Case {
    int include30;
    std::vector<std::string> order;
  };
  for (const Case& c : {Case{1, {"103", "102", "101"}}, Case{0, {"103", "101"}}}) {
    SCOPED_TRACE(c.include30);
    auto job = TExtKovraSes::CreateFull(
        1, c.include30, Layout(), [] { return std::make_unique<tableview::TExtTableIndexFilter>(); }, nullptr,
        by_id_descending, 0);
    ASSERT_NE(job->GetFilter(), nullptr);
    job->SetOutputFile(fixture.company().root() + "pts/zam.pts");
    job->AddColumnById(2, 1);                 // the personal number, master item 2
    job->AddNamedColumn("Jmeno", "AA376", 1);  // the name as the master file keys it
    job->KeyItemName = "Y1a";
    job->BuildLayout();
    const auto pages = testsupport::RenderReportPages(*job);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> numbers;
    for (const auto& line : pages[0])
      for (const char* n : {"101", "102", "103", "104"})
        if (line.find(n) != std::string::npos) numbers.push_back(n);
    EXPECT_EQ(numbers, c.order);
    EXPECT_TRUE(testsupport::PageHas(pages[0], "ČERNÁ EVA")) << pages[0].front();
    // The keys are the view's item texts as they stand (right-aligned).
    for (std::size_t i = 0; i < c.order.size(); ++i)
      EXPECT_EQ(core::TrimSpaces(job->RecordKey(static_cast<int>(i))), c.order[i]);
  }
}

// Item codes 28 and 29 are the actual and the legal weekly hours (5a, 5b)
// for every reader by code, although the definition file's line 28 holds
// the legal week: a report's item and the table view's item by code both
// show what the keys show, for an employee whose two weeks differ.
TEST_F(EmployeeJob, CodesTwentyEightAndTwentyNineAreTheActualAndTheLegalWeekInAReportAndATableView) {
  fixture.WriteMaster({{.id = 21, .oscis = 201, .name = "KRÁL ADAM", .skutuvazek = 3000, .zakonuvazek = 4000}});
  const auto layout = [](std::ostream& out) {
    printtemplates::TptsSestava t("Úvazky");
    t.SetFont("Courier New", 10, 0, 0);
    int left = 0;
    for (const char* column : {"AA2", "AA28", "AA29"}) {
      t.PlaceElementAt(2, left, 0, 200, 20,
                       std::make_unique<printtemplates::TptsText_Promenna>(0, 0, 0, 0, "", 0, column, ""));
      left += 220;
    }
    t.SaveToStream(out);
  };
  auto job = TExtKovraSes::CreateFull(
      1, 1, layout, [] { return std::make_unique<tableview::TExtTableIndexFilter>(); }, nullptr, nullptr, 0);
  tableview::TExtTableIndexFilter* view = job->GetFilter();
  ASSERT_NE(view, nullptr);
  job->SetOutputFile(fixture.company().root() + "pts/uvazky.pts");
  for (int item : {2, 28, 29}) job->AddColumnById(item, 1);
  job->KeyItemName = "Y1a";
  job->BuildLayout();
  const auto pages = testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);

  const auto by_key = [&](const char* key) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByKey(0, key, -1, value, text));
    return std::pair{value, core::TrimSpaces(text)};
  };
  const auto by_code = [&](int code) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByCode(0, "", -1, value, text, 0, code));
    return std::pair{value, core::TrimSpaces(text)};
  };
  const auto actual = by_key("5a"), legal = by_key("5b");
  ASSERT_NE(actual, legal);
  EXPECT_EQ(by_code(28), actual);
  EXPECT_EQ(by_code(29), legal);

  std::string text;
  job->GetColumnValue(0, 1, text, -1);
  EXPECT_EQ(core::TrimSpaces(text), actual.second);
  job->GetColumnValue(0, 2, text, -1);
  EXPECT_EQ(core::TrimSpaces(text), legal.second);
  // The printed line holds the personal number, then the actual week, then the legal one.
  bool printed = false;
  for (const auto& line : pages[0]) {
    const auto at_actual = line.find(actual.second), at_legal = line.find(legal.second, at_actual + 1);
    if (line.find("201") != std::string::npos && at_actual != std::string::npos && at_legal != std::string::npos)
      printed = true;
  }
  EXPECT_TRUE(printed) << pages[0].front();
}
