// The employee list over a small period: its rows, the hidden-employee
// filter applied to the grid, the result codes with the selected employees
// they leave for the main window, and the induction list created when its
// file is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "codelists/engine/EmployeeCsvExport.h"
#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/EmployeeCsvExportForm.h"
#include "codelists/forms/EmployeeList.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "mainwindow/frames/FrameKmen.h"
#include "editors/engine/StampPictures.h"
#include "master/kmen/KmenLayout.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "records/layouts/persmem.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/sample_users.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/sessions/TGlobal.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/notes/EmployeeNoteFile.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace cl = pel::codelists;
namespace tv = pel::tableview;

namespace {


struct EmployeeList : pel::codelists::testing::CodeListTest {
  EmployeeList() {
    fixture.WriteMaster({{.id = 101, .oscis = 1, .name = "NOVÁK JAN", .pracstav = 1},
                         {.id = 102, .oscis = 2, .name = "DVOŘÁK PETR", .pracstav = 10},
                         {.id = 103, .oscis = 3, .name = "SVOBODA KAREL", .pracstav = 24},
                         {.id = 104, .oscis = 4, .name = "ČERNÁ EVA", .pracstav = 24},
                         {.id = 105, .oscis = 5, .name = "MALÁ JANA", .pracstav = 28},
                         {.id = 106, .oscis = 6, .name = "VESELÝ OTA", .pracstav = 30}},
                        106);
    tv::SelectedEmployees() = {};
  }
  ~EmployeeList() override { pel::params::ResetCompanyParams(); }

  // Opens the list in `mode`, runs `during` inside its modal loop, closes it
  // unless `during` did, and frees it.
  void Open(const std::function<void(cl::TabAkKmUdKovraRoluj&)>& during, int mode = -9, bool frame = true,
            bool read_only = true) {
    QTimer::singleShot(0, [&] {
      auto* s = cl::EmployeeListScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      if (s->Form->isVisible()) s->Form->close();
    });
    cl::OpenEmployeeListFull(mode == -666 ? "W183T" : "W8T", read_only, "", false, frame, nullptr, nullptr, mode);
    (void)cl::CloseEmployeeList();
  }
  // The personal numbers the grid shows, in grid order.
  static std::vector<std::string> Shown(cl::TabAkKmUdKovraRoluj& s) {
    std::vector<std::string> out;
    auto& g = *s.Form->Stringgrid;
    const int col = s.ColumnIndexByName("Y1a") + 1;
    for (int r = 1; r < g.RowCount(); ++r)
      if (!g.GetCells(col, r).empty()) out.push_back(g.GetCells(col, r));
    return out;
  }

};

}  // namespace

TEST_F(EmployeeList, ShowsEveryEmployeeWithTheKeyItemsOfTheMasterRecord) {
  std::vector<std::string> header, first;
  std::vector<std::string> shown;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    for (int c = 1; c < g.ColCount(); ++c) header.push_back(g.GetCells(c, 0));
    for (int c = 1; c < g.ColCount(); ++c) first.push_back(g.GetCells(c, 1));
    shown = Shown(s);
  });
  ASSERT_EQ(header.size(), 14U);
  EXPECT_EQ(header[0], "Útvar");
  EXPECT_EQ(header[1], "Os.Číslo");
  EXPECT_EQ(header[2], "Příjmení a Jméno");
  EXPECT_EQ(header[3], "Id Zam.");
  EXPECT_EQ(header[5], "Stav");
  EXPECT_EQ(header[13], "Výp.sk.");
  EXPECT_EQ(shown.size(), 6U);
  ASSERT_EQ(first.size(), 14U);
  EXPECT_EQ(first[3], "101");
  EXPECT_EQ(first[5], "1");
}

TEST_F(EmployeeList, TheHiddenEmployeeFilterHidesTheRowsItNames) {
  struct Case {
    const char* text;
    std::vector<std::string> shown;
  };
  for (const Case& c : {
           // States 10 and 30 hidden; groups name no state.
           Case{",-5,10,30,*#*,-7,30", {"1", "3", "4", "5"}},
           // Out of the register (20-29) but leaving this month (VYSTMES 2)
           // stays shown: only employee 3; state 28 never.
           Case{",-2,-8", {"1", "2", "3", "6"}},
           Case{",-2", {"1", "2", "6"}},
           Case{"*#*", {"1", "2", "3", "4", "5", "6"}},
       }) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> shown, off;
    Open([&](cl::TabAkKmUdKovraRoluj& s) {
      // Employees 3 and 5 leave this month.
      for (const int number : {3, 5})
        s.EmployeeRecords()->FindByPersonalNumber(number)->m().set_u8(pel::master::kmen::VYSTMES, 2);
      s.SetHiddenFilterText(c.text);
      s.ApplyHideFilter(true);
      shown = Shown(s);
      s.ApplyHideFilter(false);
      off = Shown(s);
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(off.size(), 6U);
  }
}

TEST_F(EmployeeList, ResultCodesLeaveTheSelectedEmployeesForTheMainWindow) {
  struct Case {
    int code;
    std::function<void(ui::TKovraGrid&)> select;
    int result;
    std::vector<std::string> selected;
    bool closed;
  };
  const std::vector<Case> cases{
      {108, [](auto& g) { g.SetRow(2); }, 108, {"102"}, true},
      {109, [](auto& g) { g.SetCellMarked(1, 1, 1); g.SetCellMarked(1, 4, 1); }, 109, {"101", "104"}, true},
      {120, [](auto& g) { g.SetCellCheckMark(0, 3, 1); }, 120, {"103"}, true},
      {110, [](auto&) {}, 110, {}, true},
      {111, [](auto&) {}, 111, {}, true},
      // Nobody marked or checked: nothing happens, the list stays open.
      {109, [](auto&) {}, 0, {}, false},
      {120, [](auto&) {}, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    tv::SelectedEmployees() = {};
    bool closed = false;
    Open([&](cl::TabAkKmUdKovraRoluj& s) {
      c.select(*s.Form->Stringgrid);
      s.ExecuteAction(c.code);
      QCoreApplication::processEvents();
      closed = !s.Form->isVisible();
    });
    EXPECT_EQ(cl::GetEmployeeListResult(), c.result);
    EXPECT_EQ(tv::SelectedEmployees().list, c.selected);
    EXPECT_EQ(closed, c.closed);
  }
}

TEST_F(EmployeeList, ActionsWaitWhileTheGuardIsOff) {
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    s.ActionGuard = false;
    s.ExecuteAction(110);
  });
  EXPECT_EQ(cl::GetEmployeeListResult(), 0);
}

