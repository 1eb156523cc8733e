// Backup and full restore of a period of 10,000 employees: the period's
// files (wage lists 20,201 bytes, holiday draw 6,301 bytes, master and
// monthly items per employee, about 290 MB, mostly empty space as in real
// periods) packed under bare names with the period password, then restored
// through the safe replace with its parameter and company checks. The plain
// baseline in the same run copies the same files out and back with
// std::filesystem. "x_plain" is backup plus restore divided by the plain
// copy at its fastest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/layouts/param.h"
#include "services/backup/PayrollMaintenance.h"
#include "services/backup/archive_settings.h"
#include "samples/CompanyFixture.h"
#include "samples/stored_records.h"
#include "bench_main.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kEmployees = 10000;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The words a record of the archived files is filled with, for an archive
// of the size real ones have: the record's number first, then numbers that
// do not repeat within the record; as many as the first `used` bytes hold.
constexpr std::size_t kMostUsed = 2000;
constexpr platform::Field<platform::LeCodec<std::int32_t>, 0, 4, platform::Dim{0, kMostUsed / 4, 4}> kWord{"word"};

void write_records(const std::string& path, std::size_t length, std::size_t used) {
  std::string file(length * (kEmployees + 1), '\0');
  for (int i = 1; i <= kEmployees; ++i) {
    platform::ByteView r = pel::samples::RecordView(file, length * static_cast<std::size_t>(i), length);
    r.set(kWord, 0, i);
    for (std::size_t b = 4; b < std::min(used, length); b += 4)
      r.set(kWord, static_cast<int>(b / 4), i * 7 + static_cast<int>(b));
  }
  std::ofstream(path, std::ios::binary) << file;
}

struct Setup {
  Setup() {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    data = company.params().GetPeriodDataDir(0);
    namespace param = pel::params::param;
    std::string param_record(param::kSize, '\0');
    platform::ByteView fields = pel::samples::WritableView(param_record);
    fields.set(param::PODNNAZEV, "FIRMA");
    fields.set(param::ICO, 12345678);
    fields.set(param::ROKZPRAC, std::int16_t{2026});
    fields.set(param::MESZPRAC, std::uint8_t{6});
    fields.set(param::MZDYIO, 'I');
    std::ofstream(data + "MZ_PARAM.DTA", std::ios::binary) << param_record;
    std::ofstream(data + "MZ_PARAM.LCK", std::ios::binary);
    write_records(data + "MZ_MZLMP.DTA", 20201, 2000);
    write_records(data + "MZ_DOVOL.DTA", 6301, 600);
    write_records(data + "MZ_KMEN.DTA", 1100, 1100);
    write_records(data + "MZ_MESP.DTA", 29 * 66, 200);
    auto p = pel::params::TParam::Create(data + "MZ_PARAM.DTA");
    std::copy(p->Record().begin(), p->Record().end(), before.begin());
    pel::services::ManipState().BackupFolder = company.root() + "backup/";
    pel::services::ManipState().ArchiveName = "MZIN0626.ZIP";
    fs::create_directories(pel::services::ManipState().BackupFolder);
    fs::create_directories(company.root() + "plain/");
    (void)pel::services::SetPeriodDataChecks([] { return true; });
  }
  pel::samples::CompanyFixture company{{.company = 9, .month = 6, .state = 1}};
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string data;
  std::array<std::uint8_t, pel::params::kParamRecordSize> before{};
};

Setup& setup() {
  static Setup s;
  return s;
}

double plain_copy() {
  const auto t0 = Clock::now();
  const std::string plain = setup().company.root() + "plain/";
  for (const char* f : {"MZ_PARAM.DTA", "MZ_MZLMP.DTA", "MZ_DOVOL.DTA", "MZ_KMEN.DTA", "MZ_MESP.DTA"}) {
    fs::copy_file(setup().data + f, plain + f, fs::copy_options::overwrite_existing);
    fs::copy_file(plain + f, setup().data + f, fs::copy_options::overwrite_existing);
  }
  return seconds_since(t0);
}

void BM_BackupAndFullRestore(benchmark::State& state) {
  Setup& s = setup();
  double plain_best = 1e9, total = 0;
  for (int i = 0; i < 3; ++i) plain_best = std::min(plain_best, plain_copy());
  const std::string archive = pel::services::ManipState().BackupFolder + pel::services::ManipState().ArchiveName;
  for (auto _ : state) {
    plain_best = std::min(plain_best, plain_copy());
    const auto t0 = Clock::now();
    if (!pel::core::ZipFiles(archive, s.data + "*.DTA", false, false, true,
                             pel::services::GetArchiveSettings().period_password))
      state.SkipWithError("backup failed");
    bool keep = false;
    if (!pel::services::RestorePeriod({}, 112, s.before, keep)) state.SkipWithError("restore failed");
    const double t = seconds_since(t0);
    state.SetIterationTime(t);
    total += t;
  }
  state.counters["archive_MB"] = static_cast<double>(fs::file_size(archive)) / 1e6;
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}
BENCHMARK(BM_BackupAndFullRestore)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
