// The wage-item dialog of the labour-cost statement: its boxes by name,
// the defaults it restores, and its answers through the installed hook.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "reports/statements/Unp4ItemSelection.h"
#include "reports/statementforms/PolOdmenyVyb.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports {
namespace {

// The tests need the application object before the first widget is made. The installed hook would
// outlive a test body, so it is emptied after each test.
class Unp4ItemDialog : public ::testing::Test {
 protected:
  void SetUp() override { qt_test_app(); }
  void TearDown() override { (void)SetUnp4ItemDialog({}); }

  // Runs `act` on the dialog once it is shown modally.
  static void WhenShown(const std::function<void(TVybPolOdmenForm&)>& act) {
    // exec() blocks its caller, so the action must be queued before AskUnp4ItemTexts is called;
    // the zero timer then fires in the dialog's own event loop. act is captured by copy because
    // WhenShown has returned by that time.
    QTimer::singleShot(0, [act] {
      // The visibility test passes over dialogs that exist but are hidden, as the kept one is
      // between calls.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TVybPolOdmenForm*>(w); f && f->isVisible()) act(*f);
    });
  }
};

TEST_F(Unp4ItemDialog, BoxesByNameAndTheDefaultsItRestores) {
  TVybPolOdmenForm form;
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Výběr Rozdělení odměn pro A104 ÚNP 4-01"));
  for (const char* name : {"EdPolozky1", "ed03", "Ed04", "Ed05", "Ed06", "Ed07", "ed08", "ed09", "Ed10", "ed11",
                           "EdPolozky2", "Ed14", "Ed15", "Ed16", "Ed17", "EdDC"})
    EXPECT_NE(form.findChild<QLineEdit*>(QString::fromLatin1(name)), nullptr) << name;
  auto* restore = form.findChild<QPushButton*>(QStringLiteral("BtnObnov"));
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(restore->text(), QString::fromUtf8("Obnovit původní"));
  EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->text(), QString::fromUtf8("Přerušit"));
  EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BtZobraz"))->text(), QString::fromUtf8("Pokračovat"));

  TUnp4ItemTexts empty;
  // Emptying the boxes first shows that the texts compared below come from the click.
  form.SetTexts(empty);
  EXPECT_TRUE(form.findChild<QLineEdit*>(QStringLiteral("Ed04"))->text().isEmpty());
  QTest::mouseClick(restore, Qt::LeftButton);
  // Texts returns an entry for every box, so equality also requires a default for every suffix.
  EXPECT_EQ(form.Texts(), DefaultUnp4ItemTexts());
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Ed04"))->text(), QStringLiteral("30..38,41..47,48,49,66,68,70"));
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("EdPolozky2"))->text(), QStringLiteral("50,52..57,80,81"));
}

// "Pokračovat" hands the edited texts back; "Přerušit" and Esc leave the
// texts as they were and answer no.
TEST_F(Unp4ItemDialog, ContinueCancelAndEscape) {
  InstallUnp4ItemDialog();
  TUnp4ItemTexts texts = DefaultUnp4ItemTexts();
  WhenShown([](TVybPolOdmenForm& f) {
    f.findChild<QLineEdit*>(QStringLiteral("Ed06"))->setText(QStringLiteral("47,49"));
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("BtZobraz")), Qt::LeftButton);
  });
  ASSERT_TRUE(AskUnp4ItemTexts(texts));
  EXPECT_EQ(texts.at("Ed06"), "47,49");
  // A box that was not touched comes back with the text it was filled with.
  EXPECT_EQ(texts.at("Ed04"), "30..38,41..47,48,49,66,68,70");

  WhenShown([](TVybPolOdmenForm& f) {
    f.findChild<QLineEdit*>(QStringLiteral("Ed06"))->setText(QStringLiteral("1"));
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CancelBtn")), Qt::LeftButton);
  });
  EXPECT_FALSE(AskUnp4ItemTexts(texts));
  // The 1 typed before the cancel is dropped: texts still holds the 47,49 accepted in the first
  // run.
  EXPECT_EQ(texts.at("Ed06"), "47,49");

  // The key goes to the dialog itself, where QDialog turns Escape into reject(), so no button
  // takes part.
  WhenShown([](TVybPolOdmenForm& f) { QTest::keyClick(&f, Qt::Key_Escape); });
  EXPECT_FALSE(AskUnp4ItemTexts(texts));
}

}  // namespace
}  // namespace pel::reports
