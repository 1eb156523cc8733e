// The form payslip of 10,000 employees of a March period on disk (the
// master file and the wage-list file with the March sheets): the run reads
// the employees as the product does, the payslip view computes all its
// columns (wage-sheet sums, holiday balance, levies), the engine lays out
// one payslip a page and the job stores each page as a data-set member
// (what the e-mail distribution sends). Three reads are measured: "blocks:1"
// is the run without a selection list (a first pass over the files keeps
// who passes, then the payslips read their employees a block at a time),
// "blocks:2" the run with one as the program runs it (the first pass also
// keeps the items the list shows of each who passes, everybody is chosen,
// then the blocks as before), "blocks:3" the distribution screen's run
// over its rows (every second employee, by ID, read a block at a time into
// the run's own view; before, the screen's view held the company and the
// run loaded the rows' wage sheets into it, as "blocks:0" holds them),
// and "blocks:0" the run with one as it ran
// before (every employee loaded whole with his wage sheets of months 1 up
// to March, the processing month, the wage-list file copied into memory
// whole, and the list narrowed to who passes). Figures: time per 1,000 payslips (the read of
// the employees included; load_ms the part before the first page), the
// ratio against a plain baseline measured in the same run (the same figures
// read from the same wage sheets by pread() and formatted with snprintf)
// and the peak memory of the run alone (peak_MB_run: from the files to the
// finished set, without the fixture's writing of the files before it;
// held_MB_start what the process held as the run began, which a benchmark
// before it in the same process may leave behind, and peak_MB_own the
// peak above it: run one variant a process for figures to compare);
// the payslips are stored as the program stores them: their members
// spooled in the program's temporary folder as the run makes them, then
// the set saved to its file as the distribution screen saves it (file_MB
// the file; the time includes the save). The same form payslips saved as one PDF
// file by the run, and the plain-paper payslips three a page (their
// employees read a block at a time, "blocks:1", or loaded whole as before,
// "blocks:0"), are measured the same way, and so is the set the
// distribution screen holds after its run, held in memory or spooled, with
// its save and load. Each ratio is also
// given in CPU time of the process ("_cpu"), which a loaded machine
// distorts less than wall time.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <fcntl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/QjfMemberSet.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "reports/payslips/FormPayslip.h"
#include "reports/payslips/PlainPayslip.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"
#include "bench_plain.h"
#include "core/archive/raw_deflate.h"
#include "printtemplates/StoredReports.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

// The company's size: 10,000 employees unless PEL_BENCH_PAYSLIPS_N says
// otherwise (a second size shows whether a run's peak grows with it).
int EmployeesOfTheRun() {
  const char* n = std::getenv("PEL_BENCH_PAYSLIPS_N");
  const int given = n ? std::atoi(n) : 0;
  return given > 0 ? given : 10000;
}
const int kEmployees = EmployeesOfTheRun();
constexpr int kMonth = 3;
const char* kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý"};

using bench::PeakMegabytes;

// The resident size of the process now.
double ResidentMegabytes() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Where the plain baseline finds a March wage sheet's figures: the month's
// block in the record and, in the block, the amounts and the deductions.
constexpr std::size_t kMonthBlock = 1682;
constexpr std::size_t kMonthAt = 4 + (kMonth - 1) * kMonthBlock;
constexpr std::size_t kAmountAt = 362, kDeductionAt = 1082;
constexpr auto kSheetBytes = static_cast<std::size_t>(payrolldata::kWageListDRecordLength);

std::string Name(int i) { return std::string(kSurnames[(i * 31) % 8]) + " " + std::to_string(i); }

// A March wage sheet: salary, premium, insurance bases and levies, the
// deductions, the hours and the days.
payrolldata::TWageListDRecord Sheet(std::int32_t id, int salary) {
  payrolldata::TWageListDRecord r{};
  namespace mzlmes = payrolldata::mzlmes;
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, kMonth));
  auto amount = [&](int n, std::int32_t v) { b.set(mzlmes::SKUP1, n, v); };
  auto deduction = [&](int n, std::int32_t v) { b.set(mzlmes::SKUP3, n, v); };
  auto hours = [&](int n, std::int32_t v) { b.set(mzlmes::SKUP2, n, v); };
  amount(10, salary);
  amount(31, salary / 10);
  amount(7, salary * 3 / 4);
  deduction(18, salary * 71 / 1000);
  deduction(19, salary * 45 / 1000);
  deduction(23, salary * 15 / 100);
  hours(36, 16800);
  hours(9, 800);
  return r;
}

// The March period on disk: the company parameters, the master file and
// the wage-list file of the employees.
struct Data {
  std::unique_ptr<testsupport::PeriodFilesFixture> period;
  std::string folder;  // the period's data folder
  std::string sheets;  // the wage-list file
};

