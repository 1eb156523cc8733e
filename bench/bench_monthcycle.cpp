// The month cycle of the main window on a company of 10,000 employees: the
// OUT preparation before the computation (the registry pass from IN into
// OUT) and the new month (the registry pass into the next IN, with the
// bank and fund tables, the switch and the rollback machinery around it;
// the employees' initialisation passes at once with argument 0 and is the
// program's own, every master record prepared and written, with 1).
// Each iteration also copies the same period data folder with plain
// std::filesystem::copy_file into a scratch folder; x_plain is the
// operation's time over that copy's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/engine/ArchiveMove.h"
#include "mainwindow/engine/ComputationRun.h"
#include "mainwindow/engine/NewMonth.h"
#include "mainwindow/engine/NewMonthInit.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/calendar/RocKal.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"
#include "samples/sample_users.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kEmployees = 10000;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The company once for all benchmarks: IN of January with its files.
struct Company {
  Company() {
    run = std::make_unique<pel::samples::RunFixture>(pel::samples::RunOptions{.month = 1});
    std::vector<pel::samples::RunEmployee> employees;
    for (int i = 0; i < kEmployees; ++i) {
      pel::samples::RunEmployee e;
      e.id = 100 + i;
      e.personal_number = 1 + i;
      e.name_key = "ZAMESTNANEC " + std::to_string(i);
      e.basic_wage = 30000 + i;
      employees.push_back(e);
    }
    sp().SetPeriod(1, 1);
    run->write_period_files(employees);
    for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZMZ.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
      std::ofstream(run->data_dir() + name, std::ios::binary);
    (void)pel::records::TRocKalData_obj::Create(2026, true, run->data_dir() + "MZ_RKAL.DTA");
    sp().EnsurePayrollLockFiles();
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    pel::samples::WriteRights(sp(), {{.user = pel::samples::kRunUserId, .rights = -1, .task = 15}});
    (void)pel::params::LoadLoggedInUser(15);
    in_dir = sp().GetPeriodDataDir(0);
    scratch = run->company().root() + "scratch/";
  }
  static pel::base::TParamSpust_obj& sp() { return pel::base::StartParams(); }
  // The plain baseline: every file of the IN data folder copied once.
  // `cpu` (when given) gets the copy's CPU time.
  double plain_copy(double* cpu = nullptr) const {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const auto start = Clock::now();
    const double cpu0 = pel::bench::CpuSeconds();
    for (const auto& e : fs::directory_iterator(in_dir))
      fs::copy_file(e.path(), scratch + e.path().filename().string());
    if (cpu != nullptr) *cpu = pel::bench::CpuSeconds() - cpu0;
    return seconds_since(start);
  }

  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<pel::samples::RunFixture> run;
  std::string in_dir, scratch;
};

Company& company() {
  static Company c;
  return c;
}

