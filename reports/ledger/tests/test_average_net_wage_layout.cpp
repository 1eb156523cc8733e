// The page layout of "Průměrná čistá mzda": which variants share a layout,
// the refusal of an unknown one, and a confirmation as printed, each label
// on the line of its figure.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "printtemplates/KovraSes.h"
#include "reports/ledger/AverageNetWageLayout.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;

// Checks the layout writer in two ways: by comparing the text written for each variant, and by
// printing one confirmation from a made-up view and looking for labels and figures on the same
// line. The variant is shared state outside the fixture, so Written sets it before each write and
// TearDown puts it back to 1 for later tests.
class AverageNetWageLayout : public testsupport::ReportCompanyTest {
 protected:
  void TearDown() override {
    reports::SetAverageNetWageVariant(1);
    ReportCompanyTest::TearDown();
  }
  static std::string Written(int variant) {
    reports::SetAverageNetWageVariant(variant);
    std::ostringstream out;
    reports::WriteAverageNetWageLayout(out);
    return out.str();
  }
};

// One employee whose every column reads "c" and its number.
class OneConfirmation : public tableview::TExtTableIndexFilter {
 public:
  int RowCount(int) override { return 1; }
  // The text names the column asked for, so c65001 on the page shows where column 65001 was
  // printed. Rows past the first give empty text but still report success.
  bool GetRowItemByCode(int row, std::string_view, int, double& value, std::string& text, int, int code) override {
    value = 0;
    text = row == 0 ? "c" + std::to_string(code) : std::string();
    return true;
  }
};

}  // namespace

TEST_F(AverageNetWageLayout, VariantsShareTheirLayoutAndAnUnknownOneIsRefused) {
  const std::string confirmation = Written(1), list = Written(2);
  EXPECT_FALSE(confirmation.empty());
  EXPECT_EQ(Written(4), confirmation);
  EXPECT_EQ(Written(3), list);
  EXPECT_NE(list, confirmation);
  // The two fonts tell the layouts apart, which proves more than their being different.
  EXPECT_NE(confirmation.find("Times New Roman"), std::string::npos);
  EXPECT_NE(list.find("Fulvia Condensed"), std::string::npos);

  // Messages from the earlier writes are dropped, so the count below covers the refusal alone.
  dialogs->clear();
  EXPECT_TRUE(Written(5).empty());
  EXPECT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
}

TEST_F(AverageNetWageLayout, TheConfirmationPrintsEachFigureBesideItsLabel) {
  // Declared before the job that is given it, so it is destroyed after the job.
  OneConfirmation view;
  // The layout function takes no variant, so it has to be set before the job calls that function.
  reports::SetAverageNetWageVariant(1);
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::WriteAverageNetWageLayout, view);
  job->SetOutputFile(period.data_dir() + "cista.pts");
  job->BeginProgress("Průměrná čistá mzda", 100);
  // Every column whose value is checked below has to be in this list.
  for (int id : {6, 17, 2999, 65001, 65002, 65003, 65004, 65006, 65007, 65008, 65009, 65010, 65011, 65013, 65016,
                 65017, 65018, 65019, 65020, 65023, 10998})
    job->AddColumnById(id, 1);
  job->ProgressInitialized();
  job->BuildLayout();
  job->SetParameter(0, "Zkušební firma s.r.o.");
  job->SetParameter(2, "Průměrný ( pravděpodobný ) měsíční čistý výdělek");
  job->SetParameter(4, "      Nováková");
  const auto pages = testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  // Returns the first line holding the text, or an empty one when there is none, which makes the
  // searches below fail.
  const auto line_with = [&](const std::string& text) {
    for (const auto& line : pages[0])
      if (line.find(text) != std::string::npos) return line;
    return std::string();
  };
  for (const auto& [label, value] :
       {std::pair{"Průměrný měsíční hrubý výdělek:", "c65001"}, {"Pojistné sociální:", "c65002"},
        {"Základ daně:", "c65006"}, {"Sleva na děti:", "c65009"}, {"Daň po slevě:", "c65008"},
        {"Průměrný( pravděpodobný )měsíční", "c65013"}, {"Pracovní úvazek - hodin týdně:", "c65019"}, {"Slovy :", "c65020"}}) {
    const std::string line = line_with(label);
    EXPECT_NE(line.find(value), std::string::npos) << label << ": " << line;
  }
  // The two labels head neighbouring blocks, so they have to share a line.
  EXPECT_NE(line_with("Zaměstnavatel:").find("Zaměstnanec:"), std::string::npos);
  EXPECT_NE(line_with("c2999").find("Zkušební firma s.r.o."), std::string::npos);
  EXPECT_FALSE(line_with("Průměrný ( pravděpodobný ) měsíční čistý výdělek").empty());
  EXPECT_NE(line_with("Mzdová(ý) účetní :").find("Nováková"), std::string::npos);
}
