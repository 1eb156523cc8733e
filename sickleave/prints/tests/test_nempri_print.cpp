// The attachment to a benefit claim on its official form: the pages of
// every benefit kind, the boxes of the form and the company's lines, read
// back from the preview's pages and, for one print, from its PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "sickleave/prints/NemPriPrint.h"
#include "sickleave/prints/tests/print_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::sickleave::prints {
namespace {

using testing::AnyPageHas;
using testsupport::PageHas;

// Drives the printing of the attachment through its public calls and checks it at three depths:
// single box values, the text of previewed pages, and a real PDF read back with outside tools. The
// tests put cases into the list of the base fixture and their answers into `items`, which the item
// reader installed there consults before the default one. The print calls leave jobs behind that
// live outside the fixture, so forms and parameters have to be read before FreeNemPriPrint runs.
// Value bypasses the jobs and asks for one column of one row directly.
class NemPriPrint : public testing::SickLeavePrintTest {
 protected:
  void TearDown() override {
    // Goes first because the base TearDown resets the case and notice lists the jobs were printed
    // from.
    FreeNemPriPrint();
    SickLeavePrintTest::TearDown();
  }
  // A case whose attachment names the person and its date of issue.
  Case& Attachment(const std::string& decision, int benefit, const std::string& surname, const std::string& issued) {
    // The id is the next position in the list, so two cases of one test get 1 and 2.
    Case& c = AddCase(decision, benefit, static_cast<std::int32_t>(cases->Count() + 1));
    // Assigns the whole map and so drops earlier answers for this case; a test that needs more
    // items adds them by code after this call. The reader looks answers up by the case's address,
    // hence the reference to the listed case and not a copy.
    items[&c] = {{12615, surname}, {12559, issued}, {12558, "Praha"}};
    return c;
  }
  // A column that is not answered fails here, which keeps it apart from a box that is answered
  // with empty text.
  std::string Value(int column, int row = 0) {
    std::string text;
    EXPECT_TRUE(NemPriValue(cases.get(), row, column, text)) << column;
    return text;
  }
  std::vector<std::string> FormsOfPrint() {
    std::vector<std::string> names;
    // Asks for three pages whatever the kind; a kind of two pages has no third job and so yields
    // two names.
    for (int page = 1; page <= 3; ++page)
      if (TPrNeKovraSes* job = NemPriJob(page)) names.push_back(job->ReportFileName());
    return names;
  }
};

// Two pages for most kinds, three for care and long-term care, each page on
// its own form; the pictures are missing here, so the pages print without
// background. The pages of a case stay together, case after case.
TEST_F(NemPriPrint, EveryBenefitKindPrintsItsFormsCaseByCase) {
  // The length of `forms` also serves as the number of pages per case. Kinds 0, 3, 4 and 5 share
  // their first form and differ in the second, while 2 and 6 have forms of their own throughout.
  struct Kind {
    int benefit;
    std::vector<std::string> forms;
  } kinds[] = {
      {0, {"NEMPRI_2025_1.pts", "NEMPRI_2025_NEM_2.pts"}},
      {2, {"NEMPRI_2025_OSE_1.pts", "NEMPRI_2025_OSE_2.pts", "NEMPRI_2025_OSE_3.pts"}},
      {3, {"NEMPRI_2025_1.pts", "NEMPRI_2025_PPM_2.pts"}},
      {4, {"NEMPRI_2025_1.pts", "NEMPRI_2025_VPM_2.pts"}},
      {5, {"NEMPRI_2025_1.pts", "NEMPRI_2025_OPP_2.pts"}},
      {6, {"NEMPRI_2025_DLO_1.pts", "NEMPRI_2025_DLO_2.pts", "NEMPRI_2025_DLO_3.pts"}},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.benefit);
    cases->Clear();
    items.clear();
    Attachment("111", k.benefit, "Prvníková", "01.03.2026");
    Attachment("222", k.benefit, "Druhá", "02.03.2026");
    // Guards the setup: with a picture in place the run would no longer cover printing without
    // one. Only the picture of page 1 is looked for.
    ASSERT_FALSE(std::filesystem::exists(base::StartParams().GetSickNoticeImagePath(k.benefit, 1)));
    int shown = 0;
    std::vector<std::string> forms;
    const auto pages = testsupport::CapturePreviewPages(
        [&] {
          PrintNemPriPage1(nullptr, cases.get());
          PrintNemPriPage2(nullptr, cases.get());
          PrintNemPriPage3(nullptr, cases.get());
          // Has to be read while the jobs are alive, before FreeNemPriPrint below.
          forms = FormsOfPrint();
        },
        &shown);
    FreeNemPriPrint();
    EXPECT_EQ(forms, k.forms);
    // All pages of both cases arrive in one preview, not one preview per page call.
    EXPECT_EQ(shown, 1);
    const std::size_t per_case = k.forms.size();
    ASSERT_EQ(pages.size(), 2 * per_case);
    // Page p of case c is expected at c * per_case + p. With three forms the first case takes
    // pages 0 to 2 and the second 3 to 5; printing all first pages together would put "Druhá" at 1
    // and fail. The surname belongs to the first page and the date of issue to the later ones, so
    // each check tells both the case and the form.
    for (std::size_t c = 0; c < 2; ++c) {
      const std::string surname = c == 0 ? "Prvníková" : "Druhá";
      const std::string issued = c == 0 ? "01.03.2026" : "02.03.2026";
      EXPECT_TRUE(PageHas(pages[c * per_case], surname)) << c;
      EXPECT_FALSE(PageHas(pages[c * per_case], issued)) << c;
      for (std::size_t p = 1; p < per_case; ++p) {
        EXPECT_TRUE(PageHas(pages[c * per_case + p], issued)) << c << "/" << p;
        EXPECT_FALSE(PageHas(pages[c * per_case + p], surname)) << c << "/" << p;
      }
    }
  }
}

