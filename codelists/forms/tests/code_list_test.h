#pragma once
// What the code-list screens' tests stand on: the window system, a dialog
// host that records every message, the definition files and a period with
// its parameter file and lock.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::codelists::testing {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "codelists_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

struct CodeListTest : ::testing::Test {
  // January before the computation unless a screen needs another period.
  explicit CodeListTest(testsupport::PeriodOptions period = {.month = 1, .state = 1}) : fixture(period) {
    App();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  }
  // The texts of every message shown, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  testsupport::PeriodFilesFixture fixture;
};

// For cases that read the rows in the file's order and switch editing on
// themselves: while it lives, screens open neither sorted nor in editing.
struct ManualOpening {
  ManualOpening() {
    tableview::TKovraRol::DefaultSortOnOpen = false;
    tableview::THrprik::AutoEditOnStartAllowed = false;
  }
  ~ManualOpening() {
    tableview::TKovraRol::DefaultSortOnOpen = true;
    tableview::THrprik::AutoEditOnStartAllowed = true;
  }
  ManualOpening(const ManualOpening&) = delete;
  ManualOpening& operator=(const ManualOpening&) = delete;
};

}  // namespace pel::codelists::testing
