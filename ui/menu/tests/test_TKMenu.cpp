// The tile menu: its item model (numbering, search, deletion by action),
// the page layout and mapping, keys, submenus, index paths and the
// accelerating scroll.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/menu/TKMenu.h"
#include "ui/tests/qt_test_app.h"

using namespace ui;

namespace {
// Base classes are built before the members of the struct that derives from them, so inheriting
// from this runs qt_test_app() before any QWidget member exists. Qt needs the application object
// before the first widget.
struct AppFirst {
  AppFirst() { qt_test_app(); }
};

// A shown window with a focused menu in it. The window owns the menu through Qt's parent link, so
// the raw pointer is not deleted here.
struct ShownMenu : AppFirst {
  QWidget window;
  TKovraMenu* menu;
  std::vector<int> actions;
  ShownMenu() {
    window.resize(600, 600);
    menu = new TKovraMenu(&window);
    menu->setGeometry(10, 10, 400, 100);
    // Logs the action numbers in call order, so a test can check both which item ran and how many
    // did.
    menu->OnMenuAction = [this](TCustomKovraMenu*, int a, TKovraMenuItem*) { actions.push_back(a); };
    window.show();
    QApplication::setActiveWindow(&window);
    menu->setFocus();
  }
  // Appends at the end: the insert position is the current count.
  TKovraMenuItem* add(const std::string& caption, int action) {
    return menu->Items().InsertItem(menu->Items().Count(), caption, "", action, "");
  }
  void settle() { QApplication::processEvents(); }
};
}  // namespace

TEST(TKovraMenuCollection, NumberingSearchAndActions) {
  TKovraMenuCollection items;
  TKovraMenuItem* head = items.InsertItem(0, "Mzdy", "", 1, "");
  head->SetSeparator(true);
  items.InsertItem(1, "A", "", 10, "");
  TKovraMenuItem* b = items.InsertItem(2, "Čtvrtletní výkazy", "", 20, "");
  items.InsertItem(3, "C", "", 10, "");
  b->SetVisible(false);
  // Four items less the hidden one. Visible positions skip it, so position 1 is "A" and position 2
  // is "C", though "C" is stored at 3.
  ASSERT_EQ(items.VisibleCount(), 3);
  EXPECT_EQ(items.GetVisibleItem(1)->Caption(), "A");
  EXPECT_EQ(items.GetVisibleItem(2)->Caption(), "C");
  // Hiding an item does not renumber its neighbours: the hidden one keeps 2 and "C" keeps 3.
  EXPECT_EQ(items.Items(1)->logicalIndex(), 1);
  EXPECT_EQ(b->logicalIndex(), 2);
  EXPECT_EQ(items.Items(3)->logicalIndex(), 3);

  // The first of two items with one action number, in walking order.
  EXPECT_EQ(items.FindByAction(10), items.Items(1));

  b->SetVisible(true);
  std::vector<TKovraMenuItem*> found;
  // The plain "ctvrt" finds "Čtvrtletní", so neither case nor diacritics count here. The second
  // search differs in the fifth argument alone, and that is enough to make the same text miss.
  EXPECT_TRUE(items.FindByText("ctvrt", false, 1, found, false, false));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], b);
  // The heading takes a number too: numbered from 1 it is the first, "A" the second and this item
  // the third.
  EXPECT_EQ(b->IndexText(), "3.");
  found.clear();
  EXPECT_FALSE(items.FindByText("ctvrt", false, 1, found, true, false));

  // Every item with the action goes, whatever is hidden before it.
  b->SetVisible(false);
  items.DeleteItemsByAction(10);
  // The items stored at 1 and 3 both carried 10 and had the hidden item between them. Items() is
  // used for the check because GetVisibleItem() would not show the hidden one.
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Items(0), head);
  EXPECT_EQ(items.Items(1), b);
}

TEST(TKovraMenuItem, SeparatorsPathsAndPictures) {
  TKovraMenuCollection items;
  TKovraMenuItem* top = items.InsertItem(0, "Soubor", "", 1, "");
  TKovraMenuItem* first = top->Submenu().InsertItem(0, "Otevřít", "", 2, "");
  TKovraMenuItem* second = top->Submenu().InsertItem(1, "Zavřít", "", 3, "");
  (void)first;
  // One number per level, each followed by a dot: first in the top list, second in its submenu.
  EXPECT_EQ(second->BuildIndexPath(1), "1.2.");
  EXPECT_TRUE(top->HasSubmenu());
  second->SetImageIndex(0);
  // An index alone makes no picture: this test attaches no picture list.
  EXPECT_FALSE(second->HasImage());
  second->SetSeparator(true);
  EXPECT_FALSE(second->Enabled());
  second->SetSeparator(false);
  // Becoming a separator clears the enabled flag and ceasing to be one does not bring it back;
  // code that turns a heading into an item again must enable it itself.
  EXPECT_FALSE(second->Enabled());
  EXPECT_EQ(second->GetTileHeight(), 21);
  EXPECT_THROW(TMenuListColors().Assign(nullptr), std::logic_error);
  EXPECT_EQ(NumberToHotKey(9), '9');
  // Positions 1 to 9 use digits and 10 to 35 the 26 letters, so 35 is 10 + 25, the last letter.
  // Position 36 has no key of its own and gives '0'.
  EXPECT_EQ(NumberToHotKey(35), 'Z');
  EXPECT_EQ(NumberToHotKey(36), '0');
}

