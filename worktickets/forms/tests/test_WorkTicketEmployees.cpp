// The work-ticket employee list over a fixture HMZ_MZDY.DTX: the cells of
// its records, the checks before an employee's ticket table opens (index
// files, category before cancellation), the table opened read-only after
// the computation, and a list opened over another form's employees.
#include <gtest/gtest.h>

#include <QPushButton>

#include "tableview/engine/SelectedEmployees.h"
#include "worktickets/files/employees.h"
#include "worktickets/forms/TicketEmployees.h"
#include "worktickets/forms/WtTableForms.h"
#include "worktickets/forms/tests/wt_forms_test.h"

namespace wf = pel::worktickets::forms;
namespace wt = pel::worktickets;
namespace tv = pel::tableview;

namespace {

// Wages and hours are whole hundredths: 15050 reaches the grid as 150.50 and 800 as 8.00. The
// cases vary just the number, name, category and cancelled mark; the other fields are the same in
// every record.
wt::Type_DazudNdx_obj Employee(std::int32_t number, const char* name, std::uint8_t category, bool cancelled) {
  wt::Type_DazudNdx_obj e;
  e.Mark = wt::kEmployeeRecordMark;
  e.Department = 120;
  e.CostCentre = 121;
  e.PersonalNumber = number;
  e.Name = name;
  e.Category = category;
  e.Cancelled = cancelled ? 1 : 0;
  e.HourlyWage = 15050;
  e.DailyHours = 800;
  e.TimeTickets = 3;
  return e;
}

// The four employees cover both categories, active and cancelled. Grid rows count from 1 in this
// order, so row 1 is 1001 (category 2, active) and row 4 is 1004 (category 1, cancelled).
struct WorkTicketEmployees : wf::testing::WtFormsTest {
  WorkTicketEmployees() {
    wt::TExtObjectListDazudNda list;
    (void)list.LoadIndexFile(wt::JoinPath(DataDir(), wt::kEmployeeListFileName));
    // SaveAll takes no path, so the list is first loaded under the file's name, whatever that load
    // answers, and its records are then replaced whole.
    list.Records() = {Employee(1001, "Novák Jiří", 2, false), Employee(1002, "Dvořáková Eva", 1, false),
                      Employee(1003, "Černý Petr", 2, true), Employee(1004, "Malá Žofie", 1, true)};
    EXPECT_TRUE(list.SaveAll());
  }
  // Empty files are enough, since the tests that open tables succeed with them. A false flag
  // leaves an index that already exists in place, so a test that needs it absent must remove it
  // first.
  void WriteIndexes(bool time, bool piece) {
    if (time) wt::WriteWholeFile(wt::JoinPath(IndexDir(), wt::kTimeIndexFileName), {});
    if (piece) wt::WriteWholeFile(wt::JoinPath(IndexDir(), wt::kPieceIndexFileName), {});
  }
  // Without a caller the list comes from the fixture's file; with one, from the caller's
  // Employees. The step runs from inside the show call, and the close call follows once that
  // returns.
  void Open(const std::function<void(wf::TabDazudKmenKovraRoluj&)>& during,
            tv::TExtTableIndexFilter* caller = nullptr) {
    WhileShown<wf::TabDazudKmenKovraRoluj>(&wf::WorkTicketEmployeesScreen, during, [caller] {
      wf::ShowWorkTicketEmployees("W111T", false, "", caller, nullptr, -1);
      (void)wf::CloseWorkTicketEmployees();
    });
  }
  // The ticket tables opened, with their read-only flag.
  std::vector<std::pair<int, bool>> opened;
  // Call this before the step that opens a table. The openers stand in for the real tables: each
  // notes its form number and answers false. They hold a pointer to this fixture, whose base
  // destructor clears them.
  void RecordTicketTables() {
    for (int form : {wf::kTimeTableForm, wf::kPieceTableForm})
      tv::RegisterTableFormOpener(form, [this, form](const tv::TTableFormCall& c) {
        opened.emplace_back(form, c.read_only);
        return false;
      });
  }
};

}  // namespace

