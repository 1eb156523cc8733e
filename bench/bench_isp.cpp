// The ISP year return over a company of 10,000 employees with twelve
// months of wage lists (hours, headcount, counted days, salary, overtime
// and bonus). Figures: a plain read of every wage-list item the return
// looks at, once per employee-month, through the wage-list accessor
// (plain_ms, the baseline); the return's computation with its document and
// protocol (isp_ms) and the document's Windows-1250 text (save_ms), each
// also as a ratio to the baseline (x_plain_...), with the employees written
// and the peak memory after the load and in all.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "filings/statistics/isp/IspExport.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "worktickets/settings/refund_survey.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;
namespace isp = filings::statistics::isp;

constexpr int kEmployees = 10000;

using bench::PeakMegabytes;

// Fills the nine items listed below in each month and leaves the rest of the zeroed record at 0.
// Every item set here also appears in the lists of items read by the baseline, so its sum cannot
// come out as 0.
payrolldata::TWageListDRecord Sheet(std::int32_t id, int salary) {
  namespace mzlmes = payrolldata::mzlmes;
  payrolldata::TWageListDRecord r{};
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  for (int m = 1; m <= 12; ++m) {
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    b.set(mzlmes::SKUP2, 36, 16800);
    b.set(mzlmes::SKUP2, 24, 200);
    b.set(mzlmes::SKUP2, 9, 800);
    b.set(mzlmes::SKUP4H, 23, std::uint16_t{30});
    b.set(mzlmes::SKUP4L, 29, std::uint16_t{1});
    b.set(mzlmes::SKUP4L, 35, std::uint16_t{100});
    b.set(mzlmes::SKUP1, 10, salary);
    // Integer division drops the remainder: a salary of 32,919 gives 1,645 here and 3,291 in the
    // next line.
    b.set(mzlmes::SKUP1, 21, salary / 20);
    b.set(mzlmes::SKUP1, 31, salary / 10);
  }
  return r;
}

// The items the return reads of a month, by slot and list.
const std::vector<int> kHourItems = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                                     22, 24, 25, 26, 27, 28, 29, 30, 36, 37, 38, 39, 55, 57};
// With 31 hour, 44 amount, 6 calendar-day and 2 work-day items, the baseline makes 83 reads per
// employee-month, or 9,960,000 for 10,000 employees over twelve months. Adding or removing an item
// changes the baseline and so both ratios.
const std::vector<int> kAmountItems = {10, 11, 12, 13, 14, 15, 17, 19, 21, 22, 24, 25, 26, 28, 29, 30, 31,
                                       32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
                                       49, 50, 51, 52, 53, 54, 55, 56, 57, 86};
const std::vector<int> kCalendarItems = {1, 13, 17, 19, 21, 23};
// These are read from the same slot 3 as the calendar-day items; only the name passed with them,
// "MzlPD" against "MzlKD", tells the two apart.
const std::vector<int> kWorkDayItems = {29, 35};

