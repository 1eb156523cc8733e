#pragma once
// The base of the tests that run a report by its number over a company laid
// out by RunFixture: a dialog host that records what the report says, the
// built definition files and the page settings as installed; at teardown
// the report units, the company parameters and the definition files go
// again. Header only: PEL_DFD_DIR is the test target's own.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "samples/run_fixture.h"

namespace pel::testsupport {

// An employee with its personal number as its id, its name key
// "ZAMESTNANEC<id>" and a basic wage of 30000.
inline samples::RunEmployee NumberedEmployee(std::int32_t id) {
  samples::RunEmployee e;
  e.id = id;
  e.personal_number = id;
  e.name_key = "ZAMESTNANEC" + std::to_string(id);
  e.basic_wage = 30000;
  return e;
}

class ReportRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<::platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<::platform::ScopedDialogHost>(std::move(d));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    reportengine::ResetPageSettings();
  }
  void TearDown() override {
    ResetHooks();
    reportengine::dispatch::ClearReportUnits();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
    reportengine::ResetPageSettings();
  }
  // The report hooks a test put in place (sort choice, period asker, ...),
  // taken back before anything else goes.
  virtual void ResetHooks() {}

  // The period's files of these employees and the parameter lock file the
  // reports take the company by.
  static void WriteCompany(samples::RunFixture& run, const std::vector<samples::RunEmployee>& employees) {
    run.write_period_files(employees);
    base::StartParams().EnsureParamLockFile();
  }

  ::platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<::platform::ScopedDialogHost> scope;
};

}  // namespace pel::testsupport