TEST_F(EmployeeList, TheInductionListCreatesItsMissingFileEmpty) {
  const std::string path = fixture.company().params().GetZavlFilePath();
  std::filesystem::remove(path);
  bool shown = false;
  std::vector<std::string> rows{"x"};
  std::string title;
  Open(
      [&](cl::TabAkKmUdKovraRoluj& s) {
        shown = true;
        rows = Shown(s);
      },
      -666);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(rows.empty());
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0U);
  // The current list is still the master file's.
  std::size_t current = 0;
  Open([&](cl::TabAkKmUdKovraRoluj& s) { current = Shown(s).size(); });
  EXPECT_EQ(current, 6U);
}

TEST_F(EmployeeList, TheInductionListOpensWithoutAMessageUnderNetworkLocking) {
  const bool was_locking = pel::base::IsNetworkLockingOn();
  pel::base::SetNetworkLockingOn(true);
  const std::filesystem::path data = fixture.company().params().GetZavlFilePath();
  const std::filesystem::path lock = std::filesystem::path(data).replace_extension(".LCK");
  // A new list, and one left by an earlier opening that never got its lock file.
  for (const bool data_there : {false, true}) {
    SCOPED_TRACE(data_there);
    std::filesystem::remove(data);
    std::filesystem::remove(lock);
    if (data_there) std::ofstream(data, std::ios::binary).flush();
    host->clear();
    bool shown = false;
    Open([&](cl::TabAkKmUdKovraRoluj&) { shown = true; }, -666);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(lock));
  }
  pel::base::SetNetworkLockingOn(was_locking);
}

namespace {
// Keeps every step text the progress window shows and whether a bar is
// open when the form comes up.
struct ProgressRecordingHost : platform::RecordingDialogHost {
  void progress_step(int handle, const std::string& text, long position) override {
    steps.push_back(text);
    RecordingDialogHost::progress_step(handle, text, position);
  }
  std::vector<std::string> steps;
};
}  // namespace

TEST_F(EmployeeList, TheOpeningShowsItsStepsAndEndsTheBarBeforeTheForm) {
  for (const int mode : {-9, -666}) {
    SCOPED_TRACE(mode);
    auto* recording = new ProgressRecordingHost();
    platform::ScopedDialogHost scoped_host{std::unique_ptr<platform::DialogHost>(recording)};
    int bars_while_shown = -1;
    Open([&](cl::TabAkKmUdKovraRoluj&) { bars_while_shown = recording->open_progress_bars(); }, mode);
    EXPECT_EQ(bars_while_shown, 0);
    EXPECT_EQ(recording->open_progress_bars(), 0);
    // The opening's own steps in order; the master list's load shows its
    // records between them.
    std::vector<std::string> own;
    for (const std::string& t : recording->steps)
      if (t.find(" / ") == std::string::npos) own.push_back(t);
    // One step for each of the 14 columns.
    ASSERT_EQ(own.size(), 21U);
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 5),
              (std::vector<std::string>{"Nastavení vlastností formuláře", "Načtení dat kmene",
                                        "Nastavení vlastností formuláře", "Dočtení personálních dat",
                                        "Základní nastavení formuláře v pořádku"}));
    EXPECT_EQ(own[5], "Přidej sloupec: Y1b");
    EXPECT_EQ(own[7], "Přidej sloupec: Jmeno");
    EXPECT_EQ(own[18], "Přidej sloupec: Y1f");
    EXPECT_EQ(std::vector<std::string>(own.end() - 2, own.end()),
              (std::vector<std::string>{"Inicializace formuláře", "Inicializace formuláře"}));
  }
}

TEST_F(EmployeeList, MasterDataOpensForRealEmployeesAndRefreshesTheirRowBeforeTheComputation) {
  fixture.WriteMaster({{.id = 7, .oscis = 7, .name = "TESTOVACÍ ZÁZNAM", .pracstav = 1},
                       {.id = 101, .oscis = 1, .name = "NOVÁK JAN", .pracstav = 1}},
                      101);
  struct Case {
    const char* what;
    int grid_row;
    bool after_computation;
    bool opened;
    std::string state_shown;
  };
  const int state_col = 6;
  for (const Case& c : {Case{"an ID below 100", 1, false, false, "1"}, Case{"before the computation", 2, false, true, "3"},
                        Case{"after the computation", 2, true, true, "1"}}) {
    SCOPED_TRACE(c.what);
    std::vector<int> asked;
    pel::base::CurrentAppContext().LayerOpeners<tv::TGridFormOpeners>().master_record_editor =
        [&](tv::TExtTableIndexFilter* holder, int id, tv::THrprik*, int) {
          asked.push_back(id);
          holder->EOLKmen->FindById(id)->m().set_u8(pel::master::kmen::PRACSTAV, 3);
          return std::vector<int>{id};
        };
    bool opened = false;
    std::string shown;
    Open([&](cl::TabAkKmUdKovraRoluj& s) {
      ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P023", c.after_computation ? "1" : "0"));
      // The opening sort decides where each employee stands: rows are
      // found by their ID.
      auto& g = *s.Form->Stringgrid;
      const std::string wanted = c.grid_row == 1 ? "7" : "101";
      for (int r = 1; r < g.RowCount(); ++r)
        if (g.GetCells(4, r) == wanted) g.SetRow(r);
      opened = s.OpenMasterData(0);
      for (int r = 1; r < g.RowCount(); ++r)
        if (g.GetCells(4, r) == wanted) shown = g.GetCells(state_col, r);
    });
    pel::base::CurrentAppContext().LayerOpeners<tv::TGridFormOpeners>().master_record_editor = nullptr;
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(asked.size(), c.opened ? 1U : 0U);
    EXPECT_EQ(shown, c.state_shown);
  }
}

TEST_F(EmployeeList, ExchangingAConcurrentEmploymentIsAnnouncedAndChangesNothing) {
  const std::vector<std::uint8_t> before = fixture.ReadFile("MZ_KMEN.DTA");
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(2);
    s.ExecuteAction(115);
  });
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0], "Zde bude v některé z příštích aktualizací výměna: souběh a hlavní pracovní poměr");
  EXPECT_EQ(cl::GetEmployeeListResult(), 0);
  EXPECT_EQ(fixture.ReadFile("MZ_KMEN.DTA"), before);
}

