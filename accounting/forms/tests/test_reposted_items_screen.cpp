// The re-posted wage items screen under its form numbers: the own items'
// file shown with the employees' master items, a save refused for a row
// whose personal number no employee has, the rows saved with their
// employees' IDs, an import that takes only rows of known employees, and the
// items entered before the computation shown view only.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "accounting/engine/reposted_items.h"
#include "accounting/forms/AccountingFormOpeners.h"
#include "accounting/forms/RePostedItemsScreen.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "payrolldata/wageitems/WageItems.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using namespace pel;
using namespace pel::accounting;

namespace {

struct RePostedItemsScreens : ::testing::Test {
  RePostedItemsScreens() {
    qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetWageItemNamesFilePath(), std::ios::binary)
        << std::string(static_cast<std::size_t>(payrolldata::kNazMzFileLength), '\0');
    mainwindow::RegisterListFrames();
    mainwindow::RegisterLowerFrames();
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .stredzuct = 5},
                         {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"},
                         {.id = 13, .oscis = 103, .name = "ČERNÁ EVA", .pracstav = 25}});
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    table_dir = base::StartParams().GetPeriodTabDir(true);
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
  // Types a cell of grid row `row` through the form's own check.
  static bool Type(TEdUcPoKovraRoluj& s, int row, const char* column, std::string text) {
    const int col = s.ColumnIndexByName(column) + 1;
    if (s.Form->Stringgrid->RowCount() <= row) s.Form->Stringgrid->SetRowCount(row + 1);
    return s.Form->CheckAndCommitCell(col, row, false, column, text);
  }
  static bool Editable(TEdUcPoKovraRoluj& s, int row, const char* column) {
    return s.IsCellEditable(s.ColumnIndexByName(column) + 1, row - 1);
  }
  // Chooses from the pick list of the cell as the user does: typed into the
  // list and taken with Enter.
  static void Pick(TEdUcPoKovraRoluj& s, int row, const char* column, const char* keys) {
    auto& g = *s.Form->Stringgrid;
    QApplication::setActiveWindow(s.Form.get());
    g.setFocus();
    g.FocusCell(s.ColumnIndexByName(column) + 1, row, true);
    QApplication::processEvents();
    for (const char* k = keys; *k != '\0'; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }

  platform::RecordingDialogHost* dialogs = new platform::RecordingDialogHost;
  platform::ScopedDialogHost host{std::unique_ptr<platform::RecordingDialogHost>(dialogs)};
  testsupport::PeriodFilesFixture fixture{{.month = 3, .state = 1}};
  std::string table_dir;
};

