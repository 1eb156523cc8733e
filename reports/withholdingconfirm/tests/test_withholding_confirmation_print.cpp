// The print of the withholding income confirmations read back as its
// recipient reads it: the values of the layout's variables, the previews'
// pages as text, the template, and the PDF through qpdf and pdftotext.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "reports/withholdingconfirm/WithholdingConfirmationPrint.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::reports::withholdingconfirm {
namespace {

namespace pd = ::pel::payrolldata;
using testsupport::PageHas;
using testsupport::ReportPage;

// Gathers what the print hands to its report host. Each request with an output adds one entry to
// pages and one to pdfs, so the same index means the same preview in both: with several
// confirmations, index 0 is the forms and index 1 the list.
class PdfOutputs : public reportengine::TTakingReportHost {
 public:
  std::vector<std::vector<ReportPage>> pages;
  std::vector<std::string> pdfs;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    // A request without an output is skipped before either vector grows, which keeps the two in
    // step.
    if (!r.output) return;
    pages.push_back(testsupport::PageTextLines(*r.output));
    std::string pdf;
    (void)r.output->WritePdf(pdf);
    pdfs.push_back(pdf);
  }
};

// Builds a record whose identifiers all follow from the number: 5 gives personal number 5,
// position 5 and employee id 105, which FormValues expects back as the group key "OsCis_5 [105]".
std::unique_ptr<pd::Type_PotZdPs_obj> Confirmation(std::int32_t number, const std::string& first,
                                                  const std::string& surname, std::uint8_t residence = 0) {
  auto c = std::make_unique<pd::Type_PotZdPs_obj>();
  c->SetEmployeeId(100 + number);
  c->SetPersonalNumber(number);
  c->SetFirstName(first);
  c->SetSurname(surname);
  c->SetAmount(pd::kPzpsIncome, 48000);
  c->SetAmount(pd::kPzpsIncomeBy31January, 48000);
  c->SetAmount(pd::kPzpsTaxWithheld, 7200);
  // The months are stored without a year; the print adds it, giving "3 - 5/2026". The issue date
  // below lies in 2027 on purpose of the check: a value that took its year from that date would
  // read "/2027" and fail.
  c->SetText(pd::kPzpsMonths, "3 - 5");
  c->SetText(pd::kPzpsAddress, "Dlouhá 5, Brno");
  c->SetDate(pd::kPzpsIssueDate, {15, 1, 2027});
  c->SetResidence(residence);
  c->SetPosition(number);
  return c;
}

class WithholdingConfirmationPrint : public testsupport::ReportCompanyTest {
 protected:
  // The number carries its country prefix here, while the form is expected to show the digits
  // without it.
  void CompanyItems(params::TParam& p) override { ASSERT_TRUE(p.SetItemByKey("P029", "CZ12345678")); }
  void SetUp() override {
    ReportCompanyTest::SetUp();
    auto l = std::make_unique<pd::TExtObjectListPotZdPs>();
    // The plain pointer is taken before the list moves into the view. The view owns the list from
    // then on, so the pointer holds as long as EOLPotZdPs is not replaced.
    list = l.get();
    view.EOLPotZdPs = std::move(l);
  }
  // Hands the record to the list and returns a reference to it. The reference has to be bound
  // first, because c no longer holds the record after the move.
  pd::Type_PotZdPs_obj& Add(std::unique_ptr<pd::Type_PotZdPs_obj> c) {
    pd::Type_PotZdPs_obj& ref = *c;
    (void)list->Add(std::move(c));
    return ref;
  }
  PdfOutputs Print() {
    PdfOutputs host;
    // Declared after the host, so it is destroyed before it: the registration ends while the
    // object it points to still exists.
    reportengine::ScopedReportHost scope(&host);
    printed = PrintChosenWithholdingConfirmations(view);
    return host;
  }
  std::string Value(int record, int code) {
    // The mode is set by a separate call and is not an argument of the value function, so it is
    // set before each read; otherwise the result could depend on the mode an earlier print or
    // layout chose.
    SetWithholdingPrintMode(kWithholdingFormPrint);
    return WithholdingConfirmationValue(*list, record, code);
  }

  tableview::TExtTableIndexFilter view;
  pd::TExtObjectListPotZdPs* list = nullptr;
  // Starts at -1 so that an expected result of 0, as with an empty list, can't be met by a print
  // that did not run.
  int printed = -1;
};

