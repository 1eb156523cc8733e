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

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/engine/ComputationRun.h"
#include "mainwindow/engine/NewMonth.h"
#include "mainwindow/engine/NewMonthInit.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "params/users/U_Uziv.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/calendar/RocKal.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/run_fixture.h"
#include "testsupport/fixtures/sample_users.h"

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
    run = std::make_unique<pel::testsupport::RunFixture>(pel::testsupport::RunOptions{.month = 1});
    std::vector<pel::testsupport::RunEmployee> employees;
    for (int i = 0; i < kEmployees; ++i) {
      pel::testsupport::RunEmployee e;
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
    pel::testsupport::WriteRights(sp(), {{.user = pel::testsupport::kRunUserId, .rights = -1, .task = 15}});
    (void)pel::params::LoadLoggedInUser(15);
    in_dir = sp().GetPeriodDataDir(0);
    scratch = run->company().root() + "scratch/";
  }
  static pel::params::TParamSpust_obj& sp() { return pel::params::StartParams(); }
  // The plain baseline: every file of the IN data folder copied once.
  double plain_copy() const {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const auto start = Clock::now();
    for (const auto& e : fs::directory_iterator(in_dir))
      fs::copy_file(e.path(), scratch + e.path().filename().string());
    return seconds_since(start);
  }

  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<pel::testsupport::RunFixture> run;
  std::string in_dir, scratch;
};

Company& company() {
  static Company c;
  return c;
}

void BM_OutPreparation(benchmark::State& state) {
  Company& c = company();
  pel::params::TParamSpust_obj out(Company::sp());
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
  pel::params::TParamSpust_obj in(Company::sp());
  pel::params::TParamSpust_obj out(in);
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
    (void)pel::params::SetStartParams(std::make_unique<pel::params::TParamSpust_obj>(out));
    pel::params::TParamSpust_obj next(out);
    next.SetPeriod(2, 1);
    fs::remove_all(next.GetMonthDir(true));
    const auto start = Clock::now();
    if (!pel::mainwindow::StartNewMonth(steps)) state.SkipWithError("new month failed");
    const double t = seconds_since(start);
    state.SetIterationTime(t);
    op += t;
    plain += c.plain_copy();
  }
  (void)pel::params::SetStartParams(std::make_unique<pel::params::TParamSpust_obj>(in));
  state.counters["x_plain"] = plain > 0 ? op / plain : 0;
}
BENCHMARK(BM_NewMonth)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
