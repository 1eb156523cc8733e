#pragma once
// A computed company with one fund company (SPF, fund 2, creditor code 42,
// paid in bulk through KB to payee 30), its bank tables, code lists and
// module folders, and the month's deductions of one employee: what the fund
// run needs, for the engine's tests and the fund module window's alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/BankFolders.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "platform/bytes/record.h"
#include "records/layouts/spolfond.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"

namespace pel::payments::fund_fixture {

namespace fs = std::filesystem;

constexpr int kFund = 2;
constexpr std::uint16_t kFundCode = 42;  // the fund company's creditor code

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class FundCompanyTest : public ::testing::Test {
 protected:
  FundCompanyTest() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scope_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 3, .company_id = 12345678});
    run_->write_period_files(samples::RunFixture::three_employees({.month = 3}));
    sp().EnsurePayrollLockFiles();
    const std::string tab = sp().GetGlobalTabDir();
    fs::create_directories(tab);
    fs::copy_file(testsupport::BuiltPath("suite/GLOBAL/TAB/TBANCONS.TAB"), tab + "TBANCONS.TAB",
                  fs::copy_options::overwrite_existing);
    const auto codes = payrolldata::FundCodeListFile();
    std::ofstream(tab + "TFONCONS.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(codes.data()), static_cast<std::streamsize>(codes.size()));
    ASSERT_TRUE(payrolldata::EnsureBankFolders(base::StartParams())) << host_->texts();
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
  base::TParamSpust_obj& sp() { return run_->company().params(); }

  // Payer 1 at KB; payee 30 the fund's account.
  void WriteBankTables() {
    payrolldata::TExtObjectListBankPrik payers;
    payrolldata::Type_BankPrik_obj payer;
    payer.SetPayerCode(1);
    payer.SetPrefix("19");
    payer.SetAccount("1234562");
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
    namespace spolfond = payrolldata::spolfond;
    payrolldata::TSpolFondFileRecord table;
    for (int n = 1; n <= payrolldata::kSpolFondCount; ++n) table.set(spolfond::DEAF, n, std::uint8_t{1});
    table.set(spolfond::DEAF, kFund, std::uint8_t{0});
    table.set(spolfond::KODF, kFund, kFundCode);
    table.set(spolfond::BANKA, kFund, std::uint8_t{5});
    table.set(spolfond::PRIJEMCE1, kFund, 30);
    table.set(spolfond::PRIJEMCE2, kFund, 30);
    std::ofstream(sp().GetFundsTablePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(table.Bytes().data()), static_cast<std::streamsize>(table.kSize));
  }
  // Novák's fund deduction with the employer's contribution in its
  // balance, and an executor's deduction that no fund takes.
  void WriteDeductions(std::int32_t fund_amount = 500) {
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
                             static_cast<std::int16_t>(kFundCode), fund_amount, 1000, "123456"},
                         Row{11, 7, 2500, 90000, "EX 1/26"}}) {
      payrolldata::TVetaSrazekProTisk d;
      d.set(payrolldata::sraz::ID_ZAM, 101);
      d.set(payrolldata::sraz::OSCIS, 11);
      d.set(payrolldata::sraz::DRUH, r.kind);
      d.set(payrolldata::sraz::SRAZKA, r.amount);
      d.set(payrolldata::sraz::ZUSTATEK, r.balance);
      d.set(payrolldata::sraz::VERITEL, r.creditor);
      d.set(payrolldata::sraz::CISDOKL, core::ScrambleStoredText(r.document));
      bytes.append(reinterpret_cast<const char*>(d.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
    }
    std::ofstream(sp().GetPeriodDataDir(0) + "MZ_SRAZ.DTA", std::ios::binary) << bytes;
  }

  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope_;
  std::unique_ptr<samples::RunFixture> run_;
};

}  // namespace pel::payments::fund_fixture
