// The column grid of the view choice form: where added columns go, what
// deleting leaves, marked rows, and the condition lines the grid keeps for
// the condition dialog.

#include <gtest/gtest.h>

#include "tableview/engine/ViewGrid.h"

namespace pel::tableview {
namespace {

// Adds, moves and deletes columns in a grid and checks their order, then tests the condition lines
// kept in each entry. Row 0 is the heading, so RowCount is one more than the number of rows below
// it, and a grid without columns still keeps one blank row. Add shows the required order:
// PrepareTargetRow makes room and names the row, then PlaceEntry fills it.
std::unique_ptr<TSerchPolozkaObj> Entry(const std::string& key) {
  auto e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateCopy(nullptr));
  e->IdentPol = key;
  return e;
}

std::vector<std::string> Keys(TViewGrid& g) {
  std::vector<std::string> out;
  for (auto* e : g.Entries()) out.push_back(e->IdentPol);
  return out;
}

void Add(TViewGrid& g, const std::string& key) {
  const int row = g.PrepareTargetRow();
  ASSERT_GT(row, 0);
  g.PlaceEntry(row, Entry(key), key, key, true);
}

TEST(ViewGrid, ColumnsGoInAfterTheCurrentRowAndDeletingTheLastLeavesAnEmptyRow) {
  TViewGrid g;
  Add(g, "a");  // the empty first row is filled
  EXPECT_EQ(g.RowCount(), 2);
  Add(g, "b");
  // The rows are a, b; with a current, c goes into row 2 and pushes b down to row 3.
  g.SetCurrentRow(1);
  Add(g, "c");  // directly below the current row
  EXPECT_EQ(Keys(g), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(g.Row(3).cells[kVgNumber], "3");
  g.MoveRow(3, 1);
  EXPECT_EQ(Keys(g), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(g.Row(1).cells[kVgNumber], "1");

  // These are b and c. The second must still be found after the first is gone and the rows have
  // moved up.
  g.Row(1).marked = g.Row(3).marked = true;
  g.DeleteMarkedRows();
  EXPECT_EQ(Keys(g), std::vector<std::string>{"a"});
  g.DeleteColumnRow(1);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.Entry(1), nullptr);
  EXPECT_TRUE(g.Row(1).cells[kVgKey].empty());
  // The blank row is open for a format and a period but not for a condition.
  EXPECT_TRUE(g.Row(1).editable[kVgFormat]);
  EXPECT_TRUE(g.Row(1).editable[kVgPeriod]);
  EXPECT_FALSE(g.Row(1).editable[kVgCondition]);
  g.DeleteColumnRow(0);  // the heading is never deleted
  g.DeleteColumnRow(5);
  EXPECT_EQ(g.RowCount(), 2);
}

TEST(ViewGrid, ConditionLinesRoundTripAndCopyToMarkedRows) {
  TSerchPolozkaObj e = TSerchPolozkaObj::CreateCopy(nullptr);
  EXPECT_TRUE(ConditionLines(e).empty());
  // The middle line contains a comma and quotes, so it tests that joining the lines in Value and
  // splitting them again does not cut it in two.
  const std::vector<std::string> lines{"> 100", "\"a, b\"", "< 500"};
  ApplyConditionLines(e, lines);
  // The last line becomes Podminka and the earlier ones go to Value.
  EXPECT_EQ(e.Podminka, "< 500");
  EXPECT_EQ(ConditionLines(e), lines);
  ApplyConditionLines(e, std::vector<std::string>{});  // empty list: unchanged
  EXPECT_EQ(e.Podminka, "< 500");
  // No list at all clears the conditions, unlike the empty list above.
  ApplyConditionLines(e, std::nullopt);
  EXPECT_EQ(e.Podminka, "...");
  EXPECT_TRUE(e.Value.empty());

  TViewGrid g;
  for (const char* k : {"a", "b", "c"}) Add(g, k);
  ApplyConditionLines(*g.Entry(1), std::vector<std::string>{"= 1", "= 2"});
  g.Row(3).marked = true;
  g.SetCurrentRow(1);
  g.CopyConditionToMarked();
  // The current row is the source. Row 3 is marked and receives both parts and the cell text; row
  // 2 is not marked and keeps "...".
  EXPECT_EQ(g.Entry(3)->Podminka, "= 2");
  EXPECT_EQ(g.Entry(3)->Value, "= 1");
  EXPECT_EQ(g.Row(3).cells[kVgCondition], "= 2");
  EXPECT_EQ(g.Entry(2)->Podminka, "...");
}

TEST(ViewGrid, ConditionsCompareNumbersForValuesAndDateParts) {
  struct Case {
    bool numeric, date;
    const char* format;
    bool expected;
  } cases[] = {
      {true, false, "Hodnota", true}, {true, false, "Popis", false}, {false, true, "Rok", true},
      {false, true, "Den", true},     {false, true, "Hodnota", false}, {false, false, "Hodnota", false},
  };
  for (const auto& c : cases) {
    TSerchPolozkaObj e;
    e.IsNumerical = c.numeric;
    e.IsDatum = c.date;
    e.Format = c.format;
    EXPECT_EQ(NumericConditionMode(e), c.expected) << c.format;
  }
}

}  // namespace
}  // namespace pel::tableview
