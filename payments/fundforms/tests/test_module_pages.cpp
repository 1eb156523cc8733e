// The lower pages of the module windows over a small module menu: the own
// menus filled from the menu's selected tile, moved, emptied and renamed;
// the history, the own menus, their captions and the note kept under the
// module's prefix and read back; items run by their place in the menu.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTabWidget>
#include <QTimer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payments/fundforms/ModuleTabs.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/menu/FindMenu.h"
#include "ui/menu/TKMenu.h"
#include "ui/menu/TVMenuClasses.h"
#include "ui/tests/qt_test_app.h"
#include "ui/viewers/FPoznamka.h"

namespace pel::payments::fundforms {
namespace {

struct ModulePages : ::testing::Test {
  ModulePages() {
    (void)qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // A window with a module menu of 20 tiles (actions 101..120) and its pages.
  struct Window {
    explicit Window(std::vector<int>* ran) : menu(new ui::TKovraMenu(&owner)) {
      for (int a = 101; a <= 120; ++a)
        (void)menu->Items().InsertItem(menu->Items().Count(), "Položka " + std::to_string(a), "", a, "");
      pages = new TModuleMenuPages(
          &owner, *menu, "Courila_",
          [ran](ui::TCustomKovraMenu*, int action, ui::TKovraMenuItem*) { ran->push_back(action); },
          [] { return false; });
    }
    // The tile of the action selected, as a click selects it.
    void Select(int action) {
      menu->setItemIndex(action - 100);
      bool can = true;
      menu->OnSelectCell(0, 0, can);
    }
    ui::TKovraMenuItem* Item(int action) { return menu->FindItemByActionQuiet(action); }
    QWidget owner;
    ui::TKovraMenu* menu;
    TModuleMenuPages* pages;
  };
  static std::vector<int> Actions(ui::TKovraMenu* m) {
    std::vector<int> v;
    for (int i = 0; i < m->Items().Count(); ++i) v.push_back(m->Items().Items(i)->Action());
    return v;
  }

  samples::CompanyFixture company{{.company = 2, .year = 2026, .month = 3, .state = 2}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::vector<int> ran;
};

TEST_F(ModulePages, OwnMenusTakeTheSelectedTileAndAreArrangedByTheirPopUp) {
  Window w(&ran);
  w.pages->PridatVlastniPolozku(2);  // nothing selected yet
  EXPECT_EQ(w.pages->KMenuVlastni[1]->Items().Count(), 0);
  for (int a : {103, 105, 107}) {
    w.Select(a);
    w.pages->PridatVlastniPolozku(2);
  }
  w.Select(105);
  w.pages->PridatVlastniPolozku(2);  // already there: moves to the top
  w.pages->PridatVlastniPolozku(4);  // no such menu
  ui::TKovraMenu* own = w.pages->KMenuVlastni[1];
  EXPECT_EQ(Actions(own), (std::vector<int>{105, 107, 103}));
  EXPECT_EQ(own->Items().Items(0)->Caption(), " -5. Položka 105");

  // The pop-up works on the own menu shown.
  w.pages->PageControlMenu->setCurrentIndex(2);
  own->setItemIndex(1);
  w.pages->PosunPolozku(-1);  // the first cannot move up
  w.pages->PosunPolozku(1);
  EXPECT_EQ(Actions(own), (std::vector<int>{107, 105, 103}));
  own->setItemIndex(3);
  w.pages->OdstanPolozku();
  EXPECT_EQ(Actions(own), (std::vector<int>{107, 105}));
  host->queue_text("Platby");
  w.pages->AskRenameOwnTab();
  EXPECT_EQ(w.pages->PageControlMenu->tabText(2).toStdString(), "Platby(2)");
  // On another page the pop-up changes nothing.
  w.pages->PageControlMenu->setCurrentIndex(0);
  w.pages->OdstanPolozku();
  EXPECT_EQ(own->Items().Count(), 2);
}

TEST_F(ModulePages, ListsCaptionsAndTheNoteComeBackUnderTheModulePrefix) {
  const std::string ini = company.params().GetGlobalWinDir() + "MainTab.ini";
  // The note's pieces are the notes editor's (its tests cut them at 2000
  // characters); here they go under the module's prefix and nothing else.
  {
    Window w(&ran);
    for (int a = 101; a <= 116; ++a) w.pages->AddToHistory(*w.Item(a));
    w.pages->AddToHistory(*w.Item(110));
    for (int a : {112, 104}) {
      w.Select(a);
      w.pages->PridatVlastniPolozku(3);
    }
    w.pages->PageControlMenu->setCurrentIndex(3);
    w.pages->PrejmenovatZ("Moje (3) výběry");
    w.pages->Chbnastavovatmenu->setChecked(false);
    QTextCursor c(w.pages->Note->REPoznamka->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText("Ahoj ", bold);
    c.insertText("světe", QTextCharFormat());
    w.pages->SaveSettings();
  }
  std::ifstream in(ini);
  const std::string stored{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(stored.find("Courila_ChbHistorCount=15"), std::string::npos) << stored;
  EXPECT_NE(stored.find("Courila_PoznamkaCount=1"), std::string::npos) << stored;
  EXPECT_NE(stored.find("Courila_PZ0="), std::string::npos) << stored;
  EXPECT_EQ(stored.find("Courila_LogUser"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("Pelmora_"), std::string::npos) << stored;

  Window back(&ran);
  back.pages->LoadSettings();
  const std::vector<int> history = Actions(back.pages->HistorKMenu);
  ASSERT_EQ(history.size(), 15u);
  EXPECT_EQ(history.front(), 110);
  EXPECT_EQ(history[1], 116);
  EXPECT_EQ(history.back(), 102);  // 101 fell out as the 16th
  EXPECT_EQ(Actions(back.pages->KMenuVlastni[2]), (std::vector<int>{104, 112}));
  EXPECT_EQ(back.pages->PageControlMenu->tabText(3).toStdString(), "Moje (3) výběry");
  EXPECT_EQ(back.pages->PageControlMenu->currentIndex(), 3);
  EXPECT_FALSE(back.pages->Chbnastavovatmenu->isChecked());
  QTextEdit* note = back.pages->Note->REPoznamka;
  EXPECT_EQ(note->toPlainText().toStdString(), "Ahoj světe");
  QTextCursor first(note->document());
  first.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
  first.movePosition(QTextCursor::End);
  EXPECT_NE(first.charFormat().fontWeight(), QFont::Bold);
  // Unchanged, the note is not written again.
  back.pages->SaveSettings();
  std::ifstream again(ini);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}).find("Courila_PoznamkaCount=1") != std::string::npos,
            true);
}

TEST_F(ModulePages, CopiesRunByTheirPlaceInTheModuleMenu) {
  Window w(&ran);
  w.pages->AddToHistory(*w.Item(104));
  w.Select(106);
  w.pages->PridatVlastniPolozku(1);
  ui::TKovraMenuItem* in_history = w.pages->HistorKMenu->Items().Items(0);
  ui::TKovraMenuItem* own = w.pages->KMenuVlastni[0]->Items().Items(0);
  w.pages->OwnMenuAction(w.pages->KMenuVlastni[0], 106, own);
  w.pages->HistoryAction(w.pages->HistorKMenu, 104, in_history);
  EXPECT_EQ(ran, (std::vector<int>{106, 104}));
  // Their places disabled in the module menu: the own copy does not run,
  // the history's only without the check box.
  w.Item(104)->SetEnabled(false);
  w.Item(106)->SetEnabled(false);
  ran.clear();
  w.pages->OwnMenuAction(w.pages->KMenuVlastni[0], 106, own);
  w.pages->HistoryAction(w.pages->HistorKMenu, 104, in_history);
  EXPECT_TRUE(ran.empty());
  w.pages->Chbnastavovatmenu->setChecked(false);
  w.pages->HistoryAction(w.pages->HistorKMenu, 104, in_history);
  EXPECT_EQ(ran, std::vector<int>{104});
  // The copies follow the module menu's enabling.
  w.pages->SyncEnabled();
  EXPECT_FALSE(w.pages->KMenuVlastni[0]->Items().Items(0)->Enabled());
}

// "Hledat položku menu": a leaf chosen among the hits runs by its place in
// the module menu and the search opens again until it closes without one.
TEST_F(ModulePages, TheSearchRunsTheChosenItemAndOpensAgain) {
  samples::TempDir dir;
  const std::string history = dir.path() + "PHist.INI";
  int shown = 0;
  {
    Window w(&ran);
    w.pages->FindHistoryPath = history;
    std::function<void()> answer = [&] {
      ui::TFFindMenu* d = w.pages->FindMenuDialog();
      ASSERT_NE(d, nullptr);
      if (++shown == 1) {
        EXPECT_EQ(d->Menu, w.menu);
        d->EdTextPol->setEditText("položka 117");
        d->BtHledatClick();
        ASSERT_GE(d->pouzite->Items().Count(), 1);
        ui::TKovraMenuItem* hit = d->pouzite->Items().Items(0);
        d->pouziteMenuAction(d->pouzite, hit->Action(), hit);
        QTimer::singleShot(0, answer);
      } else {
        d->reject();
      }
    };
    QTimer::singleShot(0, answer);
    w.pages->SearchModuleMenu();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(ran, std::vector<int>{117});
  }
  // The text searched for is kept when the search goes with its window.
  EXPECT_EQ(ui::LoadFindHistory(history), std::vector<std::string>{"položka 117"});
}

}  // namespace
}  // namespace pel::payments::fundforms
