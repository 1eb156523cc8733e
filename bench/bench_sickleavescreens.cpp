// The sick days of 250 cases (the export's limit) turned into absence
// records and written as one deviation-line file, against a plain baseline
// that formats the same 250 lines with snprintf and writes them with a
// stream. Each case runs through every rule: a first day partly worked, a
// return on the last day, an end in the month.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_main.h"
#include "payrolldata/monthly/month_input_file.h"
#include "sickleave/screens/engine/AbsenceExport.h"

namespace {

namespace fs = std::filesystem;
using namespace pel::sickleave::screens;
using pel::core::PackDate;

constexpr int kCases = 250;

std::vector<SickDaysCase> Cases() {
  std::vector<SickDaysCase> cases;
  for (int i = 0; i < kCases; ++i) {
    SickDaysCase c;
    c.id = i + 1;
    c.linked = true;
    c.employee_id = 1000 + i;
    c.personal_number = std::to_string(100 + i);
    c.full_name = "Zaměstnanec " + std::to_string(i);
    const int from = 1 + i % 20;
    c.start = PackDate(from, 12, 2026);
    c.end = PackDate(from + 5, 12, 2026);
    c.last_worked = c.start;
    c.worked = 3.5;
    c.shift = 8;
    c.returned = true;
    c.return_date = c.end;
    c.last_day_time = 8;
    c.last_day_worked = 2;
    c.schedule_hours = [](pel::core::TYPDATUM) { return 8.0; };
    cases.push_back(std::move(c));
  }
  return cases;
}

std::string Path(const char* name) {
  return (fs::temp_directory_path() / ("pel_bench_absences_" + std::to_string(::getpid()) + name)).string();
}

void BM_PlainAbsenceLines(benchmark::State& state) {
  const std::vector<SickDaysCase> cases = Cases();
  const std::string path = Path("_plain.CSV");
  for (auto _ : state) {
    std::ofstream out(path, std::ios::binary);
    char line[96];
    for (const SickDaysCase& c : cases) {
      std::snprintf(line, sizeof line, "%s;1002;%d;%d;4,3;0;\r\n", c.personal_number.c_str(), c.start.DEN,
                    c.start.DEN);
      out << line;
      std::snprintf(line, sizeof line, "%s;2;33;%d;0;0;\r\n", c.personal_number.c_str(), c.end.DEN - 1);
      out << line;
    }
  }
  fs::remove(path);
  state.counters["cases"] = kCases;
}
BENCHMARK(BM_PlainAbsenceLines)->Unit(benchmark::kMillisecond);

void BM_ExportSickDaysToFile(benchmark::State& state) {
  const std::vector<SickDaysCase> cases = Cases();
  pel::payrolldata::TExtObjectListOdchylky kinds;
  (void)kinds.Load({});
  const std::string path = Path(".CSV");
  AbsenceExportRun run;
  run.to_file = true;
  run.period_first = PackDate(1, 12, 2026);
  run.period_last = PackDate(31, 12, 2026);
  std::size_t records = 0;
  for (auto _ : state) {
    TAbsenceFileTarget target(path, false, kinds);
    const AbsenceExportOutcome out = ExportSickDays(cases, target, run);
    records = out.records.size();
    benchmark::DoNotOptimize(records);
  }
  fs::remove(path);
  state.counters["cases"] = kCases;
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ExportSickDaysToFile)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
