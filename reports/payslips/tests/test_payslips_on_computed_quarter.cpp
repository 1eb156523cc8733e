// The payslips with the holiday account of March on the company whose
// first quarter the computation console computed: previewed and stored
// over the distribution screen's view, which gets its rows back, and run
// without a view through the employee selection.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/FormPayslip.h"
#include "reports/payslips/HolidayPayslip.h"
#include "reports/payslips/U_S_VLbvst.h"
#include "reports/payslips/U_S_VlQo.h"
#include "reports/frame/ReportUnits.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;
using testsupport::ReportPage;

struct RecordingSet : printtemplates::IReportMemberSet {
  std::map<std::string, std::string> entries;
  std::vector<std::string> members;
  void SetHeaderEntry(const std::string& name, const std::string& value) override { entries[name] = value; }
  std::string PackStream(const std::string& bytes) override { return "packed:" + std::to_string(bytes.size()); }
  void AddMember(std::string bytes) override { members.push_back(std::move(bytes)); }
  void SetCompressed(bool) override {}
};

class PayslipsOnComputedQuarter : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    dialogs->clear();
  }
  void TearDown() override {
    reports::FreeVL2Payslips();
    reports::FreeVLbvstPayslips();
    reports::PayslipMemberSet().reset();
    (void)reports::SetEmployeeChooser({});
    QuarterCompanyTest::TearDown();
  }
  // The distribution screen's view: every employee with the year's wage
  // lists up to March.
  template <class View>
  std::unique_ptr<View> ScreenView() {
    auto view = std::make_unique<View>();
    view->NaplnData_Kmen_MzlPol({}, {}, 1, 3, 1, false, true, true, false);
    return view;
  }
  static master::Type_Kmen_obj* ByName(tableview::TExtTableIndexFilter& view, const std::string& name) {
    for (int i = 0; i < view.EOLKmen->Count(); ++i) {
      auto* e = view.EOLKmen->RecordAt(i, -1);
      if (e && e->ItemText("JmenoTituly").find(name) != std::string::npos) return e;
    }
    return nullptr;
  }
  static std::string LineWith(const ReportPage& page, const std::string& text) {
    for (const auto& line : page)
      if (line.find(text) != std::string::npos) return line;
    return {};
  }
  // The company has no bank code list of the installation, which the
  // insurer list is loaded with; that one notice aside, nothing is said.
  void ExpectNoMessages() {
    for (const auto& e : dialogs->entries())
      if (e.message.text.find("Číselník bank neexistuje") == std::string::npos)
        ADD_FAILURE() << e.message.caption << ": " << e.message.text;
  }

};

}  // namespace

TEST_F(PayslipsOnComputedQuarter, OnePayslipPerPaidEmployeeWithTheWageSheetsFigures) {
  auto view = ScreenView<reports::VL2TTableIndexFilter>();
  const int rows = view->EOLKmen->Count();
  const int lists = view->EOLKmen->IndexListHighIndex();
  int shown = 0;
  bool ran = false;
  const auto pages = testsupport::CapturePreviewPages([&] { ran = reports::RunVL2Payslips(view.get(), 0); }, &shown);
  reports::FreeVL2Payslips();
  EXPECT_TRUE(ran);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), company->employees().size()) << ::testing::PrintToString(pages);
  // Every employee on a page of his own, with the figures of his March
  // wage sheet.
  const auto deduction = [](master::Type_Kmen_obj& e, const char* key) {
    const reports::TPayslipItem item = reports::PayslipItemOf(key);
    return payrolldata::WageListInteger(e, 3, item.slot, item.number, {}, item.list, 0);
  };
  const auto amount = [](std::int32_t v) { return v == 0 ? std::string() : core::InsertThousandsSpaces(std::to_string(v)); };
  for (const auto& sample : company->employees()) {
    SCOPED_TRACE(sample.name);
    int on = 0;
    for (const auto& page : pages) on += PageHas(page, sample.name) ? 1 : 0;
    EXPECT_EQ(on, 1);
    master::Type_Kmen_obj* e = ByName(*view, sample.name);
    ASSERT_NE(e, nullptr);
    for (const auto& page : pages) {
      if (!PageHas(page, sample.name)) continue;
      EXPECT_TRUE(PageHas(page, "03/2026"));
      const std::int32_t net = payrolldata::WageListInteger(*e, 3, 1, 0, "M_CistyPrijem", "MzlHo", 0);
      const std::int32_t paid = deduction(*e, "S_DoplatekNaUc");
      const std::int32_t social = deduction(*e, "S_SocPoj");
      EXPECT_NE(net, 0);
      EXPECT_NE(LineWith(page, "Čistý příjem").find(amount(net)), std::string::npos) << LineWith(page, "Čistý příjem");
      EXPECT_NE(LineWith(page, "Doplatek na účet").find(amount(paid)), std::string::npos);
      EXPECT_NE(LineWith(page, "SP zaměstnanec").find(amount(social)), std::string::npos);
    }
  }
  // The screen's view is as it was: its rows, its index lists, its
  // current list and the wage lists it loaded itself.
  EXPECT_EQ(view->EOLKmen->Count(), rows);
  EXPECT_EQ(view->EOLKmen->IndexListHighIndex(), lists);
  EXPECT_EQ(view->AktIndexOL, -1);
  EXPECT_NE(view->EOLMzlPol, nullptr);
  ExpectNoMessages();
}

