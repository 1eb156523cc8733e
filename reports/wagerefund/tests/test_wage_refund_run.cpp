// Report 212 run by its number over a company whose master records carry
// children's-events leave dates and whose wage sheets carry the
// compensation (item 174 of the wage items): who enters the request, the
// amounts and the total printed, the request data of MZ_PZAD.TAB, the
// refusals before the computation and without computed months.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportSelection.h"
#include "reports/wagerefund/RefundRequestRun.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"
#include "worktickets/settings/refund_survey.h"

namespace pel::reports {
namespace {

using testsupport::PageHas;
using testsupport::ReportPage;

constexpr int kCompensationItem = 174;

struct LeaveEmployee {
  std::int32_t id;
  std::vector<core::TYPDATUM> leave;
  std::vector<std::pair<int, std::int32_t>> compensation;  // month, crowns
  bool wage_list = true;                                  // MPPNM and the sheet's place
};

class WageRefundRun : public testsupport::ReportRunTest {
 protected:
  void ResetHooks() override {
    (void)SetReportPeriodRangeResolver({});
    (void)SetReportEmployeeSelector({});
  }

  // The period's files of the employees, their leave dates in the master
  // records and their compensation in this year's wage sheets; `computed`
  // says whether the month has been computed (the state OUT).
  void WriteCompany(const std::vector<LeaveEmployee>& people, bool computed = true) {
    std::vector<samples::RunEmployee> employees;
    for (const LeaveEmployee& p : people) {
      auto e = testsupport::NumberedEmployee(p.id);
      // The names are stored coded: the rows are told by the birth date.
      e.birth_day = p.id % 28 + 1;
      e.birth_month = 7;
      e.birth_year = 1985;
      employees.push_back(e);
    }
    ReportRunTest::WriteCompany(run, employees);

    const std::string master = run.data_dir() + "MZ_KMEN.DTA";
    std::fstream f(master, std::ios::binary | std::ios::in | std::ios::out);
    ASSERT_TRUE(f.good()) << master;
    auto sheets = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(sheets->WriteFileLabel('L', false));
    for (std::size_t i = 0; i < people.size(); ++i) {
      const LeaveEmployee& p = people[i];
      const auto at = static_cast<std::streamoff>((i + 1) * master::kmen::kSize);
      std::vector<std::uint8_t> record(master::kmen::kSize);
      f.seekg(at);
      f.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
      master::FieldBytes m{std::span<std::uint8_t>(record)};
      const int place = p.wage_list ? static_cast<int>(i + 1) : 0;
      m.set_u16(master::kmen::FPOS, static_cast<std::uint16_t>(place));
      m.set_i32(master::kmen::MZLPOSPRVNINENULMES, place);
      for (std::size_t d = 0; d < p.leave.size(); ++d)
        m.set_date(master::Member(master::kmen::NAHRPRACVOLNOAKCEDETI, static_cast<int>(d + 1), master::nahr_row::DATUM),
                   p.leave[d]);
      f.seekp(at);
      f.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));

      payrolldata::TWageListDRecord sheet{};
      payrolldata::WageListFields(sheet).set(payrolldata::mzlmp::ID_ZAM, p.id);
      for (const auto& [month, crowns] : p.compensation)
        payrolldata::WageListFields(payrolldata::WageListFields(sheet).writable_bytes(payrolldata::mzlmp::MESIC, month))
            .set(payrolldata::mzlmes::SKUP1, kCompensationItem, crowns);
      ASSERT_TRUE(sheets->WriteRecord(sheet, static_cast<int>(i + 1)));
    }
    ASSERT_TRUE(f.good());
    auto p = params::TParam::Create();
    ASSERT_TRUE(p->SetItemByKey("P001", "Zkušební firma s.r.o."));
    ASSERT_TRUE(p->SetItemByKey("P023", computed ? "1" : "0"));
    (void)params::SetCompanyParams(std::move(p));
  }

  void WriteRequest(const std::string& account, bool transfer, const std::string& attachments) {
    worktickets::TZAD request;
    request.SetAccountNumber(account);
    request.SetByBankTransfer(transfer);
    request.SetAttachments(attachments);
    ASSERT_EQ(request.Save(base::StartParams().GetPzadTablePath()), 1);
  }

  // The range the user confirms in "Výběr období".
  void ChooseRange(int from_month, int to_month) {
    (void)SetReportPeriodRangeResolver([from_month, to_month](core::TYPOBDOBI& from, core::TYPOBDOBI& to,
                                                              core::TYPOBDOBI) {
      from = core::MakePeriod(from_month, 2026);
      to = core::MakePeriod(to_month, 2026);
      return 1;
    });
  }

  std::vector<ReportPage> Run(int* shown) {
    // Registered once: a test may run the report twice.
    if (!units_registered_) RegisterWageRefundReportUnits();
    units_registered_ = true;
    return testsupport::RunReportPages(212, shown);
  }
  bool units_registered_ = false;

  samples::RunFixture run{{.month = 3}};
};

const std::vector<LeaveEmployee> kCompany = {
    {101, {{5, 3, 2026}, {12, 3, 2026}}, {{3, 1234}}},
    {102, {{3, 2, 2026}}, {{2, 1000}, {3, 50}}},
    // Leave after the request period: not asked for, though paid in March.
    {103, {{10, 4, 2026}}, {{3, 500}}},
    // Leave of last year's date.
    {104, {{5, 3, 2025}}, {{3, 700}}},
    // Leave without compensation paid in its month.
    {105, {{9, 2, 2026}}, {{3, 800}}},
    // No wage list at all.
    {106, {{6, 3, 2026}}, {}, false},
};

