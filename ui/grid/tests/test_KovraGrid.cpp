// The list grid: cell states kept in step with the counts, the column
// model's defaults, sorting, sums, uniqueness, messages, searching,
// replacing and the colours chosen by the drawing.
#include <gtest/gtest.h>

#include "grid_test_support.h"
#include "ui/grid/KovraGrid.h"

using namespace ui;
using grid_test::ShownGrid;

namespace {
void fill_column(TKovraGrid& g, int col, const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) g.SetCells(col, static_cast<int>(i) + 1, texts[i]);
}
}  // namespace

TEST(TKovraGrid, CellStatesFollowTheCounts) {
  grid_test::AppFirst app;
  TKovraGrid g;
  g.SetColObjectCount(3);
  auto def = TSloupecRol::Create("Kod", "Kód", "", 40, 1, "F1", 2, 4, false, 0, 1, nullptr, "Dlouhý", "", nullptr,
                                 false, true);
  g.GetColumnParams(2)->Definition = def.get();
  g.ReloadCellParams(2, 0);
  g.SetRowObjectCount(5);
  // Rows 2 to 4 carry what the column's definition above gives: format code 2, length 4, no
  // editing.
  for (int r = 2; r < 5; ++r) {
    EXPECT_FALSE(g.IsCellEditable(2, r)) << r;
    EXPECT_EQ(g.GetCellFormatCode(2, r), 2) << r;
    EXPECT_EQ(g.GetCellMaxLength(2, r), 4) << r;
    EXPECT_EQ(g.GetCellIdent(2, r), "Kod") << r;
    EXPECT_EQ(g.GetCellRecordIndex(2, r), -1) << r;
  }
  // The message sits in row 4; shrinking to one row and growing back to five must not bring it
  // back.
  g.SetCellMessage(2, 4, "chyba");
  g.SetRowObjectCount(1);
  EXPECT_EQ(g.RowCount(), 1);
  g.SetRowObjectCount(0);
  g.SetRowObjectCount(-2);
  EXPECT_EQ(g.RowCount(), 1);
  g.SetRowObjectCount(5);
  EXPECT_EQ(g.GetCellMessage(2, 4), "");

  // A new column starts with the grid's default definition.
  g.SetColObjectCount(4);
  EXPECT_TRUE(g.IsCellEditable(3, 1));
  EXPECT_EQ(g.GetCellFormatCode(3, 1), 1);
  EXPECT_EQ(g.GetCellMaxLength(3, 1), 6);
  EXPECT_EQ(g.GetCellAlignment(3, 1), 2);
  EXPECT_EQ(g.GetColumnFormGroup(3), 228);
  // Outside the grid the getters answer their defaults.
  EXPECT_EQ(g.GetCellMaxLength(9, 9), -1);
  EXPECT_EQ(g.GetCellFormatCode(9, 9), 1);
  EXPECT_EQ(g.GetColumnFormGroup(9), 228);
  EXPECT_EQ(g.GetCellAlignment(9, 9), 1);
}

TEST(TKovraGrid, RowsMoveWithTheirStates) {
  grid_test::AppFirst app;
  TKovraGrid g;
  g.SetColObjectCount(3);
  g.SetRowObjectCount(4);
  fill_column(g, 1, {"a", "b", "c"});
  // The mark is set on the row of "c" and follows it below: row 3 at first, 2 after the move up,
  // and 3 again after the insert above it.
  g.SetCellMarked(1, 3, 1);
  // Row 1 cannot go up into row 0, and row 3 is the last of four and cannot go down.
  EXPECT_FALSE(g.MoveRowUpDown(1, true));
  EXPECT_FALSE(g.MoveRowUpDown(3, false));
  EXPECT_TRUE(g.MoveRowUpDown(3, true));
  EXPECT_EQ(g.GetCells(1, 2), "c");
  EXPECT_EQ(g.IsCellMarked(1, 2), 1);
  g.InsertRow(1);
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(g.GetCells(1, 1), "");
  EXPECT_EQ(g.GetCells(1, 2), "a");
  EXPECT_EQ(g.IsCellMarked(1, 3), 1);
  g.DeleteRow(1);
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.GetCells(1, 1), "a");
}