// The dispatcher reaches the lists only through the openers registered by
// form number; each form shows its own list whatever mode the caller had.
TEST_F(EmployeeList, TheRegisteredOpenersShowEachFormsOwnList) {
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  const std::string zavl = fixture.company().params().GetZavlFilePath();
  std::filesystem::remove(zavl);
  struct Case {
    int form;
    const char* code;
    std::size_t rows;
  };
  for (const Case c : {Case{7, "W8T", 6}, Case{182, "W183T", 0}, Case{6, "W7T", 5}}) {
    SCOPED_TRACE(c.form);
    const tv::TTableFormOpener* opener = tv::TableFormOpener(c.form);
    ASSERT_NE(opener, nullptr);
    std::size_t rows = 99;
    QTimer::singleShot(0, [&] {
      auto* s = cl::EmployeeListScreen();
      if (s == nullptr || !s->Form) return;
      rows = Shown(*s).size();
      s->Form->close();
    });
    tv::TTableFormCall call;
    call.form = c.form;
    call.table_code = c.code;
    call.read_only = true;
    call.mode = 5;  // the caller's mode is not the list's
    EXPECT_FALSE((*opener)(call));
    EXPECT_EQ(rows, c.rows);
  }
  EXPECT_TRUE(std::filesystem::exists(zavl));
  for (const int form : {5, 86, 140}) EXPECT_NE(tv::TableFormOpener(form), nullptr) << form;
  tv::ClearTableFormOpeners();
}

TEST_F(EmployeeList, EachRowShowsItsEmployeesSharedNote) {
  std::filesystem::create_directories(fixture.company().params().GetModuleDataDir(2));
  {
    pel::records::TExtObjectListMzPoznZamestnanci notes;
    ASSERT_EQ(notes.Load({}), pel::core::LoadResult::Loaded);
    ASSERT_NE(notes.AddNote(7, 102, false, "pozor, souběh", 46082.0), nullptr);
  }
  std::vector<std::pair<std::string, std::string>> keys_and_notes;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    ASSERT_NE(s.Notes, nullptr);
    auto& g = *s.Form->Stringgrid;
    const int col = s.ColumnIndexByName("Y1a") + 1;
    for (int r = 1; r <= s.GetDataRowCount(); ++r) {
      if (g.GetCells(col, r) != "2" && g.GetCells(col, r) != "3") continue;
      std::string text = g.GetCellMessage(0, r);
      const std::string key = text;
      s.GetRowNote(0, r, text);
      keys_and_notes.emplace_back(key, text);
    }
  });
  EXPECT_EQ(keys_and_notes, (std::vector<std::pair<std::string, std::string>>{{"-2", "pozor, souběh"}, {"-3", ""}}));
  // The archive keeps no notes.
  bool archive_notes = true;
  Open([&](cl::TabAkKmUdKovraRoluj& s) { archive_notes = s.Notes != nullptr; }, -14);
  EXPECT_FALSE(archive_notes);
}

TEST_F(EmployeeList, WithoutTheNotesFileTheOldNotesOfTheMasterRecordsBecomeTheNotes) {
  std::filesystem::create_directories(fixture.company().params().GetModuleDataDir(2));
  {
    pel::master::TExtObjectListKmen employees;
    ASSERT_EQ(employees.Load({}), pel::core::LoadResult::Loaded);
    ASSERT_TRUE(employees.FindById(102)->SetItemByKey("Y105", "  stará poznámka "));
    ASSERT_TRUE(employees.SaveAll());
  }

  const std::string file = pel::records::TExtObjectListMzPoznZamestnanci().GetFileName();
  ASSERT_FALSE(std::filesystem::exists(file));
  std::string note = "-";
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    ASSERT_NE(s.Notes, nullptr);
    auto& g = *s.Form->Stringgrid;
    const int col = s.ColumnIndexByName("Y1a") + 1;
    for (int r = 1; r <= s.GetDataRowCount(); ++r) {
      if (g.GetCells(col, r) != "2") continue;
      note = g.GetCellMessage(0, r);  // the row's key, which the note is looked up by
      s.GetRowNote(0, r, note);
    }
  });
  EXPECT_EQ(note, "stará poznámka");
  pel::records::TExtObjectListMzPoznZamestnanci kept;
  ASSERT_EQ(kept.Load({}), pel::core::LoadResult::Loaded);
  EXPECT_EQ(kept.Count(), 1);
}

namespace {

// The list with its frames, the operations recorded as "what:personal
// number" (or the IDs) and answering `changes`.
struct EmployeeListFrame : EmployeeList {
  EmployeeListFrame() {
    pel::mainwindow::RegisterEmployeeFrames();
    pel::mainwindow::RegisterButtonFrames();
  }
  ~EmployeeListFrame() override {
    pel::params::ResetLoggedInUser();
    cl::TabAkKmUdKovraRoluj::Operations() = {};
    pel::mainwindow::UnregisterEmployeeFrames();
    pel::mainwindow::UnregisterButtonFrames();
  }
  cl::TabAkKmUdKovraRoluj::TOperations::TOnEmployee Record(const std::string& what, bool changes = false) {
    return [this, what, changes](tv::TExtTableIndexFilter* data, std::int32_t number) {
      calls.push_back(what + ":" + std::to_string(number));
      // A changed employee shows state 3 once his row is read again.
      if (changes) data->EOLKmen->FindByPersonalNumber(number)->m().set_u8(pel::master::kmen::PRACSTAV, 3);
      return changes;
    };
  }
  // Logs a user with these rights in (1 start, 4 view, 16 edit) for the
  // rest of the test.
  void LogIn(std::int16_t rights) {
    const pel::base::TParamSpust_obj& sp = fixture.company().params();
    pel::samples::WriteUsers(sp, {{.id = 5, .type = 2, .login = "novak", .password_form = "cccccccc",
                                       .first = "Eva", .last = "Nováková"}});
    pel::samples::WriteRights(sp, {{.user = 5, .company = 0, .rights = rights}});
    session.reset();
    session = pel::samples::HoldUserSession(sp, "novak");
    ASSERT_TRUE(pel::params::LoadLoggedInUser(15));
  }
  std::unique_ptr<pel::params::TUserSession> session;
  static void Click(cl::TabAkKmUdKovraRoluj& s, const char* name) {
    auto* b = s.Form->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }
  static int RowOf(cl::TabAkKmUdKovraRoluj& s, const std::string& number) {
    auto& g = *s.Form->Stringgrid;
    for (int r = 1; r < g.RowCount(); ++r)
      if (g.GetCells(s.ColumnIndexByName("Y1a") + 1, r) == number) return r;
    return -1;
  }
  static std::string StateShown(cl::TabAkKmUdKovraRoluj& s, const std::string& number) {
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName("Y10d") + 1, RowOf(s, number));
  }
  std::vector<std::string> calls;
};

}  // namespace

