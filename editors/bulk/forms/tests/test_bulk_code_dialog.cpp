// The bulk code dialogs driven offscreen through their named controls.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "editors/bulk/forms/BulkCodeDialogs.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::bulk {
namespace {

// Clicks and types into the child widgets of TBulkCodeDialog, found by object name, and reads the
// outcome from isVisible(), result(), OldValue() and NewValue(). The fixture constructor first
// makes sure the Qt application exists, then installs a recording dialog host, so a message raised
// by a dialog lands in a list that the test can query. scoped_ owns that host and host_ is a
// borrowed pointer, valid as long as scoped_ lives. Both must be in place before a test builds its
// dialog.
class BulkCodeDialogTest : public ::testing::Test {
 protected:
  BulkCodeDialogTest() {
    (void)qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move below, which leaves h empty.
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

// The tests choose by list index, so the order counts: index 2 is code 205 and index 3 is the
// unset code 99.
const std::vector<TBulkCodeLine> kInsurers{{111, "VZP"}, {201, "VoZP"}, {205, "ČPZP"}, {99, "nenastaveno"}};

TEST_F(BulkCodeDialogTest, InsurerDialogRefusesUnsetAndEqualAndClosesOnAValidChoice) {
  TBulkCodeDialog d(TBulkDialog::HealthInsurer, kInsurers);
  d.show();
  auto* old_list = d.findChild<QComboBox*>("cbx_PuvZdrPoj");
  auto* new_list = d.findChild<QComboBox*>("cbx_NovyZdrPoj");
  ASSERT_TRUE(old_list && new_list && d.findChild<QPushButton*>("b_PuvZdrPoj") && d.findChild<QPushButton*>("b_NovyZdrPoj"));
  EXPECT_EQ(old_list->currentText(), QString::fromUtf8("111...VZP"));

  // Nothing has been chosen yet, so both lists stand on their first line and 111 is compared with
  // 111.
  QTest::mouseClick(d.findChild<QPushButton*>("b_OKVsem"), Qt::LeftButton);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(host_->saw("Původní kód a nový kód se rovnají..."));

  new_list->setCurrentIndex(3);
  QTest::mouseClick(d.findChild<QPushButton*>("b_OKVybranym"), Qt::LeftButton);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(host_->saw("Nový kód nesmí být nenastaven"));

  new_list->setCurrentIndex(2);
  QTest::mouseClick(d.findChild<QPushButton*>("b_OKVybranym"), Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), kResultSelected);
  EXPECT_EQ(d.OldValue(), 111);
  EXPECT_EQ(d.NewValue(), 205);
}

TEST_F(BulkCodeDialogTest, StornoClosesWithoutChecksAndThePickerMovesTheList) {
  int asked_kind = 0;
  TBulkCodeDialog d(TBulkDialog::OutputCode, {{3, "KB"}, {7, "CS"}, {7, "CS2"}, {9, "RB"}},
                    [&](int kind, int current) -> std::optional<int> {
                      asked_kind = kind;
                      return current == 3 ? 7 : 42;
                    });
  d.show();
  auto* new_list = d.findChild<QComboBox*>("cbx_NovyKodVystup");
  QTest::mouseClick(d.findChild<QPushButton*>("b_NovyKodVyst"), Qt::LeftButton);
  EXPECT_EQ(asked_kind, 9);
  EXPECT_EQ(new_list->currentIndex(), 2);  // the last line with the chosen code
  // The current code is now 7, so the picker answers 42.
  QTest::mouseClick(d.findChild<QPushButton*>("b_NovyKodVyst"), Qt::LeftButton);
  EXPECT_EQ(new_list->currentIndex(), 0);  // no line has it: the first one

  QTest::mouseClick(d.findChild<QPushButton*>("b_Storno"), Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), kResultCancel);
  // Both lists stand on code 3 here, a pair that the equality check would report; an empty log
  // shows that Storno skipped it.
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(BulkCodeDialogTest, CreditorEditsTakeFourCharactersAndTheRange) {
  TBulkCodeDialog d(TBulkDialog::Creditor, {});
  d.show();
  auto* old_edit = d.findChild<QLineEdit*>("e_PuvVer");
  auto* new_edit = d.findChild<QLineEdit*>("e_NovyVer");
  ASSERT_TRUE(old_edit && new_edit);
  EXPECT_EQ(old_edit->text(), "0");
  old_edit->clear();
  QTest::keyClicks(old_edit, "1");
  new_edit->clear();
  // The fifth key is dropped while typing, so "10000" leaves 1000, still a number within the
  // range.
  QTest::keyClicks(new_edit, "10000");
  EXPECT_EQ(new_edit->text(), "1000");
  // Three letters fit the length limit, so the refusal has to come from the check behind OK.
  new_edit->setText("abc");
  QTest::mouseClick(d.findChild<QPushButton*>("b_OK"), Qt::LeftButton);
  EXPECT_TRUE(host_->saw("Nový věřitel musí být číslo,\rmusí být v rozmezí 1 až 9999"));
  EXPECT_TRUE(d.isVisible());
  new_edit->setText("9999");
  QTest::mouseClick(d.findChild<QPushButton*>("b_OK"), Qt::LeftButton);
  EXPECT_EQ(d.result(), kResultAll);
  EXPECT_EQ(d.NewValue(), 9999);
}

}  // namespace
}  // namespace pel::editors::bulk
