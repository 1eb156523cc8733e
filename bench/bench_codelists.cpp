// Opening the employee list over 10,000 employees: the master list and the
// personnel records loaded, the form built and first painted offscreen, then
// the hidden-employee filter applied (reload and paint). Each beside a plain
// baseline measured in the same run: both master files and the personnel
// file read by plain read()s and the rows' texts taken from the loaded
// records into a vector.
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
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"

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
      r.SetI32(0, 100 + i);
      r.SetI32(pel::master::kPersPositionOffset, i);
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

void plain_read(const std::string& path, const std::string& personnel) {
  for (const std::string& p : {path, pel::master::TKmenStream::CompanionPathOf(path), personnel}) {
    std::ifstream f(p, std::ios::binary | std::ios::ate);
    if (!f) continue;
    std::vector<char> buffer(static_cast<std::size_t>(f.tellg()));
    f.seekg(0);
    f.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    benchmark::DoNotOptimize(buffer.data());
  }
}

double plain_rows_us(pel::master::TExtObjectListKmen& list) {
  const auto t0 = Clock::now();
  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(list.Count()));
  for (int r = 0; r < list.Count(); ++r)
    for (const char* key : kKeys) rows[static_cast<std::size_t>(r)].push_back(list.RecordAt(r)->ItemText(key));
  benchmark::DoNotOptimize(rows.data());
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

void report(benchmark::State& state, double us, double base_us) {
  state.counters["list_ms"] = us / 1000;
  state.counters["baseline_ms"] = base_us / 1000;
  state.counters["ratio"] = base_us > 0 ? us / base_us : 0;
}

// Load, build and first paint of the list opened as action 1008 does.
void BM_OpenEmployeeList(benchmark::State& state) {
  Company& co = company();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  double open_us = 0, base_us = 0;
  int rows = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    QTimer::singleShot(0, [&] {
      auto* s = pel::codelists::EmployeeListScreen();
      if (s == nullptr || !s->Form) return;
      QApplication::processEvents();
      open_us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      rows = s->Form->Stringgrid->RowCount() - 1;
      const auto b0 = Clock::now();
      plain_read(co.master, co.personnel);
      base_us = std::chrono::duration<double, std::micro>(Clock::now() - b0).count() +
                plain_rows_us(*s->EmployeeRecords());
      s->Form->close();
    });
    pel::codelists::OpenEmployeeListFramed("W8T", true, "", true, nullptr, nullptr, -9);
    (void)pel::codelists::CloseEmployeeList();
  }
  report(state, open_us, base_us);
  state.counters["rows"] = rows;
}

// The hidden-employee filter switched on over the open list: every row
// judged, the hidden ones removed, the grid painted again.
void BM_FilterEmployeeList(benchmark::State& state) {
  Company& co = company();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  double filter_us = 0, base_us = 0;
  int rows = 0;
  for (auto _ : state) {
    QTimer::singleShot(0, [&] {
      auto* s = pel::codelists::EmployeeListScreen();
      if (s == nullptr || !s->Form) return;
      QApplication::processEvents();
      s->SetHiddenFilterText(",-2");
      const auto t0 = Clock::now();
      s->ApplyHideFilter(true);
      QApplication::processEvents();
      filter_us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      rows = s->Form->Stringgrid->RowCount() - 1;
      const auto b0 = Clock::now();
      plain_read(co.master, co.personnel);
      base_us = std::chrono::duration<double, std::micro>(Clock::now() - b0).count() +
                plain_rows_us(*s->EmployeeRecords());
      s->Form->close();
    });
    pel::codelists::OpenEmployeeListFramed("W8T", true, "", true, nullptr, nullptr, -9);
    (void)pel::codelists::CloseEmployeeList();
  }
  report(state, filter_us, base_us);
  state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(BM_OpenEmployeeList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterEmployeeList)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
