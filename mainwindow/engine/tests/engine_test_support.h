#pragma once
// A company in OUT of 11/2026 with its parameter file, the user of the start
// code logged in (every right of the payroll) and the dialogs recorded; and
// router functions that record what they were asked to run.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/engine/U_Tally.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"
#include "samples/sample_users.h"

namespace pel::mainwindow::test {

class RecordingFunctions : public IActionFunctions {
 public:
  std::vector<std::string> calls;
  // Whether the company parameters existed when a function ran.
  std::vector<bool> params_present;
  // Thrown by the next call when set.
  std::function<void()> fail;
  std::int32_t answer = 0;

  std::int32_t RunReportByActionCode(std::int32_t code) override { return note("report " + std::to_string(code)); }
  std::int32_t RunTableActionWithFlag(std::int32_t type, std::uint8_t flag) override {
    return note("table " + std::to_string(type) + " flag " + std::to_string(flag));
  }
  std::int32_t OptimizePayeeTable() override { return note("optimise"); }
  std::int32_t ShowPayrollInstructions(std::int32_t kind) override {
    return note("instructions " + std::to_string(kind));
  }
  std::int32_t ShowStoredReport(std::int32_t code) override { return note("stored " + std::to_string(code)); }
  std::int32_t RunBankTask(std::int32_t a) override { return note("bank " + std::to_string(a)); }
  std::int32_t RunVeveviTask() override { return note("vevevi"); }
  std::int32_t RunFundsTask(std::int32_t a) override { return note("funds " + std::to_string(a)); }

 private:
  std::int32_t note(const std::string& what) {
    calls.push_back(what);
    params_present.push_back(params::CompanyParamsOrNull() != nullptr);
    if (fail) {
      auto f = std::move(fail);
      fail = nullptr;
      f();
    }
    return answer;
  }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    locking_before_ = base::IsNetworkLockingOn();
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 11});
    run_->write_period_files({});
    sp().EnsurePayrollLockFiles();
    rights_for_tasks({3, 5});
  }
  void TearDown() override {
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    // The file layer's switch is the process's: the next test gets it as
    // this one found it, not switched off.
    base::SetNetworkLockingOn(locking_before_);
    run_.reset();
  }
  base::TParamSpust_obj& sp() { return run_->company().params(); }
  // Rights of the payroll and of the given module tasks only.
  void rights_for_tasks(std::vector<std::uint8_t> tasks) {
    // Without a record a user has every right, so the tasks not given get a
    // record of none.
    std::vector<samples::SampleRight> rights{{.user = samples::kRunUserId, .rights = -1, .task = 15}};
    for (std::uint8_t t : {0, 1, 3, 5, 16, 19}) {
      const bool given = std::find(tasks.begin(), tasks.end(), t) != tasks.end();
      rights.push_back({.user = samples::kRunUserId, .rights = static_cast<std::int16_t>(given ? -1 : 0), .task = t});
    }
    samples::WriteRights(sp(), rights);
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    params::ResetCompanyParams();
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  std::unique_ptr<samples::RunFixture> run_;
  bool locking_before_ = true;
};

}  // namespace pel::mainwindow::test