// The form's values: the group key, the residence crosses and the months
// with the year.
TEST_F(WithholdingConfirmationPrint, FormValues) {
  Add(Confirmation(5, "Jan", "Novák", 0));
  Add(Confirmation(6, "Eva", "Malá", 1));
  Add(Confirmation(7, "Ola", "Nord", 2));
  const struct {
    int record, code;
    const char* expected;
  } cases[] = {
      {0, kPzpsGroupKey, "OsCis_5 [105]"},
      {0, kPzpsResidentCz, "X"},
      {0, kPzpsResidentEu, ""},
      {1, kPzpsResidentCz, ""},
      {1, kPzpsResidentEu, "X"},
      {2, kPzpsResidentCz, ""},  // a resident of another state gets neither cross
      {2, kPzpsResidentEu, ""},
      {0, kPzpsMonthsOfYear, "3 - 5/2026"},
      {0, pd::kPzpsSurname, "Novák"},
      {0, pd::kPzpsTaxWithheld, "7200"},
      {0, pd::kPzpsIssueDate, "15.01.2027"},
      {0, pd::kPzpsReplacesDate, ""},
      {3, pd::kPzpsSurname, ""},  // past the end
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.record, c.code), c.expected) << c.record << " " << c.code;
}

// One confirmation: its form page and no list.
TEST_F(WithholdingConfirmationPrint, OneConfirmationPrintsNoList) {
  Add(Confirmation(5, "Jan", "Novák"));
  PdfOutputs out = Print();
  EXPECT_EQ(printed, 1);
  // The outer index is the preview, the inner one the page. A single entry shows that no list
  // followed the form.
  ASSERT_EQ(out.pages.size(), 1u);
  ASSERT_EQ(out.pages[0].size(), 1u);
  EXPECT_TRUE(PageHas(out.pages[0][0], "Novák"));
  // The printed amount has its thousands set apart, while the bare value of the same item in
  // FormValues is "7200".
  EXPECT_TRUE(PageHas(out.pages[0][0], "7 200"));
  EXPECT_TRUE(PageHas(out.pages[0][0], "3 - 5/2026"));
  // The two checks work as a pair: the digits alone would also be found inside the prefixed
  // number, so the second one proves that the prefix was dropped.
  EXPECT_TRUE(PageHas(out.pages[0][0], "12345678"));
  EXPECT_FALSE(PageHas(out.pages[0][0], "CZ12345678"));
}

// Three confirmations in the order of the current index list: three form
// pages and a list of three rows numbered 1 to 3; no fixed limit on the
// list's entries.
TEST_F(WithholdingConfirmationPrint, SeveralGiveTheListInPrintOrder) {
  // The numbers 5, 2, 9 are out of order on purpose of the check: sorting by number would put Malá
  // first, and sorting by surname would put Dub first.
  Add(Confirmation(5, "Jan", "Novák"));
  Add(Confirmation(2, "Eva", "Malá"));
  Add(Confirmation(9, "Petr", "Dub"));
  PdfOutputs out = Print();
  EXPECT_EQ(printed, 3);
  ASSERT_EQ(out.pages.size(), 2u);
  ASSERT_EQ(out.pages[0].size(), 3u);
  EXPECT_TRUE(PageHas(out.pages[0][0], "Novák"));
  EXPECT_TRUE(PageHas(out.pages[0][1], "Malá"));
  EXPECT_FALSE(PageHas(out.pages[0][1], "Novák"));
  EXPECT_TRUE(PageHas(out.pages[0][2], "Dub"));
  ASSERT_EQ(out.pages[1].size(), 1u);
  const ReportPage& page = out.pages[1][0];
  EXPECT_TRUE(PageHas(page, "potvrzení o zdanitelných příjmech za rok"));
  EXPECT_TRUE(PageHas(page, "Organizace: Zkušební firma s.r.o."));
  EXPECT_TRUE(PageHas(page, "Stránka"));
  // Splits the first line holding the name at white space, so the widths of the columns don't
  // matter. The words come out as personal number, surname, first name and order in the list. A
  // name that isn't found gives an empty vector, which fails the comparison.
  const auto row = [&page](const std::string& name) {
    for (const std::string& line : page)
      if (line.find(name) != std::string::npos) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        return words;
      }
    return std::vector<std::string>{};
  };
  EXPECT_EQ(row("Novák Jan"), (std::vector<std::string>{"5", "Novák", "Jan", "1"}));
  EXPECT_EQ(row("Malá Eva"), (std::vector<std::string>{"2", "Malá", "Eva", "2"}));
  EXPECT_EQ(row("Dub Petr"), (std::vector<std::string>{"9", "Dub", "Petr", "3"}));

  // More than 1500 confirmations are listed whole.
  for (int n = 10; n < 1610; ++n) Add(Confirmation(n, "A", "B" + std::to_string(n)));
  // The loop adds numbers 10 to 1609, that is 1600 records, to the three already there, hence 1603
  // rows. The values below are read directly and not through Value(), which would switch back to
  // the form's mode.
  PrintWithholdingConfirmationList(view);
  EXPECT_EQ(WithholdingPrintRowCount(view), 1603);
  // Indexes count from 0 and the printed order from 1, so index 1602 is row 1603; it holds the
  // last number added, 1609.
  EXPECT_EQ(WithholdingConfirmationValue(*list, 1602, kPzpsListOrder), "1603");
  EXPECT_EQ(WithholdingConfirmationValue(*list, 1602, kPzpsListNumber), "1609");
}

