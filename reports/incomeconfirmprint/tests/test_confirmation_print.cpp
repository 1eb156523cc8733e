// The print of taxable-income confirmations read back as its recipient
// reads it: the values the layout's variables get, the previews' pages as
// text, and the PDF through qpdf and pdftotext.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "reports/incomeconfirmprint/IncomeConfirmationPrint.h"
#include "reports/incomeconfirmprint/tests/confirmation_print_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::reports {
namespace {

using testing::ConfirmationView;
using testing::MakeChild;
using testing::MakeConfirmation;
using testsupport::PageHas;
using testsupport::ReportPage;

// Each output the preview would show, as its pages and as a PDF.
class PdfOutputs : public reportengine::TTakingReportHost {
 public:
  std::vector<std::vector<ReportPage>> pages;
  std::vector<std::string> pdfs;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    pages.push_back(testsupport::PageTextLines(*r.output));
    std::string pdf;
    (void)r.output->WritePdf(pdf);
    pdfs.push_back(pdf);
  }
};

class IncomeConfirmationPrint : public testsupport::ReportCompanyTest {
 protected:
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P029", "CZ12345678"));
  }
  // The outputs of one print command over the view.
  PdfOutputs Print(bool english = false) {
    PdfOutputs host;
    reportengine::ScopedReportHost scope(&host);
    PrintChosenConfirmations(cv.view, english);
    return host;
  }
  std::string Value(int record, int code) { return IncomeConfirmationValue(*cv.list, record, code); }

  ConfirmationView cv;
};

// The words of the list line that names the employee: personal number,
// name, annex and position.
std::vector<std::string> ListRow(const ReportPage& page, const std::string& name) {
  for (const std::string& line : page) {
    if (line.find(name) == std::string::npos) continue;
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
  }
  return {};
}
using Words = std::vector<std::string>;

bool AnyPageHas(const std::vector<ReportPage>& pages, const std::string& text) {
  for (const ReportPage& p : pages)
    if (PageHas(p, text)) return true;
  return false;
}

// The values the form's variables print, from the items the editor keeps.
TEST_F(IncomeConfirmationPrint, FormValuesFollowTheItems) {
  auto& c = cv.Add(MakeConfirmation(5, "Jan", "Novák"));
  c.items = {{5502, "1"},  {5503, "12"}, {5504, "1"},  {5505, "0"},  {5507, "1-6"}, {5549, "0"},
             {5550, "1200"}, {5534, "3"}, {5535, "5"}, {5536, "II"}, {5537, "0"},  {5538, "7"}, {5539, "--"}};
  auto& settled = cv.Add(MakeConfirmation(6, "Eva", "Malá"));
  settled.items = {{5505, "1"}, {5506, "2026"}, {5549, "1"}, {5550, "1200"}, {5555, "0"}};
  c.SetChildEntry(false, 2, MakeChild("Petr", "Novák", "1501011234", "1-12", "3-4"));
  const std::string eleven(11, '='), thirteen(13, '='), forty(40, '='), fortysix(46, '=');
  struct Case {
    int record, code;
    std::string expected;
  } cases[] = {
      {0, kPzpGroupKey, "OsCis_5 [105]"},
      {0, 5697, "Jan Novák"},
      {0, 65039, "01 - 12"},
      {0, 65017, "03.2026-05.2026"},  // disability row 1
      {0, 65018, ""},                 // row 2: first month 0, the last one set
      {0, 65019, "II"},
      {0, 65020, ""},                 // degree "--"
      {0, 65025, ""},                 // declaration made: "Podepsal" stays
      {0, 65026, thirteen},
      {0, 65031, forty},              // months, not the whole period
      {0, 65032, ""},
      {0, 65040, ""},
      {0, 65041, "1-6"},
      {0, 65027, eleven},             // settlement not done
      {0, 65028, ""},
      {0, 65033, ""},                 // ... and its amounts empty
      {0, 65029, ""},
      {0, 65030, ""},
      {1, 65027, ""},
      {1, 65028, eleven},
      {1, 65033, "1200"},
      {1, 65030, fortysix},           // overpayment of the bonus
      {1, 65029, ""},
      {1, 65040, "2026"},
      {1, 65041, ""},
      {0, 65302, "Petr Novák"},       // the form's second child
      {0, 65312, "1501011234"},
      {0, 65322, "3-4"},
      {0, 65332, "1-12"},
      {0, 65301, ""},
      {0, kPzpAnnexTitle, "Příloha - Potvrzení o zdanitelných příjmech za období: 1 - 12 /2026"},
  };
  for (const Case& k : cases) EXPECT_EQ(Value(k.record, k.code), k.expected) << k.record << " " << k.code;
}