TEST_F(WorkTicketEmployees, RowsShowTheModulesEmployeeList) {
  Open([&](wf::TabDazudKmenKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 4);
    EXPECT_EQ(s.Columns.Count(), 16);
    // Row 1 is employee 1001. The fixture trims each cell, so padding in the grid doesn't matter
    // here.
    EXPECT_EQ(Cell(s, 1, "HMZ01"), "120");
    EXPECT_EQ(Cell(s, 1, "HMZ05"), "121");
    EXPECT_EQ(Cell(s, 1, "HMZ02"), "1001");
    EXPECT_EQ(Cell(s, 1, "HMZ03"), "Novák Jiří");
    EXPECT_EQ(Cell(s, 1, "HMZ12"), "150.50");
    EXPECT_EQ(Cell(s, 1, "HMZ19"), "8.00");
    EXPECT_EQ(Cell(s, 1, "HMZ13"), "3");
    // The cancelled mark shows as a word or as nothing: row 1 has mark 0 and stays blank, row 3
    // has mark 1.
    EXPECT_EQ(Cell(s, 1, "HMZ11"), "");
    EXPECT_EQ(Cell(s, 3, "HMZ11"), "ZRUŠEN");
    EXPECT_EQ(s.Setup.Title, wf::kEmployeeListTitle);
    // The frame's two buttons, the third hidden.
    auto* time = s.Form->findChild<QPushButton*>("BTkmenS");
    auto* piece = s.Form->findChild<QPushButton*>("BtZmenJm");
    auto* hidden = s.Form->findChild<QPushButton*>("BtPrecCelUt");
    ASSERT_NE(time, nullptr);
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(time->text().toStdString(), "Časová mzda");
    EXPECT_EQ(piece->text().toStdString(), "Úkolová mzda");
    EXPECT_TRUE(hidden->isHidden());
  });
}

TEST_F(WorkTicketEmployees, TicketTablesOpenOnlyForAllowedEmployees) {
  RecordTicketTables();
  struct Case {
    const char* name;
    bool time_index, piece_index;
    int row;
    const char* message;  // empty: the table opens
  };
  // Each case differs from the allowed one in what it tests. One index of the two is not enough
  // for either button, and row 4, which breaks both employee rules, shows which of them is
  // reported.
  const std::vector<Case> cases{
      {"no index", false, false, 1, wf::kIndexMissing},
      {"time index only", true, false, 1, wf::kIndexMissing},
      {"category 1", true, true, 2, wf::kCategoryRefused},
      {"cancelled of category 2", true, true, 3, wf::kCancelledRefused},
      {"cancelled of category 1: category first", true, true, 4, wf::kCategoryRefused},
      {"allowed", true, true, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so the index files of the case before must go, or "no index"
    // would depend on the order of the cases.
    std::filesystem::remove(wt::JoinPath(IndexDir(), wt::kTimeIndexFileName));
    std::filesystem::remove(wt::JoinPath(IndexDir(), wt::kPieceIndexFileName));
    WriteIndexes(c.time_index, c.piece_index);
    opened.clear();
    Open([&](wf::TabDazudKmenKovraRoluj& s) {
      s.Form->Stringgrid->SetRow(c.row);
      for (int form : {wf::kTimeTableForm, wf::kPieceTableForm}) {
        // Cleared before each click, so that the single message expected below belongs to this
        // button and not to the opening or the other button.
        host->clear();
        // Through the frame's button, as the user clicks it.
        s.Form->findChild<QPushButton*>(form == wf::kTimeTableForm ? "BTkmenS" : "BtZmenJm")->click();
        if (*c.message) {
          ASSERT_EQ(Messages().size(), 1U);
          EXPECT_EQ(Messages()[0], c.message);
        } else {
          EXPECT_TRUE(Messages().empty());
        }
      }
    });
    if (*c.message) {
      EXPECT_TRUE(opened.empty());
    } else {
      // 106 is the time table and 107 the piece table, in the order the loop clicks them. The
      // employee's number travels apart from the call, in the shared selection, which must hold
      // just the chosen row's 1001.
      EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{106, false}, {107, false}}));
      EXPECT_EQ(tv::SelectedEmployees().numbers, (std::vector<std::int32_t>{1001}));
    }
  }
}

