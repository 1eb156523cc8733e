// The print of older registration notices read back as its recipient reads
// it: the preview's pages as text and the PDF through qpdf and pdftotext.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "filings/cssz/registrations/forms/OlderRegistrationPrint.h"
#include "filings/cssz/registrations/forms/tests/onz_fixture.h"
#include "core/text/S_STR.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::filings {
namespace {

using testing::FilledNotice;
using testsupport::PageHas;

// The preview's output as a PDF file.
class PdfHost : public reportengine::TTakingReportHost {
 public:
  std::string pdf;
  int pages = 0;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    pages = r.output->PageCount();
    (void)r.output->WritePdf(pdf);
  }
};

class OnzPrint : public testing::OnzFileTest {
 protected:
  void TearDown() override {
    FreeOnzNoticeJobs();
    OnzFileTest::TearDown();
  }
  std::vector<payrolldata::Type_SocPO_obj> TwoNotices() {
    auto first = FilledNotice(1);
    auto second = FilledNotice(2);
    EXPECT_TRUE(second.SetItemByKey("SP006", "Dvořák"));
    EXPECT_TRUE(second.SetItemByKey("SP027", "31.03.2026"));
    EXPECT_TRUE(second.SetItemByKey("SP003", "31.03.2026"));
    EXPECT_TRUE(second.SetItemByKey("SP042", "4"));
    return {first, second};
  }
  void Print(payrolldata::TExtObjectListSocPO& list) {
    PrintOnzNoticePage1(nullptr, list, -1);
    PrintOnzNoticePage2(nullptr, list, -1);
  }
};

// Two notices, no picture of the form in the suite's folder: four pages,
// notice by notice, with the postcode and birth number as the form has them.
TEST_F(OnzPrint, TwoNoticesGiveTheirPagesInPairs) {
  (void)WriteNoticeFile(8, TwoNotices());
  auto list = LoadList(8);
  ASSERT_EQ(list->Count(), 2);
  ASSERT_FALSE(std::filesystem::exists(base::StartParams().GetOnz22sImagePath(1)));
  int shown = 0;
  const auto pages = testsupport::CapturePreviewPages([&] { Print(*list); }, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_TRUE(PageHas(pages[0], "Novák"));
  EXPECT_TRUE(PageHas(pages[0], "120 00"));
  EXPECT_TRUE(PageHas(pages[0], "800 201 1234"));
  EXPECT_TRUE(PageHas(pages[0], "Firma s.r.o."));
  EXPECT_TRUE(PageHas(pages[1], "2.3.2026"));   // notice 1, date of issue
  EXPECT_FALSE(PageHas(pages[1], "Novák"));
  EXPECT_TRUE(PageHas(pages[2], "Dvořák"));
  EXPECT_TRUE(PageHas(pages[3], "31.3.2026"));  // notice 2, date of issue
  EXPECT_FALSE(PageHas(pages[3], "2.3.2026"));
}

TEST_F(OnzPrint, ThePdfReadsBack) {
  (void)WriteNoticeFile(8, TwoNotices());
  auto list = LoadList(8);
  PdfHost host;
  {
    reportengine::ScopedReportHost scope(&host);
    Print(*list);
  }
  ASSERT_EQ(host.pages, 4);
  ASSERT_FALSE(host.pdf.empty());
  const std::string pdf = ::testing::TempDir() + "onz_print.pdf";
  std::ofstream(pdf, std::ios::binary) << host.pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    const auto text = testsupport::RunTool(
        {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), "-layout", pdf, "-"});
    ASSERT_EQ(text.exit_code, 0) << text.output;
    const char* expected[] = {"Novák", "2.3.2026", "Dvořák", "31.3.2026"};
    EXPECT_NE(text.output.find(expected[page - 1]), std::string::npos) << text.output;
    if (page == 1) {
      EXPECT_NE(text.output.find("120 00"), std::string::npos) << text.output;
    }
  }
}

// A transfer without a new variable symbol: the question comes once per
// run and the answer serves every such notice; the notices keep theirs.
TEST_F(OnzPrint, TransfersWithoutNewSymbolAskOnce) {
  (void)WriteNoticeFile(9, {FilledNotice(6), FilledNotice(6)});
  auto list = LoadList(9);
  dialogs->queue_answer(platform::Answer::Yes);
  dialogs->queue_text(std::string("1234567"));
  PrintOnzNoticePage1(nullptr, *list, -1);
  std::string a, b;
  ASSERT_TRUE(OnzNoticeItemText(*list, 0, "SP062", -1, a));
  ASSERT_TRUE(OnzNoticeItemText(*list, 1, "SP062", -1, b));
  EXPECT_EQ(a, "1234567");
  EXPECT_EQ(b, "1234567");
  int questions = 0;
  for (const auto& e : dialogs->entries()) questions += e.message.caption == "Všem nezadaným stejný Nový VS?";
  EXPECT_EQ(questions, 1);
  std::string own;
  double value = 0;
  ASSERT_TRUE(static_cast<payrolldata::Type_SocPO_obj*>(list->Items(0))->GetItemByKey("SP062", own, value));
  EXPECT_TRUE(core::TrimSpaces(own).empty());
}


// What the form leaves out: with "P067" an exit notice drops the optional
// items and keeps the person, dates and employer; an entry without a
// health insurer prints none; the small-scope box takes the cross.
TEST_F(OnzPrint, ItemTextsOfTheForm) {
  auto exit_notice = FilledNotice(2);
  ASSERT_TRUE(exit_notice.SetItemByKey("SP027", "31.03.2026"));
  auto entry = FilledNotice(1);
  ASSERT_TRUE(entry.SetItemByKey("SP059", "0"));
  entry.Record().set(payrolldata::socpoold::ZAMESTNANI_MALEHO_ROZSAHU, 1);
  (void)WriteNoticeFile(8, {exit_notice, entry});
  auto list = LoadList(8);
  auto text = [&](int row, const char* key) {
    std::string t;
    EXPECT_TRUE(OnzNoticeItemText(*list, row, key, -1, t)) << key;
    return t;
  };
  struct Case {
    bool strip;
    int row;
    const char* key;
    const char* expected;
  } cases[] = {
      {false, 0, "SP017", "Dlouhá"},      {false, 0, "SP059", "111"},        {false, 0, "PSP03", "0"},
      {true, 0, "SP017", ""},             {true, 0, "SP012", ""},           {true, 0, "SP015", ""},
      {true, 0, "SP059", ""},             {true, 0, "SP042", ""},           {true, 0, "SP006", "Novák"},
      {true, 0, "SP005", "800 201 1234"}, {true, 0, "SP027", "31.3.2026"},  {true, 0, "PSP04", "Firma s.r.o."},
      {false, 1, "SP059", ""},            {false, 1, "_ZamMRAno", "X"},     {false, 1, "_ZamMRNe", ""},
      {false, 0, "_ZamMRNe", "X"},        {false, 1, "SP027", ""},          {false, 0, "SP019", "120 00"},
      {true, 1, "SP027", ""},             {true, 1, "SP017", "Dlouhá"},     {true, 0, "PSP03", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.strip ? " stripped" : ""));
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P067", c.strip ? "A" : "N"));
    EXPECT_EQ(core::TrimSpaces(text(c.row, c.key)), c.expected);
  }
}

}  // namespace
}  // namespace pel::filings
