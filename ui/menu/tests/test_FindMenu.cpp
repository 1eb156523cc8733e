// The menu search: which items a text finds and how they are listed, what a
// chosen hit does, and the history of the texts searched for.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <fstream>

#include "ui/menu/FindMenu.h"
#include "ui/menu/TKMenu.h"
#include "ui/tests/qt_test_app.h"

using namespace ui;

namespace {

std::vector<std::string> captions(TKovraMenu& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.Items().Count(); ++i) out.push_back(m.Items().Items(i)->Caption());
  return out;
}

class FindMenuTest : public ::testing::Test {
 protected:
  struct AppFirst {
    AppFirst() { qt_test_app(); }
  } app_;
  void SetUp() override {
    auto& items = menu.Items();
    items.InsertItem(0, "Kmenová data", "zaměstnanci", 2, "");
    items.InsertItem(1, "Mzdové listy", "ml", 362, "")->SetEnabled(false);
    TKovraMenuItem* sub = items.InsertItem(2, "Sestavy mezd", "s", -1, "");
    sub->Submenu().InsertItem(0, "Protokol instrukcí", "instr", 604, "");
    sub->Submenu().InsertItem(1, "Rekapitulace mezd", "rek", 50, "");
    items.RebuildVisibleList();
    dialog.Menu = &menu;
  }
  std::vector<std::string> Search(const std::string& text, bool submenus, bool hints) {
    dialog.EdTextPol->setCurrentText(QString::fromStdString(text));
    dialog.Menucheck->setChecked(submenus);
    dialog.ChbSearchInHint->setChecked(hints);
    dialog.BtHledat->click();
    return captions(*dialog.pouzite);
  }
  QTemporaryDir dir;
  TKovraMenu menu;
  TFFindMenu dialog{nullptr, dir.path().toStdString() + "/PHist.INI"};
};

TEST_F(FindMenuTest, HitsAreListedLastFoundFirstWithTheirPlaceInTheMenu) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    bool submenus;
    bool hints;
    V hits;
  } const cases[] = {
      {"mezd", false, false, V{" -3.1. Rekapitulace mezd"}},
      {"mezd", true, false, V{" -3. Sestavy mezd", " -3.1. Rekapitulace mezd"}},
      {"MZDOVE", false, false, V{" -2. Mzdové listy"}},  // case and diacritics aside
      {"zaměstnanci", false, false, V{}},
      {"zaměstnanci", false, true, V{" -1. Kmenová data"}},
      {"nic takového", true, true, V{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Search(c.text, c.submenus, c.hints), c.hits);
  }
  // A hit keeps the item's action, hint and enabled flag; an item with a
  // submenu is marked as such.
  (void)Search("s", true, false);
  TKovraMenuCollection& hits = dialog.pouzite->Items();
  for (int i = 0; i < hits.Count(); ++i) {
    const TKovraMenuItem* hit = hits.Items(i);
    SCOPED_TRACE(hit->Caption());
    const TKovraMenuItem* original = menu.Items().FindByAction(hit->Action());
    if (hit->Action() == -1) {
      EXPECT_EQ(hit->ImageIndex(), -2);
      continue;
    }
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(hit->Hint(), original->Hint());
    EXPECT_EQ(hit->Enabled(), original->Enabled());
    EXPECT_EQ(hit->ImageIndex(), -1);
  }
}

