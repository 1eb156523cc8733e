// Creating a bank's orders from a month of 10,000 employees: the net pays
// to accounts and every tenth employee's execution in MZ_SRAZ.DTA, a payee
// per employee, collected through the table view, built, sorted and summed
// (CreateFromTable), against a plain read of the same master, deduction and
// payee files with their fields taken by offset.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "bench_plain.h"
#include "core/protocol/ExtInfotext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payments/bank/bank_format_params.h"
#include "payments/bank/payment_orders.h"
#include "payments/bank/order_creation.h"
#include "payrolldata/banks/BankFolders.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"

namespace {

namespace fs = std::filesystem;
using namespace pel;

constexpr int kEmployees = 10000;

// Shows nothing and answers each question with the default it was given, so no dialog can stop the
// run to wait for a user.
struct QuietHost : platform::DialogHost {
  void show_message(const platform::Message&) override {}
  platform::Answer ask(const platform::Message&, platform::Buttons, platform::Answer d) override { return d; }
};

// The company's month on disk, made once for every run.
struct Month {
  Month() {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // Made in the body and held by pointer, because InitDfdFiles has to run first; a plain member
    // would be constructed before it.
    run = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 3, .company_id = 12345678});
    std::vector<samples::RunEmployee> employees;
    for (int e = 1; e <= kEmployees; ++e) {
      samples::RunEmployee r;
      r.id = e;
      r.personal_number = e;
      r.name_key = "ZAMESTNANEC " + std::to_string(e);
      r.basic_wage = 30000;
      employees.push_back(r);
    }
    run->write_period_files(employees);
    base::TParamSpust_obj& sp = run->company().params();
    sp.EnsurePayrollLockFiles();
    // copy_file makes no folders, so the target must exist before the bank table is copied.
    fs::create_directories(sp.GetGlobalTabDir());
    fs::copy_file(testsupport::BuiltPath("suite/GLOBAL/TAB/TBANCONS.TAB"), sp.GetGlobalTabDir() + "TBANCONS.TAB",
                  fs::copy_options::overwrite_existing);
    (void)payrolldata::EnsureBankFolders(sp);

