// Report 7, the P1-04 statement of the whole facility, run by its number on
// the company whose first quarter the computation console computed: the
// pages it joins, the quarter it reports, the department choice, the
// category corrections it shows and the pages over the form pictures.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "core/protocol/ExtInfotext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/run/TSestava.h"
#include "reportengine/output/SestVystup.h"
#include "reports/frame/ReportUnits.h"
#include "reports/statements/U_S_PMP.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace {

using namespace pel;
using testsupport::PageHas;

class P104ReportRun : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    reports::RegisterReportUnits();
    auto viewer = std::make_unique<core::RecordingProtocolViewer>();
    protocols = viewer.get();
    viewer_scope = std::make_unique<core::ScopedProtocolViewer>(std::move(viewer));
    dialogs->clear();
  }
  void TearDown() override {
    (void)reports::SetP104DepartmentChooser({});
    base::StartParams().SetActionParameter(0);
    viewer_scope.reset();
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }
  // The company parameters as if the processed month were `month`.
  static void PretendMonth(int month) {
    if (!params::CompanyParamsOrNull()) (void)params::SetCompanyParams(params::TParam::Create());
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P016", std::to_string(month)));
    ASSERT_EQ(params::CompanyParams().GetMonth(), month);
  }

  core::RecordingProtocolViewer* protocols = nullptr;
  std::unique_ptr<core::ScopedProtocolViewer> viewer_scope;
};

// March: pages 1, 2, 2B, 3, 4 and 5 as one preview, the company and the
// first quarter on page 1, "0.0000" in the counts of page 5. The wage
// lists carry no staff category, so every employee-month is corrected to
// 217 and listed under the heading, one red line per month.
TEST_F(P104ReportRun, FirstQuarterPrintsSixPagesAndListsTheCorrections) {
  int shown = 0;
  const auto pages = testsupport::RunReportPages(7, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 6u) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], testsupport::kQuarterCompanyName)) << ::testing::PrintToString(pages[0]);
  EXPECT_TRUE(PageHas(pages[0], "2026"));
  EXPECT_TRUE(PageHas(pages[5], "0.0000")) << ::testing::PrintToString(pages[5]);
  EXPECT_TRUE(PageHas(pages[1], "0.0000")) << ::testing::PrintToString(pages[1]);

  ASSERT_EQ(protocols->shown.size(), 1u);
  const auto& lines = protocols->shown[0].lines;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].Text,
            "Pozor v sestavě budou automaticky upravené kategorie..doporučujeme u těchto zaměstnanců opravit údaj "
            "6d-JKP.");
  EXPECT_EQ(lines[0].Kind, core::kLineHeading);
  EXPECT_EQ(lines[1].Text, "");
  EXPECT_EQ((lines.size() - 2) % 3, 0u);  // one line per month of the quarter
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].Kind, core::kLineError);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].Text.rfind("Os.číslo ", 0), 0u) << lines[i].Text;
    EXPECT_NE(lines[i].Text.find("- chybná  kategorie JKP = 0...přednastaveno na JKP = 217 (ostatní zaměstnanci)"),
              std::string::npos)
        << lines[i].Text;
  }
}

// The processed month decides the quarter: before the end of the first
// quarter nothing runs after page 1 refused; the P1C-01 page joins in
// September alone, not in October or November.
TEST_F(P104ReportRun, TheProcessedMonthDecidesQuarterAndSeptemberPage) {
  struct Case {
    int month;
    std::size_t pages;
  };
  for (const Case& c : {Case{2, 0}, {4, 6}, {9, 7}, {10, 6}}) {
    SCOPED_TRACE(c.month);
    dialogs->clear();
    PretendMonth(c.month);
    int shown = 0;
    const auto pages = testsupport::RunReportPages(7, &shown);
    EXPECT_EQ(pages.size(), c.pages) << dialogs->texts();
    EXPECT_EQ(shown, c.pages > 0 ? 1 : 0);
    const bool refused = dialogs->texts().find("Sestava se vytváří po skončení alespoň 1. čtvrtletí") !=
                         std::string::npos;
    EXPECT_EQ(refused, c.pages == 0) << dialogs->texts();
  }
}

// Selection mode 1: a cancelled choice and a choice of nobody end the run
// with their words; chosen departments head pages 1 to 4, not page 5.
TEST_F(P104ReportRun, DepartmentChoiceOfSelectionModeOne) {
  base::StartParams().SetActionParameter(1);
  int shown = 0;
  (void)reports::SetP104DepartmentChooser([](std::vector<std::int32_t>&) { return false; });
  EXPECT_TRUE(testsupport::RunReportPages(7, &shown).empty());
  EXPECT_NE(dialogs->texts().find("Sestava ukončena."), std::string::npos) << dialogs->texts();

  dialogs->clear();
  (void)reports::SetP104DepartmentChooser([](std::vector<std::int32_t>&) { return true; });
  EXPECT_TRUE(testsupport::RunReportPages(7, &shown).empty());
  EXPECT_NE(dialogs->texts().find("Sestava ukončena, pro sestavu nebyla vybrána data."), std::string::npos)
      << dialogs->texts();

  (void)reports::SetP104DepartmentChooser([](std::vector<std::int32_t>& chosen) {
    chosen = {1, 2, 7};
    return true;
  });
  const auto pages = testsupport::RunReportPages(7, &shown);
  ASSERT_EQ(pages.size(), 6u) << dialogs->texts();
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(PageHas(pages[i], "Útvar : 1,2,7")) << i;
  EXPECT_FALSE(PageHas(pages[5], "Útvar"));
}

// The pages over their form pictures: page 1 with its picture in the
// program folder carries it as its background into the joined preview;
// page 5 without its picture still prints, on plain paper.
TEST_F(P104ReportRun, PagesPrintWithOrWithoutTheirFormPicture) {
  const std::string dir = base::StartParams().GetGlobalWinDir();
  std::filesystem::create_directories(dir);
  const std::string picture = dir + reports::P104PictureName(1);
  QImage image(82, 116, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(image.save(QString::fromStdString(picture), "JPG"));
  std::filesystem::remove(dir + reports::P104PictureName(7));

  int month = 0;
  auto page1 = reports::RunP104Page1(month);
  ASSERT_NE(page1, nullptr) << dialogs->texts();
  EXPECT_EQ(month, 3);
  EXPECT_EQ(page1->Report().output->backgrounds.size(), 1u);
  auto page5 = reports::RunP104Page(7);
  ASSERT_NE(page5, nullptr);
  EXPECT_TRUE(page5->Report().output->backgrounds.empty());
  const auto pages = testsupport::PageTextLines(*page5->Report().output);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "0.0000")) << ::testing::PrintToString(pages[0]);

  // The page over its picture as the filed PDF: sound, and its values are text.
  std::string pdf;
  ASSERT_TRUE(page1->Report().output->WritePdf(pdf));
  const std::string file = dir + "p104_page1.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string text = testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  EXPECT_NE(text.find(testsupport::kQuarterCompanyName), std::string::npos) << text;
  std::filesystem::remove(file);
  page1.reset();
  page5.reset();
  reports::FreeP104Statement();
  std::filesystem::remove(picture);

  EXPECT_EQ(reports::P104PictureName(5), "F_P104_5.jpg");
  EXPECT_EQ(reports::P104PictureName(8), "F_P104_8.jpg");
  EXPECT_EQ(reports::P104PictureName(6), "F_P1C01_6.jpg");
}

}  // namespace
