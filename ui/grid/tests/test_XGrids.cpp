// The own grid: construction values and count rules, extents, the keyboard
// and wheel rules, the in-place editor's typing rules and the sparse cells.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QImage>
#include <QComboBox>
#include <QHeaderView>
#include <QGuiApplication>
#include <QSignalSpy>

#include "core/recordlist/TObject.h"
#include "grid_test_support.h"
#include "ui/grid/XGrids.h"

using namespace ui;
using grid_test::ShownGrid;
using pel::core::TTypDat;

TEST(TXCustomGrid, ConstructionValuesAndCountRules) {
  grid_test::AppFirst app;
  TXStringGrid g;
  EXPECT_EQ(g.ColCount(), 2);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.DefaultColWidth(), 64);
  EXPECT_EQ(g.DefaultRowHeight(), 24);
  EXPECT_EQ(g.LMaxLength, -1);
  EXPECT_EQ(g.LTypDaT, TTypDat::TDString);
  EXPECT_EQ(g.Options(), XgoFixedVertLine | XgoVertLine | XgoHorzLine | XgoRangeSelect);

  g.SetRowCount(5);
  // The exception is caught by hand to check its text; FAIL covers the case that nothing is
  // thrown.
  try {
    g.SetFixedRows(5);
    FAIL();
  } catch (const EInvalidGridOperation& e) {
    EXPECT_STREQ(e.what(), "Fixed row count must be less than row count");
  }
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_THROW(g.SetFixedCols(-1), EInvalidGridOperation);
  g.SetColCount(4);
  // Row 1 becomes fixed, so the current cell is pushed from row 1 to row 2, the first free one.
  g.SetFixedRows(2);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_THROW(g.MoveColRow(4, 1, true, true), EInvalidGridOperation);

  // A count of 0 is raised to 1, and the fixed columns fall to 0 to stay below the count.
  g.SetColCount(0);
  EXPECT_EQ(g.ColCount(), 1);
  EXPECT_EQ(g.FixedCols(), 0);
}

TEST(TXCustomGrid, DefaultWidthResetsOwnWidthsAndTellsTheScreen) {
  grid_test::AppFirst app;
  TXStringGrid g;
  g.SetColCount(4);
  int resized = 0;
  g.OnColResize = [&] { ++resized; };
  g.SetColWidths(2, 100);
  EXPECT_EQ(g.ColWidths(2), 100);
  EXPECT_EQ(resized, 1);
  // A new default drops the width of 100 set for column 2 and calls the hook once, not once per
  // column.
  g.SetDefaultColWidth(40);
  EXPECT_EQ(g.ColWidths(2), 40);
  EXPECT_EQ(g.ColWidths(3), 40);
  EXPECT_EQ(resized, 2);
  EXPECT_THROW(g.SetColWidths(4, 10), EInvalidGridOperation);
  // A width of 0 hides a column: it takes no space.
  g.SetColWidths(2, 0);
  // Header section 1 is grid column 2, because the one fixed column is not among the sections.
  EXPECT_TRUE(g.horizontalHeader()->isSectionHidden(1));
}

TEST(TXCustomGrid, KeyboardMovesTheCurrentCell) {
  struct Case {
    const char* what;
    TXGridOptions options;
    TGridCoord start;
    int key;
    Qt::KeyboardModifiers mods;
    TGridCoord expected;
  } cases[] = {
      {"row select: Right goes down", XgoRowSelect, {1, 3}, Qt::Key_Right, Qt::NoModifier, {1, 4}},
      {"row select: Left goes up", XgoRowSelect, {1, 3}, Qt::Key_Left, Qt::NoModifier, {1, 2}},
      {"Alt+End: last row, same column", 0, {2, 3}, Qt::Key_End, Qt::AltModifier, {2, 9}},
      {"End: last column", 0, {2, 3}, Qt::Key_End, Qt::NoModifier, {4, 3}},
      {"Alt+Home: first data row", 0, {2, 3}, Qt::Key_Home, Qt::AltModifier, {2, 1}},
      {"Ctrl+End: last cell", 0, {2, 3}, Qt::Key_End, Qt::ControlModifier, {4, 9}},
      {"Up stops at the first data row", 0, {2, 1}, Qt::Key_Up, Qt::NoModifier, {2, 1}},
      {"Tab wraps to the next row", XgoTabs, {4, 3}, Qt::Key_Tab, Qt::NoModifier, {1, 4}},
  };
  // Each case gets a fresh grid of 5 columns and 10 rows, so the last cell is (4, 9) and the first
  // one below and beside the fixed cells is (1, 1).
  for (const Case& c : cases) {
    ShownGrid<TXStringGrid> s;
    s.grid->SetOptions(s.grid->Options() | c.options);
    s.grid->FocusCell(c.start.X, c.start.Y, true);
    s.key(c.key, c.mods);
    EXPECT_EQ(s.grid->Col(), c.expected.X) << c.what;
    EXPECT_EQ(s.grid->Row(), c.expected.Y) << c.what;
  }
}

