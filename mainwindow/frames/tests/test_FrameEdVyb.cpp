/*
 * Tests the two frames from which the user picks columns to add to a table: wage items, which
 * carry a period from month to month, and master items, which are added alone. The fixture writes
 * two small DFD files, and the frames list their entries by group. Choosing a group fills the item
 * list, choosing a line decides which add buttons are enabled, and a button press or a double
 * click hands a newly made item to a handler in the settings. The handlers record what they were
 * given.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "mainwindow/frames/FrameEdVybKmUd.h"
#include "mainwindow/frames/FrameEdVybMzdUd.h"
#include "records/dfd/tests/dfd_fixture.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::mainwindow;
using pel::tableview::TColumnChoiceItem;

namespace {

// The base SetUp runs before the two files are written. File 2 holds three wage items, of which "M
// 01" is not editable; file 1 holds two master items, of which "99z" is not editable.
class ColumnChoiceFrames : public pel::records::testing::DfdFolder {
 protected:
  void SetUp() override {
    qt_test_app();
    DfdFolder::SetUp();
    Write(std::string("file=2\nname=") + std::string(pel::records::DfdFileName(2)) +
          "\nbase=0\n"
          "M 01|Mzda měsíční|MZDA|1|0|0|1|1|9|1|0|0|0|0\n"
          "H 10|Přesčas|PRESC|3|0|0|1|2|9|1|0|0|0|0\n"
          "K 02|Dovolená|DOV|4|0|0|1|3|9|1|0|0|0|0\n");
    Write(std::string("file=1\nname=") + std::string(pel::records::DfdFileName(1)) +
          "\nbase=0\n"
          "1b|Příjmení|PRIJ|1|0|0|1|4|9|1|0|0|0|0\n"
          "99z|Neupravitelná|NEUPR|1|0|0|1|5|9|1|0|0|0|0\n");
  }
  // setCurrentRow emits no click signal, so the list is filled by a direct call.
  static void ChooseGroup(TColumnChoiceFrame& f, int group) {
    f.LbVybPol->setCurrentRow(group);
    f.FillItemList();
  }
  // The frame reacts to the click, not to the change of row, so the signal is emitted by hand
  // after the row is set.
  static void ChooseLine(TColumnChoiceFrame& f, int line) {
    f.LbPol->setCurrentRow(line);
    emit f.LbPol->itemClicked(f.LbPol->item(line));
  }
};

// The handler owns the item and frees it on return, so the values needed later are copied out
// here.
struct Added {
  std::string key;
  int from = 0, to = 0;
  bool editable = false;
};

}  // namespace

TEST_F(ColumnChoiceFrames, WageItemsAddWithTheirPeriod) {
  std::vector<Added> added;
  TFuncNastavEdMzd::THook hook;
  TFuncNastavEdMzd settings(&hook);
  settings.AddEditable = [&](std::unique_ptr<TColumnChoiceItem> e, int from, int to) {
    added.push_back({e->key, from, to, true});
  };
  settings.AddReadOnly = [&](std::unique_ptr<TColumnChoiceItem> e, int from, int to) {
    added.push_back({e->key, from, to, false});
  };
  TFramVybMzdUd f(nullptr, &settings, 5, 2026);
  f.show();
  // For month 5 the periods offered are the four months before it. The range starts as wide as
  // possible, 01/2026 to 04/2026.
  ASSERT_EQ(f.CBOd->count(), 4);
  EXPECT_EQ(f.CBOd->currentText(), QString("01/2026"));
  EXPECT_EQ(f.CBDo->currentText(), QString("04/2026"));
  EXPECT_FALSE(f.BtPridNoEdit->isEnabled());

  ChooseGroup(f, 7);  // "Všechny položky"
  ASSERT_EQ(f.LbPol->count(), 3);
  EXPECT_TRUE(f.LbPol->item(1)->text().endsWith(QString::fromUtf8("   *Editační*")));
  ChooseLine(f, 0);  // not editable
  EXPECT_TRUE(f.BtPridNoEdit->isEnabled());
  EXPECT_FALSE(f.BtPridEdit->isEnabled());
  ChooseLine(f, 1);
  EXPECT_TRUE(f.BtPridEdit->isEnabled());

  // Keys do not press the buttons; a mouse press does.
  f.BtPridEdit->setFocus();
  QTest::keyClick(f.BtPridEdit, Qt::Key_Space);
  QTest::keyClick(f.BtPridEdit, Qt::Key_Return);
  EXPECT_TRUE(added.empty());
  QTest::mousePress(f.BtPridEdit, Qt::LeftButton);
  // The release completes the click and must not add the item again; the count of 2 checked below
  // proves that the press alone did it.
  QTest::mouseRelease(f.BtPridEdit, Qt::LeftButton);
  // Index 1 is 02/2026, so the next item is expected with its end month 2, while the one already
  // added keeps 4.
  f.CBDo->setCurrentIndex(1);
  emit f.LbPol->itemDoubleClicked(f.LbPol->item(1));  // a double click adds read-only
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].key, "H 10");
  EXPECT_TRUE(added[0].editable);
  EXPECT_EQ(added[0].from, 1);
  EXPECT_EQ(added[0].to, 4);
  EXPECT_FALSE(added[1].editable);
  EXPECT_EQ(added[1].to, 2);
  EXPECT_TRUE(f.BtPridEdit->isEnabled());  // given back after the call

  ChooseGroup(f, 0);  // only the editable items
  ASSERT_EQ(f.LbPol->count(), 2);
  EXPECT_TRUE(f.LbPol->item(0)->text().startsWith("1    H 10"));

  // The search wraps to the top from a line after the first.
  ChooseLine(f, 1);
  // The match ignores the spaces around the text and the case: the entry is named "Přesčas". It
  // stands above the current line, so the search has to go past the end of the list to reach it.
  f.EdFText->setText(" přesčas ");
  f.Button1->click();
  EXPECT_EQ(f.LbPol->currentRow(), 0);

  f.AktPozRadek(12, 240);
  EXPECT_EQ(f.PanelPosition->text(), QString("  12/240"));

  bool defaulted = false;
  // The action is set long after the hook was handed over and is still found, so the hook looks it
  // up at the moment of the call.
  settings.DefaultAction = [&](QObject*) { defaulted = true; };
  hook(nullptr, 99);
  EXPECT_TRUE(defaulted);
}

// Month 1 has no earlier month to offer. Both lists of periods stay empty and an added item gets
// the range 1 to 1; from and to start at 0, so the values prove that the handler ran.
TEST_F(ColumnChoiceFrames, FirstMonthAndEmptySlots) {
  TFuncNastavEdMzd settings;
  int from = 0, to = 0;
  settings.AddReadOnly = [&](std::unique_ptr<TColumnChoiceItem>, int f, int t) {
    from = f;
    to = t;
  };
  TFramVybMzdUd f(nullptr, &settings, 1, 2026);  // the first month: no periods
  EXPECT_EQ(f.CBOd->count(), 0);
  ChooseGroup(f, 1);
  ChooseLine(f, 0);
  QTest::mousePress(f.BtPridNoEdit, Qt::LeftButton);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 1);

  // Slots 4 and 2 empty: "Zatím nezadáno !!!".
  ChooseGroup(f, 3);
  ChooseLine(f, 0);
  // AllowAll takes effect when a line is chosen, so the line is chosen again before the button is
  // pressed.
  f.AllowAll = true;
  ChooseLine(f, 0);
  QTest::mousePress(f.BtPridEdit, Qt::LeftButton);
  QTest::mousePress(f.BtOdeberPOl, Qt::LeftButton);
  EXPECT_EQ(host_->entries().size(), 2u);
  EXPECT_TRUE(host_->saw("Zatím nezadáno !!!"));
}

// Without settings the frame stays silent: no periods although month 5 would have four, no items
// although the files hold them, and no message from the button that does speak up when its slot is
// empty.
TEST_F(ColumnChoiceFrames, WithoutSettingsNothingIsListed) {
  TFramVybMzdUd f(nullptr, nullptr, 5, 2026);
  EXPECT_EQ(f.CBOd->count(), 0);
  ChooseGroup(f, 7);
  EXPECT_EQ(f.LbPol->count(), 0);
  QTest::mousePress(f.BtOdeberPOl, Qt::LeftButton);
  EXPECT_TRUE(host_->entries().empty());
}

// The last of the 15 groups, 14, lists both master items. "99z" cannot be added for editing, yet a
// double click still adds it, because that way adds read-only.
TEST_F(ColumnChoiceFrames, MasterItemsAddTheEntryAlone) {
  std::vector<std::string> added;
  TFuncNastavEdKm settings;
  settings.AddReadOnly = [&](std::unique_ptr<TColumnChoiceItem> e) { added.push_back(e->key); };
  TFramVybKmUd f(nullptr, &settings);
  EXPECT_EQ(f.LbVybPol->count(), 15);
  ChooseGroup(f, 0);
  ASSERT_EQ(f.LbPol->count(), 1);
  ChooseGroup(f, 14);
  ASSERT_EQ(f.LbPol->count(), 2);
  ChooseLine(f, 1);
  EXPECT_FALSE(f.BtPridEdit->isEnabled());
  emit f.LbPol->itemDoubleClicked(f.LbPol->item(1));
  EXPECT_EQ(added, std::vector<std::string>{"99z"});
  f.AllowAll = true;
  ChooseLine(f, 1);
  EXPECT_TRUE(f.BtPridEdit->isEnabled());
}
