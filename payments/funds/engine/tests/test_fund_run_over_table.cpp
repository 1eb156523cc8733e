// The fund run over the period's table: the month's deductions of the
// employees read from MZ_SRAZ.DTA, those of the fund companies handed to
// their writers with the employer's contributions, the fund's deductions
// file and the joint file MZ_FOND.DTA written; and the bank module making
// the fund's payment orders from that joint file into the bank's file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payments/bank/U_KonkrB.h"
#include "payments/bank/U_ObecB.h"
#include "payments/bank/U_ObecBTable.h"
#include "payments/funds/engine/FundEnvironment.h"
#include "payments/funds/engine/U_FondDSes.h"
#include "payments/funds/engine/U_Fondy.h"
#include "payments/funds/engine/U_FundOutputs.h"
#include "payrolldata/accounting/U_FondyC.h"
#include "payrolldata/accounting/U_SpolFond.h"
#include "payrolldata/banks/BankFolders.h"
#include "payrolldata/banks/U_BankPrij.h"
#include "payrolldata/deductions/U_Srazky.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/run_fixture.h"
#include "testsupport/main/test_dirs.h"

namespace pel::payments {
namespace {

namespace fs = std::filesystem;

constexpr int kFund = 2;
constexpr std::uint16_t kFundCode = 42;  // the fund company's creditor code

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class FundRunOverTable : public ::testing::Test {
 protected:
  FundRunOverTable() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scope_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_ = std::make_unique<testsupport::RunFixture>(testsupport::RunOptions{.month = 3, .company_id = 12345678});
    run_->write_period_files(testsupport::RunFixture::three_employees({.month = 3}));
    sp().EnsurePayrollLockFiles();
    const std::string tab = sp().GetGlobalTabDir();
    fs::create_directories(tab);
    fs::copy_file(testsupport::BuiltPath("suite/GLOBAL/TAB/TBANCONS.TAB"), tab + "TBANCONS.TAB",
                  fs::copy_options::overwrite_existing);
    const auto codes = payrolldata::FundCodeListFile();
    std::ofstream(tab + "TFONCONS.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(codes.data()), static_cast<std::streamsize>(codes.size()));
    ASSERT_TRUE(payrolldata::EnsureBankFolders(params::StartParams())) << host_->texts();
    fs::create_directories(sp().GetFundsTabDir());
    fs::create_directories(sp().GetFundsDataDir());
    WriteBankTables();
    WriteFundCompany();
  }
  void TearDown() override {
    params::ResetCompanyParams();
    run_.reset();
    records::FreeDfdFiles();
  }
  params::TParamSpust_obj& sp() { return run_->company().params(); }

  // Payer 1 at KB; payee 30 the fund's account.
  void WriteBankTables() {
    payrolldata::TExtObjectListBankPrik payers;
    payrolldata::Type_BankPrik_obj payer;
    payer.SetPayerCode(1);
    payer.SetPrefix("19");
    payer.SetAccount("1234567");
    payer.SetBankCode(100);
    const auto prik = payrolldata::TExtObjectListBankPrik::ToFileRecord(payer);
    std::ofstream(sp().GetBankTabDir() + "PRIKAZCI.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(prik.data()), static_cast<std::streamsize>(prik.size()));
    payrolldata::Type_BankPrij_obj fund(&payers);
    fund.SetRecipientCode(30);
    fund.SetAccount("3092910207");
    // What SPF requires of a bulk payment.
    fund.SetBankCode(100);
    fund.SetConstantSymbol(3558);
    fund.SetAddUp(true);
    fund.SetPayer(&payer);
    const auto prij = payrolldata::TExtObjectListBankPrij::ToFileRecord(fund);
    std::ofstream(sp().GetBankTabDir() + "PRIJNOVA.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(prij.data()), static_cast<std::streamsize>(prij.size()));
  }
  // FONDY.TAB: fund 2 paid in bulk through KB to payee 30, both parts; the
  // company uses no other fund.
  void WriteFundCompany() {
    std::vector<std::uint8_t> table(payrolldata::kSpolFondFileRecordLength, 0);
    for (int n = 1; n <= payrolldata::kSpolFondCount; ++n) table[static_cast<std::size_t>((n - 1) * 101 + 12)] = 1;
    std::uint8_t* e = table.data() + (kFund - 1) * 101;
    e[12] = 0;
    platform::le::put_u16(e, kFundCode);
    e[2] = 5;
    platform::le::put_i32(e + 3, 30);
    platform::le::put_i32(e + 7, 30);
    std::ofstream(sp().GetFundsTablePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
  }
  // Novák's fund deduction with the employer's contribution in its
  // balance, and an executor's deduction that no fund takes.
  void WriteDeductions() {
    const payrolldata::TFundTableEntry* entry = payrolldata::FundTableEntry(kFund);
    ASSERT_NE(entry, nullptr);
    struct Row {
      std::uint8_t kind;
      std::int16_t creditor;
      std::int32_t amount, balance;
      const char* document;
    };
    std::string bytes;
    for (const Row& r : {Row{static_cast<std::uint8_t>(payrolldata::FundKindDeductionKind(entry->kind)),
                             static_cast<std::int16_t>(kFundCode), 500, 1000, "123456"},
                         Row{11, 7, 2500, 90000, "EX 1/26"}}) {
      payrolldata::TVetaSrazekProTisk d;
      d.SetID_ZAM(101);
      d.SetOSCIS(11);
      d.SetDRUH(r.kind);
      d.SetSRAZKA(r.amount);
      d.SetZUSTATEK(r.balance);
      d.SetVERITEL(r.creditor);
      d.SetCISDOKL(core::ScrambleStoredText(r.document));
      bytes.append(reinterpret_cast<const char*>(d.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
    }
    std::ofstream(sp().GetPeriodDataDir(0) + "MZ_SRAZ.DTA", std::ios::binary) << bytes;
  }

  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope_;
  std::unique_ptr<testsupport::RunFixture> run_;
};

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
            "2 19-1234567 00000000150000 100326\r\n"
            "3092910207 150000 0 01003558 0000000000\r\n"
            "3 +\r\n"
            "5 +\r\n");
}

}  // namespace
}  // namespace pel::payments
