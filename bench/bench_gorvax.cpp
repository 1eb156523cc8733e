// The checks of the month's input (action 223) and the pre-processing
// (action 224) and computation (action 225) of the largest
// company one run takes: the run refuses more than 1899 employees
// (TGorvaxLimitError), so a company of 10,000 is computed in runs of that
// size and the time is given per employee.  The company is laid out once by
// the run fixture; every iteration puts its files back as they were before
// 224 (outside the timing), then times 224 and 225, and in the same
// iteration reads every file of the period with plain read() and writes it
// into a scratch folder with plain write() (x_plain: 224 + 225 against the
// fastest of those), and the same with an fsync of each written file
// (x_plain_sync), which a run that is all or nothing cannot do without.
// The two actions are also timed as the payroll program runs them, two
// processes of the built console (BM_TwoConsoleProcesses), for the company
// in file order and for the same employees with their departments spread
// across the master file, which the computation's loop then goes through
// out of file order;
// PEL_BENCH_GORVAX_OUT=<folder> keeps the period's files after its first
// 224 and 225 there, to compare the output of two builds, and
// PEL_BENCH_GORVAX_OUT_LAST=<folder> after its last.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/WinConsole.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/process/process.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "vypoc/run/GorvaxProgram.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

namespace fs = std::filesystem;
using pel::samples::RunEmployee;
using pel::samples::RunFixture;

constexpr int kEmployees = 1899;

// spread_departments: the departments spread across the master file as a
// real company's are, whose records stand in the order they were entered;
// the computation's loop, which goes by department, then goes out of file
// order. Otherwise every employee is in department 1, in file order.
std::vector<RunEmployee> Company(bool spread_departments = false) {
  std::vector<RunEmployee> out;
  for (int i = 0; i < kEmployees; ++i) {
    RunEmployee e = RunFixture::three_employees()[static_cast<std::size_t>(i % 3)];
    e.id = 1000 + i;
    if (spread_departments) e.department = 1 + (i * 7 + i / 100) % 12;
    e.personal_number = i + 1;
    e.basic_wage += (i % 17) * 1000;
    e.social_insurance = 1;
    e.health_insurance = 2;
    e.declaration = i % 5 == 0 ? 0 : 1;
    if (i % 7 == 0) e.children = "12";
    out.push_back(e);
  }
  return out;
}

struct Setup {
  std::ostringstream console;
  std::unique_ptr<platform::ScopedDialogHost> host;
  RunFixture fixture;
  std::map<std::string, std::string> initial;