// The company's lines: the name cut to 50 characters (page 3 from its
// third character), the IČO in eight digits, the variable symbol and the
// office with its name; only page 1 shows them.
TEST_F(NemPriPrint, CompanyLinesOfThePages) {
  // The first 50 characters end with the space after "a.s.", so "ZBYTEK" falls away. Page 3 starts
  // two characters later and therefore reaches "ZB". The count goes by characters: the four
  // accented letters in the first 50 take two bytes each in this UTF-8 literal, but count once.
  const std::string long_name = "Společnost s velmi dlouhým obchodním názvem, a.s. ZBYTEK";
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P001", long_name));
  // Kind 6 has three pages, so the three jobs dereferenced below exist; a kind of two pages would
  // give null for the third.
  Attachment("111", 6, "Novák", "01.03.2026");
  std::vector<std::string> page1, page2, page3;
  const auto pages = testsupport::CapturePreviewPages([&] {
    PrintNemPriPage1(nullptr, cases.get());
    PrintNemPriPage2(nullptr, cases.get());
    PrintNemPriPage3(nullptr, cases.get());
    page1 = NemPriJob(1)->Report().Parametry;
    page2 = NemPriJob(2)->Report().Parametry;
    page3 = NemPriJob(3)->Report().Parametry;
  });
  ASSERT_EQ(pages.size(), 3u);
  ASSERT_EQ(page1.size(), 4u);
  EXPECT_EQ(page1[0], "Společnost s velmi dlouhým obchodním názvem, a.s. ");
  EXPECT_EQ(page1[1], "00001234");
  EXPECT_EQ(page1[2], "9876543210");
  // Finding "111 " at position 0 means the text starts with the office code; the name after it is
  // left open.
  EXPECT_EQ(page1[3].rfind("111 ", 0), 0u) << page1[3];
  EXPECT_TRUE(page2.empty());
  // Page 3 receives the four parameters although the company ID is not on its printed page, so
  // parameters and page text are checked separately.
  ASSERT_EQ(page3.size(), 4u);
  EXPECT_EQ(page3[0], "olečnost s velmi dlouhým obchodním názvem, a.s. ZB");
  EXPECT_TRUE(PageHas(pages[0], "00001234"));
  EXPECT_TRUE(PageHas(pages[0], "9876543210"));
  EXPECT_FALSE(PageHas(pages[1], "00001234"));
  EXPECT_FALSE(PageHas(pages[2], "00001234"));
}

