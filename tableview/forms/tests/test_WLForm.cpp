/*
 * Runs the grid form through real clicks and key presses and checks sorting, the print layout
 * keys, the edit and save cycle, the leave dialog and the stored sort settings. Each test builds a
 * Form, which fills a grid with four rows and shows it, and puts its own callbacks in place of
 * locking, saving and checking. Edit mode starts with Ctrl+E, a change is flagged by
 * NastavPriznakEdit, and only then does Ctrl+S or closing have something to save. Modal dialogs
 * are answered by a timer queued beforehand.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "core/ini/ini_file.h"
#include "reportengine/run/DesignSwitches.h"
#include "tableview/forms/SaveDial.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::THrprik;
using pel::tableview::TOdchodPar;
using ui::TSloupecRol;

namespace {

// A form with a name column (text, 10) and an amount column (number, 6).
struct Form {
  Form() {
    // The application object must exist before any widget is created.
    App();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs = host.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    form = std::make_unique<THrprik>();
    auto& g = *form->Stringgrid;
    g.SetColObjectCount(3);
    name = TSloupecRol::Create("JMENO", "Jméno", "", 80, 0, "F1", 1, 10, true, 0, 1, nullptr, "Jméno",
                               "", nullptr, false, false);
    amount = TSloupecRol::Create("CASTKA", "Částka", "", 60, 1, "F2", 0, 6, true, 0, 1, nullptr,
                                 "Částka", "", nullptr, false, false);
    g.GetColumnParams(1)->Definition = name.get();
    g.GetColumnParams(2)->Definition = amount.get();
    // The cell parameters are reloaded after the columns have received their definitions.
    g.ReloadCellParams(1, 0);
    g.ReloadCellParams(2, 0);
    const std::vector<std::pair<const char*, const char*>> rows{
        {"Novák", "10"}, {"Adam", "9"}, {"Čech", "100"}, {"Zeman", "2"}};
    // One row more than the data, because row 0 holds the headers; with four rows the count is 5.
    g.SetRowObjectCount(static_cast<int>(rows.size()) + 1);
    g.SetColumnName(1, "JMENO");
    g.SetColumnName(2, "CASTKA");
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
      g.SetCells(0, r, std::to_string(r));
      g.SetCells(1, r, rows[static_cast<std::size_t>(r - 1)].first);
      g.SetCells(2, r, rows[static_cast<std::size_t>(r - 1)].second);
    }
    form->show();
    // Key presses and the focus check need an active window with the focus on the grid;
    // processEvents lets the show and focus events take effect first.
    QApplication::setActiveWindow(form.get());
    g.setFocus();
    QApplication::processEvents();
  }
  std::vector<std::string> ColumnTexts(int col) const {
    std::vector<std::string> out;
    for (int r = 1; r < form->Stringgrid->RowCount(); ++r) out.push_back(form->Stringgrid->GetCells(col, r));
    return out;
  }
  void ClickHeader(int col) {
    auto& g = *form->Stringgrid;
    // CellRect is in the grid's coordinates while the click goes to its viewport, so the
    // viewport's offset is taken off.
    const QPoint at = g.CellRect(col, 0).center() - g.viewport()->geometry().topLeft();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  // Presses a button of the leave dialog as soon as it is shown.
  static void AnswerLeaveDialog(const char* button, int* seen_version_buttons = nullptr) {
    // The dialog blocks its caller, so the answer is queued first and runs inside the dialog's own
    // event loop. The lambda copies its captures because this function has returned by then.
    QTimer::singleShot(0, [=] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TOdchodPar*>(w); d && d->isVisible()) {
          // Read before the click, since the click ends the dialog and every button in it would
          // then count as invisible.
          if (seen_version_buttons) *seen_version_buttons = d->BtMain->isVisible() ? 1 : 0;
          d->findChild<QPushButton*>(button)->click();
        }
    });
  }
  // Points into the host that scoped owns.
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::unique_ptr<TSloupecRol> name, amount;
  // Declared last and so destroyed first: the grid keeps raw pointers to the two column
  // definitions, and the dialog host has to outlast the form.
  std::unique_ptr<THrprik> form;
};

using Texts = std::vector<std::string>;

}  // namespace

TEST(THrprik, HeaderClicksSortAndTheCursorFollowsItsRow) {
  Form f;
  auto& g = *f.form->Stringgrid;
  // The cursor has to stay with this record: its amount 9 comes third in descending order (row 3)
  // and second in ascending order (row 2).
  g.SetRow(2);  // Adam
  f.ClickHeader(2);
  // The first click turns the starting ascending order round.
  EXPECT_EQ(f.ColumnTexts(2), (Texts{"100", "10", "9", "2"}));
  EXPECT_EQ(f.ColumnTexts(1), (Texts{"Čech", "Novák", "Adam", "Zeman"}));
  EXPECT_EQ(g.Row(), 3);
  f.ClickHeader(2);
  // The amounts are compared as numbers; compared as text they would come out as 10, 100, 2, 9.
  EXPECT_EQ(f.ColumnTexts(2), (Texts{"2", "9", "10", "100"}));
  EXPECT_EQ(f.ColumnTexts(0), (Texts{"4", "2", "1", "3"}));  // whole rows moved
  EXPECT_EQ(g.Row(), 2);
  // Column 0 and data cells do not sort.
  f.ClickHeader(0);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                    g.CellRect(1, 3).center() - g.viewport()->geometry().topLeft());
  EXPECT_EQ(f.ColumnTexts(2), (Texts{"2", "9", "10", "100"}));
  // The menu commands sort by the current column.
  g.SetCol(1);
  f.form->Sestupn->trigger();
  // The order is alphabetical, not by bytes: in UTF-8 the first byte of "Č" is greater than "Z",
  // so a byte comparison would put that row first.
  EXPECT_EQ(f.ColumnTexts(1), (Texts{"Zeman", "Novák", "Čech", "Adam"}));
  // By the sort items: amount descending first.
  f.form->FSortItems = {"CASTKAS", "JMENOV"};
  // An item is a column name with a letter after it; CASTKA with S gives the amounts from 100 down
  // to 2, although the rows were last sorted by name.
  f.form->SortByKeys(1, true);
  EXPECT_EQ(f.ColumnTexts(2), (Texts{"100", "10", "9", "2"}));
}

TEST(THrprik, HiddenPrintLayoutKeysSendTheNextPrintJobToTheDesigner) {
  namespace pt = pel::reportengine;
  Form f;
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool asks;
  } cases[] = {
      {Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier, true},
      {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, true},
      {Qt::Key_F5, Qt::ControlModifier, false},
      {Qt::Key_F5, Qt::AltModifier, false},
      {Qt::Key_Q, Qt::ControlModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " " << c.mods.toInt());
    // The switch is global, so without this reset a case that sets it would make the next one look
    // as if it asked too.
    pt::SetDesignNextReport(false);
    QTest::keyClick(f.form->Stringgrid, c.key, c.mods);
    EXPECT_EQ(pt::DesignNextReport(), c.asks);
    // The request is the list's one-shot switch, not the designer's own.
    EXPECT_FALSE(pt::KeepDesigning());
  }
  pt::SetDesignNextReport(false);
  // A hidden command: in no menu of the form.
  for (QObject* o : f.form->AUpravaTisku->associatedObjects()) EXPECT_EQ(o, f.form.get());
}

// A save the screen's check refuses puts the cursor on the cell it names,
// gives the grid the focus and moves the mouse pointer onto that cell.
TEST(THrprik, ARefusedSavePutsThePointerOnTheCellToMend) {
  Form f;
  f.form->Edit.callbacks.FOnLockData = [] { return true; };
  f.form->Edit.callbacks.FOnUnlockData = [] { return true; };
  int saves = 0;
  f.form->Edit.callbacks.FOnSaveChanges = [&] { ++saves; return true; };
  // The check answers through its reference arguments: a refusal together with the row and column
  // of the cell to mend.
  f.form->Edit.callbacks.FOnCheckBeforeSave = [](bool& ok, int& row, int& col) {
    ok = false;
    row = 3;
    col = 2;
  };
  auto& g = *f.form->Stringgrid;
  QTest::keyClick(&g, Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(f.form->Edit.EditMode());
  // Flags a change by hand, so that Ctrl+S has something to save and reaches the check.
  f.form->NastavPriznakEdit(true);
  // Moves the pointer away first, so that its later position can only come from the refused save.
  QCursor::setPos(0, 0);
  QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 0);
  ASSERT_EQ(g.Row(), 3);
  ASSERT_EQ(g.Col(), 2);
  EXPECT_TRUE(g.hasFocus());
  EXPECT_EQ(QCursor::pos(), g.mapToGlobal(g.CellRect(2, 3).topLeft()));
  f.form->Edit.callbacks.FOnCheckBeforeSave = nullptr;
  f.form->Edit.SetEditMode(false);
}

TEST(THrprik, EditSaveAndTheLeaveDialog) {
  Form f;
  int locks = 0, unlocks = 0, saves = 0;
  f.form->Edit.callbacks.FOnLockData = [&] { ++locks; return true; };
  f.form->Edit.callbacks.FOnUnlockData = [&] { ++unlocks; return true; };
  // The save item says "Ukládá se" while the screen saves, and its own
  // caption again when the save is done.
  std::string caption_while_saving;
  f.form->Edit.callbacks.FOnSaveChanges = [&] {
    ++saves;
    // Read in the middle of the save, the only moment when the temporary caption can be seen.
    caption_while_saving = f.form->MUlozitZmeny->text().toStdString();
    return true;
  };

  QTest::keyClick(f.form->Stringgrid, Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(f.form->Edit.EditMode());
  EXPECT_TRUE(f.form->Editace->isChecked());
  EXPECT_EQ(locks, 1);
  EXPECT_FALSE(f.form->MUlozitZmeny->isEnabled());
  f.form->NastavPriznakEdit(true);
  EXPECT_TRUE(f.form->MUlozitZmeny->isEnabled());
  QTest::keyClick(f.form->Stringgrid, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(caption_while_saving, "Ukládá se");
  EXPECT_EQ(f.form->MUlozitZmeny->text().toStdString(), "Uložit změny");
  EXPECT_FALSE(f.form->MUlozitZmeny->isEnabled());

  // Closing with changes asks; "Storno" keeps the form, the lock and the changes.
  f.form->NastavPriznakEdit(true);
  // Starts at -1, which would remain if no leave dialog appeared; 0 means it appeared with BtMain
  // hidden.
  int had_main = -1;
  Form::AnswerLeaveDialog("BtStorno", &had_main);
  EXPECT_FALSE(f.form->close());
  EXPECT_EQ(had_main, 0);
  EXPECT_TRUE(f.form->isVisible());
  EXPECT_TRUE(f.form->Edit.DataChanged());
  EXPECT_TRUE(f.form->Edit.DataLocked());
  EXPECT_EQ(unlocks, 0);

  // "Neukládat" closes without saving and releases the lock.
  Form::AnswerLeaveDialog("BtLeaveDontSave");
  EXPECT_TRUE(f.form->close());
  // Still the one save from Ctrl+S, although the form closed with a change pending.
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(unlocks, 1);
}

TEST(THrprik, SortSettingsSurviveAClose) {
  pel::samples::TempDir dir;
  const pel::tableview::TGridSettingsPlace place{dir.path(), 3, 7, "", 0, "/data/", ""};
  {
    // The inner block closes and destroys the first form before the file is read, so the second
    // form can learn the settings only from disk.
    Form f;
    f.form->FTableId = "W24T";
    f.form->FKeepSettings = true;
    f.form->FSettingsPlace = place;
    // The table id, the keep flag and the place are set first, because they decide which stored
    // settings are meant.
    f.form->LoadSettings();
    f.ClickHeader(2);
    EXPECT_TRUE(f.form->close());
  }
  pel::core::IniFile ini;
  ASSERT_TRUE(ini.Load(dir.path() + "MainTab.ini"));
  EXPECT_EQ(ini.ReadString("M3Uc7", "W24T_0_SortCol"), "2");
  // One header click leaves the order descending, and that is stored as 0; loading it back gives
  // FSortAscending false, as checked at the end.
  EXPECT_EQ(ini.ReadString("M3Uc7", "W24T_0_Sestupne"), "0");
  Form again;
  again.form->FTableId = "W24T";
  again.form->FKeepSettings = true;
  again.form->FSettingsPlace = place;
  again.form->LoadSettings();
  EXPECT_EQ(again.form->FLastSortColumn, 2);
  EXPECT_FALSE(again.form->FSortAscending);
}
