// The paid wages overview (report 60) of a company of 10,000 employees in
// 50 departments with twelve months of payroll sheets (monthly wage, a
// bonus, a meal contribution, tax, social and health insurance), over the
// whole year.
// Figures: the plain sum of one wage item over every employee-month through
// the wage-list accessor (plain_ms, the baseline), the report's rows with
// their running sums (collect_ms: the ten values of every employee-month,
// about ninety items each) and the whole report rendered without a window
// (render_ms), each also as a ratio to the baseline (x_plain_...), with the
// rows, pages and the peak memory after the load and after the report.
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
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/wages/U_S_Vyp.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

// Must fit 16 bits, as i + 1 is also stored as the employee's file position.
constexpr int kEmployees = 10000;
constexpr int kDepartments = 50;

using bench::PeakMegabytes;

// Fills twelve identical months for one employee. Wages and contributions go into one item group
// and deductions into another, each with its own name lookup, so an index from one lookup must not
// be used with the other group.
payrolldata::TWageListDRecord Sheet(std::int32_t id, int salary) {
  payrolldata::TWageListDRecord r{};
  namespace mzlmes = payrolldata::mzlmes;
  // Writes through this view land in r itself, which is why r can be returned without copying
  // anything back.
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  // These lookups by name run again for every month, but the sheets are written before the
  // measured loop, so they do not affect the figures.
  const auto wage = [](const char* n) { return payrolldata::WageItemNumberOfAlias(n); };
  const auto deduction = [](const char* n) { return payrolldata::DeductionVariableIndex(n); };
  for (int m = 1; m <= 12; ++m) {
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    b.set(mzlmes::SKUP1, wage("M_MesMzd"), salary);
    b.set(mzlmes::SKUP1, wage("M_OdmenaUcnu"), 500);
    b.set(mzlmes::SKUP1, wage("M_PrispStravne"), 300);
    // The three deductions are whole-number shares of the salary: 20000 gives 2857, 1428 and 909.
    b.set(mzlmes::SKUP3, deduction("S_DanZeMzdy"), salary / 7);
    b.set(mzlmes::SKUP3, deduction("S_SocPoj"), salary / 14);
    b.set(mzlmes::SKUP3, deduction("S_ZdrPoj"), salary / 22);
  }
  return r;
}

// The prefix differs from that of the statement benchmark and the process id is added, so neither
// another benchmark nor a second run shares the folder.
std::string Folder() {
  return (std::filesystem::temp_directory_path() / ("pel_bench_vyp_" + std::to_string(getpid()))).string();
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Everything up to the loop is preparation: parameters, the sheet file, then the employees with
// their sheets in memory. The loop times three phases by hand, because the benchmark's own time
// covers its whole body.
void BM_PaidWagesOfAYear(benchmark::State& state) {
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
    // Salaries run from 20000 to 49999. As 7919 and 30000 have no common factor, no two of the
    // 10,000 employees get the same one; i = 4 gets 20000 + 31676 % 30000 = 21676.
    for (int i = 0; i < kEmployees; ++i) (void)s->WriteRecord(Sheet(i + 1, 20000 + (i * 7919) % 30000), i + 1);
  }
  const double before = PeakMegabytes();
  reports::VyplMzdTTableIndexFilter view;
  // The period and the grouping are set once, since both jobs of every pass are made from this
  // same view.
  view.FirstMonth = 1;
  view.LastMonth = 12;
  view.ByCostCentre = true;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  {
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (int i = 0; i < kEmployees; ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      // Id and file position are both i + 1, matching the id and the record number under which the
      // sheet was written.
      k->m().set_i32(kmen::ID_ZAM, i + 1);
      k->m().set_i32(kmen::OSCIS, i + 1);
      k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i));
      // Gives departments 1 to 50 in blocks of 200 neighbouring employees; i = 199 is still in
      // department 1, i = 200 in department 2.
      k->m().set_i32(kmen::UTVAR, 1 + i * kDepartments / kEmployees);
      (void)payrolldata::LoadWageListsForMaster(*k, *s, 1, false);
      view.EOLKmen->Add(std::move(k));
    }
  }
  const double loaded = PeakMegabytes();
  // Looked up outside the loop, so that the baseline measures the accessor and not the search for
  // the name.
  const int salary = payrolldata::WageItemNumberOfAlias("M_MesMzd");
  double plain = 0, collect = 0, render = 0, plain_sum = 0;
  int rows = 0, pages = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    plain_sum = 0;
    for (int i = 0; i < kEmployees; ++i)
      for (int m = 1; m <= 12; ++m)
        plain_sum += payrolldata::WageListInteger(*view.EOLKmen->RecordAt(i, -1), m, 1, salary, {}, "MzlHo", 0);
    plain += Ms(t0);

    {
      // This job serves only to time the row collection. Its row table is built before the clock
      // starts, and the block destroys the job before the rendering job is made.
      auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaidWagesLayout, view);
      job->SetOutputFile(folder + "/vyp.pts");
      job->BuildRowTable();
      t0 = std::chrono::steady_clock::now();
      rows = reports::CollectPaidWageRows(*job, view);
      collect += Ms(t0);
    }
    // Rendering gets a job of its own instead of the one already filled with rows, and its
    // preparation is counted in render_ms.
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaidWagesLayout, view);
    job->SetOutputFile(folder + "/vyp.pts");
    t0 = std::chrono::steady_clock::now();
    (void)reports::PreparePaidWagesJob(*job, view, 2026);
    // Raises the last page to at least 100000 so that the page limit does not cut the report
    // short; a higher limit is kept. It comes after the preparation, which therefore cannot
    // overwrite it, and before the execution.
    job->Report().EndPage = std::max(job->Report().EndPage, 100000);
    reportengine::TSestVystup* output = job->Execute(true);
    render += Ms(t0);
    pages = output ? output->PageCount() : 0;
    // One row per employee is expected for the whole year, not one per month: 10000, not 120000. A
    // missing output shows up here as zero pages.
    if (rows != kEmployees || pages == 0) state.SkipWithError("not every employee was printed");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["months"] = 12;
  state.counters["plain_salary"] = plain_sum;
  state.counters["plain_ms"] = plain / n;
  state.counters["collect_ms"] = collect / n;
  state.counters["render_ms"] = render / n;
  // A ratio of totals, in which the iteration count cancels out; 0 stands for a baseline too short
  // to measure.
  state.counters["x_plain_collect"] = plain > 0 ? collect / plain : 0;
  state.counters["x_plain_render"] = plain > 0 ? render / plain : 0;
  state.counters["rows"] = rows;
  state.counters["pages"] = pages;
  // Only the growth during loading, whereas the next figure is the peak of the entire process.
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  // The employees are released before the parameters and record descriptions, instead of at the
  // end of the function when the view itself goes.
  view.EOLKmen.reset();
  (void)params::SetCompanyParams(nullptr);
  records::FreeDfdFiles();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
// A single pass is enough for the long report; the averages above then equal that pass's times.
BENCHMARK(BM_PaidWagesOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