// The tables follow the month's computed mark, not the list's own flag.
TEST_F(WorkTicketEmployees, TablesAreReadOnlyAfterTheComputation) {
  // P306 set to 1 is what makes IsVp013Set true; the second line proves that link, so a failure
  // further down is about the table and not the parameter.
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P306", "1"));
  ASSERT_TRUE(pel::params::CompanyParams().IsVp013Set());
  WriteIndexes(true, true);
  RecordTicketTables();
  Open([&](wf::TabDazudKmenKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(1);
    s.OpenTicketTable(wf::kPieceTableForm);
  });
  EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{107, true}}));
}

TEST_F(WorkTicketEmployees, OverAnotherFormsListTheButtonsOnlyTellSo) {
  WriteIndexes(true, true);
  RecordTicketTables();
  // The caller owns its employee list and is declared before Open, so the list outlives the screen
  // that shows it.
  wf::TWtTableIndexFilter caller;
  caller.Employees = std::make_unique<wt::TExtObjectListDazudNda>();
  caller.Employees->Records() = {Employee(2001, "Bílá Jana", 2, false)};
  Open(
      [&](wf::TabDazudKmenKovraRoluj& s) {
        // One row, 2001, proves that the caller's list replaces the four employees stored in the
        // file. The index files exist and the employee is allowed, so the refusal can come just
        // from the caller.
        ASSERT_EQ(s.GetDataRowCount(), 1);
        EXPECT_EQ(Cell(s, 1, "HMZ02"), "2001");
        s.Form->Stringgrid->SetRow(1);
        for (int form : {wf::kTimeTableForm, wf::kPieceTableForm}) {
          host->clear();
          s.OpenTicketTable(form);
          ASSERT_EQ(Messages().size(), 1U);
          EXPECT_EQ(Messages()[0], wf::kNotForLinkedForms);
        }
      },
      &caller);
  EXPECT_TRUE(opened.empty());
}

TEST_F(WorkTicketEmployees, AnEmptyListShowsNoRowsAndTheButtonsDoNothing) {
  // Overwrites the four records the constructor saved. With both indexes present, the missing row
  // is the one thing left to stop the button.
  wt::WriteWholeFile(wt::JoinPath(DataDir(), wt::kEmployeeListFileName), {});
  WriteIndexes(true, true);
  RecordTicketTables();
  Open([&](wf::TabDazudKmenKovraRoluj& s) {
    EXPECT_EQ(s.GetDataRowCount(), 0);
    host->clear();
    s.OpenTicketTable(wf::kTimeTableForm);
    EXPECT_TRUE(Messages().empty());
  });
  EXPECT_TRUE(opened.empty());
}

TEST_F(WorkTicketEmployees, OpensAsTableForm110) {
  wf::RegisterWorkTicketTableForms();
  const tv::TTableFormOpener* opener = tv::TableFormOpener(110);
  ASSERT_NE(opener, nullptr);
  std::string shown;
  // Queued before the opener is called, because that call returns after the form closes; the timer
  // fires while the form is up. The title is copied out for the check after closing.
  QTimer::singleShot(0, [&] {
    auto* s = wf::WorkTicketEmployeesScreen();
    if (s == nullptr || !s->Form) return;
    shown = s->Setup.Title;
    s->Form->close();
  });
  tv::TTableFormCall call;
  call.form = 110;
  call.table_code = "W111T";
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(shown, wf::kEmployeeListTitle);
}
