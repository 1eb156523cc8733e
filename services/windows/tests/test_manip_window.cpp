// The window that runs a backup or restore request: it runs the request once
// when it comes up, shows "Dokončeno" or "Nedokončeno" and closes itself,
// and it cannot be closed while the request runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "params/company/ParamLayout.h"
#include "params/company/Type_Param_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/backup/MaintenanceRequest.h"
#include "services/backup/MaintenanceDispatch.h"
#include "services/windows/F_ManipS.h"
#include "services/windows/tests/services_ui_app.h"
#include "samples/CompanyFixture.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

// Tries to close the window at the given step of the run.
class ClosingHost : public platform::RecordingDialogHost {
 public:
  // The step is recorded first, then the close is tried from inside the running request. While
  // window is null nothing is closed, so tests that don't set it get a plain recording host.
  void progress_step(int handle, const std::string& text, long position) override {
    RecordingDialogHost::progress_step(handle, text, position);
    if (window && text == closing_step) closed = window->close();
  }
  QDialog* window = nullptr;
  std::string closing_step;
  // Holds what close() returned: false when the window refused. It also starts as false, so a test
  // needs a second sign that the attempt took place.
  bool closed = false;
};

// Installs a ClosingHost as the dialog host for the length of one test and builds requests by
// their code. Windows are locals of the tests, so they are gone before the host is.
class ManipWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)test::App();
    // Ownership goes to scoped_; host_ is a plain pointer kept for queueing answers and reading
    // messages, valid as long as scoped_ lives.
    auto host = std::make_unique<ClosingHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  // Builds a request the way the window expects it: code 244 carries no parameters, the others get
  // an object made from a zeroed record with three items filled in.
  std::unique_ptr<Type_ManipParam_obj> Request(std::uint16_t code) {
    auto r = std::make_unique<Type_ManipParam_obj>();
    r->Code = code;
    if (code == 244) return r;
    std::array<std::uint8_t, params::kParamRecordSize> record{};
    params::SetMemU8(record, params::item::P081, 1);
    params::SetMemU8(record, params::item::P016, 3);
    params::SetMemU16(record, params::item::P015, 2026);
    r->Params = params::Type_Param_obj::CreateFromBuffer(record);
    return r;
  }
  // Declared first and so destroyed last: the company's folders and start parameters outlive the
  // dialog host.
  samples::CompanyFixture f_{{.company = 4, .month = 3, .state = 1}};
  ClosingHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(ManipWindowTest, RunsTheRequestAndTellsHowItEnded) {
  // There is no archive to restore from, so running request 101 directly gives false. The same
  // object is used again below for the window's "Nedokončeno".
  auto unfinished = Request(101);
  EXPECT_FALSE(ArchivniBezpecnostniKopie(*unfinished));

  // The safety copy of the period into the module's backup folder.
  const std::string data = base::StartParams().GetPeriodDataDir(0);
  // The safety copy needs a period folder with at least one data file in it; the content doesn't
  // matter here.
  fs::create_directories(data);
  std::ofstream(data + "MZ_KMEN.DTA") << "kmen";
  auto safe = Request(244);
  EXPECT_TRUE(ArchivniBezpecnostniKopie(*safe)) << host_->texts();
  const std::string folder = base::StartParams().GetModuleDir(0) + "BACKUP/";
  // ArchiveName is filled in by the run, so it is read only after the request has returned.
  EXPECT_TRUE(fs::exists(folder + ManipState().ArchiveName)) << folder << ManipState().ArchiveName;

  TFormManipS window(*unfinished);
  // Called directly instead of showing the window. The request runs inside this call, so the
  // labels can be checked as soon as it returns.
  window.FormActivate();
  EXPECT_EQ(window.P_Vnitrek->text(), QString::fromUtf8("Nedokončeno"));
  EXPECT_EQ(window.L_Menu->text(), QString::fromUtf8("Obnova před výpočtem z disku"));
  // Finished means that the run is over, not that it succeeded: here it stands beside
  // "Nedokončeno".
  EXPECT_EQ(window.RunState(), TFormManipS::Finished);
}

// The main window's requests run here once the runner is installed; before,
// they are refused as not available.
TEST_F(ManipWindowTest, TheMainWindowsRequestsRunInThisWindowOnceInstalled) {
  const std::string data = base::StartParams().GetPeriodDataDir(0);
  fs::create_directories(data);
  std::ofstream(data + "MZ_KMEN.DTA") << "kmen";
  // This is the main window's own request type. It goes to the overload that passes through the
  // installed runner, not to the one taking Type_ManipParam_obj.
  const TManipRequest safety_copy{244, 0, "", 1};
  EXPECT_FALSE(ArchivniBezpecnostniKopie(safety_copy));
  EXPECT_TRUE(host_->saw("nejsou v této verzi programu k dispozici")) << host_->texts();
  // The runner outlives the test, so an empty one is put back at the end; otherwise the refusal
  // checked above would not occur in a later run in the same process.
  InstallMaintenanceRunner();
  EXPECT_TRUE(ArchivniBezpecnostniKopie(safety_copy)) << host_->texts();
  EXPECT_TRUE(fs::exists(base::StartParams().GetModuleDir(0) + "BACKUP/" + ManipState().ArchiveName));
  (void)SetMaintenanceRunner({});
}

TEST_F(ManipWindowTest, ASecondActivationDoesNotRunTheRequestAgain) {
  auto r = Request(102);
  // Answering No ends the restore early. A second answer is queued as well, so that a repeated run
  // would also find one.
  host_->queue_answer(Answer::No);
  host_->queue_answer(Answer::No);
  TFormManipS window(*r);
  window.FormActivate();
  window.FormActivate();
  int asked = 0;
  // Counts just this question and ignores other messages. A second run of the request would ask it
  // again and make the count 2.
  for (const auto& e : host_->entries()) asked += e.message.text == "Provést O B N O V U souborů z diskety?" ? 1 : 0;
  EXPECT_EQ(asked, 1) << host_->texts();
}

TEST_F(ManipWindowTest, CannotBeClosedWhileTheRequestRuns) {
  auto r = Request(101);
  TFormManipS window(*r);
  // Both fields must be set before FormActivate, because the whole run, with its progress steps,
  // happens inside that call.
  host_->window = &window;
  host_->closing_step = "Dotazy";
  window.FormActivate();
  EXPECT_FALSE(host_->closed);
  // This message proves that the close was tried. Had the step "Dotazy" not come, closed would be
  // false as well and the check above would pass for nothing.
  EXPECT_TRUE(host_->saw("Kopie a obnovy ještě běží, nelze skončit")) << host_->texts();
}

}  // namespace
}  // namespace pel::services