Data Build() {
  Data d;
  d.period = std::make_unique<testsupport::PeriodFilesFixture>(testsupport::PeriodOptions{.month = kMonth});
  d.period->WriteParam();
  base::StartParams().EnsureParamLockFile();
  (void)params::SetCompanyParams(params::TParam::Create(d.period->path("MZ_PARAM.DTA")));
  d.folder = d.period->data_dir();
  d.sheets = base::StartParams().GetWageListFilePath(false);
  {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(d.sheets, 1);
    (void)s->WriteFileLabel('L', false);
    for (int i = 0; i < kEmployees; ++i) (void)s->WriteRecord(Sheet(i + 1, 18000 + (i * 7919) % 60000), i + 1);
  }
  const bool locking = base::IsNetworkLockingOn();
  base::SetNetworkLockingOn(false);
  {
    auto s = master::TKmenStream::CreateNew(base::StartParams().GetMasterFilePath(), 1);
    (void)s->WriteFileLabel('K', false);
    (void)s->Companion()->WriteFileLabel('K', false);
    for (int i = 0; i < kEmployees; ++i) {
      master::Type_Kmen_obj k;
      k.m().set_i32(kmen::ID_ZAM, i + 1);
      k.m().set_i32(kmen::OSCIS, 1000 + i);
      k.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k.m().set_text(kmen::PRIJMENI, Name(i));
      (void)k.SetItemByKey("Y1a", std::to_string(1000 + i));
      (void)k.SetItemByCode(2, 0, std::to_string(100000 + i));  // the payslip group's key
      (void)k.SetItemByKey("Y1b", std::to_string(1 + i % 50));
      (void)k.SetItemByKey("Y12a", std::to_string(18000 + (i * 7919) % 60000));
      k.m().set_i16(kmen::SKUTUVAZEK, 4000);  // the actual week the payslip prints
      (void)k.SetItemByCode(1627, 0, "16000");
      (void)s->WriteRecord(k.Image(), false);
    }
  }
  base::SetNetworkLockingOn(locking);
  const std::string master_file = base::StartParams().GetMasterFilePath();
  for (const std::string& p : {master_file, master::TKmenStream::CompanionPathOf(master_file), d.sheets})
    bench::CacheAsReadFromDisk(p);
  return d;
}

void Free(Data& d) {
  params::ResetCompanyParams();
  d.period.reset();
}

// The run's employees read from the period's files as the run reads them:
// a block at a time (1), the same after everybody is chosen from the items
// the selection list shows (2), or all of them whole with the list
// narrowed to who passes (0); the distribution screen's run over
// its rows (every second employee) a block at a time (3). False when nobody was found.
bool ReadEmployees(reports::VlFTTableIndexFilter& view, int read) {
  view.Month = kMonth;
  view.Year = 2026;
  if (read != 0) {
    std::vector<reports::TPayslipBlockRow> rows;
    bool holiday_2020 = false;
    // The items of the list's own columns of the payslip run.
    std::unique_ptr<tableview::TEmployeeChoiceRows> offer;
    if (read == 2)
      offer = std::make_unique<tableview::TEmployeeChoiceRows>(std::vector<std::string>{
          "Y1b", "Y1a", "Jmeno", "Y1e", "YNarozenRev", "Y2abc", "Y10d", "Y1f"});
    // The distribution screen's rows: every second employee, named by ID
    // in the order the screen holds them.
    std::unique_ptr<reports::TListedEmployees> listed;
    if (read == 3) {
      std::vector<std::int32_t> ids;
      for (int i = 0; i < kEmployees; i += 2) ids.push_back(i + 1);
      listed = std::make_unique<reports::TListedEmployees>(ids);
    }
    if (!reports::FindPayslipEmployees(view, kMonth, rows, holiday_2020, offer.get(), listed.get()) || rows.empty())
      return false;
    if (offer) {
      std::vector<std::string> everybody;
      for (int r = 0; r < offer->Count(); ++r)
        everybody.push_back(std::to_string(static_cast<long long>(std::llround(offer->Row(r).values[1]))));
      if (!offer->ChooseByKey(everybody, "Y1a") || offer->Chosen.size() != rows.size()) return false;
      std::vector<reports::TPayslipBlockRow> chosen;
      for (int r : offer->Chosen) chosen.push_back(rows[static_cast<std::size_t>(r)]);
      rows = std::move(chosen);
    }
    view.ReadRowsInBlocks(std::move(rows), reports::PayslipBlockSize(), kMonth, listed != nullptr);
    return true;
  }
  view.NaplnData_Kmen_MzlPol({}, {}, 1, kMonth, 1, false, false, false, false);
  if (!view.EOLKmen) return false;
  view.AktIndexOL = view.EOLKmen->CreateFilteredIndexList([](core::TObject* item, int) {
    return reports::PayslipEmployeeTest(static_cast<master::Type_Kmen_obj*>(item));
  });
  return view.RowCount(view.AktIndexOL) > 0;
}