// The annex lists the filled annex entries only, in their order, however
// the entries lie.
TEST_F(IncomeConfirmationPrint, AnnexChildrenAreTheFilledEntries) {
  auto& c = cv.Add(MakeConfirmation(5, "Jan", "Novák"));
  c.SetChildEntry(true, 2, MakeChild("Ota", "Novák", "1801011111", "1-6"));
  c.SetChildEntry(true, 7, MakeChild("", "", "1901012222", "7-12"));
  EXPECT_EQ(AnnexChildCount(c), 2);
  PdfOutputs host;
  {
    reportengine::ScopedReportHost scope(&host);
    PrintConfirmationAnnex(cv.view);
    EXPECT_EQ(Value(0, 65301), "Ota Novák");
    EXPECT_EQ(Value(0, 65312), "1901012222");
    EXPECT_EQ(Value(0, 65352), "");  // the third order's months of child 2
    EXPECT_EQ(Value(0, 65333), "");  // no third child
    EndConfirmationAnnex(cv.view);
  }
}

// One confirmation: its form page and no list; two: the list with their
// positions.
TEST_F(IncomeConfirmationPrint, AListOnlyForMoreThanOne) {
  cv.Add(MakeConfirmation(5, "Jan", "Novák"));
  PdfOutputs one = Print();
  ASSERT_EQ(one.pages.size(), 1u);
  ASSERT_EQ(one.pages[0].size(), 1u);
  EXPECT_TRUE(PageHas(one.pages[0][0], "Jan Novák"));
  EXPECT_TRUE(PageHas(one.pages[0][0], "360 000"));

  cv.Add(MakeConfirmation(2, "Eva", "Malá", 120000));
  PdfOutputs two = Print();
  ASSERT_EQ(two.pages.size(), 2u);
  ASSERT_EQ(two.pages[0].size(), 2u);
  EXPECT_TRUE(PageHas(two.pages[0][0], "Jan Novák"));
  EXPECT_TRUE(PageHas(two.pages[0][1], "Eva Malá"));
  EXPECT_FALSE(PageHas(two.pages[0][1], "Jan Novák"));
  const std::vector<ReportPage>& list = two.pages[1];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(PageHas(list[0], "Seznam potvrzení o zdanitelných příjmech za rok 2026"));
  EXPECT_TRUE(PageHas(list[0], "Organizace: Zkušební firma s.r.o."));
  EXPECT_TRUE(PageHas(list[0], "Stránka"));
  // In print order, without annexes.
  EXPECT_EQ(ListRow(list[0], "Novák Jan"), (Words{"5", "Novák", "Jan", "-", "1"}));
  EXPECT_EQ(ListRow(list[0], "Malá Eva"), (Words{"2", "Malá", "Eva", "-", "2"}));
}

