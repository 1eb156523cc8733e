// Loading the posting file of a month of 10,000 employees (30 postings each,
// 300,000 newer 137-byte records, about 41 MB) into the posting list and
// recapitulating it per account as the accounting report does, against a
// plain read() of the same bytes in the same run. "x_plain" is the load and
// recapitulation divided by the plain read at its fastest.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "payrolldata/accounting/posting_files.h"
#include "reports/accounting/AccountingReports.h"
#include "records/layouts/ucses.h"
#include "bench_main.h"

namespace {

using namespace pel::payrolldata;

constexpr int kEmployees = 10000;
constexpr int kPostingsPerEmployee = 30;
constexpr int kPostings = kEmployees * kPostingsPerEmployee;

struct Setup {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "pel_bench_ucses";
  std::string path = (dir / "MZ_UCETH.DTA").string();
  Setup() {
    std::filesystem::create_directories(dir);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kPostings) * kUcSesNewRecordLength, 0);
    for (int i = 0; i < kPostings; ++i) {
      constexpr auto kRecord = static_cast<std::size_t>(kUcSesNewRecordLength);
      platform::ByteView r(std::span<std::uint8_t>(bytes).subspan(static_cast<std::size_t>(i) * kRecord, kRecord));
      r.set(ucses::FORMAT, -1);
      r.set(ucses::UCET, 521000 + i % 40);
      r.set(ucses::DRUH, 1);
      r.set(ucses::NAKLS, i % 50);
      r.set(ucses::OSUC, i / kPostingsPerEmployee);
      r.set(ucses::KCMD, 1000 + i % 977);
      r.set(ucses::KCD, 331000 + i % 7);
      r.set(ucses::KJ, "KJ1");
      r.set(ucses::DOKLAD, "D-0326");
      r.set(ucses::NAZEV, "Mzdové náklady zaměstnanců");
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~Setup() { std::filesystem::remove_all(dir); }
};

Setup& setup() {
  static Setup s;
  return s;
}

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

double plain_read(std::vector<char>& buffer) {
  const auto t0 = Clock::now();
  const int fd = ::open(setup().path.c_str(), O_RDONLY);
  std::size_t got = 0;
  while (fd >= 0 && got < buffer.size()) {
    const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (fd >= 0) ::close(fd);
  benchmark::DoNotOptimize(buffer.data());
  return seconds_since(t0);
}

void BM_LoadAndRecapitulatePostings(benchmark::State& state) {
  std::vector<char> buffer(std::filesystem::file_size(setup().path));
  double plain_best = 1e9, total = 0;
  for (int i = 0; i < 20; ++i) plain_best = std::min(plain_best, plain_read(buffer));
  for (auto _ : state) {
    plain_best = std::min(plain_best, plain_read(buffer));
    const auto t0 = Clock::now();
    {
      TExtObjectListUcSes list(1);
      list.SetFileName(setup().path);
      list.SetAccountingOutput(40);  // double entry: both sides of every posting
      benchmark::DoNotOptimize(list.Load(nullptr));
      // The postings as the accounting report takes them, then its recapitulation.
      std::vector<TWVetaUcSes> postings;
      postings.reserve(static_cast<std::size_t>(list.Count()));
      for (int i = 0; i < list.Count(); ++i) postings.push_back(list.RecordAt(i)->Record());
      const auto recap = pel::reports::accounting::Recapitulate(postings, {.wages = true, .p125 = 40});
      if (list.Count() != kPostings || recap.rows.size() != 47) state.SkipWithError("wrong postings");
    }
    const double s = seconds_since(t0);
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}
BENCHMARK(BM_LoadAndRecapitulatePostings)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

PEL_BENCHMARK_MAIN()
