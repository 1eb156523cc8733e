// The own and history tabs' lists: at most 15 items, newest on top, a
// present item moves up, the stored action lists come back in order.
#include <gtest/gtest.h>

#include "mainwindow/forms/OwnMenus.h"
#include "ui/menu/TVMenuClasses.h"

using namespace pel::mainwindow;

namespace {

void FillMain(ui::TKovraMenuCollection& main, int n) {
  for (int i = 0; i < n; ++i) main.InsertItem(i, "Položka " + std::to_string(i + 1), "", 100 + i, "");
}

std::vector<int> Actions(const ui::TKovraMenuCollection& c) {
  std::vector<int> v;
  for (int i = 0; i < c.Count(); ++i) v.push_back(c.Items(i)->Action());
  return v;
}

}  // namespace

TEST(OwnMenus, AddingKeepsFifteenNewestOnTopAndMovesAPresentItemUp) {
  ui::TKovraMenuCollection main, tab;
  FillMain(main, 17);
  for (int i = 0; i < 15; ++i) AddToMenuList(*main.Items(i), tab, 0);
  ASSERT_EQ(tab.Count(), 15);
  EXPECT_EQ(tab.Items(0)->Action(), 114);
  EXPECT_EQ(tab.Items(0)->Caption(), " -15. Položka 15");

  AddToMenuList(*main.Items(15), tab, 0);  // the 16th drops the oldest
  EXPECT_EQ(tab.Count(), 15);
  EXPECT_EQ(tab.Items(0)->Action(), 115);
  EXPECT_EQ(FindOwnMenuItem(tab, *main.Items(0)), -1);

  AddToMenuList(*main.Items(5), tab, 0);  // present: moves to the top
  EXPECT_EQ(tab.Count(), 15);
  EXPECT_EQ(tab.Items(0)->Action(), 105);
  EXPECT_EQ(tab.Items(1)->Action(), 115);
  AddToMenuList(*main.Items(5), tab, 0);  // already on top: nothing
  EXPECT_EQ(tab.Items(0)->Action(), 105);
  EXPECT_EQ(tab.Count(), 15);
}

TEST(OwnMenus, ItemsWithoutActionAreToldApartByHint) {
  ui::TKovraMenuCollection main, tab;
  ui::TKovraMenuItem* a = main.InsertItem(0, "Sestavy", "sestavy", -1, "");
  a->Submenu().InsertItem(0, "x", "", 5, "");
  ui::TKovraMenuItem* b = main.InsertItem(1, "Tabulky", "tabulky", -1, "");
  AddToMenuList(*a, tab, 0);
  AddToMenuList(*b, tab, 0);
  ASSERT_EQ(tab.Count(), 2);
  EXPECT_EQ(tab.Items(1)->ImageIndex(), -2);  // opens a submenu
  EXPECT_EQ(tab.Items(0)->ImageIndex(), -1);
  EXPECT_EQ(FindOwnMenuItem(tab, *a), 1);
}

TEST(OwnMenus, StoredListComesBackInOrderAndFollowsTheMainMenusEnabling) {
  ui::TKovraMenuCollection main, tab;
  FillMain(main, 8);
  ui::TKovraMenuItem* group = main.InsertItem(8, "Sestavy", "", -1, "");
  group->Submenu().InsertItem(0, "Protokol", "", 200, "");
  group->Submenu().InsertItem(1, "Rekapitulace", "", 201, "");
  FillMenuFromActionList({201, 107, 105, 103, 999}, main, tab);  // 999 is gone from the menu
  EXPECT_EQ(Actions(tab), (std::vector<int>{103, 105, 107, 201}));
  // Each comes back with its path as the menus number their items.
  EXPECT_EQ(tab.Items(0)->Caption(), " -4. Položka 4");
  EXPECT_EQ(tab.Items(3)->Caption(), " -9.2. Rekapitulace");

  main.Items(5)->SetEnabled(false);
  SyncOwnMenuEnabled(tab, main);
  EXPECT_FALSE(tab.Items(1)->Enabled());
  EXPECT_TRUE(tab.Items(0)->Enabled());
}

TEST(OwnMenus, MovingAndRenaming) {
  ui::TKovraMenuCollection main, tab;
  FillMain(main, 3);
  FillMenuFromActionList({102, 101, 100}, main, tab);  // 100, 101, 102
  struct Move {
    int position, direction;
    bool moved;
    std::vector<int> after;
  };
  const Move moves[] = {
      {0, -1, false, {100, 101, 102}}, {2, +1, false, {100, 101, 102}}, {0, +1, true, {101, 100, 102}},
      {2, -1, true, {101, 102, 100}},  {5, -1, false, {101, 102, 100}},
  };
  for (const Move& m : moves) {
    EXPECT_EQ(MoveOwnMenuItem(tab, m.position, m.direction), m.moved);
    EXPECT_EQ(Actions(tab), m.after);
  }

  struct Name {
    const char* answer;
    int tab;
    const char* caption;
  };
  const Name names[] = {
      {"", 1, "Vlastní(1)"},        {"   ", 3, "Vlastní(3)"},      {" Banka ", 2, "Banka(2)"},
      {"Banka(2)", 2, "Banka(2)"},  {"Banka(2)", 3, "Banka(2)(3)"},
  };
  for (const Name& n : names) EXPECT_EQ(OwnTabCaption(n.answer, n.tab), n.caption) << n.answer;
}