// Of three, only the second has annex children: the list numbers its annex
// 1 and the others "-", and one annex page prints, for that confirmation.
TEST_F(IncomeConfirmationPrint, AnnexOnlyForConfirmationsWithFurtherChildren) {
  cv.Add(MakeConfirmation(1, "Adam", "Prvý"));
  auto& middle = cv.Add(MakeConfirmation(2, "Bára", "Druhá"));
  cv.Add(MakeConfirmation(3, "Cyril", "Třetí"));
  middle.SetChildEntry(true, 1, MakeChild("Dana", "Druhá", "1601015555", "1-12", "5-5"));
  const int before = cv.list->PrectiIndexOL();
  const int stack = cv.list->IndexListHighIndex();
  PdfOutputs out = Print();
  ASSERT_EQ(out.pages.size(), 3u);  // the forms, the annex, the list
  EXPECT_EQ(out.pages[0].size(), 3u);
  const std::vector<ReportPage>& annex = out.pages[1];
  ASSERT_EQ(annex.size(), 1u);
  EXPECT_TRUE(AnyPageHas(annex, "Dana Druhá"));
  EXPECT_TRUE(AnyPageHas(annex, "1601015555"));
  EXPECT_TRUE(AnyPageHas(annex, "Bára Druhá"));
  EXPECT_FALSE(AnyPageHas(annex, "Adam"));
  EXPECT_TRUE(AnyPageHas(annex, "Pokračování bodu 16."));
  // The view's order comes back after the annex.
  EXPECT_EQ(cv.list->PrectiIndexOL(), before);
  EXPECT_EQ(cv.list->IndexListHighIndex(), stack);
  // The list's annex column.
  const ReportPage& list = out.pages[2][0];
  EXPECT_EQ(ListRow(list, "Prvý Adam"), (Words{"1", "Prvý", "Adam", "-", "1"}));
  EXPECT_EQ(ListRow(list, "Druhá Bára"), (Words{"2", "Druhá", "Bára", "1", "2"}));
  EXPECT_EQ(ListRow(list, "Třetí Cyril"), (Words{"3", "Třetí", "Cyril", "-", "3"}));
}

