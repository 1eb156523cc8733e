// The start-up check and the year change of a company of 10,000 employees,
// each against plain file work of the same size in the same run:
//  - the year change (master file moved, copied record by record into a new
//    file, the change file cut) against a plain copy of the master file
//    through one read() and one write() ("x_plain");
//  - the start-up check creating the monthly items, the holiday draw and the
//    GDPR log (loading the master list twice) against plain writes of the
//    same bytes and one read() of the master file ("x_plain").
//  - the net-to-gross search for 10,000 employees against one levy estimate
//    per employee ("x_one_estimate": how many estimates a search costs).
// The two are timed alternately in every iteration, so a change of the
// machine's load falls on both alike.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/netgross/NetToGross.h"
#include "payrolldata/startcheck/StartupDataCheck.h"
#include "payrolldata/startcheck/YearChangeRestructure.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace {

constexpr int kEmployees = 10000;
// Byte offsets into the image of MZ_PARAM.DTA. They are tied to the layout of that record and have
// to move with it.
constexpr std::size_t kRestru2526 = 2971;
constexpr std::size_t kP326 = 2807;

// Messages and progress go nowhere: the console host would print 10,000 steps.
class SilentHost : public platform::DialogHost {
 public:
  void show_message(const platform::Message&) override {}
  // Gives back the default answer the caller offered, so a question never stops the run and takes
  // its default course.
  platform::Answer ask(const platform::Message&, platform::Buttons, platform::Answer d) override { return d; }
  int progress_begin(const std::string&, long, long) override { return 0; }
  void progress_step(int, const std::string&, long) override {}
  void progress_end(int) override {}
};

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes through one system call with no stream buffer between. If the file can't be opened it
// returns without writing.
void PlainWrite(const std::string& path, const char* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  (void)!::write(fd, data, size);
  ::close(fd);
}

// The buffer is sized from the file's length before the single read. file_size throws when the
// file is missing, so the file must exist by then.
std::vector<char> PlainRead(const std::string& path) {
  std::vector<char> buffer(std::filesystem::file_size(path));
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    (void)!::read(fd, buffer.data(), buffer.size());
    ::close(fd);
  }
  return buffer;
}

