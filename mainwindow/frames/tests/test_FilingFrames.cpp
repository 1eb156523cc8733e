// The frame of the monthly employer reports and the frame of an employee's
// deductions order, driven through the handler table by objectName.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mainwindow/frames/ButtonFrames.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/GridFrameFactory.h"
#include "samples/run_fixture.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::mainwindow;

namespace {

class FilingFramesTest : public ::testing::Test {
 protected:
  void SetUp() override { qt_test_app(); }
  // One test sets P023 in the company parameters, which would otherwise carry over to the next
  // test.
  void TearDown() override { pel::params::ResetCompanyParams(); }
  platform::RecordingDialogHost& dialogs() {
    // Valid only while host_ has the recording host installed, which is the case for the whole
    // life of the fixture.
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  // Builds a handler that appends its label and the sender's objectName to calls, for example
  // "5:BtNacistNove". It holds a pointer to the fixture, so it is usable only within the test.
  TFFuncNastav::TAction Record(std::string what) {
    return [this, what](QObject* sender) {
      calls.push_back(what + (sender ? ":" + sender->objectName().toStdString() : std::string()));
    };
  }
  // Looks a child up at any depth by type and objectName. The result is null when either does not
  // match, so callers that use it unchecked rely on the name being right.
  template <class T>
  static T* Named(QWidget& frame, const char* name) {
    return frame.findChild<T*>(QString::fromLatin1(name));
  }
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(FilingFramesTest, TheReportFrameShowsItsQueriesAndCallsTheirSlots) {
  TFFuncNastav settings;
  // Each slot logs its own number, so a button wired to the wrong slot shows up as a wrong prefix
  // in calls.
  for (const int slot : {1, 3, 5, 7, 8, 9, 16}) settings.Actions[static_cast<std::size_t>(slot)] = Record(std::to_string(slot));
  TFrameJMHZ frame(nullptr, &settings, false);
  struct Control {
    const char* name;
    const char* text;
    bool hidden;
    const char* call;  // what a click records; "" for a control that is not clicked
  };
  const std::vector<Control> controls{
      {"BtNacistNove", "Poslat dotaz na stav JMHZ dle guid podání", false, "5:BtNacistNove"},
      {"BtImportNesch", "Poslat dotaz na stav JMHZ v měsíci            ", false, "8:BtImportNesch"},
      {"BtUkonceni", "Změnit typ formulářů a podání (R,O,S)", false, "7:BtUkonceni"},
      {"BtDotazVrep", "Změnit GUID formulářů/podání", false, "16:BtDotazVrep"},
      {"BtTabNotif", "Zobrazit výsledky dotazů", false, "9:BtTabNotif"},
      {"BTZobrNesch", "Zobrazit eNeschopenku", true, "1:BTZobrNesch"},
      {"BtSmazatNesch", "Poslat stornování celého podání", true, ""},
      {"BtTiskNesch", "Tisk eNeschopenky", true, ""},
      {"BtStono", "Stornování/ Zrušení storna", true, ""},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    auto* b = Named<QPushButton>(frame, c.name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text().toStdString(), c.text);
    EXPECT_EQ(b->isHidden(), c.hidden);
    if (*c.call == 0) continue;
    calls.clear();
    // click() needs an enabled button, not a visible one, so the hidden BTZobrNesch still runs
    // slot 1. Rows with an empty call text were skipped above.
    b->click();
    EXPECT_EQ(calls, std::vector<std::string>{c.call});
  }
  EXPECT_EQ(Named<QPushButton>(frame, "BtDotazVrep")->toolTip().toStdString(), "Změnit GUID formulářů/podání");
  EXPECT_EQ(Named<QLabel>(frame, "Label1")->text().toStdString(), "Datum přijetí poslední odpovědi :");
  for (const char* hidden : {"PageControlObdobi", "ChbAutomatickyStahovat", "FilenameEditAktCSV"})
    EXPECT_TRUE(Named<QWidget>(frame, hidden)->isHidden()) << hidden;
  // The pages of the notices, with their tags; a change calls slot 3.
  auto* pages = Named<QTabBar>(frame, "PageControlObdobi");
  // An ASSERT, because the tab texts and tags read below make sense only with three pages.
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->tabText(1).toStdString(), "Nutno opravit");
  // The tag of a page is not its index: page 0 carries 3, page 1 carries 1 and page 2 carries 2.
  EXPECT_EQ((std::vector<int>{pages->tabData(0).toInt(), pages->tabData(1).toInt(), pages->tabData(2).toInt()}),
            (std::vector<int>{3, 1, 2}));
  calls.clear();
  // QTabBar reports only a real change of page, so the test moves to an index other than the
  // current one.
  pages->setCurrentIndex(2);
  EXPECT_EQ(calls, std::vector<std::string>{"3:PageControlObdobi"});
  // Slot 25 is empty: no checked-rows box.
  EXPECT_TRUE(frame.ChbZobrZaskrtnute->isHidden());
  // Every control used above had a filled slot, so no message may have appeared.
  EXPECT_EQ(dialogs().texts(), "");
}

TEST_F(FilingFramesTest, TheReportFramesDefaultActionIsAlwaysSlot1) {
  TFFuncNastav settings;
  settings.Actions[1] = Record("1");
  settings.Actions[5] = Record("5");
  TFrameJMHZ frame(nullptr, &settings, false);
  // Entering another button does not move the default action.
  frame.BtNacistNove->setFocus();
  QFocusEvent in(QEvent::FocusIn);
  // setFocus alone does not deliver a focus event in a window that is not shown, so the event is
  // also sent by hand. Slot 1 must still run below, and a "5:" entry would mean that the default
  // had followed the focus.
  QApplication::sendEvent(frame.BtNacistNove, &in);
  EXPECT_TRUE(settings.RunFrameAction(0, 6));
  EXPECT_EQ(calls, std::vector<std::string>{"1:BTZobrNesch"});
}

TEST_F(FilingFramesTest, WhileAQueryRunsThePagesAreIgnoredButTheFileNamesAreNot) {
  TFFuncNastav settings;
  // Set after the frame is built, since the frame needs the settings first. The handler of slot 5
  // reads the pointer only at the click.
  TFrameJMHZ* frame = nullptr;
  std::vector<int> codes;
  settings.Check = [&](QObject*, int code) {
    codes.push_back(code);
    return true;
  };
  settings.Actions[3] = Record("3");
  settings.Actions[5] = [&](QObject*) {
    // Runs inside the handler of slot 5, while the frame is busy. The page change is dropped
    // although slot 3 has a recorder, but the file name edit still reports code 99.
    frame->PageControlObdobi->setCurrentIndex(1);
    emit frame->FilenameEditAktCSV->editingFinished();
  };
  TFrameJMHZ f(nullptr, &settings, false);
  frame = &f;
  f.BtNacistNove->click();
  EXPECT_EQ(calls, std::vector<std::string>{});
  EXPECT_EQ(codes, std::vector<int>{99});
}

TEST_F(FilingFramesTest, ConfirmingTheOrderDisablesItUntilTheRowsMoveAgain) {
  TFFuncNastav settings;
  std::vector<std::string> hooks;
  settings.Actions[2] = Record("2");
  // Captured by reference, so the same handler succeeds on the first confirmation and throws on
  // the second.
  bool fail = false;
  settings.Actions[1] = [&](QObject* s) {
    if (fail) throw std::runtime_error("soubor je zamčen");
    // Makes a recorder and calls it at once. When fail is set the throw comes first and nothing is
    // logged.
    Record("1")(s);
  };
  TFrameSrazKmen frame(nullptr, &settings);
  frame.BeforeAction = [&] {
    hooks.push_back("before");
    return true;
  };
  frame.AfterAction = [&] { hooks.push_back("after"); };
  frame.BtPosunRadkuNahoru->click();
  frame.BTSavePoradi->click();
  EXPECT_EQ(calls, (std::vector<std::string>{"2:BtPosunRadkuNahoru", "1:BTSavePoradi"}));
  // The hooks enclose each action separately, giving two pairs for the move and the confirmation.
  EXPECT_EQ(hooks, (std::vector<std::string>{"before", "after", "before", "after"}));
  // A confirmation that succeeds disables its own button. ZmenenoTrideni, the notice that the
  // order changed, enables it again.
  EXPECT_FALSE(frame.BTSavePoradi->isEnabled());
  frame.ZmenenoTrideni();
  EXPECT_TRUE(frame.BTSavePoradi->isEnabled());
  // A failing confirmation says why and keeps the button.
  fail = true;
  frame.BTSavePoradi->click();
  // The frame catches the exception of a confirmation and appends its text to a fixed beginning,
  // so click() returns normally. A move behaves differently: its exception reaches the caller, as
  // the next test shows.
  EXPECT_EQ(dialogs().texts(), "Chyba zobrazení tabulky soubor je zamčen");
  EXPECT_TRUE(frame.BTSavePoradi->isEnabled());
  // The move down has no handler; the frame has no default action.
  dialogs().clear();
  frame.BtPosunRadkuDolu->click();
  EXPECT_EQ(dialogs().texts(), "Zatím nezadáno !!!");
  // The constructor left slot 14 empty, so there is no default action to call.
  EXPECT_FALSE(settings.Actions[14]);
  EXPECT_EQ(Named<QPushButton>(frame, "BtPosunRadkuDolu")->text().toStdString(), "    Posun řádku se srážkou dolů");
}

TEST_F(FilingFramesTest, AMoveThatFailsStillRunsTheAfterHook) {
  TFFuncNastav settings;
  settings.Actions[5] = [](QObject*) { throw std::runtime_error("x"); };
  TFrameSrazKmen frame(nullptr, &settings);
  int after = 0;
  frame.BeforeAction = [] { return true; };
  frame.AfterAction = [&] { ++after; };
  // The exception leaves click(), but the after hook has run exactly once and the frame is ready
  // for the next click. Without that, one failed move would block the frame.
  EXPECT_THROW(frame.BtPosunRadkuDolu->click(), std::runtime_error);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(frame.Ready());
}

TEST_F(FilingFramesTest, InStateOutTheDeductionsFrameShowsNoButtons) {
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // Releases the DFD files on every way out, including a failed ASSERT. It is declared before run
  // and so is destroyed after it.
  struct FreeDfd {
    ~FreeDfd() { pel::records::FreeDfdFiles(); }
  } free_dfd;
  pel::samples::RunFixture run(pel::samples::RunOptions{.month = 11});
  run.write_period_files({});
  run.company().params().EnsurePayrollLockFiles();
  TFFuncNastav settings;
  {
    // The first frame lives in its own block and is built before P023 changes, which gives the
    // visible case to compare with.
    TFrameSrazKmen in(nullptr, &settings);
    EXPECT_FALSE(in.BTSavePoradi->isHidden());
  }
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P023", "1"));
  TFrameSrazKmen out(nullptr, &settings);
  // The state is set before this frame is constructed, and all three buttons must then be hidden,
  // not just disabled.
  for (QPushButton* b : {out.BtPosunRadkuNahoru, out.BtPosunRadkuDolu, out.BTSavePoradi})
    EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
}

TEST_F(FilingFramesTest, TheGridFormBuildsBothFramesByTheirNames) {
  RegisterButtonFrames();
  // The factory is a single shared instance, so the registration has to be undone even when an
  // ASSERT ends the test early.
  struct Unregister {
    ~Unregister() { UnregisterButtonFrames(); }
  } unregister;
  TFFuncNastav settings;
  settings.Actions[1] = Record("1");
  for (const char* name : {"TFrameJMHZ", "TFrameSrazKmen"}) {
    SCOPED_TRACE(name);
    // Find gives a pointer to the builder, or null for a name that is not registered. The ASSERT
    // stops the test before a null is dereferenced.
    const auto* build = pel::tableview::TGridFrameFactory::Instance().Find(name);
    ASSERT_NE(build, nullptr);
    pel::tableview::TFrameRequest request;
    request.frame = name;
    request.settings = &settings;
    // The builder returns a raw pointer. The unique_ptr deletes the frame at the end of each pass,
    // before the next one is built on the same settings.
    std::unique_ptr<QWidget> frame((*build)(request));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->objectName().toStdString(), name);
    // The cast gives null for TFrameJMHZ, so the order button is checked only on the deductions
    // frame.
    if (auto* order = dynamic_cast<TFrameSrazKmen*>(frame.get())) {
      // Nothing to confirm before the rows have moved.
      EXPECT_FALSE(order->BTSavePoradi->isEnabled());
      order->ZmenenoTrideni();
      EXPECT_TRUE(order->BTSavePoradi->isEnabled());
    }
  }
}
