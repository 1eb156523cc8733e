// The print of the pension record sheets: the template over the form
// picture with and without the copy, and two halves printed through a job
// whose pages are read back (qpdf, pdftotext) with the picture missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "payrolldata/accounting/record_sheets.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/insurance/EvList_Pts.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::reports {
namespace {

using payrolldata::Type_EvList_obj;
using testsupport::PageHas;

// Tests the layout as text through Layout and the finished pages through Print. Both set the print
// switches first, because the layout is built according to them.
class RecordSheetPrint : public testsupport::ReportCompanyTest {
 protected:
  void CompanyItems(params::TParam& p) override {
    p.SetSheetCompanyName("Zkušební firma s.r.o.");
    ASSERT_TRUE(p.SetItemByKey("P088", "4455667788"));
    ASSERT_TRUE(p.SetItemByKey("P059", "1"));
    // Runs while the company is set up, with variant 0. The picture test needs other variants and
    // sets p068 again for each case.
    ASSERT_TRUE(p.SetItemByKey("p068", std::to_string(picture_variant)));
  }
  void TearDown() override {
    // The switches outlive the fixture, so they are turned off again for the next test.
    SetRecordSheetPrintSwitches(false, false);
    ReportCompanyTest::TearDown();
  }

  static std::string Layout(bool with_copy) {
    SetRecordSheetPrintSwitches(with_copy, false);
    std::ostringstream out;
    BuildRecordSheetLayout(out);
    // The layout is built in Windows-1250; as UTF-8 it can be compared with the literals of this
    // file.
    return core::ToUtf8(core::CodeTable::Windows1250, out.str());
  }

  static std::unique_ptr<Type_EvList_obj> Half(int part, const std::string& surname) {
    auto h = std::make_unique<Type_EvList_obj>();
    EXPECT_TRUE(h->SetItemByKey("EL001", "120"));
    EXPECT_TRUE(h->SetItemByKey("EL233", std::to_string(part)));
    EXPECT_TRUE(h->SetItemByKey("EL202", "2026"));
    EXPECT_TRUE(h->SetItemByKey("EL205", surname));
    EXPECT_TRUE(h->SetItemByKey("EL208", "Praha"));
    EXPECT_TRUE(h->SetItemByKey("EL212", "12000"));
    // The amount tells the halves apart on paper: 31001 for part 1, 31002 for part 2.
    EXPECT_TRUE(h->SetItemByKey("B24_1", std::to_string(31000 + part)));
    EXPECT_TRUE(h->SetItemByKey("B3233", "X"));
    return h;
  }

  // Two halves of one sheet through a job; the pages as text.
  std::vector<testsupport::ReportPage> Print(bool with_copy, std::string* pdf_text = nullptr) {
    SetRecordSheetPrintSwitches(with_copy, false);
    // The view gets plain pointers to the halves, so both must live until the job has run and its
    // pages have been read.
    auto odd = Half(1, "Nováková"), even = Half(2, "Dvořáková");
    EvListTTableIndexFilter view;
    view.Halves = {odd.get(), even.get()};
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(RecordSheetLayoutBuilder(), view);
    job->SetOutputFile(period.data_dir() + "eldp.pts");
    PrepareRecordSheetJob(*job);
    const reportengine::TSestVystup* output = job->Execute(true);
    EXPECT_NE(output, nullptr);
    // Without output there is nothing to read; the empty result then fails the caller's page
    // count.
    if (output == nullptr) return {};
    if (pdf_text != nullptr) {
      std::string pdf;
      EXPECT_TRUE(output->WritePdf(pdf));
      const std::string file = period.data_dir() + "eldp.pdf";
      std::ofstream(file, std::ios::binary) << pdf;
      // qpdf checks the structure of the file, and pdftotext then shows that the text can be read
      // out of it again.
      const auto check = testsupport::RunTool({"qpdf", "--check", file});
      EXPECT_EQ(check.exit_code, 0) << check.output;
      *pdf_text = testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
    }
    return testsupport::PageTextLines(*output);
  }

