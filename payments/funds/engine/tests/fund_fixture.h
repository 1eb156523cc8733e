#pragma once
// What the fund tests share: a company in a temporary folder, employees as
// small master records, fund companies with their payees, and the files the
// writers leave, read back as UTF-8.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "payments/funds/engine/FundEnvironment.h"
#include "payments/funds/engine/FundDeductions.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::payments::test {

// A master record answering the items the fund deductions read.
class FakeMaster : public records::Type_Data_obj {
 public:
  FakeMaster(std::string surname, std::string first, std::string rc1, std::string rc2, int personal = 7) {
    items_ = {{"Y104a", surname}, {"Y104b", first}, {"Y2f", rc1}, {"Y2g", rc2}, {"Y2h", "0"},
              {"Y1a", std::to_string(personal)}};
  }
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    const auto it = items_.find(std::string(key));
    text = it == items_.end() ? "" : it->second;
    value = std::atof(text.c_str());
    return it != items_.end();
  }
  void Set(const std::string& key, const std::string& text) { items_[key] = text; }

 private:
  std::map<std::string, std::string> items_;
};

struct PayeeSpec {
  std::int32_t code = 0;
  std::int32_t constant = 0;
  bool add_up = false;
};

// A fund company of the fund number with its two payees (code 0: none).
class FundCompany {
 public:
  FundCompany(int fund, bool per_employee, PayeeSpec p1, PayeeSpec p2, std::uint16_t kodf = 41) {
    payees_ = std::make_unique<payrolldata::TExtObjectListBankPrij>(&payers_, false);
    const auto codes = payrolldata::FundCodeListFile();
    payrolldata::TFondyCRecord r;
    std::copy_n(codes.data() + static_cast<std::size_t>(fund) * payrolldata::kFondyCRecordLength,
                payrolldata::kFondyCRecordLength, r.data());
    fund_ = std::make_unique<payrolldata::Type_FondyC_obj>(r);
    payrolldata::TWVetaSpolFond e;
    e.JPlat = per_employee;
    e.KodF = kodf;
    e.Fund = fund_.get();
    e.Payee1 = Make(p1, payee1_);
    e.Payee2 = Make(p2, payee2_);
    company_ = std::make_unique<payrolldata::Type_SpolFond_obj>(payees_.get(), e, nullptr, nullptr);
  }
  [[nodiscard]] payrolldata::Type_SpolFond_obj* get() const { return company_.get(); }
  [[nodiscard]] std::unique_ptr<payrolldata::Type_SpolFond_obj> Release() { return std::move(company_); }

 private:
  payrolldata::Type_BankPrij_obj* Make(const PayeeSpec& p, std::unique_ptr<payrolldata::Type_BankPrij_obj>& slot) {
    if (p.code == 0) return nullptr;
    slot = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers_);
    slot->SetRecipientCode(p.code);
    slot->SetConstantSymbol(p.constant);
    slot->SetAddUp(p.add_up);
    slot->SetAccount("3092910207");
    slot->SetBankCode(100);
    return slot.get();
  }

  payrolldata::TExtObjectListBankPrik payers_;
  std::unique_ptr<payrolldata::TExtObjectListBankPrij> payees_;
  std::unique_ptr<payrolldata::Type_FondyC_obj> fund_;
  std::unique_ptr<payrolldata::Type_BankPrij_obj> payee1_, payee2_;
  std::unique_ptr<payrolldata::Type_SpolFond_obj> company_;
};

struct FundFixture : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    dialogs = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    env.company_id = "12345678";
    env.company_name = "Alfa s.r.o.";
    env.year = 2026;
    env.month = 12;
    env.tab_dir = dir.make_dir("FONDY/TAB");
    env.data_dir = dir.make_dir("FONDY/DTA");
    env.funds_file = env.data_dir + "MZ_FOND.DTA";
  }

  // A deduction of the fund with the employee's master record.
  TFundDeduction* Deduction(int fund, std::int32_t amount, std::int32_t contribution, const std::string& contract,
                            const std::string& surname = "Novák", const std::string& first = "Jan",
                            const std::string& rc1 = "800101", const std::string& rc2 = "0006", std::uint8_t kind = 0) {
    masters.push_back(std::make_unique<FakeMaster>(surname, first, rc1, rc2));
    auto d = std::make_unique<TFundDeduction>();
    d->amount = amount;
    d->contribution = contribution;
    const payrolldata::TFundTableEntry* e = payrolldata::FundTableEntry(fund);
    d->kind = kind ? kind : static_cast<std::uint8_t>(payrolldata::FundKindDeductionKind(e ? e->kind : 0));
    d->reference = contract;
    d->master = masters.back().get();
    d->employee_id = 1000 + static_cast<std::int32_t>(deductions.size());
    d->fund_number = fund;
    deductions.push_back(std::move(d));
    return deductions.back().get();
  }

  // A file as UTF-8 from Windows-1250; empty when it does not exist.
  [[nodiscard]] static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return core::ToUtf8(core::CodeTable::Windows1250, bytes);
  }
  [[nodiscard]] static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The copy folders made below it fit their 40-character fields.
  samples::TempDir dir{samples::TempDir::Short{}};
  TFundEnvironment env;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::vector<std::unique_ptr<FakeMaster>> masters;
  std::vector<std::unique_ptr<TFundDeduction>> deductions;
};

}  // namespace pel::payments::test
