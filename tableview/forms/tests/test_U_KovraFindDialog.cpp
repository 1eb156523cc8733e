/*
 * Drives the find dialog as a user would, by typing, clicking and pressing keys, and checks what
 * reaches the search callback and what the dialog shows. ShowKovraFindDialog creates the window,
 * or brings back the one its pointer already holds, and supplies the search. Messages go to a
 * recording host, so no real message box waits for an answer.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tableview/forms/U_KovraFindDialog.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::tableview;

namespace {
// One recorded search: the text and the four flags in the order the callback receives them.
struct Call {
  std::string text;
  bool upward, case_sensitive, fourth, repeat;
};
}  // namespace

TEST(TFindKovraDialog, WithoutASearchMethodItRefusesEveryTime) {
  App();
  // The guard owns the host; this raw pointer only reads the recorded messages while the guard
  // lives.
  auto* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost guard{std::unique_ptr<platform::DialogHost>(host)};
  TFindKovraDialog d;
  int calls = 0;
  // Would count and accept a search, but both clicks below must end in the refusal message,
  // leaving calls at 0.
  d.SearchMethod = [&](const std::string&, bool, bool, bool, bool) { return ++calls > 0; };
  d.show();
  d.EdHledanyText->setText("Novák");
  d.BitBtnHledat->click();
  d.BitBtnHledat->click();
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(host->entries().size(), 2u);
  EXPECT_EQ(host->entries()[0].message.text, "Neni povoleno obecné vyhledávání ");
  EXPECT_TRUE(d.Zprava->text().isEmpty());
}

TEST(TFindKovraDialog, PassesTheOptionsAndShowsAMiss) {
  App();
  TFindKovraDialog* d = nullptr;
  std::vector<Call> calls;
  ShowKovraFindDialog(d, nullptr, [&](const std::string& t, bool u, bool c, bool f, bool r) {
    calls.push_back({t, u, c, f, r});
    // One text counts as found; for others the false result makes the dialog show its miss
    // message.
    return t == "Novák";
  });
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  // The opening form hid the options: the search still passes them as set.
  d->GBSmer->hide();
  d->XUpCase->hide();
  d->EdHledanyText->setText("Nikdo");
  QTest::keyClick(d->EdHledanyText, Qt::Key_Return);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "Nikdo");
  EXPECT_FALSE(calls[0].upward);
  EXPECT_FALSE(calls[0].case_sensitive);
  // The test has set neither of the last two flags, so both are on by the dialog's own defaults;
  // unticking ChbDokola later turns off the last one.
  EXPECT_TRUE(calls[0].fourth);
  EXPECT_TRUE(calls[0].repeat);
  EXPECT_EQ(d->Zprava->text(), QString::fromUtf8("Hledaný text nenalezen."));
  QTest::keyClick(d->EdHledanyText, Qt::Key_A);  // any key clears the message
  EXPECT_TRUE(d->Zprava->text().isEmpty());

  d->CHNahoru->setChecked(true);
  d->XUpCase->setChecked(true);
  d->ChbDokola->setChecked(false);
  d->EdHledanyText->setText("Novák");
  d->BitBtnHledat->click();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].upward);
  EXPECT_TRUE(calls[1].case_sensitive);
  EXPECT_FALSE(calls[1].repeat);
  EXPECT_TRUE(d->Zprava->text().isEmpty());

  // "Zrušit" only hides it; asked again, the same window comes back with
  // the last text.
  d->BitBtnZrusit->click();
  EXPECT_FALSE(d->isVisible());
  TFindKovraDialog* again = d;
  ShowKovraFindDialog(again, nullptr, {});
  EXPECT_EQ(again, d);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->EdHledanyText->text(), QString::fromUtf8("Novák"));
  QTest::keyClick(d, Qt::Key_Escape);
  EXPECT_FALSE(d->isVisible());
  // Cancel and Escape hide the window without deleting it, so the test has to free it.
  delete d;
}

TEST(TFindKovraDialog, EventsReachTheOpener) {
  App();
  TFindKovraDialog d;
  std::vector<std::string> seen;
  d.OnSynShow = [&](TFindKovraDialog&) { seen.push_back("show"); };
  d.OnSynHide = [&](TFindKovraDialog&) { seen.push_back("hide"); };
  d.OnSynClose = [&](TFindKovraDialog&) { seen.push_back("close"); };
  d.show();
  d.Zprava->setText("x");
  d.close();
  EXPECT_TRUE(d.Zprava->text().isEmpty());
  // Closing reports close before hide, and has also emptied the message set above.
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "close", "hide"}));
}
