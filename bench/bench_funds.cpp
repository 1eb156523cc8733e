// The export of the fund payment files for 10,000 employees paying to two
// funds (SPF in one file, GEN in a file per part): the fund deductions
// files, the payment files, their copies and the joint file MZ_FOND.DTA.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "payments/funds/engine/FundExport.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "platform/bytes/computed_items.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

using namespace pel;
using namespace pel::payments;
namespace fs = std::filesystem;

constexpr int kEmployees = 10000;

// An employee's master record that answers from two members and constants, so no master file is
// needed. The fund deductions below point to these objects.
class Master : public records::Type_Data_obj {
 public:
  // The index counts from 0 and the employee's number from 1, as does employee_id in the
  // deductions: index 0 gives "Zaměstnanec0" with number 1.
  explicit Master(int i)
      : surname_("Zaměstnanec" + std::to_string(i)), number_(i + 1) {}
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    struct Get : platform::ItemAnswer {
      const Master& m;
    };
    // The lambdas capture nothing, so that they fit plain function pointers in a constexpr table;
    // they reach the employee through `g.m`. Y2g gives both a number and a text, since 6 alone
    // would lose the zeros of "0006".
    static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
        {"Y104a", [](Get& g) { return g.Text(g.m.surname_); }},
        {"Y104b", [](Get& g) { return g.Text("Jan"); }},
        {"Y2f", [](Get& g) { return g.Number(800101); }},
        {"Y2g", [](Get& g) { return g.Number(6) && g.Text("0006"); }},
        {"Y1a", [](Get& g) { return g.Number(g.m.number_); }},
    });
    // The inner braces fill the base part with the caller's text and value, and `*this` sets the
    // reference to this employee. A key outside the table is answered with the number 0.
    Get get{{text, value}, *this};
    value = 0;
    const auto* item = kItems.Find(key);
    return item ? item->fn(get) : get.Number(0);
  }

 private:
  std::string surname_;
  int number_;
};

struct Company {
  Company(int fund, std::int32_t code1, std::int32_t ks1, std::int32_t code2, std::int32_t ks2, bool add_up) {
    const auto codes = payrolldata::FundCodeListFile();
    payrolldata::TFondyCRecord r;
    // The fund's number serves as its row in the code list: fund 16 starts 16 record lengths in.
    // The number must therefore be a row of the list, as copy_n checks no bounds.
    std::copy_n(codes.data() + static_cast<std::size_t>(fund) * payrolldata::kFondyCRecordLength,
                payrolldata::kFondyCRecordLength, r.data());
    fund_record = std::make_unique<payrolldata::Type_FondyC_obj>(r);
    const auto payee = [&](std::int32_t code, std::int32_t ks) {
      auto p = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
      p->SetRecipientCode(code);
      p->SetConstantSymbol(ks);
      p->SetAddUp(add_up);
      p->SetAccount("3092910207");
      p->SetBankCode(100);
      return p;
    };
    p1 = payee(code1, ks1);
    // Equal codes mean one payee for both parts: with 900 twice p2 stays null, ks2 is not used and
    // both entry pointers lead to p1. With 901 and 902 each part has its own payee.
    p2 = code2 == code1 ? nullptr : payee(code2, ks2);
    entry.KodF = static_cast<std::uint16_t>(fund);
    entry.Fund = fund_record.get();
    entry.Payee1 = p1.get();
    entry.Payee2 = p2 ? p2.get() : p1.get();
  }
  // Declared before the payees, which are created with its address, so that it is destroyed after
  // them. `entry` holds raw pointers to the fund record and the payees, so this object must
  // outlive whatever uses the entry.
  payrolldata::TExtObjectListBankPrik payers;
  std::unique_ptr<payrolldata::Type_FondyC_obj> fund_record;
  std::unique_ptr<payrolldata::Type_BankPrij_obj> p1, p2;
  payrolldata::TWVetaSpolFond entry;
};

void BM_FundExport(benchmark::State& state) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  // The process number keeps two runs at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("pel-bench-funds-" + std::to_string(::getpid()));
  TFundEnvironment env;
  env.company_id = "12345678";
  env.company_name = "Alfa s.r.o.";
  env.year = 2026;
  env.month = 12;
  // The closing slash is needed because file names are simply appended, as in funds_file below.
  env.tab_dir = (root / "TAB").string() + "/";
  env.data_dir = (root / "DTA").string() + "/";
  env.funds_file = env.data_dir + "MZ_FOND.DTA";
  fs::create_directories(env.tab_dir);
  fs::create_directories(env.data_dir);
  const std::string copies = (root / "K").string() + "/";
  fs::create_directories(copies);

  payrolldata::TExtObjectListBankPrik payers;
  payrolldata::TExtObjectListBankPrij payees(&payers, false);
  Company spf(2, 900, 558, 900, 558, true);
  Company gen(16, 901, 3558, 902, 3552, false);
  std::vector<std::unique_ptr<Master>> masters;
  std::vector<std::unique_ptr<TFundDeduction>> deductions;
  // Plain pointers in the order they are handed out; `deductions` and `masters` own the objects.
  // Those are held by unique_ptr, so their addresses stay the same while the vectors grow. Two
  // funds for each of 10,000 employees make 20,000 entries.
  std::vector<TFundDeduction*> list;
  for (int i = 0; i < kEmployees; ++i) {
    masters.push_back(std::make_unique<Master>(i));
    for (const int fund : {2, 16}) {
      auto d = std::make_unique<TFundDeduction>();
      d->amount = 500 + i % 100;
      d->contribution = 1000;
      d->kind = 24;
      d->reference = std::to_string(100000 + i);
      d->master = masters.back().get();
      d->employee_id = i + 1;
      d->fund_number = fund;
      list.push_back(d.get());
      deductions.push_back(std::move(d));
    }
  }
  // Once false it stays false, and the failure is reported after the loop.
  bool ok = true;
  std::size_t delivered = 0;
  for (auto _ : state) {
    payrolldata::TExtObjectListSpolFond companies(&payees, nullptr, nullptr);
    (void)companies.Add(std::make_unique<payrolldata::Type_SpolFond_obj>(&payees, spf.entry, nullptr, nullptr));
    (void)companies.Add(std::make_unique<payrolldata::Type_SpolFond_obj>(&payees, gen.entry, nullptr, nullptr));
    // Declared after `companies`, so it is destroyed first in each iteration. NaplnData gets the
    // companies before the writers are asked for by fund number.
    TFondy_obj all(env);
    ok = ok && all.NaplnData(0, companies);
    for (const int fund : {2, 16}) {
      (void)all.Writer(fund)->SetItemByKey("F0002", copies);
      (void)all.Writer(fund)->WriteData();
    }
    // The same deductions are distributed in every iteration, so the lists are released after the
    // export while `deductions` keeps the objects for the next round.
    all.DistributeDeductions(list);
    ok = ok && all.ExportAllFunds();
    all.ReleaseDeductionLists();
    delivered = fs::file_size(env.funds_file);
  }
  // Comes before the checks below, so the folder is removed after a failed export too.
  fs::remove_all(root);
  if (!ok) state.SkipWithError("the export failed");
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["employees"] = kEmployees;
  state.counters["joint_bytes"] = static_cast<double>(delivered);
}
BENCHMARK(BM_FundExport)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
