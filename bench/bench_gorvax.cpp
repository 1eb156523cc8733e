// The computation run (action 225) of the largest company one run takes:
// the run refuses more than 1899 employees (TGorvaxLimitError), so a company
// of 10,000 is computed in runs of that size and the time is given per
// employee.  The company is laid out once by the run fixture, pre-processed
// by action 224, and every iteration computes the same pre-processed month
// afresh (the files restored outside the timing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/WinConsole.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/run_fixture.h"
#include "vypoc/run/GorvaxProgram.h"

namespace {

namespace fs = std::filesystem;
using pel::testsupport::RunEmployee;
using pel::testsupport::RunFixture;

constexpr int kEmployees = 1899;

std::vector<RunEmployee> Company() {
  std::vector<RunEmployee> out;
  for (int i = 0; i < kEmployees; ++i) {
    RunEmployee e = RunFixture::three_employees()[static_cast<std::size_t>(i % 3)];
    e.id = 1000 + i;
    e.personal_number = i + 1;
    e.basic_wage += (i % 17) * 1000;
    e.social_insurance = 1;
    e.health_insurance = 2;
    e.declaration = i % 5 == 0 ? 0 : 1;
    if (i % 7 == 0) e.children = "12";
    out.push_back(e);
  }
  return out;
}

struct Setup {
  std::ostringstream console;
  std::unique_ptr<platform::ScopedDialogHost> host;
  RunFixture fixture;
  std::map<std::string, std::string> preprocessed;

  Setup() {
    pel::kontroly::ResetWinConsole();
    pel::kontroly::SetWinConsoleOutput(&console);
    pel::kontroly::SetKeyWaitSeconds(0);
    host = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    fixture.write_period_files(Company());
    fixture.write_wage_item_names();
    if (Run("224") != 0) throw std::runtime_error("pre-processing failed: " + console.str());
    for (const auto& e : fs::directory_iterator(fixture.data_dir()))
      if (e.is_regular_file()) preprocessed[e.path().string()] = Read(e.path().string());
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Restore() {
    for (const auto& e : fs::directory_iterator(fixture.data_dir()))
      if (e.is_regular_file() && preprocessed.count(e.path().string()) == 0) fs::remove(e.path());
    for (const auto& [path, bytes] : preprocessed) std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  int Run(const std::string& action) {
    pel::kontroly::TGorvaxApp app;
    pel::vypoc::RegisterComputationActions(app);
    const int code = app.Run({fixture.program_path(), fixture.period_code(), action}, fixture.program_path());
    pel::kontroly::ResetWinConsole();
    pel::kontroly::SetWinConsoleOutput(&console);
    console.str({});
    return code;
  }
};

void BM_Computation(benchmark::State& state) {
  Setup setup;
  for (auto _ : state) {
    state.PauseTiming();
    setup.Restore();
    state.ResumeTiming();
    if (setup.Run("225") != 0) {
      state.SkipWithError("the computation failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kEmployees);
  state.counters["time_per_employee"] =
      benchmark::Counter(static_cast<double>(kEmployees), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_Computation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
