// The company's documents folder as the payroll program hands it to the
// preview: set from the company parameters while the main window runs, so
// that the preview offers saving into the documents, and taken back when
// the window's run ends, however it ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/startup/PelmoraApp.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "reportdesigner/preview/SestPrev.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

class DocumentsFolderWiring : public testsupport::ReportCompanyTest {
 protected:
  void CompanyItems(params::TParam& p) override { ASSERT_TRUE(p.SetItemByKey("P329", "  /srv/dokumenty/firma1 ")); }
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    programs::InstallPelmoraProgram(base::CurrentAppContext(), services_);
  }
  void TearDown() override {
    ReportCompanyTest::TearDown();
    platform::reset_process_state();
  }

  params::TPelmoraStartServices services_;
};

TEST_F(DocumentsFolderWiring, TheMainWindowsRunHoldsTheCompanysDocumentsFolder) {
  ASSERT_TRUE(services_.run_main_window);
  EXPECT_EQ(reportdesigner::GetDocumentsFolder(), "");
  // The run is stopped at its first step, before any window is made.
  struct Stopped : std::runtime_error {
    Stopped() : std::runtime_error("stopped") {}
  };
  std::string seen = "?";
  EXPECT_THROW((void)services_.run_main_window([&](const char*) {
    seen = reportdesigner::GetDocumentsFolder();
    throw Stopped();
  }),
               Stopped);
  EXPECT_EQ(seen, "/srv/dokumenty/firma1");
  EXPECT_EQ(reportdesigner::GetDocumentsFolder(), "");
}

}  // namespace