TEST(TKovraGrid, DeletedColumnLeavesTheOtherWidthsInPlace) {
  grid_test::AppFirst app;
  TKovraGrid g;
  g.SetColObjectCount(4);
  g.SetColWidths(1, 11);
  g.SetColWidths(2, 22);
  g.SetColWidths(3, 33);
  g.SetCells(3, 1, "last");
  // Widths 22 and 33 and the text of column 3 move one column to the left.
  g.DeleteColumn(1);
  EXPECT_EQ(g.ColCount(), 3);
  EXPECT_EQ(g.ColWidths(1), 22);
  EXPECT_EQ(g.ColWidths(2), 33);
  EXPECT_EQ(g.GetCells(2, 1), "last");
}

TEST(TKovraGrid, SumUniquenessAndMessages) {
  grid_test::AppFirst app;
  TKovraGrid g;
  g.SetColObjectCount(3);
  g.SetRowObjectCount(6);
  fill_column(g, 1, {"1,5", "2.5", ".", "", "100"});
  // Row 5 is marked as a sum row, so its 100 is left out: "1,5" and "2.5" make 4.0 with either
  // separator, and "." and the empty text add nothing.
  g.SetCellSumMark(1, 5, 1);
  EXPECT_DOUBLE_EQ(g.SumColumn(1, 1, 5), 4.0);
  EXPECT_DOUBLE_EQ(g.SumColumn(-1, 1, 5), 0.0);
  EXPECT_DOUBLE_EQ(g.SumColumn(1, 5, 1), 0.0);

  fill_column(g, 2, {"7", "x", "X"});
  // With the third argument true, "007" equals the "7" of row 1; with false the two count as
  // different.
  EXPECT_FALSE(g.IsValueUniqueInColumn("007", 2, true, -1));
  EXPECT_TRUE(g.IsValueUniqueInColumn("007", 2, false, -1));
  // The last argument names a row to leave out, here the very row that holds the "7".
  EXPECT_TRUE(g.IsValueUniqueInColumn("7", 2, true, 1));
  // The case-sensitive switch also turns off the match of "007" with "7".
  g.TestVeSloupciCaseSensitiv = true;
  EXPECT_TRUE(g.IsValueUniqueInColumn("007", 2, true, -1));

  g.SetCellErrorLevel(2, 3, 1);
  g.SetCellMessage(2, 3, " Chybí kód ");
  // This message has no error level, so the first call below, asking for errors only, skips it,
  // while the call with false returns both. The returned text is trimmed and stands behind its row
  // number.
  g.SetCellMessage(1, 4, "poznámka");
  int first_row = 0, col = 0;
  const TStringList errors = g.CollectRowMessages(true, first_row, true, col);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "řádek(3) : Chybí kód");
  EXPECT_EQ(first_row, 3);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(g.CollectRowMessages(false, first_row, false, col).size(), 2u);
  g.ClearAllErrors();
  EXPECT_EQ(g.GetCellErrorLevel(2, 3), 0);
  EXPECT_TRUE(g.CollectRowMessages(false, first_row, false, col).empty());
}

TEST(TKovraGrid, GeneralSearchStartsNextToTheCurrentCellAndMarksAll) {
  ShownGrid<TKovraGrid> s(4, 9);
  TKovraGrid& g = *s.grid;
  g.SetCells(1, 3, "xaby");
  g.SetCells(2, 3, "ab");
  g.FocusCell(2, 3, true);
  // Only the wrap-around pass reaches the two cells before and at the start.
  EXPECT_TRUE(g.FindText("ab", false, false, false));
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_FALSE(g.FindText("zz", false, false, false));

  g.SetCells(1, 3, "");
  g.SetCells(2, 3, "");
  g.SetCells(3, 4, "AB");
  g.SetCells(1, 7, "cab");
  EXPECT_TRUE(g.FindText("ab", false, true, false));
  // The matches lie in column 3 of row 4 and column 1 of row 7, yet the marks are read in the
  // other column: a hit marks its row, not just the cell found. The current cell ends on the last
  // match.
  EXPECT_EQ(g.IsCellMarked(1, 4), 1);
  EXPECT_EQ(g.IsCellMarked(3, 7), 1);
  EXPECT_EQ(g.IsCellMarked(1, 5), 0);
  EXPECT_EQ(g.Row(), 7);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_FALSE(g.FindText("ab", false, false, true) && g.Row() == 4);
}

