// The printed premium statement read back as its recipient reads it: one
// page, a PDF that qpdf accepts, the values found by pdftotext.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "filings/pvpoj/PvpojStatement.h"
#include "filings/pvpoj/forms/PvpojStatementPrint.h"
#include "filings/tax/forms/tests/tax_print_fixture.h"
#include "printtemplates/KovraSes.h"

namespace pel::filings::pvpoj {
namespace {

// Stores a statement in a folder of its own, prints it from there through a host that collects the
// PDFs, and searches the extracted text for the values as formatted. The print job is prepared
// from the folder, not from the record, so the statement file has to be written first. TearDown
// frees the prepared print before the base fixture is torn down.
class PvpojStatementPrintTest : public tax::testing::TaxPrintTest {
 protected:
  void TearDown() override {
    FreePvpojStatementPrint();
    TaxPrintTest::TearDown();
  }
  std::string folder = ::testing::TempDir() + "pvpoj_print/";
};

TEST_F(PvpojStatementPrintTest, OnePageWithTheStatementsValues) {
  // The folder has a fixed name, so a statement left by an earlier test would otherwise be found
  // and printed.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  TPvpSPRec r;
  r.set(pvpsp::ROK, 2026);
  r.set(pvpsp::MESIC, 3);
  r.set(pvpsp::IC, 12345678);
  r.SetText(TPvpSPRec::kNazev, "Pila Horní");
  r.SetText(TPvpSPRec::kObec, "Brno");
  r.set(pvpsp::POJISTNE_UHRADA, 1234567);
  r.set(pvpsp::BEZNI_ZAKLAD, 4979);
  r.SetDate(TPvpSPRec::kDatumVyplneni, {5, 4, 2026});
  ASSERT_EQ(WriteStatementFile(NewStatementPath(folder), r), PvpojFileError::None);

  // Declared outside the scope block, because its pages and PDFs are examined after the scope has
  // ended.
  tax::testing::PdfHost host;
  {
    reportengine::ScopedReportHost scope(&host);
    printtemplates::TExtKovraSes* job = PreparePvpojStatementPrint(folder);
    ASSERT_NE(job, nullptr);
    (void)job->Execute(false);
  }
  // One entry of value 1 means one output with one page; the check also guards host.pdfs[0].
  ASSERT_EQ(host.pages, std::vector<int>{1});
  const auto pdf = tax::testing::ReadPdf(host.pdfs[0], "pvpoj_statement");
  EXPECT_TRUE(pdf.valid) << pdf.check;
  for (const char* expected : {"Pila Horní", "12345678", "Brno", "1 234 567", "4 979", "05.04.2026", "03", "2026"})
    EXPECT_NE(pdf.text.find(expected), std::string::npos) << expected << "\n" << pdf.text;

  std::ostringstream layout;
  BuildPvpojStatementTemplate(layout);
  EXPECT_NE(layout.str().find("826,1169"), std::string::npos);
}

TEST_F(PvpojStatementPrintTest, NoStatementPrintsNothing) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  tax::testing::PdfHost host;
  {
    reportengine::ScopedReportHost scope(&host);
    // Without a statement file no job is built at all, so nothing reaches the host.
    EXPECT_EQ(PreparePvpojStatementPrint(folder), nullptr);
  }
  EXPECT_TRUE(host.pdfs.empty());
}

}  // namespace
}  // namespace pel::filings::pvpoj
