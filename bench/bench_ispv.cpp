// The fourth quarter's ISPV survey over a company of 10,000 employees with
// twelve months of wage lists (hours, evidence and fund days, the wage and
// a bonus). Figures: a plain read of every wage-list item the survey looks
// at, once per employee-month, through the wage-list accessor (plain_ms,
// the baseline); the survey's computation and document (ispv_ms) and the
// document's Windows-1250 text (save_ms), each also as a ratio to the
// baseline (x_plain_...), with the records written and the peak memory
// after the load and in all.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "filings/statistics/ispv/IspvExport.h"
#include "filings/statistics/ispv/IspvMasterEmployee.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;
namespace ispv = filings::statistics::ispv;

constexpr int kEmployees = 10000;

using bench::PeakMegabytes;

// Fills a single record with an employee's twelve months. The month views write straight into r's
// own bytes, so r is complete when the loop ends and nothing has to be copied back.
payrolldata::TWageListDRecord Sheet(std::int32_t id, int salary) {
  namespace mzlmes = payrolldata::mzlmes;
  // The braces zero the record, so an item that is not set below reads as zero and not as stack
  // garbage.
  payrolldata::TWageListDRecord r{};
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  for (int m = 1; m <= 12; ++m) {
    // Narrows the record's view to month m, counted from 1. The items set through b land in that
    // month and leave the other eleven alone.
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    b.set(mzlmes::SKUP2, 36, 16800);
    b.set(mzlmes::SKUP2, 54, 4000);
    b.set(mzlmes::SKUP2, 24, 200);
    b.set(mzlmes::SKUP2, 9, 800);
    b.set(mzlmes::SKUP4H, 23, std::uint16_t{31});
    b.set(mzlmes::SKUP4L, 23, std::uint16_t{2100});
    b.set(mzlmes::SKUP4L, 34, std::uint16_t{100});
    b.set(mzlmes::SKUP4L, 35, std::uint16_t{100});
    b.set(mzlmes::SKUP1, 10, salary);
    // Whole-number division: a salary of 25000 gives 2500, and 32919 gives 3291.
    b.set(mzlmes::SKUP1, 30, salary / 10);
  }
  return r;
}

// The items the survey reads of a month: hours, money, calendar and
// working days.
const std::vector<int> kHourItems = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 18, 24, 25,
                                     26, 28, 29, 36, 37, 38, 41, 42, 48, 49, 54, 57};
// Read from group 3, as are the working days below. Six numbers (1, 13, 17, 19, 21 and 23) stand
// in both lists and are read twice, once under each name.
const std::vector<int> kDayItems = {1, 13, 17, 19, 21, 23, 26};
const std::vector<int> kWorkDayItems = {1, 13, 17, 19, 20, 21, 23, 34, 35};

