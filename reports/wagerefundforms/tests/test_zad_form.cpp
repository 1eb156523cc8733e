// The window of the wage-refund request's data over the period's
// MZ_PZAD.TAB: what it shows, the account's visibility with the transfer
// box, the save and its failure, the question on closing with changes, and
// report 213 opening it through the report dispatcher.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/wagerefund/RefundRequestRun.h"
#include "reports/wagerefundforms/U_ZADForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"
#include "worktickets/settings/refund_survey.h"

namespace pel::reports {
namespace {

using platform::Answer;

// Checks the wage-refund window against a settings file on disk, with its dialogs recorded and
// answered from a queue. The usual path is that Store writes a request at path, Stored reads it
// back, a TZADForm is built over that record and a target file, and the checks compare widgets,
// recorded dialogs and the file read afresh. SetUp prepares the Qt application before the base
// fixture and takes path after it. TearDown removes the form and the report units that the
// dispatcher test installs, before the base fixture goes, so that they do not reach the next test.
class ZADForm : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    qt_test_app();
    ReportCompanyTest::SetUp();
    path = base::StartParams().GetPzadTablePath();
  }
  void TearDown() override {
    (void)SetWageRefundForm({});
    reportengine::dispatch::ClearReportUnits();
    ReportCompanyTest::TearDown();
  }

  // ASSERT_EQ needs a void function, and on failure it leaves just this helper, not the calling
  // test, which then carries on with whatever the file holds.
  void Store(const std::string& account, bool transfer, const std::string& attachments) {
    worktickets::TZAD r;
    r.SetAccountNumber(account);
    r.SetByBankTransfer(transfer);
    r.SetAttachments(attachments);
    ASSERT_EQ(r.Save(path), 1);
  }
  // Returns a value, so the check has to be an EXPECT; a failed read is reported and the record
  // still goes back to the caller.
  worktickets::TZAD Stored() {
    worktickets::TZAD r;
    EXPECT_EQ(r.Load(path), worktickets::kSettingsRead);
    return r;
  }

  std::string path;
};

