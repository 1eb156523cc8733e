// The headcount report (58) and the mandatory share (65) of a company of
// 10,000 employees in 50 departments with twelve months of wage sheets:
// hours, the headcounts, the wage-composition category and the base pay.
// Figures: the plain sum of one hour item over every employee-month through
// the wage-list accessor (plain_ms, the baseline), the headcount's
// accumulation of eighteen columns (accumulate_ms) and its whole report
// rendered without a window (render58_ms), the mandatory share's computation
// over the year (share_ms) and its report rendered (render65_ms), each also
// as a ratio to the baseline (x_plain_...), with the page counts and the
// peak memory after the load and after the reports.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <unistd.h>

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
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "records/calendar/RocKal.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/statistics/U_S_PocP.h"
#include "reports/statistics/U_S_ZPS.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

// Every loop here and the department check take their size from these two constants. 10,000 over
// 50 gives 200 employees to a department. Employee numbers also go into the 16-bit FPOS field, so
// a count above 65,535 would wrap there.
constexpr int kEmployees = 10000;
constexpr int kDepartments = 50;

using bench::PeakMegabytes;

// Builds one employee's record for the year. The view writes straight into r, so returning r
// returns the filled fields. All twelve months get the same figures; only id, salary and category
// differ between employees.
payrolldata::TWageListDRecord Sheet(std::int32_t id, int salary, int category) {
  namespace mzlmes = payrolldata::mzlmes;
  payrolldata::TWageListDRecord r{};
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  // The item positions are looked up by name once per record, ahead of the month loop, and serve
  // all twelve months.
  const int h_total = payrolldata::HourItemIndex("h_HodCelkem");
  const int h_statutory = payrolldata::HourItemIndex("h_ZakonUvazVMes");
  const int h_holiday = payrolldata::HourItemIndex("h_Dovolena");
  const int kd_category = payrolldata::CalendarDayItemIndex("KD_SkladbaMzd");
  const int pd_headcount = payrolldata::WorkingDayItemIndex("pd_EvidStav");
  const int pd_converted = payrolldata::WorkingDayItemIndex("pd_PrepStav");
  const int pd_last_day = payrolldata::WorkingDayItemIndex("pd_EvStav");
  const int m_salary = payrolldata::WageItemNumberOfAlias("M_MesMzd");
  for (int m = 1; m <= 12; ++m) {
    // A view of month m's own part of the record; the three setters below capture it by reference
    // and so are made anew for each month.
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    const auto hours = [&](int n, std::int32_t v) { b.set(mzlmes::SKUP2, n, v); };
    const auto high = [&](int n, std::uint16_t v) { b.set(mzlmes::SKUP4H, n, v); };
    const auto low = [&](int n, std::uint16_t v) { b.set(mzlmes::SKUP4L, n, v); };
    hours(h_total, 16000);
    hours(h_statutory, 4000);
    hours(h_holiday, 800);
    high(kd_category, static_cast<std::uint16_t>(category));
    low(pd_headcount, 100);
    low(pd_converted, 100);
    low(pd_last_day, 1);
    b.set(mzlmes::SKUP1, m_salary, salary);
  }
  return r;
}

// The process id in the name keeps two runs at the same time out of each other's files.
std::string Folder() {
  return (std::filesystem::temp_directory_path() / ("pel_bench_stat_" + std::to_string(getpid()))).string();
}