// The boxes of the form as the attachment's items fill them.
TEST_F(NemPriPrint, BoxesOfTheForm) {
  // Negative columns are boxes worked out from the items or the decision number; the positive one
  // in the last row is an item code handed through unchanged. Some answers switch others off:
  // probable income (12519) of 25000 empties the totals and monthly rows, and 12538 chooses
  // between account (1), cash (2) and postal address (3). Decision numbers with V or # in seventh
  // place stay hidden. Texts are compared exactly, so a box holding one space (-527 when not
  // worked) differs from an empty one (-526).
  struct Row {
    const char* what;
    int benefit;
    std::string decision;
    std::map<int, std::string> items;
    int column;
    std::string expected;
  } rows[] = {
      {"sickness cross", 0, "123456789012345678", {}, -469, "X"},
      {"sickness number", 0, "123456789012345678", {}, -530, "123456789012345678"},
      {"no care number for sickness", 0, "123456789012345678", {}, -529, ""},
      {"care cross", 2, "12345678901234567N", {}, -468, "X"},
      {"pregnancy compensation cross", 4, "123456V26030110000", {}, -466, "X"},
      {"own number hidden", 4, "123456V26030110000", {}, -530, ""},
      {"own care number hidden", 2, "123456#2603011000N", {}, -529, ""},
      {"long-term care number", 6, "12345678901234567L", {}, -460, "12345678901234567L"},
      {"paternity cross", 5, "1", {}, -464, "X"},
      {"foreign", 0, "1", {{12466, "A"}}, -465, "X"},
      {"not foreign", 0, "1", {{12466, "N"}}, -465, ""},
      {"activity with its text", 0, "1", {{12469, "1Z"}}, -528, "1-první pracovní poměr"},
      {"activity without a code", 0, "1", {}, -528, "-"},
      {"empty period from", 0, "1", {}, -534, "00.00.0000"},
      {"period to", 0, "1", {{12949, "28.02.2026"}}, -533, "28.02.2026"},
      {"totals without probable income", 0, "1", {{12519, "0"}, {12947, "360000"}}, -532, "360000"},
      {"no probable income", 0, "1", {{12519, "0"}}, -511, ""},
      {"totals hidden by probable income", 0, "1", {{12519, "25000"}, {12947, "360000"}}, -532, ""},
      {"excluded days hidden", 0, "1", {{12519, "25000"}, {12948, "3"}}, -531, ""},
      {"probable income", 0, "1", {{12519, "25000"}}, -511, "25000"},
      {"row month", 0, "1", {{12519, "0"}, {12951, "03/2025"}}, -435, "03"},
      {"row year", 0, "1", {{12519, "0"}, {12951, "03/2025"}}, -399, "2025"},
      {"row 12 base", 0, "1", {{12519, "0"}, {12974, "31000"}}, -412, "31000"},
      {"row 12 days", 0, "1", {{12519, "0"}, {12986, "4"}}, -400, "4"},
      {"rows hidden by probable income", 0, "1", {{12519, "25000"}, {12951, "03/2025"}}, -435, ""},
      {"not worked: yes box", 0, "1", {{12520, "0"}}, -487, " "},
      {"not worked: no box", 0, "1", {{12520, "0"}}, -486, "X"},
      {"not worked: hours", 0, "1", {{12520, "0"}, {12521, "7.5"}}, -527, " "},
      {"not worked: shift", 0, "1", {{12520, "0"}}, -526, ""},
      {"worked hours", 0, "1", {{12520, "1"}, {12521, "7.5"}}, -527, "7.50"},
      {"shift length", 0, "1", {{12520, "1"}, {12522, "8"}}, -526, "8.00 h"},
      {"minor income", 0, "1", {{12523, "2500"}}, -525, "2500"},
      {"no minor income", 0, "1", {{12523, "0"}}, -525, " "},
      {"pension I2", 0, "1", {{12524, "1"}, {12525, "I2"}}, -524, " "},
      {"pension I1", 0, "1", {{12524, "1"}, {12525, "I1"}}, -524, "invalidní 1. nebo 2. stupeň"},
      {"pension I3", 0, "1", {{12524, "1"}, {12525, "I3"}}, -524, "invalidní 3. stupeň"},
      {"pension S", 0, "1", {{12524, "1"}, {12525, "S"}}, -524, "starobní"},
      {"no pension", 0, "1", {{12524, "0"}, {12525, "S"}}, -524, " "},
      {"insured box unanswered", 0, "1", {{12526, "0"}, {12527, "1"}}, -481, ""},
      {"insured box", 0, "1", {{12526, "1"}, {12527, "0"}}, -480, "X"},
      {"unpaid leave from", 0, "1", {{12530, "00.00.0000"}}, -520, " "},
      {"child born", 0, "1", {{12532, "1"}, {12533, "05.01.2026"}}, -518, "05.01.2026"},
      {"child born unstated", 0, "1", {{12532, "0"}, {12533, "05.01.2026"}}, -518, " "},
      {"cash cross", 0, "1", {{12538, "2"}}, -458, "X"},
      {"cash: no account cross", 0, "1", {{12538, "2"}}, -459, " "},
      {"cash: no account", 0, "1", {{12538, "2"}, {12540, "123456"}}, -456, ""},
      {"cash: no postal address", 0, "1", {{12538, "2"}, {12547, "Dlouhá"}}, -452, ""},
      {"account", 0, "1", {{12538, "1"}, {12540, "123456"}}, -456, "123456"},
      {"postal numbers", 0, "1", {{12538, "3"}, {12548, "12"}, {12549, "3a"}}, -451, "12/3a"},
      {"postal orientation alone", 0, "1", {{12538, "3"}, {12549, "3a"}}, -451, "3a"},
      {"contact", 0, "1", {{12553, "Eva"}, {12554, "Malá"}}, -512, "Eva Malá"},
      {"files", 0, "1", {{12931, "2"}}, -453, "2"},
      {"an item as it stands", 0, "1", {{12558, "Brno"}}, 12558, "Brno"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Value reads row 0, so the case of the previous round has to go before the next is added.
    cases->Clear();
    items.clear();
    // Uses AddCase and not Attachment, so that only the items of the row are set; other codes fall
    // to the default reader, which is how "empty period from" comes to 00.00.0000.
    Case& c = AddCase(r.decision, r.benefit, 1);
    items[&c] = r.items;
    EXPECT_EQ(Value(r.column), r.expected);
  }
}

TEST_F(NemPriPrint, NoCasePrintsNothing) {
  // An empty list is not the same as no list: it is refused with a message, which is looked for
  // among the recorded dialogs below.
  const auto pages = testsupport::CapturePreviewPages([&] { PrintNemPriAttachment(nullptr, cases.get()); });
  EXPECT_TRUE(pages.empty());
  bool refused = false;
  for (const auto& e : dialogs->entries())
    refused = refused || e.message.text.find("Pro sestavu nejsou data") != std::string::npos;
  EXPECT_TRUE(refused);
  std::string text;
  // Row 0 lies past the end of the empty list, and a null list has no rows; both are answered with
  // false, not with empty text.
  EXPECT_FALSE(NemPriValue(cases.get(), 0, -469, text));
  EXPECT_FALSE(NemPriValue(nullptr, 0, -469, text));
  // Without a view nothing is printed and nothing stays alive.
  PrintNemPriAttachment(nullptr, nullptr);
  EXPECT_FALSE(NemPriJobsAlive());
}

// A page that fails on the way passes its error on, and the jobs of the
// pages printed before it are freed all the same.
TEST_F(NemPriPrint, AFailingPageStillFreesTheJobs) {
  Attachment("111", 6, "Novák", "01.03.2026");
  // With the second code page 1 has already been printed when the error comes, so there is a job
  // left over to free.
  for (int code : {12615, 12559}) {  // page 1's surname, page 2's date of issue
    SCOPED_TRACE(code);
    throw_on_code = code;
    // The error comes out of the item reader and must reach the caller, unlike in the case sheet,
    // where a failing field is left empty and the print goes on.
    EXPECT_THROW(testsupport::CapturePreviewPages([&] { PrintNemPriAttachment(nullptr, cases.get()); }),
                 std::runtime_error);
    EXPECT_FALSE(NemPriJobsAlive());
  }
}

TEST_F(NemPriPrint, ThePdfOfALongTermCareAttachmentReadsBack) {
  Case& c = Attachment("12345678901234567L", 6, "Dvořáková", "03.03.2026");
  // Zero probable income is what lets the total of 372000 print, and the 1 in 12538 lets the
  // account number print.
  items[&c][12519] = "0";
  items[&c][12947] = "372000";
  items[&c][12538] = "1";
  items[&c][12540] = "987654321";
  // Takes the place of the preview and keeps the PDF as a string, so the bytes outlast the
  // request. It is declared outside the block below because it must outlive the scope that
  // installs it.
  struct PdfHost : reportengine::TTakingReportHost {
    std::string pdf;
    int pages = 0;
    void Take(reportengine::TPreviewRequest& r) override {
      if (!r.output) return;
      pages = r.output->PageCount();
      (void)r.output->WritePdf(pdf);
    }
  } host;
  {
    reportengine::ScopedReportHost scope(&host);
    PrintNemPriAttachment(nullptr, cases.get());
  }
  ASSERT_EQ(host.pages, 3);
  const std::string pdf = ::testing::TempDir() + "nempri_dlo.pdf";
  // The temporary stream closes at the end of this statement, so the file is complete before qpdf
  // opens it. Binary mode keeps line ends in the PDF untouched.
  std::ofstream(pdf, std::ios::binary) << host.pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const char* expected[] = {"Dvořáková", "987654321", "987654321"};
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    // Equal -f and -l limit the text to one page, and the final "-" sends it to standard output,
    // where RunTool collects it.
    const auto text = testsupport::RunTool(
        {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), "-layout", pdf, "-"});
    ASSERT_EQ(text.exit_code, 0) << text.output;
    EXPECT_NE(text.output.find(expected[page - 1]), std::string::npos) << text.output;
    if (page == 1) {
      EXPECT_NE(text.output.find("12345678901234567L"), std::string::npos) << text.output;
      EXPECT_NE(text.output.find("372000"), std::string::npos) << text.output;
      EXPECT_NE(text.output.find("00001234"), std::string::npos) << text.output;
    }
  }
}

