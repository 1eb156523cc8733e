/*
 * Covers the employee list's button frame, the dialog that edits its filter of hidden kinds, and
 * the frame's large form with pages. A button leads to a numbered slot in the settings table: the
 * frame runs BeforeAction, then the slot or a message when it is empty, then AfterAction, and
 * ignores further clicks meanwhile. Tests fill chosen slots with recording handlers and compare
 * the calls and the recorded dialog texts. Two tests also need DFD files and a company run,
 * because the frame closes buttons by the state of the month and its pop-up opens a table read
 * from the period's data.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <memory>
#include <stdexcept>

#include "mainwindow/frames/ButtonFrames.h"
#include "mainwindow/frames/FrameKmen.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::mainwindow;

namespace {

// The openers live in the application context, not in the frame. A test may leave one there that
// refers to its own locals, so TearDown clears them before the next test.
class FrameKmenTest : public ::testing::Test {
 protected:
  void SetUp() override { qt_test_app(); }
  void TearDown() override { pel::base::CurrentAppContext().ClearLayerOpeners(); }
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
};

TEST_F(FrameKmenTest, ButtonsCallTheirSlotsAndEmptySlotsSaySo) {
  TFFuncNastav settings;
  std::vector<std::string> calls;
  // The text is captured by value because the parameter is gone when the handler runs; the list of
  // calls is shared by reference.
  const auto record = [&](const char* what) { return [&calls, what](QObject*) { calls.push_back(what); }; };
  settings.Actions[1] = record("kmen");
  settings.Actions[10] = record("mzdove");
  TFrameKmen frame(nullptr, &settings, false, false, "");
  int hooks = 0;
  frame.BeforeAction = [&] {
    ++hooks;
    return true;
  };
  frame.AfterAction = [&] { ++hooks; };
  frame.BTkmenS->click();
  frame.BtMzPol->click();
  frame.BtSrZMz->click();  // slot 11 is empty
  EXPECT_EQ(calls, (std::vector<std::string>{"kmen", "mzdove"}));
  EXPECT_EQ(dialogs().texts(), "Zatím nezadáno !!!");
  // Three clicks with two hooks each make 6, so the click on the empty slot 11 went through
  // BeforeAction and AfterAction as well.
  EXPECT_EQ(hooks, 6);
  EXPECT_TRUE(frame.Idle());

  // Without a table nothing runs and nothing is said.
  dialogs().clear();
  // No table at all differs from a table with an empty slot: here even the message stays away.
  TFrameKmen bare(nullptr, nullptr, false, false, "");
  bare.BTkmenS->click();
  bare.BtNovZam->click();
  EXPECT_EQ(dialogs().texts(), "");
}

TEST_F(FrameKmenTest, AClickWhileAnActionRunsIsIgnoredAndFailuresRestoreTheFrame) {
  TFFuncNastav settings;
  // The handlers are stored before the frame exists, so they reach it through this pointer, which
  // is set once the frame is built.
  TFrameKmen* frame_ptr = nullptr;
  int inner = 0;
  // Slot 2 clicks the button of slot 3 from inside its own action. The frame is busy then, so
  // inner stays 0 until the same button is clicked from outside at the end.
  settings.Actions[2] = [&](QObject*) { frame_ptr->BtRozPrDob->click(); };
  settings.Actions[3] = [&](QObject*) { ++inner; };
  settings.Actions[1] = [](QObject*) { throw std::runtime_error("vadný záznam"); };
  settings.Actions[13] = [](QObject*) { throw std::runtime_error("jiná chyba"); };
  TFrameKmen frame(nullptr, &settings, false, false, "");
  frame_ptr = &frame;
  int after = 0;
  frame.BeforeAction = [] { return true; };
  frame.AfterAction = [&] { ++after; };
  frame.BtMesPOl->click();
  EXPECT_EQ(inner, 0);
  // The master-data button shows its failure; the others pass it on.
  frame.BTkmenS->click();
  EXPECT_EQ(dialogs().texts(), "Chyba při zobrazení formuláře zaměstnance vadný záznam");
  // The exception comes out through the emitted signal to the caller, whereas the click on BTkmenS
  // turned its own into a dialog text.
  EXPECT_THROW(frame.findChild<QPushButton*>("BtPers")->clicked(), std::runtime_error);
  // One each for BtMesPOl, BTkmenS and BtPers: AfterAction also runs when the action throws, and
  // the ignored inner click adds nothing.
  EXPECT_EQ(after, 3);
  EXPECT_TRUE(frame.Idle());
  // After two failures the frame accepts clicks again; a busy state left behind would keep inner
  // at 0.
  frame.BtRozPrDob->click();
  EXPECT_EQ(inner, 1);
}

TEST_F(FrameKmenTest, DefaultActionFollowsTheFocusAndTheNumberedButton) {
  TFFuncNastav::TOwnerHook hook;
  TFFuncNastav settings(&hook);
  std::vector<int> calls;
  // Each handler keeps its own copy of slot, as the loop variable changes and then goes away.
  for (int slot : {1, 10, 11, 12, 13, 15}) settings.Actions[static_cast<std::size_t>(slot)] = [&, slot](QObject*) {
    calls.push_back(slot);
  };
  TFrameKmen frame(nullptr, &settings, false, false, "");
  ASSERT_TRUE(hook);
  EXPECT_EQ(frame.CurrentButton(), frame.BTkmenS);
  const struct {
    int number;
    int slot;
  } cases[] = {{0, 1}, {1, 1}, {2, 10}, {3, 11}, {4, 12}, {5, 13}, {7, 15}, {1, 15}, {6, 1}, {9, 1}};
  for (const auto& c : cases) {
    calls.clear();
    EXPECT_TRUE(hook(0, c.number));
    EXPECT_EQ(calls, (std::vector<int>{c.slot})) << c.number;
  }
  // The last cases ended on BTkmenS, so it carries the colour of the current button.
  EXPECT_EQ(frame.BTkmenS->palette().color(QPalette::ButtonText), QColor(128, 0, 128));
  EXPECT_EQ(frame.BtHrMzdy->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

TEST_F(FrameKmenTest, BoxesShowOnlyWithTheirSlotsAndPassTheirState) {
  TFFuncNastav settings;
  std::vector<int> modes;
  settings.CheckedOnly = [&](QObject*, int mode) { modes.push_back(mode); };
  TFrameKmen frame(nullptr, &settings, true, false, "");
  EXPECT_TRUE(frame.ChbZobrZrusZam->isChecked());
  EXPECT_TRUE(frame.ChbZobrVarovani->isHidden());
  EXPECT_FALSE(frame.ChbZobrZaskrtnute->isHidden());
  frame.ChbZobrZaskrtnute->click();
  frame.ChbZobrZaskrtnute->click();
  // Ticking passes 3 and unticking passes 2. The box starts unticked here, hence this order.
  EXPECT_EQ(modes, (std::vector<int>{3, 2}));
  EXPECT_TRUE(frame.ChbZobrZaskrtnute->isEnabled());
  // This box stays usable with an empty slot, and the click brings up the message.
  frame.ChbZobrZrusZam->click();
  EXPECT_EQ(dialogs().texts(), "Zatím nezadáno !!!");
}

TEST_F(FrameKmenTest, FilterGetsTheOldTextWhenTheDialogIsCancelled) {
  TFFuncNastav settings;
  std::vector<std::string> texts;
  settings.Filter = [&](QObject*, const std::string& kinds) { texts.push_back(kinds); };
  TFrameKmen frame(nullptr, &settings, false, false, ",-1");
  bool confirm = false;
  auto& openers = pel::base::CurrentAppContext().LayerOpeners<TFrameOpeners>();
  openers.hidden_kinds_dialog = [&](QWidget*, std::string& kinds) {
    kinds = ",-2,-3";
    return confirm;
  };
  frame.BtFiltr->click();
  confirm = true;
  frame.BtFiltr->click();
  // The filter runs after both clicks: with the old ",-1" after the cancel, with the new text
  // after the confirmation.
  EXPECT_EQ(texts, (std::vector<std::string>{",-1", ",-2,-3"}));
  EXPECT_EQ(frame.HiddenKinds(), ",-2,-3");
}

TEST_F(FrameKmenTest, InstructionsShowAndClearTheirBox) {
  TFFuncNastav settings;
  int cleared = 0;
  settings.Actions[21] = [&](QObject*) { ++cleared; };
  TFrameKmen frame(nullptr, &settings, false, false, "");
  EXPECT_TRUE(frame.REPoznamka->isHidden());
  frame.ShowInstructions("Instrukce: zkontrolujte srážky");
  EXPECT_FALSE(frame.REPoznamka->isHidden());
  EXPECT_FALSE(frame.BtChyba->isHidden());
  // The button does two things: it empties the box and calls slot 21, where the owner can drop its
  // stored text.
  frame.BtChyba->click();
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(frame.REPoznamka->toPlainText().toStdString(), "");
  frame.AktPozRadek(3, 12);
  EXPECT_EQ(frame.StatPosition->text().toStdString(), "  3/12");
}

TEST_F(FrameKmenTest, AComputedMonthClosesTheBulkChangesAndTheNewEmployee) {
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // Declared before run, so it is destroyed after it: the DFD files stay loaded as long as the run
  // exists.
  struct FreeDfd {
    ~FreeDfd() { pel::records::FreeDfdFiles(); }
  } free_dfd;
  pel::samples::RunFixture run(pel::samples::RunOptions{.month = 11});
  run.write_period_files({});
  run.company().params().EnsurePayrollLockFiles();
  // The month computed: the company parameter P023 set (in memory).
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P023", "1"));
  ASSERT_TRUE(pel::params::CompanyParams().IsStateOut());
  TFFuncNastav settings;
  TFrameKmen frame(nullptr, &settings, false, false, "");
  // The first list holds the buttons a computed month closes; the second holds some that must stay
  // open, so a frame that disabled everything would fail.
  for (QPushButton* b : {frame.BtZmenUt, frame.BtZmenJm, frame.BtPrecCelUt, frame.BtObPracPom, frame.BtVyrObZam,
                         frame.BtNovZam})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  for (QPushButton* b : {frame.BTkmenS, frame.BtMzPol, frame.BtPers, frame.BitBtnDokZam})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  // The parameters are reached through a free function and not owned by the test, so the changed
  // P023 is dropped here.
  pel::params::ResetCompanyParams();
}

}  // namespace

#include <QLineEdit>

#include "mainwindow/frames/FZobrZamTyp.h"

namespace {

TEST_F(FrameKmenTest, HiddenKindsDialogReadsAndBuildsTheFilterText) {
  TFZobrZamTyp dialog;
  // The text has two parts, split by *#*. In each part the negative numbers stand for boxes and
  // the positive ones go into the edit as a list: "10,20,21" before the mark, "3" after it.
  dialog.NastavSet(",-1,-5,10,20,21,*#*,-7,3");
  EXPECT_TRUE(dialog.ChBZruseni->isChecked());
  EXPECT_TRUE(dialog.ChBStavVyber->isChecked());
  EXPECT_FALSE(dialog.ChBStav30->isChecked());
  EXPECT_EQ(dialog.EdStavText->text().toStdString(), "10,20,21");
  EXPECT_TRUE(dialog.ChbSkupVyber->isChecked());
  EXPECT_EQ(dialog.EdSkupText->text().toStdString(), "3");
  dialog.EdStavText->setText("10,20..22");
  dialog.ChBZruseni->setChecked(false);
  dialog.ChbSkupVyber->setChecked(false);
  dialog.EdSkupText->clear();
  dialog.OKBtn->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // -1 is gone with ChBZruseni, -5 stays, and the range 20..22 is written out as 20,21,22. The
  // second part has neither box nor text left, so the *#* mark is left out too.
  EXPECT_EQ(dialog.Result(), ",-5,10,20,21,22");
}

}  // namespace

// The large frame holds the instructions on their page and keeps the note
// page closed until the list gives it the note editor.
TEST_F(FrameKmenTest, TheLargeFrameHasTheInstructionAndNotePages) {
  // The last constructor argument chooses the large form. It is the same class under another
  // object name, and the page pointers are null in the small form, so code that uses them has to
  // test them first.
  TFFuncNastav settings;
  TFrameKmen small(nullptr, &settings, false, false, "");
  EXPECT_EQ(small.PageControl, nullptr);
  EXPECT_EQ(small.NotePage, nullptr);
  TFrameKmen large(nullptr, &settings, false, false, "", true);
  EXPECT_EQ(large.objectName(), "TFrameKmenVelke");
  ASSERT_NE(large.PageControl, nullptr);
  ASSERT_EQ(large.PageControl->count(), 2);
  EXPECT_EQ(large.PageControl->tabText(0).toStdString(), "Instrukce");
  EXPECT_EQ(large.PageControl->tabText(1).toStdString(), "Poznámka");
  EXPECT_FALSE(large.PageControl->isTabEnabled(1));
  EXPECT_EQ(large.BtChyba->text().toStdString(), "Vymazat");
  // The large frame has no second instructions box; REPoznamka itself sits on the first page, so
  // ShowInstructions works the same in both forms.
  EXPECT_TRUE(large.PageControl->widget(0)->isAncestorOf(large.REPoznamka));
  large.ShowInstructions("Instrukce - doplnit smlouvu");
  EXPECT_EQ(large.REPoznamka->toPlainText().toStdString(), "Instrukce - doplnit smlouvu");
  EXPECT_FALSE(large.BtChyba->isHidden());
}

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <QFontDialog>
#include <QPrinter>
#include <QTextCursor>
#include <filesystem>

#include "tableview/forms/ComputationErrorList.h"
#include "testsupport/fixtures/instruction_records.h"
#include "ui/app/form_print.h"
#include "ui/tests/popup_choice.h"
#include "ui/tests/print_to_pdf.h"

namespace {

// The instructions box's pop-up opened as a right click opens it and one of
// its entries chosen by the keyboard; the entries' texts as offered.
QStringList ChooseFromInstructionsPopup(TFrameKmen& frame, const QString& entry) {
  // In a QTextEdit the mouse events arrive at the viewport, so the pop-up is opened there and not
  // on the edit itself.
  return ChooseFromPopup(frame.REPoznamka->viewport(), entry);
}

TEST_F(FrameKmenTest, ThePopupOfTheInstructionsBoxCopiesSetsTheFontPrintsAndOpensTheTable) {
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  struct FreeDfd {
    ~FreeDfd() { pel::records::FreeDfdFiles(); }
  } free_dfd;
  pel::samples::RunFixture run(pel::samples::RunOptions{.month = 11});
  run.write_period_files({});
  run.company().params().EnsurePayrollLockFiles();
  const std::string data = run.company().params().GetPeriodDataDir(0);
  // The instruction file and the error log are written before the frame is used, into the data
  // folder of the run's own period, so that the last menu entry has something to read.
  pel::testsupport::WriteInstructionFile(data, {{5, 102, "Dvořák Petr", "Pracovní poměr končí příští měsíc", 20}});
  ASSERT_TRUE(pel::testsupport::WriteErrorLogFile(
      data, {{5, 102, "Dvořák Petr", 0, 2, "*Pracovní poměr končí příští měsíc", 20},
             {3, 101, "Novák Jan", 417, 1, "Chyba : chybí rodné číslo", 0}}));

  TFFuncNastav settings;
  TFrameKmen frame(nullptr, &settings, false, false, "");
  frame.ShowInstructions("Instrukce: zkontrolujte srážky");
  frame.show();
  QApplication::processEvents();

  frame.REPoznamka->selectAll();
  // Emptied first, so that text left from elsewhere cannot pass for the copy.
  QApplication::clipboard()->clear();
  EXPECT_EQ(ChooseFromInstructionsPopup(frame, QString::fromUtf8("&Kopírovat")),
            (QStringList{QString::fromUtf8("&Kopírovat"), "&Font...", "Tisk",
                         QString::fromUtf8("Zobrazit tabulku všech instrukcí")}));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Instrukce: zkontrolujte srážky");

  // "&Font..." puts the font chosen in the dialog on the selection.
  int font_tries = 0;
  // The font dialog is modal and holds up the call that opens it, so the answer has to be queued
  // beforehand. The function looks for the dialog every 10 ms and gives up after 300 tries, about
  // 3 seconds.
  std::function<void()> choose_font = [&] {
    auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      if (++font_tries < 300) QTimer::singleShot(10, choose_font);
      return;
    }
    // Starting from the dialog's current font changes the size alone, and 21 is easy to recognise
    // afterwards.
    QFont chosen = dialog->currentFont();
    chosen.setPointSize(21);
    dialog->setCurrentFont(chosen);
    QTest::keyClick(dialog, Qt::Key_Return);
  };
  QTimer::singleShot(0, choose_font);
  (void)ChooseFromInstructionsPopup(frame, "&Font...");
  // The selection made by selectAll has to survive the pop-up and the dialog, since the font is
  // put on it and read from it.
  QTextCursor selection = frame.REPoznamka->textCursor();
  ASSERT_TRUE(selection.hasSelection());
  EXPECT_EQ(selection.charFormat().font().pointSize(), 21);

  // "Tisk" prints the box under its title once the dialog is confirmed.
  {
    // The block ends the print capture before the next menu entry is chosen.
    const PrintIntoPdf print(::testing::TempDir() + "instrukce_tisk.pdf");
    (void)ChooseFromInstructionsPopup(frame, "Tisk");
    EXPECT_EQ(print.Title(), "Instrukce(Tisk)");
    EXPECT_GT(print.Size(), 0u);
  }

  std::vector<std::vector<std::string>> grid;
  int tries = 0;  // a list that never opens stops the waiting with the test
  // Works like the font helper: it is queued before the menu call, waits until the list is
  // visible, copies its cells and closes it. The call below returns after that, so grid can be
  // compared at once.
  std::function<void()> read = [&] {
    auto* s = pel::tableview::ComputationErrorListScreen();
    if (s == nullptr || s->Form == nullptr || !s->Form->isVisible()) {
      if (++tries < 300) QTimer::singleShot(10, read);
      return;
    }
    auto& g = *s->Form->Stringgrid;
    // Row 0 holds the headings, so reading starts at row 1.
    for (int r = 1; r < g.RowCount(); ++r) grid.push_back({g.GetCells(1, r), g.GetCells(6, r), g.GetCells(7, r)});
    s->SetClosedFlag(1);
    s->Form->close();
  };
  QTimer::singleShot(0, read);
  (void)ChooseFromInstructionsPopup(frame, QString::fromUtf8("Zobrazit tabulku všech instrukcí"));
  // The log was written with 102 first and the table shows 101 first. On the way "Chyba :" has
  // become "Chyba -", and the asterisk in front of the other text is gone.
  EXPECT_EQ(grid, (std::vector<std::vector<std::string>>{{"101", "", "Chyba - chybí rodné číslo"},
                                                         {"102", "K", "Pracovní poměr končí příští měsíc"}}))
      << dialogs().texts();
  // Closing the form must also clear the pointer to the list, or a later wait for it would find
  // the old one.
  EXPECT_EQ(pel::tableview::ComputationErrorListScreen(), nullptr);
  EXPECT_EQ(dialogs().texts(), "");
  pel::params::ResetCompanyParams();
}

}  // namespace