TEST(TXCustomGrid, ShiftExtendsTheSelectionUnlessTheScreenTakesIt) {
  ShownGrid<TXStringGrid> s;
  s.grid->FocusCell(1, 2, true);
  s.key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(s.grid->Selection(), (TGridRect{1, 2, 1, 3}));
  // The hook gets the modifiers by reference. With Shift removed, the next Down is a plain move:
  // the selection of rows 2 to 3 collapses to the single cell in row 4.
  s.grid->OnKeyDown = [](int&, Qt::KeyboardModifiers& shift) { shift &= ~Qt::ShiftModifier; };
  s.key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(s.grid->Selection(), (TGridRect{1, 4, 1, 4}));
}

TEST(TXCustomGrid, WheelMovesOneRowAndStopsAtTheEnds) {
  ShownGrid<TXStringGrid> s(3, 4);
  s.grid->FocusCell(1, 2, true);
  for (int i = 0; i < 5; ++i) s.grid->GridWheel(-120);
  EXPECT_EQ(s.grid->Row(), 3);
  for (int i = 0; i < 5; ++i) s.grid->GridWheel(120);
  EXPECT_EQ(s.grid->Row(), 1);
}

TEST(TXCustomGrid, EnterTogglesTheEditorAndF2DoesNot) {
  ShownGrid<TXStringGrid> s;
  s.grid->SetOptions(s.grid->Options() | XgoEditing);
  // The construction value is -1, with which a plain cell takes no typed character, as a case of
  // FixedWidthTyping shows.
  s.grid->LMaxLength = 10;
  s.key(Qt::Key_F2);
  EXPECT_FALSE(s.grid->EditorMode());
  s.key(Qt::Key_Return);
  EXPECT_TRUE(s.grid->EditorMode());
  ASSERT_NE(s.grid->InplaceEditor(), nullptr);
  EXPECT_TRUE(s.grid->InplaceEditor()->isVisible());
  s.key(Qt::Key_Return);
  EXPECT_FALSE(s.grid->EditorMode());
  EXPECT_FALSE(s.grid->InplaceEditor()->isVisible());
}

TEST(TXCustomGrid, TypingALetterStartsTheEditorWithIt) {
  ShownGrid<TXStringGrid> s;
  s.grid->SetOptions(s.grid->Options() | XgoEditing);
  s.grid->LMaxLength = 10;
  s.grid->FocusCell(2, 3, true);
  // The target widget is looked up once, before the first letter, so both letters are sent to it
  // although "a" opens the editor; "b" must still end up in the cell.
  s.type(QStringLiteral("ab"));
  EXPECT_EQ(s.grid->GetCells(2, 3), "ab");
  s.key(Qt::Key_Down);
  EXPECT_EQ(s.grid->Row(), 4);
  EXPECT_EQ(s.grid->GetCells(2, 3), "ab");
}

