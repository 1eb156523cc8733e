#pragma once
// What the annex screens' tests stand on: the window system, a dialog host
// that records every message, the definition files and a period of the
// processing year with its parameter file and lock.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::tax::annexforms::testing {

struct AnnexScreenTest : ::testing::Test {
  AnnexScreenTest() : fixture({.month = 1, .state = 1}) {
    (void)qt_test_app();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  }
  ~AnnexScreenTest() override {
    params::ResetCompanyParams();
    records::FreeDfdFiles();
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

}  // namespace pel::filings::tax::annexforms::testing
