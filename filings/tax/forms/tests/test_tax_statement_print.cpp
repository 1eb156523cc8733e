// The three printed pages of the statement of withheld tax: the values of
// the boxes from the statement record, and the pages read back from the
// PDF the preview would print.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "filings/tax/TaxStatement.h"
#include "filings/tax/forms/TaxStatementPrint.h"
#include "filings/tax/forms/tests/tax_print_fixture.h"

namespace pel::filings::tax {
namespace {

using testing::PdfHost;
using testing::ReadPdf;
using testing::WordOrigin;

// The common record of these tests. The numbers tell where they come from: month m, column k holds
// m * 1000 + k, and the total of column k is 1234560 + k, so a value in the wrong box can be
// traced to its source.
Type_DanPrijVyuct_obj Statement() {
  Type_DanPrijVyuct_obj s;
  s.SetText(vd6::dic, "12345678");
  s.SetText(vd6::vdadpz_typ, "B");
  s.SetDate(vd6::zdobd_od, core::TYPDATUM{1, 1, 2026});
  s.SetDate(vd6::zdobd_do, core::TYPDATUM{31, 12, 2026});
  s.SetText(vd6::zkrobchjm, "Zkušební firma s.r.o.");
  // The spaces around the street are there on purpose; AddressLine expects them gone.
  s.SetText(vd6::ulice, " Dlouhá ");
  s.SetInt(vd6::c_pop, 12);
  s.SetText(vd6::psc, "12000");
  s.SetText(vd6::naz_obce, "Praha");
  for (int m = 1; m <= 12; ++m) {
    s.SetEmployees(m, static_cast<std::uint16_t>(10 + m));
    s.SetText(Type_DanPrijVyuct_obj::MonthTextField(m), "Měsíc" + std::to_string(m));
    for (int k = 1; k <= kTaxStatementColumns; ++k) s.SetMonthValue(m, k, m * 1000 + k);
  }
  for (int k = 1; k <= kTaxStatementColumns; ++k) s.SetColumnSum(k, 1234560 + k);
  s.SetInt(vd6::uhrnprepl, 4500);
  s.SetRefundRow(1, TTaxRefundRow{core::TYPDATUM{5, 2, 2026}, 1, 3000, 1500});
  s.SetInt(vd6::kc_dpzii03, 300);
  s.SetInt(vd6::kc_dpzii04a, 500);
  s.SetInt(vd6::kc_dpzii08, 1000200);
  s.SetInt(vd6::kc_dpzii10, -7);
  s.SetText(vd6::sest_jmeno, "Eva");
  s.SetText(vd6::sest_prijmeni, "Malá");
  s.SetText(vd6::zast_jmeno, "Petr");
  s.SetText(vd6::zast_prijmeni, "Dlouhý");
  s.SetText(vd6::opr_jmeno, "Jan");
  s.SetText(vd6::opr_prijmeni, "Novák");
  s.SetText(vd6::opr_postaveni, "jednatel");
  return s;
}

class TaxStatementPrint : public testing::TaxPrintTest {
 protected:
  // Runs after every test, also after those that print nothing and after the one that has already
  // freed page 1, so the three calls must cope with having nothing to free. They come before the
  // base class takes down its part.
  void TearDown() override {
    FreeTaxStatementPage1();
    FreeTaxStatementPage2();
    FreeTaxStatementPage3();
    TaxPrintTest::TearDown();
  }
};

// The three boxes of the statement's kind: "E" is corrective and
// supplementary at once.
TEST_F(TaxStatementPrint, KindBoxes) {
  struct Case {
    const char* kind;
    const char* regular;
    const char* corrective;
    const char* supplementary;
  } cases[] = {{"B", "X", "", ""}, {"O", "", "X", ""}, {"D", "", "", "X"}, {"E", "", "X", "X"}, {"", "", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Type_DanPrijVyuct_obj s = Statement();
    s.SetText(vd6::vdadpz_typ, c.kind);
    const auto p = TaxStatementPageParameters(1, s);
    // Stops the round if the list has another length, as the checks below index into it. The same
    // guard stands in the tests of pages 2 and 3.
    ASSERT_EQ(p.size(), 45u);
    EXPECT_EQ(p[3], c.regular);
    EXPECT_EQ(p[4], c.corrective);
    EXPECT_EQ(p[5], c.supplementary);
  }
}

// The orientation number follows the house number after a slash and is left out with its slash
// when empty. A house number of 0 is printed as it is, and of the postcode 1200099 only the first
// six characters remain.
TEST_F(TaxStatementPrint, AddressLine) {
  struct Case {
    int house;
    const char* orientation;
    const char* postcode;
    const char* expected;
  } cases[] = {
      {12, "", "12000", "Dlouhá 12, 12000  Praha"},
      {12, "3a", "12000", "Dlouhá 12/3a, 12000  Praha"},
      {0, "", "12000", "Dlouhá 0, 12000  Praha"},
      {12, "", "", "Dlouhá 12Praha"},
      {7, "", "1200099", "Dlouhá 7, 120009  Praha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Type_DanPrijVyuct_obj s = Statement();
    s.SetInt(vd6::c_pop, c.house);
    s.SetText(vd6::c_orient, c.orientation);
    s.SetText(vd6::psc, c.postcode);
    EXPECT_EQ(TaxStatementPageParameters(1, s)[16], c.expected);
  }
}

TEST_F(TaxStatementPrint, Page1Values) {
  Type_DanPrijVyuct_obj s = Statement();
  // 129 letters and the "b" fill the first box to exactly 130 characters, so the accented letter
  // is the first one to go over and must arrive whole in the next box.
  std::string name(129, 'a');
  name += "bčdef";
  s.SetText(vd6::zkrobchjm, name);
  const auto p = TaxStatementPageParameters(1, s);
  EXPECT_EQ(p[0], "");
  EXPECT_EQ(p[2], "12345678");
  EXPECT_EQ(p[6], "01.01.2026");
  EXPECT_EQ(p[7], "31.12.2026");
  EXPECT_EQ(p[8], "");  // no date of finding
  // A name longer than 130 characters goes on in the next box.
  EXPECT_EQ(p[14], std::string(129, 'a') + "b");
  EXPECT_EQ(p[15], "čdef");
  // Boxes 17 to 28 hold the employees of months 1 to 12, stored as 10 + m.
  EXPECT_EQ(p[17], "11");
  EXPECT_EQ(p[28], "22");
  EXPECT_EQ(p[29], "4 500");
  // Refund row 1 filled, rows 2 and 3 empty boxes rather than zeros.
  EXPECT_EQ(p[30], "1");
  EXPECT_EQ(p[31], "3 000");
  EXPECT_EQ(p[32], "1 500");
  EXPECT_EQ(p[33], "05.02.2026");
  // Four boxes to a refund row: 34 to 37 for row 2 and 38 to 41 for row 3.
  for (int i = 34; i <= 41; ++i) EXPECT_EQ(p[i], "") << i;
  EXPECT_EQ(p[42], "0");
}

// The list holds 12 month texts, then 12 rows of 11 values, then 12 boxes of the bottom row: 12 +
// 132 + 12 = 156. Month m, column k is at 12 + (m - 1) * 11 + (k - 1), so month 12, column 11 is
// at 12 + 121 + 10 = 143.
TEST_F(TaxStatementPrint, Page2TableAndSums) {
  const auto p = TaxStatementPageParameters(2, Statement());
  ASSERT_EQ(p.size(), 156u);
  EXPECT_EQ(p[0], "Měsíc1");
  EXPECT_EQ(p[11], "Měsíc12");
  EXPECT_EQ(p[12], "1 001");                            // month 1, column 1
  EXPECT_EQ(p[12 + 11 + 2], "2 003");                   // month 2, column 3
  EXPECT_EQ(p[143], "12 011");                          // month 12, column 11
  EXPECT_EQ(p[144], "1 234 561");
  EXPECT_EQ(p[145], "1 234 562");
  // The month texts are printed between columns 2 and 3, so the bottom row has an empty box there,
  // and from column 3 on the total of column k is at 144 + k.
  EXPECT_EQ(p[146], "");                                // under the month texts
  EXPECT_EQ(p[147], "1 234 563");
  EXPECT_EQ(p[155], "1 234 571");
}

TEST_F(TaxStatementPrint, Page3LinesAndPersons) {
  Type_DanPrijVyuct_obj s = Statement();
  const auto p = TaxStatementPageParameters(3, s);
  ASSERT_EQ(p.size(), 19u);
  const std::vector<std::string> lines = {"1 234 561", "1 234 564", "300", "1 234 565", "500",
                                          "1 234 566", "1 234 567", "1 000 200", "1 234 571", "-7"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], lines[i]) << "line " << i + 1;
  EXPECT_EQ(p[10], "0");
  EXPECT_EQ(p[11], "Eva Malá");
  EXPECT_EQ(p[15], "Petr Dlouhý");
  EXPECT_EQ(p[16], "");
  EXPECT_EQ(p[17], "Jan Novák / jednatel");
  s.SetText(vd6::sest_titul, "Ing.");
  s.SetText(vd6::zast_nazev, "Daně s.r.o.");
  s.SetDate(vd6::zast_dat_nar, core::TYPDATUM{2, 3, 1970});
  s.SetText(vd6::zast_ic, "87654321");
  // The separators appear only with the part they introduce: a comma before the title, a slash
  // before the firm's name. Box 16 was empty above, without a lone slash, and joins date and
  // number once both are there.
  const auto q = TaxStatementPageParameters(3, s);
  EXPECT_EQ(q[11], "Eva Malá, Ing.");
  EXPECT_EQ(q[15], "Petr Dlouhý / Daně s.r.o.");
  EXPECT_EQ(q[16], "02.03.1970 / 87654321");
}

// The three pages from the statement file, each its own preview, each a
// valid PDF with its page's values; page 2 lies across the sheet.
TEST_F(TaxStatementPrint, PagesReadBackFromTheFile) {
  // The print call takes no record and reads the statement file, so the file has to be written
  // first.
  WriteStatement(Statement());
  PdfHost host;
  {
    // The host takes the previews only while this object lives; what it collected is checked after
    // the block.
    reportengine::ScopedReportHost scope(&host);
    PrintTaxStatementPages();
  }
  ASSERT_EQ(host.pdfs.size(), 3u);
  const char* expected[3][3] = {{"12345678", "Zkušební firma s.r.o.", "4 500"},
                                {"Měsíc7", "7 011", "1 234 571"},
                                {"1 000 200", "Eva Malá", "Jan Novák / jednatel"}};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page + 1);
    EXPECT_EQ(host.pages[page], 1);
    const auto pdf = ReadPdf(host.pdfs[page], "statement_page" + std::to_string(page + 1));
    EXPECT_TRUE(pdf.valid) << pdf.check;
    for (const char* e : expected[page]) EXPECT_NE(pdf.text.find(e), std::string::npos) << e << "\n" << pdf.text;
  }
  const auto landscape = ReadPdf(host.pdfs[1], "statement_page2");
  const auto at = landscape.bbox.find("<page width=");
  // The search result also feeds the substr of the next message, which would throw if nothing had
  // been found.
  ASSERT_NE(at, std::string::npos);
  // 842 points is the long side of A4, so a page this wide lies across.
  EXPECT_NE(landscape.bbox.find("<page width=\"842"), std::string::npos) << landscape.bbox.substr(at, 80);
}

// Without a statement file the form still prints, empty.
TEST_F(TaxStatementPrint, MissingFilePrintsTheEmptyForm) {
  PdfHost host;
  {
    reportengine::ScopedReportHost scope(&host);
    PrintTaxStatementPages();
  }
  EXPECT_EQ(host.pages, (std::vector<int>{1, 1, 1}));
}

TEST_F(TaxStatementPrint, OffsetsMovePictureAndValuesTogether) {
  WriteStatement(Statement());
  // One print of page 1 with the given shift, returning the layout text and the word positions
  // read from the PDF. The shift is set before the template is built and printed, and the page is
  // freed afterwards so that the second run starts without anything left from the first.
  const auto run = [&](int dx, int dy) {
    SetShift(dx, dy);
    std::ostringstream layout;
    BuildTaxStatementPageTemplateOf(1, layout);
    PdfHost host;
    {
      reportengine::ScopedReportHost scope(&host);
      PrintTaxStatementPage1();
    }
    FreeTaxStatementPage1();
    EXPECT_EQ(host.pdfs.size(), 1u);
    // The check above does not stop the lambda, and the stopping kind cannot be used in a function
    // that returns a value, so an empty list is handled here.
    return std::pair{layout.str(), host.pdfs.empty() ? std::string() : ReadPdf(host.pdfs[0], "statement_shift").bbox};
  };
  const auto [plain_layout, plain] = run(0, 0);
  const auto [shifted_layout, shifted] = run(-20, 30);
  // In the picture's line only the two position numbers change with the shift; the size 826 by
  // 1169 stays.
  EXPECT_NE(plain_layout.find("I,7,1,1,1,0,0,826,1169,"), std::string::npos);
  EXPECT_NE(shifted_layout.find("I,7,1,1,1,-20,30,826,1169,"), std::string::npos);
  const auto a = WordOrigin(plain, "12345678");
  const auto b = WordOrigin(shifted, "12345678");
  ASSERT_TRUE(a && b) << plain;
  // The layout's 826 units span the 595.28 points of an A4 width, about 0.72 points each. A shift
  // of -20 and 30 is thus about -14.4 and 21.6 points, checked to within one point.
  const double scale = 595.28 / 826.0;
  EXPECT_NEAR(b->first - a->first, -20 * scale, 1.0);
  EXPECT_NEAR(b->second - a->second, 30 * scale, 1.0);
}

}  // namespace
}  // namespace pel::filings::tax
