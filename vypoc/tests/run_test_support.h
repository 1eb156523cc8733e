#pragma once
// What the tests of whole computation runs share: the console's application
// run in process, its screen output captured, its dialogs recorded, and the
// step the payroll program takes between the pre-processing and the
// computation.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/WinConsole.h"
#include "params/company/ParamLayout.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"
#include "vypoc/run/GorvaxProgram.h"

namespace pel::vypoc::run_test {

class WholeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kontroly::ResetWinConsole();
    kontroly::SetWinConsoleOutput(&out_);
    kontroly::SetKeyWaitSeconds(0);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void TearDown() override {
    guard_.reset();
    kontroly::ResetWinConsole();
  }
  // One action of the console on the fixture's period, as the payroll
  // program starts it; the console is set up afresh for the next one.
  int Run(const samples::RunFixture& f, const std::string& action) {
    kontroly::TGorvaxApp app;
    RegisterComputationActions(app);
    const int code = app.Run({f.program_path(), f.period_code(), action}, f.program_path());
    kontroly::ResetWinConsole();
    kontroly::SetWinConsoleOutput(&out_);
    return code;
  }
  // The payroll program clears RUNWIN before it starts the computation.
  static void ClearRunWin(const samples::RunFixture& f) {
    std::vector<std::uint8_t> par = f.read_parameters();
    par[params::FindParamField("RUNWIN")->file_offset] = 0;
    f.write_parameters(par);
  }

  std::ostringstream out_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

}  // namespace pel::vypoc::run_test
