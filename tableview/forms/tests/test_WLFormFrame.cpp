// The grid form's column-group frame, its message and note bars, the sort
// button with its dialog, and help.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "tableview/forms/FSortDlg.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::THrprik;
using pel::tableview::TSortDlg;
using ui::TSloupecRol;
using Texts = std::vector<std::string>;

namespace {

// Columns A, B, C and D (text), one row per entry of rows ("a|b|c|d").
struct FrameForm {
  // A row may give fewer than four texts; the cells it leaves out are not set. The size of 600 by
  // 400 is fixed because the frame tests depend on how many columns fit: four of 80 pixels do,
  // four of 250 do not.
  explicit FrameForm(const std::vector<Texts>& rows, int col_width = 80) {
    App();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    form = std::make_unique<THrprik>();
    auto& g = *form->Stringgrid;
    g.SetColObjectCount(5);
    const char* names[] = {"A", "B", "C", "D"};
    for (int c = 1; c <= 4; ++c) {
      defs.push_back(TSloupecRol::Create(names[c - 1], names[c - 1], "", col_width, 0, names[c - 1], 1, 10, true, 0,
                                         228, nullptr, names[c - 1], "", nullptr, false, false));
      g.GetColumnParams(c)->Definition = defs.back().get();
      g.SetColumnName(c, names[c - 1]);
      g.SetColWidths(c, col_width);
    }
    // One more than the data rows, for header row 0.
    g.SetRowObjectCount(static_cast<int>(rows.size()) + 1);
    for (int c = 1; c <= 4; ++c) {
      g.ReloadCellParams(c, 0);
      g.SetCells(c, 0, std::string("Sloupec ") + names[c - 1]);
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        g.SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    form->Ciselnik();
    form->resize(600, 400);
    form->show();
    QApplication::setActiveWindow(form.get());
    g.setFocus();
    QApplication::processEvents();
  }
  [[nodiscard]] Texts Column(int col) const {
    Texts out;
    for (int r = 1; r < form->Stringgrid->RowCount(); ++r) out.push_back(form->Stringgrid->GetCells(col, r));
    return out;
  }
  // The frame consists of four separate panels, so it counts as shown only when all four are
  // visible.
  [[nodiscard]] bool FrameShown() const {
    return form->Panel1L->isVisible() && form->Panel2H->isVisible() && form->Panel3D->isVisible() &&
           form->Panel4P->isVisible();
  }
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  // Declared before form and therefore destroyed after it, because the grid's column parameters
  // point at these definitions.
  std::vector<std::unique_ptr<TSloupecRol>> defs;
  std::unique_ptr<THrprik> form;
};

// Groups "B".."C" and "C".."D" of a screen; "Z" names a column that is not there.
bool Groups(std::string& first, std::string& last, bool&) {
  // The column's name comes in through first, and the group's first and last column go out through
  // first and last. Column C thus turns into B to C, while A returns false and has no group. For D
  // the last column "Z" does not exist, and no frame is drawn.
  if (first == "B") return last = "C", true;
  if (first == "C") return first = "B", last = "C", true;
  if (first == "D") return first = "D", last = "Z", true;
  return false;
}

}  // namespace

TEST(THrprikFrame, TheGroupFrameOutlinesTheColumnsOfTheCurrentGroup) {
  FrameForm f({{"a", "b", "c", "d"}, {"e", "f", "g", "h"}});
  THrprik& form = *f.form;
  auto& g = *form.Stringgrid;
  // Without the screen's groups there is no frame.
  form.VykresliRam(1, 2);
  EXPECT_FALSE(f.FrameShown());

  form.FOnCellFrame = Groups;
  struct Case {
    int col;
    bool shown;
  };
  for (const Case c : {Case{2, true}, Case{3, true}, Case{1, false}, Case{4, false}}) {
    SCOPED_TRACE(c.col);
    g.SetCol(c.col);
    form.VykresliRam(-1, -1);
    EXPECT_EQ(f.FrameShown(), c.shown);
    if (!c.shown) continue;
    // CellRect counts from the grid's own corner while the frame is placed in the grid's parent,
    // hence the grid's position is added below.
    const QRect grid = g.geometry();
    EXPECT_EQ(form.FFrameLeft, grid.left() + g.CellRect(2, 1).left());
    // QRect::right() is left + width - 1, so 1 is added to get the edge; the frame then reaches 4
    // pixels past the group's last column.
    EXPECT_EQ(form.FFrameLeft + form.FFrameWidth, grid.left() + g.CellRect(3, 1).right() + 1 + 4);
    EXPECT_EQ(form.FFrameTop, grid.top());
    EXPECT_EQ(form.Panel1L->geometry(), QRect(form.FFrameLeft, form.FFrameTop, 3, form.FFrameHeight));
    EXPECT_EQ(form.Panel4P->geometry().right() + 1, form.FFrameLeft + form.FFrameWidth);
    EXPECT_EQ(form.Panel3D->geometry().bottom() + 1, form.FFrameTop + form.FFrameHeight);
    EXPECT_LE(form.FFrameTop + form.FFrameHeight, g.parentWidget()->height());
  }

  // Alt+R jumps to the group's first column.
  g.SetCol(3);
  // Column 3 is C, for which the hook answers first = "B", and B is column 2.
  QTest::keyClick(&g, Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(g.Col(), 2);
}

TEST(THrprikFrame, AGroupReachingPastTheVisibleColumnsEndsAtTheGridsEdge) {
  FrameForm f({{"a", "b", "c", "d"}}, 250);
  THrprik& form = *f.form;
  auto& g = *form.Stringgrid;
  // Gives the same group whatever the current column is, so the test need not select one.
  form.FOnCellFrame = [](std::string& first, std::string& last, bool&) {
    first = "B";
    last = "D";
    return true;
  };
  // Guards the setup: column 4, the group's last, must be outside the visible columns, or the test
  // would not reach the case it is about.
  ASSERT_LT(g.LeftCol() + g.VisibleColCount() - 1, 4);
  form.VykresliRam(1, 2);
  ASSERT_TRUE(f.FrameShown());
  EXPECT_EQ(form.FFrameLeft + form.FFrameWidth, g.geometry().left() + g.geometry().width());
}

TEST(THrprikFrame, TheBarsShowTheCellsMessagesThroughTheFramesHooks) {
  FrameForm f({{"a", "b", "c", "d"}, {"e", "f", "g", "h"}});
  THrprik& form = *f.form;
  Texts messages;
  form.FOnMessageBar = [&](const std::string& t) { messages.push_back(t); };
  auto& g = *form.Stringgrid;
  g.SetCellMessage(2, 2, "Chybí středisko");
  g.SetCol(2);
  // The row is set in code to 1 so that the step onto the cell with the message is made by the
  // key, as a user makes it.
  g.SetRow(1);
  QTest::keyClick(&g, Qt::Key_Down);
  ASSERT_EQ(g.Row(), 2);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Chybí středisko");
  EXPECT_EQ(form.MessageBarText(), "Chybí středisko");
  QTest::keyClick(&g, Qt::Key_Up);
  // Leaving the cell calls the hook with an empty text, which is how the frame learns to clear its
  // bar.
  EXPECT_EQ(messages.back(), "");
}

TEST(THrprikFrame, TheSortButtonSortsAndItsRightButtonAsksForTheOrderFirst) {
  struct Case {
    const char* name;
    Qt::MouseButton button;
    bool confirm;
    Texts column_b;
  };
  // Ascending by A (then B); after the dialog moved B first: by B, then A.
  const Case cases[] = {
      {"left", Qt::LeftButton, false, {"b", "c", "a"}},
      {"right, confirmed", Qt::RightButton, true, {"a", "b", "c"}},
      {"right, cancelled", Qt::RightButton, false, {"a", "c", "b"}},
      {"middle", Qt::MiddleButton, false, {"a", "c", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameForm f({{"2", "a"}, {"1", "c"}, {"1", "b"}});
    THrprik& form = *f.form;
    if (c.button == Qt::RightButton) {
      // The timer is set before the button is released, because the dialog runs its own event loop
      // and the call below does not return until it closes. The callback runs in that loop and
      // presses the dialog's buttons.
      QTimer::singleShot(0, [confirm = c.confirm] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          auto* d = qobject_cast<TSortDlg*>(w);
          if (!d || !d->isVisible()) continue;
          // Rows of the list count from 0, so row 1 is B; moving it up once puts it before A.
          d->SortGrid->setCurrentCell(1, 1);
          d->BtNahoru->click();
          (confirm ? d->OKBtn : d->CancelBtn)->click();
        }
      });
    }
    form.SortButtonMouseUp(c.button);
    EXPECT_EQ(f.Column(2), c.column_b);
    if (c.confirm) {
      // The confirmed order covers all four columns, not just the moved one.
      EXPECT_EQ(form.FSortItems, (Texts{"BV", "AV", "CV", "DV"}));
    }
  }
}

TEST(THrprikFrame, HelpShowsTheFormsTopicOrTheContents) {
  FrameForm f({{"a"}});
  std::vector<int> shown;
  pel::base::CurrentAppContext().openers.show_help = [&](int context) { shown.push_back(context); };
  f.form->SetHelpContexts(4711);
  EXPECT_EQ(f.form->Stringgrid->property("helpContext").toInt(), 4711);
  f.form->Aktuln1->trigger();
  f.form->Obsah1->trigger();
  // The callback refers to the local vector shown and sits in a context shared by the whole
  // program, so it is taken out before the test ends.
  pel::base::CurrentAppContext().openers.show_help = nullptr;
  EXPECT_EQ(shown, (std::vector<int>{4711, 50000}));
}

// Ctrl+Shift+F11 and Ctrl+Shift+F12 make the whole grid larger and smaller:
// sizes scale and round half to even, so a zoom in and out does not give
// every size back; the font follows the header row and the sort button
// stays on the top-left cell.
TEST(THrprikFrame, ZoomKeysScaleTheWholeGrid) {
  FrameForm f({{"a", "b", "c", "d"}}, 100);
  auto& g = *f.form->Stringgrid;
  g.SetRowHeights(0, 20);
  g.SetRowHeights(1, 30);
  // Reads the sizes anew at each call: the first and last data column, then the header and the
  // data row.
  const auto sizes = [&g] {
    return std::vector<int>{g.ColWidths(1), g.ColWidths(4), g.RowHeights(0), g.RowHeights(1)};
  };
  QTest::keyClick(&g, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(sizes(), (std::vector<int>{102, 102, 20, 31}));
  EXPECT_EQ(g.font().pointSize(), 13);
  QTest::keyClick(&g, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
  // Width 100 went to 102 and comes back as 99, and the header's 20 stayed 20 and now drops to 19,
  // while the row's 30 went to 31 and returns to 30.
  EXPECT_EQ(sizes(), (std::vector<int>{99, 99, 19, 30}));
  EXPECT_EQ(g.font().pointSize(), 12);
  // The cell is measured after both zooms, so the button must have been moved and resized along
  // with it.
  const QRect cell = g.CellRect(0, 0);
  EXPECT_EQ(f.form->SortButton->geometry(), QRect(cell.left() + 2, cell.top() + 2, cell.width(), cell.height()));
}

TEST(THrprikFrame, TheFrameFollowsAColumnThatChangesWidth) {
  FrameForm f({{"a", "b", "c", "d"}});
  THrprik& form = *f.form;
  auto& g = *form.Stringgrid;
  form.FOnCellFrame = Groups;
  g.SetCol(2);
  form.VykresliRam(-1, -1);
  ASSERT_TRUE(f.FrameShown());
  // Widening column 1 from 80 to 150 pushes B and C to the right. VykresliRam is not called again
  // here, so the frame has to move on its own.
  g.SetColWidths(1, 150);
  EXPECT_EQ(form.FFrameLeft, g.geometry().left() + g.CellRect(2, 1).left());
  EXPECT_EQ(form.FFrameLeft + form.FFrameWidth, g.geometry().left() + g.CellRect(3, 1).right() + 1 + 4);
}