// Only builds the name; the benchmark creates the folder and removes it. The process ID keeps two
// runs at the same time out of each other's files.
std::string Folder() {
  return (std::filesystem::temp_directory_path() / ("pel_bench_ispv_" + std::to_string(getpid()))).string();
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void BM_IspvFourthQuarter(benchmark::State& state) {
  // The record layouts come first, before any file is written or opened, and are freed last.
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  testsupport::PeriodFilesFixture period{{.month = 12}};
  period.WriteParam();
  base::StartParams().EnsureParamLockFile();
  (void)params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
  const std::string folder = Folder();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/MZ_MZLMP.DTA";
  {
    // The block keeps the writing stream to this step; the reader below opens the same path anew.
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
    (void)s->WriteFileLabel('L', false);
    // Spreads the salaries over 25000 to 44999: i = 0 gives 25000, i = 1 gives 32919, i = 3 gives
    // 28757 (23757 less 20000). 7919 shares no factor with 20000, so no two employees get the same
    // salary. The largest product, about 79 million, fits an int. The record goes to position i +
    // 1, equal to its ID.
    for (int i = 0; i < kEmployees; ++i) (void)s->WriteRecord(Sheet(i + 1, 25000 + (i * 7919) % 20000), i + 1);
  }
  // Taken after the wage lists are written, so peak_MB_loaded shows the growth from loading and
  // not from making the test file. peak_MB_total is reported without this deduction.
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
      // All twelve months point at the same position, i + 1, because Sheet packs the whole year
      // into one record. This is set before the load, which is handed this employee and the
      // stream.
      for (int m = 1; m <= 12; ++m) k->m().set_i32(kmen::MZLPOSNENUL_A, i + 1, m);
      (void)payrolldata::LoadWageListsForMaster(*k, *s, 2, false);
      list.Add(std::move(k));
    }
  }
  const double loaded = PeakMegabytes();
  // Owns the readers; in.employees holds bare pointers to them. They must stay alive until the
  // last BuildIspv call, and so must the list whose records they are made from.
  std::vector<std::unique_ptr<ispv::TIspvMasterEmployee>> readers;
  ispv::TIspvInput in;
  in.last_month = 12;
  in.output_path = folder + "/ISPV04.xml";
  in.company = {12345678, 2026, 13, 0, "CZ0100", "Dlouhá", "12/3", "Praha", "11000"};
  in.sender = {"Jana Malá", "mala@firma.cz", "777 123 456", "", "Firma s.r.o."};
  in.function_text = [](std::int32_t) { return std::string(); };
  for (int i = 0; i < kEmployees; ++i) {
    readers.push_back(std::make_unique<ispv::TIspvMasterEmployee>(*list.RecordAt(i, -1), 2026));
    in.employees.push_back(readers.back().get());
  }

  double plain = 0, build = 0, save = 0, plain_sum = 0;
  int written = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    // Starts again in each pass, so plain_items is the sum of a single pass. Publishing it as a
    // counter also keeps the compiler from dropping the reads as unused.
    plain_sum = 0;
    for (int i = 0; i < kEmployees; ++i) {
      master::Type_Kmen_obj& e = *list.RecordAt(i, -1);
      for (int m = 1; m <= 12; ++m) {
        // A month takes 106 reads: 29 hour items, 60 from 10 to 69, item 86, 7 calendar-day and 9
        // working-day items. Over twelve months and 10,000 employees that is 12,720,000 accessor
        // calls a pass. A change to the lists above changes the baseline and with it both ratios.
        for (int n : kHourItems) plain_sum += payrolldata::WageListValue(e, m, 0, n, {}, "MzlHo", 0);
        for (int n = 10; n <= 69; ++n) plain_sum += payrolldata::WageListValue(e, m, 1, n, {}, "MzlHo", 0);
        plain_sum += payrolldata::WageListValue(e, m, 1, 86, {}, "MzlHo", 0);
        for (int n : kDayItems) plain_sum += payrolldata::WageListValue(e, m, 3, n, {}, "MzlKD", 0);
        for (int n : kWorkDayItems) plain_sum += payrolldata::WageListValue(e, m, 3, n, {}, "MzlPD", 0);
      }
    }
    plain += Ms(t0);

    t0 = std::chrono::steady_clock::now();
    // The result stays in scope for the save, which needs its document. The count is copied out
    // because the counters are set after the result is gone.
    const ispv::TIspvResult result = ispv::BuildIspv(in);
    build += Ms(t0);
    written = result.written;
    t0 = std::chrono::steady_clock::now();
    const std::string bytes = result.document->SaveToBytes(true);
    save += Ms(t0);
    // A short or empty filing would look fast, so it turns the run into an error.
    if (written != kEmployees || bytes.empty()) state.SkipWithError("employees are missing from the file");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["records"] = written;
  state.counters["plain_items"] = plain_sum;
  state.counters["plain_ms"] = plain / n;
  state.counters["ispv_ms"] = build / n;
  state.counters["save_ms"] = save / n;
  // Both totals cover the same number of passes, so they can be divided without n. The test avoids
  // dividing by zero.
  state.counters["x_plain_ispv"] = plain > 0 ? build / plain : 0;
  state.counters["x_plain_save"] = plain > 0 ? save / plain : 0;
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  // Taken down in the reverse order of the setup: readers, company parameters, record layouts.
  readers.clear();
  (void)params::SetCompanyParams(nullptr);
  records::FreeDfdFiles();
  // With an error code the removal does not throw, so a leftover folder cannot end the run.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
// The library's own time covers the three stages together; the separate figures are in the
// counters.
BENCHMARK(BM_IspvFourthQuarter)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
