// The combined object log of 100,000 entries: the GDPR log and the
// master-data change log (50,000 records each, times in random order) read
// from their files into their lists, wrapped into the combined list and
// sorted by time, against a plain baseline measured in the same run: both
// files read with one read() each and 100,000 (time, pointer) pairs sorted
// with std::sort. Reports "x_plain": the combined load's time divided by the
// baseline's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/combined_log.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"
#include "samples/CompanyFixture.h"
#include "bench_main.h"

namespace {
namespace fs = std::filesystem;
using namespace pel::records;
using Clock = std::chrono::steady_clock;

// Records in each of the two files, so the baseline's reserve and the count check after the load
// both work with twice this number.
constexpr int kPerLog = 50000;

// Runs the work once and returns seconds. steady_clock never goes backwards, so a change of the
// system time cannot spoil a figure.
double seconds_of(const std::function<void()>& work) {
  const auto t0 = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A missing file already throws in file_size, before open is reached. A failed read returns -1,
// which differs from the size just as a short read does, so either one ends in the exception,
// after the descriptor is closed.
std::vector<std::uint8_t> read_plain(const std::string& path) {
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const ssize_t got = ::read(fd, bytes.data(), bytes.size());
  ::close(fd);
  if (got != static_cast<ssize_t>(bytes.size())) throw std::runtime_error("short read of " + path);
  return bytes;
}

// Members are initialised in the order they stand here: company has to come before gdpr and
// changes, whose initialisers ask it for paths. The constructor body then writes both files.
struct Logs {
  pel::samples::CompanyFixture company{{.company = 7, .month = 3, .state = 2}};
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  std::string gdpr = company.params().GetGdprLogFilePath(0);
  std::string changes = company.params().GetPeriodDataDir(0) + "MZ_ZMKMA.DTA";

  Logs() {
    // The fixed seed gives the same times in every run. Both logs draw from it in turn, so neither
    // file is in time order and their entries interleave once sorted.
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> day(45658.0, 46022.0);  // one year
    std::vector<std::uint8_t> g(static_cast<std::size_t>(kPerLog) * kGdprLogRecordSize);
    std::vector<std::uint8_t> z(static_cast<std::size_t>(kPerLog) * kZmenKmenUdRecordSize);
    for (int i = 0; i < kPerLog; ++i) {
      TGdprLogFileRecord r{};
      auto rf = logs::Fields(r);
      rf.set(gdprlog::EMPLOYEE_ID, i);
      rf.set(gdprlog::TIME, day(rng));
      rf.set(gdprlog::ACTION, static_cast<std::uint8_t>(i % 18));
      // Record i goes to offset i * kGdprLogRecordSize, with no header in front. r.size() has to
      // equal that step, or neighbours would overlap or leave gaps.
      std::memcpy(g.data() + static_cast<std::size_t>(i) * kGdprLogRecordSize, r.data(), r.size());
      TZmenKmenUdFileRecord c{};
      auto cf = logs::Fields(c);
      cf.set(zmenkmenud::UDAJ, "1a");
      cf.set(zmenkmenud::ID_ZAM, i % 999999);
      cf.set(zmenkmenud::DATUMCAS, day(rng));
      std::memcpy(z.data() + static_cast<std::size_t>(i) * kZmenKmenUdRecordSize, c.data(), c.size());
    }
    fs::create_directories(fs::path(gdpr).parent_path());
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before anything reads them.
    std::ofstream(gdpr, std::ios::binary).write(reinterpret_cast<const char*>(g.data()), static_cast<std::streamsize>(g.size()));
    std::ofstream(changes, std::ios::binary).write(reinterpret_cast<const char*>(z.data()), static_cast<std::streamsize>(z.size()));
  }

  double plain() const {
    return seconds_of([&] {
      const auto a = read_plain(gdpr);
      const auto b = read_plain(changes);
      std::vector<std::pair<double, const std::uint8_t*>> times;
      times.reserve(2 * kPerLog);
      // The times straight from the bytes (little-endian doubles, as the
      // files have them and as this machine reads them).
      const auto time_at = [](const std::uint8_t* p) {
        double t = 0;
        // Copied with memcpy because a field's offset inside a record need not be aligned for a
        // double.
        std::memcpy(&t, p, sizeof t);
        return t;
      };
      for (int i = 0; i < kPerLog; ++i) {
        const std::uint8_t* r = a.data() + static_cast<std::size_t>(i) * kGdprLogRecordSize;
        // The pairs point into a and b, which live until the end of the timed work.
        times.emplace_back(time_at(r + gdprlog::TIME.kOffset), r);
        const std::uint8_t* c = b.data() + static_cast<std::size_t>(i) * kZmenKmenUdRecordSize;
        times.emplace_back(time_at(c + zmenkmenud::DATUMCAS.kOffset), c);
      }
      std::sort(times.begin(), times.end());
      benchmark::DoNotOptimize(times.data());
    });
  }
};

void BM_LoadAndTimeSortCombinedLog100k(benchmark::State& state) {
  Logs logs_on_disk;
  const double plain = logs_on_disk.plain();
  double total = 0;
  for (auto _ : state) {
    double seconds = 0;
    {
      // New lists for each round, built and destroyed outside the timed call. combined is declared
      // last and so destroyed first, before the two lists whose addresses it was given.
      TExtObjectListGdprLog gdpr;
      TExtObjectListZmenKmenUd changes;
      TExtObjectListObjLog combined;
      seconds = seconds_of([&] {
        (void)gdpr.Load({});
        (void)changes.Load({});
        (void)combined.Load(nullptr, nullptr, &gdpr, &changes, {});
      });
      if (combined.Count() != 2 * kPerLog) state.SkipWithError("not every entry was loaded");
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  // Mean load time over the baseline: three rounds totalling 0.6 s against a baseline of 0.02 s
  // would give 10.
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain;
}
BENCHMARK(BM_LoadAndTimeSortCombinedLog100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
