// A test of the program as it is installed: the period's files and
// parameters written, Pelmora's openers installed on its own context and
// every message the user would see recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "base/app/AppContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "params/startup/PelmoraApp.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/WU_Roluj.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "ui/tests/qt_test_app.h"

namespace pel::programs::tests {

class InstalledProgramTest : public ::testing::Test {
 protected:
  explicit InstalledProgramTest(testsupport::PeriodOptions period) : files_(period) {}

  void SetUp() override {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs_ = host.get();
    scoped_host_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    files_.WriteParam();
    std::ofstream(files_.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    programs::InstallPelmoraProgram(context_, services_);
    // The rows stay in the order the test wrote them.
    tableview::TKovraRol::DefaultSortOnOpen = false;
  }
  void TearDown() override {
    tableview::TKovraRol::DefaultSortOnOpen = true;
    scoped_host_.reset();
    records::FreeDfdFiles();
    params::ResetCompanyParams();
    // What the program installs is process-wide; the next test starts
    // from nothing again.
    platform::reset_process_state();
  }

  base::AppContext context_;
  base::ScopedAppContext scope_{context_};
  params::TPelmoraStartServices services_;
  testsupport::PeriodFilesFixture files_;
  platform::RecordingDialogHost* dialogs_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_host_;
};

}  // namespace pel::programs::tests
