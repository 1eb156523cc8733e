// The list screen of computation errors: its columns with and without the
// instruction column, the cell texts of each kind of entry, the status
// caption, showing over no entries, and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "tableview/forms/ComputationErrorList.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/period_files_fixture.h"

using pel::payrolldata::TMzErrorLogRecord;
using pel::payrolldata::Type_MzErrorLog_obj;

namespace {

TMzErrorLogRecord Entry(int dept, int number, const std::string& name, int code, int severity,
                        const std::string& message, int flag) {
  Type_MzErrorLog_obj e;
  e.SetDepartment(dept);
  e.SetSubNumber(number);
  e.SetName(name);
  e.SetCode(static_cast<std::uint16_t>(code));
  e.SetSeverity(static_cast<std::uint8_t>(severity));
  e.SetMessage(message);
  e.SetFlag(static_cast<std::uint8_t>(flag));
  return e.Record();
}

struct ErrorList : ::testing::Test {
  ErrorList() {
    App();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  }
  ~ErrorList() override { pel::params::ResetCompanyParams(); }

  // Shows the list, reads its grid while it is open, closes it.
  std::vector<std::vector<std::string>> Show(const std::vector<TMzErrorLogRecord>& entries, int mode,
                                             std::string* caption = nullptr) {
    std::vector<std::vector<std::string>> grid;
    QTimer::singleShot(0, [&] {
      auto* s = pel::tableview::ComputationErrorListScreen();
      if (s == nullptr || !s->Form) return;
      auto& g = *s->Form->Stringgrid;
      for (int r = 0; r < g.RowCount(); ++r) {
        grid.emplace_back();
        for (int c = 1; c < g.ColCount(); ++c) grid.back().push_back(g.GetCells(c, r));
      }
      if (caption != nullptr) *caption = s->Form->windowTitle().toStdString();
      s->SetClosedFlag(1);
      s->Form->close();
    });
    pel::tableview::ShowComputationErrorList("W163T", 0, "", &entries, nullptr, mode);
    return grid;
  }