TEST(TKovraGrid, KeySearchNeedsEveryKey) {
  ShownGrid<TKovraGrid> s(5, 6);
  TKovraGrid& g = *s.grid;
  g.SetCells(2, 2, "Novák");
  g.SetCells(2, 4, "Novák");
  g.SetCells(4, 4, "Praha");
  g.SetCells(4, 5, "Praha");
  // A key belongs to the column one above its place in the list: "nov" to column 2 and "pra" to
  // column 4. Only row 4 has both; rows 2 and 5 have one of them.
  EXPECT_TRUE(g.FindByKeys({"", "nov", "", "pra"}, false, false, false, false));
  EXPECT_EQ(g.Row(), 4);
  EXPECT_FALSE(g.FindByKeys({"", "nov", "", "pra"}, true, false, false, false));
  EXPECT_FALSE(g.FindByKeys({"", "", "", ""}, false, false, false, false));
  // The third flag asks for the whole cell text, still ignoring case: "nov" fails and "novák"
  // finds "Novák".
  EXPECT_FALSE(g.FindByKeys({"", "nov"}, false, false, true, false));
  EXPECT_TRUE(g.FindByKeys({"", "novák"}, false, false, true, false));
}

TEST(TKovraGrid, ReplaceStarInMarkedRowsOfTheCurrentColumn) {
  ShownGrid<TKovraGrid> s(4, 6);
  TKovraGrid& g = *s.grid;
  for (int r = 1; r < 6; ++r) g.SetCells(2, r, "v" + std::to_string(r));
  g.MarkRow(2, 1);
  g.MarkRow(3, 1);
  g.MarkRow(5, 1);
  g.SetCellEditable(2, 3, false);
  g.FocusCell(2, 1, true);
  // Rows 2, 3 and 5 are marked, but row 3 is read-only in this column, so only 2 and 5 change. The
  // star stands for the whole cell text, and the current row 1 is untouched as it is not marked.
  g.SearchAndReplace("*", "X", true, false, true, true, false, true);
  EXPECT_EQ(g.GetCells(2, 1), "v1");
  EXPECT_EQ(g.GetCells(2, 2), "X");
  EXPECT_EQ(g.GetCells(2, 3), "v3");  // read only
  EXPECT_EQ(g.GetCells(2, 4), "v4");
  EXPECT_EQ(g.GetCells(2, 5), "X");

  // A plain replacement ignores case unless asked and replaces every
  // occurrence in the cell.
  g.SetCells(3, 4, "Aba aba");
  g.FocusCell(1, 1, true);
  // The current cell is in column 1 and the hit in column 3, so this call is not bound to the
  // current column.
  EXPECT_TRUE(g.SearchAndReplace("ABA", "c", false, false, false, true, false, false));
  EXPECT_EQ(g.GetCells(3, 4), "c c");
}

TEST(TKovraGrid, ColoursOfTheDrawing) {
  ShownGrid<TKovraGrid> s(4, 6);
  TKovraGrid& g = *s.grid;
  g.SetNumberOfColors(8);
  EXPECT_EQ(g.ColourOfSet(5), QColor(192, 220, 192));
  g.SetNumberOfColors(9);
  EXPECT_EQ(g.ColourOfSet(5), QColor(207, 255, 176));

  g.GetColumnParams(1)->Definition->Editable = false;
  g.ReloadCellParams(1, 1);
  g.FocusCell(2, 2, true);
  EXPECT_EQ(g.LookOfCell(1, 4).background, QColor(207, 255, 176));  // not editable: base colour
  EXPECT_EQ(g.LookOfCell(3, 2).background, QColor(255, 255, 176));  // current row, editable
  EXPECT_EQ(g.LookOfCell(2, 2).background, QColor(Qt::yellow));     // current cell, editable
  g.SetCellSumMark(3, 4, 1);
  EXPECT_EQ(g.LookOfCell(3, 4).background, QColor(187, 221, 255));
  g.SetCellErrorLevel(3, 4, 1);
  EXPECT_EQ(g.LookOfCell(3, 4).background, QColor(Qt::red));  // the error wins over the sum row
  // The sum mark still shows: its background colour has become the font colour.
  EXPECT_EQ(g.LookOfCell(3, 4).font, QColor(187, 221, 255));
  g.SetCellMarked(2, 5, 1);
  EXPECT_EQ(g.LookOfCell(2, 5).font, QColor(Qt::blue));
  g.SetCellUnread(2, 5, 1);
  EXPECT_TRUE(g.LookOfCell(2, 5).bold);
  EXPECT_EQ(g.LookOfCell(2, 5).point_size, g.DefFontSize() - 1);

  // With the standard drawing off, the day code picks the background.
  g.StandardDraw = false;
  g.SetCellDayCode(3, 5, 2);
  EXPECT_EQ(g.LookOfCell(3, 5).background, QColor(0, 128, 255));
}

