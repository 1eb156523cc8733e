// The search, replace and selection dialogs: what they call with which
// options, what they answer in their message labels, and the choice codes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "qt_test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/dialogs/FindDialog.h"
#include "ui/dialogs/VyberDial.h"
#include "ui/grid/KovraGrid.h"

using namespace ui;

namespace {
// Runs the selection dialog and lets `act` answer it once it is shown.
int choose(std::function<void(TVyberDialForm&)> act, const std::string& note = {}) {
  qt_test_app();
  // The dialog blocks in its own event loop, so the answer is queued first and runs once that loop
  // is turning. The lambda copies act and does not depend on the parameter.
  QTimer::singleShot(0, [act] {
    auto* f = qobject_cast<TVyberDialForm*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    act(*f);
  });
  // The result is the chosen index plus one, which leaves 0 free for leaving without a choice.
  return ShowSelectionDialog({"Originál", "Kopie", "Obojí"}, 0, "Vyberte :", note);
}
}  // namespace

TEST(TVyberDialForm, ChoiceCodes) {
  // Index 2 confirmed gives 3. Storno and closing the window both give 0, and OK without touching
  // anything gives 1, because the first option is preselected.
  EXPECT_EQ(choose([](TVyberDialForm& f) {
              f.SelectIndex(2);
              f.BtOk->click();
            }),
            3);
  EXPECT_EQ(choose([](TVyberDialForm& f) { f.BtStorno->click(); }), 0);
  EXPECT_EQ(choose([](TVyberDialForm& f) { f.close(); }), 0);
  EXPECT_EQ(choose([](TVyberDialForm& f) { f.BtOk->click(); }), 1);
}

TEST(TVyberDialForm, NoteAndCheckBoxMakeItTaller) {
  qt_test_app();
  TVyberDialForm plain({"a", "b"}, 0, 0);
  const int h = plain.height();
  // Two options at 35 each plus a fixed 95 make 165.
  EXPECT_EQ(h, 2 * 35 + 95);
  // A note of blanks counts as no note and must not reserve any space.
  plain.SetNote("   ");
  EXPECT_EQ(plain.height(), h);
  TVyberDialForm noted({"a", "b"}, 0, 0);
  noted.SetNote("Pozor");
  EXPECT_EQ(noted.height(), h + 40);
  noted.SetCheckBoxText("Tisk", true);
  // The note adds 40 and the check box another 30, so the height goes from 165 to 205 and then
  // 235.
  EXPECT_EQ(noted.height(), h + 70);

  bool state = false;
  QTimer::singleShot(0, [] {
    auto* f = qobject_cast<TVyberDialForm*>(QApplication::activeModalWidget());
    f->ChbInfo->setChecked(true);
    f->BtOk->click();
  });
  // The preselected index 1 gives 2, and the ticked box comes back through the state argument.
  EXPECT_EQ(ShowSelectionDialogEx({"a", "b"}, state, 1, "", "", "S kopií", 0, 0), 2);
  EXPECT_TRUE(state);
}

TEST(TFDialog, GeneralSearchAnswersInItsLabel) {
  qt_test_app();
  auto owned = std::make_unique<platform::RecordingDialogHost>();
  auto& rec = *owned;
  platform::ScopedDialogHost host(std::move(owned));
  TFDialog d;
  // General search is off by default, and the refusal goes to the dialog host as a message, not
  // into the label.
  d.BtHledat->click();
  EXPECT_TRUE(rec.saw("Neni povoleno obecné vyhledávání "));

  std::string got;
  // Starts as true, opposite to the expected value, so that the later check proves the callback
  // really received false.
  bool got_up = false, got_all = false, got_case = true;
  d.GeneralAllowed = true;
  d.GeneralSearch = [&](const std::string& t, bool up, bool all, bool cs) {
    got = t;
    got_up = up;
    got_all = all;
    got_case = cs;
    return false;
  };
  d.Edit1->setText(QStringLiteral("Novák"));
  d.RbNahoru->setChecked(true);
  d.ChbOznacit->setChecked(true);
  d.BtHledat->click();
  EXPECT_EQ(got, "Novák");
  EXPECT_TRUE(got_up);
  EXPECT_TRUE(got_all);
  EXPECT_FALSE(got_case);
  EXPECT_EQ(d.Zprava->text(), QString::fromUtf8("Hledaný text nenalezen."));
}