// A full cell takes nothing more, unless part of it is selected: what is
// typed replaces the selection, in either mode.
TEST(TXInplaceEdit, FixedWidthTyping) {
  struct Case {
    const char* text;
    int pos, max;
    bool overwrite;
    char16_t c;
    bool accepted;
    const char* after;  // the editor's text once the character went in
    int selected = 0;   // characters selected from pos on
  } cases[] = {
      {"123  ", 1, 5, false, u'9', true, "1923  "},
      {"12345", 1, 5, false, u'9', false, "12345"},
      {"12345", 2, 5, true, u'7', true, "12745"},
      {"12345", 5, 5, true, u'7', false, "12345"},
      {"", 0, -1, false, u'1', false, ""},
      {"30", 0, 2, false, u'2', true, "2", 2},
      {"30", 0, 2, true, u'2', true, "2", 2},
      {"12345", 1, 5, false, u'9', true, "1945", 2},
  };
  // Some cases traced: in "123  " the trailing blanks leave room, so the 9 goes in before the 2.
  // In "12345" at 2, overwriting turns the 3 into 7, but at 5 there is nothing left to overwrite
  // and the key is refused. With "23" selected the 9 replaces both, giving "1945".
  for (const Case& c : cases) {
    ShownGrid<TXStringGrid> s;
    s.grid->SetOptions(s.grid->Options() | XgoEditing);
    s.grid->LMaxLength = c.max;
    // True in LInsert means overwriting here.
    s.grid->LInsert = c.overwrite;
    s.grid->SetCells(1, 1, c.text);
    s.grid->SetEditorMode(true);
    TXInplaceEdit* ed = s.grid->InplaceEditor();
    ASSERT_NE(ed, nullptr);
    ed->setCursorPosition(c.pos);
    // Set after the cursor, since setting the cursor position clears a selection.
    if (c.selected > 0) ed->setSelection(c.pos, c.selected);
    QTest::keyClick(ed, static_cast<char>(c.c));
    EXPECT_EQ(ed->text().toStdString(), c.after) << c.text << " at " << c.pos;
    EXPECT_EQ(s.grid->GetCells(1, 1), c.after) << c.text;
  }
}

TEST(TXInplaceEdit, NumberCellsTakeDigitsAndAFullStopOnly) {
  ShownGrid<TXStringGrid> s;
  s.grid->SetOptions(s.grid->Options() | XgoEditing);
  s.grid->LMaxLength = 10;
  s.grid->LTypDaT = TTypDat::TDReal;
  s.grid->SetEditorMode(true);
  TXInplaceEdit* ed = s.grid->InplaceEditor();
  // The comma and the x are dropped and typing goes on, so "12.5" is left.
  QTest::keyClicks(ed, QStringLiteral("1,2.5x"));
  EXPECT_EQ(ed->text(), QStringLiteral("12.5"));

  // Pasting takes the digits of the clipboard text.
  s.grid->SetCells(1, 2, "");
  s.grid->FocusCell(1, 2, true);
  s.grid->SetEditorMode(true);
  QGuiApplication::clipboard()->setText(QString::fromUtf8("12 345,67 Kč"));
  s.grid->PasteToCell();
  EXPECT_EQ(s.grid->GetCells(1, 2), "1234567");

  // A number loaded right-aligned keeps its width but starts at the left.
  s.grid->SetCells(1, 3, "   12,50");
  s.grid->FocusCell(1, 3, true);
  s.grid->SetEditorMode(true);
  // The three leading blanks move to the end, so the text stays eight characters wide.
  EXPECT_EQ(s.grid->InplaceEditor()->text(), QStringLiteral("12,50   "));
}

