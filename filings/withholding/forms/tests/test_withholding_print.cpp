// The three printed pages of the settlement: the values of the boxes from
// the record, and the pages read back from the PDF the preview would print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filings/withholding/forms/WithholdingPrint.h"
#include "filings/withholding/forms/tests/withholding_forms_fixture.h"

namespace pel::filings::withholding {
namespace {

// Checks the box values that WithholdingPageParameters yields for pages 1 to 3 of a settlement,
// then the PDFs printed from a settlement file. The value tests change fields of the record from
// testing::Settlement() and compare boxes by index, so the order of the returned values is the
// contract. The print tests go through the disk instead: PrintWithholdingPages takes no record and
// finds the file by the company's paths, while a PdfHost in scope collects the previews.
class WithholdingPrint : public testing::WithholdingFormsTest {
 protected:
  void TearDown() override {
    // Runs after tests that never printed too, so freeing must cope with there being no job. It
    // comes before the base class takes down the company that the job worked for.
    FreeWithholdingPrintJob();
    WithholdingFormsTest::TearDown();
  }
};

// The three boxes of the settlement's kind.
TEST_F(WithholdingPrint, KindBoxes) {
  // The boxes are not one per kind: O ticks the first two and E the last two, while an empty kind
  // leaves all three blank.
  struct Case {
    const char* kind;
    const char* first;
    const char* second;
    const char* third;
  } cases[] = {{"B", "X", "", ""}, {"O", "X", "X", ""}, {"D", "", "", "X"}, {"E", "", "X", "X"}, {"", "", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Type_SrazDanPrijVyuct_obj s = testing::Settlement();
    s.SetText(vd2::dapdps_forma, c.kind);
    const auto p = WithholdingPageParameters(1, s);
    // An ASSERT, because the indexing below would run past the end of a shorter result.
    ASSERT_EQ(p.size(), 18u);
    EXPECT_EQ(p[2], c.first);
    EXPECT_EQ(p[3], c.second);
    EXPECT_EQ(p[4], c.third);
  }
}

// Box 15 joins street, house number, postcode and town. An orientation number follows the house
// number after a slash, and a postcode is cut to six characters, so "1200099" prints as 120009.
TEST_F(WithholdingPrint, AddressLine) {
  struct Case {
    int house;
    const char* orientation;
    const char* postcode;
    const char* expected;
  } cases[] = {
      {12, "", "12000", "Dlouhá 12, 12000  Praha"},
      {12, "3a", "12000", "Dlouhá 12/3a, 12000  Praha"},
      {0, "", "", "Dlouhá 0Praha"},
      {7, "", "1200099", "Dlouhá 7, 120009  Praha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Type_SrazDanPrijVyuct_obj s = testing::Settlement();
    // The spaces around the street must not reach the printed line.
    s.SetText(vd2::ulice, " Dlouhá ");
    s.SetInt(vd2::c_pop, c.house);
    s.SetText(vd2::c_orient, c.orientation);
    s.SetText(vd2::psc, c.postcode);
    EXPECT_EQ(WithholdingPageParameters(1, s)[15], c.expected);
  }
}

TEST_F(WithholdingPrint, PageOneValues) {
  Type_SrazDanPrijVyuct_obj s = testing::Settlement();
  // The 129 letters and the b make exactly 130 characters, so the two-byte č opens the second box.
  // A cut one byte later would split it.
  std::string name(129, 'a');
  name += "bčdef";
  s.SetText(vd2::zkrobchjm, name);
  // Offices are stored as numbers and printed as names: 2001 gives box 17 and 2000 gives box 0.
  s.SetInt(vd2::c_pracufo, 2001);
  s.SetInt(vd2::c_ufo_cil, 2000);
  auto p = WithholdingPageParameters(1, s);
  EXPECT_EQ(p[0], "HLAVNÍ MĚSTO PRAHA");
  EXPECT_EQ(p[1], "12345678");
  EXPECT_EQ(p[5], "01.01.2026");
  EXPECT_EQ(p[6], "31.12.2026");
  EXPECT_EQ(p[7], "");
  EXPECT_EQ(p[8], "--");
  // A name longer than 130 characters goes on in the next box.
  EXPECT_EQ(p[13], std::string(129, 'a') + "b");
  EXPECT_EQ(p[14], "čdef");
  EXPECT_EQ(p[16], " ");  // no deadline
  EXPECT_EQ(p[17], "PRAHA 1");
  // The values are worked out at the call, so the new deadline and office show only after calling
  // again.
  s.SetDate(vd2::lh_odv, core::TYPDATUM{2, 2, 2027});
  s.SetInt(vd2::c_ufo_cil, 1234);
  p = WithholdingPageParameters(1, s);
  EXPECT_EQ(p[16], "02.02.2027");
  EXPECT_EQ(p[0], "") << "an office not in the list";
}

TEST_F(WithholdingPrint, PageTwoTableAndTotals) {
  Type_SrazDanPrijVyuct_obj s = testing::Settlement();
  for (int m = 1; m <= 12; ++m) {
    // Each cell gets its own value, so a swapped month or column shows: December of column 10 is
    // 12 010.
    for (int c = 1; c <= 10; ++c) s.SetMonthValue(m, c, m * 1000 + c);
    s.SetText(vd2::Reference(m), "cj" + std::to_string(m));
    // March is zero to show that a zero prints as "0" and not as a blank.
    s.SetInt(vd2::Column8a(m), m == 3 ? 0 : 1234567);
  }
  // Totals are printed as stored, not added up again: column 1 sums to 78 012 here, yet its box
  // must show 1 000 001.
  for (int c = 1; c <= 10; ++c) s.SetTotalValue(c, 1000000 + c);
  s.SetInt(vd2::total_8a, 42);
  const auto p = WithholdingPageParameters(2, s);
  // Twelve boxes for each printed column, January first, then a row of twelve totals: 13 * 12 =
  // 156. The references stand between columns 6 and 7, and 8a between 8 and 9, so December of
  // column 6 is 5 * 12 + 11 = 71.
  ASSERT_EQ(p.size(), 156u);
  EXPECT_EQ(p[0], "1 001");     // column 1, January
  EXPECT_EQ(p[11], "12 001");   // column 1, December
  EXPECT_EQ(p[12], "1 002");    // column 2, January
  EXPECT_EQ(p[71], "12 006");   // column 6, December
  EXPECT_EQ(p[72], "cj1");
  EXPECT_EQ(p[83], "cj12");
  EXPECT_EQ(p[84], "1 007");    // column 7, January
  EXPECT_EQ(p[96], "1 008");    // column 8, January
  EXPECT_EQ(p[108], "1 234 567");
  EXPECT_EQ(p[110], "0");       // column 8a of March
  EXPECT_EQ(p[120], "1 009");
  EXPECT_EQ(p[143], "12 010");
  EXPECT_EQ(p[144], "1 000 001");
  EXPECT_EQ(p[149], "1 000 006");
  // The references have no total, but their box still counts, so the total of column 7 lands at
  // 151.
  EXPECT_EQ(p[150], "");
  EXPECT_EQ(p[151], "1 000 007");
  EXPECT_EQ(p[152], "1 000 008");
  EXPECT_EQ(p[153], "42");
  EXPECT_EQ(p[155], "1 000 010");
}

TEST_F(WithholdingPrint, PageThreeRowsAndPersons) {
  Type_SrazDanPrijVyuct_obj s = testing::Settlement();
  s.SetTotalValue(1, 500);
  s.SetTotalValue(8, 0);
  s.SetTotalValue(10, 1200700);
  s.SetInt(vd2::PartTwoRow(5), 1200200);
  s.SetInt(vd2::annex_count, 3);
  s.SetText(vd2::sest_jmeno, "Eva");
  s.SetText(vd2::sest_prijmeni, "Malá");
  s.SetText(vd2::zast_jmeno, "Petr");
  s.SetText(vd2::zast_prijmeni, "Dlouhý");
  // Day and month differ, so printing them in the wrong order would fail.
  s.SetDate(vd2::zast_dat_nar, core::TYPDATUM{2, 3, 1970});
  s.SetText(vd2::opr_jmeno, "Jan");
  s.SetText(vd2::opr_prijmeni, "Novák");
  auto p = WithholdingPageParameters(3, s);
  ASSERT_EQ(p.size(), 14u);
  EXPECT_EQ(p[0], "500");
  EXPECT_EQ(p[1], "0");
  EXPECT_EQ(p[2], "0");
  EXPECT_EQ(p[3], "1 200 700");
  EXPECT_EQ(p[4], "1 200 200");
  EXPECT_EQ(p[5], "3");
  EXPECT_EQ(p[6], "Eva Malá");
  EXPECT_EQ(p[9], "--");
  // Without company name and adviser number only the name and the date.
  EXPECT_EQ(p[10], "Petr Dlouhý");
  EXPECT_EQ(p[11], "02.03.1970");
  EXPECT_EQ(p[12], "Jan Novák");
  s.SetText(vd2::sest_titul, "Ing.");
  s.SetText(vd2::zast_nazev, "Daně s.r.o.");
  s.SetText(vd2::zast_ev_cislo, "123");
  s.SetText(vd2::zast_ic, "87654321");
  s.SetText(vd2::opr_postaveni, "jednatel");
  // Each optional part brings its own separator, a comma before the title and a slash before the
  // others, so the first round shows none left hanging.
  p = WithholdingPageParameters(3, s);
  EXPECT_EQ(p[6], "Eva Malá, Ing.");
  EXPECT_EQ(p[10], "Petr Dlouhý / Daně s.r.o.");
  EXPECT_EQ(p[11], "02.03.1970 / 123 / 87654321");
  EXPECT_EQ(p[12], "Jan Novák / jednatel");
}

// "Tisk": the three pages from the settlement file, each its own preview,
// each a valid PDF with its page's values; page 2 lies across the sheet.
TEST_F(WithholdingPrint, PagesReadBackFromTheFile) {
  Type_SrazDanPrijVyuct_obj s = testing::Settlement();
  s.SetMonthValue(7, 1, 1234567);
  // Page 3 prints the column's total, not its months, so without this sum July's amount would be
  // missing there.
  ASSERT_TRUE(SumTwelveChecked(s, 1));
  s.SetText(vd2::Reference(7), "REF77");
  s.SetText(vd2::sest_jmeno, "Eva");
  s.SetText(vd2::sest_prijmeni, "Malá");
  WriteSettlement(s);
  testing::PdfHost host;
  {
    reportengine::ScopedReportHost scope(&host);
    PrintWithholdingPages();
  }
  // The print clears its job by itself once the pages are done, without waiting for TearDown.
  EXPECT_EQ(WithholdingPrintJob(), nullptr);
  ASSERT_EQ(host.pdfs.size(), 3u);
  const std::vector<std::vector<std::string>> expected = {
      {"12345678", "Zkušební firma s.r.o.", "HLAVNÍ MĚSTO PRAHA", "01.01.2026"},
      {"1 234 567", "REF77"},
      {"1 234 567", "Eva Malá"}};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page + 1);
    const auto pdf = testing::ReadPdf(host.pdfs[page], "withholding_page" + std::to_string(page + 1));
    EXPECT_TRUE(pdf.valid) << pdf.check;
    for (const std::string& e : expected[page]) EXPECT_NE(pdf.text.find(e), std::string::npos) << e << "\n" << pdf.text;
  }
  const auto across = testing::ReadPdf(host.pdfs[1], "withholding_page2");
  // The width is in points, and 842 is the long side of A4, so the page is landscape.
  EXPECT_NE(across.bbox.find("<page width=\"842"), std::string::npos);
}

// Without a settlement file the form still prints, empty, after the
// file's message.
TEST_F(WithholdingPrint, AMissingFilePrintsTheEmptyForm) {
  // SetUp removed both settlement files and nothing is written here, so the load fails.
  testing::PdfHost host;
  {
    reportengine::ScopedReportHost scope(&host);
    PrintWithholdingPages();
  }
  ASSERT_EQ(host.pdfs.size(), 3u);
  for (const std::string& pdf : host.pdfs) EXPECT_TRUE(testing::ReadPdf(pdf, "withholding_empty").valid);
  EXPECT_TRUE(dialogs->saw("Vyúčtování DP došlo k chybě"));
}

}  // namespace
}  // namespace pel::filings::withholding