TEST(TFDialog, NextKeySearchIsOnlyOfferedAfterASuccess) {
  qt_test_app();
  TFDialog d;
  d.SetKeyRows({"Jméno", "Město"});
  // Column 0 holds the key names and column 1 the values. Only the second row is filled, so the
  // search gets an empty string for the first.
  d.TabGrid->item(1, 1)->setText(QStringLiteral("Praha"));
  // One answer is used up per search, in this order. A further search would call front on an empty
  // vector, so an added click needs an added answer.
  std::vector<bool> answers{true, false, true};
  std::vector<std::vector<std::string>> keys_seen;
  d.KeysAllowed = true;
  d.KeySearch = [&](const std::vector<std::string>& k, bool, bool, bool, bool) {
    keys_seen.push_back(k);
    const bool a = answers.front();
    answers.erase(answers.begin());
    return a;
  };
  d.BtHledat2->click();
  EXPECT_TRUE(d.BtHledatDalsi->isEnabled());
  EXPECT_EQ(keys_seen.back(), (std::vector<std::string>{"", "Praha"}));
  d.BtHledatDalsi->click();
  EXPECT_FALSE(d.BtHledatDalsi->isEnabled());
  EXPECT_EQ(d.Zprava2->text(), QString::fromUtf8("Další záznam  nenalezen."));
  d.BtHledat2->click();
  EXPECT_TRUE(d.BtHledatDalsi->isEnabled());
  // Changing an option withdraws the offer without searching, although the last search succeeded.
  d.ChbCelyZaznam->click();
  EXPECT_FALSE(d.BtHledatDalsi->isEnabled());
}

TEST(TRDialog, RefusesEmptyAndEqualTextsWithoutCalling) {
  qt_test_app();
  TRDialog d;
  int calls = 0, notified = 0;
  d.ReplaceAllowed = true;
  // Returns success for a single replacement and failure for replacing all, which lets the end of
  // the test tell the two notifications apart.
  d.ReplaceSearch = [&](const std::string&, const std::string&, bool, bool, bool all, bool repl, bool, bool col) {
    ++calls;
    EXPECT_TRUE(repl);
    EXPECT_TRUE(col);
    return !all;
  };
  d.Notify = [&] { ++notified; };
  struct Case {
    const char *search, *repl, *message;
  } cases[] = {{"", "b", "Zadejte hledaný text."},
               {"a", "", "Zadejte nahrazovaný text."},
               {"a", "a", "Nahrazovaný a hledaný text jsou stejné."}};
  for (const Case& c : cases) {
    d.EdHledat->setText(QString::fromUtf8(c.search));
    d.EdNahradit->setText(QString::fromUtf8(c.repl));
    d.BtNahradit->click();
    EXPECT_EQ(d.Zprava->text(), QString::fromUtf8(c.message));
  }
  // All three refusals must happen before the callback is reached.
  EXPECT_EQ(calls, 0);
  d.EdHledat->setText(QStringLiteral("a"));
  d.EdNahradit->setText(QStringLiteral("b"));
  d.BtNahradit->click();
  EXPECT_EQ(notified, 1);
  d.BtNahraditVse->click();  // notifies even when nothing was replaced
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(calls, 2);
}

TEST(TKovraGrid, FindDialogSearchesTheGrid) {
  qt_test_app();
  TKovraGrid g;
  g.SetColObjectCount(3);
  g.SetRowObjectCount(5);
  g.SetCells(1, 0, "Jméno");
  g.SetCells(2, 0, "Město");
  // Arguments are column, row and text. Row 0 supplies the key names, and the two columns named
  // there become the two rows of the key table.
  g.SetCells(2, 4, "Brno");
  g.ShowFindDialog(nullptr, 10, 10);
  ASSERT_TRUE(g.IsFindDialogVisible());
  TFDialog* d = g.HledDial();
  EXPECT_EQ(d->TabGrid->rowCount(), 2);
  // A lower-case fragment is enough to find Brno, and the grid's current cell moves to it, column
  // 2 and row 4.
  d->Edit1->setText(QStringLiteral("brn"));
  d->BtHledat->click();
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_TRUE(g.HideFindDialog());
  EXPECT_FALSE(g.IsFindDialogVisible());
  g.RestoreFindDialog();
  EXPECT_TRUE(g.IsFindDialogVisible());
}
