// The month's absences entered the way the clerk does it: the main
// window's action 6 opens the monthly deviations, a holiday (code 9) and a
// sickness (code 2) of a company employee are typed and saved, the next
// opening's transfer posts them into his monthly items and empties the
// document file.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "samples/sample_users.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::deviations {
namespace {

namespace tv = pel::tableview;

class DeviationsFromMainWindow : public ::testing::Test {
 protected:
  // The user and rights rows share id 5, and the login given to HoldUserSession must be the one
  // written just before. Files are written before the code that loads them is called, so a new
  // fixture file belongs above the load that needs it.
  DeviationsFromMainWindow() {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    period.WriteParam();
    std::ofstream(period.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)params::CompanyParams();
    const base::TParamSpust_obj& sp = period.company().params();
    samples::WriteUsers(sp, {{.id = 5, .type = 2, .login = "novak", .password_form = "cccccccc", .first = "Eva",
                                  .last = "Nováková"}});
    samples::WriteRights(sp, {{.user = 5, .company = 0, .rights = -1}});
    session = samples::HoldUserSession(sp, "novak");
    EXPECT_TRUE(params::LoadLoggedInUser(15));
    period.WriteMaster({{.id = 101, .oscis = 11, .name = "Nováková Jana"}, {.id = 102, .oscis = 12, .name = "Dvořák Petr"}},
                       102);
    period.WriteMonthlyItems(2, {});
    // Openers registered by an earlier test would stay in the shared registry, so it is emptied
    // before this screen's forms go in.
    tv::ClearTableFormOpeners();
    RegisterDeviationTableForms();
  }
  // The openers, user, company parameters and DFD data are held outside the fixture object, so
  // they have to be undone here or the next test would start with them.
  ~DeviationsFromMainWindow() override {
    tv::ClearTableFormOpeners();
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  // Action 6 of the main window; `during` runs in the screen, which the
  // clerk then closes, saving what changed.
  void FromMainWindow(const std::function<void(TMespOdoklKovraRoluj&)>& during) {
    // The timer is queued before the menu command because the screen holds control while it is
    // open; the callback runs from its event loop. Capturing `during` by reference works as long
    // as the callback fires before this function returns.
    QTimer::singleShot(0, [&] {
      TMespOdoklKovraRoluj* s = MonthlyDeviationsScreen();
      // Without a screen the callback leaves quietly and `opened` stays false, which is why the
      // tests assert it after each run.
      if (s == nullptr || !s->Form) return;
      opened = true;
      during(*s);
      // The exit question is answered in code with "save", so closing does not wait for a person.
      // The form is closed only if `during` has left it visible.
      s->Form->Edit.host.RunExitDialog = [](const tv::TExitDialogRequest&) { return tv::kExitSave; };
      if (s->Form->isVisible()) s->Form->close();
    });
    mainwindow::TMzdyForm window;
    mainwindow::RunMenuCommand(window, 6);
  }
  // Block and slot both count from 1. The first 29 bytes of the file are skipped, and a block
  // takes 1914 bytes, that is 66 records of 29. Slot(1, 2) therefore starts at 29 + 0 + 29 = 58
  // and Slot(2, 1) at 29 + 1914 = 1943.
  payrolldata::TVetaMesp Slot(int block, int slot) {
    const auto bytes = period.ReadFile("MZ_MESP.DTA");
    payrolldata::TVetaMesp v;
    std::copy_n(bytes.begin() + 29 + (block - 1) * 1914 + (slot - 1) * 29, 29, v.Bytes().begin());
    return v;
  }

  // `scoped` takes ownership of this object and the raw pointer only borrows it, so `host` must
  // stay declared before `scoped`, whose initializer reads it.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};
  testsupport::PeriodFilesFixture period{{.company = 4, .month = 5, .state = 1}};
  std::unique_ptr<params::TUserSession> session;
  bool opened = false;
};

TEST_F(DeviationsFromMainWindow, AHolidayAndASicknessAreEnteredAndPosted) {
  FromMainWindow([&](TMespOdoklKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    // The count includes the heading row 0, so 4 gives rows 1 to 3; the test fills rows 1 and 2.
    g.SetRowObjectCount(4);
    const auto put = [&](const char* id, int row, const char* text) {
      // ColumnIndexByName counts the data columns from 0, while the grid has one column before
      // them, hence the + 1.
      g.SetCells(s.ColumnIndexByName(id) + 1, row, text);
    };
    put("Y1a", 1, "11"), put("OdKod", 1, "9"), put("DenZa", 1, "18"), put("DenKo", 1, "19");
    put("Y1a", 2, "11"), put("OdKod", 2, "2"), put("DenZa", 2, "4"), put("DenKo", 2, "8");
    std::string text = "8", message;
    bool ok = false;
    s.CheckEditedCell(s.ColumnIndexByName("DenKo") + 1, 2, false, message, ok, "DenKo", text, {}, {});
    EXPECT_TRUE(ok) << message;
    // The cells were set straight in the grid, so the test raises the changed flag itself before
    // the form is closed.
    s.SetChangedFlag(true);
  });
  ASSERT_TRUE(opened) << ::testing::PrintToString(host->entries().size());
  ASSERT_EQ(period.ReadFile("MZ_MESPO.DTA").size(), 29u * 3);

  // Reset so that the second assertion proves the second opening and not the first.
  opened = false;
  bool posted = false;
  FromMainWindow([&](TMespOdoklKovraRoluj& s) {
    EXPECT_EQ(s.GetDataRowCount(), 2);
    posted = s.TransferData();
  });
  ASSERT_TRUE(opened);
  EXPECT_TRUE(posted);
  // The document file is expected to be gone, not just cut to zero length.
  EXPECT_FALSE(std::filesystem::exists(period.path("MZ_MESPO.DTA")));
  // The transfer posts from the last document to the first: the holiday
  // of the 18th, then the sickness of the 4th.
  EXPECT_EQ(Slot(1, 1).u16(payrolldata::mesp::KODODCH), 9);
  EXPECT_EQ(Slot(1, 1).u8(payrolldata::mesp::DENZAC), 18);
  EXPECT_EQ(Slot(1, 1).u8(payrolldata::mesp::DENKON), 19);
  EXPECT_EQ(Slot(1, 2).u16(payrolldata::mesp::KODODCH), 2);
  EXPECT_EQ(Slot(1, 2).u8(payrolldata::mesp::DENZAC), 4);
  EXPECT_EQ(Slot(1, 2).u8(payrolldata::mesp::DENKON), 8);
  // Nothing may spill into the second block: its first slot must still equal a default record.
  EXPECT_EQ(Slot(2, 1), payrolldata::TVetaMesp{});
}

}  // namespace
}  // namespace pel::editors::deviations
