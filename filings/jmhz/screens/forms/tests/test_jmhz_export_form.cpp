// The section dialog of the JMHZ export, offscreen: the boxes as the
// export offers them (the correction's locks), what comes back after
// "Pokračovat", a cancel and Escape, and the run's one dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "filings/jmhz/screens/forms/JmhzExportForm.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::jmhz::screens {
namespace {

// Drives the modal section dialog from inside its own event loop and compares what the boxes
// showed with what came back. Ask queues a callback, opens the dialog, notes each box's tick, lock
// and the caption in Seen, then lets the test's action close it. The four positions in Seen run in
// the same order as the four values of TJmhzSections, so the expected arrays and the returned
// sections can be read side by side.
struct Seen {
  bool checked[4] = {};
  bool enabled[4] = {};
  QString caption;
};

// Runs the dialog; `act` sees it while it is open and closes it.
bool Ask(int code, const std::string& caption, TJmhzSections& s, Seen& seen,
         const std::function<void(TJMHZExportForm*)>& act) {
  (void)qt_test_app();
  // Queued before the blocking call below, the callback runs once the dialog's event loop turns.
  // The action must close the dialog, or AskJmhzExportSections does not return.
  QTimer::singleShot(0, [&] {
    TJMHZExportForm* f = JmhzExportForm();
    const QCheckBox* boxes[4] = {f->findChild<QCheckBox*>("ChBPVPOJ"), f->findChild<QCheckBox*>("CHBSouhrn"),
                                 f->findChild<QCheckBox*>("ChbFormZamest"), f->findChild<QCheckBox*>("CHBRZD")};
    for (int i = 0; i < 4; ++i) {
      seen.checked[i] = boxes[i]->isChecked();
      seen.enabled[i] = boxes[i]->isEnabled();
    }
    seen.caption = f->windowTitle();
    act(f);
  });
  return AskJmhzExportSections(code, caption, s);
}

TEST(JmhzExportForm, TheBoxesShowTheOfferedStatesAndComeBackAsTheUserLeftThem) {
  TJmhzSections s{kSectionFreeOff, kSectionFreeOff, kSectionFreeOn, kSectionLockedOff};
  Seen seen;
  const bool ok = Ask(2, kJmhzChosenRows, s, seen, [](TJMHZExportForm* f) {
    f->findChild<QCheckBox*>("ChBPVPOJ")->setChecked(true);
    QTest::mouseClick(f->findChild<QPushButton*>("BtZobraz"), Qt::LeftButton);
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(seen.caption, QString::fromUtf8("(vybrané položky)"));
  const bool checked[4] = {false, false, true, false};
  const bool enabled[4] = {true, true, true, false};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seen.checked[i], checked[i]) << i;
    EXPECT_EQ(seen.enabled[i], enabled[i]) << i;
  }
  // The first 1 is the user's tick and the third is the offered state left alone; the locked box
  // comes back as 0.
  EXPECT_EQ(s, (TJmhzSections{1, 0, 1, 0}));
}

// Code 14 overrides the offered states: the third box is offered free and off, yet shows ticked
// and locked.
TEST(JmhzExportForm, TheCorrectionLocksItsBoxesAndACancelOrEscapeSaysNo) {
  TJmhzSections s{kSectionFreeOff, kSectionFreeOff, kSectionFreeOff, kSectionFreeOn};
  Seen seen;
  const bool ok = Ask(14, kJmhzCorrectionCaption, s, seen, [](TJMHZExportForm* f) {
    QTest::mouseClick(f->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
  });
  EXPECT_FALSE(ok);
  const bool checked[4] = {false, false, true, true};
  const bool enabled[4] = {false, false, false, true};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seen.checked[i], checked[i]) << i;
    EXPECT_EQ(seen.enabled[i], enabled[i]) << i;
  }
  EXPECT_EQ(s, (TJmhzSections{0, 0, 1, 1})) << "the boxes come back also after a cancel";

  // The same dialog was just left with three locked boxes, so this second use shows that no lock
  // is carried over.
  TJmhzSections again;
  EXPECT_FALSE(Ask(0, "", again, seen, [](TJMHZExportForm* f) { QTest::keyClick(f, Qt::Key_Escape); }));
  EXPECT_EQ(again, (TJmhzSections{1, 1, 1, 1}));
  EXPECT_TRUE(seen.enabled[0]) << "each use sets every box anew";
}

TEST(JmhzExportForm, SetCheckStateIgnoresUnknownStatesAndTheDialogIsKept) {
  (void)qt_test_app();
  TJMHZExportForm* f = JmhzExportForm();
  EXPECT_EQ(f, JmhzExportForm());
  EXPECT_EQ(f->size(), QSize(445, 213));
  QCheckBox* box = f->ChBPVPOJ;
  TJMHZExportForm::SetCheckState(box, kSectionLockedOn);
  // Neither 7 nor -1 is a known state, so the box must stay ticked and locked as the call before
  // left it.
  TJMHZExportForm::SetCheckState(box, 7);
  TJMHZExportForm::SetCheckState(box, -1);
  EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(box->isEnabled());
  EXPECT_EQ(f->findChild<QPushButton*>("BtZobraz")->text(), QString::fromUtf8("Pokračovat"));
  EXPECT_EQ(f->findChild<QPushButton*>("CancelBtn")->text(), QString::fromUtf8("Přerušit"));
}

}  // namespace
}  // namespace pel::filings::jmhz::screens
