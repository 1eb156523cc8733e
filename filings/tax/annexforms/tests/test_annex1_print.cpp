// Annex 1 printed on the official form: which rows go on which sheet, the
// boxes' values from the statement and the rows, and the sheets read back
// from the PDF the previews would print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "filings/tax/TaxStatement.h"
#include "filings/tax/annexforms/AnnexItems.h"
#include "filings/tax/annexforms/U_S_VZDP1.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::filings::tax::annexforms {
namespace {

namespace fs = std::filesystem;

// The previews' outputs as PDF files, one per preview.
class PdfHost : public reportengine::TTakingReportHost {
 public:
  // Filled in step with pages, so the same index in both means the same preview.
  std::vector<std::string> pdfs;
  std::vector<int> pages;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    // A preview without output is left out of both lists, so it shows up as a missing entry and
    // not as an empty PDF.
    if (!r.output) return;
    pages.push_back(r.output->PageCount());
    std::string pdf;
    (void)r.output->WritePdf(pdf);
    pdfs.push_back(pdf);
  }
};

// What the two command line tools make of one PDF; check keeps the output of qpdf so that a failed
// expectation can print it.
struct PdfText {
  bool valid = false;
  std::string text, check;
};

// Writes the bytes to a file in the test's temporary folder and lets qpdf judge its structure and
// pdftotext extract the words. The same name used twice overwrites the earlier file.
PdfText ReadPdf(const std::string& bytes, const std::string& name) {
  PdfText out;
  const std::string path = ::testing::TempDir() + name + ".pdf";
  // The unnamed stream is closed at the end of this statement, so the file is complete before qpdf
  // opens it.
  std::ofstream(path, std::ios::binary) << bytes;
  const auto check = testsupport::RunTool({"qpdf", "--check", path});
  out.check = check.output;
  out.valid = check.exit_code == 0;
  // With -layout the words keep their places on the page, so a row's boxes come out in reading
  // order.
  out.text = testsupport::RunTool({"pdftotext", "-layout", path, "-"}).output;
  return out;
}

// The statement the tests start from. It holds both a company name and a person's name, so a test
// can tell which of them was chosen by typ_ds. Street and municipality carry outer spaces on
// purpose: the printed address must come out without them.
Type_DanPrijVyuct_obj Statement() {
  Type_DanPrijVyuct_obj s;
  s.SetText(vd6::dic, "12345678");
  s.SetText(vd6::typ_ds, "P");
  s.SetText(vd6::zkrobchjm, "Zkušební firma s.r.o.");
  s.SetText(vd6::prijmeni, "Novák");
  s.SetText(vd6::jmeno, "Jan");
  s.SetText(vd6::ulice, " Dlouhá ");
  s.SetInt(vd6::c_pop, 12);
  s.SetText(vd6::psc, "12000");
  s.SetText(vd6::naz_obce, " Praha ");
  s.SetText(vd6::zast_kod, "2");
  s.SetText(vd6::zast_jmeno, "Petr");
  s.SetText(vd6::zast_prijmeni, "Dlouhý");
  s.SetText(vd6::opr_jmeno, "Eva");
  s.SetText(vd6::opr_prijmeni, "Malá");
  s.SetText(vd6::opr_postaveni, "jednatelka");
  return s;
}

class Annex1Print : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    // The path depends on the company that the base class has just set up, so this must stay after
    // its SetUp.
    fs::create_directories(fs::path(base::StartParams().GetRz26NdppFilePath(1)).parent_path());
  }
  void TearDown() override {
    // The two jobs are freed while the company of the base class still stands; its own TearDown
    // comes last.
    FreeAnnex1SignatureJob();
    FreeAnnex1PageJob();
    ReportCompanyTest::TearDown();
  }
  // Rows "Místo i" with i employees in municipality 500000 + i.
  static void WriteRows(int count) {
    // Truncating makes every call replace the rows of the one before; a count of 0 leaves an empty
    // file, not a missing one.
    std::ofstream out(base::StartParams().GetRz26NdppFilePath(1), std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= count; ++i) {
      Type_DanPrijPril1_obj row;
      row.SetText(annex1::naz_vykonu, "Místo" + std::to_string(i));
      row.SetInt(annex1::poc_zam, i);
      row.SetText(annex1::naz_obce_zuj, "Obec" + std::to_string(i));
      row.SetInt(annex1::c_obce_zuj, 500000 + i);
      row.SetText(annex1::naz_zko, "Okres" + std::to_string(i));
      // The file's records have a fixed length, so the row's bytes are followed by zeros up to it.
      // The row's data must not be longer than the record, because std::copy does not check the
      // target.
      std::vector<char> bytes(kTaxAnnexFileRecordLength, 0);
      std::copy(row.Data().begin(), row.Data().end(), bytes.begin());
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }
  static bool Has(const std::string& text, const std::string& word) {
    return text.find(word) != std::string::npos;
  }
};

