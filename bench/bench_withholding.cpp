// The settlement of tax withheld at source for a company of 10,000
// employees: created from a prepared input and from the period's files
// (the master file and this and last year's wage lists), and exported as
// the DPSVD2 filing; against the plain baseline of reading the same files
// with read(), summing the withheld tax of every month and writing a file
// record and a text of the filing's size with write().

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "filings/withholding/WithholdingSettlementCreation.h"
#include "filings/withholding/WithholdingSettlementXml.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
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

using namespace pel::filings::withholding;
namespace km = pel::master::kmen;

// Both the prepared input and the files on disk are built for this number, so the benchmarks that
// create a settlement work on equally large companies.
constexpr int kEmployees = 10000;
// The withheld tax: item 26 of the deductions (kind 3) of a month's block.
constexpr std::size_t kTaxAt = 4 + 1082 + 4 * 25;

// A figure worked out from employee and month alone, so that whoever needs the expected amount can
// compute it again instead of storing it. The result lies between 100 and 999: employee 200 in
// month 1 gives 1401 % 900 = 501 and so 601.
std::int32_t TaxOf(int e, int m) { return 100 + (e * 7 + m) % 900; }

// One temporary folder for the process, made at the first call. The plain baseline, the creation
// from input and the export all write into it, under different file names.
pel::samples::TempDir& Folder() {
  static pel::samples::TempDir dir{pel::samples::TempDir::AtProcessStart{}};
  return dir;
}

// Built at the first call and then shared unchanged. The benchmarks call it before their timed
// loops, so building 10,000 names and amounts costs them no measured time.
const TWithholdingInput& Input() {
  static const TWithholdingInput in = [] {
    TWithholdingInput c;
    c.company.processed_month = 12;
    c.company.P401 = "2000";
    c.company.P403 = "P";
    c.company.P604 = "12345678";
    c.company.P608 = "Kovárna s.r.o.";
    for (int e = 0; e < kEmployees; ++e) {
      TWithholdingEmployee w;
      w.name = "Zaměstnanec " + std::to_string(e);
      w.last_december = TaxOf(e, 12);
      // The months array counts from 0 while m counts from 1, hence m - 1. December of this year
      // gets the same amount as last_december, since TaxOf knows no year.
      for (int m = 1; m <= 12; ++m) w.months[static_cast<std::size_t>(m - 1)] = TaxOf(e, m);
      c.employees.push_back(std::move(w));
    }
    return c;
  }();
  return in;
}

// December 2026 after the computation: MZ_PARAM.DTA, MZ_KMEN.DTA and the
// wage lists of this and last year, built once for the process.
struct Period {
  std::unique_ptr<pel::testsupport::PeriodFilesFixture> files;
  std::string wage_file, last_year_file, master_file;
  std::int64_t settled = 0;  // last December and January..November
};

// The lambda runs once, at the first call. The order inside matters: the parameter file is written
// before TParam opens it, and the company parameters are in place before the wage-list paths are
// asked for. The benchmarks call this ahead of their loops, which keeps the setup out of the
// times.
Period& PeriodOnDisk() {
  static Period p = [] {
    Period d;
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    d.files = std::make_unique<pel::testsupport::PeriodFilesFixture>(
        pel::testsupport::PeriodOptions{.month = 12, .state = 2});
    d.files->WriteParam();
    pel::base::StartParams().EnsureParamLockFile();
    auto params = pel::params::TParam::Create(d.files->path("MZ_PARAM.DTA"));
    (void)params->SetItemByKey("P403", "P");
    (void)params->SetItemByKey("P608", "Kovárna s.r.o.");
    (void)pel::params::SetCompanyParams(std::move(params));
    std::filesystem::create_directories(pel::base::StartParams().GetTaxReconciliationDir());

    d.wage_file = d.files->company().params().GetWageListFilePath(false);
    d.last_year_file = d.files->company().params().GetWageListFilePath(true);
    std::filesystem::create_directories(std::filesystem::path(d.last_year_file).parent_path());
    // The same filling serves both years; the lambda reads last_year by reference and so knows
    // which file it is filling while it adds to d.settled.
    for (const bool last_year : {false, true}) {
      pel::bench::WriteYearSheets(last_year ? d.last_year_file : d.wage_file, kEmployees,
                                  [&](::platform::ByteView& b, int e, int m) {
                                    b.set(pel::payrolldata::mzlmes::SKUP3, 26, TaxOf(e, m));
                                    // A large amount in the item next to the tax: a reader that is
                                    // off by one item gets a sum far from d.settled and fails the
                                    // check.
                                    b.set(pel::payrolldata::mzlmes::SKUP3, 25, 5000);  // not counted
                                    // Twelve months are written to each sheet, but only those to
                                    // be settled are added. For employee 0 that is 112 of last
                                    // December and 101 to 111 of January to November, 1166,
                                    // together 1278. This year's December stays out of the sum.
                                    if (last_year ? m == 12 : m <= 11) d.settled += TaxOf(e, m);
                                  });
    }
    // With true, each master record also points at last year's sheet, which holds the December
    // that belongs to the settlement.
    d.master_file = pel::bench::WriteMasterOfSheets(*d.files, kEmployees, true);
    return d;
  }();
  return p;
}