TEST_F(PayslipsOnComputedQuarter, StoredOneMemberPerEmployeeUnderTheEmployeeId) {
  RecordingSet* made = nullptr;
  const auto previous = printtemplates::SetMemberSetFactory([&made] {
    auto s = std::make_unique<RecordingSet>();
    made = s.get();
    return std::unique_ptr<printtemplates::IReportMemberSet>(std::move(s));
  });
  auto view = ScreenView<reports::VL2TTableIndexFilter>();
  const bool stored = reports::RunVL2Payslips(view.get(), 2);
  (void)printtemplates::SetMemberSetFactory(previous);
  ASSERT_TRUE(stored);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(reports::PayslipMemberSet().get(), made);
  ASSERT_EQ(made->members.size(), company->employees().size());
  EXPECT_EQ(made->entries["Mes"], "0326");
  // Each member is found by the employee's ID (the item's text, which the
  // master record gives right-aligned).
  std::vector<std::string> ids;
  for (int i = 0; i < view->EOLKmen->Count(); ++i)
    ids.push_back(std::to_string(view->EOLKmen->RecordAt(i, -1)->EmployeeId()));
  for (std::size_t n = 0; n < made->members.size(); ++n) {
    const std::string key = made->entries["I" + std::to_string(n)];
    EXPECT_NE(std::find(ids.begin(), ids.end(), core::TrimSpaces(key)), ids.end()) << key;
    EXPECT_EQ(made->entries["A" + key], std::to_string(n));
    EXPECT_EQ(made->entries["OD" + std::to_string(n)], " ");
  }
  reports::FreeVL2Payslips();
  ExpectNoMessages();
}

TEST_F(PayslipsOnComputedQuarter, WithoutAViewTheEmployeesAreChosen) {
  // Without the selection list nothing is chosen and nothing is shown.
  int shown = 0;
  auto pages = testsupport::CapturePreviewPages([] { (void)reports::RunVL2Payslips(nullptr, 0); }, &shown);
  reports::FreeVL2Payslips();
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(pages.empty());
  // The selection takes the first two of the offered employees.
  (void)reports::SetEmployeeChooser([](tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice& choice, int& list) {
    EXPECT_EQ(choice.table_code, "W14T");
    const int offered = view.AktIndexOL;
    list = view.EOLKmen->CreateFilteredIndexListOf([](core::TObject*, int index) { return index < 2; }, offered);
    return true;
  });
  pages = testsupport::CapturePreviewPages([] { (void)reports::RunVL2Payslips(nullptr, 0); }, &shown);
  reports::FreeVL2Payslips();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(pages.size(), 2u);
  ExpectNoMessages();
}

TEST_F(PayslipsOnComputedQuarter, RestrictedCompanyAndTheClientVariant) {
  // "P124" 'U': only the name and the personal number on each payslip.
  params::TParam& p = params::CompanyParams();
  ASSERT_TRUE(p.SetItemByKey("P124", std::to_string(static_cast<int>('U'))));
  ASSERT_EQ(p.GetParamP124(), 'U');
  auto view = ScreenView<reports::BvstTTableIndexFilter>();
  const auto& first = company->employees().front();
  auto pages = testsupport::CapturePreviewPages([&] { (void)reports::RunHolidayPayslips(view.get(), 0); });
  reports::FreeHolidayPayslips();
  ASSERT_EQ(pages.size(), company->employees().size());
  for (const auto& page : pages) {
    EXPECT_FALSE(PageHas(page, "03/2026"));
    EXPECT_FALSE(PageHas(page, "Středisko"));
    EXPECT_FALSE(PageHas(page, "Mzd. výměr"));
  }
  bool named = false;
  for (const auto& page : pages) named = named || PageHas(page, first.name);
  EXPECT_TRUE(named);
  ExpectNoMessages();
}

