// The advance computation through the dispatcher's form 166 on a fixture
// company: the company's own files (parameter record, MZ_SRZA.DTA) and the
// protocol window that collects the runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "editors/monthly/wageitems/forms/WageAdvanceRun.h"
#include "params/company/TParam.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/dialogs/U_Infotext.h"

namespace pel::editors::wageitems {
namespace {

QApplication& RunApp() {
  static int argc = 1;
  static char name[] = "editors_wageitems_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = qobject_cast<QApplication*>(QApplication::instance())
                                 ? qobject_cast<QApplication*>(QApplication::instance())
                                 : new QApplication(argc, argv);
  return *app;
}

struct AdvanceRun : ::testing::Test {
  AdvanceRun() : fixture({.month = 5, .state = 1}) {
    RunApp();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  }
  ~AdvanceRun() override {
    CloseAdvanceProtocolWindow();
    tableview::ClearTableFormOpeners();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  // P021 as the parameter file holds it now.
  core::TYPDATUM P021() {
    const auto bytes = fixture.ReadFile("MZ_PARAM.DTA");
    EXPECT_GE(bytes.size(), 697U);
    return core::TYPDATUM{bytes[693], bytes[694], static_cast<std::uint16_t>(bytes[695] | (bytes[696] << 8))};
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  testsupport::PeriodFilesFixture fixture;
};

TEST_F(AdvanceRun, ACompletedRunDatesItselfAndAppendsToOneProtocol) {
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
  RegisterWageAdvanceTableForm();
  const auto* opener = tableview::TableFormOpener(166);
  ASSERT_NE(opener, nullptr);
  tableview::TTableFormCall call;
  call.form = 166;
  EXPECT_FALSE((*opener)(call)) << "never reopened";
  EXPECT_EQ(P021(), core::TodayDate()) << "advances of 0 with 11b at 0 complete the run";
  EXPECT_FALSE(std::filesystem::exists(fixture.path("MZ_SRZA.DTA")));
  ui::TInfotextForm* window = AdvanceProtocolWindow();
  ASSERT_NE(window, nullptr);
  (void)(*opener)(call);
  EXPECT_EQ(AdvanceProtocolWindow(), window) << "the second run appends to the same window";
}

}  // namespace
}  // namespace pel::editors::wageitems
