// The wage-refund request for leave at children's events: the amounts of
// an employee's band (the insurance on the compensation rounded up from
// 0.501), the leave days, and a request printed without the form picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/recordlist/TPoleObj.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/insurance/U_S_ZadostAkceDeti.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::reports {
namespace {

using testsupport::PageHas;

// The expected texts follow from amount times rate: 1234 × 0.248 = 306.032 gives 307, and 1234 ×
// 0.09 = 111.06 gives 112. Two months of 1000 add 248 and 238 to 486, with 9 % of 2000 as 180.
// Exactly one of the two discount marks holds the x, also when nothing was paid and the three
// amounts are blank.
TEST(WageRefundRequest, TheBandAmountsRoundTheInsuranceUpAndGroupThousands) {
  const struct {
    // Goes into SCOPED_TRACE, so a failing comparison names its row.
    const char* what;
    std::vector<TWageRefundMonth> months;
    bool discount;
    TWageRefundAmounts expected;
  } cases[] = {
      {"1234 at 24.8 % and 9 %", {{1234, 0.248L}}, false, {"1 234", "307", "112", "", "x"}},
      {"two months at two rates", {{1000, 0.248L}, {1000, 0.238L}}, true, {"2 000", "486", "180", "x", ""}},
      // A whole product is not rounded up; 112.5 becomes 113.
      {"an exact product stays", {{1250, 0.248L}}, false, {"1 250", "310", "113", "", "x"}},
      {"nothing paid", {{0, 0.248L}}, false, {"", "", "", "", "x"}},
      {"a million", {{1000000, 0.248L}}, false, {"1 000 000", "248 000", "90 000", "", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TWageRefundAmounts a = WageRefundAmounts(c.months, c.discount);
    EXPECT_EQ(a.compensation, c.expected.compensation);
    EXPECT_EQ(a.social, c.expected.social);
    EXPECT_EQ(a.health, c.expected.health);
    EXPECT_EQ(a.discount, c.expected.discount);
    EXPECT_EQ(a.no_discount, c.expected.no_discount);
  }
  // Day and month carry no leading zero, and the days are joined by a comma and a blank.
  EXPECT_EQ(WageRefundLeaveDays({{5, 3, 2026}, {12, 3, 2026}}), "5.3.2026, 12.3.2026");
  EXPECT_EQ(WageRefundLeaveDays({}), "");
}

// Adds nothing to the base fixture; it gives the print test a suite name of its own.
class WageRefundPrint : public testsupport::ReportCompanyTest {};

TEST_F(WageRefundPrint, ARequestPrintsWithoutTheFormPicture) {
  // With the picture present the run would not show that printing does without it, so its absence
  // is asserted first.
  ASSERT_FALSE(std::filesystem::exists(period.company().global_win_dir() + "Soc_ZVDeti.jpg"));
  // The mode is kept outside the layout builder, which takes only a stream, so it has to be set
  // before the layout is built.
  SetWageRefundLayoutMode(1);
  auto job = printtemplates::TExtKovraSes::CreateForRows(BuildWageRefundRequestLayout);
  job->SetOutputFile(period.data_dir() + "zadost.pts");
  job->BeginProgress(kWageRefundTitle, 60);
  // Cells are matched by position: the eleven values added below must stand in the order of these
  // names. The compensation is given twice, for _NahradaMzdy and for _NahrCelkem.
  const std::vector<std::string> columns = {"Y104a", "Y104b", "_RodCis", "_Narozen", "_Kaldny", "_NahradaMzdy",
                                            "_SocNahradaMzdy", "_ZpNahradaMzdy", "_BylaSleva", "_NeBylaSleva",
                                            "_NahrCelkem"};
  for (const std::string& c : columns) job->AddColumn(c, 1);
  const TWageRefundAmounts a = WageRefundAmounts({{1234, 0.248L}}, false);
  job->RowTable()->NewItem();
  for (const std::string& v : {std::string("Nováková"), std::string("Eva"), std::string("8551011234"),
                               std::string("01.05.1985"), WageRefundLeaveDays({{5, 3, 2026}, {12, 3, 2026}}),
                               a.compensation, a.social, a.health, a.discount, a.no_discount, a.compensation})
    job->RowTable()->AddCell(v);
  job->RowTable()->CommitItem();
  job->ProgressInitialized();
  job->BuildLayout();
  job->SetParameter(0, "Zkušební firma s.r.o.");
  job->SetParameter(10, "123456789/0800");
  job->SetParameter(18, "OSSZ Praha 1");
  job->PublishColumnNames();
  const reportengine::TSestVystup* out = job->Execute(true);
  ASSERT_NE(out, nullptr) << dialogs->texts();
  const auto pages = testsupport::PageTextLines(*out);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  for (const char* text : {"Nováková", "5.3.2026, 12.3.2026", "1 234", "307", "112", "123456789/0800", "OSSZ Praha 1"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << ::testing::PrintToString(pages);

  std::string pdf;
  ASSERT_TRUE(out->WritePdf(pdf));
  const std::string file = period.data_dir() + "zadost.pdf";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before qpdf opens it.
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  // The final dash sends the extracted text to standard output instead of a file.
  const auto text = testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  EXPECT_NE(text.find("307"), std::string::npos) << text;
  EXPECT_NE(text.find("Nováková"), std::string::npos);
  EXPECT_FALSE(dialogs->saw("Soc_ZVDeti")) << dialogs->texts();

  // Another mode gives the bare page.
  SetWageRefundLayoutMode(0);
  std::ostringstream bare;
  BuildWageRefundRequestLayout(bare);
  // Mode 1 is put back at once because the setting outlives this test.
  SetWageRefundLayoutMode(1);
  // The builder writes Windows-1250 bytes, so they are converted before the search.
  const std::string t = core::ToUtf8(core::CodeTable::Windows1250, bare.str());
  EXPECT_NE(t.find("Soc_ZVDeti.jpg"), std::string::npos);
  EXPECT_EQ(t.find("_NahradaMzdy"), std::string::npos);
}

}  // namespace
}  // namespace pel::reports