// The run's peak starts from what the process holds now: what the fixture
// freed (the wage-list file it wrote, held whole by its stream) is given
// back to the system first, so that it is not counted as the run's.
void RunPeakFromHere() {
  (void)malloc_trim(0);
  bench::ResetPeak();
}

// With PEL_BENCH_PAYSLIPS_INFLATED naming a file, the members of a stored
// set are read back from its file and written there inflated, one after
// the other, so that two builds' sets can be compared by their digest (the
// last benchmark that stores a set writes it: filter to the one wanted).
// With PEL_BENCH_PAYSLIPS_SET naming a file, the set's file itself is
// copied there, to compare two builds' files byte for byte.
void WriteInflatedMembers(const std::string& set_file) {
  if (const char* keep = std::getenv("PEL_BENCH_PAYSLIPS_SET"); keep != nullptr && *keep != 0) {
    std::error_code ec;
    std::filesystem::copy_file(set_file, keep, std::filesystem::copy_options::overwrite_existing, ec);
  }
  const char* target = std::getenv("PEL_BENCH_PAYSLIPS_INFLATED");
  if (target == nullptr || *target == 0) return;
  printtemplates::TQJFFileSetObject set;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!set.LoadFromFile(set_file, false)) return;
  for (int m = 0; m < set.StreamCount(); ++m) {
    const printtemplates::TByteStream* member = set.GetStream(m);
    const std::vector<std::uint8_t> page = core::InflateRaw(member->data(), member->size(), std::size_t{1} << 30);
    out.write(reinterpret_cast<const char*>(page.data()), static_cast<std::streamsize>(page.size()));
  }
}

// The baseline: the same wage-sheet figures read from the wage-list file
// (each employee's March block by pread() into one buffer) and written as
// text lines with snprintf beside the names, held as plain strings. Best of
// three, in microseconds; 0 where the file is not as written. `step` 2
// takes every second employee, as the distribution screen's rows are: each
// run is set against the baseline of the same payslips.
double BaselineMicros(const std::string& sheets, double* cpu_micros = nullptr, int step = 1) {
  std::vector<std::string> names;
  names.reserve(kEmployees);
  for (int i = 0; i < kEmployees; ++i) names.push_back(Name(i));
  const int fd = ::open(sheets.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  std::vector<std::uint8_t> block(kMonthBlock);
  auto figure = [&](std::size_t at, int n) {
    std::int32_t v = 0;
    std::memcpy(&v, block.data() + at + 4 * static_cast<std::size_t>(n - 1), 4);
    return static_cast<long long>(v);
  };
  auto best = std::chrono::duration<double, std::micro>::max();
  double best_cpu = 1e300;
  for (int k = 0; k < 3; ++k) {
    const double c0 = bench::CpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    std::string out;
    char line[256];
    for (int r = 0; r < kEmployees; r += step) {
      const std::size_t record = static_cast<std::size_t>(r + 1) * kSheetBytes;
      const auto at = static_cast<off_t>(record + kMonthAt);
      if (::pread(fd, block.data(), kMonthBlock, at) != static_cast<ssize_t>(kMonthBlock)) {
        ::close(fd);
        return 0;
      }
      const long long gross = figure(kAmountAt, 10) + figure(kAmountAt, 31);
      const long long social = figure(kDeductionAt, 18), health = figure(kDeductionAt, 19),
                      tax = figure(kDeductionAt, 23);
      std::snprintf(line, sizeof line, "%d %-30s %10lld %8lld %8lld %8lld %10lld\r\n", r + 1,
                    names[static_cast<std::size_t>(r)].c_str(), gross, social, health, tax,
                    gross - social - health - tax);
      out += line;
    }
    benchmark::DoNotOptimize(out);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
    best_cpu = std::min(best_cpu, (bench::CpuSeconds() - c0) * 1e6);
  }
  ::close(fd);
  if (cpu_micros) *cpu_micros = best_cpu;
  return best.count();
}

// The payslips stored as the program stores them: into a set of the kind
// the programs' factory makes, its members spooled in the program's
// temporary folder as the run makes them (as the distribution screen's
// stored run has it), then saved to its file as the screen saves the set
// it took over. `members` the set's members; false when the run, the spool
// or the save failed.
bool StoreAndSave(printtemplates::TExtKovraSes& job, const std::string& file, int& members) {
  auto made = std::make_unique<printtemplates::TQjfMemberSet>();
  printtemplates::TQJFFileSetObject& stored = made->FileSet();
  if (!stored.SpoolMembers(printtemplates::ProgramTempFolder())) return false;
  std::unique_ptr<printtemplates::IReportMemberSet> set = std::move(made);
  if (!reports::StorePayslips(job, set, 0) || !set || !stored.SpoolError().empty()) return false;
  members = stored.StreamCount();
  return stored.SaveToFileViaTemp(file, false);
}

// The form payslip job over the run's view, as the run prepares it.
auto FormPayslipJob(reports::VlFTTableIndexFilter& view, const Data& d) {
  view.EnsureLevyLists(1);
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPayslipLayout, view);
  job->SetOutputFile(d.folder + "/vyplatni.pts");
  job->BeginProgress("Výplatní lístek do formuláře", 300);
  reports::PreparePayslipJob(*job, "");
  return job;
}