TEST_F(WageRefundRun, TheRequestListsThePaidLeaveOfThePeriodWithItsInsuranceAndTotal) {
  WriteCompany(kCompany);
  WriteRequest("123456789/0800", true, "2");
  ChooseRange(1, 3);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dialogs->clear();
    int shown = 0;
    const auto pages = Run(&shown);
    ASSERT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    const ReportPage& page = pages[0];
    // 1234 crowns at 24.8 % is 306.032, asked as 307; 9 % is 111.06, 112.
    for (const char* text : {"18.07.1985", "5.3.2026, 12.3.2026", "1 234", "307", "112", "19.07.1985", "3.2.2026",
                             "1 050", "261", "95", "2 284", "123456789/0800"})
      EXPECT_TRUE(PageHas(page, text)) << text << ::testing::PrintToString(pages);
    for (const char* text : {"20.07.1985", "21.07.1985", "22.07.1985", "23.07.1985"})
      EXPECT_FALSE(PageHas(page, text)) << text << ::testing::PrintToString(pages);
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  }
}

TEST_F(WageRefundRun, APostalOrderLeavesTheAccountOffTheRequest) {
  WriteCompany(kCompany);
  WriteRequest("123456789/0800", false, "3");
  ChooseRange(1, 3);
  int shown = 0;
  const auto pages = Run(&shown);
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  EXPECT_FALSE(PageHas(pages[0], "123456789/0800")) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "18.07.1985"));
  // The stored account stays for the next request.
  worktickets::TZAD stored;
  ASSERT_EQ(stored.Load(base::StartParams().GetPzadTablePath()), worktickets::kSettingsRead);
  EXPECT_EQ(stored.AccountNumber(), "123456789/0800");
}

TEST_F(WageRefundRun, TheFooterNamesTheLoggedInUserAsTheContact) {
  WriteCompany(kCompany);
  ChooseRange(1, 3);
  ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs->texts();
  int shown = 0;
  const auto pages = Run(&shown);
  params::ResetLoggedInUser();
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "Eva Nováková")) << ::testing::PrintToString(pages);
}

TEST_F(WageRefundRun, TheEmployeesChosenAreTheOnesPrinted) {
  WriteCompany(kCompany);
  ChooseRange(1, 3);
  std::vector<std::string> keys;
  (void)SetReportEmployeeSelector([&keys](tableview::TExtTableIndexFilter& view, const std::string& key, int& list) {
    keys.push_back(key);
    // The list offers only the employees with paid leave of the period.
    EXPECT_EQ(view.RowCount(-1), 2);
    list = view.EOLKmen->CreateEmptyIndexList();
    view.EOLKmen->AddToIndexList(view.EOLKmen->RecordAt(1), list);
    return true;
  });
  int shown = 0;
  const auto pages = Run(&shown);
  EXPECT_EQ(keys, std::vector<std::string>{"S213T"});
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "19.07.1985"));
  EXPECT_FALSE(PageHas(pages[0], "18.07.1985"));
  // The total is that of the chosen employee alone.
  EXPECT_TRUE(PageHas(pages[0], "1 050"));
  EXPECT_FALSE(PageHas(pages[0], "2 284"));

  // Leaving the list without a choice prints nothing.
  (void)SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string&, int&) { return false; });
  (void)Run(&shown);
  EXPECT_EQ(shown, 0);
}

TEST_F(WageRefundRun, BeforeTheComputationTheProcessedMonthIsLeftOutOrRefused) {
  WriteCompany(kCompany, false);
  ChooseRange(1, 3);
  int shown = 0;
  auto pages = Run(&shown);
  EXPECT_TRUE(dialogs->saw("Nebude v sestavě před výpočtem uplatněn poslední měsíc.")) << dialogs->texts();
  ASSERT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u);
  // March is not computed: its leave and compensation are not asked for.
  EXPECT_TRUE(PageHas(pages[0], "19.07.1985"));
  EXPECT_TRUE(PageHas(pages[0], "1 000")) << ::testing::PrintToString(pages);
  EXPECT_FALSE(PageHas(pages[0], "1 050"));
  EXPECT_FALSE(PageHas(pages[0], "18.07.1985"));

  dialogs->clear();
  ChooseRange(3, 3);
  pages = Run(&shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("Aktuální měsíc nelze před výpočtem zobrazit.")) << dialogs->texts();
}

TEST_F(WageRefundRun, WithoutComputedMonthsOrLeaveThereIsNoRequest) {
  WriteCompany({{101, {}, {{3, 1234}}}});
  ChooseRange(1, 3);
  int shown = 0;
  (void)Run(&shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("Pro sestavu nejsou")) << dialogs->texts();

  dialogs->clear();
  std::filesystem::remove(base::StartParams().GetWageListFilePath(false));
  (void)Run(&shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("není dostupný žádný vypočtený měsíc.")) << dialogs->texts();

  // A cancelled period dialog ends the run silently.
  dialogs->clear();
  (void)SetReportPeriodRangeResolver([](core::TYPOBDOBI&, core::TYPOBDOBI&, core::TYPOBDOBI) { return -1; });
  (void)Run(&shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

}  // namespace
}  // namespace pel::reports