void BM_OutPreparation(benchmark::State& state) {
  Company& c = company();
  pel::base::TParamSpust_obj out(Company::sp());
  out.SetPeriod(1, 2);
  double op = 0, plain = 0;
  for (auto _ : state) {
    fs::remove_all(out.GetPeriodDataDir(0));
    const auto start = Clock::now();
    const std::uint8_t r = pel::mainwindow::PrepareOutFolders(Company::sp(), out);
    const double t = seconds_since(start);
    if (r != 0) state.SkipWithError("OUT preparation failed");
    state.SetIterationTime(t);
    op += t;
    plain += c.plain_copy();
  }
  state.counters["x_plain"] = plain > 0 ? op / plain : 0;
}
BENCHMARK(BM_OutPreparation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NewMonth(benchmark::State& state) {
  Company& c = company();
  pel::base::TParamSpust_obj in(Company::sp());
  pel::base::TParamSpust_obj out(in);
  out.SetPeriod(1, 2);
  fs::remove_all(out.GetPeriodDataDir(0));
  (void)pel::mainwindow::PrepareOutFolders(in, out);
  // The computed month with its reports, as the console and the report sets leave it.
  {
    std::fstream f(out.GetParamFilePath(), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(pel::params::mzparam::VYPOCETMEZD.file_offset);
    f.put(1);
    f.seekp(pel::params::mzparam::VYTVORENISESTAVVYUCTOVANI.file_offset);
    f.put(1);
  }
  pel::mainwindow::TNewMonthSteps steps;
  steps.confirm = [] { return true; };
  steps.backup = [](int) { return true; };
  if (state.range(0) == 0)
    steps.initialise = [](bool) { return true; };
  else
    steps.initialise = [](bool december) { return pel::mainwindow::InitNewMonthData(december); };
  double op = 0, plain = 0;
  for (auto _ : state) {
    (void)pel::base::SetStartParams(std::make_unique<pel::base::TParamSpust_obj>(out));
    pel::base::TParamSpust_obj next(out);
    next.SetPeriod(2, 1);
    fs::remove_all(next.GetMonthDir(true));
    const auto start = Clock::now();
    if (!pel::mainwindow::StartNewMonth(steps)) state.SkipWithError("new month failed");
    const double t = seconds_since(start);
    state.SetIterationTime(t);
    op += t;
    plain += c.plain_copy();
  }
  (void)pel::base::SetStartParams(std::make_unique<pel::base::TParamSpust_obj>(in));
  state.counters["x_plain"] = plain > 0 ? op / plain : 0;
}
BENCHMARK(BM_NewMonth)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Every file of the folder flushed to the disk.
void flush_files_of(const std::string& folder) {
  for (const auto& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    (void)::fsync(fd);
    ::close(fd);
  }
}

// Runs last: it changes the company's IN, which it puts back before each
// iteration from a copy made once.
void BM_ArchiveMove(benchmark::State& state) {
  Company& c = company();
  pel::base::TParamSpust_obj& sp = Company::sp();
  const std::string personal = sp.GetModuleDataDir(2);
  fs::create_directories(personal);
  {
    std::ofstream pers(personal + "WP_KMEN.DTA", std::ios::binary);
    std::ofstream uzd(personal + "WP_UZD.DTA", std::ios::binary);
    std::string p(3000, '\0'), u(10044, '\0');
    pers << p;
    uzd << u;
    for (int i = 0; i < kEmployees; ++i) {
      const std::int32_t id = 100 + i;
      std::memcpy(p.data(), &id, 4);
      std::memcpy(u.data() + u.size() - 4, &id, 4);
      pers << p;
      uzd << u;
    }
  }
  // Every employee with his block of monthly items, as entering him writes it.
  fs::resize_file(c.in_dir + "MZ_MESP.DTA", 29 + static_cast<std::uintmax_t>(kEmployees) * 1914);
  {
    (void)pel::params::CompanyParams();
    pel::master::TExtObjectListKmen list;
    (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
    for (int i = 0; i < list.Count(); ++i) {
      pel::master::Type_Kmen_obj* e = list.RecordAt(i);
      e->m().set_i32(pel::master::kmen::PPOS, e->FPos());
      if (i % 10 == 0) e->m().set_u8(pel::master::kmen::EINDIKACEZRUSENEVETY, 1);
    }
    if (!list.SaveAll()) state.SkipWithError("master file not prepared");
    pel::params::ResetCompanyParams();
  }
  const std::string saved = c.run->company().root() + "saved/";
  fs::remove_all(saved);
  fs::create_directories(saved + "data");
  fs::create_directories(saved + "personal");
  fs::copy(c.in_dir, saved + "data", fs::copy_options::recursive);
  fs::copy(personal, saved + "personal", fs::copy_options::recursive);
  pel::mainwindow::TArchiveMoveSteps steps;
  steps.choose_employees = [](pel::master::TExtObjectListKmen&, const std::vector<std::int32_t>& candidates) {
    return std::optional<std::vector<std::int32_t>>(candidates);
  };
  auto& dialogs = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  double op = 0, plain = 0, op_cpu = 0, plain_cpu = 0, peak = 0, resident_before = 0;
  for (auto _ : state) {
    fs::remove_all(c.in_dir);
    fs::remove_all(personal);
    fs::remove_all(sp.GetArchiveDir());
    fs::remove_all(sp.GetPersonnelArchiveDir());
    fs::copy(saved + "data", c.in_dir, fs::copy_options::recursive);
    fs::copy(saved + "personal", personal, fs::copy_options::recursive);
    // The month's files as a company has them: on the disk, not still
    // waiting in memory from the copy above, whose writing is no part of
    // the move.
    flush_files_of(c.in_dir);
    flush_files_of(personal);
    dialogs.clear();
    dialogs.queue_answer(platform::Answer::Yes);
    pel::bench::ResetPeak();
    resident_before = std::max(resident_before, pel::bench::ResidentMegabytes());
    const auto start = Clock::now();
    const double cpu0 = pel::bench::CpuSeconds();
    if (!pel::mainwindow::MoveCancelledToArchive(steps)) {
      static std::string told;
      told = "archive move failed: " + dialogs.texts();
      state.SkipWithError(told.c_str());
    }
    const double t = seconds_since(start);
    op_cpu += pel::bench::CpuSeconds() - cpu0;
    peak = std::max(peak, pel::bench::PeakMegabytes());
    state.SetIterationTime(t);
    op += t;
    double copy_cpu = 0;
    plain += c.plain_copy(&copy_cpu);
    plain_cpu += copy_cpu;
  }
  state.counters["x_plain"] = plain > 0 ? op / plain : 0;
  // CPU time of the process, which the machine's load does not stretch.
  state.counters["x_plain_cpu"] = plain_cpu > 0 ? op_cpu / plain_cpu : 0;
  // The move's own peak resident memory (the most of its runs; the
  // company's set-up above is not in it), and what was resident as it began.
  state.counters["peak_MB"] = peak;
  state.counters["resident_MB_before"] = resident_before;
}
BENCHMARK(BM_ArchiveMove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