// Every button of the frame runs its operation on the current row's
// employee and reads again what the operation may have changed: the row
// after the schedule or a cancellation, the whole grid after a department
// operation; a button without its operation says it is not there yet and a
// failing operation is reported with the list left open.
TEST_F(EmployeeListFrame, EachButtonRunsItsOperationOnTheCurrentEmployee) {
  auto& op = cl::TabAkKmUdKovraRoluj::Operations();
  op.MonthlyData = [&](tv::TExtTableIndexFilter*, std::int32_t number, int kind, const std::vector<std::string>& rows) {
    calls.push_back("monthly" + std::to_string(kind) + ":" + std::to_string(number) + " of " +
                    std::to_string(rows.size()));
    return number;
  };
  op.WorkSchedule = Record("schedule");
  op.RenumberDepartment = Record("renumber", true);
  op.RestoreDepartment = Record("restore");
  op.CancelDepartment = Record("cancel");
  op.MasterDataBeforeComputation = Record("before");
  op.CancelOrRestoreEmployee = Record("employee", true);
  op.GrossWageCalculation = [](tv::TExtTableIndexFilter*, std::int32_t) -> bool { throw std::runtime_error("boom"); };
  op.PersonnelData = [&](tv::TExtTableIndexFilter*, std::int32_t id) { calls.push_back("personnel:" + std::to_string(id)); };
  std::string after_employee, after_renumber, untouched;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, "2"));
    for (const char* name : {"BtMesPOl", "BtMzPol", "BtSrZMz", "BtOdchZFPD", "BtRozPrDob", "BtZmenUt", "BtZmenJm",
                             "BtPrecCelUt", "BtKmenPred", "BtPers"})
      Click(s, name);
    s.Form->Stringgrid->SetRow(RowOf(s, "4"));
    Click(s, "BtVyrObZam");
    after_employee = StateShown(s, "4");
    untouched = StateShown(s, "2");  // changed in memory, its row not read again
    Click(s, "BtHrMzdy");
    Click(s, "BtObPracPom");  // no operation installed
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"monthly4:2 of 6", "monthly1:2 of 6", "monthly2:2 of 6",
                                             "monthly3:2 of 6", "schedule:2", "renumber:2", "restore:2", "cancel:2",
                                             "before:2", "personnel:102", "employee:4"}));
  EXPECT_EQ(after_employee, "3");
  EXPECT_EQ(untouched, "3");  // the renumbering reloaded the grid
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Chyba aplikace - boom", "Zatím nezadáno !!!"}));
}

// The search dialog the user opened steps aside while a button's screen
// runs and is back over the list afterwards.
TEST_F(EmployeeListFrame, TheSearchDialogStepsAsideWhileAButtonsScreenRuns) {
  std::vector<bool> searching;  // opened, during the operation, after it
  cl::TabAkKmUdKovraRoluj* screen = nullptr;
  cl::TabAkKmUdKovraRoluj::Operations().PersonnelData = [&](tv::TExtTableIndexFilter*, std::int32_t) {
    searching.push_back(screen->Form->VyhledavaSe());
  };
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    screen = &s;
    s.Form->Stringgrid->SetRow(RowOf(s, "2"));
    s.Form->findChild<QAction*>("MVyhledat")->trigger();
    searching.push_back(s.Form->VyhledavaSe());
    Click(s, "BtPers");
    searching.push_back(s.Form->VyhledavaSe());
  });
  EXPECT_EQ(searching, (std::vector<bool>{true, false, true}));
}

// The monthly editor may end on another employee: the list follows it.
TEST_F(EmployeeListFrame, TheListFollowsTheEmployeeTheMonthlyEditorEndedOn) {
  cl::TabAkKmUdKovraRoluj::Operations().MonthlyData = [](tv::TExtTableIndexFilter*, std::int32_t, int,
                                                       const std::vector<std::string>&) { return 5; };
  std::string current;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, "1"));
    Click(s, "BtMzPol");
    current = s.Form->Stringgrid->GetCells(s.ColumnIndexByName("Y1a") + 1, s.Form->Stringgrid->Row());
  });
  EXPECT_EQ(current, "5");
}

// The archive and the induction list have their three-button frame.
TEST_F(EmployeeListFrame, TheInductionListsFrameSaysWhatIsToCome) {
  Open(
      [&](cl::TabAkKmUdKovraRoluj& s) {
        ASSERT_NE(s.Form->findChild<pel::mainwindow::TFrameKmenArchiv*>(), nullptr);
        Click(s, "BtPers");
        Click(s, "BtDeleteZam");
      },
      -666);
  const std::vector<std::string> messages = Messages();
  ASSERT_GE(messages.size(), 2U);
  EXPECT_EQ(std::vector<std::string>(messages.end() - 2, messages.end()),
            (std::vector<std::string>{"Zatim se nevi, jestli bude k dispozici",
                                      "Tu bude obrazovka zadani jednoho zaměstnance"}));
}