TEST(TCustomKovraMenu, PagesOfTenItemsInTwoColumns) {
  ShownMenu s;
  for (int i = 1; i <= 10; ++i) s.add("Položka " + std::to_string(i), 100 + i);
  s.menu->SetCountCol(2);
  s.menu->SetAutoRowsMax(3);
  s.menu->SetAutoRows(true);
  s.settle();
  // Ten items in two columns would need five rows; the maximum of three cuts that to pages of 2 *
  // 3 = 6.
  EXPECT_EQ(s.menu->CountRow(), 3);
  EXPECT_EQ(s.menu->PageSize(), 6);
  EXPECT_TRUE(s.menu->CanScrollDown());
  EXPECT_EQ(s.menu->height(), 2 * 11 + 3 * 23);
  s.menu->setItemIndex(9);
  // TopItem counts the items scrolled off before the page. With 3 gone the page holds items 4 to
  // 9, so item 9 is the sixth cell: second column, third row.
  EXPECT_EQ(s.menu->TopItem(), 3);
  EXPECT_EQ(s.menu->FocusedCell(), QPoint(2, 3));
  EXPECT_TRUE(s.menu->CanScrollUp());

  s.menu->SetTopItem(0);
  // By default a column is filled first: items 1 to 3 stand in column 1 and item 4 heads column 2.
  // With idRightDown a row is filled first, which puts item 4 at the end of row 2.
  EXPECT_EQ(s.menu->indexToPos(4), QPoint(2, 1));
  s.menu->IndexDirection = TIndexDirection::idRightDown;
  EXPECT_EQ(s.menu->indexToPos(4), QPoint(2, 2));
  EXPECT_EQ(s.menu->PosToIndex(2, 2), 4);
  // Columns are counted from 1, so column 0 holds no item.
  EXPECT_EQ(s.menu->PosToIndex(0, 1), -1);
}

// A window that lays the menu out at a fixed height: the page must be what
// that height shows, so the last items scroll into sight instead of lying
// below the window's edge.
TEST(TCustomKovraMenu, RowsFollowTheHeightTheWindowGives) {
  ShownMenu s;
  for (int i = 1; i <= 40; ++i) s.add("Skupina " + std::to_string(i), 200 + i);
  s.menu->AutoSize = false;
  s.menu->SetCountCol(2);
  s.menu->SetCountRow(20);  // every item on one page, as if all fitted
  s.menu->RowsFollowHeight = true;
  // The height is 22 + 115 + 10 = 147. The last 10 pixels are less than a row of 23, so five rows
  // count, not six.
  s.menu->resize(400, 2 * 11 + 5 * 23 + 10);
  s.settle();
  EXPECT_EQ(s.menu->CountRow(), 5);
  EXPECT_TRUE(s.menu->CanScrollDown());

  QTest::keyClick(s.menu, Qt::Key_End);
  EXPECT_EQ(s.menu->ItemIndex(), 40);
  // A page is 2 * 5 = 10 items, so showing the fortieth leaves 30 before the page.
  EXPECT_EQ(s.menu->TopItem(), 30);
  const QPoint cell = s.menu->FocusedCell();
  EXPECT_LE(cell.y(), s.menu->CountRow());

  // grown tall enough for all, the page goes back to the first item
  s.menu->resize(400, 2 * 11 + 20 * 23);
  s.settle();
  // 482 pixels hold 22 + 20 * 23, and 20 rows of two columns take all 40 items. The offset returns
  // to 0 while the chosen item stays the fortieth.
  EXPECT_EQ(s.menu->CountRow(), 20);
  EXPECT_EQ(s.menu->TopItem(), 0);
  EXPECT_FALSE(s.menu->CanScrollDown());
  EXPECT_EQ(s.menu->ItemIndex(), 40);
}