// Fills any filter that has an EOLKmen list with its own set of masters. Each call reads the whole
// wage file again, so the two filters share no employee objects and the memory figures cover both
// sets.
template <class View>
void Load(View& view, const std::string& path) {
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
  for (int i = 0; i < kEmployees; ++i) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    // The same number that Sheet wrote into its ID_ZAM and that WriteRecord used as the record
    // position, so master and wage sheets belong together.
    k->m().set_i32(kmen::ID_ZAM, i + 1);
    k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
    k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i));
    // Integer division splits the employees into equal consecutive blocks: i = 0 to 199 gives 1, i
    // = 200 gives 2 and i = 9999 gives 50. The numbers start at 1.
    k->m().set_i32(kmen::UTVAR, 1 + i * kDepartments / kEmployees);
    (void)payrolldata::LoadWageListsForMaster(*k, *s, 1, false);
    // The list takes ownership and k is empty afterwards, so the wage lists have to be loaded
    // before this.
    view.EOLKmen->Add(std::move(k));
  }
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Sets up the environment, writes the wage file, loads it into both filters and only then enters
// the timed loop. The parts are clocked by hand because one iteration holds five separate
// measurements; the benchmark's own time covers their sum and the job set-up between them.
void BM_HeadcountAndMandatoryShareOfAYear(benchmark::State& state) {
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
    // The inner block destroys the writing stream before Load opens the same path for reading.
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
    (void)s->WriteFileLabel('L', false);
    // The salaries are spread but repeatable: i = 0 gives 9000, i = 1 gives 9000 + 3919 = 12919, i
    // = 2 gives 12838, and none exceeds 12999. The category cycles through 0 to 3.
    for (int i = 0; i < kEmployees; ++i) (void)s->WriteRecord(Sheet(i + 1, 9000 + (i * 7919) % 4000, i % 4), i + 1);
  }
  // Taken after the file is written, so the memory used for writing is not counted as loading.
  const double before = PeakMegabytes();
  reports::TPocPTableIndexFilter headcount;
  headcount.Year = 2026;
  headcount.FirstMonth = 1;
  headcount.LastMonth = 12;
  Load(headcount, path);
  reports::ZPSTTableIndexFilter share;
  Load(share, path);
  share.LastMonth = 12;
  share.Calendar = records::TRocKalData_obj::Create(2026, false);
  // The groups are derived from the calendar, which therefore has to be created first.
  share.Groups = reports::ZpsGroupsFor(*share.Calendar, 12);
  const double loaded = PeakMegabytes();
  const int h_total = payrolldata::HourItemIndex("h_HodCelkem");
  // The times add up over the iterations and are divided at the end; plain_sum is cleared in each
  // pass and holds the sum of a single one.
  double plain = 0, accumulate = 0, render58 = 0, share_ms = 0, render65 = 0, plain_sum = 0;
  int pages58 = 0, pages65 = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    plain_sum = 0;
    for (int i = 0; i < kEmployees; ++i)
      for (int m = 1; m <= 12; ++m)
        plain_sum += payrolldata::WageListValue(*headcount.EOLKmen->RecordAt(i, -1), m, 0, h_total, {}, "MzlHo", 0);
    plain += Ms(t0);

    t0 = std::chrono::steady_clock::now();
    headcount.Accumulate();
    accumulate += Ms(t0);
    // The employees were spread over all 50 departments, so any other count means the accumulation
    // lost or invented one.
    if (headcount.Departments.size() != kDepartments) state.SkipWithError("a department is missing");
    {
      reports::PocPTKovraSes job(reports::BuildPocPLayout, headcount);
      job.SetOutputFile(folder + "/pocp.pts");
      // The clock starts after the job is built and its output named, so render58 holds
      // preparation and rendering only.
      t0 = std::chrono::steady_clock::now();
      reports::PreparePocPJob(job);
      // Raised after the preparation, so that an end page set there cannot cut the report short; a
      // larger value is kept.
      job.Report().EndPage = std::max(job.Report().EndPage, 100000);
      reportengine::TSestVystup* output = job.Execute(true);
      render58 += Ms(t0);
      // The count is copied while the job still exists. A null output counts as 0 pages, which is
      // reported as an error below.
      pages58 = output ? output->PageCount() : 0;
    }

    t0 = std::chrono::steady_clock::now();
    // The computation has its own clock, and building the job falls between the two clocks and is
    // counted in neither.
    share.ComputeMandatoryShare();
    share_ms += Ms(t0);
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildZpsLayout, share);
    job->SetOutputFile(folder + "/zps.pts");
    t0 = std::chrono::steady_clock::now();
    reports::PrepareMandatoryShareJob(*job, 2026);
    job->Report().EndPage = std::max(job->Report().EndPage, 100000);
    reportengine::TSestVystup* output = job->Execute(true);
    render65 += Ms(t0);
    pages65 = output ? output->PageCount() : 0;
    if (pages58 == 0 || pages65 == 0) state.SkipWithError("nothing was rendered");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["months"] = 12;
  state.counters["plain_hours"] = plain_sum;
  state.counters["plain_ms"] = plain / n;
  state.counters["accumulate_ms"] = accumulate / n;
  state.counters["render58_ms"] = render58 / n;
  state.counters["share_ms"] = share_ms / n;
  state.counters["render65_ms"] = render65 / n;
  // Both totals cover the same number of iterations, so their quotient needs no division by n. A
  // baseline of zero gives 0 instead of a division by zero.
  state.counters["x_plain_accumulate"] = plain > 0 ? accumulate / plain : 0;
  state.counters["x_plain_share"] = plain > 0 ? share_ms / plain : 0;
  state.counters["pages58"] = pages58;
  state.counters["pages65"] = pages65;
  // The growth of the peak through loading both filters, whereas peak_MB_total is the absolute
  // peak of the process.
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  // The employees go first, then the company parameters and the DFD definitions, the reverse of
  // the order in which they were set up.
  headcount.EOLKmen.reset();
  share.EOLKmen.reset();
  (void)params::SetCompanyParams(nullptr);
  records::FreeDfdFiles();
  std::error_code ec;
  // With an error code passed in, a failed removal does not throw and cannot spoil a finished
  // measurement.
  std::filesystem::remove_all(folder, ec);
}
// A fixed count of one keeps the library from calling the function repeatedly to find an iteration
// count, which would write and load the files each time.
BENCHMARK(BM_HeadcountAndMandatoryShareOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
