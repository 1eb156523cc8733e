// A health-insurer change over the master file of a large company (10,000
// employees, multi-user locking on, all employees): the whole-file lock,
// every record read afresh, changed and written with its companion, and the
// employee objects reloaded. The baseline, measured in the same run, reads
// and writes the same records of the master file with plain pread/pwrite
// calls and changes the same byte; the ratio is change / baseline. Saving
// one edited master item ("1b") for every one of the 10,000 employees, each
// row under its record lock, written and logged, beside the same plain
// reads and writes.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "editors/bulk/engine/BulkCodeChange.h"
#include "editors/bulk/engine/BulkItemSave.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "base/files/CompanyPeriod.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "bench_main.h"

namespace {

namespace kmen = pel::master::kmen;
using Clock = std::chrono::steady_clock;
// Company's records, the length of the lock file and the loops of both baselines all follow this
// number. The position of a record goes into a 16-bit field, which ends at 65535.
constexpr int kEmployees = 10000;

template <typename F>
double time_us(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

struct Company {
  pel::samples::CompanyFixture fixture{{.company = 3, .month = 5, .state = 1}};
  pel::samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .state = 'I', .plant = 3}};
  pel::testsupport::TestCurrentUser user{{.ID = 7, .Login = "novak"}};
  std::unique_ptr<platform::ScopedDialogHost> host;
  std::string master;

  Company() {
    host = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    (void)pel::base::SetCompanyPeriod(&period);
    pel::core::SetStoredTextScrambling(true);
    // Locking is off while the files are built and goes on as the constructor's last step, so the
    // lists opened later work with it on.
    pel::base::SetNetworkLockingOn(false);
    master = fixture.params().GetPeriodDataDir(0) + "MZ_KMEN.DTA";
    // The lock file as long as the records, so the whole-file lock covers them.
    pel::samples::write_file_at(std::filesystem::path(master).replace_extension(".LCK").string(),
                                    std::string(kEmployees + 2, ' '));
    auto m = pel::master::TKmenStream::CreateNew(master, 1);
    m->EnsureLabel('K').SetExtraValue(100 + kEmployees);
    (void)m->WriteFileLabel('K', false);
    (void)m->Companion()->WriteFileLabel('K', false);
    // Row i gets ID_ZAM 101 + i, and OSCIS and FPOS 1 + i. The last row, i = 9999, has id 10100,
    // the value put in the label above, and position 10000.
    for (int i = 0; i < kEmployees; ++i) {
      pel::master::KmenImage img;
      auto f = img.m();
      f.set_i32(kmen::ID_ZAM, 101 + i);
      f.set_i32(kmen::OSCIS, 1 + i);
      f.set_text(kmen::PRIJMENI, "Novák" + std::to_string(i));
      f.set_u8(kmen::POJISTOVNA, 111);
      f.set_i32(kmen::UTVAR, 1);
      f.set_u16(kmen::FPOS, static_cast<std::uint16_t>(1 + i));
      img.companion = std::make_unique<pel::master::Kmen2Record>();
      (void)m->WriteRecord(img, false);
    }
    pel::base::SetNetworkLockingOn(true);
  }

  // Gives the caller a newly loaded list of its own. The result of the load is dropped; a stream
  // is attached here just when the load left none.
  [[nodiscard]] std::unique_ptr<pel::master::TExtObjectListKmen> List() const {
    auto list = std::make_unique<pel::master::TExtObjectListKmen>();
    list->SetFileName(master);
    list->KeepFileOpen = true;
    (void)list->Load({});
    if (list->FileStream() == nullptr) list->SetFileStream(pel::master::TKmenStream::CreateWithSecondFile(master));
    return list;
  }
};

// Built at the first call and kept to the end of the process, so what one benchmark writes to the
// master file is there for the next one.
Company& company() {
  static Company c;
  return c;
}

