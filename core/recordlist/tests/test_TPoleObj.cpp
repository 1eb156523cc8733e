// Object arrays, column sets and report rows.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/recordlist/TPoleObj.h"

using namespace pel::core;

namespace {
struct Counted : TObject {
  explicit Counted(int& live) : live_(live) { ++live_; }
  ~Counted() override { --live_; }
  int& live_;
};
}  // namespace

TEST(TPoleObjArray, PendingItemsCountOnlyWhenCommittedAndSlotsBeyondTheCapacityAreErrors) {
  int live = 0;
  {
    TPoleObj array([&] { return std::make_unique<Counted>(live); }, 100);
    TObject* pending = array.NewItem();
    EXPECT_EQ(array.Count(), 0);
    array.NewItem();  // the first pending item is dropped, not leaked
    EXPECT_EQ(live, 1);
    array.CommitItem();
    array.CommitItem();  // nothing pending: nothing stored twice
    EXPECT_NE(pending, nullptr);
    for (int i = 0; i < 2; ++i) {
      array.NewItem();
      array.CommitItem();
    }
    EXPECT_EQ(array.Count(), 3);
    EXPECT_NE(array.GetItem(2), nullptr);
    EXPECT_EQ(array.GetItem(50), nullptr);
    EXPECT_THROW((void)array.GetItem(100), std::out_of_range);
    EXPECT_THROW((void)array.GetItem(-1), std::out_of_range);
  }
  EXPECT_EQ(live, 0);
}

TEST(TPoleObjArray, AClearedArrayFreesItsItemsAndFillsAgainFromTheStart) {
  int live = 0;
  TPoleObj array([&] { return std::make_unique<Counted>(live); }, 2);
  for (int i = 0; i < 3; ++i) {
    array.NewItem();
    array.CommitItem();
  }
  array.NewItem();  // a pending item goes too
  ASSERT_EQ(live, 4);
  const int capacity = array.Capacity();
  array.Clear();
  EXPECT_EQ(live, 0);
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.Capacity(), capacity);
  for (int i = 0; i < capacity; ++i) EXPECT_EQ(array.GetItem(i), nullptr) << i;
  array.CommitItem();  // nothing pending after the clear
  EXPECT_EQ(array.Count(), 0);
  TObject* first = array.NewItem();
  array.CommitItem();
  EXPECT_EQ(array.Count(), 1);
  EXPECT_EQ(array.GetItem(0), first);

  // A row table cleared between rows gives the new row alone, none of the
  // room or cells of the one before.
  TRadkySloupceSes table;
  table.NewItem();
  table.AddCell(std::string(100, 'a'));
  table.AddEmptyCells(3);
  table.CommitItem();
  table.Clear();
  table.NewItem();
  table.AddCell("b");
  table.CommitItem();
  EXPECT_EQ(table.Count(), 1);
  EXPECT_EQ(table.CellText(0, 0), "b");
  EXPECT_EQ(table.CellText(0, 1), "ERROR");
}

TEST(TPoleObjArray, ColumnSetGrowsByTenAndKeepsOrder) {
  TPoleAliasy columns;
  EXPECT_EQ(columns.Capacity(), 10);
  for (int i = 0; i < 11; ++i) columns.AddColumn("C" + std::to_string(i), static_cast<std::uint8_t>(i));
  EXPECT_EQ(columns.Capacity(), 20);
  EXPECT_EQ(columns.Count(), 11);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(columns.GetName(i), "C" + std::to_string(i));
    EXPECT_EQ(columns.GetAlias(i), "C" + std::to_string(i));
    EXPECT_EQ(columns.GetAttr(i), i);
  }
  EXPECT_EQ(columns.GetName(15), "");
  EXPECT_THROW((void)columns.GetName(20), std::out_of_range);
}

