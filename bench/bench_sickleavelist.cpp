// The 2025 sick-leave case list over 10,000 cases (start and end of one
// decision each, every case of its own employee among 10,000): the notice
// file loaded and its cases built (their current states written on the
// first load, so each run takes a fresh copy of the file), the grid form
// built with its 18 columns and the sick-leave frame, and the first paint,
// offscreen. The baseline reads the same notice file plainly and formats 18
// fields per case with snprintf into a vector of rows.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/Dpn25Stream.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"

namespace {

namespace fs = std::filesystem;
namespace d25 = pel::sickleave::dpn25;
using pel::sickleave::screens::CaseListPlaces;
using pel::sickleave::screens::TDPNKovraRoluj;
using Clock = std::chrono::steady_clock;

constexpr int kCases = 10000;

// The day goes into the low byte, the month into the next and the year into the upper 16 bits, so
// 1 December 2026 becomes 0x07EA0C01.
std::uint32_t Packed(int d, int m, int y) {
  return static_cast<std::uint32_t>(d) | (static_cast<std::uint32_t>(m) << 8) | (static_cast<std::uint32_t>(y) << 16);
}

// Company data on disk, written once by the constructor and shared by all iterations. The
// parameter file, its lock file and the master file are written before TParam::Create is given the
// path of the parameter file. The member files is declared first, so it is ready when the
// constructor body runs and is destroyed last.
struct Company {
  Company() {
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    files.WriteParam();
    std::ofstream(files.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    std::vector<pel::testsupport::EmployeeSpec> employees;
    for (int i = 1; i <= kCases; ++i) employees.push_back({.id = i, .oscis = 100 + i, .name = "Novák " + std::to_string(i)});
    files.WriteMaster(employees, kCases);
    params = pel::params::TParam::Create(files.path("MZ_PARAM.DTA"));
    // The new parameters are handed over, which leaves params empty; what SetCompanyParams returns
    // is held in previous.
    previous = pel::params::SetCompanyParams(std::move(params));
    root = files.data_dir() + "sick/";
    fs::create_directories(root + "DZDPN25");
    stored = root + "STORED.DTA";
    std::ofstream out(stored, std::ios::binary);
    for (int i = 0; i < kCases; ++i) {
      // Two records per case, kind 1 then kind 3, share the decision number and the employee, so
      // 10,000 cases give 20,000 records. PlainRows relies on this pairing when it steps through
      // the file.
      for (int kind : {1, 3}) {
        d25::Type_Dpn_obj r;
        r.SetDecisionNumber("R" + std::to_string(100000 + i));
        r.SetKind(static_cast<std::uint8_t>(kind));
        r.SetNotificationId(std::to_string(1000000 + 2 * i + kind));
        r.SetInternalId(i + 1);
        r.SetEmployeeId(i + 1);
        // Starts fall on 1 to 20 December and ends on 21 to 27 December, so no case ends before it
        // starts. Case 25 runs from the 6th to the 25th.
        r.SetIncapacityFrom(Packed(1 + i % 20, 12, 2026));
        if (kind == 3) r.Fields().set(d25::INCAPACITY_TO, pel::core::WordToDate(Packed(21 + i % 7, 12, 2026)));
        r.Fields().set(d25::EMPLOYEE_SURNAME, "Novák" + std::to_string(i));
        std::array<std::uint8_t, d25::kFileRecordLength> f{};
        d25::ImageToFile(r.RecordBuffer(), f);
        out.write(reinterpret_cast<const char*>(f.data()), f.size());
      }
    }
    std::ofstream(root + "MZ_DPN25.LCK") << "";
    places.notice_file = root + "MZ_DPN25.DTA";
    places.dzdpn_dir = root + "DZDPN/";
    places.dzdpn25_dir = root + "DZDPN25/";
    places.payroll_dir = root;
    places.processing_first = pel::core::PackDate(1, 12, 2026);
    places.today = pel::core::PackDate(29, 12, 2026);
  }
  // The target exists from the second run on, and copy_file would fail on it without
  // overwrite_existing.
  void FreshFile() const { fs::copy_file(stored, places.notice_file, fs::copy_options::overwrite_existing); }
  pel::testsupport::PeriodFilesFixture files{{.month = 12, .state = 1}};
  std::unique_ptr<pel::params::TParam> params, previous;
  std::string root, stored;
  CaseListPlaces places;
};

Company& company() {
  // Built on the first call and kept until the program ends, so the 20,000 records are written
  // just once.
  static Company c;
  return c;
}

// Opening at the end makes tellg give the file size, which sizes the buffer for a single read.
std::vector<std::string> PlainRows(const std::string& path) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  std::vector<char> bytes(static_cast<std::size_t>(f.tellg()));
  f.seekg(0);
  f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::vector<std::string> rows;
  rows.reserve(bytes.size() / d25::kFileRecordLength);
  char cell[64];
  // Steps two records at a time, since each case has a start and an end: 20,000 records give
  // 10,000 rows.
  for (std::size_t at = 0; at + d25::kFileRecordLength <= bytes.size(); at += 2 * d25::kFileRecordLength) {
    std::string row;
    for (int c = 0; c < 18; ++c) {
      // Takes the bytes at offsets 0, 7, 14 up to 119 of the record; each prints as at most four
      // characters, such as "255;".
      std::snprintf(cell, sizeof cell, "%u;", static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(c) * 7]));
      row += cell;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

template <typename F>
double TimeMs(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// load_ms and build_ms are overwritten in each iteration, so the counters show the last one and
// not a mean.
void BM_CaseListLoadBuildAndFirstPaint(benchmark::State& state) {
  Company& co = company();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  double load_ms = 0, build_ms = 0, base_ms = 0;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    co.FreshFile();
    state.ResumeTiming();
    // Declared before screen, which is given its address, so the view is destroyed after the
    // screen.
    pel::tableview::TExtTableIndexFilter view;
    std::unique_ptr<TDPNKovraRoluj> screen;
    load_ms = TimeMs([&] { screen = std::make_unique<TDPNKovraRoluj>(&view, co.places); });
    build_ms = TimeMs([&] {
      screen->MakeFrameSettings();
      screen->DeclareColumns();
      screen->BuildForm("W195T", "Kovradesk", "eNeschopenky tabulka", false, screen->Cases().Count() + 1, false, false,
                        true, 1, 50000, "", 24, nullptr, {1, 0, 1, 0, 20, 0}, screen->FrameParams(), 0, true);
      screen->SetUpFrame();
      screen->Form->show();
      // show() alone leaves the paint event queued; handling the events here brings the first
      // paint into the measured time.
      QApplication::processEvents();
    });
    // BuildForm was given the case count plus one, and that extra row is taken off again.
    rows = screen->Form->Stringgrid->RowCount() - 1;
    state.PauseTiming();
    // Destroying the screen is kept out of the framework's time.
    screen.reset();
    state.ResumeTiming();
  }
  std::vector<std::string> plain;
  // Reads the stored file, not the working copy that the load has written to.
  base_ms = TimeMs([&] { plain = PlainRows(co.stored); });
  benchmark::DoNotOptimize(plain.data());
  state.counters["load_ms"] = load_ms;
  state.counters["build_paint_ms"] = build_ms;
  state.counters["plain_ms"] = base_ms;
  state.counters["ratio"] = base_ms > 0 ? (load_ms + build_ms) / base_ms : 0;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_CaseListLoadBuildAndFirstPaint)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so the variable has to be set
  // before that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  pel::mainwindow::RegisterButtonFrames();
  return pel::bench::RunBenchmarks(&argc, argv);
}
