// The month's transfer into the yearly wage lists over 10,000 employees with
// 24 output items each (the four codes and 20 hourly, wage, deduction and
// time items), the month transferred again each iteration, against a plain
// read() and write() of the same wage-list file in the same iteration
// (x_plain); and the levy run over 10,000 employees of five insurers, their
// wage lists in memory, against a plain pass that reads the same items of
// every employee in the same iteration (x_plain).

#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "params/company/TParam.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/monthtransfer/U_PrihrMzl.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/run_fixture.h"
#include "bench_main.h"

namespace {

namespace le = platform::le;
constexpr int kEmployees = 10000;
constexpr std::size_t kKmen = 16381, kMzl = 20201;

void Put(std::string& s, std::size_t at, std::int32_t v) { le::put_i32(reinterpret_cast<std::uint8_t*>(s.data()) + at, v); }

void BM_WageListTransfer(benchmark::State& state) {
  pel::testsupport::RunFixture f(pel::testsupport::RunOptions{.month = 5});
  std::vector<pel::testsupport::RunEmployee> employees(kEmployees);
  for (int i = 0; i < kEmployees; ++i) {
    employees[static_cast<std::size_t>(i)].id = i + 1;
    employees[static_cast<std::size_t>(i)].personal_number = i + 1;
    employees[static_cast<std::size_t>(i)].basic_wage = 30000 + i;
  }
  f.write_period_files(employees);
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const std::string dir = f.data_dir();
  std::ofstream(dir + "MZ_PARAM.LCK", std::ios::binary);
  // Output items: per employee a header, four codes, 5 items of each other type.
  std::string items;
  std::string master;
  {
    std::ifstream in(dir + "MZ_KMEN.DTA", std::ios::binary);
    master.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (int i = 0; i < kEmployees; ++i) {
    Put(master, kKmen * static_cast<std::size_t>(i + 1) + pel::master::kmen::VFPOS.offset,
        static_cast<std::int32_t>(items.size() / 6));
    auto add = [&](std::int32_t value, int index, int type) {
      std::string r(6, '\0');
      Put(r, 0, value);
      r[4] = static_cast<char>(index);
      r[5] = static_cast<char>(type);
      items += r;
    };
    add(i + 1, 24, 0);
    for (int c = 1; c <= 4; ++c) add(c, c, 5);
    for (int type : {2, 1, 3, 4})
      for (int k = 1; k <= 5; ++k) add(1000 * type + k, k * 7, type);
  }
  std::ofstream(dir + "MZ_VYSTU.DTA", std::ios::binary) << items;
  std::ofstream(dir + "MZ_KMEN.DTA", std::ios::binary | std::ios::trunc) << master;
  // The wage lists of a company whose last month transferred is April.
  {
    std::string lists(kMzl * (kEmployees + 1), '\0');
    lists[1] = 1;
    lists[2] = 26;
    lists[3] = 4;
    lists[4] = static_cast<char>(kMzl & 0xFF);
    lists[5] = static_cast<char>(kMzl >> 8);
    lists[7] = 'L';
    lists[12] = 'O';
    for (int i = 1; i <= kEmployees; ++i) Put(lists, kMzl * static_cast<std::size_t>(i), i);
    std::ofstream(dir + "MZ_MZLMP.DTA", std::ios::binary) << lists;
  }
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  const std::string path = dir + "MZ_MZLMP.DTA";
  std::vector<char> buffer(kMzl * 64);
  using Clock = std::chrono::steady_clock;
  double transfer = 0, plain = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    bool fresh = false;
    pel::params::ResetCompanyParams();
    if (!pel::payrolldata::W_PrihraniMZL_MP(fresh)) {
      state.SkipWithError("transfer failed");
      return;
    }
    transfer += std::chrono::duration<double>(Clock::now() - t0).count();
    t0 = Clock::now();
    // The same file read and written back whole, as plainly as it goes.
    const int in = ::open(path.c_str(), O_RDWR);
    off_t at = 0;
    for (ssize_t n; (n = ::pread(in, buffer.data(), buffer.size(), at)) > 0; at += n)
      if (::pwrite(in, buffer.data(), static_cast<std::size_t>(n), at) != n) break;
    ::close(in);
    plain += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  state.counters["x_plain"] = transfer / plain;
  state.counters["us_per_employee"] = transfer / static_cast<double>(state.iterations()) / kEmployees * 1e6;
  pel::params::ResetCompanyParams();
  pel::records::FreeDfdFiles();
}
void BM_LevyRun(benchmark::State& state) {
  using pel::payrolldata::TLevyEmployee;
  static constexpr std::array<const char*, 12> kItems = {
      "S_ZdrPoj",    "M_ZaklPojZdrav", "M_ZaklZPOrg",    "M_ZaklZPPrac", "S_SocPoj",    "S_DanZeMzdy",
      "S_Srz46",     "S_Srz48",        "S_VratkaDane",   "M_DanBonus",   "S_DanZvlSaz", "S_PrispOdborum"};
  static constexpr std::array<int, 5> kInsurers = {111, 201, 205, 207, 211};
  std::vector<TLevyEmployee> employees(kEmployees);
  for (int i = 0; i < kEmployees; ++i) {
    TLevyEmployee& e = employees[static_cast<std::size_t>(i)];
    e.personal_number = i + 1;
    e.name = "ZAMESTNANEC " + std::to_string(i);
    e.insurer = kInsurers[static_cast<std::size_t>(i) % kInsurers.size()];
    const double base = 20000 + i % 1000;
    e.read = [base](int, std::string_view name) {
      if (name == "M_ZaklPojZdrav") return base;
      if (name == "S_ZdrPoj") return std::ceil(base * 0.045);
      if (name == "S_DanZeMzdy") return base * 0.15;
      return 0.0;
    };
  }
  pel::payrolldata::TLevyRunInput input;
  input.period = {5, 2026};
  input.insurers = {{99, "NEZNAMA"}};
  for (int code : kInsurers) {
    input.insurers.push_back({static_cast<std::uint16_t>(code), "ZP" + std::to_string(code)});
    input.health.push_back({static_cast<std::uint16_t>(code), {5000 + code, 1}});
  }
  for (int k = 0; k < 5; ++k) input.other[static_cast<std::size_t>(k)] = {1000 + k, 1};
  const std::string path =
      (std::filesystem::temp_directory_path() / ("pel_bench_levy_" + std::to_string(::getpid()))).string();
  using Clock = std::chrono::steady_clock;
  double run = 0, plain = 0;
  bool ok = true;
  for (auto _ : state) {
    auto t0 = Clock::now();
    pel::core::TExtInfotext protocol;
    ok = pel::payrolldata::W_VytvoreniOdvodu(employees, input, path, protocol) && ok;
    run += std::chrono::duration<double>(Clock::now() - t0).count();
    t0 = Clock::now();
    double sum = 0;
    for (const TLevyEmployee& e : employees)
      for (const char* item : kItems) sum += e.read(1, item);
    benchmark::DoNotOptimize(sum);
    plain += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  std::filesystem::remove(path);
  if (!ok) state.SkipWithError("levy run failed");
  if (state.iterations() == 0 || plain <= 0) return;
  state.counters["us_per_employee"] = run / static_cast<double>(state.iterations()) / kEmployees * 1e6;
  state.counters["x_plain"] = run / plain;
}
BENCHMARK(BM_LevyRun)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_WageListTransfer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