    payrolldata::TExtObjectListBankPrik payers;
    payrolldata::Type_BankPrik_obj payer;
    payer.SetPayerCode(1);
    payer.SetAccount("1234567");
    payer.SetBankCode(100);
    const auto prik = payrolldata::TExtObjectListBankPrik::ToFileRecord(payer);
    // An ofstream makes no folders either and its failure would pass unnoticed here, so this comes
    // after EnsureBankFolders.
    std::ofstream(sp.GetBankTabDir() + "PRIKAZCI.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(prik.data()), static_cast<std::streamsize>(prik.size()));
    // Payees 1-50 the executors, 1000 + e each employee's account.
    std::string payees;
    // Appends one payee as a fixed-length record without a separator. The record points to the
    // local payer and list only until it is turned into bytes within the same call.
    const auto payee = [&](std::int32_t code, const std::string& account) {
      payrolldata::Type_BankPrij_obj r(&payers);
      r.SetRecipientCode(code);
      r.SetAccount(account);
      r.SetBankCode(800);
      r.SetConstantSymbol(558);
      // An executor's orders are summed, so they share his variable symbol.
      r.SetAddUp(code <= 50);
      if (code <= 50) r.SetVariableSymbol(std::to_string(4700 + code));
      r.SetPayer(&payer);
      const auto raw = payrolldata::TExtObjectListBankPrij::ToFileRecord(r);
      payees.append(reinterpret_cast<const char*>(raw.data()), raw.size());
    };
    for (int c = 1; c <= 50; ++c) payee(c, std::to_string(2000000 + c));
    // Codes 1001 to 11000 cannot meet the executors' 1 to 50, and the accounts 1000001 to 1010000
    // stay apart from 2000001 to 2000050.
    for (int e = 1; e <= kEmployees; ++e) payee(1000 + e, std::to_string(1000000 + e));
    std::ofstream(sp.GetBankTabDir() + "PRIJNOVA.TAB", std::ios::binary) << payees;

    std::string rows;
    const auto row = [&](int e, std::uint8_t kind, std::int32_t amount, std::int32_t payee_code) {
      payrolldata::TVetaSrazekProTisk d;
      d.set(payrolldata::sraz::ID_ZAM, e);
      d.set(payrolldata::sraz::OSCIS, e);
      d.set(payrolldata::sraz::DRUH, kind);
      d.set(payrolldata::sraz::SRAZKA, amount);
      d.set(payrolldata::sraz::PENUSTAV, payee_code);
      d.set(payrolldata::sraz::VYSTUP, 5);
      // Just the first kSrazkyFileRecordLength bytes go to the file; the plain reader steps
      // through it by the same length.
      rows.append(reinterpret_cast<const char*>(d.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
    };
    for (int e = 1; e <= kEmployees; ++e) {
      // Net pay to the employee's own payee: e = 1 gives 20001 to code 1001. Amounts run from
      // 20000 to 28999.
      row(e, 22, 20000 + e % 9000, 1000 + e);
      // Employees 10, 20, 30 and so on add 1,000 rows, 11,000 in all. As e is a multiple of ten, e
      // % 50 + 1 gives only the codes 1, 11, 21, 31 and 41 (e = 10 gives 11, e = 50 gives 1), so
      // five executors share them, 200 rows each.
      if (e % 10 == 0) row(e, 11, 1500, e % 50 + 1);
    }
    deductions = sp.GetPeriodDataDir(0) + "MZ_SRAZ.DTA";
    master = sp.GetPeriodDataDir(0) + "MZ_KMEN.DTA";
    payee_file = sp.GetBankTabDir() + "PRIJNOVA.TAB";
    std::ofstream(deductions, std::ios::binary) << rows;
  }
  // Keeps the company alive for the benchmark, which takes the bank data folder from its
  // parameters.
  std::unique_ptr<samples::RunFixture> run;
  std::string deductions, payee_file, master;
};

// The files are made at the first call, before any timing, and later runs of the benchmark read
// the same ones.
Month& TheMonth() {
  static Month m;
  return m;
}

// The plain work: the master, deduction and payee files read, each row's
// payee found by code in a sorted table and its amount added up.
double PlainSeconds(const Month& m) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<char> d, p, k;
  // The master is read for its cost alone; nothing is taken from its bytes.
  benchmark::DoNotOptimize(pel::bench::PlainReadFile(m.master, k));
  const std::size_t dn = pel::bench::PlainReadFile(m.deductions, d);
  const std::size_t pn = pel::bench::PlainReadFile(m.payee_file, p);
  std::vector<std::pair<std::int32_t, std::size_t>> codes;
  // The condition asks for a whole record, so a cut-off tail would be left out and an empty file
  // gives no codes.
  for (std::size_t at = 0; at + payrolldata::kPayeeFileRecordLength <= pn; at += payrolldata::kPayeeFileRecordLength) {
    std::int32_t code = 0;
    // The code is the record's first four bytes, copied because a record need not start at an
    // aligned address.
    std::memcpy(&code, p.data() + at, 4);
    codes.emplace_back(code, at);
  }
  std::sort(codes.begin(), codes.end());
  long long total = 0;
  for (std::size_t at = 0; at + payrolldata::kSrazkyFileRecordLength <= dn; at += payrolldata::kSrazkyFileRecordLength) {
    std::int32_t amount = 0, code = 0;
    // The amount and the payee code are taken at fixed offsets in the deduction record. They must
    // follow the layout that row() writes through the field names: with a moved field the lookup
    // would miss quietly and the total be wrong.
    std::memcpy(&amount, d.data() + at + 42, 4);
    std::memcpy(&code, d.data() + at + 108, 4);
    // Offset 0 is the least a pair can hold, so the search stops at the first entry with this
    // code. For an unknown code it stops at the next greater one, hence the comparison below.
    const auto it = std::lower_bound(codes.begin(), codes.end(), std::make_pair(code, std::size_t{0}));
    if (it != codes.end() && it->first == code) total += amount;
  }
  benchmark::DoNotOptimize(total);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_OrdersFromTable(benchmark::State& state) {
  Month& m = TheMonth();
  // Must outlive the loop, as the quiet host is in place only while this object exists.
  platform::ScopedDialogHost quiet(std::make_unique<QuietHost>());
  payments::bank::TKonkrB params(5);
  // The baseline first, so that its buffers are not counted in the peak of
  // the collection's own lists.
  double plain = 1e9;
  // The best of three, so that a first read from a cold disk cache does not flatter the
  // comparison.
  for (int i = 0; i < 3; ++i) plain = std::min(plain, PlainSeconds(m));
  pel::bench::ResetPeak();
  int orders = 0;
  for (auto _ : state) {
    // A new view for each run, so each one collects the orders from the files again; its making
    // and freeing are timed.
    tableview::TExtTableIndexFilter view;
    auto list = payments::bank::CreateFromTable(&view, 0, 2, 5, payments::bank::kKindAllDeductions, params,
                                                m.run->company().params().GetBankDataDir());
    if (!list || list->ErrorFlag()) {
      // The reason is put together from the protocol's error lines and cut to 300 characters;
      // without a list only the general sentence is left.
      std::string why = "the orders were not collected";
      if (list)
        for (const auto& line : list->Protocol().Lines())
          if (line.Kind == core::kLineError) why += ": " + line.Text;
      state.SkipWithError(why.substr(0, 300).c_str());
      break;
    }
    orders = list->Count();
  }
  state.counters["orders"] = orders;
  // No ratio is worked out here: this figure is to be set against the time the library prints,
  // also in milliseconds.
  state.counters["plain_ms"] = plain * 1e3;
}
BENCHMARK(BM_OrdersFromTable)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
