// The employee list's pop-up items: what is placed before and after the
// month's computation and for a client company, the tags the clicks send
// (none for the submenus), and the captions as the users know them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

#include "filings/healthnotices/forms/EmployeeContextMenu.h"
#include "tableview/forms/GridFrameFactory.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::healthnotices::forms {
namespace {

// A template, so that it takes both the menu's own Placed() list and the list QAction pointers
// come in from QMenu::actions().
template <class Actions>
std::vector<std::string> Names(const Actions& actions) {
  std::vector<std::string> out;
  for (const QAction* a : actions) out.push_back(a->objectName().toStdString());
  return out;
}

TEST(EmployeeContextMenuItems, PlacementFollowsTheClientListAndTheComputation) {
  (void)qt_test_app();
  // The eight entries that open the menu in every case below; what follows them depends on the two
  // flags.
  const std::vector<std::string> head{"PMenAktPom", "PMenAktK", "PMenPS", "PMenPom1",
                                      "PMenMP",     "PMenSM",   "PMenOZ", "PMenPom2"};
  // Works on a copy of the head, so each case gets a fresh list.
  const auto with = [&](std::vector<std::string> tail) {
    std::vector<std::string> all = head;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  // The flags are the client company and the month already computed. Before the computation the
  // menu offers the computation submenu PMenHM8; afterwards PMenHM5 takes its place and the
  // reports submenu grows from one entry to four. A client company adds PMenPom6, PMenHM13 and
  // PMenPom7 right after the head.
  const struct {
    bool client, state_out;
    std::vector<std::string> placed, reports, computation;
  } cases[] = {
      {false, false, with({"PMenSoubeh", "PMenPom5", "PMenHM6", "PMenPom4", "PMenHM", "PMenPom3", "PMenHM8"}),
       {"PMenHM7"}, {"PMenHM2", "PMenHM3", "PMenHM12", "PMenHM4"}},
      {false, true, with({"PMenHM6", "PMenPom4", "PMenPom3", "PMenHM5"}),
       {"PMenHM7", "PMenHM9", "PMenHM10", "PMenHM11"}, {}},
      {true, false,
       with({"PMenPom6", "PMenHM13", "PMenPom7", "PMenSoubeh", "PMenPom5", "PMenHM6", "PMenPom4", "PMenHM", "PMenPom3",
             "PMenHM8"}),
       {"PMenHM7"}, {"PMenHM2", "PMenHM3", "PMenHM12", "PMenHM4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.client) + std::to_string(c.state_out));
    // The flags go in through the constructor, so each case needs its own menu.
    TExportMenu4 menu(nullptr, c.client, c.state_out);
    // The list of placed items and the actions really in the QMenu are checked separately; both
    // must have the same names in the same order.
    EXPECT_EQ(Names(menu.Placed()), c.placed);
    EXPECT_EQ(Names(menu.actions()), c.placed);
    EXPECT_EQ(Names(menu.PMenHM6->actions()), c.reports);
    EXPECT_EQ(Names(menu.PMenHM8->actions()), c.computation);
    // The grid form's place property has to be "popup" on each placed entry, separators and titles
    // included.
    for (const QAction* a : menu.Placed())
      EXPECT_EQ(a->property(tableview::kMenuEntryPlace).toString().toStdString(), "popup");
  }
  // The client submenu's own entries are checked on a separate menu, as the loop above looks at
  // the two other submenus.
  TExportMenu4 client(nullptr, true, false);
  EXPECT_EQ(Names(client.PMenHM13->actions()),
            (std::vector<std::string>{"PMenP1", "PMenP2", "PMenP3", "PMenP4"}));
}

// The tags are compared in the order of the clicks: PMenAktK sends 6, PMenMP 2, and so on to
// PMenP4 with 125.
TEST(EmployeeContextMenuItems, ClicksSendTheirTagsAndSubmenusNone) {
  (void)qt_test_app();
  std::vector<int> tags;
  TExportMenu4 menu(nullptr, true, false, [&](int tag) { tags.push_back(tag); });
  // Some of these, such as PMenHM5 and PMenHM9, are not placed in this state. They exist all the
  // same and send their tags, so the pointers can be used whatever the flags are.
  for (QAction* a : {menu.PMenAktK, menu.PMenMP, menu.PMenSM, menu.PMenOZ, menu.PMenPS, menu.PMenHM, menu.PMenSoubeh,
                     menu.PMenHM2, menu.PMenHM3, menu.PMenHM12, menu.PMenHM4, menu.PMenHM5, menu.PMenHM7, menu.PMenHM9,
                     menu.PMenHM10, menu.PMenHM11, menu.PMenP1, menu.PMenP2, menu.PMenP3, menu.PMenP4})
    a->trigger();
  // Triggering a submenu's own action or PMenPom1 must add nothing; a tag sent here would stand
  // after 125 and break the comparison.
  for (QMenu* m : {menu.PMenHM6, menu.PMenHM8, menu.PMenHM13}) m->menuAction()->trigger();
  menu.PMenPom1->trigger();
  EXPECT_EQ(tags, (std::vector<int>{6, 2, 3, 4, 5, 7, 115, 108, 109, 120, 110, 111, 113, 116, 117, 118, 122, 123, 124,
                                    125}));
}

// Captions are compared exactly, with the ampersand of the access key and the blanks at the end.
TEST(EmployeeContextMenuItems, CaptionsAndShortcutsStandAsListed) {
  (void)qt_test_app();
  TExportMenu4 menu(nullptr, true, true);
  const struct {
    QAction* action;
    const char* caption;
    const char* shortcut;
  } cases[] = {
      {menu.PMenHM, "Pomocný &výpočet zjištění hrubé mzdy z. čisté", "Ctrl+Alt+V"},
      {menu.PMenHM4, "Všech zaměstnanců (kompletní výpočet)    ", "Ctrl+F7"},
      {menu.PMenHM5, "Zpět před výpočet", "Ctrl+Alt+F7"},
      {menu.PMenHM9, "Mzdové položky aktuálního zaměstnance (4.3.1.1)  ", "Ctrl+F5"},
      {menu.PMenHM10, "Výplatní lístek - formulář aktuálního zaměstnance (4.1.2.1.2.1))   ", "Ctrl+F3"},
      {menu.PMenHM11, "Výplatní lístek - čistý papír aktuálního zaměstnance (4.1.2.1.1.1.1))   ", "Ctrl+F4"},
      {menu.PMenHM13->menuAction(), "Export pro Vendrimo", ""},
      {menu.PMenOZ, "Odchylky od ZFPD", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.action->text().toStdString(), c.caption);
    EXPECT_EQ(c.action->shortcut().toString().toStdString(), c.shortcut) << c.caption;
  }
  // The caption holds a short form, and the tooltip has it written out.
  EXPECT_EQ(menu.PMenOZ->toolTip().toStdString(), "Odchylky od základního fondu pracovní doby");
}

// Registration alone is checked here; the builder found is not run.
TEST(EmployeeContextMenuItems, TheGridFormBuildsItByName) {
  (void)qt_test_app();
  RegisterEmployeeContextMenu();
  const tableview::TFrameBuilder* build = tableview::TGridFrameFactory::Instance().Find("TExportMenu4");
  ASSERT_NE(build, nullptr);
  // The factory is one instance for the whole process, so the entry is taken out again for the
  // tests that follow.
  tableview::TGridFrameFactory::Instance().Unregister("TExportMenu4");
}

}  // namespace
}  // namespace pel::filings::healthnotices::forms