// The templates: the form's picture over the whole page, the elements of the
// page, the company stamp on the later pages when the user has one; and the
// minimal template of the notifications.
TEST_F(NemPriPrint, TemplatesOfThePages) {
  auto lines_of = [](void (*write)(std::ostream&, int, int), int kind, int page) {
    std::ostringstream out;
    write(out, kind, page);
    // The template is written in Windows-1250, while the literals searched for are UTF-8; without
    // the conversion "Příloha" would not be found.
    return core::ToUtf8(core::CodeTable::Windows1250, out.str());
  };
  const std::string page1 = lines_of(NemPriLayoutFor, 0, 1);
  EXPECT_NE(page1.find("Příloha k žádosti o dávky NP"), std::string::npos);
  EXPECT_NE(page1.find("NEMPRI_2025_1.jpg"), std::string::npos);
  // The number is the column of a box: -469 is the sickness cross on page 1, -453 the count of
  // files on page 3.
  EXPECT_NE(page1.find("AA-469"), std::string::npos);
  EXPECT_NE(page1.find("_Mes12"), std::string::npos);
  const std::string page3 = lines_of(NemPriLayoutFor, 6, 3);
  EXPECT_NE(page3.find("NEMPRI_2025_DLO_3.jpg"), std::string::npos);
  EXPECT_NE(page3.find("AA-453"), std::string::npos);
  EXPECT_EQ(page3.find("AA-469"), std::string::npos);
  // The search is case-sensitive, so the form's own ".jpg" does not count.
  EXPECT_EQ(page3.find(".JPG"), std::string::npos);  // no stamp without a picture of it

  const std::string stamp = base::StartParams().GetStampImagePath(1);
  std::filesystem::create_directories(std::filesystem::path(stamp).parent_path());
  // One byte is enough to make the stamp appear in the template; the content need not be a
  // picture.
  std::ofstream(stamp) << "x";
  EXPECT_NE(lines_of(NemPriLayoutFor, 6, 3).find("RP_"), std::string::npos);
  EXPECT_EQ(lines_of(NemPriLayoutFor, 6, 1).find("RP_"), std::string::npos);
  // Removed so that later tests find no stamp. The checks above are EXPECTs, so a failed one still
  // gets here.
  std::filesystem::remove(stamp);
}

}  // namespace
}  // namespace pel::sickleave::prints
