// The month's input the way the clerk enters it, through the real windows:
// the main window's action 4 opens the wage-item documents ("W10T"), action
// 5 the deductions ("W12T"); a wage item and a deduction are typed for an
// employee, "save and pass" posts each into his block of MZ_MESP.DTA and
// empties the document file.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/wageitems/forms/DeductionDocuments.h"
#include "editors/monthly/wageitems/forms/WageItemDocuments.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/wageitems/WageItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "tableview/engine/tests/grid_row_entry.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "samples/sample_users.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::wageitems {
namespace {

// Lays out a small company period on disk with two employees and an empty monthly-items file, logs
// a user in and registers both table forms, so the test can drive the real menu commands. Dialogs
// go to a recording host instead of the screen.
class MonthlyInput : public ::testing::Test {
 protected:
  MonthlyInput() {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // Process-wide setting, so the destructor must switch it off again or later tests in the same
    // program would run with it on.
    base::SetNetworkLockingOn(true);
    period.WriteParam();
    std::ofstream(period.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    std::ofstream(period.company().params().GetWageItemNamesFilePath(), std::ios::binary)
        << std::string(static_cast<std::size_t>(payrolldata::kNazMzFileLength), '\0');
    (void)params::CompanyParams();
    const base::TParamSpust_obj& sp = period.company().params();
    // User 5 ties three steps together: this record, the rights below and the session held under
    // the same login. They all come before the user is loaded.
    samples::WriteUsers(sp, {{.id = 5, .type = 2, .login = "novak", .password_form = "cccccccc", .first = "Eva",
                                  .last = "Nováková"}});
    samples::WriteRights(sp, {{.user = 5, .company = 0, .rights = -1}});
    session = samples::HoldUserSession(sp, "novak");
    // A constructor cannot use ASSERT_TRUE, which returns from the function; a failed load is
    // recorded here and the set-up still goes on.
    EXPECT_TRUE(params::LoadLoggedInUser(15));
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"}});
    std::ofstream(period.path("MZ_KMEN.LCK"), std::ios::binary) << std::string(64, ' ');
    std::ofstream(period.path("MZ_MESP.LCK"), std::ios::binary);
    // Two blocks without items, one for each master record above, in the same order: employee 11
    // has block 1 and employee 12 block 2.
    period.WriteMonthlyItems(2, {});
    RegisterWageItemTableForms();
    RegisterMonthlyDeductionTableForms();
  }
  // This body runs before the members are destroyed, so the global state is reset while the period
  // fixture and the held session still exist.
  ~MonthlyInput() override {
    tableview::ClearTableFormOpeners();
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    base::SetNetworkLockingOn(false);
    records::FreeDfdFiles();
  }

  // Reads one 29-byte record; block and slot both count from 1. After 29 leading bytes each block
  // takes 1914 bytes, which is 66 slots. Slot(2, 23) starts at 29 + 1914 + 22 x 29 = 2581.
  payrolldata::TVetaMesp Slot(int fpos, int slot) {
    const auto bytes = period.ReadFile("MZ_MESP.DTA");
    payrolldata::TVetaMesp v;
    std::copy_n(bytes.begin() + 29 + (fpos - 1) * 1914 + (slot - 1) * 29, 29, v.Bytes().begin());
    return v;
  }

  std::vector<std::string> Told() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.caption + ": " + e.message.text);
    return out;
  }

  // Plain pointer for reading the entries; the scoped host below owns the object. It must stay
  // declared first, because members are initialised in declaration order.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};
  testsupport::PeriodFilesFixture period{{.company = 4, .month = 5, .state = 1}};
  std::unique_ptr<params::TUserSession> session;
};

TEST_F(MonthlyInput, AWageItemAndADeductionAreEnteredAndPostedIntoTheMonthlyItems) {
  pel::mainwindow::TMzdyForm window;
  bool wage_screen = false, deduction_screen = false;
  // Queued before the command because the callback needs an event loop, which runs while the
  // command has its window open. If the screen is not up, it returns and the flag stays false.
  QTimer::singleShot(0, [&] {
    auto* s = WageItemScreen();
    if (s == nullptr || !s->Form) return;
    wage_screen = true;
    testsupport::EnterRowAndPass(*s, {{"Y1a", "102"}, {"Jmeno", "DVOŘÁK PETR"}, {"Kod", "10"}, {"KcM", "2500"}});
  });
  pel::mainwindow::RunMenuCommand(window, 4);
  QTimer::singleShot(0, [&] {
    auto* s = MonthlyDeductionsScreen();
    if (s == nullptr || !s->Form) return;
    deduction_screen = true;
    testsupport::EnterRowAndPass(*s, {{"Y1a", "102"}, {"Jmeno", "DVOŘÁK PETR"}, {"DruhS", "7"}, {"KcS", "300"}});
  });
  pel::mainwindow::RunMenuCommand(window, 5);
  // The slots are only worth reading if both callbacks reached their screens, so a missing one
  // ends the test here with the recorded dialogs.
  ASSERT_TRUE(wage_screen) << ::testing::PrintToString(Told());
  ASSERT_TRUE(deduction_screen) << ::testing::PrintToString(Told());
  // Any recorded dialog fails the test, even if the posting itself went through.
  EXPECT_TRUE(Told().empty()) << ::testing::PrintToString(Told());

  // Employee 12 is the second block: wage items in slots 23-44, deductions 45-66.
  const payrolldata::TVetaMesp wage = Slot(2, 23);
  // The clerk typed personal number 102; the posted record carries the employee's ID, 12.
  EXPECT_EQ(wage.i32(payrolldata::mesp::ID_ZAM), 12);
  // The typed code 10 is stored as 110, and below the typed kind 7 as 207.
  EXPECT_EQ(wage.u16(payrolldata::mesp::KODMPOL), 110);
  EXPECT_EQ(wage.i32(payrolldata::mesp::KC), 2500);
  const payrolldata::TVetaMesp deduction = Slot(2, 45);
  EXPECT_EQ(deduction.i32(payrolldata::mesp::ID_ZAM), 12);
  EXPECT_EQ(deduction.u16(payrolldata::mesp::DRUHSRAZ), 207);
  EXPECT_EQ(deduction.i32(payrolldata::mesp::KC), 300);
  EXPECT_TRUE(Slot(1, 23).IsFree()) << "nothing for the other employee";
  // Both document files hold no document any more (at most their labels).
  EXPECT_LE(period.ReadFile("MZ_MESPM.DTA").size(), 29U);
  EXPECT_LE(period.ReadFile("MZ_MESPS.DTA").size(), 29U);
}

}  // namespace
}  // namespace pel::editors::wageitems
