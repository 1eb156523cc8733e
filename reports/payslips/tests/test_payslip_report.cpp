// The form payslip run by number on the computed quarter: one payslip per
// employee who has a March wage sheet, the output modes of the action's
// second value, 78 standing in for 12 with "P124" 'X', the data set of one
// member per employee, and the restriction lifted on every path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/banks/U_BankyC.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportdesigner/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "reports/payslips/PayslipCsv.h"
#include "reports/payslips/U_S_VlF.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;

// The data set's side as the e-mail distribution gets it.
struct RecordingSet : printtemplates::IReportMemberSet {
  std::vector<std::pair<std::string, std::string>> header;
  std::vector<std::string> members;
  void SetHeaderEntry(const std::string& name, const std::string& value) override { header.emplace_back(name, value); }
  std::string PackStream(const std::string& bytes) override { return bytes; }
  void AddMember(std::string bytes) override { members.push_back(std::move(bytes)); }
  void SetCompressed(bool) override {}
  [[nodiscard]] std::string Value(const std::string& name) const {
    for (const auto& [n, v] : header)
      if (n == name) return v;
    return "<none>";
  }
};
using testsupport::PageHas;
using testsupport::ReportPage;

class PayslipReport : public ::testing::Test {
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
    // The installation's bank code list (no bank formats installed).
    {
      const std::string path = params::StartParams().GetBankConsTablePath();
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary) << std::string(payrolldata::kBankConsRecordLength, '\0');
    }
    reports::RegisterReportUnits();
    dialogs->clear();
  }
  void TearDown() override {
    params::StartParams().SetActionParameter(0);
    reportdesigner::ClearReportUnits();
    params::ResetCompanyParams();
    company.reset();
    records::FreeDfdFiles();
    reportengine::ResetPageSettings();
  }
  std::vector<ReportPage> Run(int number, int second_value, int* shown = nullptr) {
    params::StartParams().SetActionParameter(second_value);
    return testsupport::RunReportPages(number, shown);
  }
  static std::string Dump(const std::vector<ReportPage>& pages) { return ::testing::PrintToString(pages); }
  // The payslips of the pages: one title line each.
  static int Payslips(const std::vector<ReportPage>& pages) {
    int n = 0;
    for (const auto& page : pages)
      for (const auto& line : page)
        if (line.find("Výplatní lístek za 03/2026") != std::string::npos) ++n;
    return n;
  }
  static const ReportPage* PageWith(const std::vector<ReportPage>& pages, const std::string& text) {
    for (const auto& page : pages)
      if (PageHas(page, text)) return &page;
    return nullptr;
  }
  void ExpectNoMessages() {
    for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
  }

  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<testsupport::QuarterCompany> company;
};

}  // namespace

TEST_F(PayslipReport, OnePayslipPerEmployeeWithTheWageSheetsFigures) {
  int shown = 0;
  const auto pages = Run(12, 0, &shown);
  EXPECT_EQ(shown, 1);
  // Everybody of the quarter company was paid in March, the leaver too:
  // one payslip a page, each in the employee's own group.
  ASSERT_EQ(Payslips(pages), 10) << Dump(pages);
  EXPECT_EQ(pages.size(), 10u);
  for (const auto& e : company->employees()) EXPECT_NE(PageWith(pages, e.name), nullptr) << e.name;
  const ReportPage* novak = PageWith(pages, "Novák Jan");
  ASSERT_NE(novak, nullptr);
  EXPECT_TRUE(PageHas(*novak, "Vzorova firma s.r.o."));
  EXPECT_TRUE(PageHas(*novak, "   Základní mzda (měs.)   42 000"));
  for (const char* caption : {"Odměny", "Podíly", "Naturálie", "Výživné", "Pojistka", "Spoření", "Odbory"})
    EXPECT_TRUE(PageHas(*novak, caption)) << caption;
  // The monthly salary is the whole gross pay of March, and the wage box,
  // the tax box and the payout agree with the wage sheet's own sums.
  EXPECT_TRUE(PageHas(*novak, "Hrub42 000"));
  EXPECT_TRUE(PageHas(*novak, "     2 982     1 890    42 000     42 000    42 000      6 300     2 570"));
  EXPECT_TRUE(PageHas(*novak, "33 398"));
  ExpectNoMessages();
}