TEST_F(FindMenuTest, ALeafIsTheResultASubmenuGoesToTheCallerAtOnce) {
  std::vector<int> called;
  dialog.OnChosenSubmenu = [&called](TCustomKovraMenu*, int action, TKovraMenuItem*) { called.push_back(action); };
  (void)Search("s", true, false);
  TKovraMenuCollection& hits = dialog.pouzite->Items();
  const auto hit_of = [&hits](int action) -> TKovraMenuItem* {
    for (int i = 0; i < hits.Count(); ++i)
      if (hits.Items(i)->Action() == action) return hits.Items(i);
    return nullptr;
  };
  dialog.open();
  // disabled: nothing
  dialog.pouziteMenuAction(dialog.pouzite, 362, hit_of(362));
  EXPECT_EQ(dialog.ChosenAction, -1);
  EXPECT_TRUE(dialog.isVisible());
  // a submenu: the callback, the dialog stays
  dialog.pouziteMenuAction(dialog.pouzite, -1, hit_of(-1));
  EXPECT_EQ(called, std::vector<int>{-1});
  EXPECT_EQ(dialog.ChosenAction, -1);
  EXPECT_TRUE(dialog.isVisible());
  // a leaf: stored, closed
  dialog.pouziteMenuAction(dialog.pouzite, 604, hit_of(604));
  EXPECT_EQ(dialog.ChosenAction, 604);
  EXPECT_EQ(dialog.ChosenItem, hit_of(604));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

// Many hits: the tiles stay inside the dialog at every size, more rows as it
// grows, and the last hit scrolls into sight.
TEST_F(FindMenuTest, EveryHitFitsTheDialogOrScrollsIntoSight) {
  for (int i = 0; i < 25; ++i) menu.Items().InsertItem(menu.Items().Count(), "Sestava " + std::to_string(i), "", 700 + i, "");
  menu.Items().RebuildVisibleList();
  dialog.show();
  (void)Search("sestava", false, false);
  TKovraMenu& hits = *dialog.pouzite;
  ASSERT_EQ(hits.Items().Count(), 25);
  int rows_before = 0;
  for (const int height : {300, 450}) {
    SCOPED_TRACE(height);
    dialog.resize(420, height);
    QApplication::processEvents();
    const QRect last_row = hits.CellRect(1, hits.CountRow());
    EXPECT_LE(hits.mapTo(&dialog, last_row.bottomLeft()).y(), dialog.height());
    EXPECT_GT(hits.CountRow(), rows_before);
    rows_before = hits.CountRow();
    EXPECT_TRUE(hits.CanScrollDown());
    QTest::keyClick(&hits, Qt::Key_End);
    EXPECT_EQ(hits.ItemIndex(), 25);
    EXPECT_LE(hits.FocusedCell().y(), hits.CountRow());
    QTest::keyClick(&hits, Qt::Key_Home);
  }
}

// The dialog driven by keys through its window, as the user's keyboard
// reaches it: Enter in the search text searches and runs nothing, Esc
// closes from the text and from the hits' tiles, and every opening starts
// in the search text, so keys typed after running a hit search again.
TEST_F(FindMenuTest, KeysSearchFromTheTextAndEscCloses) {
  const auto type = [this](const QString& text) {
    for (const QChar c : text) QTest::keyClick(dialog.windowHandle(), c.toLatin1());
  };
  std::vector<std::string> steps;
  int opening = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!dialog.isVisible() || !dialog.isActiveWindow()) return;
    ++opening;
    steps.push_back(std::to_string(opening) + ": " + (QApplication::focusWidget() == dialog.EdTextPol ? "text" : "elsewhere"));
    QWindow* window = dialog.windowHandle();
    if (opening == 1) {
      type("rekap");
      QTest::keyClick(window, Qt::Key_Return);
      steps.push_back("hits " + std::to_string(dialog.pouzite->Items().Count()));
      dialog.pouzite->setFocus();
      QTest::keyClick(window, Qt::Key_Return);  // on the tiles Enter runs the highlighted hit
    } else if (opening == 2) {
      type("mzd");
      QTest::keyClick(window, Qt::Key_Return);
      steps.push_back("hits " + std::to_string(dialog.pouzite->Items().Count()) + " open " +
                      std::to_string(dialog.isVisible()));
      dialog.pouzite->setFocus();
      QTest::keyClick(window, Qt::Key_Escape);
    } else if (opening == 3) {
      QTest::keyClick(window, Qt::Key_Escape);
    }
    if (dialog.isVisible()) {
      steps.push_back("still open");
      dialog.reject();
    }
  });
  timer.start(0);
  dialog.Menucheck->setChecked(true);
  std::vector<int> ran;
  while (dialog.exec() == QDialog::Accepted) {
    ran.push_back(dialog.ChosenAction);
    dialog.ClearResult();
  }
  steps.push_back(dialog.exec() == QDialog::Rejected ? "closed" : "chosen");
  timer.stop();
  EXPECT_EQ(steps, (std::vector<std::string>{"1: text", "hits 1", "2: text", "hits 1 open 1", "3: text", "closed"}));
  EXPECT_EQ(ran, std::vector<int>{50});
}