// One write() call for the whole content; a short write counts as a failure and gives false. An
// existing file is cut to zero first, and the descriptor is closed on both outcomes.
bool WriteWhole(const std::string& path, const void* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool ok = fd >= 0 && ::write(fd, data, size) == static_cast<ssize_t>(size);
  if (fd >= 0) ::close(fd);
  return ok;
}

// The plain baseline: the three files read whole with read(), the tax of
// the settled months summed, a 4999-byte record and a 2 KB text written.
void BM_PlainReadSumAndWrite(benchmark::State& state) {
  Period& d = PeriodOnDisk();
  std::vector<std::uint8_t> buffer(1 << 20), record(4999, 0);
  const std::string text(2048, 'x');
  const std::string out = Folder().path() + "/PLAIN";
  for (auto _ : state) {
    std::int64_t tax = 0;
    // The files are told apart below by comparing these addresses, so the list has to point at the
    // members of d themselves and not at copies.
    for (const std::string* path : {&d.master_file, &d.wage_file, &d.last_year_file}) {
      const int fd = ::open(path->c_str(), O_RDONLY);
      if (fd < 0) {
        state.SkipWithError("open");
        break;
      }
      // Nothing is needed from the master file here; it is read to the end only so that the
      // baseline moves the same input.
      if (path == &d.master_file) {
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
      } else {
        // The label takes up one whole record, so a single read of a record's size steps over it
        // and the loop starts at employee 1. A read that returns less than a record ends the loop.
        pel::payrolldata::TWageListDRecord r{};
        (void)!::read(fd, r.data(), r.size());  // the label
        while (::read(fd, r.data(), r.size()) == static_cast<ssize_t>(r.size())) {
          // Month blocks lie 1682 bytes apart and the tax of January is at 4 + 1082 + 100 = 1186.
          // December is therefore read at 1186 + 11 * 1682 = 19688.
          if (path == &d.last_year_file)
            tax += pel::bench::PlainI32(r.data() + kTaxAt + 11 * 1682);
          else
            for (int m = 1; m <= 11; ++m) tax += pel::bench::PlainI32(r.data() + kTaxAt + (m - 1) * 1682);
        }
      }
      ::close(fd);
    }
    // The check shows that the offsets above hit the right item, and together with the copy into
    // the record it keeps the sum from being optimised away.
    if (tax != d.settled) state.SkipWithError("the plain sum differs");
    std::memcpy(record.data(), &tax, sizeof tax);
    if (!WriteWhole(out + ".DTA", record.data(), record.size()) || !WriteWhole(out + ".XML", text.data(), text.size()))
      state.SkipWithError("write");
  }
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_PlainReadSumAndWrite)->Unit(benchmark::kMillisecond);

void BM_CreateWithholdingFromPeriod(benchmark::State& state) {
  Period& d = PeriodOnDisk();
  ::platform::ScopedDialogHost quiet(std::make_unique<::platform::RecordingDialogHost>());
  for (auto _ : state)
    if (CreateWithholdingSettlementFile() != 1) state.SkipWithError("creation failed");
  // Read back after the loop and so not timed. It checks the file left by the last pass against
  // the sum that was gathered while the sheets were filled.
  TSrazDanPrijVyuct_obj s;
  if (s.Load() != kWithholdingRead || s.TotalValue(1) != d.settled)
    state.SkipWithError("the settlement's column 1 differs from the plain sum");
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_CreateWithholdingFromPeriod)->Unit(benchmark::kMillisecond);

void BM_CreateWithholdingFromInput(benchmark::State& state) {
  const TWithholdingInput& in = Input();
  const TWithholdingPaths paths = TWithholdingPaths::InFolder(Folder().path());
  ::platform::ScopedDialogHost quiet(std::make_unique<::platform::RecordingDialogHost>());
  for (auto _ : state)
    if (CreateWithholdingSettlementFile(in, paths) != 1) state.SkipWithError("creation failed");
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_CreateWithholdingFromInput)->Unit(benchmark::kMillisecond);

void BM_ExportWithholdingXml(benchmark::State& state) {
  const TWithholdingPaths paths = TWithholdingPaths::InFolder(Folder().path());
  ::platform::ScopedDialogHost quiet(std::make_unique<::platform::RecordingDialogHost>());
  // The settlement is created here once, untimed, so the export can also run alone when a filter
  // leaves out the creation benchmarks.
  if (CreateWithholdingSettlementFile(Input(), paths) != 1) state.SkipWithError("creation failed");
  const std::string path = Folder().path() + "/DPSVD2.XML";
  for (auto _ : state) {
    // A fresh holder in every pass: the measured time covers loading the settlement as well as
    // writing the XML.
    TSrazDanPrij_obj holder(paths);
    if (holder.Load() != kWithholdingRead || !holder.WriteXml(path)) state.SkipWithError("export failed");
  }
  // The size of the file as the last pass left it.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_ExportWithholdingXml)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
