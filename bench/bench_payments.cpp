// Payment files for 10,000 employees: the order set (build, sort, sum and
// store as its 499-byte file), the ABO file of Komerční banka and the SEPA
// message, each against a plain write of the same number of bytes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench_main.h"
#include "payments/bank/bank_export.h"
#include "payments/bank/bank_format_params.h"
#include "payments/bank/order_set.h"
#include "platform/dialogs/dialog_host.h"

namespace {

using namespace pel::payments::bank;
namespace fs = std::filesystem;

constexpr int kEmployees = 10000;

struct Scratch {
  Scratch() {
    dir = fs::temp_directory_path() / ("pel_bench_payments_" + std::to_string(::getpid()));
    fs::create_directories(dir / "out");
  }
  ~Scratch() { fs::remove_all(dir); }
  fs::path dir;
};

// A quiet dialog host: messages of a run go nowhere.
struct Quiet : platform::DialogHost {
  void show_message(const platform::Message&) override {}
  platform::Answer ask(const platform::Message&, platform::Buttons, platform::Answer d) override { return d; }
};

// A domestic account number that passes the banks' modulo 11 check, one of
// its own for each seed: the first such number from seed * 100 on.
std::string ValidAccount(std::int64_t seed) {
  static constexpr int kWeights[10] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
  for (std::int64_t n = seed * 100;; ++n) {
    std::int64_t rest = n;
    int sum = 0;
    for (int i = 9; i >= 0; --i, rest /= 10) sum += static_cast<int>(rest % 10) * kWeights[i];
    if (sum % 11 == 0) return std::to_string(n);
  }
}

// One payout per employee from two orderer accounts; every tenth employee
// also pays an execution in two summed parts to one of 50 creditors. Every
// account and IBAN passes the checks the export makes of them.
std::unique_ptr<TExtObjectListObecB> BuildList(int bank_type, std::uint16_t orderer_bank) {
  auto list = std::make_unique<TExtObjectListObecB>(static_cast<std::uint8_t>(bank_type), kKindAllDeductions, 2, 56);
  auto add = [&](int recipient, int amount, std::int32_t group, bool summed, int employee) {
    auto o = std::make_unique<Type_ObecB_obj>(static_cast<std::uint8_t>(bank_type), kKindAllDeductions);
    o->SetOrdererCode(static_cast<std::uint8_t>(1 + employee % 2));
    o->SetText(3, employee % 2 ? "1234570" : "7654322");
    o->SetOrdererBankCode(orderer_bank);
    o->SetText(28, employee % 2 ? "CZ8201000000000001234570" : "CZ1508000000000007654322");
    o->SetText(27, employee % 2 ? "KOMBCZPPXXX" : "GIBACZPXXXX");
    o->SetText(8, ValidAccount(1000000 + recipient));
    o->SetRecipientBankCode(800);
    o->SetAmount(amount);
    // An execution's orders to one creditor share the creditor's symbol.
    o->SetText(10, std::to_string(summed ? recipient : employee));
    o->SetConstantSymbol(558);
    o->SetRecipientCode(recipient);
    o->SetText(13, "Zaměstnanec " + std::to_string(employee));
    o->SetOrderGroup(group);
    o->SetSummed(summed);
    o->SetEmployeeId(employee);
    list->Add(std::move(o));
  };
  for (int e = 1; e <= kEmployees; ++e) {
    add(100000 + e, 20000 + e % 9000, kGroupPayout, false, e);
    if (e % 10 == 0) {
      add(e % 50 + 1, 1500, kGroupOtherDeduction, true, e);
      add(e % 50 + 1, 500, kGroupOtherDeduction, true, e);
    }
  }
  list->issue_date = {5, 3, 2026};
  list->due_date = {10, 3, 2026};
  return list;
}

double PlainWriteSeconds(const fs::path& path, const std::string& block) {
  const auto t0 = std::chrono::steady_clock::now();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(block.data(), 1, block.size(), f);
  std::fclose(f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_OrderSet(benchmark::State& state) {
  Scratch s;
  const std::string path = (s.dir / "B05xSxxx.DTA").string();
  double plain = 1e9;
  std::size_t orders = 0;
  for (auto _ : state) {
    auto list = BuildList(5, 100);
    list->Sort();
    list->SumByRecipient();
    std::vector<const Type_ObecB_obj*> all;
    for (int i = 0; i < list->Count(); ++i) all.push_back(list->OrderAt(i));
    if (!WriteOrderSetFile(path, all)) {
      state.SkipWithError("the order-set file was not written");
      break;
    }
    orders = all.size();
    state.PauseTiming();
    plain = std::min(plain, PlainWriteSeconds(s.dir / "plain", std::string(fs::file_size(path), 'x')));
    state.ResumeTiming();
  }
  state.counters["orders"] = static_cast<double>(orders);
  state.counters["plain_ms"] = plain * 1e3;
}
BENCHMARK(BM_OrderSet)->Unit(benchmark::kMillisecond);

// The one regular file of the folder, none when there is no such file or
// more than one.
std::optional<fs::path> WrittenFile(const fs::path& folder) {
  std::optional<fs::path> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec)) continue;
    if (found) return std::nullopt;
    found = e.path();
  }
  return found;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The payment file of the bank type through the export's own writer, copied
// by it to the backup folder; the baseline is a plain write of that file's
// bytes. "ratio" sets the best product run against the best plain write
// (wall time, both).
void RunFile(benchmark::State& state, int bank_type, std::uint16_t bank_code,
             std::vector<std::pair<const char*, std::string>> items) {
  Scratch s;
  platform::ScopedDialogHost quiet(std::make_unique<Quiet>());
  TKonkrB params(bank_type, s.dir.string(), s.dir.string());
  params.ReopenForBankType();
  (void)params.SetItemByKey("UB001", "N");
  (void)params.SetItemByKey("UB002", (s.dir / "out").string());
  for (const auto& [k, v] : items) (void)params.SetItemByKey(k, v);
  params.WriteParamsToFile();
  params.ReopenForRead();
  ExportContext ctx;
  ctx.year = 2026;
  ctx.month = 3;
  ctx.company_name = "Pila Šumava s.r.o.";
  ctx.company_id = "12345678";
  const auto prepared = [&] {
    auto list = BuildList(bank_type, bank_code);
    list->Sort();
    list->SumByRecipient();
    return list;
  };
  double plain = 1e9;
  double best = 1e9;
  std::size_t file_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto list = prepared();
    // Each run's file is the only one there.
    for (const auto& e : fs::directory_iterator(s.dir / "out")) fs::remove_all(e.path());
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    if (!WritePaymentFile(*list, params, ctx, (s.dir / "B00xSxxx.IMP").string(), bank_code)) {
      std::string why = "the payment file was not written";
      for (const auto& line : list->Protocol().Lines())
        if (line.Kind == pel::core::kLineError) why += ": " + line.Text;
      state.SkipWithError(why.substr(0, 300).c_str());
      break;
    }
    const double product = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    // The baseline writes the very bytes of the file the run put into the
    // backup folder, under whatever name the bank's rule gave it.
    const std::optional<fs::path> written = WrittenFile(s.dir / "out");
    if (!written) {
      state.SkipWithError("the run put no payment file into the backup folder");
      break;
    }
    const std::string bytes = ReadWhole(*written);
    if (bytes.empty()) {
      state.SkipWithError(("the payment file is empty: " + written->string()).c_str());
      break;
    }
    file_bytes = bytes.size();
    best = std::min(best, product);
    plain = std::min(plain, PlainWriteSeconds(s.dir / "plain", bytes));
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(file_bytes);
  state.counters["plain_ms"] = plain * 1e3;
  state.counters["ratio"] = plain > 0 ? best / plain : 0;
}

void BM_AboFile(benchmark::State& state) { RunFile(state, 5, 100, {{"UB004", "KB"}, {"UB016", "999"}}); }
BENCHMARK(BM_AboFile)->Unit(benchmark::kMillisecond);

void BM_SepaFile(benchmark::State& state) { RunFile(state, 25, 7910, {{"UB135", "2"}}); }
BENCHMARK(BM_SepaFile)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