TEST(TPoleObjArray, CopiesOfAColumnSetKeepOrDropTheAliases) {
  TPoleAliasy columns;
  columns.AddColumnWithAlias("OSC", "Osobní číslo", 1);
  columns.AddColumn("JMENO", 2);
  struct Case {
    TPoleAliasy copy;
    std::vector<std::string> aliases;
  };
  Case cases[] = {
      {TPoleAliasy::CreateCopy(columns), {"OSC", "JMENO"}},
      {TPoleAliasy::CreateCopyWithAliases(columns), {"Osobní číslo", "JMENO"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.copy.Count(), 2);
    EXPECT_EQ(c.copy.GetName(0), "OSC");
    EXPECT_EQ(c.copy.GetAttr(0), 1);
    EXPECT_EQ(c.copy.GetAttr(1), 2);
    EXPECT_EQ(c.copy.GetAlias(0), c.aliases[0]);
    EXPECT_EQ(c.copy.GetAlias(1), c.aliases[1]);
  }
  auto table = TRadkySloupceSes::CreateWithColumnAliases(columns);
  EXPECT_EQ(table.ColumnCount(), 2);
  EXPECT_EQ(table.Columns().GetAlias(0), "Osobní číslo");
  EXPECT_EQ(TRadkySloupceSes::CreateWithColumns(columns).Columns().GetAlias(0), "OSC");
  EXPECT_EQ(table.GetColumnName(1), "JMENO");
  EXPECT_EQ(table.GetColumnAttr(1), 2);
}

TEST(TPoleObjArray, RowTableCellsAndTheirErrors) {
  TRadkySloupceSes table;
  table.AddColumn("A", 0);
  for (int r = 0; r < 3; ++r) {
    table.NewItem();
    for (int c = 0; c < 3; ++c) table.AddCell(std::to_string(r) + std::to_string(c));
    if (r == 1) {
      table.SetCell(1, "změna");
      table.SetCell(3, "mimo");  // index equal to the cell count: no change
      table.SetCell(-1, "mimo");
    }
    table.CommitItem();
  }
  table.AddCell("bez řádku");  // no pending row: ignored
  table.SetCell(0, "bez řádku");

  struct Case {
    int row, column;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0, 0, "00"}, {1, 1, "změna"}, {1, 2, "12"}, {2, 5, "ERROR"},
      {2, -1, "ERROR"}, {7, 0, ""},  {100, 0, "ERROR"}, {-1, 0, "ERROR"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.GetCellText(c.row, c.column), c.text) << c.row << "," << c.column;
    EXPECT_EQ(table.CellText(c.row, c.column), c.text) << c.row << "," << c.column;
  }
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.ColumnCount(), 1);
}

TEST(TPoleObjArray, FinishedRowsKeepEmptyLongAndRepeatedCells) {
  // A row is packed once the next one begins: the packed rows must give
  // back each cell as it was added, empty and long ones included.
  const std::vector<std::vector<std::string>> rows = {
      {"", "a", "", std::string(300, 'x') + "ž", ""},
      {},
      {"jen jedna"},
      {"", "", ""},
  };
  TRadkySloupceSes table;
  for (const auto& cells : rows) {
    table.NewItem();
    for (const auto& c : cells) table.AddCell(c);
    table.CommitItem();
  }
  table.NewItem();  // the last row packed too
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r);
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      EXPECT_EQ(table.GetCellText(row, static_cast<int>(c)), rows[r][c]) << r << "," << c;
      EXPECT_EQ(table.CellText(row, static_cast<int>(c)), rows[r][c]) << r << "," << c;
    }
    EXPECT_EQ(table.GetCellText(row, static_cast<int>(rows[r].size())), "ERROR") << r;
  }
}

TEST(TPoleObjArray, RowsWrittenIntoTheRoomOfTheRowBeforeKeepTheirCells) {
  // Each row takes over the room the row before grew, and a replaced cell
  // of another length moves the cells after it: every finished row must
  // still give back its own cells, not the next row's.
  struct Change {
    int column;
    std::string text;
  };
  struct Case {
    std::vector<std::string> cells;
    std::vector<Change> changes;
  };
  const std::string long_cell = std::string(200, 'y') + "č";
  // A payslip's row: its leading counts set once some hundred cells, every
  // other one empty, are behind them; the lengths around whole blocks of
  // eight cells behind the changed one tell a cell moved twice or not.
  const auto payslip_row = [](int cells) {
    std::vector<std::string> row = {"0", "-1", "-1"};
    for (int i = 0; i < cells; ++i) row.push_back(i % 2 == 0 ? "" : "b" + std::to_string(i));
    return row;
  };
  const std::vector<Case> cases = {
      {{"0", "-1", "-1", long_cell, "Novák", ""}, {{0, "31"}, {1, ""}, {2, "2017"}}},
      {payslip_row(300), {{0, "31"}, {1, "12"}, {2, "2012"}}},
      {payslip_row(5), {{0, "7"}, {2, "-1000"}}},
      {payslip_row(6), {{1, ""}}},
      {payslip_row(7), {{0, "31"}}},
      {payslip_row(14), {{0, ""}, {1, "123"}}},
      {{"a"}, {{0, long_cell}}},
      {{long_cell, long_cell, "z"}, {{1, "kratší"}, {2, "z"}, {0, ""}}},
      {{}, {{0, "mimo"}}},
      {{"", "", ""}, {{2, "konec"}, {0, "začátek"}}},
      {{"x", "y"}, {}},
  };
  TRadkySloupceSes table;
  for (const Case& c : cases) {
    table.NewItem();
    for (const auto& cell : c.cells) table.AddCell(cell);
    for (const auto& change : c.changes) table.SetCell(change.column, change.text);
    table.CommitItem();
  }
  table.NewItem();  // the last row finished too
  for (std::size_t r = 0; r < cases.size(); ++r) {
    std::vector<std::string> expected = cases[r].cells;
    for (const auto& change : cases[r].changes)
      if (change.column < static_cast<int>(expected.size())) expected[static_cast<std::size_t>(change.column)] = change.text;
    const int row = static_cast<int>(r);
    for (std::size_t c = 0; c < expected.size(); ++c)
      EXPECT_EQ(table.CellText(row, static_cast<int>(c)), expected[c]) << r << "," << c;
    EXPECT_EQ(table.CellText(row, static_cast<int>(expected.size())), "ERROR") << r;
  }
}