TEST_F(PayslipsOnComputedQuarter, QoPayslipsOfMarchThroughTheDispatcher) {
  reports::RegisterReportUnits();
  (void)reports::SetEmployeeChooser([](tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice&, int& list) {
    list = view.AktIndexOL;  // everyone offered
    return true;
  });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(22, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), company->employees().size()) << ::testing::PrintToString(pages);
  for (const auto& sample : company->employees()) {
    SCOPED_TRACE(sample.name);
    // The slip names the employee as the master record does, in capitals.
    const ReportPage* page = nullptr;
    for (const auto& p : pages)
      if (PageHas(p, core::utf8_upper(sample.name))) page = &p;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(PageHas(*page, "Mzdové složky"));
    EXPECT_TRUE(PageHas(*page, "03/2026"));
    EXPECT_TRUE(PageHas(*page, "S34"));
  }
  // Net wage and payout of the first employee as the wage sheet has them.
  auto view = ScreenView<reports::VL2TTableIndexFilter>();
  const auto& first = company->employees().front();
  master::Type_Kmen_obj* e = ByName(*view, first.name);
  ASSERT_NE(e, nullptr);
  const std::int32_t net = payrolldata::WageListInteger(*e, 3, 1, 126, {}, "MzlHo", 0) -
                           payrolldata::WageListInteger(*e, 3, 1, 86, {}, "MzlHo", 0);
  for (const auto& p : pages) {
    if (!PageHas(p, core::utf8_upper(first.name))) continue;
    const std::string line = LineWith(p, "Čistá mzda");
    EXPECT_NE(line.find(core::InsertThousandsSpaces(std::to_string(net))), std::string::npos) << line << " " << net;
  }
  ExpectNoMessages();
  reportengine::dispatch::ClearReportUnits();
}

// The day items of the sheet keep the working day and the calendar day of
// the same number in one entry; "Neodpracováno ostatní" is the month's
// working-day fund less the working days of the absences, never the two
// halves read as one number.
TEST_F(PayslipsOnComputedQuarter, QoUnworkedDaysAreTheWorkingDaysOfTheSheet) {
  reports::RegisterReportUnits();
  (void)reports::SetEmployeeChooser([](tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice&, int& list) {
    list = view.AktIndexOL;
    return true;
  });
  const auto pages = testsupport::RunReportPages(22);
  ASSERT_EQ(pages.size(), company->employees().size());
  auto view = ScreenView<reports::VL2TTableIndexFilter>();
  int calendar_fund_seen = 0;
  for (const auto& sample : company->employees()) {
    SCOPED_TRACE(sample.name);
    master::Type_Kmen_obj* e = ByName(*view, sample.name);
    ASSERT_NE(e, nullptr);
    const auto working = [e](int n) { return payrolldata::WageListInteger(*e, 3, 3, n, {}, "MzlPD", 0); };
    std::int32_t unworked = working(23);
    for (int n : {28, 2, 4, 5, 6, 3, 1, 14, 16, 15, 10, 12, 21}) unworked -= working(n);
    // March has 31 calendar days; the calendar half of the fund says so.
    if (payrolldata::WageListInteger(*e, 3, 3, 23, {}, "MzlKD", 0) == 31) ++calendar_fund_seen;
    EXPECT_GE(unworked, 0);
    EXPECT_LE(unworked, 23);
    for (const auto& p : pages) {
      if (!PageHas(p, core::utf8_upper(sample.name))) continue;
      const std::string line = LineWith(p, "Neodpracováno ostatní");
      ASSERT_FALSE(line.empty());
      EXPECT_EQ(core::TrimSpaces(line.substr(line.find("ostatní") + std::string("ostatní").size())),
                std::to_string(unworked))
          << line;
    }
  }
  EXPECT_GT(calendar_fund_seen, 0);
  ExpectNoMessages();
  reportengine::dispatch::ClearReportUnits();
}

TEST_F(PayslipsOnComputedQuarter, QoRunThatThrowsIsShownAndFreed) {
  reports::RegisterReportUnits();
  (void)reports::SetEmployeeChooser([](tableview::TExtTableIndexFilter&, const reports::TEmployeeChoice&, int&) -> bool {
    throw std::runtime_error("výběr selhal");
  });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(22, &shown);
  EXPECT_EQ(shown, 0);
  bool told = false;
  for (const auto& m : dialogs->entries()) told = told || m.message.text.find("výběr selhal") != std::string::npos;
  EXPECT_TRUE(told);
  reportengine::dispatch::ClearReportUnits();
}