TEST_F(Annex1Print, RowsGoEighteenToASheet) {
  using Sheets = std::vector<std::pair<int, int>>;
  // The sheets are half-open ranges of row indexes: 19 rows give {0, 18} and {18, 19}, the second
  // holding just the row with index 18. No rows still give one sheet, {0, 0}, so that the form is
  // printed empty.
  struct Case {
    int rows;
    Sheets sheets;
  };
  const std::vector<Case> cases{
      {0, {{0, 0}}},
      {1, {{0, 1}}},
      {18, {{0, 18}}},
      {19, {{0, 18}, {18, 19}}},
      {36, {{0, 18}, {18, 36}}},
      {37, {{0, 18}, {18, 36}, {36, 37}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Annex1Sheets(c.rows), c.sheets) << c.rows;
  // No limit of the row count: beyond 255 rows every row still prints.
  const Sheets many = Annex1Sheets(300);
  // 300 rows are 16 full sheets of 18 (288 rows) and a seventeenth with the remaining 12.
  ASSERT_EQ(many.size(), 17u);
  EXPECT_EQ(many.back(), (std::pair{288, 300}));
}

TEST_F(Annex1Print, SheetBoxes) {
  WriteRows(20);
  TExtObjectListDanPrijPril1 rows;
  ASSERT_EQ(rows.Load(nullptr), core::LoadResult::Loaded);
  // The last argument is the index of the sheet's first row, so 18 starts with the nineteenth row.
  const std::vector<std::string> p = Annex1SheetParameters(Statement(), rows, 20, 18);
  ASSERT_EQ(p.size(), 95u);
  // Five boxes per row start at index 1, so row k of a sheet (from 0) begins at 1 + 5 * k: the
  // second row at 6, the eighteenth at 86.
  EXPECT_EQ((std::vector<std::string>(p.begin() + 1, p.begin() + 11)),
            (std::vector<std::string>{"Místo19", "19", "Obec19", "500019", "Okres19", "Místo20", "20", "Obec20",
                                      "500020", "Okres20"}));
  // The 16 unused rows of this sheet must be given as empty texts, as the payer's boxes after them
  // are found by their fixed position.
  for (int i = 11; i <= 90; ++i) EXPECT_EQ(p[i], "") << i;
  EXPECT_EQ(p[91], "12345678");
  EXPECT_EQ(p[92], "Zkušební firma s.r.o.");
  EXPECT_EQ(p[93], "Dlouhá 12, 12000  Praha");
  // A sheet never takes more than 18 rows.
  const std::vector<std::string> first = Annex1SheetParameters(Statement(), rows, 20, 0);
  EXPECT_EQ(first[86], "Místo18");
  EXPECT_EQ(first[90], "Okres18");
}

// Kind F prints surname, first name and, after a comma, the title; the other kinds tried here, P
// and none, print the company name and ignore the title. An orientation number follows the house
// number after a slash, and a postcode of seven characters comes out with its first six.
TEST_F(Annex1Print, PayerNameAndAddress) {
  struct Case {
    const char* kind;
    const char* title;
    int house;
    const char* orientation;
    const char* postcode;
    const char* name;
    const char* address;
  };
  const Case cases[] = {
      {"F", "", 12, "", "12000", "Novák Jan", "Dlouhá 12, 12000  Praha"},
      {"F", "Ing.", 12, "3a", "12000", "Novák Jan, Ing.", "Dlouhá 12/3a, 12000  Praha"},
      {"P", "Ing.", 7, "", "", "Zkušební firma s.r.o.", "Dlouhá 7Praha"},
      {"", "", 7, "", "1200099", "Zkušební firma s.r.o.", "Dlouhá 7, 120009  Praha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type_DanPrijVyuct_obj s = Statement();
    s.SetText(vd6::typ_ds, c.kind);
    s.SetText(vd6::titul, c.title);
    s.SetInt(vd6::c_pop, c.house);
    s.SetText(vd6::c_orient, c.orientation);
    s.SetText(vd6::psc, c.postcode);
    // The list is never loaded and both numbers are 0, so what is checked comes from the statement
    // alone.
    const TExtObjectListDanPrijPril1 none("", "");
    const auto p = Annex1SheetParameters(s, none, 0, 0);
    EXPECT_EQ(p[92], c.name);
    EXPECT_EQ(p[93], c.address);
  }
}

// The birth line joins date, adviser number and identification number with slashes. An empty date
// is left out when it stands alone, but is printed as 00.00.0000 when an adviser number follows. A
// firm's name, trimmed, takes the place of the representative's own name, and without a relation
// the authorised person's line stays empty although the name is known.
TEST_F(Annex1Print, SecondSideBoxes) {
  struct Case {
    core::TYPDATUM birth;
    const char* adviser;
    const char* id;
    const char* firm;
    const char* relation;
    const char* representative;
    const char* birth_line;
    const char* authorised;
  };
  const Case cases[] = {
      {{}, "", "", "", "jednatelka", "Petr Dlouhý", "", "Eva Malá / jednatelka"},
      {{2, 3, 1970}, "", "", "", "", "Petr Dlouhý", "02.03.1970", ""},
      {{}, "123", "", "", "", "Petr Dlouhý", "00.00.0000 / 123", ""},
      {{2, 3, 1970}, "123", "87654321", " Daně s.r.o. ", "", "Daně s.r.o.", "02.03.1970 / 123 / 87654321", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.birth_line);
    Type_DanPrijVyuct_obj s = Statement();
    s.SetDate(vd6::zast_dat_nar, c.birth);
    s.SetText(vd6::zast_ev_cislo, c.adviser);
    s.SetText(vd6::zast_ic, c.id);
    s.SetText(vd6::zast_nazev, c.firm);
    s.SetText(vd6::opr_postaveni, c.relation);
    // The date of signature is passed in, so the expected text does not depend on the day the test
    // runs.
    EXPECT_EQ(Annex1SignatureParameters(s, core::TYPDATUM{29, 12, 2026}),
              (std::vector<std::string>{"2", c.representative, c.birth_line, c.authorised, "29.12.2026"}));
  }
}

// 18 rows: the sheet and the second side in one preview; 19: then a sheet
// of its own with the last row; none: the empty table and the second side.
TEST_F(Annex1Print, SheetsReadBackFromThePdf) {
  struct Case {
    int rows;
    std::vector<int> pages;
  };
  for (const Case& c : {Case{18, {2}}, Case{19, {2, 1}}, Case{0, {2}}}) {
    SCOPED_TRACE(c.rows);
    WriteRows(c.rows);
    PdfHost host;
    {
      // The host takes the previews only while this scope lasts; it ends before the PDFs are
      // examined.
      reportengine::ScopedReportHost scope(&host);
      ASSERT_TRUE(PrintAnnex1(Statement()));
    }
    // Has to stop the test on a difference, because the PDFs are indexed below by the expected
    // number of previews.
    ASSERT_EQ(host.pages, c.pages);
    const PdfText first = ReadPdf(host.pdfs[0], "annex1_first_" + std::to_string(c.rows));
    EXPECT_TRUE(first.valid) << first.check;
    // The table side, then the second side.
    const std::size_t payer = first.text.find("12345678");
    const std::size_t authorised = first.text.find("Eva Malá / jednatelka");
    ASSERT_NE(payer, std::string::npos) << first.text;
    ASSERT_NE(authorised, std::string::npos) << first.text;
    // The payer's number stands on the table side and the authorised person on the second side, so
    // their order in the text shows the order of the pages.
    EXPECT_LT(payer, authorised);
    EXPECT_NE(first.text.find('\f'), std::string::npos);
    // The space after the name keeps "Místo1" from being found inside "Místo10" to "Místo18".
    EXPECT_EQ(Has(first.text, "Místo1 "), c.rows > 0) << first.text;
    EXPECT_EQ(Has(first.text, "Místo18"), c.rows >= 18);
    EXPECT_FALSE(Has(first.text, "Místo19"));
    if (c.rows == 19) {
      const PdfText second = ReadPdf(host.pdfs[1], "annex1_second");
      EXPECT_TRUE(second.valid) << second.check;
      EXPECT_TRUE(Has(second.text, "Místo19")) << second.text;
      EXPECT_TRUE(Has(second.text, "500019"));
      EXPECT_TRUE(Has(second.text, "12345678"));
      EXPECT_FALSE(Has(second.text, "Místo18"));
      // The second side belongs to the first preview alone; a further sheet must not bring it
      // again.
      EXPECT_FALSE(Has(second.text, "jednatelka"));
    }
  }
}

// The failure must be noticed before anything reaches the host: the print answers false, no
// preview is taken and the last message is the load failure.
TEST_F(Annex1Print, AnAnnexThatCannotBeReadPrintsNothing) {
  std::ofstream(base::StartParams().GetRz26NdppFilePath(1), std::ios::binary) << std::string(100, 'x');
  PdfHost host;
  {
    reportengine::ScopedReportHost scope(&host);
    EXPECT_FALSE(PrintAnnex1(Statement()));
  }
  EXPECT_TRUE(host.pdfs.empty());
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.text, kAnnex1LoadFailure);
  EXPECT_EQ(dialogs->entries().back().message.caption, "Chyba");
}

TEST_F(Annex1Print, TemplatesOfBothSides) {
  std::ostringstream table, signature;
  BuildAnnex1TemplateOf(1, table);
  BuildAnnex1TemplateOf(2, signature);
  EXPECT_NE(table.str().find("5490-1_25_1.jpg"), std::string::npos);
  EXPECT_NE(signature.str().find("5490-1_25_2.jpg"), std::string::npos);
  // The two numbers before the picture's size are its position, 0 and 0 as long as the company has
  // no shift.
  EXPECT_NE(table.str().find("I,7,1,1,1,0,0,826,1169,"), std::string::npos) << table.str().substr(0, 400);
  // The company's shift moves the picture of either side.
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("p063", "-20"));
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("p064", "30"));
  for (int kind : {1, 2}) {
    std::ostringstream shifted;
    BuildAnnex1TemplateOf(kind, shifted);
    EXPECT_NE(shifted.str().find("I,7,1,1,1,-20,30,826,1169,"), std::string::npos) << kind;
  }
}

}  // namespace
}  // namespace pel::filings::tax::annexforms
