// The list of one fund's deductions and contributions, read back as page
// text and as PDF.
#include <gtest/gtest.h>

#include <fstream>

#include "payments/bankprint/FundList.h"
#include "payments/funds/engine/FundExport.h"
#include "payments/funds/engine/tests/fund_fixture.h"
#include "reportengine/output/SestVystup.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::payments::test {
namespace {

// Fixture with one company in the fund's list and a helper that adds employees' records. The lists
// point at each other, so the declaration order matters: companies is destroyed first, then
// owners, payees and payers.
struct FundList : FundFixture {
  void SetUp() override {
    // The base setup has to run first, since the tests use the env and dir it provides.
    FundFixture::SetUp();
    payees = std::make_unique<payrolldata::TExtObjectListBankPrij>(&payers, false);
    companies = std::make_unique<payrolldata::TExtObjectListSpolFond>(payees.get(), nullptr, nullptr);
    // The company gets number 2, the same number under which the records are saved and the report
    // is run.
    owners.push_back(std::make_unique<FundCompany>(2, false, PayeeSpec{900, 558, true}, PayeeSpec{900, 558, true},
                                                   static_cast<std::uint16_t>(42)));
    (void)companies->Add(owners.back()->Release());
  }
  // Personal number and contract are the same in every record; only the name, the two amounts and
  // the kind vary.
  void Record(const char* surname, std::int32_t deduction, std::int32_t contribution, std::uint8_t kind) {
    auto r = std::make_unique<Type_FondDSes_obj>();
    r->FPrij = surname;
    r->FKres = "Jan";
    r->FRc1 = "800101";
    r->FRc2 = "0006";
    r->FCsml = "123456";
    r->FSraz = deduction;
    r->FPris = contribution;
    r->FDrSr = kind;
    list.Add(std::move(r));
  }
  // December is chosen so that the following period falls into the next year: 12/2026 is printed
  // with 01/2027.
  samples::CompanyFixture company{{.company = 1, .year = 2026, .month = 12, .state = 2}};
  payrolldata::TExtObjectListBankPrik payers;
  std::unique_ptr<payrolldata::TExtObjectListBankPrij> payees;
  std::vector<std::unique_ptr<FundCompany>> owners;
  std::unique_ptr<payrolldata::TExtObjectListSpolFond> companies;
  TExtObjectListFondDSes list{2, ""};
};

TEST_F(FundList, OneFundsDeductionsWithTheirTotals) {
  // The list is swapped for one bound to the test's data directory before any record is added,
  // because the assignment replaces the whole content.
  list = TExtObjectListFondDSes(2, env.data_dir);
  Record("Novák", 123456, 4321, 74);
  Record("Dvořák", 500, 0, 15);
  // The report is not handed this list; it works from env, so the records must be saved before it
  // runs.
  ASSERT_TRUE(list.SaveAll());

  std::vector<testsupport::ReportPage> pages;
  std::string pdf_file = dir.path() + "fond.pdf";
  bankprint::TBankPrintOptions options;
  options.template_file = dir.path() + "tisk/fond.pts";
  options.sink = [&](reportengine::TSestVystup& out) {
    pages = testsupport::PageTextLines(out);
    std::string pdf;
    ASSERT_TRUE(out.WritePdf(pdf));
    std::ofstream(pdf_file, std::ios::binary) << pdf;
  };
  TFondy_obj all(env);
  ASSERT_TRUE(bankprint::RunFundDeductionList(all, *companies, 2, options)) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u);
  const auto& page = pages[0];
  std::string all_text;
  for (const auto& l : page) all_text += l + "\n";
  // Adds the full page text to every failure below.
  SCOPED_TRACE(all_text);
  EXPECT_TRUE(testsupport::PageHas(page, "Seznam srážek a příspěvků za: 12/2026 pro SPF na období 01/2027"));
  EXPECT_TRUE(testsupport::PageHas(page, "životní"));
  EXPECT_TRUE(testsupport::PageHas(page, "123 456"));  // a deduction, thousands apart
  // 123456 + 4321 = 127777 for Novák. The deductions make 123456 + 500 = 123956, and both
  // employees together 127777 + 500 = 128277.
  EXPECT_TRUE(testsupport::PageHas(page, "127 777"));  // one employee's two parts
  EXPECT_TRUE(testsupport::PageHas(page, "123 956"));  // the deductions' total
  EXPECT_TRUE(testsupport::PageHas(page, "128 277"));  // the grand total

  const auto check = testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"});
  EXPECT_NE(text.output.find("pro SPF na období 01/2027"), std::string::npos) << text.output;
  // This is the word for Novák's kind 74; Dvořák's kind 15 gave the "životní" checked above.
  EXPECT_NE(text.output.find("účastnický"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("800101/0006"), std::string::npos) << text.output;
}

// A kind without a word, such as 0, gives an empty text and no error.
TEST(FundKindWords, ByKindNumber) {
  EXPECT_EQ(bankprint::FundKindText(15), "životní");
  EXPECT_EQ(bankprint::FundKindText(24), "transform.");
  EXPECT_EQ(bankprint::FundKindText(74), "účastnický");
  EXPECT_EQ(bankprint::FundKindText(0), "");
}

}  // namespace
}  // namespace pel::payments::test