TEST(FindMenuHistory, NewestFirstOnceAndAtMostTenLines) {
  using V = std::vector<std::string>;
  struct Case {
    V before;
    const char* text;
    V after;
  } const cases[] = {
      {{}, "mzdy", {"mzdy"}},
      {{"mzdy", "banky"}, "banky", {"banky", "mzdy"}},
      {{"mzdy", "banky"}, "MZDY", {"mzdy", "banky"}},     // the top line already: unchanged
      {{"mzdy", "banky"}, "  Banky ", {"  Banky ", "mzdy"}},  // kept as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    V lines = c.before;
    AddToFindHistory(lines, c.text);
    EXPECT_EQ(lines, c.after);
  }

  EXPECT_EQ(FindMenuHistoryPath("/suite/MZDY/Win/Pelmora"), "/suite/MZDY/Win/PHist.INI");
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/PHist.INI";
  EXPECT_TRUE(LoadFindHistory(path).empty());  // missing: no message, nothing
  V twelve;
  for (int i = 1; i <= 12; ++i) AddToFindHistory(twelve, "hledání " + std::to_string(i));
  ASSERT_TRUE(SaveFindHistory(path, twelve));
  const V stored = LoadFindHistory(path);
  ASSERT_EQ(stored.size(), 10u);
  EXPECT_EQ(stored.front(), "hledání 12");
  EXPECT_EQ(stored.back(), "hledání 3");
  // Windows-1250 on disk
  std::ifstream in(path, std::ios::binary);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, std::string("hled\xE1n\xED 12\r"));
}

TEST(FindMenuHistory, TheDialogKeepsItsSearchesForTheNextRun) {
  qt_test_app();
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/PHist.INI";
  TKovraMenu menu;
  {
    TFFindMenu dialog(nullptr, path);
    dialog.Menu = &menu;
    for (const char* text : {"mzdy", "banky", "   "}) {
      dialog.EdTextPol->setCurrentText(text);
      dialog.BtHledat->click();
    }
  }
  TFFindMenu again(nullptr, path);
  ASSERT_EQ(again.EdTextPol->count(), 2);
  EXPECT_EQ(again.EdTextPol->itemText(0).toStdString(), "banky");
  EXPECT_EQ(again.EdTextPol->itemText(1).toStdString(), "mzdy");
}

// Two users of the program searching at once: the one who closes last adds
// his searches to the history the other left, never puts back his copy.
TEST(FindMenuHistory, TwoUsersSearchingAtOnceKeepBothSearches) {
  qt_test_app();
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/PHist.INI";
  ASSERT_TRUE(SaveFindHistory(path, {"banky", "mzdy"}));
  TKovraMenu menu;
  const auto search = [&](TFFindMenu& d, const char* text) {
    d.Menu = &menu;
    d.EdTextPol->setCurrentText(text);
    d.BtHledat->click();
  };
  {
    TFFindMenu a(nullptr, path);
    {
      TFFindMenu b(nullptr, path);
      search(b, "dovolená");
      search(b, "Mzdy");
    }
    search(a, "srážky");
  }
  EXPECT_EQ(LoadFindHistory(path), (std::vector<std::string>{"srážky", "Mzdy", "dovolená", "banky"}));
  // A session that searched nothing leaves the file alone.
  { TFFindMenu idle(nullptr, path); }
  EXPECT_EQ(LoadFindHistory(path).size(), 4u);
}

}  // namespace