std::string Folder() {
  return (std::filesystem::temp_directory_path() / ("pel_bench_isp_" + std::to_string(getpid()))).string();
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void BM_IspYearReturn(benchmark::State& state) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  testsupport::PeriodFilesFixture period{{.month = 12, .state = 2}};
  period.WriteParam();
  base::StartParams().EnsureParamLockFile();
  (void)params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
  const std::string folder = Folder();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/MZ_MZLMP.DTA";
  {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
    (void)s->WriteFileLabel('L', false);
    // Salaries run from 25,000 to 44,999; i = 1 gets 25,000 + 7,919 = 32,919. The position i + 1
    // leaves position 0 to the label record. The stream closes with this block, before the file is
    // opened for reading.
    for (int i = 0; i < kEmployees; ++i) (void)s->WriteRecord(Sheet(i + 1, 25000 + (i * 7919) % 20000), i + 1);
  }
  // Taken after the file is written, so the memory used for writing is already in the peak and
  // loaded - before shows only what loading the employees adds to it.
  const double before = PeakMegabytes();
  master::TExtObjectListKmen list;
  {
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (int i = 0; i < kEmployees; ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(kmen::ID_ZAM, i + 1);
      k->m().set_i32(kmen::OSCIS, i + 1);
      k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i));
      // A sheet holds all twelve months, so each month refers to the same record position, the one
      // also stored in FPOS.
      for (int m = 1; m <= 12; ++m) k->m().set_i32(kmen::MZLPOSNENUL_A, i + 1, m);
      // Every employee gets the same twelve answers. The first pair spells out its type so that
      // the braced pairs after it can take the same one.
      for (const auto& [key, value] : {std::pair<const char*, const char*>{"Y8abc", "01.02.2015"}, {"Y2abc", "15.03.1980"},
                                       {"Y6e", "K"}, {"Y6a", "24111"}, {"Y4a", "10"}, {"Y4b", "5"}, {"Y5a", "40"},
                                       {"Y5b", "40"}, {"Y12a", "30000"}, {"Y6f", "1"}, {"Y6g", "N"}, {"Y1c", "1"}})
        (void)k->SetItemByKey(key, value);
      (void)payrolldata::LoadWageListsForMaster(*k, *s, 2, false);
      list.Add(std::move(k));
    }
  }
  const double loaded = PeakMegabytes();
  worktickets::TISP survey;
  survey.SetPerson("Jana Malá");
  survey.SetEmail("mala@obec.cz");
  survey.SetPhone("777123456");
  survey.SetOrganisation("Obec");
  survey.SetAA0676(4);
  // The dates are fixed texts rather than the current time, so the input to the return is the same
  // in every run.
  isp::IspRunInput in;
  in.months = 12;
  in.processing_month = 12;
  in.created = "2026-12-31T10:00:00";
  in.stamp = "2026-12-31 10:00:00";
  in.today = "20261231";

  double plain = 0, build = 0, save = 0, plain_sum = 0;
  int exported = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    // Starts again from 0 in each pass, so the counter shows the sum of one pass. Publishing it as
    // plain_items also keeps the compiler from dropping the reads as unused.
    plain_sum = 0;
    for (int i = 0; i < kEmployees; ++i) {
      master::Type_Kmen_obj& e = *list.RecordAt(i, -1);
      for (int m = 1; m <= 12; ++m) {
        for (const int n : kHourItems) plain_sum += payrolldata::WageListValue(e, m, 0, n, {}, "MzlHo", 0);
        for (const int n : kAmountItems) plain_sum += payrolldata::WageListValue(e, m, 1, n, {}, "MzlHo", 0);
        for (const int n : kCalendarItems) plain_sum += payrolldata::WageListValue(e, m, 3, n, {}, "MzlKD", 0);
        for (const int n : kWorkDayItems) plain_sum += payrolldata::WageListValue(e, m, 3, n, {}, "MzlPD", 0);
      }
    }
    plain += Ms(t0);

    t0 = std::chrono::steady_clock::now();
    isp::IspReturn r = isp::BuildIspReturn(in, survey, list);
    build += Ms(t0);
    exported = r.exported;
    t0 = std::chrono::steady_clock::now();
    // Only the size is kept. The bytes themselves are a temporary released at the end of this
    // statement, so save_ms includes freeing them.
    bytes = r.document->SaveToBytes(true).size();
    save += Ms(t0);
    // A return that left employees out would do less work and look faster, so its times count only
    // when all 10,000 were written.
    if (exported != kEmployees) state.SkipWithError("an employee is missing from the return");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["exported"] = exported;
  state.counters["plain_items"] = plain_sum;
  state.counters["plain_ms"] = plain / n;
  state.counters["isp_ms"] = build / n;
  state.counters["save_ms"] = save / n;
  state.counters["x_plain_isp"] = plain > 0 ? build / plain : 0;
  state.counters["x_plain_save"] = plain > 0 ? save / plain : 0;
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB"] = PeakMegabytes();
  (void)params::SetCompanyParams(nullptr);
  records::FreeDfdFiles();
  std::error_code ec;
  // The error_code form does not throw, so a folder that cannot be removed does not spoil a
  // finished measurement.
  std::filesystem::remove_all(folder, ec);
}
// A single pass keeps the library from calling the function repeatedly and loading the company
// anew each time; its own printed time mixes the baseline with the return, which the counters keep
// apart.
BENCHMARK(BM_IspYearReturn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
