#pragma once
// A computed period of two employees with the report units registered, for
// running the statistical reports by their numbers as the menus do.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportdesigner/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/fixtures/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::testsupport::statistics {

class StatisticsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<::platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<::platform::ScopedDialogHost>(std::move(d));
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    pel::reportengine::ResetPageSettings();
  }
  void TearDown() override {
    (void)pel::reports::SetSortChooser({});
    pel::reportdesigner::ClearReportUnits();
    pel::params::ResetCompanyParams();
    pel::records::FreeDfdFiles();
    pel::reportengine::ResetPageSettings();
  }
  // The period of `month` (2 unless told).
  void Start(int month = 2) {
    pel::testsupport::RunOptions options;
    options.month = month;
    run = std::make_unique<pel::testsupport::RunFixture>(options);
    run->write_period_files({Employee(101), Employee(102)});
    pel::params::StartParams().EnsureParamLockFile();
    pel::reports::RegisterReportUnits();
  }
  static pel::testsupport::RunEmployee Employee(std::int32_t id) {
    pel::testsupport::RunEmployee e;
    e.id = id;
    e.personal_number = id;
    e.name_key = "ZAMESTNANEC" + std::to_string(id);
    e.basic_wage = 30000;
    return e;
  }
  std::unique_ptr<pel::testsupport::RunFixture> run;
  ::platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<::platform::ScopedDialogHost> scope;
};

}  // namespace pel::testsupport::statistics
