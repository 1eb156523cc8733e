// The employee list over a small period: its rows, the hidden-employee
// filter applied to the grid, the result codes with the selected employees
// they leave for the main window, and the induction list created when its
// file is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/EmployeeList.h"
#include "codelists/forms/tests/code_list_test.h"
#include "mainwindow/frames/FrameKmen.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/TParam.h"
#include "params/start/TParamSpust_obj.h"
#include "params/users/U_Uziv.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/notes/U_MzPoznZamestnanci.h"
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
  void Open(const std::function<void(cl::TabAkKmUdKovraRoluj&)>& during, int mode = -9, bool frame = true) {
    QTimer::singleShot(0, [&] {
      auto* s = cl::EmployeeListScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      if (s->Form->isVisible()) s->Form->close();
    });
    cl::OpenEmployeeListFramed(mode == -666 ? "W183T" : "W8T", true, "", frame, nullptr, nullptr, mode);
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
    tv::TKovraRol::OpenMasterRecordEditor = [&](tv::TExtTableIndexFilter* holder, int id, tv::THrprik*, int) {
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
    tv::TKovraRol::OpenMasterRecordEditor = nullptr;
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

TEST_F(EmployeeList, FrameButtonsOpenTheEmployeesScreensOrSayWhyNot) {
  pel::mainwindow::RegisterEmployeeFrames();
  struct Unregister {
    ~Unregister() { pel::mainwindow::UnregisterEmployeeFrames(); }
  } unregister;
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
      {"BtKmenPred", 1, -1, "Akci nelze provést: Tato funkce není zpřístupněna"},
      {"BtPers", 1, -1, "Akci nelze provést: Tato funkce není zpřístupněna"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " on " + std::to_string(c.personal_number));
    Opened opened;
    std::vector<std::int32_t> numbers;
    for (const int form : {40, 43, 44, 45, 46})
      tv::RegisterTableFormOpener(form, [&opened, &numbers](const tv::TTableFormCall& call) {
        opened = {call.form, call.read_only, call.parameter};
        numbers = tv::SelectedEmployees().numbers;
        return false;
      });
    host->clear();
    Open([&](cl::TabAkKmUdKovraRoluj& s) {
      auto& g = *s.Form->Stringgrid;
      const int col = s.ColumnIndexByName("Y1a") + 1;
      for (int r = 1; r < g.RowCount(); ++r)
        if (g.GetCells(col, r) == std::to_string(c.personal_number)) g.SetRow(r);
      auto* button = s.Form->findChild<QPushButton*>(c.button);
      ASSERT_NE(button, nullptr);
      button->click();
    });
    tv::ClearTableFormOpeners();
    EXPECT_EQ(opened.form, c.form);
    if (c.form >= 0) {
      EXPECT_EQ(numbers, std::vector<std::int32_t>{c.personal_number});
      EXPECT_TRUE(opened.read_only);  // the dispatcher opened the list read-only
    }
    if (c.form == 40) {
      EXPECT_EQ(opened.parameter, "1000");
    }
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(EmployeeList, GrossWageButtonShowsTheNetToGrossDialogForTheRowsEmployee) {
  pel::mainwindow::RegisterEmployeeFrames();
  struct Unregister {
    ~Unregister() { pel::mainwindow::UnregisterEmployeeFrames(); }
  } unregister;
  QString dialog, employee;
  Open([&](cl::TabAkKmUdKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    const int col = s.ColumnIndexByName("Y1a") + 1;
    for (int r = 1; r < g.RowCount(); ++r)
      if (g.GetCells(col, r) == "2") g.SetRow(r);
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      if (d == nullptr) return;
      dialog = d->objectName();
      if (auto* label = d->findChild<QLabel*>("L_Zamestnanec")) employee = label->text();
      d->close();
    });
    s.Form->findChild<QPushButton*>("BtHrMzdy")->click();
  });
  EXPECT_EQ(dialog, "F_CistaHrubaMzda");
  // The dialog names the employee of the row by his personal number.
  EXPECT_EQ(employee.trimmed().section(' ', 0, 0), "2") << employee.toStdString();
}

TEST_F(EmployeeList, UnitAndCancelButtonsRunTheInstalledActionOnTheRowsEmployee) {
  pel::mainwindow::RegisterEmployeeFrames();
  struct Unregister {
    ~Unregister() {
      pel::mainwindow::UnregisterEmployeeFrames();
      cl::TabAkKmUdKovraRoluj::MasterListAction = nullptr;
    }
  } unregister;
  struct Case {
    const char* button;
    int action;
  };
  std::vector<std::pair<int, std::int32_t>> asked;
  cl::TabAkKmUdKovraRoluj::MasterListAction = [&](pel::master::TExtObjectListKmen&, int action, std::int32_t number) {
    asked.emplace_back(action, number);
    return false;
  };
  for (const Case& c : {Case{"BtVyrObZam", 2}, Case{"BtPrecCelUt", 4}, Case{"BtZmenJm", 5}, Case{"BtZmenUt", 6}}) {
    SCOPED_TRACE(c.button);
    asked.clear();
    Open([&](cl::TabAkKmUdKovraRoluj& s) {
      auto& g = *s.Form->Stringgrid;
      const int col = s.ColumnIndexByName("Y1a") + 1;
      for (int r = 1; r < g.RowCount(); ++r)
        if (g.GetCells(col, r) == "2") g.SetRow(r);
      s.Form->findChild<QPushButton*>(c.button)->click();
    });
    EXPECT_EQ(asked, (std::vector<std::pair<int, std::int32_t>>{{c.action, 2}}));
  }
  // Without the action installed the button says so.
  cl::TabAkKmUdKovraRoluj::MasterListAction = nullptr;
  host->clear();
  Open([](cl::TabAkKmUdKovraRoluj& s) { s.Form->findChild<QPushButton*>("BtVyrObZam")->click(); });
  EXPECT_EQ(Messages(), std::vector<std::string>{"Akci nelze provést: Tato funkce není zpřístupněna"});
}
