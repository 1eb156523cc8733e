// An attendance file of 10,000 deviation lines (";" fields, minutes) read
// by the text import engine, every row checked (personal number, code
// through a conversion table, hours), then taken over the way the deviation
// screen's import does it: every row completed with its employee's name and
// department from 2,000 employees and the code's abbreviation. "x_plain" is
// its time over a plain read of the same file in the same run: the bytes by
// read(), split at LF and each line split at ";" by memchr, nothing checked.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g0"
//         -DPEL_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_textimport && build-bench/bench/bench_textimport
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationImport.h"
#include "payrolldata/textimport/TextImport.h"
#include "samples/TempDir.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

namespace ti = pel::payrolldata::textimport;
namespace dv = pel::editors::deviations;
using Clock = std::chrono::steady_clock;

constexpr int kLines = 10000;
constexpr int kEmployees = 2000;

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct Setup {
  Setup() {
    std::string text;
    char line[96];
    for (int i = 0; i < kLines; ++i) {
      // Every 50th line faulty: a personal number beyond the range.
      const int pn = i % 50 == 49 ? 1000000 : 100 + i % kEmployees;
      const int code = i % 3 == 0 ? 1024 : 9;
      std::snprintf(line, sizeof line, "%06d;%s;%d;%d;%d.%02d;0\r\n", pn, i % 7 == 0 ? "DOV" : std::to_string(code).c_str(),
                    1 + i % 28, 1 + i % 28, i % 9, i % 60);
      text += line;
    }
    path = dir.write_file("dochazka.csv", text);
    for (int pn = 100; pn < 100 + kEmployees; ++pn) names.emplace(pn, "Zaměstnanec " + std::to_string(pn));
  }
  pel::samples::TempDir dir;
  std::string path;
  std::unordered_map<int, std::string> names;
};

Setup& TheSetup() {
  static Setup s;
  return s;
}

std::size_t PlainReadLines(const std::string& path, std::vector<char>& buffer) {
  const std::size_t size = pel::bench::PlainReadFile(path, buffer);
  std::size_t fields = 0;
  const char* p = buffer.data();
  const char* end = p + size;
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* stop = nl ? nl : end;
    for (const char* f = p; f && f < stop; ++fields) {
      f = static_cast<const char*>(std::memchr(f, ';', static_cast<std::size_t>(stop - f)));
      if (f) ++f;
    }
    p = stop + 1;
  }
  return fields;
}

void BM_AttendanceFile(benchmark::State& state) {
  Setup& s = TheSetup();
  std::vector<char> buffer;
  double total = 0, read_best = 1e9;
  const ti::TCodeConversion convert = [](std::string_view code) {
    return code == "DOV" ? std::string("9") : std::string(code);
  };
  dv::TImportLookups lookups;
  lookups.employee = [&s](std::int32_t pn, std::string& name, std::string& department) {
    const auto it = s.names.find(pn);
    if (it == s.names.end()) return false;
    name = it->second;
    department = "1";
    return true;
  };
  lookups.abbreviation = [](int code, std::string& abbreviation) {
    abbreviation = code == 9 ? "Dovolená" : "Práce přesčas";
    return true;
  };
  for (auto _ : state) {
    const auto r0 = Clock::now();
    if (PlainReadLines(s.path, buffer) == 0) state.SkipWithError("plain read failed");
    read_best = std::min(read_best, SecondsSince(r0));
    const auto t0 = Clock::now();
    ti::TImportGrid grid;
    pel::core::TExtInfotext protocol;
    std::vector<dv::TImportLine> lines;
    if (!ti::ImportAttendanceFile(s.path, grid, protocol, convert) || !dv::CompleteImportedRows(grid, lookups, lines) ||
        grid.size() != kLines - kLines / 50 + 1)
      state.SkipWithError("import failed");
    const double t = SecondsSince(t0);
    state.SetIterationTime(t);
    total += t;
  }
  state.counters["plain_ms"] = read_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / read_best;
}

}  // namespace

BENCHMARK(BM_AttendanceFile)->UseManualTime()->Unit(benchmark::kMillisecond);
PEL_BENCHMARK_MAIN()