// "Dokumenty zam." makes the employee's folder below the company's
// documents folder; a folder that is not set, or not a whole path, is
// refused with its message and nothing is shown.
TEST_F(EmployeeListFrame, DocumentsOpenTheEmployeesOwnFolder) {
  const std::string root = fixture.company().root() + "/Doklady";
  struct Case {
    std::string stored;
    std::string folder;
    const char* message;
  };
  for (const Case& c : {Case{root, root + "/101/", nullptr},
                        Case{"", "", "Cesta pro dokumenty ( \\ ) nenalezena."},
                        Case{root + "/../jinam", "", pel::editors::kDocumentsFolderUnsafe}}) {
    SCOPED_TRACE(c.stored);
    host->clear();
    std::vector<std::string> shown;
    cl::TabAkKmUdKovraRoluj::Operations().ShowDocuments = [&](const std::string& folder, const std::string&,
                                                            const std::string& name, const std::string& id) {
      shown = {folder, name, id};
    };
    Open([&](cl::TabAkKmUdKovraRoluj& s) {
      ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P329", c.stored));
      s.Form->Stringgrid->SetRow(RowOf(s, "1"));
      Click(s, "BitBtnDokZam");
    });
    if (c.message == nullptr) {
      ASSERT_EQ(shown.size(), 3U);
      EXPECT_EQ(shown[0], c.folder);
      EXPECT_TRUE(std::filesystem::is_directory(c.folder));
      EXPECT_FALSE(shown[1].empty());
      EXPECT_EQ(shown[2], " (IDZam:101)");
      EXPECT_EQ(Messages(), std::vector<std::string>{});
    } else {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
  }
}

// The reports of one employee: the ledger and the wage items need his
// payroll sheet, the payslips only his master record.
TEST_F(EmployeeListFrame, EmployeeReportsNeedWhatTheyPrint) {
  std::vector<int> printed;
  cl::TabAkKmUdKovraRoluj::Operations().EmployeeReport = [&](const pel::master::Type_Kmen_obj& e, int code) {
    printed.push_back(code * 1000 + e.EmployeeId());
  };
  struct Case {
    int code;
    bool sheet;
    int printed;
    const char* message;
  };
  for (const Case& c : {Case{113, false, 0, "Vybraný zaměstnanec nemá mzdový list."},
                        Case{116, false, 0, "Vybraný zaměstnanec nemá mzdový list."}, Case{113, true, 113102, nullptr},
                        Case{116, true, 116102, nullptr}, Case{117, false, 117102, nullptr},
                        Case{118, false, 118102, nullptr}}) {
    SCOPED_TRACE(c.code);
    host->clear();
    printed.clear();
    Open([&](cl::TabAkKmUdKovraRoluj& s) {
      if (c.sheet)
        s.EmployeeRecords()->FindById(102)->m().set_i32(pel::master::kmen::MZLPOSPRVNINENULMES, 1);
      s.Form->Stringgrid->SetRow(RowOf(s, "2"));
      s.ExecuteAction(c.code);
    });
    EXPECT_EQ(printed, c.printed ? std::vector<int>{c.printed} : std::vector<int>{});
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

namespace {

void WriteProtocol(const std::vector<std::tuple<int, int, std::string>>& entries) {
  pel::payrolldata::TExtObjectListMzErrorLog list(false);
  list.SetDeleteFileOnDestroy(false);
  ASSERT_TRUE(list.BeginWriting());
  for (const auto& [oscis, severity, message] : entries)
    ASSERT_TRUE(list.AddEntry(1, oscis, "", 100, message, static_cast<std::uint8_t>(severity), 0));
}

}  // namespace

// The rows of employees with instructions are marked (1 an error, 2 the
// rest) and carry their personal number as the key; the page shows each
// text once; the list can show only them; "Vymazat text" deletes one
// employee's instructions from the protocol file, which the list never
// deletes itself.
TEST_F(EmployeeListFrame, InstructionsOfTheLastComputationMarkAndFilterTheRows) {
  WriteProtocol({{4, 2, "*Doplnit adresu"}, {2, 1, "Chybí smlouva"}, {2, 1, "Chybí smlouva"}, {2, 2, "Jiný text"}});
  std::vector<std::string> keys, marks, only;
  std::string texts, after_clear;
  std::size_t all_again = 0;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    ASSERT_NE(s.Instructions, nullptr);
    for (const char* n : {"1", "2", "4"}) {
      const int r = RowOf(s, n);
      keys.push_back(s.Form->Stringgrid->GetCellMessage(0, r));
      marks.push_back(std::to_string(s.Form->Stringgrid->GetCellErrorLevel(0, r)));
    }
    texts = "2";
    s.GetRowMessage(0, RowOf(s, "2"), texts);
    s.ApplyInstructionsOnly(true);
    only = Shown(s);
    s.ApplyInstructionsOnly(false);
    all_again = Shown(s).size();
    s.Form->Stringgrid->SetRow(RowOf(s, "2"));
    Click(s, "BtChyba");
    after_clear = s.Form->Stringgrid->GetCellMessage(0, RowOf(s, "2"));
  });
  EXPECT_EQ(keys, (std::vector<std::string>{"-1", "2", "4"}));
  EXPECT_EQ(marks, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(texts, "Chybí smlouva\rJiný text");
  EXPECT_EQ(only, (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(all_again, 6U);
  EXPECT_EQ(after_clear, "-2");
  pel::payrolldata::TExtObjectListMzErrorLog left(false);
  left.SetDeleteFileOnDestroy(false);
  ASSERT_EQ(left.Load(nullptr), pel::core::LoadResult::Loaded);
  ASSERT_EQ(left.Count(), 1);
  EXPECT_EQ(left.RecordAt(0)->MzErrorLogSubNumber(), 4);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// Without a protocol the instruction controls are not there.
TEST_F(EmployeeListFrame, WithoutAProtocolTheInstructionButtonSaysItIsNotSet) {
  bool box_hidden = false;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    EXPECT_EQ(s.Instructions, nullptr);
    box_hidden = s.Form->findChild<QCheckBox*>("ChbZobrVarovani")->isHidden();
    Click(s, "BtChyba");
  });
  EXPECT_TRUE(box_hidden);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Zatím nezadáno !!!"});
}

// The status bar's box shows only the checked rows, and all again when
// cleared; the menu's plain codes run the frame's numbered button.
TEST_F(EmployeeListFrame, CheckedRowsOnlyAndTheMenusCodesGoThroughTheFrame) {
  std::vector<std::string> checked, all;
  std::vector<int> opened;
  pel::base::CurrentAppContext().LayerOpeners<tv::TGridFormOpeners>().master_record_editor =
      [&](tv::TExtTableIndexFilter*, int id, tv::THrprik*, int) {
        opened.push_back(id);
        return std::vector<int>{};
      };
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    s.Form->SetCheckMark(RowOf(s, "3"));
    s.Form->SetCheckMark(RowOf(s, "5"));
    auto* box = s.Form->findChild<QCheckBox*>("ChbZobrZaskrtnute");
    ASSERT_NE(box, nullptr);
    box->click();
    checked = Shown(s);
    box->click();
    all = Shown(s);
    s.Form->Stringgrid->SetRow(RowOf(s, "4"));
    s.ExecuteAction(6);  // "Kmenová data"
  });
  pel::base::CurrentAppContext().LayerOpeners<tv::TGridFormOpeners>().master_record_editor = nullptr;
  EXPECT_EQ(checked, (std::vector<std::string>{"3", "5"}));
  EXPECT_EQ(all.size(), 6U);
  EXPECT_EQ(opened, std::vector<int>{104});
}

// The list's own operations open the employee's monthly screens and his
// work schedule through the dispatcher, with the employee in the
// employee-number array and read-only while the list is, and refuse an
// employee those screens may not show with the refusal's message.
TEST_F(EmployeeListFrame, ItsOwnOperationsOpenTheEmployeesScreensOrSayWhyNot) {
  LogIn(-1);
  cl::InstallEmployeeScreenOperations();
  struct Opened {
    int form = -1;
    bool read_only = false;
    std::string parameter;
  };
  struct Case {
    const char* button;
    std::int32_t personal_number;  // the row the cursor stands on
    int form;                      // the screen asked for, -1 none
    const char* message;           // the one message shown, or none
  };
  const Case cases[] = {
      {"BtMesPOl", 1, 46, nullptr},
      {"BtMzPol", 1, 43, nullptr},
      {"BtSrZMz", 2, 44, nullptr},
      {"BtOdchZFPD", 1, 45, nullptr},
      {"BtMesPOl", 6, -1,
       "Tyto údaje zaměstnance nelze aktualizovat (není ve stavu) ! \rZatím je v \"zaváděcím listu\" - Pracovní stav "
       "= 30"},
      {"BtRozPrDob", 1, 40, nullptr},
      {"BtRozPrDob", 3, -1, "Zaměstnanec má rozvázaný pracovní poměr !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " on " + std::to_string(c.personal_number));
    Opened opened;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> handed_order, grid_order;
    for (const int form : {40, 43, 44, 45, 46}) {
      tv::RegisterTableFormOpener(form, {});  // the stand-in of the case before goes
      tv::RegisterTableFormOpener(form, [&](const tv::TTableFormCall& call) {
        opened = {call.form, call.read_only, call.parameter};
        numbers = tv::SelectedEmployees().numbers;
        handed_order = call.selection != nullptr ? *call.selection : std::vector<std::string>{};
        return false;
      });
    }
    host->clear();
    Open([&](cl::TabAkKmUdKovraRoluj& s) {
      tv::TRolTexts texts;
      ASSERT_TRUE(s.GetAllColumnValues("Y1a", texts));
      for (const std::string& t : texts) grid_order.push_back(pel::core::TrimSpaces(t));
      s.Form->Stringgrid->SetRow(RowOf(s, std::to_string(c.personal_number)));
      Click(s, c.button);
    });
    tv::ClearTableFormOpeners();
    EXPECT_EQ(opened.form, c.form);
    if (c.form >= 0) {
      EXPECT_EQ(numbers, std::vector<std::int32_t>{c.personal_number});
      EXPECT_TRUE(opened.read_only);  // the dispatcher opened the list read-only
    }
    // The monthly screens step through every row of the list, in its order.
    if (c.form >= 43) {
      EXPECT_EQ(handed_order, grid_order);
    }
    if (c.form == 40) {
      // The employee's "Y4d" as it is: 1000 + n would make the calendar
      // look the personal number up as an employee ID.
      EXPECT_EQ(opened.parameter, "0");
    }
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

// "Personální  šablony" over the marked employees says the function is not
// offered and changes nothing.
TEST_F(EmployeeListFrame, ThePersonnelTemplatesAreNotOffered) {
  cl::InstallEmployeeScreenOperations();
  bool open_after = false;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    s.Form->Stringgrid->SetCellMarked(1, RowOf(s, "2"), 1);
    Click(s, "BitBtnPersSabl");
    open_after = s.Form->isVisible();
  });
  EXPECT_TRUE(open_after);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Akci nelze provést: Tato funkce není zpřístupněna"});
}

// The monthly screens and the schedule open for a user who may look at
// them, editable only for one who may also edit; without the view right
// nothing opens.
TEST_F(EmployeeListFrame, TheUsersRightsDecideWhetherTheScreensOpenAndWhetherTheyAreEditable) {
  struct Case {
    const char* name;
    std::int16_t rights;
    bool state_out;
    int form;          // the screen opened, -1 none
    bool read_only;
    const char* message;  // the one message shown, or none
  };
  const Case cases[] = {
      {"view and edit", 1 | 4 | 16, false, 43, false, nullptr},
      {"view only", 1 | 4, false, 43, true, "Nebudete moci editovat\rNemáte dostatečná práva pro editaci"},
      {"no view", 1 | 16, false, -1, false, "Akci nelze provést:\rNemáte dostatečná práva pro nahlížení ani editaci"},
  };
  for (const char* button : {"BtMzPol", "BtRozPrDob"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(button) + ", " + c.name);
      LogIn(c.rights);
      cl::InstallEmployeeScreenOperations();
      int form = -1;
      bool read_only = false;
      for (const int f : {40, 43}) {
        tv::RegisterTableFormOpener(f, {});  // the stand-in of the case before goes
        tv::RegisterTableFormOpener(f, [&](const tv::TTableFormCall& call) {
          form = call.form;
          read_only = call.read_only;
          return false;
        });
      }
      host->clear();
      // The list as the dispatcher opens it for a user who may edit.
      Open(
          [&](cl::TabAkKmUdKovraRoluj& s) {
            s.Form->Stringgrid->SetRow(RowOf(s, "1"));
            Click(s, button);
          },
          -9, true, false);
      tv::ClearTableFormOpeners();
      const int expected = c.form < 0 ? -1 : (button == std::string("BtMzPol") ? 43 : 40);
      EXPECT_EQ(form, expected);
      if (expected >= 0) {
        EXPECT_EQ(read_only, c.read_only);
      }
      EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
  }
}

// In a multi-user installation the employee's record is held while his
// monthly items are open for editing: a second user opening the same
// employee's screen is told and gets no screen; one who may only look
// holds nothing, and the record is free again once the screen closed.
TEST_F(EmployeeListFrame, ASecondUserOpeningTheSameEmployeesMonthlyItemsIsToldTheyAreBeingEdited) {
  pel::base::TGlobal global;
  global.MultiUser = true;
  pel::base::TGlobal* previous = pel::base::SetGlobal(&global);
  const bool was_locking = pel::base::IsNetworkLockingOn();
  pel::base::SetNetworkLockingOn(true);
  // Another user's copy of the master file, as his own program holds it.
  const auto other_takes = [](pel::master::TExtObjectListKmen& other) {
    pel::master::Type_Kmen_obj* e = other.FindByPersonalNumber(1);
    return e != nullptr && other.LockForChange(*e, false) == pel::master::TReadLockResult::Read;
  };
  struct Case {
    const char* name;
    std::int16_t rights;
    bool other_edits;  // the other user has the employee open already
    bool opened;
    bool held_while_shown;
    const char* message;
  };
  const Case cases[] = {
      {"nobody else", 1 | 4 | 16, false, true, true, nullptr},
      {"another user edits him", 1 | 4 | 16, true, false, false,
       "Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později"},
      {"only looking", 1 | 4, false, true, false, "Nebudete moci editovat\rNemáte dostatečná práva pro editaci"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogIn(c.rights);
    cl::InstallEmployeeScreenOperations();
    pel::master::TExtObjectListKmen other;
    ASSERT_EQ(other.Load({}), pel::core::LoadResult::Loaded);
    if (c.other_edits) {
      ASSERT_TRUE(other_takes(other));
    }
    bool opened = false, held_while_shown = false;
    tv::RegisterTableFormOpener(43, [&](const tv::TTableFormCall&) {
      opened = true;
      pel::master::TExtObjectListKmen third;
      held_while_shown = third.Load({}) == pel::core::LoadResult::Loaded && !other_takes(third);
      return false;
    });
    host->clear();
    Open(
        [&](cl::TabAkKmUdKovraRoluj& s) {
          s.Form->Stringgrid->SetRow(RowOf(s, "1"));
          Click(s, "BtMzPol");
        },
        -9, true, false);
    tv::ClearTableFormOpeners();
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(held_while_shown, c.held_while_shown);
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    if (c.other_edits) {
      other.FileStream()->UnlockAll();
    }
    // Nobody holds him once the screen is closed.
    pel::master::TExtObjectListKmen after;
    ASSERT_EQ(after.Load({}), pel::core::LoadResult::Loaded);
    EXPECT_TRUE(other_takes(after));
  }
  pel::base::SetNetworkLockingOn(was_locking);
  (void)pel::base::SetGlobal(previous);
}

// A monthly screen that stepped to another employee leaves him marked; the
// list then stands on his row.
TEST_F(EmployeeListFrame, AMonthlyScreenThatSteppedLeavesTheListOnTheEmployeeItEndedOn) {
  LogIn(-1);
  cl::InstallEmployeeScreenOperations();
  tv::RegisterTableFormOpener(43, [](const tv::TTableFormCall&) {
    tv::SelectedEmployees().numbers = {2};
    return false;
  });
  int row = -1, expected = -2;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, "1"));
    Click(s, "BtMzPol");
    row = s.Form->Stringgrid->Row();
    expected = RowOf(s, "2");
  });
  tv::ClearTableFormOpeners();
  EXPECT_EQ(row, expected);
}