TEST_F(RePostedItemsScreens, OwnItemsSaveOnlyRowsOfKnownEmployees) {
  const std::string path = table_dir + std::string(kRePostedItemsFile);
  RePostedItemsFile(path).Write({{11, 20, 10, 1500}, {12, 30, 83, -150}});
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
  RePostedItemsFile(table_dir + std::string(kRePostedBeforeComputationFile)).Write({{11, 20, 10, 1500}});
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

namespace {

TEST_F(RePostedItemsScreens, PickListsNameEachEmployeeAndAChoiceFillsOnlyItsOwnGroup) {
  std::map<std::string, std::string> after_employee;
  std::string name;
  const bool shown = Open(kRePostedOwnItemsForm, [&](TEdUcPoKovraRoluj& s) {
    const auto has = [](const ui::TStringList& list, const std::string& line) {
      return std::find(list.begin(), list.end(), line) != list.end();
    };
    // The name as the master record gives it (the sample records keep only
    // the name key).
    name = s.EmployeeOfNumber(103)->name;
    EXPECT_TRUE(has(s.NumberPicks(), "103 [" + name + " St.(25)]")) << s.NumberPicks().front();
    EXPECT_TRUE(has(s.NamePicks(), name + " [103 St.(25)]")) << s.NamePicks().front();
    // Every wage item offered by number and by abbreviation, both ways round.
    ASSERT_EQ(s.CodePicks().size(), s.AbbreviationPicks().size());
    for (std::size_t i = 0; i < s.CodePicks().size(); ++i) {
      const std::string code = s.CodePicks()[i], abbreviation = s.AbbreviationPicks()[i];
      const std::string number = code.substr(0, code.find(" ["));
      EXPECT_EQ(abbreviation.substr(abbreviation.rfind(" [")), " [" + number + "]");
    }
    if (!s.Form->Edit.EditMode()) s.Form->ZapVypEditClick();
    Pick(s, 1, "Hms00", "103");
    for (const char* c : {"Hms00", "Jmeno", "Y10d", "Hms04", "ZkrMP"})
      after_employee[c] = core::TrimSpaces(Cell(s, 1, c));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(after_employee["Hms00"], "103");
  EXPECT_EQ(after_employee["Jmeno"], core::TrimSpaces(name));
  EXPECT_EQ(after_employee["Y10d"], "25");
  EXPECT_EQ(after_employee["Hms04"], "") << "an employee chosen sets no wage item";
  EXPECT_EQ(after_employee["ZkrMP"], "");
}

// The cells of a row open as it fills: the wage item once it has an
// employee, the amount and the centre once it has a wage item; another
// employee on a filled row starts its wage item again.
TEST_F(RePostedItemsScreens, CellsOpenAsTheRowFills) {
  RePostedItemsFile(table_dir + std::string(kRePostedItemsFile)).Write({{11, 20, 10, 1500}});
  const bool shown = Open(kRePostedOwnItemsForm, [&](TEdUcPoKovraRoluj& s) {
    if (!s.Form->Edit.EditMode()) s.Form->ZapVypEditClick();
    struct Step {
      const char* column;  // typed, none for the state of the row as it is
      const char* text;
      bool item, amount;  // then: the wage-item cells, the amount and centre cells editable
    };
    // Row 1 as read from the file: all open.
    EXPECT_TRUE(Editable(s, 1, "Hms04"));
    EXPECT_TRUE(Editable(s, 1, "Hms10"));
    EXPECT_TRUE(Editable(s, 1, "Hms03"));
    const int row = 2;
    s.Form->Stringgrid->SetRowCount(row + 1);
    s.RowSelected(nullptr, {}, 0, 1, row);
    const Step steps[] = {
        {nullptr, "", false, false}, {"Hms00", "101", true, false}, {"Hms04", "10", true, true},
        {"Hms10", "500", true, true}, {"Hms03", "30", true, true},   {"Hms00", "102", true, false},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.column ? std::string(step.column) + "=" + step.text : std::string("new row"));
      if (step.column) {
        EXPECT_TRUE(Type(s, row, step.column, step.text));
      }
      EXPECT_EQ(Editable(s, row, "Hms04"), step.item);
      EXPECT_EQ(Editable(s, row, "ZkrMP"), step.item);
      EXPECT_EQ(Editable(s, row, "Hms10"), step.amount);
      EXPECT_EQ(Editable(s, row, "Hms03"), step.amount);
    }
    // The last step gave the row another employee: his wage item is new.
    for (const char* c : {"Hms04", "Hms10", "Hms03"}) EXPECT_EQ(core::TrimSpaces(Cell(s, row, c)), "") << c;
    EXPECT_EQ(core::TrimSpaces(Cell(s, row, "Hms00")), "102");
    // A refused wage item opens nothing.
    EXPECT_FALSE(Type(s, row, "Hms04", "7"));
    EXPECT_FALSE(Editable(s, row, "Hms10"));
  });
  ASSERT_TRUE(shown);
}

TEST_F(RePostedItemsScreens, TheRowOfAnEndedEmploymentShowsTheWarning) {
  RePostedItemsFile(table_dir + std::string(kRePostedItemsFile)).Write({{11, 20, 10, 1500}, {13, 30, 10, 700}});
  const bool shown = Open(kRePostedOwnItemsForm, [&](TEdUcPoKovraRoluj& s) {
    auto* top = qobject_cast<mainwindow::TFrameMain*>(s.Form->FTopFrame);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->LbBanner->text().trimmed().toStdString(), "Upozornění :");
    EXPECT_EQ(top->LbBannerText->text().toStdString(), "Ukončený pracovní poměr");
    struct Case {
      int row;
      bool warned;
    };
    for (const Case c : {Case{2, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
      SCOPED_TRACE(c.row);
      if (s.Form->Stringgrid->RowCount() <= c.row) s.Form->Stringgrid->SetRowCount(c.row + 1);
      s.Form->Stringgrid->FocusCell(1, c.row, true);
      QApplication::processEvents();
      EXPECT_EQ(!top->LbBannerText->isHidden(), c.warned);
    }
  });
  ASSERT_TRUE(shown);
}

TEST_F(RePostedItemsScreens, TheImportMenuReadsTheFileIntoTheGrid) {
  auto* viewer = new core::RecordingProtocolViewer;
  core::ScopedProtocolViewer scoped_viewer{std::unique_ptr<core::IProtocolViewer>(viewer)};
  const std::string file = table_dir + "prec.csv";
  // Windows-1250, as the grid's other imports read.
  std::ofstream(file, std::ios::binary) << "Hms00;Jmeno;ZkrMP;Hms04;Hms10;Hms03\r\n"
                                        << "102;;;10;700;40\r\n"
                                        << "999;\xC8" "ERN\xDD;;10;100;40\r\n";
  auto& openers = base::CurrentAppContext().LayerOpeners<TAccountingFormOpeners>();
  openers.choose_reposted_import_file = [&](const std::string&) { return file; };
  const bool shown = Open(kRePostedOwnItemsForm, [&](TEdUcPoKovraRoluj& s) {
    auto* action = s.Form->findChild<QAction*>("RePostedImportAction");
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_EQ(s.GetDataRowCount(), 1);
    EXPECT_EQ(Cell(s, 1, "Hms00"), "102");
    EXPECT_EQ(Cell(s, 1, "Jmeno"), s.EmployeeOfNumber(102)->name);
    EXPECT_EQ(Cell(s, 1, "Hms10"), "700");
    EXPECT_TRUE(Editable(s, 1, "Hms10"));
    EXPECT_TRUE(s.SaveChanges());
  });
  openers.choose_reposted_import_file = nullptr;
  ASSERT_TRUE(shown);
  ASSERT_EQ(viewer->shown.size(), 1u);
  std::vector<std::string> lines;
  for (const core::TInfoDruh& l : viewer->shown[0].lines) lines.push_back(l.Text);
  EXPECT_EQ(lines.front(), "Doplňují se navazující údaje");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Odstraněna data pro zaměstnance: 999- zaměstnanec ve mzdách nenalezen"),
            lines.end());
  EXPECT_EQ(lines.back(), "Import ukončen");
  EXPECT_TRUE(viewer->shown[0].has_errors);
  const std::vector<RePostedItem> saved = ReadRePostedItems(table_dir + std::string(kRePostedItemsFile));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].employee_id, 12);
  EXPECT_EQ(saved[0].amount, 700);
  EXPECT_EQ(saved[0].new_centre, 40);
}

// While another screen (another user's, here one of this program) has the
// own items open, the screen is refused with the loading message and the
// file is left to that screen.
TEST_F(RePostedItemsScreens, TheItemsOpenElsewhereKeepTheScreenClosed) {
  const std::string path = table_dir + std::string(kRePostedItemsFile);
  RePostedItemsFile(path).Write({{11, 20, 10, 1500}});
  {
    RePostedItemsFile elsewhere(path);
    EXPECT_FALSE(Open(kRePostedOwnItemsForm, [](TEdUcPoKovraRoluj&) {}));
    EXPECT_TRUE(dialogs->saw("blokován")) << dialogs->texts();
  }
  EXPECT_TRUE(Open(kRePostedOwnItemsForm, [](TEdUcPoKovraRoluj& s) { EXPECT_EQ(s.GetDataRowCount(), 1); }));
}

}  // namespace