// The library's own time for this benchmark covers the change and the baseline together, as both
// run inside the loop; the counters tell them apart.
void BM_HealthInsurerChange10000(benchmark::State& state) {
  auto list = company().List();
  const int fd = ::open(company().master.c_str(), O_RDWR | O_CLOEXEC);
  std::vector<std::uint8_t> rec(kmen::kSize);
  double change_us = 0;
  double base_us = 0;
  int from = 111;
  int to = 201;
  bool ok = true;
  for (auto _ : state) {
    const pel::editors::bulk::TBulkCodeChange change{
        .kind = pel::editors::bulk::TBulkChangeKind::HealthInsurer, .old_code = from, .new_code = to};
    change_us += time_us([&] {
      // Once ok is false the change is skipped in the remaining passes, while the baseline still
      // runs; the error is raised after the loop.
      ok = ok && pel::editors::bulk::ApplyBulkCodeChange(*list, change, true, {}) ==
                     pel::editors::bulk::TBulkOutcome::Done;
    });
    base_us += time_us([&] {
      for (int n = 1; n <= kEmployees; ++n) {
        // Employee records count from 1, so the first kSize bytes of the file are left alone.
        const off_t at = static_cast<off_t>(n) * static_cast<off_t>(kmen::kSize);
        if (::pread(fd, rec.data(), rec.size(), at) != static_cast<ssize_t>(rec.size())) ok = false;
        // The baseline stores the code that the change has just stored, so the file still agrees
        // with old_code of the next pass. Both codes, 111 and 201, fit the byte.
        rec[kmen::POJISTOVNA.offset] = static_cast<std::uint8_t>(to);
        if (::pwrite(fd, rec.data(), rec.size(), at) != static_cast<ssize_t>(rec.size())) ok = false;
      }
    });
    std::swap(from, to);
  }
  ::close(fd);
  if (!ok) state.SkipWithError("a change or a plain write failed");
  // Totals in microseconds become milliseconds per pass: 2,000,000 over 4 passes gives 500. The
  // ratio needs no such division, since both totals cover the same passes.
  const double runs = static_cast<double>(state.iterations());
  state.counters["change_ms"] = change_us / runs / 1000;
  state.counters["baseline_ms"] = base_us / runs / 1000;
  state.counters["ratio"] = base_us > 0 ? change_us / base_us : 0;
}
// Four passes take the insurer code from 111 to 201, back to 111, to 201 and to 111 again; an even
// count leaves it as Company wrote it.
BENCHMARK(BM_HealthInsurerChange10000)->Unit(benchmark::kMillisecond)->Iterations(4);

// The plain baseline: every record read, one byte changed, written back.
double PlainRewrite(const std::string& path, std::size_t offset, std::uint8_t value, bool& ok) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  std::vector<std::uint8_t> rec(kmen::kSize);
  // A failed or short transfer clears ok and nothing here sets it again, so a failure from an
  // earlier call is kept. Opening and closing the file lie outside the measured time.
  const double us = time_us([&] {
    for (int n = 1; n <= kEmployees; ++n) {
      const off_t at = static_cast<off_t>(n) * static_cast<off_t>(kmen::kSize);
      if (::pread(fd, rec.data(), rec.size(), at) != static_cast<ssize_t>(rec.size())) ok = false;
      rec[offset] = value;
      if (::pwrite(fd, rec.data(), rec.size(), at) != static_cast<ssize_t>(rec.size())) ok = false;
    }
  });
  ::close(fd);
  return us;
}

void BM_SaveOneItemFor10000(benchmark::State& state) {
  auto list = company().List();
  double save_us = 0;
  double base_us = 0;
  bool ok = true;
  // Company writes UTVAR as 1, so the passes go from 1 to 2, from 2 to 3 and from 3 to 4. The old
  // value in the rows is value - 1, which the pass before has left in the file.
  int value = 2;
  for (auto _ : state) {
    std::vector<pel::editors::bulk::TBulkItemRow> rows;
    rows.reserve(kEmployees);
    // The rows are built before the clock starts. In the first pass row 0 holds the texts 101, 1
    // and 2, with the id Company gave the first employee.
    for (int i = 0; i < kEmployees; ++i)
      rows.push_back({std::to_string(101 + i), std::to_string(value - 1), std::to_string(value)});
    save_us += time_us([&] {
      ok = ok && pel::editors::bulk::SaveBulkMasterItem(*list, "1b", rows, {.multi_user = true, .processing_month = 5});
    });
    base_us += PlainRewrite(company().master, kmen::UTVAR.offset, static_cast<std::uint8_t>(value), ok);
    ++value;
  }
  if (!ok) state.SkipWithError("a save or a plain write failed");
  const double runs = static_cast<double>(state.iterations());
  state.counters["save_ms"] = save_us / runs / 1000;
  state.counters["baseline_ms"] = base_us / runs / 1000;
  state.counters["ratio"] = base_us > 0 ? save_us / base_us : 0;
}
BENCHMARK(BM_SaveOneItemFor10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
