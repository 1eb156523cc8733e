// The main menu's rows of the payroll accountant's instructions: each kind
// opens its own report through the stored-report launcher, built from the
// console's instructions of the month, and the table of all instructions
// lists the month's protocol of errors and instructions.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "records/dfd/DFDFiles.h"
#include "records/instr/AccountantInstructions.h"
#include "tableview/forms/ComputationErrorList.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/instruction_records.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/sample_company.h"
#include "ui/menu/TKMenu.h"
#include "ui/tests/qt_test_app.h"

using namespace pel;
using mainwindow::TMzdyForm;

namespace {

class PayrollInstructionsMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    company_.lay_out();
    base::SetNetworkLockingOn(false);
    records::InitDfdFiles(std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN",
                          std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN");
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << Told();
    (void)params::CompanyParams();
    data_ = base::StartParams().GetPeriodDataDir(0);
    testsupport::WriteInstructionFile(data_, {{3, 101, "Novák Jan", "Zkontrolujte srážky", 1},
                                              {5, 102, "Dvořák Petr", "Pracovní poměr končí příští měsíc", 20},
                                              {4, 103, "Černá Eva", "Doplňte úkolovou mzdu", 2}});
  }
  void TearDown() override {
    params::ResetCompanyParams();
    params::ResetLoggedInUser();
    records::FreeDfdFiles();
  }
  std::string Told() const {
    std::string all;
    for (const auto& e : recorder_->entries()) all += e.message.text + "\n";
    return all;
  }
  // The main menu with the one row, chosen by the keyboard.
  static void ChooseTheRow(TMzdyForm& form, const char* caption, int action) {
    form.KovraMenu1->Items().InsertItem(0, caption, "", action, "");
    form.Activate();
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    form.KovraMenu1->setFocus();
    QTest::keyClick(form.KovraMenu1, Qt::Key_Home);
    QTest::keyClick(form.KovraMenu1, Qt::Key_Return);
    QApplication::processEvents();
  }

  platform::RecordingDialogHost* recorder_ = new platform::RecordingDialogHost;
  platform::ScopedDialogHost host_{std::unique_ptr<platform::RecordingDialogHost>(recorder_)};
  samples::SampleCompany company_{};
  std::string data_;
};

TEST_F(PayrollInstructionsMenuTest, EachKindsRowOpensItsOwnReportThroughTheLauncher) {
  struct Case {
    int action;
    const char* caption;
    int kind;
    std::int32_t code;
    const char* employee;
  };
  for (const Case& c : {Case{565, "Jen základní bez výroby a ukončených", 1, 3369, "Novák Jan"},
                        Case{606, "Jen hrubé mzdy (výroba)", 2, 3367, "Černá Eva"},
                        Case{605, "Jen končící příští měsíc", 20, 3368, "Dvořák Petr"}}) {
    SCOPED_TRACE(c.action);
    recorder_->clear();
    TMzdyForm form(mainwindow::MainWindowHooks());
    std::vector<std::int32_t> shown;
    std::string report;
    // What the launcher would show: the kind's report as it stands then.
    form.Context().openers.run_stored_report = [&](std::int32_t code) {
      shown.push_back(code);
      std::ifstream in(records::InstructionReportPath(c.kind), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const std::string& line : mainwindow::StoredReportLines(bytes)) report += line + "\n";
    };
    ChooseTheRow(form, c.caption, c.action);
    form.Context().openers.run_stored_report = nullptr;
    EXPECT_EQ(shown, std::vector<std::int32_t>{c.code}) << Told();
    EXPECT_NE(report.find(c.employee), std::string::npos) << report;
    EXPECT_NE(report.find("v Insolvenčním rejstříku nabídkou 8.2"), std::string::npos) << report;
    EXPECT_EQ(Told(), "");
    EXPECT_FALSE(form.JeSpustenaUlohaMenu);
  }
}

TEST_F(PayrollInstructionsMenuTest, TheRowOfAllInstructionsListsTheMonthsProtocol) {
  ASSERT_TRUE(testsupport::WriteErrorLogFile(
      data_, {{5, 102, "Dvořák Petr", 0, 2, "*Pracovní poměr končí příští měsíc", 20},
              {3, 101, "Novák Jan", 417, 1, "Chyba : chybí rodné číslo", 0},
              {3, 101, "Novák Jan", 0, 2, "*Zkontrolujte srážky", 1}}));
  TMzdyForm form(mainwindow::MainWindowHooks());
  std::vector<std::vector<std::string>> grid;
  // The list is modal: read while it is open, then closed as the user does.
  int tries = 0;  // a list that never opens stops the waiting with the test
  std::function<void()> read = [&] {
    auto* s = tableview::ComputationErrorListScreen();
    if (s == nullptr || s->Form == nullptr || !s->Form->isVisible()) {
      if (++tries < 300) QTimer::singleShot(10, read);
      return;
    }
    auto& g = *s->Form->Stringgrid;
    for (int r = 0; r < g.RowCount(); ++r) {
      grid.emplace_back();
      for (int col = 1; col < g.ColCount(); ++col) grid.back().push_back(g.GetCells(col, r));
    }
    s->SetClosedFlag(1);
    s->Form->close();
  };
  QTimer::singleShot(0, read);
  ChooseTheRow(form, "Všechny instrukce zobrazit v tabulce", 579);
  ASSERT_EQ(grid.size(), 4u) << Told();
  EXPECT_EQ(grid[0], (std::vector<std::string>{"Os.Číslo", "Příjmení a Jméno", "Útvar", "Chyba", "Typ", "Id_i",
                                               "Popis"}));
  // The screen orders its rows by its key columns, the number first.
  EXPECT_EQ(grid[1], (std::vector<std::string>{"101", "Novák Jan", "3", "", "I", "", "Zkontrolujte srážky"}));
  EXPECT_EQ(grid[2], (std::vector<std::string>{"101", "Novák Jan", "3", "417", "Ch", "", "Chyba - chybí rodné číslo"}));
  EXPECT_EQ(grid[3], (std::vector<std::string>{"102", "Dvořák Petr", "5", "", "I", "K",
                                               "Pracovní poměr končí příští měsíc"}));
  EXPECT_EQ(tableview::ComputationErrorListScreen(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(data_ + "WM_CHYBY.DTA"));
  EXPECT_EQ(Told(), "");
}

}  // namespace