TEST(TCustomKovraMenu, KeysChooseByPositionAndSubmenusOpenAndClose) {
  ShownMenu s;
  for (int i = 1; i <= 36; ++i) s.add("P" + std::to_string(i), i);
  TKovraMenuItem* parent = s.menu->Items().Items(0);
  parent->Submenu().InsertItem(0, "Jedna", "", 501, "");
  parent->Submenu().InsertItem(1, "Dvě", "", 502, "");
  parent->Submenu().InsertItem(2, "Tři", "", 503, "");
  s.menu->SetCountCol(3);
  s.menu->SetCountRow(12);
  s.settle();

  // Z stands for position 35, which needs a page of 3 * 12 = 36 cells to be in view.
  QTest::keyClick(s.menu, Qt::Key_Z);
  EXPECT_EQ(s.actions, std::vector<int>{35});

  QTest::keyClick(s.menu, Qt::Key_1);
  TCustomKovraMenu* child = s.menu->ChildMenu();
  ASSERT_NE(child, nullptr);
  // While a submenu is open its parent is disabled; closing the child enables it again.
  EXPECT_FALSE(s.menu->isEnabled());
  // The child's first cell is a heading with the parent's caption, so the selection starts on the
  // second.
  EXPECT_EQ(child->ItemIndex(), 2);
  EXPECT_EQ(child->Items().GetVisibleItem(0)->Caption(), "P1");
  EXPECT_TRUE(child->Items().GetVisibleItem(0)->Separator());
  // The hot keys leave the heading out: 3 picks the third real item, although it stands in the
  // fourth cell.
  QTest::keyClick(child, Qt::Key_3);
  EXPECT_EQ(s.actions.back(), 503);

  // Enter on the child's heading asks the parent to close it.
  child->setItemIndex(1);
  QTest::keyClick(child, Qt::Key_Return);
  s.settle();
  EXPECT_EQ(s.menu->ChildMenu(), nullptr);
  EXPECT_TRUE(s.menu->isEnabled());
}

TEST(TCustomKovraMenu, IndexPathOpensTheWayToAnItem) {
  ShownMenu s;
  s.add("Soubor", 1);
  TKovraMenuItem* top = s.add("Výkazy", 2);
  top->Submenu().InsertItem(0, "Měsíční", "", 21, "");
  TKovraMenuItem* target = top->Submenu().InsertItem(1, "Roční", "", 22, "");
  s.menu->SetCountCol(2);
  s.settle();
  target->BuildIndexPath(1);
  EXPECT_EQ(target->IndexText(), "2.2.");
  // The item of the path is searched in the control's own copy of the tree.
  TKovraMenuItem* mine = s.menu->FindItemByAction(22, false);
  ASSERT_NE(mine, nullptr);
  // The path text has to be built first, because OpenItemByIndexPath follows the item's IndexText,
  // as the altered texts below show.
  mine->BuildIndexPath(1);
  EXPECT_TRUE(s.menu->OpenItemByIndexPath(mine));
  ASSERT_NE(s.menu->ChildMenu(), nullptr);
  // The path says second in the submenu; the child's heading cell moves that to cell 3.
  EXPECT_EQ(s.menu->ChildMenu()->ItemIndex(), 3);
  mine->SetIndexText("2.x.");
  EXPECT_FALSE(s.menu->OpenItemByIndexPath(mine));
  // The closing dot is part of the form: a path without it is refused, as is one with a letter for
  // a number.
  mine->SetIndexText("2.2");
  EXPECT_FALSE(s.menu->OpenItemByIndexPath(mine));
}

TEST(TCustomKovraMenu, HoldingTheScrollIconAccelerates) {
  ShownMenu s;
  for (int i = 1; i <= 30; ++i) s.add("P" + std::to_string(i), i);
  s.menu->SetCountCol(1);
  s.menu->SetCountRow(3);
  s.settle();
  ASSERT_TRUE(s.menu->CanScrollDown());
  EXPECT_FALSE(s.menu->SelectCell(1, 4));  // the scroll-down icon
  EXPECT_EQ(s.menu->ScrollDir(), 1);
  EXPECT_TRUE(s.menu->ScrollTimerActive());
  std::vector<int> intervals;
  // The ticks are called by hand, so the result does not hang on real time. The interval falls by
  // 10 a tick until it reaches 15 on the tenth and stays there. Twelve ticks in one column move
  // the page by twelve items, well short of the end at 30 - 3 = 27.
  for (int i = 0; i < 12; ++i) {
    s.menu->ScrollTick();
    intervals.push_back(s.menu->ScrollInterval());
  }
  EXPECT_EQ(intervals, (std::vector<int>{105, 95, 85, 75, 65, 55, 45, 35, 25, 15, 15, 15}));
  EXPECT_EQ(s.menu->TopItem(), 12);
}

TEST(TCustomKovraMenu, MissingActionIsReported) {
  ShownMenu s;
  s.add("A", 1);
  auto owned = std::make_unique<platform::RecordingDialogHost>();
  // Taken before the pointer is moved into the scoped host; the move hands over ownership but
  // leaves the object where it is, so the reference stays valid.
  auto& rec = *owned;
  platform::ScopedDialogHost host(std::move(owned));
  EXPECT_EQ(s.menu->FindItemByAction(999, true), nullptr);
  EXPECT_TRUE(rec.saw("Položka menu 999 nenalezena."));
  EXPECT_EQ(s.menu->FindItemByActionQuiet(998), nullptr);
  // Still the one message of the first search: the quiet variant adds none.
  EXPECT_EQ(rec.entries().size(), 1u);
}
