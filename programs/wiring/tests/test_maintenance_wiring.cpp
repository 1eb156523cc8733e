// The month a table restore asks for, as the payroll program installs it:
// the report-month dialog over the months whose archive exists (the
// request's months 1 to 12 are the dialog's January to December).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>

#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/startup/PelmoraApp.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "reports/levies/forms/F_Mesic.h"
#include "services/backup/MaintenanceDispatch.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

class MaintenanceWiring : public ::testing::Test {
 protected:
  MaintenanceWiring() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    (void)qt_test_app();
    programs::InstallPelmoraProgram(context_, services_);
  }
  ~MaintenanceWiring() override {
    params::ResetCompanyParams();
    platform::reset_process_state();
  }

  base::AppContext context_;
  base::ScopedAppContext scope_{context_};
  params::TPelmoraStartServices services_;
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed_ = period_.Install();
  platform::ScopedDialogHost host_;
};

TEST_F(MaintenanceWiring, ATableRestoreAsksItsMonthInTheReportMonthDialog) {
  const services::TManipChoices installed = services::SetManipChoices({});
  ASSERT_TRUE(installed.month) << "without a month choice every table restore is cancelled";

  // One archive month: taken without a dialog, so the month is the one the
  // request's index names.
  std::array<bool, 13> available{};
  available[7] = true;
  std::uint8_t month = 3;
  EXPECT_TRUE(installed.month(month, available));
  EXPECT_EQ(month, 7);

  // Two: the dialog asks, and "OK" keeps the proposed month.
  available[3] = true;
  bool asked = false;
  QTimer::singleShot(0, [&asked] {
    auto* d = qobject_cast<reports::TF_VyberMesic*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    asked = true;
    d->b_OK->click();
  });
  month = 3;
  EXPECT_TRUE(installed.month(month, available));
  EXPECT_TRUE(asked);
  EXPECT_EQ(month, 3);
  (void)services::SetManipChoices(installed);
}

}  // namespace
