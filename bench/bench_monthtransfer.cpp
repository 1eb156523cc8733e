// The month's transfer into the yearly wage lists over 10,000 employees with
// 24 output items each (the four codes and 20 hourly, wage, deduction and
// time items), the month transferred again each iteration, against plain
// reads and writes of the files it reads and writes in the same iteration:
// the wage-list file read and written, the output items read, the master
// file read and written and flushed (x_plain; x_plain_cpu in CPU time;
// x_plain_lists against the wage-list file alone), with the transfer's own
// peak resident memory beside what was resident as it began; and the levy
// run over 10,000 employees of five insurers, their
// wage lists in memory, against a plain pass that reads the same items of
// every employee and writes and flushes a file of the levy file's length in
// the same iteration (x_plain; x_plain_cpu in CPU time).

#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
#include "master/kmen/KmenRecord.h"
#include "params/company/TParam.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "base/layouts/jmenovka.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/vystu.h"
#include "samples/run_fixture.h"
#include "samples/stored_records.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

namespace jmenovka = pel::base::jmenovka;
namespace vystu = pel::vypoc::vystu;
constexpr int kEmployees = 10000;
constexpr std::size_t kKmen = 16381, kMzl = 20201;

using pel::samples::RecordView;

void BM_WageListTransfer(benchmark::State& state) {
  pel::samples::RunFixture f(pel::samples::RunOptions{.month = 5});
  std::vector<pel::samples::RunEmployee> employees(kEmployees);
  for (int i = 0; i < kEmployees; ++i) {
    employees[static_cast<std::size_t>(i)].id = i + 1;
    employees[static_cast<std::size_t>(i)].personal_number = i + 1;
    employees[static_cast<std::size_t>(i)].basic_wage = 30000 + i;
  }
  f.write_period_files(employees);
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const std::string dir = f.data_dir();
  std::ofstream(dir + "MZ_PARAM.LCK", std::ios::binary);
  // Output items: per employee a header, four codes, 5 items of each other
  // type. The setup's copies of the files go before the transfer runs, so
  // that the peak is the transfer's own.
  {
    std::string items;
    std::string master;
    {
      std::ifstream in(dir + "MZ_KMEN.DTA", std::ios::binary);
      master.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (int i = 0; i < kEmployees; ++i) {
      pel::master::FieldBytes(pel::samples::ImageBytes(master, kKmen * static_cast<std::size_t>(i + 1), kKmen))
          .set_i32(pel::master::kmen::VFPOS, static_cast<std::int32_t>(items.size() / vystu::kSize));
      std::string header(vystu::kSize, '\0');
      platform::ByteView h = pel::samples::WritableView(header);
      h.set(vystu::ID_ZAM, i + 1);
      h.set(vystu::POCPOL, std::uint8_t{24});
      items += header;
      auto add = [&](std::int32_t value, int index, int type) {
        std::string r(vystu::kSize, '\0');
        platform::ByteView item = pel::samples::WritableView(r);
        item.set(vystu::HODN, value);
        item.set(vystu::IDENT, static_cast<std::uint8_t>(index));
        item.set(vystu::TYP, static_cast<std::uint8_t>(type));
        items += r;
      };
      for (int c = 1; c <= 4; ++c) add(c, c, 5);
      for (int type : {2, 1, 3, 4})
        for (int k = 1; k <= 5; ++k) add(1000 * type + k, k * 7, type);
    }
    std::ofstream(dir + "MZ_VYSTU.DTA", std::ios::binary) << items;
    std::ofstream(dir + "MZ_KMEN.DTA", std::ios::binary | std::ios::trunc) << master;
  }
  // The wage lists of a company whose last month transferred is April.
  {
    std::string lists(kMzl * (kEmployees + 1), '\0');
    platform::ByteView label = RecordView(lists, 0, jmenovka::kSize);
    label.set(jmenovka::ZAVODOZNAC, std::uint8_t{1});
    label.set(jmenovka::ROKZPRAC, std::uint8_t{26});
    label.set(jmenovka::MESZPRAC, std::uint8_t{4});
    label.set(jmenovka::DELKAVETY, static_cast<std::uint16_t>(kMzl));
    label.set(jmenovka::IDENTSOUBORU, 'L');
    label.set(jmenovka::MZDYIO, 'O');
    for (int i = 1; i <= kEmployees; ++i)
      RecordView(lists, kMzl * static_cast<std::size_t>(i), kMzl).set(pel::payrolldata::mzlmp::ID_ZAM, i);
    std::ofstream(dir + "MZ_MZLMP.DTA", std::ios::binary) << lists;
  }
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  const std::string path = dir + "MZ_MZLMP.DTA";
  std::vector<char> buffer(kMzl * 64);
  const std::string master_copy = dir + "bench-plain-master";
  std::vector<char> whole;
  using Clock = std::chrono::steady_clock;
  double transfer = 0, plain = 0, plain_lists = 0, transfer_cpu = 0, plain_cpu = 0;
  double peak = 0, resident_before = 0;
  for (auto _ : state) {
    pel::bench::ResetPeak();
    resident_before = std::max(resident_before, pel::bench::ResidentMegabytes());
    auto t0 = Clock::now();
    double c0 = pel::bench::CpuSeconds();
    bool fresh = false;
    pel::params::ResetCompanyParams();
    if (!pel::payrolldata::W_PrihraniMZL_MP(fresh)) {
      state.SkipWithError("transfer failed");
      return;
    }
    transfer += std::chrono::duration<double>(Clock::now() - t0).count();
    transfer_cpu += pel::bench::CpuSeconds() - c0;
    peak = std::max(peak, pel::bench::PeakMegabytes());
    t0 = Clock::now();
    c0 = pel::bench::CpuSeconds();
    // The wage-list file read and written back whole, as plainly as it goes.
    const int in = ::open(path.c_str(), O_RDWR);
    off_t at = 0;
    for (ssize_t n; (n = ::pread(in, buffer.data(), buffer.size(), at)) > 0; at += n)
      if (::pwrite(in, buffer.data(), static_cast<std::size_t>(n), at) != n) break;
    ::close(in);
    plain_lists += std::chrono::duration<double>(Clock::now() - t0).count();
    // The other files the transfer must read and write: the output items
    // read, the master file read and written whole and flushed (the
    // transfer saves the month marks of the master records in one step).
    if (pel::bench::PlainReadFile(dir + "MZ_VYSTU.DTA", whole) == 0) state.SkipWithError("plain read failed");
    const std::size_t master_bytes = pel::bench::PlainReadFile(dir + "MZ_KMEN.DTA", whole);
    const int out = ::open(master_copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || ::write(out, whole.data(), master_bytes) != static_cast<ssize_t>(master_bytes) || ::fsync(out) != 0)
      state.SkipWithError("plain write failed");
    if (out >= 0) ::close(out);
    plain += std::chrono::duration<double>(Clock::now() - t0).count();
    plain_cpu += pel::bench::CpuSeconds() - c0;
  }
  std::filesystem::remove(master_copy);
  state.counters["x_plain"] = transfer / plain;
  state.counters["x_plain_cpu"] = plain_cpu > 0 ? transfer_cpu / plain_cpu : 0;
  // Against the wage-list file's read and write alone.
  state.counters["x_plain_lists"] = transfer / plain_lists;
  state.counters["us_per_employee"] = transfer / static_cast<double>(state.iterations()) / kEmployees * 1e6;
  // The transfer's peak resident memory (the most of its runs), and what
  // was resident as it began (the fixture's company, the definitions).
  state.counters["peak_MB"] = peak;
  state.counters["resident_MB_before"] = resident_before;
  pel::params::ResetCompanyParams();
  pel::records::FreeDfdFiles();
}
void BM_LevyRun(benchmark::State& state) {
  using pel::payrolldata::TLevyEmployee;
  // Every item the run reads of an employee's month here (the health and
  // social insurance, the contribution statement's, the taxes and the union
  // fee; no discounts, no concurrent employment).
  static constexpr std::array<const char*, 21> kItems = {
      "S_ZdrPoj",       "M_ZaklPojZdrav",       "M_ZaklZPOrg", "M_ZaklZPPrac",  "S_SocPoj",
      "KD_SrazitPojistneSoc", "M_SlevaDuch",    "M_SlevaDPPZem", "M_ZaklPojSoc", "M_ZaklSocPojSoubeh",
      "KD_TypZamSP",    "M_VZSocPojRizikoveZam", "S_DanZeMzdy", "S_Srz46",       "S_Srz48",
      "S_Srz49",        "S_VratkaDane",         "M_DanBonus",  "M_OpravaDanBon", "S_DanZvlSaz",
      "S_PrispOdborum"};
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
  const std::string plain_path = path + ".plain";
  using Clock = std::chrono::steady_clock;
  double run = 0, plain = 0, run_cpu = 0, plain_cpu = 0;
  bool ok = true;
  for (auto _ : state) {
    auto t0 = Clock::now();
    double c0 = pel::bench::CpuSeconds();
    pel::core::TExtInfotext protocol;
    ok = pel::payrolldata::W_VytvoreniOdvodu(employees, input, path, protocol) && ok;
    run += std::chrono::duration<double>(Clock::now() - t0).count();
    run_cpu += pel::bench::CpuSeconds() - c0;
    // The same items read, and a file of the levy file's length written and
    // flushed with plain calls, as the run must flush its file.
    t0 = Clock::now();
    c0 = pel::bench::CpuSeconds();
    double sum = 0;
    for (const TLevyEmployee& e : employees)
      for (const char* item : kItems) sum += e.read(1, item);
    benchmark::DoNotOptimize(sum);
    const std::vector<char> bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    const int out = ::open(plain_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || ::write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(out) != 0)
      state.SkipWithError("plain write failed");
    if (out >= 0) ::close(out);
    plain += std::chrono::duration<double>(Clock::now() - t0).count();
    plain_cpu += pel::bench::CpuSeconds() - c0;
  }
  std::filesystem::remove(path);
  std::filesystem::remove(plain_path);
  if (!ok) state.SkipWithError("levy run failed");
  if (state.iterations() == 0 || plain <= 0) return;
  state.counters["us_per_employee"] = run / static_cast<double>(state.iterations()) / kEmployees * 1e6;
  state.counters["x_plain"] = run / plain;
  // In CPU time, which the machine's load and the disk do not stretch.
  state.counters["x_plain_cpu"] = plain_cpu > 0 ? run_cpu / plain_cpu : 0;
}
BENCHMARK(BM_LevyRun)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_WageListTransfer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
