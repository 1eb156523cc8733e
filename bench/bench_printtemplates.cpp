// Stored-report data sets: a set of 10,000 members (about 4 KB each, page
// data as compressible as real pages) saved to a file and loaded back.
// "x_plain": its time divided by writing the same member bytes to a file
// and reading them back as they are; "x_deflate": divided by the same plain
// write and read plus one raw deflate and inflate of those bytes by zlib
// itself (level 6, as the sets are written), which is the part of the time
// the format itself adds to the compression.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "printtemplates/StoredReports.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using pel::printtemplates::TByteStream;
using pel::printtemplates::TQJFFileSetObject;

constexpr int kMembers = 10000;
constexpr std::size_t kMemberBytes = 4096;

double seconds_of(const std::function<void()>& work) {
  const auto t0 = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

std::vector<TByteStream> make_members() {
  std::mt19937 rng(7);
  const char* words[] = {"Hrubá mzda", "Základ daně", "Sociální pojištění", "Zdravotní",
                         "Záloha na daň", "Čistá mzda", "K výplatě", "Přesčasy"};
  std::vector<TByteStream> out;
  for (int m = 0; m < kMembers; ++m) {
    std::string page;
    while (page.size() < kMemberBytes) {
      page += words[rng() % 8];
      page += ' ';
      page += std::to_string(rng() % 1000000) + "," + std::to_string(rng() % 100) + "\r\n";
    }
    page.resize(kMemberBytes);
    out.emplace_back(page.begin(), page.end());
  }
  return out;
}

const std::vector<TByteStream>& members() {
  static const std::vector<TByteStream> m = make_members();
  return m;
}

fs::path folder() {
  static const fs::path f = [] {
    fs::path p = fs::temp_directory_path() / "pel_bench_printtemplates";
    fs::create_directories(p);
    return p;
  }();
  return f;
}

double plain_write_read(bool with_deflate) {
  const std::string path = (folder() / "plain.bin").string();
  const double s = seconds_of([&] {
    TByteStream all;
    for (const TByteStream& m : members()) all.insert(all.end(), m.begin(), m.end());
    if (with_deflate) all = pel::bench::PlainRawZlib(all.data(), all.size(), true);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(all.data()), static_cast<std::streamsize>(all.size()));
    std::ifstream in(path, std::ios::binary);
    TByteStream back((std::istreambuf_iterator<char>(in)), {});
    if (with_deflate) back = pel::bench::PlainRawZlib(back.data(), back.size(), false);
    benchmark::DoNotOptimize(back.data());
  });
  fs::remove(path);
  return s;
}

void BM_QjfSet10000MembersSaveAndLoad(benchmark::State& state) {
  const std::string path = (folder() / "SET.LEF").string();
  double plain = 0, deflate = 0, total = 0;
  for (auto _ : state) {
    plain += plain_write_read(false);
    deflate += plain_write_read(true);
    const double s = seconds_of([&] {
      TQJFFileSetObject set;
      for (const TByteStream& m : members())
        (void)set.AddStream(std::make_unique<TByteStream>(m));
      if (!set.SaveToFile(path, false)) state.SkipWithError("save failed");
      TQJFFileSetObject back;
      if (!back.LoadFromFile(path, false) || back.StreamCount() != kMembers)
        state.SkipWithError("load failed");
    });
    state.SetIterationTime(s);
    total += s;
  }
  fs::remove(path);
  state.counters["x_plain"] = total / plain;
  state.counters["x_deflate"] = total / deflate;
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(kMembers * kMemberBytes));
}
BENCHMARK(BM_QjfSet10000MembersSaveAndLoad)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

PEL_BENCHMARK_MAIN()