// A complete company for one benchmark. The silent host, the period files and the current user are
// members ahead of the images, so they are in place before the constructor body writes anything.
struct Company {
  platform::ScopedDialogHost host{std::make_unique<SilentHost>()};
  pel::testsupport::PeriodFilesFixture f{{.month = 1, .state = 1}};
  pel::testsupport::TestCurrentUser user{{.ID = 7, .Login = "novakova", .First = "Eva", .Last = "Nováková"}};
  std::vector<char> master, param;
  Company() {
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    f.WriteParam();
    std::vector<pel::testsupport::EmployeeSpec> list;
    // Ids run from 1 to 10000 and personal numbers from 1000 to 10999.
    for (int i = 0; i < kEmployees; ++i)
      list.push_back({.id = i + 1, .oscis = 1000 + i, .name = "ZAMĚSTNANEC " + std::to_string(i)});
    f.WriteMaster(list);
    std::ofstream(f.path("MZ_KMEN2.DTA"), std::ios::binary) << std::string(16013, '\0');
    for (const char* lock : {"MZ_PARAM.LCK", "MZ_KMEN.LCK", "MZ_KMEN2.LCK", "MZ_MESP.LCK"})
      std::ofstream(f.path(lock)).flush();
    // Images of both files as first written are kept in memory, so that an iteration can put the
    // files back without building the employees again.
    master = ReadAll(f.path("MZ_KMEN.DTA"));
    param = ReadAll(f.path("MZ_PARAM.DTA"));
  }
  // Starts from the kept image, not from the file on disk, so whatever the previous run changed in
  // the parameter file is undone along with setting this one byte. The kept image itself stays as
  // it was.
  void SetParam(std::size_t offset, char value) {
    std::vector<char> p = param;
    p[offset] = value;
    WriteAll(f.path("MZ_PARAM.DTA"), p);
  }
};

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The two passes are timed by hand with t0, t1 and t2. The framework's clock runs through both, so
// its own figure is their sum and only x_plain tells them apart.
void BM_YearChange(benchmark::State& state) {
  Company c;
  const std::string path = c.f.path("MZ_KMEN.DTA");
  const std::string copy = c.f.path("PLAIN.DTA");
  double work = 0, plain = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The change leaves a new master file, a moved old one and changed parameters behind. All
    // three are put back here, with the timer paused, so that every iteration has the whole change
    // to do.
    WriteAll(path, c.master);
    std::filesystem::remove(c.f.path("MZ_KMEN.25"));
    c.SetParam(kRestru2526, 0);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    if (!pel::payrolldata::RestructureMasterFilesForNewYear(true)) state.SkipWithError("restructure failed");
    const auto t1 = Clock::now();
    // MZ_KMEN.25 was removed before the run, so it exists here only because the change made it;
    // the plain copy therefore has to come second.
    const std::vector<char> bytes = PlainRead(c.f.path("MZ_KMEN.25"));
    PlainWrite(copy, bytes.data(), bytes.size());
    const auto t2 = Clock::now();
    work += Seconds(t0, t1);
    plain += Seconds(t1, t2);
  }
  // Sums over all iterations are compared, not best times, so a slow spell during an iteration
  // weighs on both sides.
  state.counters["x_plain"] = plain > 0 ? work / plain : 0;
}
BENCHMARK(BM_YearChange)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupCheck(benchmark::State& state) {
  Company c;
  c.SetParam(kRestru2526, 1);
  const std::string mesp = c.f.path("MZ_MESP.DTA");
  const std::string holiday = c.f.path("MZ_DOVOL.DTA");
  // The path is asked for after Company has set up the parameters and files, and is then reused in
  // every iteration.
  const std::string gdpr = pel::base::StartParams().GetGdprLogFilePath(0);
  // The number of bytes the plain side writes. With 10,000 employees it is 29 + 19,140,000 +
  // 63,016,301 + 2,930,000 = 85,086,330. One term counts an employee more than the others. The
  // cast to size_t keeps the products out of int arithmetic.
  const std::size_t made = 29 + std::size_t{kEmployees} * 1914 + std::size_t{kEmployees + 1} * 6301 +
                           std::size_t{kEmployees} * 293;
  // Allocated and filled once before the loop, so the plain pass pays only for the writing.
  const std::vector<char> zeros(made, 0);
  double work = 0, plain = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The check is to create these files, so those left by the previous iteration are deleted
    // first; remove does not mind when they are missing, as in the first iteration.
    std::filesystem::remove(mesp);
    std::filesystem::remove(holiday);
    std::filesystem::remove(gdpr);
    c.SetParam(kRestru2526, 1);
    c.param[kP326] = 0;
    state.ResumeTiming();
    const auto t0 = Clock::now();
    if (!pel::payrolldata::CheckDataFilesAgainstMaster(false, false)) state.SkipWithError("check failed");
    const auto t1 = Clock::now();
    // The bytes read are not what is written: the read matches the loading of the master list, the
    // zeros match the files created.
    const std::vector<char> bytes = PlainRead(c.f.path("MZ_KMEN.DTA"));
    PlainWrite(c.f.path("PLAIN.DTA"), zeros.data(), zeros.size());
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(bytes.data());
    work += Seconds(t0, t1);
    plain += Seconds(t1, t2);
  }
  state.counters["x_plain"] = plain > 0 ? work / plain : 0;
}
BENCHMARK(BM_StartupCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GrossFromNet(benchmark::State& state) {
  platform::ScopedDialogHost host{std::make_unique<SilentHost>()};
  std::vector<pel::payrolldata::TLevyEstimateItems> staff(kEmployees);
  std::vector<std::int32_t> targets(kEmployees);
  for (int i = 0; i < kEmployees; ++i) {
    auto& it = staff[static_cast<std::size_t>(i)];
    it.year = 2026;
    it.month = 3;
    // The settings repeat at intervals of 7, 2, 3 and 5 employees, so all their combinations come
    // up within 210 employees. Employee 0 gets type 2, health mode 1, declaration 0 and a rebate
    // of 2320.
    it.type = static_cast<std::uint8_t>(i % 7 == 0 ? 2 : 0);
    it.social_participation = 1;
    it.health_mode = static_cast<std::uint8_t>(1 + i % 2);
    it.declaration = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : 1);
    it.child_rebate = i % 5 == 0 ? 2320 : 0;
    // Spreads the amounts from 8,000 to below 68,000. For employee 2000, 74,000 wraps to 14,000
    // and the target is 22,000.
    targets[static_cast<std::size_t>(i)] = 8000 + (i * 37) % 60000;
  }
  double work = 0, plain = 0;
  // 64 bits wide because the targets average about 38,000: twenty passes over 10,000 employees
  // come to some 7.6 billion, beyond a 32-bit integer.
  std::int64_t sum = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kEmployees; ++i) {
      // The search is given a local copy, so the targets stay unchanged for the baseline and the
      // next iteration.
      std::int32_t net = targets[static_cast<std::size_t>(i)];
      sum += pel::payrolldata::GrossFromNet(staff[static_cast<std::size_t>(i)], net);
    }
    const auto t1 = Clock::now();
    for (int i = 0; i < kEmployees; ++i) {
      const auto& it = staff[static_cast<std::size_t>(i)];
      // The baseline takes the same amount as a gross wage and makes one insurance and one tax
      // estimate from it, so the ratio tells how many such pairs a search costs.
      const std::int32_t gross = targets[static_cast<std::size_t>(i)];
      sum += pel::payrolldata::EstimateEmployeeInsurance(it, gross).social +
             pel::payrolldata::EstimateIncomeTax(it, gross).tax_after_rebates;
    }
    const auto t2 = Clock::now();
    work += Seconds(t0, t1);
    plain += Seconds(t1, t2);
  }
  // Both passes add to sum, and using it here keeps the compiler from dropping their calls.
  benchmark::DoNotOptimize(sum);
  state.counters["x_one_estimate"] = plain > 0 ? work / plain : 0;
}
BENCHMARK(BM_GrossFromNet)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

PEL_BENCHMARK_MAIN()