void BM_FormPayslipsIntoDataSet(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const int blocks = static_cast<int>(state.range(0));
  Data d = Build();
  reports::SetPayslipRunSettings(2, 0, false);
  double baseline_cpu = 0;
  const double baseline = BaselineMicros(d.sheets, &baseline_cpu, blocks == 3 ? 2 : 1);
  if (baseline <= 0) state.SkipWithError("the wage-list file is not as written");
  double total = 0, total_cpu = 0, load = 0;
  std::size_t members = 0;
  std::uintmax_t file_bytes = 0;
  const double fixture_peak = PeakMegabytes();
  RunPeakFromHere();
  const double held = ResidentMegabytes();
  for (auto _ : state) {
    const double c0 = bench::CpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    reports::VlFTTableIndexFilter view;
    if (!ReadEmployees(view, blocks)) state.SkipWithError("nobody was read");
    load += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    auto job = FormPayslipJob(view, d);
    int stored = 0;
    if (!StoreAndSave(*job, d.folder + "/vyplatni.qjf", stored))
      state.SkipWithError("the data set was not written");
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    total_cpu += (bench::CpuSeconds() - c0) * 1e6;
    members = static_cast<std::size_t>(stored);
    std::error_code ec;
    file_bytes = std::filesystem::file_size(d.folder + "/vyplatni.qjf", ec);
  }
  const std::size_t expected = static_cast<std::size_t>(blocks == 3 ? (kEmployees + 1) / 2 : kEmployees);
  if (members != expected) state.SkipWithError("not every employee has a payslip");
  WriteInflatedMembers(d.folder + "/vyplatni.qjf");
  const double n = static_cast<double>(state.iterations());
  const double per_run = total / n;
  state.counters["file_MB"] = static_cast<double>(file_bytes) / 1e6;
  state.counters["members"] = static_cast<double>(members);
  state.counters["load_ms"] = load / n / 1000.0;
  state.counters["ms_per_1000"] = per_run / 1000.0 / (kEmployees / 1000.0);
  state.counters["x_baseline"] = per_run / baseline;
  state.counters["x_baseline_cpu"] = total_cpu / n / baseline_cpu;
  state.counters["cpu_ms_per_1000"] = total_cpu / n / 1000.0 / (kEmployees / 1000.0);
  state.counters["held_MB_start"] = held;
  state.counters["peak_MB_run"] = PeakMegabytes();
  state.counters["peak_MB_own"] = PeakMegabytes() - held;
  state.counters["peak_MB_total"] = std::max(fixture_peak, PeakMegabytes());
  Free(d);
  records::FreeDfdFiles();
}
BENCHMARK(BM_FormPayslipsIntoDataSet)->ArgName("blocks")->Arg(1)->Arg(2)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// The deflate of the form payslips' data set, the suite's own coder beside
// the library it stands over, on the pages of the job's set (blocks:1, run
// once and timed as above: job_cpu_ms_per_1000), read back from its file
// and inflated. Pages: the own series (codes made once, kept stretches
// copied as codes) against igzip packing each page alone at the same
// fastest level; the set's file: the own coding of the packed pages'
// repeats (WritePacked) against igzip's stream at the file's level over
// the same packed pages. CPU time, best of three; sizes in MB beside them.
// "job_x_library" is what the job would take with the library's packing of
// both over what it takes. The job's writer also tells the series the
// stretches it copied from the page before, which this run does not (the
// series finds them itself), so the own pages' time here is an upper bound.
void BM_PayslipDeflateWays(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  Data d = Build();
  reports::SetPayslipRunSettings(2, 0, false);
  const std::string file = d.folder + "/vyplatni.qjf";
  const double c0 = bench::CpuSeconds();
  {
    reports::VlFTTableIndexFilter view;
    if (!ReadEmployees(view, 1)) state.SkipWithError("nobody was read");
    auto job = FormPayslipJob(view, d);
    int stored = 0;
    if (!StoreAndSave(*job, file, stored)) state.SkipWithError("the data set was not written");
  }
  const double job_cpu = bench::CpuSeconds() - c0;
  std::vector<std::shared_ptr<const std::string>> pages;
  {
    printtemplates::TQJFFileSetObject set;
    if (!set.LoadFromFile(file, false)) state.SkipWithError("the data set was not read");
    for (int m = 0; m < set.StreamCount(); ++m) {
      const printtemplates::TByteStream* member = set.GetStream(m);
      const std::vector<std::uint8_t> page = core::InflateRaw(member->data(), member->size());
      pages.push_back(std::make_shared<const std::string>(page.begin(), page.end()));
    }
  }
  auto best_cpu = [](auto&& work) {
    double best = 1e300;
    for (int k = 0; k < 3; ++k) {
      const double t0 = bench::CpuSeconds();
      work();
      best = std::min(best, bench::CpuSeconds() - t0);
    }
    return best;
  };
  auto megabytes = [](const std::vector<std::string>& packed) {
    double size = 0;
    for (const std::string& p : packed) size += static_cast<double>(p.size());
    return size / 1e6;
  };
  std::vector<std::string> own(pages.size()), library(pages.size());
  double own_pages = 0, library_pages = 0, own_file = 0, library_file = 0;
  double own_file_mb = 0, library_file_mb = 0;
  auto file_of = [&](const std::vector<std::string>& packed, bool as_packed, double& mb) {
    std::size_t bytes = 0;
    core::TRawDeflateStream stream(printtemplates::kQjfSavedSetLevel, [&](const std::uint8_t*, std::size_t size) {
      bytes += size;
      return true;
    });
    bool ok = true;
    for (const std::string& p : packed) {
      const auto* at = reinterpret_cast<const std::uint8_t*>(p.data());
      ok = ok && (as_packed ? stream.WritePacked(at, p.size()) : stream.Write(at, p.size()));
    }
    ok = ok && stream.Finish();
    mb = static_cast<double>(bytes) / 1e6;
    return ok;
  };
  for (auto _ : state) {
    own_pages = best_cpu([&] {
      core::TRawDeflateSeries series(core::TRawDeflateSeries::TUse::Joined);
      for (std::size_t i = 0; i < pages.size(); ++i) series.PackInto(pages[i], own[i]);
    });
    library_pages = best_cpu([&] {
      for (std::size_t i = 0; i < pages.size(); ++i)
        core::DeflateRawInto(reinterpret_cast<const std::uint8_t*>(pages[i]->data()), pages[i]->size(), 1,
                             library[i]);
    });
    bool ok = true;
    own_file = best_cpu([&] { ok = ok && file_of(own, true, own_file_mb); });
    library_file = best_cpu([&] { ok = ok && file_of(library, false, library_file_mb); });
    if (!ok) state.SkipWithError("a set's stream was not written");
    state.SetIterationTime(job_cpu);
  }
  const double per_1000 = 1e6 / static_cast<double>(kEmployees);  // ms per 1,000 from seconds
  state.counters["members"] = static_cast<double>(pages.size());
  state.counters["job_cpu_ms_per_1000"] = job_cpu * per_1000;
  state.counters["own_pages_ms_per_1000"] = own_pages * per_1000;
  state.counters["igzip_pages_ms_per_1000"] = library_pages * per_1000;
  state.counters["own_file_ms_per_1000"] = own_file * per_1000;
  state.counters["igzip_file_ms_per_1000"] = library_file * per_1000;
  state.counters["own_pages_MB"] = megabytes(own);
  state.counters["igzip_pages_MB"] = megabytes(library);
  state.counters["own_file_MB"] = own_file_mb;
  state.counters["igzip_file_MB"] = library_file_mb;
  state.counters["x_library_pages"] = library_pages / own_pages;
  state.counters["x_library_file"] = library_file / own_file;
  state.counters["job_x_library"] = (job_cpu + library_pages - own_pages + library_file - own_file) / job_cpu;
  Free(d);
  records::FreeDfdFiles();
}
BENCHMARK(BM_PayslipDeflateWays)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The distribution screen's output of its rows (every second employee,
// read a block at a time as the screen's run reads them, "blocks:3"
// above): the run stores the payslips into the set the screen then holds,
// in memory as before ("spooled:0") or in a spool in the program's
// temporary folder ("spooled:1"); the screen saves it to its file (as after
// each send) and loads it again (as on opening an output). Figures: the
// run's time per 1,000 payslips (of the company) with its ratios and its
// peak above what the process held as it began (peak_MB_run); held_MB_set
// what the process holds more with the set after the run; save_ms and
// load_ms with their own peaks above what was held before each
// (peak_MB_save, peak_MB_load) and their CPU time (save_cpu_ms,
// load_cpu_ms, which a loaded machine does not stretch); file_MB the saved
// file.
void BM_DistributionScreenSet(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const bool spooled = state.range(0) != 0;
  Data d = Build();
  reports::SetPayslipRunSettings(2, 0, false);
  double baseline_cpu = 0;
  const double baseline = BaselineMicros(d.sheets, &baseline_cpu, 2);
  if (baseline <= 0) state.SkipWithError("the wage-list file is not as written");
  const std::string file = d.folder + "/001_0326.LEF";
  double run_us = 0, run_cpu = 0, save_ms = 0, load_ms = 0, save_cpu_ms = 0, load_cpu_ms = 0;
  double run_peak = 0, held_set = 0, save_peak = 0, load_peak = 0, process_peak = 0;
  int members = 0;
  std::uintmax_t file_bytes = 0;
  const double fixture_peak = PeakMegabytes();
  RunPeakFromHere();
  const double held = ResidentMegabytes();
  for (auto _ : state) {
    printtemplates::TQJFFileSetObject screen_set;  // what the screen holds after the run
    {
      const double c0 = bench::CpuSeconds();
      const auto t0 = std::chrono::steady_clock::now();
      reports::VlFTTableIndexFilter view;
      if (!ReadEmployees(view, 3)) state.SkipWithError("nobody was read");
      auto job = FormPayslipJob(view, d);
      auto made = std::make_unique<printtemplates::TQjfMemberSet>();
      printtemplates::TQjfMemberSet& stored = *made;
      std::string why;
      if (spooled && !stored.FileSet().SpoolMembers(printtemplates::ProgramTempFolder(), &why))
        state.SkipWithError(("no spool: " + why).c_str());
      std::unique_ptr<printtemplates::IReportMemberSet> set = std::move(made);
      if (!reports::StorePayslips(*job, set, 0) || !set || !stored.FileSet().SpoolError().empty())
        state.SkipWithError("the data set was not stored");
      else
        screen_set = std::move(stored.FileSet());
      run_us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      run_cpu += (bench::CpuSeconds() - c0) * 1e6;
    }
    run_peak = std::max(run_peak, PeakMegabytes() - held);
    (void)malloc_trim(0);
    const double with_set = ResidentMegabytes();
    held_set = with_set - held;
    members = screen_set.StreamCount();

    bench::ResetPeak();
    auto t1 = std::chrono::steady_clock::now();
    double c1 = bench::CpuSeconds();
    std::string error;
    if (!screen_set.SaveToFile(file, false, &error)) state.SkipWithError(("not saved: " + error).c_str());
    save_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
    save_cpu_ms = (bench::CpuSeconds() - c1) * 1e3;
    save_peak = PeakMegabytes() - with_set;
    process_peak = std::max({process_peak, held + run_peak, PeakMegabytes()});
    std::error_code ec;
    file_bytes = std::filesystem::file_size(file, ec);

    printtemplates::TQJFFileSetObject loaded;
    if (spooled && !loaded.SpoolMembers(printtemplates::ProgramTempFolder(), &error))
      state.SkipWithError(("no spool: " + error).c_str());
    (void)malloc_trim(0);
    const double before_load = ResidentMegabytes();
    bench::ResetPeak();
    t1 = std::chrono::steady_clock::now();
    c1 = bench::CpuSeconds();
    if (!loaded.LoadFromFile(file, false, &error) || loaded.StreamCount() != members)
      state.SkipWithError(("not loaded: " + error).c_str());
    load_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
    load_cpu_ms = (bench::CpuSeconds() - c1) * 1e3;
    load_peak = PeakMegabytes() - before_load;
    process_peak = std::max(process_peak, PeakMegabytes());
  }
  if (members != (kEmployees + 1) / 2) state.SkipWithError("not every row has a payslip");
  const double n = static_cast<double>(state.iterations());
  state.counters["members"] = members;
  state.counters["ms_per_1000"] = run_us / n / 1000.0 / (kEmployees / 1000.0);
  state.counters["x_baseline"] = run_us / n / baseline;
  state.counters["x_baseline_cpu"] = run_cpu / n / baseline_cpu;
  state.counters["held_MB_start"] = held;
  state.counters["peak_MB_run"] = run_peak;
  state.counters["held_MB_set"] = held_set;
  state.counters["save_ms"] = save_ms;
  state.counters["peak_MB_save"] = save_peak;
  state.counters["load_ms"] = load_ms;
  state.counters["save_cpu_ms"] = save_cpu_ms;
  state.counters["load_cpu_ms"] = load_cpu_ms;
  state.counters["peak_MB_load"] = load_peak;
  state.counters["file_MB"] = static_cast<double>(file_bytes) / 1e6;
  // The process's peak over the whole benchmark (the stages' peaks were
  // set back between them).
  state.counters["peak_MB"] = process_peak;
  state.counters["peak_MB_total"] = std::max(fixture_peak, process_peak);
  Free(d);
  records::FreeDfdFiles();
}
BENCHMARK(BM_DistributionScreenSet)->ArgName("spooled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same form payslips as one PDF file, saved by the run as it lays them
// out (time and peak as for the data set; the file's size beside them).
void BM_FormPayslipsAsPdf(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const int blocks = static_cast<int>(state.range(0));
  Data d = Build();
  reports::SetPayslipRunSettings(2, 0, false);
  double baseline_cpu = 0;
  const double baseline = BaselineMicros(d.sheets, &baseline_cpu);
  if (baseline <= 0) state.SkipWithError("the wage-list file is not as written");
  double total = 0, total_cpu = 0, load = 0;
  std::uintmax_t bytes = 0;
  const double fixture_peak = PeakMegabytes();
  RunPeakFromHere();
  const double held = ResidentMegabytes();
  for (auto _ : state) {
    const double c0 = bench::CpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    reports::VlFTTableIndexFilter view;
    if (!ReadEmployees(view, blocks)) state.SkipWithError("nobody was read");
    load += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    view.EnsureLevyLists(1);
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPayslipLayout, view);
    job->SetOutputFile(d.folder + "/vyplatni.pts");
    job->BeginProgress("Výplatní lístek do formuláře", 300);
    reports::PreparePayslipJob(*job, "");
    job->Report().EndPage = std::max(job->Report().EndPage, kEmployees + 1);
    if (job->Report().SavePdf(d.folder, "vyplatni.pdf") != reportengine::TSestError::seOK)
      state.SkipWithError("the PDF was not written");
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    total_cpu += (bench::CpuSeconds() - c0) * 1e6;
    std::error_code ec;
    bytes = std::filesystem::file_size(d.folder + "/vyplatni.pdf", ec);
  }
  // With PEL_BENCH_PAYSLIPS_PDF naming a file, the last PDF written is
  // copied there, so that two builds' files can be checked and compared.
  if (const char* keep = std::getenv("PEL_BENCH_PAYSLIPS_PDF"); keep != nullptr && *keep != 0) {
    std::error_code ec;
    std::filesystem::copy_file(d.folder + "/vyplatni.pdf", keep, std::filesystem::copy_options::overwrite_existing, ec);
  }
  const double n = static_cast<double>(state.iterations());
  const double per_run = total / n;
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["load_ms"] = load / n / 1000.0;
  state.counters["ms_per_1000"] = per_run / 1000.0 / (kEmployees / 1000.0);
  state.counters["x_baseline"] = per_run / baseline;
  state.counters["x_baseline_cpu"] = total_cpu / n / baseline_cpu;
  state.counters["held_MB_start"] = held;
  state.counters["peak_MB_run"] = PeakMegabytes();
  state.counters["peak_MB_own"] = PeakMegabytes() - held;
  state.counters["peak_MB_total"] = std::max(fixture_peak, PeakMegabytes());
  Free(d);
  records::FreeDfdFiles();
}
BENCHMARK(BM_FormPayslipsAsPdf)->ArgName("blocks")->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// The plain-paper payslips three a page (variant 4) of the same employees:
// the job writes every cell of each payslip's grid itself and the engine
// lays the payslips out three a sheet, each sheet drawn as a metafile and
// packed into a data set as the layout finishes it, then freed
// (render_ms_per_1000; sheets_MB the packed sheets); for the data set (the
// negated variant) each payslip is stored on its own page as a member
// (store_ms_per_1000; file_MB the set's file, saved as the program saves it). Each time covers the collection of the rows, the
// layout and the rendering or the store: the rendered run collects as a
// previewed one does (a first pass for the protocol, each payslip written
// again as it is laid out), the stored run in its one layout, so that
// neither holds the month's rows. held_MB_start is what the process
// holds as the run begins; peak_MB_render and peak_MB_store the peak of
// each stage; load_ms and peak_MB_loaded the first pass over the files
// (blocks:1) or the whole load (blocks:0), whose blocks are read by the
// stages themselves; blocks:2 is the run sorted by the option table's sort
// (payout place, then name), which loaded the company whole as blocks:0
// does: the first pass keeps only the sort's fields of each employee and
// the blocks are read in the sort's order (the names do not follow the
// file, so a block's employees lie scattered through it and each block
// reads its own records, not the span between them).
void BM_PlainPayslipsThreePerPageIntoDataSet(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const bool blocks = state.range(0) != 0;
  const bool sorted = state.range(0) == 2;
  Data d = Build();
  (void)malloc_trim(0);
  bench::ResetPeak();
  const double before = PeakMegabytes();
  const auto l0 = std::chrono::steady_clock::now();
  reports::VLTTableIndexFilter view;
  if (blocks) {
    std::vector<reports::TPayslipBlockRow> rows;
    reports::TPayslipSortKeys keys;
    // As the plain payslips' run looks at the employees who pass.
    reports::TPassingLook keep;
    keep.sort_name = sorted;
    keep.seen = [&](const reports::TPassingEmployee& e) {
      if (sorted) keys.Keep(e);
    };
    if (!reports::FindPassingEmployees(view, kMonth, rows, keep) || rows.size() != static_cast<std::size_t>(kEmployees))
      state.SkipWithError("the employees were not found");
    if (sorted) keys.Sort(rows);
    view.ReadRowsInBlocks(std::move(rows), reports::PayslipBlockSize(), kMonth);
  } else {
    view.NaplnData_Kmen_MzlPol({}, {}, 1, kMonth, 1, false, false, false, false);
    if (!view.EOLKmen || view.EOLKmen->Count() != kEmployees) state.SkipWithError("the employees were not read");
  }
  const double load_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - l0).count();
  const double loaded = PeakMegabytes();
  double baseline_cpu = 0;
  const double baseline = BaselineMicros(d.sheets, &baseline_cpu);
  if (baseline <= 0) state.SkipWithError("the wage-list file is not as written");
  double rendered_cpu = 0, stored_cpu = 0;
  std::size_t sheet_bytes = 0;
  std::uintmax_t file_bytes = 0;
  auto run = [&](int variant, std::size_t& count) {
    reports::DecidePlainPayslipSettings(variant);
    reports::PlainPayslipSettings().month = kMonth;
    reports::PlainPayslipSettings().year = 2026;
    reports::VLTKovraSes job(reports::BuildPlainPayslipLayout, view);
    job.SetOutputFile(d.folder + "/vyplatni_listky.pts");
    job.BeginProgress("Výplatní listky", 200);
    reports::DeclarePlainPayslipColumns(job);
    job.ProgressInitialized();
    job.BuildRowTable();
    const double c0 = bench::CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    // A rendered run keeps its rows as a preview does; a stored run lays
    // its payslips out once and collects them there.
    if (variant > 0) job.CollectRows(-1);
    else job.CollectRowsInTheLayout(-1);
    job.BuildLayout();
    job.PublishColumnNames();
    if (variant > 0) {
      job.Report().EndPage = std::max(job.Report().EndPage, kEmployees);
      std::unique_ptr<printtemplates::IReportMemberSet> sheets = printtemplates::NewQjfMemberSet();
      sheet_bytes = 0;
      // One string for every sheet: each is written over the one before.
      std::string metafile;
      const bool drawn = job.RenderPageByPage([&](const reportengine::TSestVystup& o, int page) {
        if (!o.WritePageMetafile(metafile, page, true)) return false;
        sheet_bytes += sheets->AddPackedMember(metafile);
        return true;
      });
      if (!drawn) state.SkipWithError("the sheets were not drawn");
      count = drawn ? static_cast<std::size_t>(job.Report().output->PageCount()) : 0;
    } else {
      int stored = 0;
      if (!StoreAndSave(job, d.folder + "/vyplatni_listky.qjf", stored))
        state.SkipWithError("the data set was not written");
      job.EndCollection();
      count = static_cast<std::size_t>(stored);
      std::error_code ec;
      file_bytes = std::filesystem::file_size(d.folder + "/vyplatni_listky.qjf", ec);
    }
    (variant > 0 ? rendered_cpu : stored_cpu) += (bench::CpuSeconds() - c0) * 1e6;
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  };
  double rendered = 0, stored = 0;
  std::size_t pages = 0, members = 0;
  const double fixture_peak = PeakMegabytes();
  RunPeakFromHere();
  // What the process holds when the run begins (the loaded employees and
  // their wage sheets), and each stage's own peak from what it was given.
  const double held = ResidentMegabytes();
  double render_peak = 0, store_peak = 0;
  for (auto _ : state) {
    rendered += run(4, pages);
    render_peak = std::max(render_peak, PeakMegabytes());
    // What the render stage freed (its set of sheets among it) goes back to
    // the system first, so that the store's peak is the store's own.
    RunPeakFromHere();
    stored += run(-4, members);
    store_peak = std::max(store_peak, PeakMegabytes());
  }
  WriteInflatedMembers(d.folder + "/vyplatni_listky.qjf");
  const double n = static_cast<double>(state.iterations());
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["members"] = static_cast<double>(members);
  state.counters["sheets_MB"] = static_cast<double>(sheet_bytes) / 1e6;
  state.counters["file_MB"] = static_cast<double>(file_bytes) / 1e6;
  state.counters["render_ms_per_1000"] = rendered / n / 1000.0 / (kEmployees / 1000.0);
  state.counters["store_ms_per_1000"] = stored / n / 1000.0 / (kEmployees / 1000.0);
  state.counters["store_cpu_ms_per_1000"] = stored_cpu / n / 1000.0 / (kEmployees / 1000.0);
  state.counters["x_baseline_render"] = rendered / n / baseline;
  state.counters["x_baseline_store"] = stored / n / baseline;
  state.counters["x_baseline_render_cpu"] = rendered_cpu / n / baseline_cpu;
  state.counters["x_baseline_store_cpu"] = stored_cpu / n / baseline_cpu;
  state.counters["load_ms"] = load_ms;
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["held_MB_start"] = held;
  state.counters["peak_MB_render"] = render_peak;
  state.counters["peak_MB_store"] = store_peak;
  state.counters["peak_MB_run"] = std::max(render_peak, store_peak);
  state.counters["peak_MB_total"] = std::max({fixture_peak, render_peak, store_peak});
  view.EOLKmen.reset();
  Free(d);
  records::FreeDfdFiles();
}
BENCHMARK(BM_PlainPayslipsThreePerPageIntoDataSet)->ArgName("blocks")->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
