// The launcher's discovery of a suite with 150 companies in each of three
// years (2024-2026, the payroll program installed in each year, every
// company with the parameter file of its current period), against a plain
// baseline measured in the same run: a walk over the same folder tree that
// reads every parameter file once. Reports "x_plain": the discovery's time
// divided by the walk's, both summed over the iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "launcher/engine/KovraTasks.h"
#include "samples/TempDir.h"
#include "bench_main.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_of(const std::function<void()>& work) {
  const auto t0 = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Suite {
  pel::samples::TempDir dir;
  std::string root = dir.path();
  Suite() {
    std::string record(3000, '\0');
    record[0] = 5;
    record.replace(1, 5, "Firma");
    record[71] = 1;
    for (int year = 2024; year <= 2026; ++year) {
      dir.write_file("KOVRA/" + std::to_string(year) + "/MZDY/Win/Pelmora", "");
      for (int company = 0; company < 150; ++company) {
        std::string n = std::to_string(company);
        n = std::string(3 - n.size(), '0') + n;
        record[627] = static_cast<char>(year & 0xFF);
        record[628] = static_cast<char>(year >> 8);
        record[629] = 3;
        dir.write_file("KOVRA/DATA/" + n + "/" + std::to_string(year) + "/MZDY/03/IN/DTA/MZ_PARAM.DTA", record);
      }
    }
  }

  double plain() const {
    return seconds_of([&] {
      std::size_t bytes = 0;
      for (const auto& e : fs::recursive_directory_iterator(root + "KOVRA")) {
        if (!e.is_regular_file() || e.path().filename() != "MZ_PARAM.DTA") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes += content.size();
      }
      benchmark::DoNotOptimize(bytes);
    });
  }
};

void BM_DiscoverThreeYearsOf150Companies(benchmark::State& state) {
  Suite suite;
  (void)suite.plain();  // both start from a warm cache
  double plain = 0;
  double total = 0;
  for (auto _ : state) {
    plain += suite.plain();
    double seconds = 0;
    {
      pel::launcher::TEOL_KovraDisk disks(0);
      seconds = seconds_of([&] { (void)disks.AddDisk(suite.root, suite.root); });
      if (disks.Count() != 1 || disks.FindDisk(suite.root)->Count() != 3) state.SkipWithError("not every year was found");
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["x_plain"] = total / plain;
}
BENCHMARK(BM_DiscoverThreeYearsOf150Companies)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
