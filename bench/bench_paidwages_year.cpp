// The paid wages of the year by month (report 138) over a company of
// 10,000 employees in 4 categories and 50 departments with twelve months
// of wage sheets. Figures: the plain sum of one wage item over every
// employee-month through the wage-list accessor (plain_ms, the baseline),
// the order by category, department and name (sort_ms), every cell of
// every row asked in the engine's order (cells_ms) and the whole report
// rendered without a window (render_ms), each also as a ratio to the
// baseline (x_plain_...), with the page count and the peak memory after
// the load and after the report.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/wages/U_S_SaRm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

// The fixture leans on this value: file positions are stored as 16-bit numbers, so at most 65535
// employees fit, and the name numbers below stay distinct only while it shares no factor with 31.
constexpr int kEmployees = 10000;
constexpr int kDepartments = 50;
constexpr int kCategories = 4;

using bench::PeakMegabytes;

// Monthly wage (10), evaluation (17), reward (35) and a compensation (52)
// in every month.
payrolldata::TWageListDRecord Sheet(std::int32_t id, int salary) {
  // Zero-filled, so every wage item not set below reads as 0.
  payrolldata::TWageListDRecord r{};
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  for (int m = 1; m <= 12; ++m) {
    // A view into the month's block inside r, so the sets below write straight into the returned
    // record.
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    // The first pair fixes the type of the whole list. A salary of 20000 gives 20000, 2000, 500
    // and, in January, 301 (312 in December).
    for (const auto& [item, amount] : {std::pair{10, salary}, {17, salary / 10}, {35, 500}, {52, 300 + m}})
      b.set(payrolldata::mzlmes::SKUP1, item, amount);
  }
  return r;
}

// The process ID in the name keeps two runs at the same time out of each other's files.
std::string Folder() {
  return (std::filesystem::temp_directory_path() / ("pel_bench_paidwages_" + std::to_string(getpid()))).string();
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Files and employees are prepared once, before the loop. Each stage inside it has its own clock,
// because the library's time covers the whole loop body, the job's construction included.
void BM_PaidWagesByMonthOfAYear(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  testsupport::PeriodFilesFixture period{{.month = 12}};
  period.WriteParam();
  base::StartParams().EnsureParamLockFile();
  (void)params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
  const std::string folder = Folder();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/MZ_MZLMP.DTA";
  {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
    (void)s->WriteFileLabel('L', false);
    // Salaries spread over 20000 to 28999: i = 1 gives 27919, i = 2 gives 26838. The record gets
    // the number i + 1, the same as the employee's ID.
    for (int i = 0; i < kEmployees; ++i) (void)s->WriteRecord(Sheet(i + 1, 20000 + (i * 7919) % 9000), i + 1);
  }
  // A peak never falls, so taking it after the files are written leaves their cost out of
  // peak_MB_loaded.
  const double before = PeakMegabytes();
  reports::sarm::TTPlusWTableIndexFilter view;
  view.LastMonth = 12;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  {
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (int i = 0; i < kEmployees; ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(kmen::ID_ZAM, i + 1);
      k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_i32(kmen::MZLPOSPRVNINENULMES, 1);
      // One record carries all twelve months, so every month points to the same number, i + 1.
      for (int m = 1; m <= 12; ++m) k->m().set_i32(kmen::MZLPOSNENUL_A, i + 1, m);
      // Multiplying by 31 scatters the names against the load order (i = 323 gives 13), so the
      // sort has real work to do.
      k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string((i * 31) % kEmployees));
      (void)k->SetItemByCode(reports::kPaidWagesNameCode, 0, "Zaměstnanec " + std::to_string((i * 31) % kEmployees));
      (void)k->SetItemByCode(reports::kPaidWagesDepartmentCode, 0, std::to_string(1 + i % kDepartments));
      (void)k->SetItemByCode(reports::kPaidWagesCategoryCode, 0, std::to_string(1 + i % kCategories));
      (void)payrolldata::LoadWageListsForMaster(*k, *s, 2, false);
      // The list takes the employee over, so everything that needs k has to come before this.
      view.EOLKmen->Add(std::move(k));
    }
  }
  const double loaded = PeakMegabytes();
  double plain = 0, sort = 0, cells = 0, render = 0, plain_sum = 0, last_total = 0;
  int pages = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    // Reset for each iteration, so the counter shows one pass of 120,000 reads and not their
    // accumulation.
    plain_sum = 0;
    for (int i = 0; i < kEmployees; ++i)
      for (int m = 1; m <= 12; ++m)
        plain_sum += payrolldata::WageListIntegerByCode(*view.EOLKmen->RecordAt(i, -1), m, 1, 10, 5008, 0);
    plain += Ms(t0);

    t0 = std::chrono::steady_clock::now();
    reports::SortByCategoryDepartmentName(*view.EOLKmen, -1);
    sort += Ms(t0);

    t0 = std::chrono::steady_clock::now();
    // Each row takes 15 + 13 * 3 = 54 calls, 540,000 in all. The codes of one i run across the
    // three levels (61001, 62001, 63001) before the next i.
    for (int r = 0; r < kEmployees; ++r) {
      double value = 0;
      std::string text;
      for (int c = 60001; c <= 60015; ++c) (void)view.GetRowItemByCode(r, {}, -1, value, text, 0, c);
      for (int i = 1; i <= 13; ++i)
        for (int level : {61000, 62000, 63000}) (void)view.GetRowItemByCode(r, {}, -1, value, text, 0, level + i);
      // The loop above ends on 63013, so 63001 is asked once more after the last row to get the
      // figure for january_total.
      if (r == kEmployees - 1) {
        (void)view.GetRowItemByCode(r, {}, -1, value, text, 0, 63001);
        last_total = value;
      }
    }
    cells += Ms(t0);

    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaidWagesByMonthLayout, view);
    job->SetOutputFile(folder + "/sarm.pts");
    // Started only now, so creating the job is not counted in render_ms, while preparing it is.
    t0 = std::chrono::steady_clock::now();
    reports::PreparePaidWagesByMonthJob(*job, 2026, 12);
    // Raises the last page to at least 100000, so that a lower limit does not cut the report
    // short.
    job->Report().EndPage = std::max(job->Report().EndPage, 100000);
    reportengine::TSestVystup* output = job->Execute(true);
    render += Ms(t0);
    // A null output counts as 0 pages, which marks the run as failed below.
    pages = output ? output->PageCount() : 0;
    if (pages == 0) state.SkipWithError("nothing was rendered");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["months"] = 12;
  state.counters["plain_sum"] = plain_sum;
  state.counters["january_total"] = last_total;
  state.counters["plain_ms"] = plain / n;
  state.counters["sort_ms"] = sort / n;
  state.counters["cells_ms"] = cells / n;
  state.counters["render_ms"] = render / n;
  // Both times are sums over the same iterations, so their ratio needs no division by n. A zero
  // baseline gives 0.
  state.counters["x_plain_cells"] = plain > 0 ? cells / plain : 0;
  state.counters["x_plain_render"] = plain > 0 ? render / plain : 0;
  state.counters["pages"] = pages;
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  // The employees are released while the company parameters and record definitions are still set.
  view.EOLKmen.reset();
  (void)params::SetCompanyParams(nullptr);
  records::FreeDfdFiles();
  std::error_code ec;
  // With the error code a failed removal is ignored instead of throwing.
  std::filesystem::remove_all(folder, ec);
}
// The fixed single iteration also stops the library from calling the function again to find a
// count, which would rebuild all the files.
BENCHMARK(BM_PaidWagesByMonthOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
