// The premium statement of 10,000 employees: computed from their payroll
// figures and written as the period's statement file, against the plain
// baseline of the same sums by hand and 2000 bytes written with write().

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_main.h"
#include "filings/pvpoj/PvpojStatement.h"
#include "samples/TempDir.h"

namespace {

using namespace pel::filings::pvpoj;

constexpr int kEmployees = 10000;

// Built on the first call and kept for the whole run, so both benchmarks work on the same figures
// and filling them happens outside the timed loops.
const std::vector<PvpojEmployeeFigures>& Staff() {
  static const std::vector<PvpojEmployeeFigures> staff = [] {
    std::vector<PvpojEmployeeFigures> v(kEmployees);
    for (int n = 0; n < kEmployees; ++n) {
      PvpojEmployeeFigures& e = v[static_cast<std::size_t>(n)];
      e.participation = static_cast<std::uint8_t>(n % 3 == 0 ? 2 : 1);
      e.employment_type = static_cast<std::uint8_t>(n % 10 == 0 ? 1 : 0);
      e.base = 25000 + n;
      // Reads the type and base set just above, so it must follow them: n = 10 gives type 1 and
      // 25010 here, n = 11 gives type 0 and 0.
      e.rescue_base = e.employment_type == 1 ? e.base : 0;
      e.high_risk_base = n % 7 == 0 ? 1000 : 0;
      e.employee_rebate = n % 11 == 0 ? 300 : 0;
      e.concurrent = n % 13 == 0;
    }
    return v;
  }();
  return staff;
}

void BM_PlainStatementSums(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the directory is made once.
  static pel::samples::TempDir dir{pel::samples::TempDir::AtProcessStart{}};
  const std::string path = dir.path() + "PLAIN.DTA";
  const std::vector<PvpojEmployeeFigures>& staff = Staff();
  std::vector<std::uint8_t> bytes(2000);
  for (auto _ : state) {
    std::int64_t base = 0, premium = 0, rebates = 0;
    for (const PvpojEmployeeFigures& e : staff) {
      base += e.base - e.concurrent_base;
      // Adding 0.499 before rounding to nearest lifts a fraction to the next whole number: 25000
      // gives 1775.499 and stays 1775, 25001 gives 1775.570 and becomes 1776.
      premium += std::llround(0.071 * (e.base - e.concurrent_base) + 0.499);
      rebates += e.employee_rebate;
    }
    // Copies the low four bytes of a 64-bit sum, which relies on a little-endian machine and a
    // total that fits 32 bits; the bases add up to 299,995,000.
    std::memcpy(bytes.data() + 481, &base, 4);
    std::memcpy(bytes.data() + 501, &premium, 4);
    std::memcpy(bytes.data() + 735, &rebates, 4);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A short write counts as a failure too, and the descriptor is still closed below.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != 2000) state.SkipWithError("write");
    if (fd >= 0) ::close(fd);
  }
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_PlainStatementSums)->Unit(benchmark::kMicrosecond);

void BM_CreatePvpojStatement(benchmark::State& state) {
  static pel::samples::TempDir dir{pel::samples::TempDir::AtProcessStart{}};
  PvpojSource source;
  source.header = [] {
    PvpojHeader h;
    h.period = {3, 2026};
    h.company_name = "Firma";
    return std::optional<PvpojHeader>(h);
  };
  // The lambda returns by value, so each call copies all 10,000 entries.
  source.employees = [] { return Staff(); };
  source.rebate_list = [] { return std::optional<PvpojRebateList>(PvpojRebateList{500, 500 * 25000}); };
  for (auto _ : state) {
    TPvpSPRec record;
    if (!CreatePvpojStatement(dir.path(), source, record)) state.SkipWithError("create");
    benchmark::DoNotOptimize(record);
  }
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_CreatePvpojStatement)->Unit(benchmark::kMicrosecond);

}  // namespace

PEL_BENCHMARK_MAIN()