// The tax number has its country prefix on the form already: the form
// prints the rest, the annex the whole number; a number stored without the
// prefix keeps its first digits.
TEST_F(IncomeConfirmationPrint, TaxNumberWithoutPrefixOnTheFormWholeOnTheAnnex) {
  auto& c = cv.Add(MakeConfirmation(5, "Jan", "Novák"));
  c.SetChildEntry(true, 1, MakeChild("Ota", "Novák", "1801011111"));
  struct Case {
    const char* stored;
    const char* form;
  } cases[] = {{"CZ12345678", "12345678"}, {"CZ6901011234", "6901011234"}, {"12345678", "12345678"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P029", k.stored));
    PdfOutputs out = Print();
    ASSERT_EQ(out.pages.size(), 2u);
    ReportPage form_lines;
    for (const std::string& line : out.pages[0][0])
      if (line.find(k.form) != std::string::npos) form_lines.push_back(line);
    ASSERT_EQ(form_lines.size(), 1u);
    EXPECT_EQ(core::TrimSpaces(form_lines[0]), k.form);
    EXPECT_TRUE(AnyPageHas(out.pages[1], k.stored));
  }
}

// The English print adds the second page after the form pages.
TEST_F(IncomeConfirmationPrint, EnglishPrintAddsTheSecondPage) {
  auto& c = cv.Add(MakeConfirmation(5, "Jan", "Novák"));
  c.items = {{5558, "15.01.2026"}, {5559, "20.02.2027"}};
  PdfOutputs out = Print(true);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_TRUE(AnyPageHas(out.pages[0], "Jan Novák"));
  EXPECT_TRUE(AnyPageHas(out.pages[1], "20.02.2027"));
  EXPECT_TRUE(AnyPageHas(out.pages[1], "12345678"));
  EXPECT_FALSE(AnyPageHas(out.pages[1], "Jan Novák"));
}

// Nothing chosen: the job is not run over the view's employees.
TEST_F(IncomeConfirmationPrint, AnEmptyChoicePrintsNothing) {
  PdfOutputs out = Print();
  EXPECT_TRUE(out.pages.empty());
}

// Each page kind's template: its title, the picture of its form when the
// suite has it, the printer's offset of the company on the form pages.
TEST_F(IncomeConfirmationPrint, TemplatesOfThePageKinds) {
  const std::string win = base::StartParams().GetGlobalWinDir();
  std::filesystem::create_directories(win);
  for (const char* picture : {"5460_33.jpg", "5460_33_AJ1.jpg", "5460_33_AJ2.jpg"}) std::ofstream(win + picture) << "x";
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("p063", "7"));
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("p064", "-3"));
  struct Case {
    int kind;
    bool english;
    const char* title;
    const char* picture;  // nullptr: none
    const char* has;
  } cases[] = {
      {kConfirmationFormPage, false, "Potvrzeni o zdaň. příjmech 2026", "5460_33.jpg", "ZDANPRIJEMdo31 "},
      {kConfirmationFormPage, true, "Potvrzeni o zdaň. příjmech 2026", "5460_33_AJ1.jpg", "VyseZvyhOdDo3"},
      {kConfirmationEnglishSecondPage, true, "Potvrzeni o zdaň. příjmech 2026 2 str ", "5460_33_AJ2.jpg",
       "DatumVystaveni"},
      {kConfirmationAnnexPage, false, "Potvrzeni o zdaň. příjmech 2026", nullptr, "VyseZvyhOdDo3_8"},
      {kConfirmationListPage, false, "Potvrzeni o zdaň. příjmech 2026 seznam", nullptr, "Příloha >4 děti"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.english);
    SetConfirmationPageKind(c.kind, c.english);
    std::ostringstream out;
    BuildIncomeConfirmationLayout(out);
    const std::string t = core::ToUtf8(core::CodeTable::Windows1250, out.str());
    EXPECT_NE(t.find(c.title), std::string::npos) << t.substr(0, 400);
    EXPECT_NE(t.find(c.has), std::string::npos);
    EXPECT_EQ(t.find(".jpg") != std::string::npos, c.picture != nullptr);
    if (c.picture) {
      EXPECT_NE(t.find(c.picture), std::string::npos);
    }
    // The group of one confirmation per page; the list runs on.
    EXPECT_EQ(t.find(ConfirmationColumn(kPzpGroupKey)) != std::string::npos, c.kind != kConfirmationListPage);
  }
  const auto layout = [](int kind, bool english) {
    SetConfirmationPageKind(kind, english);
    std::ostringstream out;
    BuildIncomeConfirmationLayout(out);
    return core::ToUtf8(core::CodeTable::Windows1250, out.str());
  };
  // The name at 104, 164 moved by the printer's offset.
  EXPECT_NE(layout(kConfirmationFormPage, false).find("T,2,AA5697,111,161,411,"), std::string::npos);
  // The English first page has no foot block of the company.
  EXPECT_EQ(layout(kConfirmationFormPage, true).find("DatumVystaveni"), std::string::npos);
}

TEST_F(IncomeConfirmationPrint, ThePdfReadsBack) {
  cv.Add(MakeConfirmation(5, "Jan", "Novák"));
  cv.Add(MakeConfirmation(2, "Eva", "Malá", 120000));
  PdfOutputs out = Print();
  ASSERT_EQ(out.pdfs.size(), 2u);
  const char* expected[][2] = {{"Novák", "360 000"}, {"Malá", "Seznam potvrzení"}};
  for (std::size_t i = 0; i < out.pdfs.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(out.pdfs[i].empty());
    const std::string pdf = ::testing::TempDir() + "income_confirmation_" + std::to_string(i) + ".pdf";
    std::ofstream(pdf, std::ios::binary) << out.pdfs[i];
    const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
    ASSERT_EQ(text.exit_code, 0) << text.output;
    for (const char* e : expected[i]) EXPECT_NE(text.output.find(e), std::string::npos) << text.output;
  }
}

}  // namespace
}  // namespace pel::reports
