// The tax filings' report numbers through the dispatcher as the menus run
// them: the monthly tax-bonus request (its file made when the period has
// none, then the editor) and the printed statement's three pages.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "filings/tax/BonusRequest.h"
#include "filings/tax/forms/TaxFormOpeners.h"
#include "filings/tax/forms/F_SesMesDanBonus.h"
#include "filings/tax/forms/TaxReportUnits.h"
#include "filings/tax/forms/tests/tax_print_fixture.h"
#include "reportengine/dispatch/ReportDispatcher.h"

namespace pel::filings::tax {
namespace {

class TaxFilingReportNumbers : public testing::TaxPrintTest {
 protected:
  void SetUp() override {
    TaxPrintTest::SetUp();
    RegisterTaxFilingReportUnits();
  }
  void TearDown() override {
    base::CurrentAppContext().ClearLayerOpeners();
    TaxPrintTest::TearDown();
  }
  // The editor's total each time it is shown; the first showing presses
  // `first`, every later one "Konec".
  std::vector<std::string> RunBonusReport(const char* first) {
    std::vector<std::string> totals;
    TBonusFormHooks hooks;
    hooks.show = [&](TF_MesDanBonus& form) {
      form.show();
      auto* total = form.findChild<QLineEdit*>("ne_MesDanBonCelkem");
      totals.push_back(total ? total->text().toStdString() : "?");
      form.findChild<QPushButton*>(totals.size() == 1 ? first : "b_Konec")->click();
      return form.ClosingButton();
    };
    base::CurrentAppContext().LayerOpeners<TTaxFormOpeners>().bonus = hooks;
    reportengine::dispatch::DispatchReport(145, -1);
    return totals;
  }
  static Type_MesDanBon_obj Request() {
    Type_MesDanBon_obj b;
    b.SetText(mb1::dokument, "MB1");
    b.SetText(mb1::k_uladis, "DPZ");
    b.SetInt(mb1::bonus_rok, 2026);
    b.SetInt(mb1::kc_bonus_celk, 15204);
    return b;
  }
};

TEST_F(TaxFilingReportNumbers, BonusRequestMadeWhenMissingThenEdited) {
  const std::string made = base::StartParams().GetNmdbFilePath();
  std::filesystem::remove(made);
  std::filesystem::remove(base::StartParams().GetEmdbFilePath());
  // Nobody in the period is paid a bonus: the request made from the payroll
  // asks for nothing.
  EXPECT_EQ(RunBonusReport("b_Konec"), std::vector<std::string>{"0"}) << dialogs->texts();
  EXPECT_TRUE(std::filesystem::exists(made));
}

TEST_F(TaxFilingReportNumbers, BonusRequestOfThePeriodIsKeptUntilFilledAgain) {
  WriteBonus(Request());
  EXPECT_EQ(RunBonusReport("b_Konec"), std::vector<std::string>{"15204"}) << dialogs->texts();
  // "Fill again" without a hook of its own fills from the payroll.
  EXPECT_EQ(RunBonusReport("b_PuvHodnoty"), (std::vector<std::string>{"15204", "0"})) << dialogs->texts();
}

TEST_F(TaxFilingReportNumbers, StatementPrintsItsThreePages) {
  testing::PdfHost host;
  {
    reportengine::ScopedReportHost scope(&host);
    reportengine::dispatch::DispatchReport(161, -1);
  }
  EXPECT_EQ(host.pages, (std::vector<int>{1, 1, 1})) << dialogs->texts();
}

}  // namespace
}  // namespace pel::filings::tax
