// The checks of the month's items over 10,000 employees with 10 items each
// (4 wage items, 2 deductions, 4 time deviations), against a plain read()
// in the same iteration of a scratch file that holds the same 100,000 items
// as fixed records (x_plain), and against a plain pass that only touches
// every item in memory (BM_PlainPass).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "payrolldata/monthchecks/MonthItemChecks.h"
#include "bench_main.h"

namespace {

using namespace pel::payrolldata::monthchecks;

// Also the divisor of us_per_employee below, so the list size and the counter stay in step.
constexpr int kEmployees = 10000;


// Built once, on the first call, and shared read-only by both benchmarks. Each calls it ahead of
// its loop, which keeps the building out of the measured time.
const std::vector<TMonthCheckEmployee>& Employees() {
  static const std::vector<TMonthCheckEmployee> list = [] {
    std::vector<TMonthCheckEmployee> out(kEmployees);
    for (int i = 0; i < kEmployees; ++i) {
      TMonthCheckEmployee& e = out[static_cast<std::size_t>(i)];
      e.department = i % 40;
      e.personal_number = i + 1;
      e.name = "Zaměstnanec";
      e.category = 1 + i % 2;
      e.activity_kind = i % 7 == 0 ? 1 : 0;
      e.weekly_hours = 40;
      e.entry = e.start = 20200101;
      // Every fiftieth employee, 200 in all, gets 82 instead of 40 in the last wage item, so the
      // checks do not meet the same codes on every employee.
      e.wage_items = {{20, 30000 + i, 0}, {6, 500, 4}, {83, 1000, 8}, {i % 50 == 0 ? 82 : 40, 100, 0}};
      e.deductions = {{30, 200, 0, 0, 0}, {23, 100, 4, 0, 0}};
      e.deviations = {{9, 4, 8, 0, 0, 0, 0},
                      {2, 11, 15, 0, 0, 0, 0},
                      {4, 33, 20, 0, 0, 0, 0},
                      {1009, 25, 25, 25, 4, 0, 0}};
    }
    return out;
  }();
  return list;
}

// The period fields must agree with each other and with ScheduleOfMay(): May has 31 days and the
// month before it lies in the same year.
TMonthCheckCompany CompanyOfMay() {
  TMonthCheckCompany c;
  c.year = 2026;
  c.month = 5;
  c.days_in_month = 31;
  c.previous_year = 2026;
  c.previous_month = 4;
  c.max_meal_lump_sum_per_day = 129;
  c.max_agreement_hours = 300;
  return c;
}

TMonthSchedule ScheduleOfMay() {
  TMonthSchedule s;
  // Five days of 8 hours, then two of none, set to May 2026, whose 1st is a Friday: d = 1 gives 4
  // and 8 hours, d = 2 and 3 give 5 and 6 and none, d = 4 gives 0 and 8 hours again. The index is
  // the day itself, so element 0 is not set here.
  for (int d = 1; d <= 31; ++d) s.hours[static_cast<std::size_t>(d)] = (d + 3) % 7 < 5 ? 8.0 : 0.0;
  return s;
}

void BM_PlainPass(benchmark::State& state) {
  const auto& list = Employees();
  for (auto _ : state) {
    long long sum = 0;
    for (const auto& e : list) {
      for (const auto& w : e.wage_items) sum += w.Kod + w.Kc + w.Obdob;
      for (const auto& d : e.deductions) sum += d.DruhS + d.Kc + d.Verit;
      for (const auto& d : e.deviations) sum += d.OdKod + d.DenZa + d.DenKo;
    }
    // Without a use of the sum the compiler could drop the three loops.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

// The loop holds both the checks and the plain read, so the framework's own time covers the two
// together; only the counters tell them apart.
void BM_MonthChecks(benchmark::State& state) {
  const auto& list = Employees();
  const TMonthCheckCompany company = CompanyOfMay();
  const TMonthSchedule schedule = ScheduleOfMay();
  // The items as fixed records in a scratch file, written once.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("pel_bench_monthchecks_" + std::to_string(::getpid()))).string();
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
      state.SkipWithError("scratch file not created");
      return;
    }
    for (const auto& e : list) {
      // The structs go out as raw memory. Nothing parses them again, since the read below only
      // counts bytes, so just the length matters.
      std::fwrite(e.wage_items.data(), sizeof(TMonthWageItem), e.wage_items.size(), f);
      std::fwrite(e.deductions.data(), sizeof(TMonthDeduction), e.deductions.size(), f);
      std::fwrite(e.deviations.data(), sizeof(TMonthDeviation), e.deviations.size(), f);
    }
    std::fclose(f);
  }
  std::vector<char> buffer(1 << 16);
  using Clock = std::chrono::steady_clock;
  double checks = 0;
  double plain_best = 1e9;
  std::vector<TMonthCheckFinding> findings;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // Clearing keeps the vector's capacity, so later iterations need not grow it again.
    findings.clear();
    for (const auto& e : list) {
      TMonthItemsSummary summary;
      CheckMonthlyInputItems(e, company, schedule, summary, findings);
    }
    benchmark::DoNotOptimize(findings.data());
    checks += std::chrono::duration<double>(Clock::now() - t0).count();
    t0 = Clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    long long total = 0;
    for (ssize_t got = 0; fd >= 0 && (got = ::read(fd, buffer.data(), buffer.size())) > 0;) total += got;
    if (fd >= 0) ::close(fd);
    benchmark::DoNotOptimize(total);
    plain_best = std::min(plain_best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  std::filesystem::remove(path);
  const double n = static_cast<double>(state.iterations());
  // Guards the divisions by the iteration count below.
  if (n == 0) return;
  // The findings of the last iteration alone, as each one starts from an empty list.
  state.counters["findings"] = static_cast<double>(findings.size());
  state.counters["us_per_employee"] = checks / n / kEmployees * 1e6;
  state.counters["plain_ms"] = plain_best * 1e3;
  // The mean time of the checks over the fastest plain read: 2 ms on average against a best read
  // of 0.5 ms gives 4.
  state.counters["x_plain"] = checks / n / plain_best;
}
BENCHMARK(BM_MonthChecks)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