// Hours and amounts typed as numbers: the first key opens the editor and
// stays in the cell, a comma counts as the point, and what the number's
// shape cannot hold (a second point, a fourth place before it, a third
// after it, a minus not in front) is refused.
TEST(TXInplaceEdit, DecimalNumberCellsTakeTheNumberAsTyped) {
  struct Case {
    const char* keys;
    const char* cell;
  } cases[] = {
      {"12", "12"},     {"10", "10"},       {"10,5", "10.5"},   {"10.25", "10.25"}, {"-1,25", "-1.25"},
      {"1,2,3", "1.23"}, {"12345", "1234"}, {"1.234", "1.23"},  {"1-2", "12"},      {"-123", "-123"},
      {"-1234", "-123"}, {"x7a", "7"},
  };
  int row = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ShownGrid<TXStringGrid> s;
    s.grid->SetOptions(s.grid->Options() | XgoEditing);
    // Seven characters are four whole places, the point and two decimals.
    s.grid->LMaxLength = 7;
    s.grid->LTypDaT = TTypDat::TDCurrency;
    s.grid->LDecimalNumber = true;
    s.grid->LWholeDigits = 4;
    s.grid->LDecimals = 2;
    // The minus uses one of the four whole places: "12345" keeps four digits, "-1234" only three.
    // A refused key does not end the typing, so in "1,2,3" the second comma is lost and the 3
    // still follows.
    s.grid->LSignedNumber = true;
    s.grid->FocusCell(1, row, true);
    s.type(QString::fromLatin1(c.keys));
    EXPECT_EQ(s.grid->GetCells(1, row), c.cell);
  }
  // Without a sign in the mask a minus is refused.
  ShownGrid<TXStringGrid> s;
  s.grid->SetOptions(s.grid->Options() | XgoEditing);
  s.grid->LMaxLength = 7;
  s.grid->LDecimalNumber = true;
  s.grid->LWholeDigits = 3;
  s.grid->LDecimals = 2;
  s.grid->FocusCell(1, 1, true);
  s.type(QStringLiteral("-8,5"));
  EXPECT_EQ(s.grid->GetCells(1, 1), "8.5");
}

TEST(TXInplaceEdit, BackspaceWorksInAFullFixedWidthCell) {
  ShownGrid<TXStringGrid> s;
  s.grid->SetOptions(s.grid->Options() | XgoEditing);
  s.grid->LMaxLength = 5;
  s.grid->SetCells(1, 1, "12345");
  s.grid->SetEditorMode(true);
  TXInplaceEdit* ed = s.grid->InplaceEditor();
  ed->setCursorPosition(5);
  // The limit of five holds back new characters only, not a key that removes one.
  QTest::keyClick(ed, Qt::Key_Backspace);
  EXPECT_EQ(s.grid->GetCells(1, 1), "1234");
}

TEST(TXInplaceEdit, PlusIsRefusedByASignedMaskAndEnterSelects) {
  ShownGrid<TXStringGrid> s;
  s.grid->SetOptions(s.grid->Options() | XgoEditing | XgoAlwaysShowEditor);
  s.grid->LMaxLength = 10;
  s.grid->OnGetEditMask = [](int, int, std::string& m) { m = "#999;0;_"; };
  s.grid->SetCells(1, 1, "");
  s.grid->SetEditorMode(true);
  TXInplaceEdit* ed = s.grid->InplaceEditor();
  ed->SetCursor(0);
  // The plus is dropped, the minus fills the sign place and two of the three digit places are
  // filled, so one blank remains.
  QTest::keyClicks(ed, QStringLiteral("+-12"));
  EXPECT_EQ(ed->EditText(), QStringLiteral("-12_"));
  // Starts without a selection, because Enter switches here between all selected and none; with
  // the editor always shown it does not close it.
  ed->Deselect();
  QTest::keyClick(ed, Qt::Key_Return);
  EXPECT_EQ(ed->selectedText(), ed->text());
  QTest::keyClick(ed, Qt::Key_Return);
  EXPECT_FALSE(ed->hasSelectedText());
  EXPECT_TRUE(s.grid->EditorMode());
}

TEST(TXCustomGrid, FirstTextHookChangesTheCellAtOnce) {
  ShownGrid<TXStringGrid> s;
  s.grid->SetOptions(s.grid->Options() | XgoEditing);
  s.grid->LMaxLength = 10;
  s.grid->SetCells(1, 1, "old");
  s.grid->UdalostFirstText = [](std::string& v, int col, int row) {
    v = "new " + std::to_string(col) + std::to_string(row);
    return true;
  };
  // No key is typed: opening the editor alone calls the hook, and its text is in the cell at once,
  // ending in column 1 and row 1.
  s.grid->ShowEditor();
  EXPECT_EQ(s.grid->GetCells(1, 1), "new 11");
}