TEST_F(EmployeeListFrame, TheGrossWageButtonShowsTheNetToGrossDialogForTheRowsEmployee) {
  cl::InstallEmployeeScreenOperations();
  QString dialog, employee;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, "2"));
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      if (d == nullptr) return;
      dialog = d->objectName();
      if (auto* label = d->findChild<QLabel*>("L_Zamestnanec")) employee = label->text();
      d->close();
    });
    Click(s, "BtHrMzdy");
  });
  EXPECT_EQ(dialog, "F_CistaHrubaMzda");
  // The dialog names the employee of the row by his personal number.
  EXPECT_EQ(employee.trimmed().section(' ', 0, 0), "2") << employee.toStdString();
}

namespace {

// The export from the list's pop-up menu through its dialog.
struct EmployeeListExport : EmployeeList {
  EmployeeListExport() { cl::TabAkKmUdKovraRoluj::Operations().ExportEmployees = cl::ExportEmployeesCsv; }
  ~EmployeeListExport() override {
    cl::TabAkKmUdKovraRoluj::Operations() = {};
    std::filesystem::remove_all(folder);
  }
  // Runs `fill` on the export dialog once it shows; `fill` closes it.
  void OnDialog(const std::function<void(cl::TExportFormTollerwickDbCSV&)>& fill) {
    QTimer::singleShot(0, [this, fill] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<cl::TExportFormTollerwickDbCSV*>(w); d && d->isVisible()) {
          proposed = d->EdFileName->text().toStdString();
          fill(*d);
          return;
        }
    });
  }
  static void Trigger(cl::TabAkKmUdKovraRoluj& s, const char* name) {
    auto* menu = s.Form->findChild<QMenu*>("PMenHM13");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title().toStdString(), "Export pro Tollerwick");
    auto* action = menu->findChild<QAction*>(name);
    if (action == nullptr)
      for (QAction* a : menu->actions())
        if (a->objectName() == name) action = a;
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }
  // The lines of the files written into the folder, by file name.
  std::vector<std::pair<std::string, std::vector<std::string>>> Written() const {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    if (!std::filesystem::exists(folder)) return out;
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(f.path(), std::ios::binary);
      std::string all((std::istreambuf_iterator<char>(in)), {});
      std::vector<std::string> lines;
      for (std::size_t at = 0, end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(all.substr(at, end - at));
      out.emplace_back(f.path().filename().string(), lines);
    }
    return out;
  }
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("pel_list_export_" + std::to_string(::getpid()));
  std::string proposed;
};

}  // namespace

