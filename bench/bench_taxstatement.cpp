// The tax statement generator over a company of 10,000 employees with
// twelve months of figures each and 20,000 tax adjustments, against the
// plain baseline of summing the same figures and writing as many bytes as
// the generator's files hold, with plain write()s.
//
// And the whole run from the period's files: the master file and the
// year's wage lists of 1,000, 10,000 and 20,000 employees (12 months each)
// and MZ_DANFI.DAT read through the period's readers, then the generator;
// against the plain baseline of reading the same two files with read() and
// summing the tax of each month.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_main.h"
#include "filings/tax/TaxStatementGenerator.h"
#include "filings/tax/TaxStatementReading.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/taxamounts/TaxAmounts.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/bytes/le_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "bench_plain.h"
#include "bench_wagesheets.h"

namespace {

using namespace pel::filings::tax;

constexpr int kEmployees = 10000;

const TTaxStatementInput& Company() {
  static const TTaxStatementInput in = [] {
    TTaxStatementInput c;
    c.company.P012 = "Kovárna s.r.o.";
    c.company.P401 = "2000";
    c.company.P403 = "P";
    c.company.P604 = "12345678";
    for (int p = 1; p <= 50; ++p)
      c.places.push_back(TTaxStatementPlace{p, 500000 + p, "Obec " + std::to_string(p), 0, "", "Provoz " + std::to_string(p)});
    for (int e = 0; e < kEmployees; ++e) {
      TTaxStatementEmployee emp;
      emp.place = e % 60;  // some without a place, some with a missing one
      for (int m = 0; m < 12; ++m)
        emp.months[static_cast<std::size_t>(m)] = TTaxStatementMonth{true, 1000 + e % 700, e % 5 == 0 ? 1500 : 0,
                                                                      30000 + e, 1};
      c.employees.push_back(emp);
    }
    for (int i = 0; i < 2 * kEmployees; ++i) {
      TTaxAdjustmentRecord r;
      r.period = static_cast<std::uint16_t>(1 + i % 12);
      r.month = static_cast<std::uint8_t>(1 + (i / 12) % 12);
      r.amount = 10 + i % 90;
      r.totals[i % 4 == 3 ? 3 : 0] = r.amount;
      c.adjustments.push_back(r);
      c.booked[static_cast<std::size_t>(r.month - 1)][static_cast<std::size_t>(i % 4 == 3 ? 3 : 0)] += r.amount;
      c.concerned[static_cast<std::size_t>(r.period - 1)][static_cast<std::size_t>(i % 4 == 3 ? 3 : 0)] += r.amount;
    }
    return c;
  }();
  return in;
}

pel::samples::TempDir& Folder() {
  static pel::samples::TempDir dir{pel::samples::TempDir::AtProcessStart{}};
  return dir;
}

// The bytes of the statement and annex files of one run.
std::size_t GeneratedBytes() {
  static const std::size_t bytes = [] {
    const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(Folder().path());
    ::platform::ScopedDialogHost quiet(std::make_unique<::platform::RecordingDialogHost>());
    if (!CreateTaxStatementFiles(Company(), paths)) return std::size_t{4999};
    std::size_t n = std::filesystem::file_size(paths.new_statement);
    for (const int a : {0, 2, 3}) n += std::filesystem::file_size(paths.new_annex[static_cast<std::size_t>(a)]);
    return n;
  }();
  return bytes;
}

void BM_PlainSumAndWrite(benchmark::State& state) {
  const TTaxStatementInput& in = Company();
  const std::string path = Folder().path() + "PLAIN.DTA";
  std::vector<std::uint8_t> record(GeneratedBytes(), 0);
  for (auto _ : state) {
    std::int64_t sums[12][3] = {};
    for (const auto& e : in.employees)
      for (int m = 0; m < 12; ++m) {
        const auto& s = e.months[static_cast<std::size_t>(m)];
        sums[m][0] += s.tax_after_rebates;
        sums[m][1] += s.bonus;
        sums[m][2] += s.has_sheet ? 1 : 0;
      }
    std::int64_t adjustments = 0;
    for (const auto& r : in.adjustments) adjustments += r.amount;
    std::memcpy(record.data(), sums, sizeof sums);
    std::memcpy(record.data() + sizeof sums, &adjustments, sizeof adjustments);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
      state.SkipWithError("write");
    if (fd >= 0) ::close(fd);
  }
  state.counters["employees"] = kEmployees;
  state.counters["bytes"] = static_cast<double>(record.size());
}
BENCHMARK(BM_PlainSumAndWrite)->Unit(benchmark::kMillisecond);

void BM_CreateTaxStatementFiles(benchmark::State& state) {
  const TTaxStatementInput& in = Company();
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(Folder().path());
  ::platform::ScopedDialogHost quiet(std::make_unique<::platform::RecordingDialogHost>());
  for (auto _ : state)
    if (!CreateTaxStatementFiles(in, paths)) state.SkipWithError("generation failed");
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_CreateTaxStatementFiles)->Unit(benchmark::kMillisecond);

// ---- the run from the period's files -------------------------------------------

namespace km = pel::master::kmen;
namespace mzlmes = pel::payrolldata::mzlmes;

// Tax after rebates (item 120 of the amounts) of employee e in month m.
std::int32_t TaxOf(int e, int m) { return 1000 + (e * 7 + m) % 700; }

// Month 12/2026 after the computation: MZ_PARAM.DTA, MZ_KMEN.DTA,
// MZ_MZLMP.DTA and MZ_DANFI.DAT of that many employees, built before the
// clock starts and taken away after the benchmark.
struct Period {
  explicit Period(int employees);
  ~Period() {
    pel::params::ResetCompanyParams();
    files.reset();
  }
  Period(const Period&) = delete;
  Period& operator=(const Period&) = delete;
  std::unique_ptr<pel::testsupport::PeriodFilesFixture> files;
  std::string wage_file, master_file;
  std::int64_t year_tax = 0;
};

Period::Period(int employees) {
  files = std::make_unique<pel::testsupport::PeriodFilesFixture>(
      pel::testsupport::PeriodOptions{.month = 12, .state = 2});
  files->WriteParam();
  pel::base::StartParams().EnsureParamLockFile();
  auto params = pel::params::TParam::Create(files->path("MZ_PARAM.DTA"));
  (void)params->SetItemByKey("P023", "1");
  (void)params->SetItemByKey("P012", "Kovárna s.r.o.");
  (void)pel::params::SetCompanyParams(std::move(params));

  wage_file = files->company().params().GetWageListFilePath(false);
  pel::bench::WriteYearSheets(wage_file, employees, [this](::platform::ByteView& b, int e, int m) {
    b.set(mzlmes::SKUP1, 120, TaxOf(e, m));            // tax after rebates
    b.set(mzlmes::SKUP1, 102, e % 5 == 0 ? 1500 : 0);  // bonus
    b.set(mzlmes::SKUP1, 113, 30000 + e);              // taxable income
    year_tax += TaxOf(e, m);
  });
  master_file = pel::bench::WriteMasterOfSheets(*files, employees, false);
  // Two tax corrections per employee, booked in spring.
  pel::payrolldata::TExtObjectListDanFin adjustments;
  (void)adjustments.Load(nullptr);
  for (int i = 0; i < 2 * employees; ++i) {
    auto r = std::make_unique<pel::payrolldata::Type_DanFin_obj>();
    r->Mes = static_cast<std::uint8_t>(3 + i % 3);
    r->ID_Zam = 1 + i % employees;
    r->KodOdch = 223;
    r->Kc = 10 + i % 90;
    r->Obdobi = static_cast<std::uint16_t>(1 + i % 2);
    adjustments.Add(std::move(r));
  }
  if (adjustments.BeginEdit()) {
    (void)adjustments.SaveAll();
    adjustments.EndEdit();
  }
}

// The plain baseline: both files read whole with read(), the tax of every
// month summed from the wage-list records; the tax summed, -1 where a file
// does not open.
std::int64_t PlainReadOfThePeriodFiles(const Period& d) {
  std::vector<std::uint8_t> buffer(1 << 20);
  std::int64_t tax = 0;
  for (const std::string* path : {&d.master_file, &d.wage_file}) {
    const int fd = ::open(path->c_str(), O_RDONLY);
    if (fd < 0) return -1;
    if (path == &d.wage_file) {
      pel::payrolldata::TWageListDRecord r{};
      (void)!::read(fd, r.data(), r.size());  // the label
      while (::read(fd, r.data(), r.size()) == static_cast<ssize_t>(r.size()))
        for (int m = 1; m <= 12; ++m) tax += pel::bench::PlainI32(r.data() + 4 + (m - 1) * 1682 + 362 + 4 * 119);
    } else {
      while (::read(fd, buffer.data(), buffer.size()) > 0) {
      }
    }
    ::close(fd);
  }
  return tax;
}

// The statement with its annexes from the period's files, against the
// plain read of the same files in the same iteration (CPU time of the
// process for both; x_plain: the generator's mean over the plain read's
// best). The peak is the process's while the generator runs.
void BM_TaxStatementFromPeriodFiles(benchmark::State& state) {
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const int employees = static_cast<int>(state.range(0));
  std::optional<Period> d(std::in_place, employees);
  // PEL_BENCH_TAX_OUT names a folder that keeps the files, to compare two
  // builds' statements.
  const char* kept = std::getenv("PEL_BENCH_TAX_OUT");
  const std::string folder = kept && *kept ? std::string(kept) + "/" + std::to_string(employees) + "/" : Folder().path();
  std::filesystem::create_directories(folder);
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(folder);
  ::platform::ScopedDialogHost quiet(std::make_unique<::platform::RecordingDialogHost>());
  double total = 0, plain_best = 1e9, peak = 0, over_start = 0;
  for (auto _ : state) {
    const double p0 = pel::bench::CpuSeconds();
    const std::int64_t plain_tax = PlainReadOfThePeriodFiles(*d);
    plain_best = std::min(plain_best, pel::bench::CpuSeconds() - p0);
    if (plain_tax != d->year_tax) state.SkipWithError("the plain sum differs");
    pel::bench::ResetPeak();
    const double start = pel::bench::ResidentMegabytes();
    const double t0 = pel::bench::CpuSeconds();
    if (!GenerateTaxStatementPiece(paths, TaxStatementPiece::All)) state.SkipWithError("generation failed");
    total += pel::bench::CpuSeconds() - t0;
    peak = std::max(peak, pel::bench::PeakMegabytes());
    over_start = std::max(over_start, pel::bench::PeakMegabytes() - start);
  }
  // Column 2: the tax of the months with the corrections booked in them.
  std::int64_t expected = d->year_tax;
  for (int i = 0; i < 2 * employees; ++i) expected += 10 + i % 90;
  TDanPrijVyuct_obj s(paths.new_statement, paths.edited_statement);
  if (s.Load() != kTaxRead || s.ColumnSum(2) != expected)
    state.SkipWithError("the statement's column 2 differs from the plain sum");
  const double per_run = total / static_cast<double>(state.iterations());
  state.counters["employees"] = employees;
  state.counters["cpu_ms"] = per_run * 1e3;
  state.counters["plain_cpu_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = per_run / plain_best;
  state.counters["peak_MB"] = peak;
  state.counters["peak_MB_over_start"] = over_start;
  d.reset();
  pel::records::FreeDfdFiles();
}
BENCHMARK(BM_TaxStatementFromPeriodFiles)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