TEST_F(ZADForm, ShowsTheRecordAndTheAccountOnlyForATransfer) {
  const struct {
    const char* what;
    bool transfer;
    const char* attachments;
    int shown;
  } cases[] = {
      {"to the account", true, "2", 2},
      {"by postal order", false, "12", 12},
      {"attachments not a number", true, "x", 0},
      {"no attachments", false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The account goes in with two leading spaces and is expected in the field without them. The
    // attachments are text in the record and a number in the window: "12" gives 12, while "x" and
    // the empty text give 0.
    Store("  123456789/0800", c.transfer, c.attachments);
    worktickets::TZAD r = Stored();
    TZADForm f(r, path);
    f.ShowRecord();
    // A child widget counts as visible only once its window is shown, so the isVisible check below
    // needs this first.
    f.show();
    EXPECT_EQ(f.windowTitle().toStdString(), kWageRefundFormCaption);
    EXPECT_EQ(f.findChild<QLineEdit*>("LECisloUctu")->text(), "123456789/0800");
    EXPECT_EQ(f.findChild<QCheckBox*>("ChbBankovnimPrevodem")->isChecked(), c.transfer);
    EXPECT_EQ(f.findChild<QSpinBox*>("DFDPocetPriloh")->value(), c.shown);
    EXPECT_EQ(f.findChild<QLineEdit*>("LECisloUctu")->isVisible(), c.transfer);
    EXPECT_EQ(f.findChild<QLabel*>("LBCislouctu")->text().toStdString(),
              c.transfer ? kWageRefundToAccount : kWageRefundByPostalOrder);
    // Filling the widgets must not count as a change: saving stays disabled and closing asks
    // nothing.
    EXPECT_FALSE(f.findChild<QAction*>("MnUlozit")->isEnabled());
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  }
}

TEST_F(ZADForm, UntickingHidesTheAccountAndTheSaveKeepsIt) {
  Store("123456789/0800", true, "1");
  worktickets::TZAD r = Stored();
  TZADForm f(r, path);
  f.ShowRecord();
  f.show();
  f.ChbBankovnimPrevodem->setChecked(false);
  EXPECT_FALSE(f.LECisloUctu->isVisible());
  EXPECT_EQ(f.LBCislouctu->text().toStdString(), kWageRefundByPostalOrder);
  ASSERT_TRUE(f.MnUlozit->isEnabled());
  f.DFDPocetPriloh->setValue(4);
  f.MnUlozit->trigger();
  EXPECT_FALSE(f.MnUlozit->isEnabled());
  // Read from the file and not from r, so the checks cover what was really written; the account
  // must survive although its field is hidden.
  const worktickets::TZAD saved = Stored();
  EXPECT_FALSE(saved.ByBankTransfer());
  EXPECT_EQ(saved.AccountNumber(), "123456789/0800");
  EXPECT_EQ(saved.Attachments(), "4");

  f.ChbBankovnimPrevodem->setChecked(true);
  EXPECT_TRUE(f.LECisloUctu->isVisible());
  EXPECT_EQ(f.LBCislouctu->text().toStdString(), kWageRefundToAccount);
  f.LECisloUctu->setText("  2000123456/2010  ");
  EXPECT_TRUE(f.Save());
  EXPECT_EQ(Stored().AccountNumber(), "2000123456/2010");
  EXPECT_TRUE(Stored().ByBankTransfer());
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

TEST_F(ZADForm, ClosingWithChangesAsksAndAFailedSaveKeepsTheFormOpen) {
  const struct {
    const char* what;
    Answer answer;
    bool writable;
    bool closes;
    const char* stored;  // the account in the file afterwards
  } cases[] = {
      {"cancel", Answer::Cancel, true, false, "111/0100"},
      {"no", Answer::No, true, true, "111/0100"},
      {"yes", Answer::Yes, true, true, "222/0300"},
      {"yes, the file cannot be written", Answer::Yes, false, false, "111/0100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Texts left from the previous case would satisfy saw. The file is written anew for a like
    // reason: the third case leaves 222/0300 where the fourth starts from 111/0100.
    dialogs->clear();
    Store("111/0100", true, "1");
    worktickets::TZAD r = Stored();
    // A folder in the file's place cannot be written over.
    const std::string target = c.writable ? path : path + ".dir";
    if (!c.writable) std::filesystem::create_directories(target);
    TZADForm f(r, target);
    f.ShowRecord();
    f.show();
    f.LECisloUctu->setText("222/0300");
    // Queued before close, because the question comes up while close is running.
    dialogs->queue_answer(c.answer);
    EXPECT_EQ(f.close(), c.closes);
    EXPECT_TRUE(dialogs->saw(kWageRefundAskSave)) << dialogs->texts();
    EXPECT_EQ(dialogs->saw(kWageRefundSaveFailed), !c.writable) << dialogs->texts();
    // Saving stays enabled as long as changes are unwritten: after Cancel, after No and after the
    // failed save. The successful Yes is the one case that turns it off.
    EXPECT_EQ(f.MnUlozit->isEnabled(), !c.closes || c.answer == Answer::No);
    EXPECT_EQ(Stored().AccountNumber(), c.stored);
    // Cancel and the failed save leave the form open with its changes, so it asks once more and No
    // lets it go.
    if (f.isVisible()) {
      dialogs->queue_answer(Answer::No);
      EXPECT_TRUE(f.close());
    }
  }
}

TEST_F(ZADForm, Report213OpensTheWindowOverTheStoredRequest) {
  Store("123456789/0800", true, "2");
  RegisterWageRefundReportUnits();
  InstallWageRefundForm();
  bool looked = false;
  // DispatchReport does not return until the modal window closes, so the checks are queued
  // beforehand and run from that window's event loop. A failed ASSERT leaves just the lambda;
  // looked then stays false and the check after the dispatch fails too.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TZADForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    looked = true;
    EXPECT_EQ(form->LECisloUctu->text(), "123456789/0800");
    EXPECT_EQ(form->DFDPocetPriloh->value(), 2);
    form->DFDPocetPriloh->setValue(3);
    form->MnUlozit->trigger();
    // Escape in a field closes; nothing is left to ask about.
    QTest::keyClick(form->LECisloUctu, Qt::Key_Escape);
  });
  reportengine::dispatch::DispatchReport(213, -1);
  EXPECT_TRUE(looked);
  EXPECT_EQ(Stored().Attachments(), "3");
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

}  // namespace
}  // namespace pel::reports