// Each entry exports the employees its code names; the dialog proposes the
// file by their count and writes into the folder it is given, made when
// missing. Ended employments are reported and left out.
TEST_F(EmployeeListExport, EachMenuEntryExportsItsEmployeesIntoTheChosenFolder) {
  struct Case {
    const char* entry;
    std::function<void(ui::TKovraGrid&)> select;
    const char* name_end;
    std::vector<std::string> numbers;  // personal numbers of the lines written
  };
  const std::vector<Case> cases{
      {"PMenP1", [](auto& g) { g.SetRow(2); }, "_1.csv", {"2"}},
      {"PMenP2", [](auto& g) { for (int r : {1, 3, 6}) g.SetCellMarked(1, r, 1); }, "_3.csv", {"1"}},
      {"PMenP3", [](auto& g) { g.SetCellCheckMark(0, 2, 1); }, "_1.csv", {"2"}},
      {"PMenP4", [](auto&) {}, "_6.csv", {"1", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::filesystem::remove_all(folder);
    host->clear();
    Open([&](cl::TabAkKmUdKovraRoluj& s) {
      c.select(*s.Form->Stringgrid);
      OnDialog([&](cl::TExportFormTollerwickDbCSV& d) {
        d.EdExpPath->setText(QString::fromStdString(folder.string()));
        d.BExport->click();
      });
      Trigger(s, c.entry);
    });
    EXPECT_TRUE(proposed.ends_with(c.name_end)) << proposed;
    const auto written = Written();
    ASSERT_EQ(written.size(), 1U);
    EXPECT_EQ(written[0].first, proposed);
    const auto& lines = written[0].second;
    ASSERT_EQ(lines.size(), c.numbers.size() + 1);
    EXPECT_EQ(lines[0], cl::kEmployeeCsvHeader);
    for (std::size_t i = 0; i < c.numbers.size(); ++i)
      EXPECT_TRUE(lines[i + 1].starts_with(c.numbers[i] + ";")) << lines[i + 1];
    EXPECT_EQ(Messages(), std::vector<std::string>{});
  }
}

// The dialog stays open while the file name or the folder is missing and
// writes nothing when closed.
TEST_F(EmployeeListExport, TheDialogRefusesMissingNamesAndClosingWritesNothing) {
  std::vector<std::string> stayed_open;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    OnDialog([&](cl::TExportFormTollerwickDbCSV& d) {
      EXPECT_FALSE(d.MSaveFolder->isEnabled());
      d.EdFileName->setText(" ");
      d.BExport->click();
      if (d.isVisible()) stayed_open.push_back("name");
      d.EdFileName->setText("x.csv");
      d.EdExpPath->setText("");
      d.BExport->click();
      if (d.isVisible()) stayed_open.push_back("folder");
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    Trigger(s, "PMenP1");
  });
  EXPECT_EQ(stayed_open, (std::vector<std::string>{"name", "folder"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Chyba, není vyplněn název souboru !",
                                                  "Chyba, není vyplněn adresář pro export."}));
  EXPECT_TRUE(Written().empty());
}

// "Ulož exportní adresář" wakes with a changed folder and keeps it for the
// company: the next export proposes it. A settings file that cannot be read
// whole is never written over; the save says it failed.
TEST_F(EmployeeListExport, TheSavedFolderIsProposedByTheNextExport) {
  const std::string settings = fixture.company().params().GetGlobalWinDir() + "MainTab.ini";
  std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
  struct Case {
    const char* name;
    std::string file_before;  // empty: no file
    bool stored;
  };
  const std::vector<Case> cases{
      {"no settings yet", "", true},
      {"other settings kept", "[M1Uc_]\r\nPelmora_Width=640\r\n", true},
      {"cut-off file", std::string("[M1Uc_]\r\nPelmora_Wid\0\0\0", 23), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->clear();
    std::filesystem::remove(settings);
    if (!c.file_before.empty()) std::ofstream(settings, std::ios::binary) << c.file_before;
    std::vector<bool> enabled;
    std::vector<std::string> proposed_folders;
    Open([&](cl::TabAkKmUdKovraRoluj& s) {
      OnDialog([&](cl::TExportFormTollerwickDbCSV& d) {
        proposed_folders.push_back(d.EdExpPath->text().toStdString());
        enabled.push_back(d.MSaveFolder->isEnabled());
        d.EdExpPath->clear();
        QTest::keyClicks(d.EdExpPath, QString::fromStdString(folder.string()));
        enabled.push_back(d.MSaveFolder->isEnabled());
        d.MSaveFolder->trigger();
        enabled.push_back(d.MSaveFolder->isEnabled());
        d.BClose->click();
      });
      Trigger(s, "PMenP1");
      OnDialog([&](cl::TExportFormTollerwickDbCSV& d) {
        proposed_folders.push_back(d.EdExpPath->text().toStdString());
        d.BClose->click();
      });
      Trigger(s, "PMenP1");
    });
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, !c.stored}));
    EXPECT_EQ(proposed_folders, (std::vector<std::string>{"", c.stored ? folder.string() + "/" : ""}));
    EXPECT_EQ(Messages(), c.stored ? std::vector<std::string>{} : std::vector<std::string>{"Chyba zápisu dat."});
    EXPECT_TRUE(Written().empty());
    std::ifstream in(settings, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), {});
    if (!c.stored) {
      EXPECT_EQ(after, c.file_before);
    }
    if (c.name == std::string("other settings kept")) {
      EXPECT_NE(after.find("Pelmora_Width=640"), std::string::npos);
    }
  }
  std::filesystem::remove(settings);
}