  std::unique_ptr<platform::ScopedDialogHost> scoped;
  pel::testsupport::PeriodFilesFixture fixture{{.month = 1, .state = 1}};
};

TEST_F(ErrorList, CellsOfEachKindOfEntryWithAndWithoutInstructions) {
  const std::vector<TMzErrorLogRecord> entries{
      Entry(3, 101, "Novák Jan", 417, 1, "Chyba : chybí úvazek", 0),
      Entry(3, 102, "Dvořák Petr", 0, 2, "POZOR! konec", 20),
      Entry(4, 103, "Černá Eva", 12, 2, "*Zadejte prémie", 2),
      Entry(4, 104, "Beneš Ota", 13, 3, "jiné", 7),
  };
  struct Case {
    int mode;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
  };
  const std::vector<Case> cases{
      {-1,
       {"Os.Číslo", "Příjmení a Jméno", "Útvar", "Chyba", "Typ", "Popis"},
       {{"101", "Novák Jan", "3", "417", "Ch", "Chyba - chybí úvazek"},
        {"102", "Dvořák Petr", "3", "", "U", "Pozor -  konec"},
        {"103", "Černá Eva", "4", "12", "I", "Instrukce - Zadejte prémie"},
        {"104", "Beneš Ota", "4", "13", "", "jiné"}}},
      {-2,
       {"Os.Číslo", "Příjmení a Jméno", "Útvar", "Chyba", "Typ", "Id_i", "Popis"},
       {{"101", "Novák Jan", "3", "417", "Ch", "", "Chyba - chybí úvazek"},
        {"102", "Dvořák Petr", "3", "", "U", "K", "Pozor -  konec"},
        {"103", "Černá Eva", "4", "12", "I", "V", "Zadejte prémie"},
        {"104", "Beneš Ota", "4", "13", "", "", "jiné"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    std::string caption;
    const auto grid = Show(entries, c.mode, &caption);
    ASSERT_EQ(grid.size(), c.rows.size() + 1);
    EXPECT_EQ(grid[0], c.header);
    for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(grid[r + 1], c.rows[r]);
    EXPECT_EQ(caption.rfind("(V2026 Disk: C Firma: 001 Stav: IN ", 0), 0U) << caption;
    EXPECT_TRUE(pel::tableview::CloseComputationErrorList());
    EXPECT_EQ(pel::tableview::ComputationErrorListScreen(), nullptr);
  }
  EXPECT_FALSE(pel::tableview::CloseComputationErrorList());
}

// The status caption names the function by the menu action the router kept
// in the start parameters; without one it names the suite.
TEST_F(ErrorList, TheStatusCaptionNamesTheMenuPathOfTheAction) {
  const std::vector<TMzErrorLogRecord> entries{Entry(1, 7, "Adam", 5, 1, "Chyba", 0)};
  struct Case {
    int menu_action;
    std::string task;
  };
  for (const Case& c : {Case{3, ") Měsíční položky po dokladech - "}, Case{0, ") Kovradesk - "},
                        Case{100000, ") Kovradesk - "}}) {
    SCOPED_TRACE(c.menu_action);
    pel::base::StartParams().SetMenuActionNumber(c.menu_action);
    std::string caption;
    (void)Show(entries, -1, &caption);
    EXPECT_NE(caption.find(c.task), std::string::npos) << caption;
    EXPECT_TRUE(pel::tableview::CloseComputationErrorList());
  }
  pel::base::StartParams().SetMenuActionNumber(0);
}

TEST_F(ErrorList, NoEntriesGiveTheHeaderRowOnlyAndNoListShowsNothing) {
  const auto grid = Show({}, -1);
  ASSERT_EQ(grid.size(), 1U);
  EXPECT_EQ(grid[0].size(), 6U);
  EXPECT_TRUE(pel::tableview::CloseComputationErrorList());

  pel::tableview::ShowComputationErrorList("W153T", 0, "", nullptr, nullptr, -1);
  EXPECT_EQ(pel::tableview::ComputationErrorListScreen(), nullptr);
}

TEST_F(ErrorList, TheProtocolsOpenerShowsAndClosesTheList) {
  pel::tableview::InstallComputationErrorTable();
  const std::vector<TMzErrorLogRecord> entries{Entry(1, 7, "Adam", 5, 1, "Chyba", 0)};
  std::size_t rows = 0;
  QTimer::singleShot(0, [&] {
    auto* s = pel::tableview::ComputationErrorListScreen();
    ASSERT_NE(s, nullptr);
    rows = static_cast<std::size_t>(s->Form->Stringgrid->RowCount());
    s->Form->close();
  });
  pel::payrolldata::ErrorTableOpener()("W153T", entries);
  EXPECT_EQ(rows, 2U);
  EXPECT_EQ(pel::tableview::ComputationErrorListScreen(), nullptr);
  (void)pel::payrolldata::SetErrorTableOpener({});
}

// "Speciální třídění" puts the list back into the protocol's order after a
// sort by a column: by employee, of one employee the errors first. Whole
// rows move: each row still stands for its own entry, and the cursor stays
// on the entry it was on.
TEST_F(ErrorList, TheSpecialSortOrdersByEmployeeAndThenErrorsFirst) {
  const std::vector<TMzErrorLogRecord> entries{
      Entry(3, 102, "Dvořák Petr", 21, 2, "upozornění D", 0), Entry(3, 101, "Novák Jan", 11, 2, "upozornění N", 0),
      Entry(3, 102, "Dvořák Petr", 22, 1, "Chyba D", 0),      Entry(3, 101, "Novák Jan", 12, 1, "Chyba N", 0),
      Entry(4, 100, "Adam Ota", 30, 3, "jiné", 0),
  };
  std::vector<std::string> codes;
  std::vector<int> record_of_row;
  bool offered = false;
  std::string current_before, current_after;
  QTimer::singleShot(0, [&] {
    auto* s = pel::tableview::ComputationErrorListScreen();
    if (s == nullptr || !s->Form) return;
    auto& g = *s->Form->Stringgrid;
    auto* special = s->Form->findChild<QAction*>("SpecSort");
    offered = special != nullptr && special->isVisible() && special->isEnabled();
    s->Form->Sestupn->trigger();
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Down);
    current_before = g.GetCells(4, g.Row());
    if (special != nullptr) special->trigger();
    current_after = g.GetCells(4, g.Row());
    for (int r = 1; r < g.RowCount(); ++r) {
      codes.push_back(g.GetCells(4, r));
      const int record = g.GetCellRecordIndex(1, r);
      record_of_row.push_back(record);
      // The row's texts are those of the entry it stands for.
      Type_MzErrorLog_obj e;
      if (record >= 0 && record < static_cast<int>(entries.size())) e.SetRecord(entries[static_cast<std::size_t>(record)]);
      EXPECT_EQ(g.GetCells(4, r), std::to_string(e.MzErrorLogCode())) << r;
    }
    s->Form->close();
  });
  pel::tableview::ShowComputationErrorList("W163T", 0, "", &entries, nullptr, -1);
  EXPECT_TRUE(offered);
  EXPECT_EQ(codes, (std::vector<std::string>{"30", "12", "11", "22", "21"}));
  EXPECT_EQ(record_of_row, (std::vector<int>{4, 3, 1, 2, 0}));
  EXPECT_FALSE(current_before.empty());
  EXPECT_EQ(current_after, current_before);
  (void)pel::tableview::CloseComputationErrorList();
}

}  // namespace
