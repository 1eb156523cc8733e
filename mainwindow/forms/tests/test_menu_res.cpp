#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>

#include <memory>

#include "mainwindow/engine/ActionTable.h"
#include "ui/menu/TKMenu.h"
#include "ui/menu/TVMenuClasses.h"

// The shipped Menu.res loads into the tile menu with every action of the
// command table reachable, and the rights rules' group operations reach the
// items below a group.
TEST(MenuRes, LoadsIntoTheTileMenuWithEveryCommandTableAction) {
  int argc = 1;
  char name[] = "mainwindow_tests";
  char* argv[] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  if (QApplication::instance() == nullptr) app = std::make_unique<QApplication>(argc, argv);
  ui::TKovraMenu menu(nullptr);
  ASSERT_TRUE(menu.LoadFromFile(pel::testsupport::BuiltPath(PEL_MENU_RES)));
  for (const pel::mainwindow::MenuAction& a : pel::mainwindow::MenuActions())
    EXPECT_NE(menu.Items().FindByAction(a.number), nullptr) << a.number;
  ui::TKovraMenuItem* group = menu.Items().FindByAction(1);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Caption(), "Pořízení a aktualizace vstupních souborů");
  ASSERT_TRUE(group->HasSubmenu());
  menu.DisableItemByAction(1);
  EXPECT_FALSE(menu.Items().FindByAction(2)->Enabled());
  EXPECT_FALSE(menu.Items().FindByAction(4)->Enabled());  // two levels below
  menu.EnableItemByAction(1);
  EXPECT_TRUE(menu.Items().FindByAction(4)->Enabled());
  EXPECT_EQ(menu.Items().FindByAction(604)->Action(), 604);
}
