/*
 * Drives the button frames without showing them: a test fills numbered slots of a TFFuncNastav,
 * builds a frame on it, clicks its buttons and compares what was recorded. Handlers made by Record
 * write to calls, while messages land in the recording dialog host. The frame also writes to the
 * settings, as slot 14 is filled by its constructor and then called by the tests as the default
 * action. The settings object is therefore declared before the frame and outlives it.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "mainwindow/frames/ButtonFrames.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::mainwindow;

namespace {

class ButtonFramesTest : public ::testing::Test {
 protected:
  // Qt needs its application object before any widget is constructed.
  void SetUp() override { qt_test_app(); }
  // Openers and company parameters are shared beyond one test. The timer test installs an opener
  // and the computed-month test changes P023, so both are reset here.
  void TearDown() override {
    pel::base::CurrentAppContext().ClearLayerOpeners();
    pel::params::ResetCompanyParams();
  }
  platform::RecordingDialogHost& dialogs() {
    // The cast holds only while host_ keeps its RecordingDialogHost installed as the current host.
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::vector<std::string> calls;
  // Makes a handler that logs its label and the sender's objectName, as in "1:BTZobrNesch". A null
  // sender leaves the label alone. The lambda keeps a pointer to the fixture, so it must not be
  // called after the test ends.
  TFFuncNastav::TAction Record(std::string what) {
    return [this, what](QObject* sender) {
      calls.push_back(what + (sender ? ":" + sender->objectName().toStdString() : std::string()));
    };
  }
};

// Sends the focus event directly, because a widget in a window that was never shown does not get
// real focus. sendEvent delivers before it returns, so the event can live on the stack.
void Enter(QWidget* w) {
  QFocusEvent e(QEvent::FocusIn);
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST_F(ButtonFramesTest, RowPositionShowsTwoBlanksRowSlashCount) {
  TFrameDazud frame(nullptr, nullptr);
  frame.AktPozRadek(12, 240);
  EXPECT_EQ(frame.PanelPosition->text().toStdString(), "  12/240");
  frame.AktPozRadek(0, 0);
  EXPECT_EQ(frame.PanelPosition->text().toStdString(), "  0/0");
  frame.SetStatusText("hotovo");
  EXPECT_EQ(frame.PanelStatus->text().toStdString(), "hotovo");
}

// Each frame's buttons call their slots with the button as the sender; an
// empty slot shows the message where the frame says so.
TEST_F(ButtonFramesTest, ButtonsCallTheirSlotsAndEmptySlotsSaySo) {
  TFFuncNastav settings;
  settings.Actions[1] = Record("1");
  settings.Actions[24] = Record("24");
  settings.Actions[3] = Record("3");
  TFrameFbrx fbrx(nullptr, &settings, false);
  fbrx.BTZobrNesch->click();
  fbrx.BtSmazatNesch->click();
  // Moving to another page counts as an action as well: slot 3 runs with the tab bar, not a
  // button, as its sender.
  fbrx.PageControlObdobi->setCurrentIndex(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"1:BTZobrNesch", "24:BtSmazatNesch", "3:PageControlObdobi"}));
  EXPECT_EQ(fbrx.PageControlObdobi->tabData(1).toInt(), 1);
  EXPECT_EQ(dialogs().texts(), "");
  // The slot of this button was left empty, so the click ends in the message. The check just
  // before shows that the filled slots produced none.
  fbrx.BtTiskNesch->click();
  EXPECT_EQ(dialogs().texts(), "Zatím nezadáno !!!");

  dialogs().clear();
  calls.clear();
  TFFuncNastav doc_settings;
  doc_settings.Actions[2] = Record("2");
  TFrameDokladyDazud doklady(nullptr, &doc_settings);
  // Empty slots 1, 5 and 6 disable their buttons; 7 and 3 answer with the message.
  EXPECT_FALSE(doklady.BTkmenS->isEnabled());
  EXPECT_FALSE(doklady.BtZmenJm->isEnabled());
  EXPECT_FALSE(doklady.BtPrecCelUt->isEnabled());
  doklady.BitBtn2->click();
  doklady.BitBtn3->click();
  EXPECT_EQ(calls, (std::vector<std::string>{"2:BitBtn2"}));
  EXPECT_EQ(dialogs().texts(), "Zatím nezadáno !!!");

  // Without settings no click does anything and no button is disabled.
  dialogs().clear();
  TFrameRocDan bare(nullptr, nullptr, true);
  for (QPushButton* b : {bare.BTAktualizace, bare.BtNovZam}) b->click();
  TFrameDazud bare_dazud(nullptr, nullptr);
  bare_dazud.BTkmenS->click();
  bare_dazud.BtPrecCelUt->click();
  EXPECT_TRUE(bare_dazud.BTkmenS->isEnabled());
  EXPECT_TRUE(bare_dazud.BtPrecCelUt->isEnabled());
  // The third constructor argument is true here, which shows the box. isHidden is used because
  // isVisible would be false for every child of a frame that is not shown.
  EXPECT_FALSE(bare.ChbZobrZaskrtnute->isHidden());
  EXPECT_TRUE(bare.ChbZobrZaskrtnute->isChecked());
  bare.ChbZobrZaskrtnute->click();
  EXPECT_EQ(dialogs().texts(), "");
}

// The default action runs the entered button in the work-ticket frames and
// always the first one in the sick-leave frame.
TEST_F(ButtonFramesTest, DefaultActionFollowsTheEnteredButton) {
  TFFuncNastav settings;
  settings.Actions[1] = Record("show");
  settings.Actions[24] = Record("delete");
  TFrameFbrx fbrx(nullptr, &settings, false);
  Enter(fbrx.BtSmazatNesch);
  ASSERT_EQ(fbrx.LastEntered(), fbrx.BtSmazatNesch);
  // The default action is called with a null sender, yet the log names BTZobrNesch: the frame
  // passes its own button on. Entering BtSmazatNesch changed LastEntered but not this choice.
  settings.Actions[14](nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"show:BTZobrNesch"}));

  calls.clear();
  TFFuncNastav ticket;
  ticket.Actions[1] = Record("time");
  ticket.Actions[5] = Record("piece");
  TFrameKmenDazud kmen(nullptr, &ticket);
  // Before any focus event the first button already counts as entered, so the default action has a
  // target from the start.
  EXPECT_EQ(kmen.LastEntered(), kmen.BTkmenS);
  Enter(kmen.BtZmenJm);
  ticket.Actions[14](nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"piece:BtZmenJm"}));
  // Action number 6 selects BTkmenS again, without a focus event. The selected button gets purple
  // text and the one left behind returns to black.
  EXPECT_TRUE(ticket.SelectButton(0, 6));
  EXPECT_EQ(kmen.LastEntered(), kmen.BTkmenS);
  EXPECT_EQ(kmen.BTkmenS->palette().color(QPalette::ButtonText), QColor(0x80, 0x00, 0x80));
  EXPECT_EQ(kmen.BtZmenJm->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

TEST_F(ButtonFramesTest, FailedCheckAfterDeletionClosesTheEditButtons) {
  TFFuncNastav settings;
  settings.Actions[1] = Record("new");
  settings.Actions[5] = Record("edit");
  settings.Actions[6] = Record("delete");
  std::vector<int> codes;
  // The check receives code 0 for the deletion. Its false result disables all three edit buttons,
  // including the one just clicked.
  settings.Check = [&](QObject*, int code) {
    codes.push_back(code);
    return false;
  };
  TFrameDokladyDazud frame(nullptr, &settings);
  frame.BtPrecCelUt->click();
  EXPECT_EQ(calls, (std::vector<std::string>{"delete:BtPrecCelUt"}));
  EXPECT_EQ(codes, (std::vector<int>{0}));
  for (QPushButton* b : {frame.BTkmenS, frame.BtZmenJm, frame.BtPrecCelUt}) EXPECT_FALSE(b->isEnabled());
}

// A click while a handler of the frame runs is ignored; the flag comes back
// after an exception too.
TEST_F(ButtonFramesTest, GuardedFramesIgnoreClicksWhileAHandlerRuns) {
  TFFuncNastav settings;
  TFrameRocDan* frame = nullptr;
  int nested = 0;
  // The handlers need a frame that does not exist yet, as the frame takes the settings in its
  // constructor. They capture the pointer by reference and read it only when clicked, after it has
  // been set.
  settings.Actions[5] = [&](QObject*) { frame->BtFormular->click(); };
  settings.Actions[2] = [&](QObject*) { ++nested; };
  settings.Actions[1] = [](QObject*) { throw std::runtime_error("x"); };
  TFrameRocDan f(nullptr, &settings, false);
  frame = &f;
  f.Btseznam->click();
  // Btseznam ran slot 5, whose inner click on BtFormular was dropped, so slot 2 never counted. The
  // same click made later from outside brings the count to 1.
  EXPECT_EQ(nested, 0);
  EXPECT_TRUE(f.Ready());
  // The exception passes through the default action to the caller, and Ready() must still be true
  // afterwards or every later click would be ignored.
  EXPECT_THROW(settings.Actions[14](nullptr), std::runtime_error);
  EXPECT_TRUE(f.Ready());
  f.BtFormular->click();
  EXPECT_EQ(nested, 1);
  // Slot 25 missing: the show-only-checked box hides.
  EXPECT_TRUE(f.ChbZobrZaskrtnute->isHidden());
}

TEST_F(ButtonFramesTest, SickLeaveBoxesEditsAndTimer) {
  TFFuncNastav settings;
  std::vector<int> codes;
  settings.Check = [&](QObject*, int code) {
    codes.push_back(code);
    return true;
  };
  std::vector<int> modes;
  settings.CheckedOnly = [&](QObject* s, int mode) {
    // The box is disabled while its handler runs and enabled again after it, as the check
    // following the click shows.
    EXPECT_FALSE(static_cast<QCheckBox*>(s)->isEnabled());
    modes.push_back(mode);
  };
  TFrameFbrx frame(nullptr, &settings, true);
  EXPECT_FALSE(frame.ChbZobrZaskrtnute->isHidden());
  EXPECT_TRUE(frame.ChbZobrZaskrtnute->isChecked());
  // The box starts checked, so this click unchecks it and reports mode 2.
  frame.ChbZobrZaskrtnute->click();
  EXPECT_EQ(modes, (std::vector<int>{2}));
  EXPECT_TRUE(frame.ChbZobrZaskrtnute->isEnabled());
  frame.ChbAutomatickyStahovat->click();
  frame.ChbAutomatickyStahovat->setEnabled(false);  // the screen sets the state by code
  // setChecked emits no clicked signal, so a change made by code must not reach Check. The list
  // below proves it: code 1 comes from the click, 99 and 97 from the two edits, and there is no
  // fourth entry.
  frame.ChbAutomatickyStahovat->setChecked(false);
  emit frame.FilenameEditAktCSV->editingFinished();
  emit frame.FilenameEditNaslCSV->editingFinished();
  EXPECT_EQ(codes, (std::vector<int>{1, 99, 97}));
  frame.ShowStatusError("Chyba při automatickém stažení e-neschopenek.");
  EXPECT_TRUE(frame.StatusIsError());
  frame.ShowStatusText("ok");
  EXPECT_FALSE(frame.StatusIsError());
  std::vector<int> signalled;
  frame.Context.LayerOpeners<TFrameOpeners>().signal_sick_leave_downloader = [&](int mode) {
    signalled.push_back(mode);
  };
  frame.TimerAutomatenaeschDownload->start();
  // Fires the timeout at once instead of waiting for the interval. QTimer::timeout is a private
  // signal that cannot be emitted from here, hence the call by name. The direct connection makes
  // the handler finish before the next line, where mode 1 has been signalled and the timer
  // stopped.
  QMetaObject::invokeMethod(frame.TimerAutomatenaeschDownload, "timeout", Qt::DirectConnection);
  EXPECT_EQ(signalled, (std::vector<int>{1}));
  EXPECT_FALSE(frame.TimerAutomatenaeschDownload->isActive());
}

// After the month's computation the refunds no longer go to the deductions file.
TEST_F(ButtonFramesTest, AComputedMonthClosesTheRefundTransfer) {
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // Frees the DFD files even when an ASSERT leaves the test early. Being declared before run, the
  // guard is destroyed after it.
  struct FreeDfd {
    ~FreeDfd() { pel::records::FreeDfdFiles(); }
  } free_dfd;
  pel::samples::RunFixture run(pel::samples::RunOptions{.month = 11});
  run.write_period_files({});
  run.company().params().EnsurePayrollLockFiles();
  TFFuncNastav settings;
  {
    TFrameRocDan open(nullptr, &settings, false);
    EXPECT_TRUE(open.BtPrenos->isEnabled());
    EXPECT_FALSE(open.BtNovZam->isHidden());
  }
  // The second frame is built only after P023 is set, so it starts in the closed state. Just the
  // transfer button is disabled, and the update button stays usable.
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P023", "1"));
  TFrameRocDan closed(nullptr, &settings, false);
  EXPECT_FALSE(closed.BtPrenos->isEnabled());
  EXPECT_TRUE(closed.BTAktualizace->isEnabled());
}

// The archive frame: each button runs its slot, an empty one says so, the
// list's action number 7 runs the deletion and a click while a handler
// runs is ignored.
TEST_F(ButtonFramesTest, ArchiveFrameRunsItsSlotsAndTheNumberedDeletion) {
  TFFuncNastav settings;
  TFrameKmenArchiv* frame_ptr = nullptr;
  settings.Actions[1] = Record("1");
  settings.Actions[2] = [&](QObject* sender) {
    calls.push_back("2:" + (sender ? sender->objectName().toStdString() : std::string("-")));
    frame_ptr->BTkmenS->click();  // ignored while the deletion runs
  };
  TFrameKmenArchiv frame(nullptr, &settings);
  frame_ptr = &frame;
  frame.BTkmenS->click();
  frame.BtDeleteZam->click();
  // Had the click inside the deletion handler got through, a further "1:BTkmenS" would stand in
  // this list.
  EXPECT_EQ(calls, (std::vector<std::string>{"1:BTkmenS", "2:BtDeleteZam"}));
  EXPECT_EQ(dialogs().texts(), "");
  frame.BtPers->click();
  EXPECT_EQ(dialogs().texts(), "Zatím nezadáno !!!");

  calls.clear();
  // Number 7 both selects the deletion button and runs its slot, with the button as sender. Number
  // 6 below does the same for the first button's slot.
  EXPECT_TRUE(settings.RunFrameAction(0, 7));
  EXPECT_EQ(frame.LastEntered(), frame.BtDeleteZam);
  EXPECT_EQ(calls, (std::vector<std::string>{"2:BtDeleteZam"}));
  calls.clear();
  EXPECT_TRUE(settings.RunFrameAction(0, 6));
  EXPECT_EQ(calls, (std::vector<std::string>{"1:BTkmenS"}));
}