TEST(TXStringGrid, SparseCellsAndTheirObjects) {
  grid_test::AppFirst app;
  TXStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(5);
  EXPECT_EQ(g.GetCells(5000, 100000), "");
  pel::core::TObject o1, o2;
  g.SetCells(1, 1, "a");
  g.SetObjects(1, 1, &o1);
  g.SetCells(1, 2, "b");
  g.SetObjects(1, 2, &o2);
  g.SetCells(1, 3, "c");
  g.SetCells(1, 1, "");
  EXPECT_EQ(g.GetObjects(1, 1), &o1);  // the entry stays for its object

  // Row 1 goes to 3 and rows 2 and 3 move up by one, texts together with objects.
  g.MoveRow(1, 3);
  EXPECT_EQ(g.GetCells(1, 1), "b");
  EXPECT_EQ(g.GetObjects(1, 1), &o2);
  EXPECT_EQ(g.GetCells(1, 2), "c");
  EXPECT_EQ(g.GetObjects(1, 3), &o1);

  // Shrinking empties the rows that went, so growing shows empty cells.
  g.SetRowCount(2);
  g.SetRowCount(5);
  EXPECT_EQ(g.GetCells(1, 2), "");
}

TEST(TXStringGrid, AWriteSignalsThatCellOnly) {
  grid_test::AppFirst app;
  TXStringGrid g;
  g.SetColCount(30);
  g.SetRowCount(10000);
  QSignalSpy spy(g.model(), &QAbstractItemModel::dataChanged);
  g.SetCells(7, 5000, "x");
  ASSERT_EQ(spy.count(), 1);
  const auto tl = spy.at(0).at(0).value<QModelIndex>(), br = spy.at(0).at(1).value<QModelIndex>();
  EXPECT_EQ(tl, br);
  // Model rows and columns leave out the fixed ones: grid row 5000 is model row 4999, and column 7
  // is 6.
  EXPECT_EQ(tl.row(), 4999);
  EXPECT_EQ(tl.column(), 6);
  EXPECT_EQ(g.model()->data(tl).toString(), QStringLiteral("x"));
}

// The top-left cell lies on the view's corner button, between the two
// headers: its text shows there like any other fixed cell's.
TEST(TXStringGrid, TheTopLeftCellShowsItsText) {
  ShownGrid<TXStringGrid> s;
  TXStringGrid& g = *s.grid;
  g.SetColWidths(0, 110);
  // Only direct children are searched, so a button nested deeper in the grid cannot be taken for
  // the corner.
  auto* corner = g.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(corner, nullptr);
  // The grab paints the button at once, so no event loop has to run before counting. The count is
  // compared with one taken without text, since the button may have dark pixels of its own.
  const auto dark_pixels = [&] {
    const QImage image = corner->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += QColor(image.pixel(x, y)).lightness() < 110 ? 1 : 0;
    return n;
  };
  const int without_text = dark_pixels();
  const std::uint64_t painted = g.PaintedCells();
  g.SetCells(0, 0, "Měsíc/Den");
  EXPECT_GT(dark_pixels(), without_text + 20);
  EXPECT_GT(g.PaintedCells(), painted);
}

TEST(TSparseList, NegativeIndexIsRefusedWithItsText) {
  TSparseList l(TSPAQuantum::SPASmall);
  try {
    l.Put(-3, nullptr);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (-3)");
  }
  int a = 1, b = 2;
  l.Put(20, &a);
  // The item at 20 moves to 21, so the count becomes 22; the Delete below takes it back to 20.
  l.Insert(0, &b);
  EXPECT_EQ(l.Count(), 22);
  EXPECT_EQ(l.Get(21), &a);
  l.Delete(0);
  EXPECT_EQ(l.Get(20), &a);
  // 65536 shifted by 4 gives section 4096, the first one past the limit.
  EXPECT_THROW(l.Put(65536, &a), std::out_of_range);
}

