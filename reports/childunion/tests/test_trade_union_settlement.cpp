// Report 135: the columns of a settlement's confirmation, its page as it
// would print, and the run by number, which selects no settlement and
// prints nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/cash/AmountInWords.h"
#include "reports/childunion/U_S_RZRO.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {
namespace rzd = ::pel::payrolldata::rzd;

using pel::payrolldata::Type_RZD_obj;
using pel::reports::childunion::TradeUnionSettlementColumn;

// Tests the settlement confirmation by asking for single columns, by printing a page from a view
// filled by hand, and by running the report under its number. Settlement supplies a record with an
// id and a name but no amount, which is why zero is expected in figures and words; the caller owns
// it until it is moved into a list. The page test needs the company parameters loaded before the
// job is prepared, while the run by number must end with a refusal message and no pages.
std::unique_ptr<Type_RZD_obj> Settlement(std::int32_t id) {
  auto s = std::make_unique<Type_RZD_obj>();
  s->Fields().set(rzd::ID_ZAM, id);
  s->Fields().set(rzd::JMENO, "Eva");
  s->Fields().set(rzd::PRIJMENI, "Malá");
  return s;
}

TEST(TradeUnionSettlementColumns, AmountZeroInFiguresAndWordsAndTheMember) {
  const auto s = Settlement(7);
  EXPECT_EQ(TradeUnionSettlementColumn(*s, 65001), "0,- Kč");
  // Unlike the words of report 80, this text ends with the currency, set off by two spaces.
  EXPECT_EQ(TradeUnionSettlementColumn(*s, 65003), "slovy:  " + pel::reports::AmountInWords(0) + "  korun");
  // The expected number is taken from the record's own composed item, so only the label in front
  // of it is fixed here.
  EXPECT_EQ(TradeUnionSettlementColumn(*s, 65002), "Rodné číslo:  " + s->ComposedItem(10148));
  EXPECT_NE(TradeUnionSettlementColumn(*s, 10149).find("Malá"), std::string::npos)
      << TradeUnionSettlementColumn(*s, 10149);
}

class TradeUnionSettlementRun : public pel::testsupport::ReportRunTest {
 protected:
  // The fixture object is kept as a member because its data directory is still used after this
  // method returns.
  void Start() {
    run = std::make_unique<pel::samples::RunFixture>();
    WriteCompany(*run, {pel::testsupport::NumberedEmployee(101)});
  }
  std::unique_ptr<pel::samples::RunFixture> run;
};

TEST_F(TradeUnionSettlementRun, APageWouldShowLastYearsMonthsAndTheLegalReference) {
  Start();
  // The year of the list decides the printed months: 2025 gives 12.2024 to 11.2025.
  pel::payrolldata::TExtObjectListRZD list(2025);
  list.Add(Settlement(7));
  pel::reports::childunion::RZDTTableIndexFilter view;
  // The view keeps a plain pointer. The list is declared before the view and the job, so it is
  // destroyed after both.
  view.Settlements = &list;
  // The single row refers to position 0, the settlement just added.
  view.Rows = {0};
  auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(
      pel::reports::childunion::BuildTradeUnionSettlementConfirmationLayout, view);
  job->SetOutputFile(run->data_dir() + "odbory.pts");
  pel::reports::TReportCompanyParams company;
  // Runs ahead of the preparation and is matched by Free at the end of the test.
  company.Ensure();
  pel::reports::childunion::PrepareTradeUnionSettlementConfirmationJob(*job);
  const pel::reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string pdf_file = run->data_dir() + "odbory.pdf";
  // The temporary stream closes here, which completes the file before the tools read it.
  std::ofstream(pdf_file, std::ios::binary) << pdf;
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string printed = pel::testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"}).output;
  // Texts are compared character for character, spaces included. The two adjacent literals with
  // the months join into one text.
  for (const char* text :
       {"Potvrzení odborové organizace", "zaplatil v roce 2025 na příspěvcích odborové organizaci za měsíce 12.2024 až "
                                         "11.2025 částku:",
        "0,- Kč", "Rodné číslo:", "Potvzení se vydává podle §381 odst.1 písm. j) téhož zákona.",
        "podpis a razítko odborové organizace", "Základní (místní ) odborová organizace:", "že její člen"})
    EXPECT_NE(printed.find(text), std::string::npos) << text << "\n" << printed;
  company.Free();
}

TEST_F(TradeUnionSettlementRun, ByNumberNoSettlementIsChosenAndNothingPrints) {
  Start();
  pel::reports::RegisterReportUnits();
  int shown = 0;
  // Here a dialog is the expected outcome: exactly one entry, with the text checked below.
  EXPECT_TRUE(pel::testsupport::RunReportPages(135, &shown).empty());
  EXPECT_EQ(shown, 0);
  // The print job's own refusal.
  ASSERT_EQ(dialogs->entries().size(), 1u);
  EXPECT_EQ(dialogs->entries()[0].message.text, "Pro sestavu nejsou data ... sestava nebude vytvořena !");
}

}  // namespace
