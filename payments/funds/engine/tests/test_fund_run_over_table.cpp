// The fund run over the period's table: the month's deductions of the
// employees read from MZ_SRAZ.DTA, those of the fund companies handed to
// their writers with the employer's contributions, the fund's deductions
// file and the joint file MZ_FOND.DTA written; and the bank module making
// the fund's payment orders from that joint file into the bank's file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "payments/bank/bank_format_params.h"
#include "payments/bank/payment_orders.h"
#include "payments/bank/order_creation.h"
#include "payments/funds/engine/FundEnvironment.h"
#include "payments/funds/engine/FundDeductions.h"
#include "payments/funds/engine/FundExport.h"
#include "payments/funds/engine/FundOutputs.h"
#include "payments/funds/engine/tests/fund_company_fixture.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::payments {
namespace {

namespace fs = std::filesystem;
using fund_fixture::kFund;
using fund_fixture::ReadFile;

class FundRunOverTable : public fund_fixture::FundCompanyTest {};

TEST_F(FundRunOverTable, TheMonthsFundDeductionsReachTheFundsFilesAndThroughTheJointFileTheBank) {
  WriteDeductions();
  const TFundEnvironment env = FundEnvironmentFromParams(sp(), params::CompanyParams());
  tableview::TExtTableIndexFilter table;
  table.EnsureFundLists(true);
  ASSERT_NE(table.EOLSpolFond, nullptr);
  ASSERT_EQ(table.EOLSpolFond->Count(), 1);  // the active fund only
  // The fund's parameters as the user left them: the copy folder set.
  {
    TFondy_obj setup(env);
    ASSERT_TRUE(setup.NaplnData(0, *table.EOLSpolFond));
    ASSERT_NE(setup.Writer(kFund), nullptr);
    ASSERT_TRUE(setup.Writer(kFund)->SetItemByKey("F0002", run_->company().root() + "fondy_kopie/"));
    ASSERT_TRUE(setup.Writer(kFund)->WriteData());
  }
  fs::create_directories(run_->company().root() + "fondy_kopie/");

  TFondy_obj all(env);
  ASSERT_TRUE(CreateFundOutputs(all, table, env.funds_file)) << host_->texts();
  EXPECT_TRUE(host_->saw("Soubory byly zpracovány")) << host_->texts();
  // The run's lists are gone with it.
  EXPECT_EQ(table.EOLSrazky, nullptr);
  EXPECT_EQ(table.EOLKmen, nullptr);

  TExtObjectListFondDSes file(kFund, env.data_dir);
  file.Load();
  ASSERT_EQ(file.Count(), 1);
  EXPECT_EQ(file.RecordAt(0)->FSraz, 500);
  EXPECT_EQ(file.RecordAt(0)->FPris, 1000);
  EXPECT_EQ(file.RecordAt(0)->FCsml, "123456");
  EXPECT_EQ(file.RecordAt(0)->FIDza, 101);
  ASSERT_TRUE(fs::exists(env.funds_file));

  // The bank module's fund kind takes both parts from the joint file.
  const std::string backup = run_->company().root() + "zaloha/";
  fs::create_directories(backup);
  {
    bank::TKonkrB kb(5);
    kb.ReopenForBankType();
    for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{
             {"UB001", "N"}, {"UB002", backup}, {"UB004", "KB"}, {"UB012", "Zkusebni firma"}, {"UB013", "12345"},
             {"UB014", "1"}, {"UB015", "5"}, {"UB016", "10"}, {"UB017", "123"}})
      ASSERT_TRUE(kb.SetItemByKey(key, value)) << key;
    kb.WriteParamsToFile();
  }
  bank::TCreateOrdersSetup setup = bank::CurrentCreateOrdersSetup();
  setup.today = core::TYPDATUM{5, 3, 2026};
  setup.questions.date = [](const std::string& prompt, std::optional<core::TYPDATUM> preset,
                            bool) -> std::optional<core::TYPDATUM> {
    return prompt == "Datum splatnosti" ? core::TYPDATUM{10, 3, 2026} : preset;
  };
  tableview::TExtTableIndexFilter view;
  host_->clear();
  auto orders = bank::CreateOrders(&view, 5, 0, 2, bank::kKindFunds, setup);
  ASSERT_NE(orders, nullptr);
  EXPECT_TRUE(host_->saw("Vaše data byla v pořádku vytvořena")) << host_->texts();
  std::vector<std::int32_t> amounts;
  for (int i = 0; i < orders->Count(); ++i) amounts.push_back(orders->OrderAt(i)->Amount());
  std::sort(amounts.begin(), amounts.end());
  // Both parts go to the fund's one summing payee: summed into one order.
  EXPECT_EQ(amounts, (std::vector<std::int32_t>{500, 1000, 1500}));
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(backup)) files.push_back(e.path().filename().string());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0], "KB2603_F_20260305_20260305__F.KPC");
  EXPECT_EQ(ReadFile(backup + files[0]),
            "UHL1050326ZKUSEBNI FIRMA      0000012345001010000123000000\r\n"
            "1 1501 001000 0100\r\n"
            "2 19-1234562 00000000150000 100326\r\n"
            "3092910207 150000 0 01003558 0000000000\r\n"
            "3 +\r\n"
            "5 +\r\n");
}

}  // namespace
}  // namespace pel::payments
