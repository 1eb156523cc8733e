// The payroll ledger run by number on a company whose first quarter of 2026
// the computation console computed: a page for every employee with a wage
// list, the register numbering them, and in every ledger each row's total
// the sum of its printed months.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportdesigner/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/payslips/PayslipRun.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;

class LedgersOnComputedQuarter : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    reportengine::ResetPageSettings();
    company = std::make_unique<testsupport::QuarterCompany>(testsupport::QuarterCompanyOptions{
        .console = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax", .dfd_dir = PEL_DFD_DIR});
    params::StartParams().EnsureParamLockFile();
    reports::RegisterReportUnits();
    // Everybody offered is chosen. While the view holds the company's wage
    // lists, each employee's ledger of the quarter is worked out and read
    // as its cells print.
    previous_ = reports::SetEmployeeChooser(
        [this](tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice&, int& list) {
          list = view.EOLKmen->CreateFilteredIndexList([](core::TObject*, int) { return true; });
          reports::TLedgerSettings s;
          s.from_month = 1;
          s.to_month = 3;
          s.year = 2026;
          for (int i = 0; i < view.RowCount(list); ++i) {
            master::Type_Kmen_obj& e = *view.EOLKmen->RecordAt(i, list);
            reports::TLedgerData d;
            reports::ComputeEmployeeLedger(e, s, d);
            CheckTotals(core::TrimSpaces(e.ItemTextByCode(2992, 0)), d);
          }
          return true;
        });
    dialogs->clear();
  }
  void TearDown() override {
    (void)reports::SetEmployeeChooser(std::move(previous_));
    params::StartParams().SetActionParameter(0);
    reportdesigner::ClearReportUnits();
    params::ResetCompanyParams();
    company.reset();
    records::FreeDfdFiles();
    reportengine::ResetPageSettings();
  }

  // Every amount row's printed total is the sum of its printed months
  // (whole crowns of whole-crown months); the hour and day rows are left
  // to their decimals.
  void CheckTotals(const std::string& name, const reports::TLedgerData& d) {
    names.push_back(name);
    for (int r = 15; r <= d.count; ++r) {
      if (d.first_child != reports::kNoChildRow && r >= d.first_child) break;
      const double exact = d.values[static_cast<std::size_t>(r)][reports::kLedgerTotal];
      if (std::fabs(exact - std::nearbyint(exact)) > 1e-9) continue;
      long long months = 0;
      for (int m = 1; m <= 12; ++m) {
        const std::string cell = core::TrimSpaces(reports::LedgerCellText(d, r, m));
        if (!cell.empty()) months += std::stoll(cell);
      }
      const std::string total = core::TrimSpaces(reports::LedgerCellText(d, r, reports::kLedgerTotal));
      if ((total.empty() ? 0 : std::stoll(total)) != months)
        ADD_FAILURE() << name << ": " << d.titles[static_cast<std::size_t>(r)] << " total " << total << " months "
                      << months;
      if (months != 0) ++figures;
    }
  }

  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<testsupport::QuarterCompany> company;
  reports::TEmployeeChooser previous_;
  std::vector<std::string> names;
  int figures = 0;
};

}  // namespace

TEST_F(LedgersOnComputedQuarter, EveryLedgerAddsUpItsMonthsAndTheRegisterNumbersThem) {
  params::StartParams().SetActionParameter(1);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(0, &shown);
  const int offered = static_cast<int>(names.size());
  ASSERT_GT(offered, 1);
  EXPECT_GT(figures, offered) << "the quarter's wages were not read";
  EXPECT_EQ(shown, 2) << "the ledgers, then their register";
  // A page a ledger; the register follows on its own page.
  ASSERT_EQ(static_cast<int>(pages.size()), offered + 1) << dialogs->texts();
  for (int i = 0; i < offered; ++i) {
    EXPECT_TRUE(PageHas(pages[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(i)])) << i;
    EXPECT_TRUE(PageHas(pages[static_cast<std::size_t>(i)], "list za rok 2026"));
  }
  const auto& reg = pages.back();
  EXPECT_TRUE(PageHas(reg, "Seznam mzdových listů za rok 2026"));
  for (int i = 0; i < offered; ++i) {
    const std::string& name = names[static_cast<std::size_t>(i)];
    std::string line;
    for (const auto& l : reg)
      if (l.find(name) != std::string::npos) line = l;
    ASSERT_NE(line, "") << name;
    const std::string number = std::to_string(i + 1);
    EXPECT_EQ(line.substr(line.size() - number.size()), number) << line;
  }
}