TEST(TPoleObjArray, EmptyCellsAddedTogetherReadAsEmptyCellsAddedOneByOne) {
  // A run of empty cells is one call: the row must read as if each had
  // been added alone, also once a cell inside or before the run is
  // replaced by a text of another length and after the row is packed.
  struct Step {
    std::string text;  // a cell with a text, or
    int empty = 0;     // so many empty cells (below 1: none)
  };
  struct Change {
    int column;
    std::string text;
  };
  struct Case {
    std::vector<Step> steps;
    std::vector<Change> changes;
  };
  const std::vector<Case> cases = {
      {{{"", 3}, {"a"}, {"", 2}, {"bb"}}, {{1, "dlouhý"}, {0, "x"}}},
      {{{"", 0}, {"", -2}, {"jen"}}, {}},
      {{{"začátek"}, {"", 40}}, {{20, "uprostřed"}, {0, ""}}},
      {{{"", 1}}, {{0, "jediná"}}},
  };
  TRadkySloupceSes together, alone;
  for (const Case& c : cases) {
    together.NewItem();
    alone.NewItem();
    for (const Step& s : c.steps) {
      if (!s.text.empty()) {
        together.AddCell(s.text);
        alone.AddCell(s.text);
        continue;
      }
      together.AddEmptyCells(s.empty);
      for (int i = 0; i < s.empty; ++i) alone.AddCell("");
    }
    for (const Change& change : c.changes) {
      together.SetCell(change.column, change.text);
      alone.SetCell(change.column, change.text);
    }
    together.CommitItem();
    alone.CommitItem();
  }
  together.NewItem();  // the last row packed too
  alone.NewItem();
  together.AddEmptyCells(2);  // the pending row takes them, the rows before none
  together.CommitItem();
  together.AddEmptyCells(5);  // no pending row: ignored
  for (std::size_t r = 0; r < cases.size(); ++r) {
    const int row = static_cast<int>(r);
    int cells = 0;
    while (alone.CellText(row, cells) != "ERROR") ++cells;
    ASSERT_GT(cells, 0) << r;
    for (int c = 0; c <= cells; ++c) EXPECT_EQ(together.CellText(row, c), alone.CellText(row, c)) << r << "," << c;
  }
  const int last = static_cast<int>(cases.size());
  EXPECT_EQ(together.CellText(last, 1), "");
  EXPECT_EQ(together.CellText(last, 2), "ERROR");
}

TEST(TPoleObjArray, CellsOfEveryLengthReadBackAsAddedAloneOrInGroups) {
  // A cell's bytes are copied by their length in short steps: every
  // length must give back its own bytes, never a byte of the cell before
  // or after, whether the cell comes alone or in a group, in a row whose
  // room grows under it or was reserved before.
  std::vector<std::string> cells;
  for (std::size_t n = 0; n <= 40; ++n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char>('a' + (n + i) % 26));
    cells.push_back(text);
  }
  cells.push_back("ž");
  struct Case {
    const char* name;
    bool grouped;
    std::size_t reserved_bytes;
  };
  const Case cases[] = {{"alone", false, 0}, {"grouped", true, 0}, {"alone into reserved room", false, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRadkySloupceSes table;
    TRadkySloupceSes::Row* row = table.NewItem();
    row->Reserve(cells.size(), c.reserved_bytes);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (!c.grouped) {
        table.AddCell(cells[i]);
      } else if (i + 3 <= cells.size()) {
        table.AddCells({cells[i], cells[i + 1], cells[i + 2]});
        i += 2;
      } else {
        table.AddCells({cells[i]});
      }
    }
    table.CommitItem();
    table.NewItem();  // the row packed into its own room
    for (std::size_t i = 0; i < cells.size(); ++i)
      EXPECT_EQ(table.CellText(0, static_cast<int>(i)), cells[i]) << i;
    EXPECT_EQ(table.CellText(0, static_cast<int>(cells.size())), "ERROR");
    EXPECT_EQ(table.CellText(1, 0), "");
  }
}

TEST(TPoleObjArray, ACellReplacedByAnotherCellOfItsRowTakesThatText) {
  // The new text may lie in the row's own room, which a longer text makes
  // grow: the cell must take the text as it was, the other cells kept.
  TRadkySloupceSes table;
  TRadkySloupceSes::Row* row = table.NewItem();
  const std::string long_cell(100, 'q');
  for (const std::string& text : {std::string("a"), long_cell, std::string("cc")}) table.AddCell(text);
  table.SetCell(0, row->CellView(1));
  table.SetCell(2, row->CellView(0).substr(0, 5));
  table.CommitItem();
  const std::vector<std::string> expected = {long_cell, long_cell, "qqqqq"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(table.CellText(0, static_cast<int>(i)), expected[i]) << i;
}