  explicit Setup(bool spread_departments = false) {
    pel::kontroly::ResetWinConsole();
    pel::kontroly::SetWinConsoleOutput(&console);
    pel::kontroly::SetKeyWaitSeconds(0);
    host = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    fixture.write_period_files(Company(spread_departments));
    fixture.write_wage_item_names();
    for (const auto& e : fs::directory_iterator(fixture.data_dir()))
      if (e.is_regular_file()) initial[e.path().string()] = Read(e.path().string());
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Restore() {
    for (const auto& e : fs::directory_iterator(fixture.data_dir()))
      if (e.is_regular_file() && initial.count(e.path().string()) == 0) fs::remove(e.path());
    for (const auto& [path, bytes] : initial) std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  int Run(const std::string& action) {
    pel::kontroly::TGorvaxApp app;
    pel::vypoc::RegisterComputationActions(app);
    const int code = app.Run({fixture.program_path(), fixture.period_code(), action}, fixture.program_path());
    pel::kontroly::ResetWinConsole();
    pel::kontroly::SetWinConsoleOutput(&console);
    console.str({});
    return code;
  }
};

using Clock = std::chrono::steady_clock;

// User and kernel CPU time of the process and its minor page faults (fresh
// pages handed to it), read together.
struct Usage {
  double user = 0, kernel = 0, faults = 0;
  static Usage Now() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {static_cast<double>(u.ru_utime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec) * 1e-6,
            static_cast<double>(u.ru_stime.tv_sec) + static_cast<double>(u.ru_stime.tv_usec) * 1e-6,
            static_cast<double>(u.ru_minflt)};
  }
  Usage operator-(const Usage& o) const { return {user - o.user, kernel - o.kernel, faults - o.faults}; }
  Usage& operator+=(const Usage& o) {
    user += o.user;
    kernel += o.kernel;
    faults += o.faults;
    return *this;
  }
};

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Every file of the period folder read whole with read() and written with
// write() into a scratch folder; with `sync`, each written file is flushed.
bool PlainReadWrite(const std::string& data_dir, const std::string& scratch, std::vector<char>& buffer, bool sync) {
  for (const auto& e : fs::directory_iterator(data_dir)) {
    if (!e.is_regular_file()) continue;
    const int in = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const auto size = static_cast<std::size_t>(e.file_size());
    if (buffer.size() < size) buffer.resize(size);
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(in, buffer.data() + got, size - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(in);
    const std::string target = scratch + "/" + e.path().filename().string();
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return false;
    std::size_t put = 0;
    while (put < got) {
      const ssize_t n = ::write(out, buffer.data() + put, got - put);
      if (n <= 0) break;
      put += static_cast<std::size_t>(n);
    }
    if (sync) (void)::fsync(out);
    ::close(out);
    if (put != got) return false;
  }
  return true;
}

// The fastest plain copies of an iteration's period files: without and
// with a flush of each file, the first also in CPU time and rusage.
struct PlainBest {
  double wall = 1e9, cpu = 1e9, sync = 1e9;
  Usage usage;
  bool Measure(const std::string& data_dir, const std::string& scratch, std::vector<char>& buffer) {
    auto t0 = Clock::now();
    const Usage q0 = Usage::Now();
    const double p0 = pel::bench::CpuSeconds();
    if (!PlainReadWrite(data_dir, scratch, buffer, false)) return false;
    cpu = std::min(cpu, pel::bench::CpuSeconds() - p0);
    usage += Usage::Now() - q0;
    wall = std::min(wall, SecondsSince(t0));
    t0 = Clock::now();
    if (!PlainReadWrite(data_dir, scratch, buffer, true)) return false;
    sync = std::min(sync, SecondsSince(t0));
    return true;
  }
};

void BM_PreprocessingAndComputation(benchmark::State& state) {
  Setup setup;
  const std::string scratch = setup.fixture.data_dir() + "/../bench-plain";
  fs::create_directories(scratch);
  std::vector<char> buffer;
  double t224 = 0, t225 = 0, cpu_run = 0;
  Usage run_usage;
  PlainBest plain;
  for (auto _ : state) {
    setup.Restore();
    const Usage u0 = Usage::Now();
    const double c0 = pel::bench::CpuSeconds();
    auto t0 = Clock::now();
    if (setup.Run("224") != 0) {
      state.SkipWithError("the pre-processing failed");
      break;
    }
    const double s224 = SecondsSince(t0);
    t0 = Clock::now();
    if (setup.Run("225") != 0) {
      state.SkipWithError("the computation failed");
      break;
    }
    const double s225 = SecondsSince(t0);
    cpu_run += pel::bench::CpuSeconds() - c0;
    run_usage += Usage::Now() - u0;
    t224 += s224;
    t225 += s225;
    state.SetIterationTime(s224 + s225);
    if (!plain.Measure(setup.fixture.data_dir(), scratch, buffer)) state.SkipWithError("plain copy failed");
  }
  const double plain_best = plain.wall, plain_sync_best = plain.sync, cpu_plain_best = plain.cpu;
  const Usage& plain_usage = plain.usage;
  fs::remove_all(scratch);
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["us_per_employee_224"] = t224 / n / kEmployees * 1e6;
  state.counters["us_per_employee_225"] = t225 / n / kEmployees * 1e6;
  state.counters["us_per_employee"] = (t224 + t225) / n / kEmployees * 1e6;
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = (t224 + t225) / n / plain_best;
  state.counters["plain_sync_ms"] = plain_sync_best * 1e3;
  state.counters["x_plain_sync"] = (t224 + t225) / n / plain_sync_best;
  // CPU time of the process, which the machine's load does not stretch.
  state.counters["plain_cpu_ms"] = cpu_plain_best * 1e3;
  state.counters["x_plain_cpu"] = cpu_plain_best > 0 ? cpu_run / n / cpu_plain_best : 0;
  // Where the CPU time goes: the run's own work (user) against the kernel's
  // (copies, page faults, flushes), and the fresh pages each takes.
  state.counters["run_user_ms"] = run_usage.user / n * 1e3;
  state.counters["run_kernel_ms"] = run_usage.kernel / n * 1e3;
  state.counters["run_faults"] = run_usage.faults / n;
  state.counters["plain_user_ms"] = plain_usage.user / n * 1e3;
  state.counters["plain_kernel_ms"] = plain_usage.kernel / n * 1e3;
  state.counters["plain_faults"] = plain_usage.faults / n;
}
BENCHMARK(BM_PreprocessingAndComputation)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5.0);

// The same two actions as the payroll program runs them: the built console
// copied to where the suite expects it and started as two processes, 224
// then 225, with the user's session token; against the same plain read and
// write of the period's files in the same iteration. CPU time is the
// children's (user and kernel) against the plain copy's, with each action's
// CPU time and page faults apart; peak_MB the larger of the two processes'
// peaks.
void BM_TwoConsoleProcesses(benchmark::State& state, bool spread_departments) {
  Setup setup(spread_departments);
  fs::create_directories(fs::path(setup.fixture.program_path()).parent_path());
  fs::copy_file(pel::testsupport::BuiltPath("programs/Gorvax/Gorvax"), setup.fixture.program_path(),
                fs::copy_options::overwrite_existing);
  const std::string scratch = setup.fixture.data_dir() + "/../bench-plain";
  fs::create_directories(scratch);
  std::vector<char> buffer;
  double wall = 0, cpu = 0;
  PlainBest plain;
  // The children's user and kernel time: the console's own work against
  // the kernel's (copies, page faults, flushes), which a busy disk spreads.
  struct Children {
    double user = 0, kernel = 0, faults = 0;
  };
  const auto children = [] {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return Children{static_cast<double>(u.ru_utime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec) * 1e-6,
                    static_cast<double>(u.ru_stime.tv_sec) + static_cast<double>(u.ru_stime.tv_usec) * 1e-6,
                    static_cast<double>(u.ru_minflt + u.ru_majflt)};
  };
  double user = 0, kernel = 0;
  // Each action's CPU time and page faults apart: a cut in one shows
  // there without the other's spread.
  double action_cpu[2] = {0, 0}, action_faults[2] = {0, 0};
  for (auto _ : state) {
    setup.Restore();
    const Children c0 = children();
    Children before = c0;
    const auto t0 = Clock::now();
    int index = 0;
    for (const char* action : {"224", "225"}) {
      platform::SpawnOptions options;
      options.pass_session_token = true;  // as the payroll program starts it
      const platform::ProcessResult r =
          platform::run_process(setup.fixture.program_path(), {setup.fixture.period_code(), action}, options);
      if (r.status != platform::ProcessStatus::Exited || r.exit_code != 0)
        state.SkipWithError(std::string("the console's action ").append(action).append(" failed").c_str());
      const Children after = children();
      action_cpu[index] += (after.user - before.user) + (after.kernel - before.kernel);
      action_faults[index] += after.faults - before.faults;
      before = after;
      ++index;
    }
    const double s = SecondsSince(t0);
    wall += s;
    const Children c1 = before;
    user += c1.user - c0.user;
    kernel += c1.kernel - c0.kernel;
    cpu += (c1.user - c0.user) + (c1.kernel - c0.kernel);
    state.SetIterationTime(s);
    if (const char* out = std::getenv("PEL_BENCH_GORVAX_OUT"); out != nullptr && !fs::exists(out))
      fs::copy(setup.fixture.data_dir(), out, fs::copy_options::recursive);
    // After a later pair too, where the runs write into the spares the
    // earlier commits kept aside, which the first pair finds missing.
    if (const char* out = std::getenv("PEL_BENCH_GORVAX_OUT_LAST"); out != nullptr) {
      fs::remove_all(out);
      fs::copy(setup.fixture.data_dir(), out, fs::copy_options::recursive);
    }
    if (!plain.Measure(setup.fixture.data_dir(), scratch, buffer)) state.SkipWithError("plain copy failed");
  }
  const double plain_best = plain.wall, plain_sync_best = plain.sync, plain_cpu_best = plain.cpu;
  fs::remove_all(scratch);
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  state.counters["employees"] = kEmployees;
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = wall / n / plain_best;
  state.counters["x_plain_sync"] = wall / n / plain_sync_best;
  state.counters["cpu_ms"] = cpu / n * 1e3;
  state.counters["plain_cpu_ms"] = plain_cpu_best * 1e3;
  state.counters["x_plain_cpu"] = cpu / n / plain_cpu_best;
  state.counters["user_ms"] = user / n * 1e3;
  state.counters["kernel_ms"] = kernel / n * 1e3;
  state.counters["cpu_224_ms"] = action_cpu[0] / n * 1e3;
  state.counters["cpu_225_ms"] = action_cpu[1] / n * 1e3;
  state.counters["faults_224"] = action_faults[0] / n;
  state.counters["faults_225"] = action_faults[1] / n;
  state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}
BENCHMARK_CAPTURE(BM_TwoConsoleProcesses, in_file_order, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(5.0);
BENCHMARK_CAPTURE(BM_TwoConsoleProcesses, departments_spread, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(5.0);

// Every file of the period folder read whole with read(); the bytes read.
std::size_t PlainRead(const std::string& data_dir, std::vector<char>& buffer) {
  std::size_t total = 0;
  for (const auto& e : fs::directory_iterator(data_dir)) {
    if (!e.is_regular_file()) continue;
    const int in = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return 0;
    const auto size = static_cast<std::size_t>(e.file_size());
    if (buffer.size() < size) buffer.resize(size);
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(in, buffer.data() + got, size - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(in);
    total += got;
  }
  return total;
}

// The checks of the month's input (action 223) over 1,899 employees with
// four wage items each (one of them refused, so the protocol has a line for
// every employee), against a plain read of the period's files in the same
// iteration (x_plain).
void BM_Checks(benchmark::State& state) {
  Setup setup;
  {
    std::vector<RunEmployee> company = Company();
    for (RunEmployee& e : company) e.wage_items = {{10, 1000}, {20, 500}, {40, 300}, {82, 100}};
    setup.fixture.write_period_files(company);
    setup.initial.clear();
    for (const auto& e : fs::directory_iterator(setup.fixture.data_dir()))
      if (e.is_regular_file()) setup.initial[e.path().string()] = Setup::Read(e.path().string());
  }
  std::vector<char> buffer;
  double checks = 0, plain_best = 1e9;
  for (auto _ : state) {
    setup.Restore();
    auto t0 = Clock::now();
    if (setup.Run("223") != 0) {
      state.SkipWithError("the checks failed");
      break;
    }
    const double s = SecondsSince(t0);
    checks += s;
    state.SetIterationTime(s);
    t0 = Clock::now();
    if (PlainRead(setup.fixture.data_dir(), buffer) == 0) state.SkipWithError("plain read failed");
    plain_best = std::min(plain_best, SecondsSince(t0));
  }
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["us_per_employee"] = checks / n / kEmployees * 1e6;
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = checks / n / plain_best;
}
BENCHMARK(BM_Checks)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

}  // namespace

PEL_BENCHMARK_MAIN()
