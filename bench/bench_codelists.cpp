// Opening the employee list over 10,000 employees: the master list and the
// personnel records loaded, the form built and first painted offscreen, then
// the hidden-employee filter applied (reload and paint). Each beside a plain
// baseline measured in the same run: both master files and the personnel
// file read by plain read()s and as many fields as the list has columns
// taken from the master file's bytes and formatted with snprintf into a
// vector of rows. Wall and CPU time (the process's, "cpu_ratio") of both.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/EmployeeList.h"
#include "master/kmen/TKmenStream.h"
#include "master/pers/TPersStream.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

constexpr int kRows = 10000;
using Clock = std::chrono::steady_clock;
const char* const kNames[] = {"Novák", "Svoboda", "Černý", "Dvořák", "Chalupa", "Šťastný",
                              "Hora",  "Žák",     "Adámek", "Říha"};
const char* const kKeys[] = {"Y1b", "Y1a", "Jmeno", "Y1e", "YNarozenRev", "Y10d", "Y1c",
                             "Y4d", "Y3f", "Y3e",   "AN_Soubeh", "Mesp", "Zrusen", "Y1f"};

struct Company {
  Company() {
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    files.WriteParam();
    std::ofstream(files.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    std::vector<pel::testsupport::EmployeeSpec> employees;
    employees.reserve(kRows);
    // Every tenth employee out of the register (state 24), so the filter
    // ",-2" hides a tenth of the rows.
    for (int i = 1; i <= kRows; ++i)
      employees.push_back({.id = 100 + i, .oscis = i, .utvar = i % 50,
                           .name = std::string(kNames[(i * 7) % 10]) + " " + std::to_string(i % 97),
                           .pracstav = static_cast<std::uint8_t>(i % 10 == 0 ? 24 : 1)});
    files.WriteMaster(employees, 100 + kRows);
    master = files.company().params().GetMasterFilePath();
    // A personnel record for everyone, which the opening reads in.
    (void)pel::params::CompanyParams();
    personnel = files.company().params().GetPersonnelMasterPathByKind(0);
    std::filesystem::create_directories(std::filesystem::path(personnel).parent_path());
    std::ofstream(std::filesystem::path(personnel).replace_extension(".LCK")).put('\0');
    auto out = pel::master::TPersStream::Create(personnel, 1);
    (void)out->WriteFileLabel('W', false);
    for (std::int32_t i = 1; i <= kRows; ++i) {
      pel::master::TPersMemRecord r;
      r.set(pel::master::persmem::ID_ZAMESTNANCE, 100 + i);
      r.set(pel::master::persmem::POZICE, i);
      (void)out->WriteRecord(r, false);
    }
  }
  pel::testsupport::PeriodFilesFixture files{{.month = 5, .state = 1}};
  std::string master;
  std::string personnel;
};

Company& company() {
  static Company c;
  return c;
}

// The three files read whole and the rows' texts made from the master
// file's bytes: the floor of the opening.
void plain_open(const std::string& path, const std::string& personnel) {
  static std::vector<char> master, other;
  const std::size_t size = pel::bench::PlainReadFile(path, master);
  for (const std::string& p : {pel::master::TKmenStream::CompanionPathOf(path), personnel})
    benchmark::DoNotOptimize(pel::bench::PlainReadFile(p, other));
  const auto rows = pel::bench::PlainMasterRows(master.data(), size, pel::master::kmen::kSize,
                                                pel::bench::PlainListFields(std::size(kKeys)));
  benchmark::DoNotOptimize(rows.data());
}

struct Times {
  double wall_us = 0, cpu_us = 0;
};

template <typename F>
Times measure(F&& f) {
  const auto t0 = Clock::now();
  const double c0 = pel::bench::CpuSeconds();
  f();
  return {std::chrono::duration<double, std::micro>(Clock::now() - t0).count(), (pel::bench::CpuSeconds() - c0) * 1e6};
}

void report(benchmark::State& state, Times list, Times base) {
  state.counters["list_ms"] = list.wall_us / 1000;
  state.counters["baseline_ms"] = base.wall_us / 1000;
  state.counters["ratio"] = base.wall_us > 0 ? list.wall_us / base.wall_us : 0;
  state.counters["list_cpu_ms"] = list.cpu_us / 1000;
  state.counters["baseline_cpu_ms"] = base.cpu_us / 1000;
  state.counters["cpu_ratio"] = base.cpu_us > 0 ? list.cpu_us / base.cpu_us : 0;
}

// Load, build and first paint of the list opened as action 1008 does.
void BM_OpenEmployeeList(benchmark::State& state) {
  Company& co = company();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  Times open, base;
  int rows = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const double c0 = pel::bench::CpuSeconds();
    QTimer::singleShot(0, [&] {
      auto* s = pel::codelists::EmployeeListScreen();
      if (s == nullptr || !s->Form) return;
      QApplication::processEvents();
      open = {std::chrono::duration<double, std::micro>(Clock::now() - t0).count(),
              (pel::bench::CpuSeconds() - c0) * 1e6};
      rows = s->Form->Stringgrid->RowCount() - 1;
      base = measure([&] { plain_open(co.master, co.personnel); });
      s->Form->close();
    });
    pel::codelists::OpenEmployeeListFull("W8T", true, "", false, true, nullptr, nullptr, -9);
    (void)pel::codelists::CloseEmployeeList();
  }
  report(state, open, base);
  state.counters["rows"] = rows;
}

// The hidden-employee filter switched on over the open list: every row
// judged, the hidden ones removed, the grid painted again.
void BM_FilterEmployeeList(benchmark::State& state) {
  Company& co = company();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  Times filter, base;
  int rows = 0;
  for (auto _ : state) {
    QTimer::singleShot(0, [&] {
      auto* s = pel::codelists::EmployeeListScreen();
      if (s == nullptr || !s->Form) return;
      QApplication::processEvents();
      s->SetHiddenFilterText(",-2");
      filter = measure([&] {
        s->ApplyHideFilter(true);
        QApplication::processEvents();
      });
      rows = s->Form->Stringgrid->RowCount() - 1;
      base = measure([&] { plain_open(co.master, co.personnel); });
      s->Form->close();
    });
    pel::codelists::OpenEmployeeListFull("W8T", true, "", false, true, nullptr, nullptr, -9);
    (void)pel::codelists::CloseEmployeeList();
  }
  report(state, filter, base);
  state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(BM_OpenEmployeeList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterEmployeeList)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return pel::bench::RunBenchmarks(&argc, argv);
}
