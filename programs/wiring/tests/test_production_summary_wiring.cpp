// The month's attendance and production summary from the menu's table
// action 1164 (form 163), as the installed program registers it: the file's
// nine columns, and after the file was transferred into the payroll the
// transfer's rows with the three columns of what the transfer assigned.
#include <gtest/gtest.h>

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "payrolldata/dbf/AttendanceRows.h"
#include "exchange/viewers/forms/AttendanceSummaryList.h"
#include "mainwindow/engine/TableDispatch.h"
#include "base/app/AppContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "params/startup/PelmoraApp.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "tableview/forms/WLForm.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace {

using namespace pel;
namespace ev = exchange::viewers;

constexpr const char* kFile = "MU_souhrn_202601_Mzdy.dbf";

void WriteSummary(const std::string& path, const std::vector<std::pair<std::string, std::string>>& workers_kinds) {
  payrolldata::TypStruktDBF def;
  ASSERT_TRUE(payrolldata::DbfTxtWriterInit(def, path, false, 1));
  for (const payrolldata::TDbfFieldDef& f : payrolldata::IferDbfFields())
    ASSERT_TRUE(payrolldata::DbfTxtWriterAddField(def, f.Name, 'S', f.Decimals, f.Length, f.FieldType));
  ASSERT_TRUE(payrolldata::DbfTxtWriterCreateFile(def, "T"));
  for (const auto& [worker, kind] : workers_kinds) {
    ASSERT_TRUE(payrolldata::DbfTxtWriterPutField(def, "PRACOVNIK", worker));
    ASSERT_TRUE(payrolldata::DbfTxtWriterPutField(def, "HODINY", std::string("7.5")));
    ASSERT_TRUE(payrolldata::DbfTxtWriterPutField(def, "DRUHPRAC", kind));
    ASSERT_TRUE(payrolldata::DbfTxtWriterWriteRecord(def, "T"));
  }
  ASSERT_TRUE(payrolldata::DbfTxtWriterClose(def, "T"));
}

class ProductionSummaryWiring : public ::testing::Test {
 protected:
  ProductionSummaryWiring()
      : host_(std::make_unique<platform::RecordingDialogHost>()),
        viewer_(std::make_unique<core::RecordingProtocolViewer>()) {
    (void)qt_test_app();
    core::SetDecimalSeparator(',');
    files_.WriteParam();
    std::ofstream(files_.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    programs::InstallPelmoraProgram(context_, services_);
  }
  ~ProductionSummaryWiring() override {
    params::ResetCompanyParams();
    platform::reset_process_state();
  }

  // The captions of the screen's columns and the texts of its rows, as the
  // menu's table action shows them.
  struct TShown {
    std::vector<std::string> captions;
    std::vector<std::vector<std::string>> rows;
  };
  TShown FromTheMenu() {
    TShown shown;
    // The timer goes with this scope: a screen that never opens leaves
    // nothing to fire into a later test.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      ev::TIferDbfKovraRoluj* s = ev::DbfSummaryScreen();
      if (s == nullptr || s->Form == nullptr) return;
      for (int c = 0; c < s->Columns.Count(); ++c) shown.captions.push_back(s->Columns.Items(c)->ShortCaption);
      for (int r = 0; r < s->Rows().Count(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < s->Columns.Count(); ++c) {
          std::string t;
          s->GetCellText(r, c, t);
          row.push_back(t);
        }
        shown.rows.push_back(row);
      }
      s->Form->close();
    });
    timer.start(0);
    mainwindow::RunTableAction(164);
    return shown;
  }

  base::AppContext context_;
  base::ScopedAppContext scope_{context_};
  params::TPelmoraStartServices services_;
  testsupport::PeriodFilesFixture files_{{.month = 1, .plant = 3}};
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 1, .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed_ = period_.Install();
  platform::ScopedDialogHost host_;
  core::ScopedProtocolViewer viewer_;
};

TEST_F(ProductionSummaryWiring, TheMenuShowsTheFileAndAfterTheTransferWhatItAssigned) {
  WriteSummary(files_.path(kFile), {{"101", "1"}, {"7", "2"}, {"102", "1"}});
  // Before any transfer: the file's rows of work kind 1, nine columns.
  TShown before = FromTheMenu();
  ASSERT_EQ(before.captions.size(), 9u);
  ASSERT_EQ(before.rows.size(), 2u);
  EXPECT_EQ(before.rows[1][0], "102");

  // The transfer keeps its rows with what it stored in them: the second
  // row's wage kind and home cost centre, the first row refused.
  auto rows = std::make_unique<payrolldata::TExtObjectListIferDbf>(files_.data_dir(), "", kFile);
  ASSERT_EQ(rows->Load(nullptr), core::LoadResult::Loaded);
  rows->GetItem(0)->MarkNotImported();
  rows->GetItem(1)->SetWageItemGroup(12);
  rows->GetItem(1)->SetDepartment(40);
  payrolldata::KeepTransferredSummaryRows(files_.data_dir(), kFile, std::move(rows));
  TShown after = FromTheMenu();
  ASSERT_EQ(after.captions.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(after.captions.begin() + 9, after.captions.end()),
            (std::vector<std::string>{"Načtené pořadí", "DruhMzdy", "Kmenové středisko"}));
  ASSERT_EQ(after.rows.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(after.rows[0].begin() + 9, after.rows[0].end()),
            (std::vector<std::string>{"-1", "0", "0"}));
  EXPECT_EQ(std::vector<std::string>(after.rows[1].begin() + 9, after.rows[1].end()),
            (std::vector<std::string>{"3", "12", "40"}));
  EXPECT_EQ(after.rows[1][5], "7.50");

  // The file imported again since the transfer: the file's own rows.
  std::filesystem::last_write_time(files_.path(kFile),
                                   std::filesystem::last_write_time(files_.path(kFile)) + std::chrono::seconds(5));
  EXPECT_EQ(FromTheMenu().captions.size(), 9u);
}

}  // namespace
