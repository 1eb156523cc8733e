// The creation of the confirmations of taxable income over a company of
// 10,000 employees (month 12/2026 after its computation): the master file
// and the year's wage lists read through the employee table view, a
// confirmation built per employee (every fifth with two children, every
// tenth with a disability) and MZ_NPZP.DTA written and put in place.
// Against the plain baseline of reading the same two files with read() and
// writing as many bytes as the confirmation file holds with write().

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "bench_plain.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/certificate_files.h"
#include "records/dfd/DFDFiles.h"
#include "reports/incomeconfirm/IncomeConfirmationFile.h"
#include "reports/incomeconfirm/tests/income_confirm_period.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "testsupport/main/test_dirs.h"

namespace {

constexpr int kEmployees = 10000;

struct Company {
  std::unique_ptr<pel::testsupport::PeriodFilesFixture> files;
  std::string master_file, wage_file, output;
};

Company& CompanyOnDisk() {
  static Company c = [] {
    Company d;
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    d.files = std::make_unique<pel::testsupport::PeriodFilesFixture>(
        pel::testsupport::PeriodOptions{.month = 12, .state = 2});
    namespace km = pel::master::kmen;
    namespace sr = pel::master::sleva_row;
    const bool ok = pel::testsupport::incomeconfirm::WriteConfirmationPeriod(
        *d.files, kEmployees, true, [](int e, pel::master::Type_Kmen_obj& k) {
          k.m().set_i32(km::ZDANPRIJEM, 200000 + e);
          for (int m = 1; m <= 12; ++m) k.m().set_u8(km::SLEVAMES, m == 7 && e % 3 == 0 ? 0 : 1, m);
          for (int m = 1; m <= 12; ++m) k.m().set_u8(km::ZUCTOVANO, 1, m);
          if (e % 10 == 0)
            for (int m = 1; m <= 12; ++m) k.m().set_u8(km::INVALIDITA, m <= 6 ? 2 : 3, m);
          if (e % 5 == 0)
            for (int n = 1; n <= 2; ++n) {
              const auto f = [n](const pel::master::Field& field) { return pel::master::Member(km::SLEVANADETI, n, field); };
              k.m().set_text(f(sr::KRESTNI), "Dítě");
              k.m().set_text(f(sr::PRIJMENI), "Malé");
              k.m().set_text(f(sr::RODCIS1), "15010" + std::to_string(n));
              k.m().set_text(f(sr::RODCIS2), "1234");
              for (int m = 1; m <= 12; ++m) k.m().set_ch(f(sr::MESVYSEDANZVYH), m == 4 ? ' ' : static_cast<char>('0' + n), m);
            }
        });
    if (!ok) std::abort();
    d.master_file = d.files->path("MZ_KMEN.DTA");
    d.wage_file = d.files->company().params().GetWageListFilePath(false);
    d.output = pel::payrolldata::PeriodFilePath({}, "MZ_NPZP.DTA");
    return d;
  }();
  return c;
}

void BM_PlainReadAndWrite(benchmark::State& state) {
  Company& c = CompanyOnDisk();
  pel::bench::ResetPeak();  // the company's writing is no part of the figure
  const std::string path = c.files->path("PLAIN.DTA");
  std::vector<char> buffer;
  std::vector<std::uint8_t> record(pel::payrolldata::kPotZdPFileRecordLength, 0);
  for (auto _ : state) {
    std::size_t bytes = pel::bench::PlainReadFile(c.master_file, buffer);
    bytes += pel::bench::PlainReadFile(c.wage_file, buffer);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (int e = 0; e <= kEmployees && fd >= 0; ++e) {
      record[0] = static_cast<std::uint8_t>(e);
      if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) state.SkipWithError("write");
    }
    if (fd < 0 || ::fsync(fd) != 0) state.SkipWithError("write");
    if (fd >= 0) ::close(fd);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_PlainReadAndWrite)->Unit(benchmark::kMillisecond);

void BM_CreateIncomeConfirmationFile(benchmark::State& state) {
  Company& c = CompanyOnDisk();
  pel::bench::ResetPeak();
  pel::core::ScopedProtocolViewer viewer(std::make_unique<pel::core::RecordingProtocolViewer>());
  for (auto _ : state) {
    ::platform::ScopedDialogHost quiet(std::make_unique<::platform::RecordingDialogHost>());
    if (!pel::reports::CreateIncomeConfirmationFile()) state.SkipWithError("creation failed");
  }
  const auto size = std::filesystem::file_size(c.output);
  if (size != static_cast<std::uintmax_t>(kEmployees + 1) * pel::payrolldata::kPotZdPFileRecordLength)
    state.SkipWithError("the file does not hold a confirmation per employee");
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_CreateIncomeConfirmationFile)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
