// The registration list screen of the 2026 notices (table form 219) over a
// notice file of 10,000 employees (one entry notice each, every employee in
// the master file): the master list and the notice file loaded, the grid
// form built with its 18 columns and first painted, offscreen. The baseline
// reads the same notice file plainly and formats the cells the screen shows
// from the notice (personal number, employee ID, surname, the kind and
// cancel mark) with snprintf into a vector of rows. Figures: load_ms,
// build_paint_ms, plain_ms, their ratio, and the peak memory.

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
#include "filings/cssz/registrations/forms/RegistrationList2026.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/registrations/Notices2026.h"
#include "payrolldata/registrations/tests/socpo26_notice_file.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "bench_plain.h"

namespace {

namespace pd = pel::payrolldata;
using Clock = std::chrono::steady_clock;
using pel::filings::registrations::TSocPOKovraRoluj;

constexpr int kEmployees = 10000;

// The company on disk that the screen opens: files is declared first because the constructor body
// needs it for every path. The parameter file is written before TParam::Create is given its path,
// and the notice file goes where the start parameters place it for month 3.
struct Company {
  Company() {
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    files.WriteParam();
    std::ofstream(files.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    std::vector<pel::testsupport::EmployeeSpec> employees;
    std::vector<pd::test::SocPO26NoticeSpec> notices;
    employees.reserve(kEmployees);
    notices.reserve(kEmployees);
    // One index drives both lists, so each notice finds its employee: i = 1 gives personal number
    // 1 and employee ID 1001 in the master file and in the notice.
    for (int i = 1; i <= kEmployees; ++i) {
      employees.push_back({.id = 1000 + i, .oscis = i, .name = "NOVÁK " + std::to_string(i), .pracpomer = 1});
      // Every 17th notice is cancelled (17, 34 and so on, 588 of the 10,000), so rows with and
      // without the mark both occur.
      notices.push_back({.personal_number = i,
                         .kind = 3,
                         .cancelled = static_cast<std::uint8_t>(i % 17 == 0),
                         .employee_id = 1000 + i,
                         .surname = "Novak" + std::to_string(i)});
    }
    // The second argument, 11000, equals the highest employee ID handed out above.
    files.WriteMaster(employees, 1000 + kEmployees);
    params = pel::params::TParam::Create(files.path("MZ_PARAM.DTA"));
    previous = pel::params::SetCompanyParams(std::move(params));
    path = pel::base::StartParams().GetPrh26FilePath(3);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::vector<std::uint8_t> bytes = pd::test::SocPO26NoticeFile(notices);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  pel::testsupport::PeriodFilesFixture files{{.month = 3, .state = 1}};
  std::unique_ptr<pel::params::TParam> params, previous;
  std::string path;
};

// Built on the first call and kept until the program ends, so writing the files stays outside the
// measured loop.
Company& company() {
  static Company c;
  return c;
}

// Opening at the end makes tellg return the file size, and the whole file is then read in one go.
// The offsets used below are those of the notice record, so they have to follow any change of its
// layout.
std::vector<std::string> PlainRows(const std::string& path) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  std::vector<char> bytes(static_cast<std::size_t>(f.tellg()));
  f.seekg(0);
  f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const std::size_t slot = pd::test::kSocPO26Slot;
  std::vector<std::string> rows;
  rows.reserve(bytes.size() / slot);
  char cell[160];
  // The first slot holds no notice and is skipped, and an incomplete slot at the end is ignored: a
  // file of three slots gives two rows.
  for (std::size_t at = slot; at + slot <= bytes.size(); at += slot) {
    const auto* r = reinterpret_cast<const std::uint8_t*>(bytes.data() + at);
    // The surname is stored as a length byte at 68 and its text from 69, without a terminator, so
    // the length must be passed: "Novak17" has 7 there.
    const std::string surname(reinterpret_cast<const char*>(r + 69), r[68]);
    // snprintf cuts a row at 159 characters, so even a surname of 255 bytes cannot run past the
    // cell.
    std::snprintf(cell, sizeof cell, "%d;%d;%s;%u;%s", pel::bench::PlainI32(r),
                  pel::bench::PlainI32(r + 1108), surname.c_str(), r[4], r[1106] ? "ZRUŠ" : "");
    rows.emplace_back(cell);
  }
  return rows;
}

template <typename F>
double TimeMs(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// load_ms and build_ms are assigned, not summed, so the counters and the ratio show the last
// round.
void BM_RegistrationListLoadBuildAndFirstPaint(benchmark::State& state) {
  Company& co = company();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  double load_ms = 0, build_ms = 0;
  int rows = 0;
  for (auto _ : state) {
    // Declared before the screen, which is given its address, so that it is destroyed after it.
    pel::tableview::TExtTableIndexFilter view;
    std::unique_ptr<TSocPOKovraRoluj> screen;
    // The constructor does the loading, which is why it alone is timed as load_ms.
    load_ms = TimeMs([&] { screen = std::make_unique<TSocPOKovraRoluj>(&view, 3); });
    build_ms = TimeMs([&] {
      screen->DeclareColumns();
      screen->BuildForm("W220T", "Kovradesk", screen->Title(), false, 50000, false, false, true, 1, 1, "", 36,
                        nullptr, pel::tableview::TFrameOptions{1, 0, 1, 0, 23, 0}, nullptr, 0, true);
      screen->Form->show();
      // show() leaves the painting to the event loop. Without this call the first paint would fall
      // outside the measured time.
      QApplication::processEvents();
    });
    // The grid counts one row more than there are notices to report. This is read before the reset
    // below, while the form still exists.
    rows = screen->Form->Stringgrid->RowCount() - 1;
    state.PauseTiming();
    screen.reset();
    state.ResumeTiming();
  }
  std::vector<std::string> plain;
  const double base_ms = TimeMs([&] { plain = PlainRows(co.path); });
  benchmark::DoNotOptimize(plain.data());
  state.counters["load_ms"] = load_ms;
  state.counters["build_paint_ms"] = build_ms;
  state.counters["plain_ms"] = base_ms;
  state.counters["ratio"] = base_ms > 0 ? (load_ms + build_ms) / base_ms : 0;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_RegistrationListLoadBuildAndFirstPaint)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before QApplication is constructed, because Qt chooses its platform plugin
  // there.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  pel::mainwindow::RegisterButtonFrames();
  return pel::bench::RunBenchmarks(&argc, argv);
}
