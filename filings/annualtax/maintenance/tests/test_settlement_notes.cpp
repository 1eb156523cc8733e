// The notes print of the annual settlements: only the chosen employees with
// a note (not one that is empty or "0"), in the order they were chosen, the
// name with the titles that are set, the birth number, the tax year in the
// title; and the printed file reads back as a sound PDF with those texts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "filings/annualtax/maintenance/AnnualSettlementNotes.h"
#include "filings/annualtax/maintenance/tests/settlement_fixture.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::filings::annualtax::testing {
namespace {

class AnnualTaxNotesPrint : public SettlementCompany {
 protected:
  void SetUp() override {
    SettlementCompany::SetUp();
    company.WriteParamFile();
    const auto noted = [](std::int32_t id, const char* surname, const char* note, const char* before,
                          const char* after) {
      pd::Type_RZD_obj r = Record(id, id - 100, surname);
      r.Fields().set(rzd::POZNAMKA, note);
      r.Fields().set(rzd::TITUL_PRED, before);
      r.Fields().set(rzd::TITUL_ZA, after);
      r.Fields().set(rzd::RC1, "505512");
      r.Fields().set(rzd::RC2, std::to_string(id));
      return r;
    };
    WriteSettlements({noted(101, "Zikmund", "Doloží potvrzení o úrocích", "Ing.", "0"),
                      noted(102, "Bartoš", "0", "", ""), noted(103, "Novák", "   ", "", ""),
                      noted(104, "Adamec", "Dar 5000 Kč", "0", "CSc."), noted(105, "Mráz", "Nevybraný", "", "")});
  }
  void TearDown() override { FreeAnnualSettlementNotes(); }
  const std::vector<std::int32_t> chosen{104, 102, 103, 101};
};

TEST_F(AnnualTaxNotesPrint, OnlyChosenRecordsWithANoteInTheOrderChosen) {
  EXPECT_EQ(NotedSettlementRows(*settlements, chosen), (std::vector<int>{3, 0}));
  const auto pages =
      pel::testsupport::CapturePreviewPages([&] { PrintAnnualSettlementNotes(settlements.get(), chosen); });
  ASSERT_EQ(pages.size(), 1U);
  const auto& page = pages[0];
  // The page grid cuts texts at their columns' edges; the full texts are
  // read back from the PDF below.
  for (const char* expected : {"Poznámky pro roční zúčtování daně za rok 2025", "Jan Adamec CSc.", "Dar 5000 Kč",
                               "Ing. Jan Zikmund", "Doloží potvrzení o úrocích", "Jméno:"})
    EXPECT_TRUE(pel::testsupport::PageHas(page, expected)) << expected << "\n" << ::testing::PrintToString(page);
  for (const char* absent : {"Bartoš", "Novák", "Mráz", "0 Jan Adamec", "Zikmund 0"})
    EXPECT_FALSE(pel::testsupport::PageHas(page, absent)) << absent;
  // Adamec was chosen first.
  std::size_t adamec = page.size(), zikmund = page.size();
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i].find("Adamec") != std::string::npos && adamec == page.size()) adamec = i;
    if (page[i].find("Zikmund") != std::string::npos && zikmund == page.size()) zikmund = i;
  }
  EXPECT_LT(adamec, zikmund);
  // The list stays the screen's.
  FreeAnnualSettlementNotes();
  EXPECT_EQ(settlements->Count(), 5);
}

TEST_F(AnnualTaxNotesPrint, PrintedNotesReadBackAsPdf) {
  (void)pel::testsupport::CapturePreviewPages([&] { PrintAnnualSettlementNotes(settlements.get(), chosen); });
  printtemplates::TExtKovraSes* job = AnnualSettlementNotesJob();
  ASSERT_NE(job, nullptr);
  const reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string file = base::StartParams().GetTaxReconciliationDir() + "poznamky.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string text = pel::testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  for (const char* expected : {"Poznámky pro roční zúčtování daně za rok 2025", "Ing. Jan Zikmund", "Dar 5000 Kč",
                               "505512/104", "Rodné číslo:", "Poznámka:"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(AnnualTaxNotesPrint, NoChosenNoteRefusesThePrint) {
  int shown = 0;
  const auto pages = pel::testsupport::CapturePreviewPages(
      [&] { PrintAnnualSettlementNotes(settlements.get(), {102, 103}); }, &shown);
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace pel::filings::annualtax::testing