TEST_F(PayslipReport, TheSecondActionValueChoosesTheOutput) {
  // 1: continuous paper, several payslips down each sheet with page numbers.
  int shown = 0;
  const auto continuous = Run(12, 1, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Payslips(continuous), 10);
  EXPECT_LT(continuous.size(), 10u);
  // The page number and the count (the text page drops the narrow "/").
  EXPECT_TRUE(PageHas(continuous[0], "1 " + std::to_string(continuous.size()))) << continuous[0][0];
  // 51: the address block first, one payslip a sheet.
  const auto address = Run(12, 51, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Payslips(address), 10);
  EXPECT_EQ(address.size(), 10u);
  // 99: the CSV file only, nothing previewed.
  std::filesystem::create_directories(params::StartParams().GetCompanyExportDir());
  const auto csv = Run(12, 99, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(csv.empty());
  EXPECT_EQ(reports::PayslipCsvMessages().back(), "Export ukončen.");
  ExpectNoMessages();
}

TEST_F(PayslipReport, Report78IsTheFormPayslipOnlyWithP124X) {
  int shown = 0;
  // Without it 78 is the plain-paper payslips, another unit.
  const auto plain = Run(78, 0, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Payslips(plain), 0);
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P124", std::to_string(int('X'))));
  ASSERT_EQ(params::CompanyParams().GetParamP124(), 'X');
  const auto pages = Run(78, 0, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Payslips(pages), 10);
}

TEST_F(PayslipReport, StoreModeWritesOneMemberPerEmployee) {
  auto* recording = new RecordingSet;
  const auto previous = printtemplates::SetMemberSetFactory(
      [recording] { return std::unique_ptr<printtemplates::IReportMemberSet>(recording); });
  reports::RunPayslipReport(-1, nullptr, 2);
  reports::FreePayslipReport();
  (void)printtemplates::SetMemberSetFactory(previous);
  ASSERT_EQ(reports::PayslipMemberSet().get(), recording);
  EXPECT_EQ(recording->members.size(), 10u);
  EXPECT_EQ(recording->Value("Mes"), "0326");
  // Each member is keyed by the employee's ID (master item Y1e).
  EXPECT_NE(recording->Value("I0"), "<none>");
  EXPECT_EQ(recording->Value("A" + recording->Value("I0")), "0");
  EXPECT_NE(recording->Value("OD9"), "<none>");
  EXPECT_EQ(recording->Value("I10"), "<none>");
  reports::PayslipMemberSet().reset();
}

TEST_F(PayslipReport, OneEmployeeAndTheRestrictionLiftedOnEveryPath) {
  // The employee list's payslip of one employee.
  const std::int32_t id = company->employees()[0].employee.id;
  reports::RunPayslipReport(id, nullptr, 0);
  EXPECT_EQ(reports::PayslipRunEmployeeId(), id);
  EXPECT_EQ(reports::RowFilterEmployee(), reports::kNoRowFilterEmployee);
  ASSERT_NE(reports::PayslipView(), nullptr);
  EXPECT_EQ(reports::PayslipView()->RowCount(reports::PayslipView()->AktIndexOL), 1);
  reports::FreePayslipReport();
  EXPECT_EQ(reports::PayslipRunEmployeeId(), -1);
  // A caller's view that is not a payslip view is refused before anything
  // is loaded; the free procedure still puts everything back.
  tableview::TExtTableIndexFilter other;
  EXPECT_THROW(reports::RunPayslipReport(id, &other, 2), std::invalid_argument);
  reports::FreePayslipReport();
  EXPECT_EQ(reports::PayslipRunEmployeeId(), -1);
  EXPECT_EQ(reports::RowFilterEmployee(), reports::kNoRowFilterEmployee);
}

TEST_F(PayslipReport, ACallersViewKeepsItsRowsAndIndexLists) {
  reports::VlFTTableIndexFilter view;
  view.NaplnData_Kmen_MzlPol({}, {}, 1, 3, 1, false, false, false, false);
  const int own = view.EOLKmen->CreateFilteredIndexList([](core::TObject*, int) { return true; });
  view.AktIndexOL = own;
  const int rows = view.RowCount(own);
  const int lists = view.EOLKmen->IndexListHighIndex();
  reports::RunPayslipReport(-1, &view, 2);
  // The run narrowed the view to the employees who pass the test.
  EXPECT_NE(view.AktIndexOL, own);
  EXPECT_EQ(view.EOLKmen->IndexListHighIndex(), lists + 1);
  reports::FreePayslipReport();
  EXPECT_EQ(view.AktIndexOL, own);
  EXPECT_EQ(view.EOLKmen->IndexListHighIndex(), lists);
  EXPECT_EQ(view.RowCount(own), rows);
  reports::PayslipMemberSet().reset();
}

TEST_F(PayslipReport, TheTemplateTitleAndTheListedCompanysCaption) {
  auto layout = [](std::uint8_t mode) {
    reports::SetPayslipRunSettings(mode, 0, false);
    std::ostringstream out;
    reports::BuildPayslipLayout(out);
    return core::ToUtf8(core::CodeTable::Windows1250, out.str());
  };
  params::TParam& p = params::CompanyParams();
  EXPECT_NE(layout(2).find("Výpl lístek 03_2026"), std::string::npos);
  EXPECT_NE(layout(1).find("Výpl lístky 03_2026"), std::string::npos);
  EXPECT_NE(layout(2).find("Variab. složka"), std::string::npos);
  reports::SetPayslipCompanyIdLists(p.GetCompanyId(), "");
  const std::string listed = layout(2);
  reports::SetPayslipCompanyIdLists("", "");
  EXPECT_NE(listed.find("Osobní ohod."), std::string::npos);
  EXPECT_EQ(listed.find("Variab. složka"), std::string::npos);
  reports::SetPayslipRunSettings(2, 0, false);
}