TEST(TXCustomGrid, MousePressMovesOrStartsTheEditor) {
  ShownGrid<TXStringGrid> s;
  TXStringGrid& g = *s.grid;
  g.SetOptions(g.Options() | XgoEditing);
  g.LMaxLength = 10;
  g.SetCells(3, 4, "x");
  auto click = [&](int col, int row) {
    // CellRect is in the grid's coordinates but the click goes to the viewport, so the viewport's
    // origin is subtracted.
    const QPoint at = g.CellRect(col, row).center() - g.viewport()->geometry().topLeft();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  };
  click(3, 4);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.Row(), 4);
  EXPECT_FALSE(g.EditorMode());
  // The first click only made the cell current; a click on the current cell opens the editor.
  click(3, 4);
  EXPECT_TRUE(g.EditorMode());
  ASSERT_NE(g.InplaceEditor(), nullptr);
  EXPECT_EQ(g.InplaceEditor()->text(), QStringLiteral("x"));
  // A point outside the grid gives -1 for both, while the fixed cells of the header are found like
  // the others.
  EXPECT_EQ(g.MouseCoord(-5, -5), (TGridCoord{-1, -1}));
  const QRect header = g.CellRect(2, 0);
  EXPECT_EQ(g.MouseCoord(header.center().x(), header.center().y()), (TGridCoord{2, 0}));
}

TEST(TXCustomGrid, DraggingAColumnEdgeResizesButNotBelowTwoPixels) {
  ShownGrid<TXStringGrid> s;
  TXStringGrid& g = *s.grid;
  g.SetOptions(g.Options() | XgoColSizing);
  const QRect cell = g.CellRect(2, 0);
  QWidget* header = g.horizontalHeader()->viewport();
  // Cell rectangles are in grid coordinates, but the header's own viewport takes the mouse events,
  // so the point is mapped over.
  const QPoint edge = header->mapFrom(&g, QPoint(cell.right(), cell.center().y()));
  EXPECT_TRUE(g.Sizing(cell.right(), cell.center().y()));
  QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, edge);
  // The event is built by hand to carry the left button as held, which makes the move a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(30, 0)), header->mapToGlobal(QPointF(edge + QPoint(30, 0))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(header, &move);
  QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, edge + QPoint(30, 0));
  // The new width runs from the column's start to where the edge was let go.
  EXPECT_EQ(g.ColWidths(2), cell.right() + 30 - cell.left());
  const int before = g.ColWidths(2);
  const QRect wide = g.CellRect(2, 0);
  const QPoint edge2 = header->mapFrom(&g, QPoint(wide.right(), wide.center().y()));
  // One pixel right of the column's start would make a width of 1. The drag then has no effect and
  // the old width stays, instead of being cut to two.
  const QPoint left = header->mapFrom(&g, QPoint(wide.left() + 1, wide.center().y()));
  QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, edge2);
  QMouseEvent move2(QEvent::MouseMove, QPointF(left), header->mapToGlobal(QPointF(left)), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(header, &move2);
  QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, left);
  EXPECT_EQ(g.ColWidths(2), before);
}

TEST(TXCustomGrid, ScrollingLaysTheOfferComboOverTheCurrentCell) {
  ShownGrid<TXStringGrid> s(5, 60, 400, 300);
  TXStringGrid& g = *s.grid;
  // The combo is a child of the window, not of the grid, so its expected place is mapped to window
  // coordinates below.
  auto* combo = new QComboBox(&s.window);
  g.EdNabCombo = combo;
  g.SetOptions(g.Options() | XgoEditing);
  g.LMaxLength = 5;
  g.FocusCell(2, 3, true);
  g.SetEditorMode(true);
  ASSERT_NE(g.InplaceEditor(), nullptr);
  // The flag is set while the editor is open, so the scrolling has to lay the combo over the cell
  // and hide the editor.
  g.ComboShown = true;
  g.SetTopLeft(1, 2);
  QApplication::processEvents();
  const QRect cell = g.CellRect(2, 3);
  EXPECT_EQ(combo->geometry().size(), QSize(g.ColWidths(2), g.RowHeights(3)));
  EXPECT_EQ(combo->geometry().topLeft(), g.mapTo(&s.window, cell.topLeft()));
  EXPECT_FALSE(g.InplaceEditor()->isVisible());
}