// The list reads the employees' personnel records: the export's e-mail
// comes from them. With an editor logged in the opening checks the master
// records' links to those records first; where they all agree it only
// reads, and neither file changes by a byte or in its time.
TEST_F(EmployeeListExport, ThePersonnelRecordsGiveTheEmailAndAnAgreeingOpeningWritesNothing) {
  namespace fs = std::filesystem;
  const pel::base::TParamSpust_obj& sp = fixture.company().params();
  const std::string personnel = sp.GetPersonnelMasterPathByKind(0);
  fs::create_directories(fs::path(personnel).parent_path());
  std::ofstream(fs::path(personnel).replace_extension(".LCK")).put('\0');
  (void)pel::params::CompanyParams();
  {
    auto out = pel::master::TPersStream::Create(personnel, 1);
    ASSERT_TRUE(out->WriteFileLabel('W', false));
    for (std::int32_t n = 1; n <= 6; ++n) {
      pel::master::TPersMemRecord r;
      r.set(pel::master::persmem::ID_ZAMESTNANCE, 100 + n);
      r.set(pel::master::persmem::POZICE, n);
      pel::master::Type_Pers_obj person(r);
      ASSERT_TRUE(person.SetItemByKey("PE010", "zam" + std::to_string(100 + n) + "@firma.cz"));
      ASSERT_TRUE(out->WriteRecord(person.Record(), false));
    }
  }
  const std::string master = fixture.path("MZ_KMEN.DTA");
  {
    std::vector<std::uint8_t> bytes = fixture.ReadFile("MZ_KMEN.DTA");
    for (std::size_t n = 1; n <= 6; ++n)
      pel::master::StoredFieldBytes(std::span(bytes).subspan(pel::master::kmen::kSize * n, pel::master::kmen::kSize))
          .set_i32(pel::master::kmen::PPOS, static_cast<std::int32_t>(n));
    std::ofstream(master, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
  pel::samples::WriteUsers(sp, {{.id = 5, .type = 2, .login = "novak", .password_form = "cccccccc",
                                     .first = "Eva", .last = "Nováková"}});
  pel::samples::WriteRights(sp, {{.user = 5, .company = 0, .rights = -1}});
  const auto session = pel::samples::HoldUserSession(sp, "novak");
  ASSERT_TRUE(pel::params::LoadLoggedInUser(15));
  tv::TExtTableIndexFilter::SetPersonalDataChecked(false);
  // An hour back, so that any write would show in the time as well.
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const std::string& file : {master, personnel}) fs::last_write_time(file, an_hour_ago);
  const auto master_before = fixture.ReadFile("MZ_KMEN.DTA");
  std::ifstream pin(personnel, std::ios::binary);
  const std::string personnel_before((std::istreambuf_iterator<char>(pin)), {});

  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    OnDialog([&](cl::TExportFormTollerwickDbCSV& d) {
      d.EdExpPath->setText(QString::fromStdString(folder.string()));
      d.BExport->click();
    });
    Trigger(s, "PMenP4");
  });
  pel::params::ResetLoggedInUser();

  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(fixture.ReadFile("MZ_KMEN.DTA"), master_before);
  std::ifstream pafter(personnel, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(pafter)), {}), personnel_before);
  EXPECT_EQ(fs::last_write_time(master), an_hour_ago);
  EXPECT_EQ(fs::last_write_time(personnel), an_hour_ago);
  const auto written = Written();
  ASSERT_EQ(written.size(), 1U);
  const auto& lines = written[0].second;
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_TRUE(lines[1].starts_with("1;HPP;zam101@firma.cz;")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("2;HPP;zam102@firma.cz;")) << lines[2];
}
