// The re-posted wage items screen under its form numbers: the own items'
// file shown with the employees' master items, a save refused for a row
// whose personal number no employee has, the rows saved with their
// employees' IDs, an import that takes only rows of known employees, and the
// items entered before the computation shown view only.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "accounting/engine/reposted_items.h"
#include "accounting/forms/RePostedItemsScreen.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

using namespace pel;
using namespace pel::accounting;

namespace {

struct RePostedItemsScreens : ::testing::Test {
  RePostedItemsScreens() {
    qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .stredzuct = 5},
                         {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"}});
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    table_dir = params::StartParams().GetPeriodTabDir(true);
    std::filesystem::create_directories(table_dir);
    tableview::ClearTableFormOpeners();
    RegisterRePostedItemsScreens();
  }
  ~RePostedItemsScreens() override {
    tableview::ClearTableFormOpeners();
    params::ResetCompanyParams();
  }
  // Opens the form and runs `with` on the shown screen before it closes.
  bool Open(int form, const std::function<void(TEdUcPoKovraRoluj&)>& with) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      TEdUcPoKovraRoluj* s = RePostedItemsScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      // Closing with changes leaves them unsaved; a test saves by itself.
      s->Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitDontSave; };
      with(*s);
      s->Form->close();
    });
    const tableview::TTableFormOpener* opener = tableview::TableFormOpener(form);
    EXPECT_NE(opener, nullptr);
    if (!opener) return false;
    tableview::TTableFormCall call;
    call.form = form;
    call.table_code = form == kRePostedOwnItemsForm ? "W172T" : "W176";
    call.mode = form == kRePostedOwnItemsForm ? -1 : 2;
    EXPECT_FALSE((*opener)(call));
    return shown;
  }
  static std::string Cell(TEdUcPoKovraRoluj& s, int row, const char* column) {
    return s.GetGridCellText(row, s.ColumnIndexByName(column) + 1);
  }

  platform::RecordingDialogHost* dialogs = new platform::RecordingDialogHost;
  platform::ScopedDialogHost host{std::unique_ptr<platform::RecordingDialogHost>(dialogs)};
  testsupport::PeriodFilesFixture fixture{{.month = 3, .state = 1}};
  std::string table_dir;
};

TEST_F(RePostedItemsScreens, OwnItemsSaveOnlyRowsOfKnownEmployees) {
  const std::string path = table_dir + std::string(kRePostedItemsFile);
  WriteRePostedItems(path, {{11, 20, 10, 1500}, {12, 30, 83, -150}});
  const bool shown = Open(kRePostedOwnItemsForm, [&](TEdUcPoKovraRoluj& s) {
    EXPECT_EQ(s.Setup.Title, "Přeúčtováné mzdové položky - vlastní mimo mzdy");
    ASSERT_EQ(s.GetDataRowCount(), 2);
    EXPECT_EQ(Cell(s, 1, "Hms00"), "101");
    EXPECT_EQ(Cell(s, 1, "Hms03"), "20");
    EXPECT_EQ(Cell(s, 2, "Hms10"), "-150");
    // A personal number that matches no employee cannot be saved.
    s.SetGridCellText(2, s.ColumnIndexByName("Hms00") + 1, "555");
    bool accepted = true;
    int col = 0, row = 0;
    s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, s.ColumnIndexByName("Hms00") + 1);
    EXPECT_FALSE(s.SaveChanges());
    EXPECT_EQ(ReadRePostedItems(path).size(), 2u);  // the file as it was
    // The row given to the other employee saves under his ID.
    s.SetGridCellText(2, s.ColumnIndexByName("Hms00") + 1, "101");
    s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(s.SaveChanges());
  });
  ASSERT_TRUE(shown);
  const std::vector<RePostedItem> saved = ReadRePostedItems(path);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].employee_id, 11);
  EXPECT_EQ(saved[1].wage_item, 83);
  EXPECT_EQ(saved[1].amount, -150);
  EXPECT_EQ(saved[1].new_centre, 30);
}

TEST_F(RePostedItemsScreens, AnImportTakesOnlyRowsOfKnownEmployees) {
  const bool shown = Open(kRePostedOwnItemsForm, [&](TEdUcPoKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 0);  // the file is made empty at the opening
    std::vector<RePostedImportLine> lines;
    EXPECT_TRUE(s.ImportGrid({{"Hms00", "Jmeno", "ZkrMP", "Hms04", "Hms10", "Hms03"},
                              {"102", "", "", "10", "700", "40"},
                              {"", "", "", "10", "100", "40"},
                              {"x1", "", "", "10", "100", "40"},
                              {"999", "", "", "10", "100", "40"}},
                             lines));
    ASSERT_EQ(s.GetDataRowCount(), 1);
    EXPECT_EQ(Cell(s, 1, "Hms00"), "102");
    EXPECT_EQ(Cell(s, 1, "Hms10"), "700");
    int errors = 0;
    for (const RePostedImportLine& l : lines) errors += l.error ? 1 : 0;
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(lines.back().text, "Import ukončen");
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(std::filesystem::exists(table_dir + std::string(kRePostedItemsFile)));
}

TEST_F(RePostedItemsScreens, ItemsEnteredBeforeTheComputationNeedTheirParameterAndAreViewOnly) {
  WriteRePostedItems(table_dir + std::string(kRePostedBeforeComputationFile), {{11, 20, 10, 1500}});
  const bool shown = Open(kRePostedBeforeComputationForm, [&](TEdUcPoKovraRoluj& s) {
    EXPECT_EQ(s.Setup.Title, "Přeúčtováné mzdové položky - zadané před výpočtem (nelze v out změnit)");
    EXPECT_TRUE(s.BeforeComputation());
    // Without P905 the grid stays empty.
    EXPECT_EQ(s.GetDataRowCount(), 0);
    EXPECT_TRUE(s.SaveChanges());
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(std::filesystem::exists(table_dir + std::string(kRePostedItemsFile)));
}

TEST_F(RePostedItemsScreens, AFileShorterThanOneRecordKeepsTheScreenClosed) {
  const std::string path = table_dir + std::string(kRePostedItemsFile);
  std::ofstream(path, std::ios::binary) << std::string(10, '\1');
  EXPECT_FALSE(Open(kRePostedOwnItemsForm, [](TEdUcPoKovraRoluj&) {}));
  EXPECT_TRUE(dialogs->saw("Chyba při načítání dat do formuláře: " + std::string(kRePostedBeforeComputationTitle)))
      << dialogs->texts();
  EXPECT_EQ(std::filesystem::file_size(path), 10u);  // left as it was
}

}  // namespace
