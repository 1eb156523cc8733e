// Report 168, hourly wages by cost centre and costing unit with the
// approximate levy, over 200,000 gross-wage lines of 50 cost centres, 40
// costing units and 12 wage kinds, rendered without a window: the run
// sorts the lines, fills a row per line, the view computes the running
// sums of three groups and the company with the levy of the two outer
// ones, and the engine lays out the pages of summary lines. Figures: lines
// per second and the ratio against a plain baseline measured in the same
// run (the same lines sorted, summed by hand at each group break and the
// footers formatted with snprintf).
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "payrolldata/wageitems/WageItems.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reports/hourlywages/HourlyWageReports.h"
#include "worktickets/files/report_set.h"
#include "bench_main.h"

namespace {

using namespace pel;

constexpr int kLines = 200000;
// Kind 18 is the special one: WageItems() flags it and the baseline keeps its wages out of the
// levy base.
constexpr int kKinds[] = {10, 11, 12, 16, 17, 18, 20, 21, 30, 40, 60, 94};

// The lines follow from i alone, so every run gets the same data. Centre, unit and kind repeat
// together after 600 lines, the least common multiple of 50, 40 and 12, which gives 600 different
// groups of about 333 lines each, scattered so that the sort has real work.
std::vector<worktickets::TType_HrubeMzdySes> Lines() {
  std::vector<worktickets::TType_HrubeMzdySes> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    worktickets::TType_HrubeMzdySes r;
    r.SetEmployee(1 + i % 3000);
    r.SetDepartment(100 + (i * 7) % 50);
    r.SetWageKind(static_cast<std::uint8_t>(kKinds[(i * 13) % 12]));
    // Hours are held in hundredths: values from 100 to 999 are printed by the baseline as 1.00 to
    // 9.99.
    r.SetHours(100 + (i * 37) % 900);
    r.SetNormHours(100 + (i * 29) % 800);
    r.SetUnitCode("Z" + std::to_string((i * 11) % 40));
    r.SetWage(50 + (i * 53) % 4000);
    lines.push_back(r);
  }
  return lines;
}

std::unique_ptr<payrolldata::TExtObjectListNazMPol> WageItems() {
  auto items = std::make_unique<payrolldata::TExtObjectListNazMPol>();
  for (int kind : kKinds) {
    auto item = std::make_unique<payrolldata::Type_NazMPol_obj>();
    item->SetNumber(static_cast<std::int16_t>(kind));
    item->SetAbbreviation("Mzda " + std::to_string(kind));
    item->SetKinds(0, 0, kind == 18 ? 1 : 0, 0);
    (void)items->Add(std::move(item));
  }
  return items;
}

// Returns the fastest of three runs, which damps disturbance from other processes.
double BaselineMicros(const std::vector<worktickets::TType_HrubeMzdySes>& source) {
  auto best = std::chrono::duration<double, std::micro>::max();
  for (int k = 0; k < 3; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    // The copy is timed as well, just as the report's loop assigns the lines anew in each
    // iteration.
    auto lines = source;
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
      // The key order, centre, then unit, then kind, must agree with the group breaks below;
      // otherwise one group would be split into several.
      return std::tuple(a.Department(), a.UnitCode(), a.WageKind()) <
             std::tuple(b.Department(), b.UnitCode(), b.WageKind());
    });
    std::string out;
    char line[256];
    double kind_sum = 0, unit_sum = 0, centre_sum = 0, total = 0, unit_base = 0, centre_base = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto& r = lines[i];
      // A break in an outer group forces one in the inner groups: when centre 100 ends with the
      // same unit that opens centre 101, the unit sum still restarts. The test for i == 0 also
      // guards the access to lines[i - 1].
      const bool new_centre = i == 0 || r.Department() != lines[i - 1].Department();
      const bool new_unit = new_centre || r.UnitCode() != lines[i - 1].UnitCode();
      const bool new_kind = new_unit || r.WageKind() != lines[i - 1].WageKind();
      const double wage = r.Wage(), base = r.WageKind() == 18 ? 0 : wage;
      // A running sum: the first line of a group replaces the old value instead of adding to it.
      kind_sum = new_kind ? wage : kind_sum + wage;
      unit_sum = new_unit ? wage : unit_sum + wage;
      centre_sum = new_centre ? wage : centre_sum + wage;
      unit_base = new_unit ? base : unit_base + base;
      centre_base = new_centre ? base : centre_base + base;
      total += wage;
      const bool last = i + 1 == lines.size();
      // Testing last first keeps lines[i + 1] inside the vector.
      const bool kind_ends = last || lines[i + 1].WageKind() != r.WageKind() || lines[i + 1].UnitCode() != r.UnitCode() ||
                             lines[i + 1].Department() != r.Department();
      if (kind_ends) {
        // Printed once per kind group, so 600 times per run. The unit and centre figures are the
        // sums reached so far, and the levy is 33.8 % of the unit's base: a base of 1000 gives
        // 338.
        std::snprintf(line, sizeof line, "%4d %-20s %9.2f %9.0f %9.0f %9.0f %9.0f\r\n", r.WageKind(),
                      r.UnitCode().c_str(), r.Hours() / 100.0, kind_sum, unit_sum, unit_base * 0.338, centre_sum);
        out += line;
      }
    }
    benchmark::DoNotOptimize(out);
    // centre_base and total are not printed; without this the compiler could drop the work of
    // summing them.
    benchmark::DoNotOptimize(centre_base);
    benchmark::DoNotOptimize(total);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
  }
  return best.count();
}

void BM_HourlyWagesByCostCentreRender(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const auto lines = Lines();
  auto view = std::make_unique<reports::THMzTTableIndexFilter>(*reports::HourlyWageReport(168));
  view->EOLNazMPol = WageItems();
  view->GrossWages = std::make_unique<worktickets::TExtObjectListHrubeMzdySes>();
  // The process id keeps benchmarks running at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("pel_bench_hmz_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(
      [&view](std::ostream& out) { reports::BuildHourlyWageLayout(view->Report(), out); }, *view);
  job->SetOutputFile(folder.string() + "/hmz.pts");
  // One complete run before timing starts, in the order the loop repeats: lines, rows, then
  // execution.
  view->GrossWages->Records() = lines;
  view->FillRows({3, 2026});
  reports::PrepareHourlyWageJob(*job);
  (void)job->Execute(true);  // warms the font metrics
  const double baseline = BaselineMicros(lines);
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    // Puts the unsorted lines back, so that each iteration sorts the same input and not the result
    // of the previous one.
    view->GrossWages->Records() = lines;
    view->FillRows({3, 2026});
    auto* out = job->Execute(true);
    // Without an output the page counter shows 0.
    pages = out ? out->PageCount() : 0;
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  const double per_run = total / static_cast<double>(state.iterations());
  state.counters["pages"] = pages;
  state.counters["lines_per_s"] =
      benchmark::Counter(kLines * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Average time of a report run divided by the best baseline run: 2 means the report takes twice
  // as long.
  state.counters["x_baseline"] = per_run / baseline;
  // The job was created over *view and its layout callback refers to view, so the job goes first,
  // then the view, and the DFD files opened at the start last.
  job.reset();
  view.reset();
  records::FreeDfdFiles();
  // With an error code remove_all reports a failure instead of throwing, so a leftover folder does
  // not end the run.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_HourlyWagesByCostCentreRender)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