  int picture_variant = 0;
};

TEST_F(RecordSheetPrint, ThePictureAndPageFollowTheCopySwitchAndTheCompanyVariant) {
  struct Case {
    int variant;
    bool with_copy;
    const char* picture;
    const char* height;
  };
  // With the copy the page is twice as high, 2 * 584 = 1168, and the picture is one of the EVL29
  // pair instead of the EVL09 pair. Variants 5 and 0 take the picture ending in 1, variants 1 and
  // 2 the one ending in 2.
  for (const Case c : {Case{5, true, "EVL291.jpg", "1168"}, Case{1, true, "EVL292.jpg", "1168"},
                       Case{2, false, "EVL092.jpg", "584"}, Case{0, false, "EVL091.jpg", "584"}}) {
    SCOPED_TRACE(c.variant);
    // Has to come before Layout, which picks the picture from the company's current setting.
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("p068", std::to_string(c.variant)));
    const std::string t = Layout(c.with_copy);
    EXPECT_NE(t.find(kRecordSheetPrintTitle), std::string::npos);
    EXPECT_NE(t.find(c.picture), std::string::npos) << t.substr(0, 600);
    EXPECT_NE(t.find(c.height), std::string::npos);
    // Items of the copy carry the prefix 2A4, so this one may appear only when the copy is on.
    EXPECT_EQ(t.find("2A4EL202") != std::string::npos, c.with_copy);
    // The month mark of row 2, month 13: column 27 (from 307, 20 apart, one
    // more after the eighth) of row pair 06, and 584 lower in the copy.
    EXPECT_NE(t.find("T,2,B3233,548,284,10,20,"), std::string::npos);
    // Month 13 lies twelve steps after the first: 307 + 12 * 20 + 1 = 548. The copy keeps that
    // column and moves down to 284 + 584 = 868.
    EXPECT_EQ(t.find("T,2,B3233,548,868,10,20,Times New Roman,9,0,0,2,0,1,\"2A4B3233\"") != std::string::npos,
              c.with_copy);
  }
  EXPECT_FALSE(dialogs->saw("EVL")) << dialogs->texts();
}

TEST_F(RecordSheetPrint, EachHalfPrintsOnItsOwnPageWithoutThePictureAndTwiceWithTheCopy) {
  // The precondition of the whole test: with the picture in place, it would not show that the
  // forms print without it.
  ASSERT_FALSE(std::filesystem::exists(period.company().global_win_dir() + "EVL091.jpg"));
  std::string pdf_text;
  const auto pages = Print(false, &pdf_text);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Nováková"));
  EXPECT_FALSE(PageHas(pages[0], "Dvořáková"));
  EXPECT_TRUE(PageHas(pages[1], "Dvořáková"));
  for (const auto& page : pages) {
    // The postcode is stored as 12000 and printed in two groups. It and the company's items belong
    // on both pages, unlike the surname.
    EXPECT_TRUE(PageHas(page, "120 00")) << ::testing::PrintToString(page);
    EXPECT_TRUE(PageHas(page, "Zkušební firma s.r.o."));
    EXPECT_TRUE(PageHas(page, "4455667788"));
  }
  EXPECT_TRUE(PageHas(pages[1], "31002"));
  EXPECT_NE(pdf_text.find("120 00"), std::string::npos) << pdf_text;
  EXPECT_NE(pdf_text.find("Dvořáková"), std::string::npos);
  // pdftotext ends each page with a form feed, so two of them mean two pages.
  EXPECT_EQ(std::count(pdf_text.begin(), pdf_text.end(), '\f'), 2);

  const auto copies = Print(true);
  // The copy goes on the same page as its original, so there are still two pages and not four.
  ASSERT_EQ(copies.size(), 2u) << ::testing::PrintToString(copies);
  for (const auto& [page, name] : {std::pair{0, "Nováková"}, std::pair{1, "Dvořáková"}}) {
    int lines = 0;
    // Adds one for each line that holds the name, however often it occurs there. The copy is
    // printed lower on the page, so original and copy give two lines.
    for (const auto& line : copies[static_cast<std::size_t>(page)]) lines += line.find(name) != std::string::npos;
    EXPECT_EQ(lines, 2) << name << ::testing::PrintToString(copies[static_cast<std::size_t>(page)]);
  }
  // The missing picture is not even mentioned.
  EXPECT_FALSE(dialogs->saw("EVL")) << dialogs->texts();
}

TEST_F(RecordSheetPrint, PostcodesOfFiveDigitsPrintInTwoGroups) {
  // Spaces at the ends are dropped before the digits are counted, and the gap goes after the third
  // of exactly five. Four digits, a code already in groups and one with a country prefix come back
  // unchanged.
  const struct {
    const char* stored;
    const char* printed;
  } cases[] = {{"12000", "120 00"}, {" 12000 ", "120 00"}, {"120 00", "120 00"}, {"1200", "1200"},
               {"", ""},            {"D-80331", "D-80331"}};
  for (const auto& c : cases) EXPECT_EQ(RecordSheetPostcode(c.stored), c.printed) << c.stored;
}

}  // namespace
}  // namespace pel::reports