TEST_F(WithholdingConfirmationPrint, NoConfirmationPrintsNothing) {
  PdfOutputs out = Print();
  EXPECT_EQ(printed, 0);
  EXPECT_TRUE(out.pages.empty());
}

// The templates: the title, the form's picture when the suite has it, the
// printer's offset, the places and sizes of the form's values, the group
// of one confirmation per page; the list's anchors and captions.
TEST_F(WithholdingConfirmationPrint, Templates) {
  const std::string win = base::StartParams().GetGlobalWinDir();
  std::filesystem::create_directories(win);
  // One byte is enough, since the checks look for the picture's name in the template and not for
  // its content. The temporary stream closes at the end of the statement, so the file is there
  // before the layout is built.
  std::ofstream(win + "5460_A_12.jpg") << "x";
  // These two items are the offset: 7 across and -3 down turn the surname's place 132, 386 into
  // the 139, 383 expected below.
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("p063", "7"));
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("p064", "-3"));
  // Builds the template of one mode. The builder writes Windows-1250 bytes, so the text is
  // converted to UTF-8 before it is compared with the literals of this source.
  const auto layout = [](int mode) {
    SetWithholdingPrintMode(mode);
    std::ostringstream out;
    BuildWithholdingConfirmationLayout(out);
    return core::ToUtf8(core::CodeTable::Windows1250, out.str());
  };
  const std::string form = layout(kWithholdingFormPrint);
  EXPECT_NE(form.find("Potvrzení o zdaň. příjmech 2026- srážkou"), std::string::npos) << form.substr(0, 400);
  EXPECT_NE(form.find("5460_A_12.jpg"), std::string::npos);
  EXPECT_NE(form.find("I,4,0," + WithholdingColumn(kPzpsGroupKey) + ","), std::string::npos);
  EXPECT_NE(form.find("Times New Roman"), std::string::npos);
  // The surname at 132, 386 moved by the printer's offset.
  EXPECT_NE(form.find("T,2,AA8010,139,383,306,"), std::string::npos) << form;
  EXPECT_NE(form.find("T,2,AA8006,608,648,109,"), std::string::npos);

  const std::string list = layout(kWithholdingListPrint);
  EXPECT_NE(list.find("Seznam potvrzení o zdaň. příjmech (srážkou) 2026"), std::string::npos);
  // The picture and the group per confirmation belong to the form; the list must have neither,
  // although the picture's file still exists here.
  EXPECT_EQ(list.find(".jpg"), std::string::npos);
  EXPECT_EQ(list.find("I,4,0,"), std::string::npos);
  // Columns from 80 and 160 up to the right edge at 520; the heading's line
  // of pen width 3; the title bold at size 13.
  for (const char* text : {"T,2,AA65102,80,10,440,20,", "T,2,AA65101,160,10,360,20,", "T,2,AA65104,80,10,440,20,",
                           "H,7,0,80,63,440,30,,3,", "H,4,2,80,33,440,20,Times New Roman,13,0,1,2,",
                           "\"Os.číslo\"", "\"Příjmení a jméno\"", "\"Stránka\""})
    EXPECT_NE(list.find(text), std::string::npos) << text;
}

TEST_F(WithholdingConfirmationPrint, ThePdfReadsBack) {
  Add(Confirmation(5, "Jan", "Novák"));
  Add(Confirmation(2, "Eva", "Malá"));
  PdfOutputs out = Print();
  ASSERT_EQ(out.pdfs.size(), 2u);
  // The rows match the order of the previews: the forms first, then the list. Malá stands in the
  // second row because the list has to name the second person too.
  const char* expected[][2] = {{"Novák", "7 200"}, {"Malá", "Seznam potvrzení o zdanitelných příjmech za rok 2026"}};
  for (std::size_t i = 0; i < out.pdfs.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(out.pdfs[i].empty());
    const std::string pdf = ::testing::TempDir() + "withholding_confirmation_" + std::to_string(i) + ".pdf";
    // Binary mode keeps the bytes as they were produced, and the temporary stream is closed before
    // the tools open the file.
    std::ofstream(pdf, std::ios::binary) << out.pdfs[i];
    // qpdf ends with 0 when it finds neither errors nor warnings in the file's structure.
    const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    // The "-" sends the text to standard output, and -layout keeps words that stand side by side
    // on one line, so the phrases can be found whole.
    const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
    ASSERT_EQ(text.exit_code, 0) << text.output;
    for (const char* e : expected[i]) EXPECT_NE(text.output.find(e), std::string::npos) << text.output;
  }
}

}  // namespace
}  // namespace pel::reports::withholdingconfirm
