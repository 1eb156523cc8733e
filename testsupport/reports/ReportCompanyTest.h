#pragma once
// The company a report's tests print for: period 3 of the year with its
// files, the definition files, a dialog host that records what the report
// says, and the company parameters "Zkušební firma s.r.o." installed as
// the program's. Header only: PEL_DFD_DIR is the test target's own.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/PageSettings.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::testsupport {

class ReportCompanyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reportengine::EnsureGuiApplication();
    reportengine::ResetPageSettings();
    auto d = std::make_unique<platform::RecordingDialogHost>();
    dialogs = d.get();
    scope_ = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    period.WriteParam();
    base::StartParams().EnsureParamLockFile();
    auto p = params::TParam::Create(period.path("MZ_PARAM.DTA"));
    ASSERT_TRUE(p->SetItemByKey("P001", "Zkušební firma s.r.o."));
    CompanyItems(*p);
    previous_params_ = params::SetCompanyParams(std::move(p));
  }
  void TearDown() override {
    (void)params::SetCompanyParams(std::move(previous_params_));
    records::FreeDfdFiles();
    reportengine::ResetPageSettings();
  }
  // A fixture's own items of the parameters, before they are installed.
  virtual void CompanyItems(params::TParam&) {}

  PeriodFilesFixture period{{.month = 3}};
  platform::RecordingDialogHost* dialogs = nullptr;

 private:
  std::unique_ptr<platform::ScopedDialogHost> scope_;
  std::unique_ptr<params::TParam> previous_params_;
};

}  // namespace pel::testsupport
