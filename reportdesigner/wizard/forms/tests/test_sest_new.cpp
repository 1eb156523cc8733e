// The wizard's dialog driven by mouse and keys: its first state, moving
// names between the lists, reordering by dragging, the refusal of an empty
// choice, and the designer's proposal step with each way of closing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/dialogs/dialog_host.h"
#include "reportdesigner/wizard/forms/sest_new.h"
#include "reportengine/definition/PageSettings.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner::wizard {
namespace {

QStringList Names(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

QStringList Selected(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) out << list->item(i)->text();
  return out;
}

QPoint At(const QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }

// An item view takes a double click only on the name the first click
// pressed.
void DoubleClick(QListWidget* list, int row) {
  const QPoint p = At(list, row);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
}

void CtrlClick(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, At(list, row));
}

WizardSource SixFields() {
  WizardSource s;
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) s.fields.push_back({n, std::string("Popis ") + n, 10, 0});
  return s;
}

struct ButtonsState {
  bool include, include_all, exclude, exclude_all;
  bool operator==(const ButtonsState&) const = default;
};

ButtonsState Buttons(const TDlgNovaSestava& d) {
  return {d.IncludeBtn->isEnabled(), d.IncAllBtn->isEnabled(), d.ExcludeBtn->isEnabled(),
          d.ExAllBtn->isEnabled()};
}

class NewReportWizardDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    reportengine::ResetPageSettings();
  }
  void TearDown() override {
    guard.reset();
    reportengine::ResetPageSettings();
  }
  void Show(TDlgNovaSestava& d) {
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
};

TEST_F(NewReportWizardDialog, StartsWithEveryFieldAvailableLabelsOnAndTheColumnStyle) {
  for (bool by_name : {false, true}) {
    SCOPED_TRACE(by_name);
    TDlgNovaSestava d;
    WizardSource source = SixFields();
    source.fields[1].name = "1";  // a nameless field as the source lists it
    d.Fill(source, by_name);
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Návrh nové předlohy"));
    EXPECT_EQ(Names(d.SrcList), (QStringList{"A", "1", "C", "D", "E", "F"}));
    EXPECT_EQ(d.DstList->count(), 0);
    EXPECT_TRUE(d.CBPopisyPolozek->isChecked());
    EXPECT_EQ(d.CBSledovatPodle->isChecked(), by_name);
    EXPECT_FALSE(d.CBPopisyTextem->isChecked());
    EXPECT_TRUE(d.SBSloupec->isChecked());
    EXPECT_FALSE(d.SBRadek->isChecked());
    EXPECT_EQ(Buttons(d), (ButtonsState{true, true, false, false}));
    // Every control is found by its name and carries its caption.
    const std::pair<const char*, const char*> captions[] = {
        {"IncludeBtn", ">"},          {"IncAllBtn", ">>"},        {"ExcludeBtn", "<"},
        {"ExAllBtn", "<<"},           {"BitBtn1", "&Formát papíru"}, {"OKBtn", "&Navrhnout"},
        {"RucneBtn", "&Ručně"},        {"HelpBtn", "Storno"}};
    for (const auto& [name, caption] : captions) {
      auto* b = d.findChild<QPushButton*>(name);
      ASSERT_NE(b, nullptr) << name;
      EXPECT_EQ(b->text(), QString::fromUtf8(caption)) << name;
    }
    EXPECT_EQ(d.findChild<QCheckBox*>("CBSledovatPodle")->text(), QString::fromUtf8("Pol. podle názvu"));
    EXPECT_EQ(d.findChild<QCheckBox*>("CBPopisyPolozek")->text(), QString::fromUtf8("Popisy položek"));
    EXPECT_EQ(d.findChild<QCheckBox*>("CBPopisyTextem")->text(), QString::fromUtf8("Popisy textem"));
    EXPECT_EQ(d.SrcLabel->text(), QString::fromUtf8("Dostupné položky:"));
    EXPECT_EQ(d.DstLabel->text(), QString::fromUtf8("Vybrané položky:"));
    EXPECT_NE(d.findChild<QListWidget*>("SrcList"), nullptr);
    EXPECT_NE(d.findChild<QListWidget*>("DstList"), nullptr);
    EXPECT_NE(d.findChild<QToolButton*>("SBRadek"), nullptr);
  }
}

TEST_F(NewReportWizardDialog, MovingNamesKeepsTheirScanOrderAndSelectsTheNextName) {
  TDlgNovaSestava d;
  d.Fill(SixFields(), false);
  Show(d);
  // Items 2, 3 and 5 chosen: they arrive as 5, 3, 2; the source list keeps
  // the focus with the name now at the first chosen position selected.
  for (int row : {1, 2, 4}) CtrlClick(d.SrcList, row);
  ASSERT_EQ(Selected(d.SrcList), (QStringList{"B", "C", "E"}));
  QTest::mouseClick(d.IncludeBtn, Qt::LeftButton);
  EXPECT_EQ(Names(d.DstList), (QStringList{"E", "C", "B"}));
  EXPECT_EQ(Names(d.SrcList), (QStringList{"A", "D", "F"}));
  EXPECT_EQ(Selected(d.SrcList), QStringList{"D"});
  EXPECT_EQ(QApplication::focusWidget(), d.SrcList);
  EXPECT_EQ(Buttons(d), (ButtonsState{true, true, true, true}));

  // The last name moved: the position is clamped to the shorter list.
  CtrlClick(d.SrcList, 1);  // leaves only F selected
  CtrlClick(d.SrcList, 2);
  ASSERT_EQ(Selected(d.SrcList), QStringList{"F"});
  QTest::mouseClick(d.IncludeBtn, Qt::LeftButton);
  EXPECT_EQ(Names(d.SrcList), (QStringList{"A", "D"}));
  EXPECT_EQ(Selected(d.SrcList), QStringList{"D"});

  // Nothing selected: nothing moves and the first name is selected.
  d.SrcList->clearSelection();
  QTest::mouseClick(d.IncludeBtn, Qt::LeftButton);
  EXPECT_EQ(Names(d.SrcList), (QStringList{"A", "D"}));
  EXPECT_EQ(Selected(d.SrcList), QStringList{"A"});

  // Back with "<": from the chosen list, selection at the old position.
  d.DstList->clearSelection();
  CtrlClick(d.DstList, 1);
  QTest::mouseClick(d.ExcludeBtn, Qt::LeftButton);
  EXPECT_EQ(Names(d.DstList), (QStringList{"E", "B", "F"}));
  EXPECT_EQ(Names(d.SrcList), (QStringList{"A", "D", "C"}));
  EXPECT_EQ(Selected(d.DstList), QStringList{"B"});
  EXPECT_EQ(QApplication::focusWidget(), d.DstList);

  // A double click moves the name under the pointer either way.
  DoubleClick(d.SrcList, 0);
  EXPECT_EQ(Names(d.DstList), (QStringList{"E", "B", "F", "A"}));
  DoubleClick(d.DstList, 0);
  EXPECT_EQ(Names(d.DstList), (QStringList{"B", "F", "A"}));
  EXPECT_EQ(Names(d.SrcList), (QStringList{"D", "C", "E"}));

  // ">>" and "<<" move everything in its order and switch the buttons.
  QTest::mouseClick(d.IncAllBtn, Qt::LeftButton);
  EXPECT_EQ(Names(d.DstList), (QStringList{"B", "F", "A", "D", "C", "E"}));
  EXPECT_EQ(d.SrcList->count(), 0);
  EXPECT_EQ(Buttons(d), (ButtonsState{false, false, true, true}));
  QTest::mouseClick(d.ExAllBtn, Qt::LeftButton);
  EXPECT_EQ(Names(d.SrcList), (QStringList{"B", "F", "A", "D", "C", "E"}));
  EXPECT_EQ(Buttons(d), (ButtonsState{true, true, false, false}));
}

TEST_F(NewReportWizardDialog, DraggingAChosenNameOntoAnotherMovesItThere) {
  TDlgNovaSestava d;
  d.Fill(SixFields(), false);
  Show(d);
  d.IncAllBtnClick();
  QWidget* vp = d.DstList->viewport();
  auto drag = [&](int from, QPoint to) {
    QTest::mousePress(vp, Qt::LeftButton, {}, At(d.DstList, from));
    QTest::mouseMove(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
  };
  drag(0, At(d.DstList, 2));
  EXPECT_EQ(Names(d.DstList), (QStringList{"B", "C", "A", "D", "E", "F"}));
  drag(5, At(d.DstList, 1));
  EXPECT_EQ(Names(d.DstList), (QStringList{"B", "F", "C", "A", "D", "E"}));
  // Onto itself, or below the last name: nothing moves.
  drag(3, At(d.DstList, 3));
  const QRect last = d.DstList->visualItemRect(d.DstList->item(5));
  drag(3, QPoint(last.center().x(), last.bottom() + 30));
  EXPECT_EQ(Names(d.DstList), (QStringList{"B", "F", "C", "A", "D", "E"}));
  // The right button drags nothing.
  QTest::mousePress(vp, Qt::RightButton, {}, At(d.DstList, 0));
  QTest::mouseMove(vp, At(d.DstList, 2));
  QTest::mouseRelease(vp, Qt::RightButton, {}, At(d.DstList, 2));
  EXPECT_EQ(Names(d.DstList), (QStringList{"B", "F", "C", "A", "D", "E"}));
  // Only a drag that began in the chosen list is accepted there.
  QTest::mousePress(vp, Qt::LeftButton, {}, At(d.DstList, 0));
  EXPECT_TRUE(d.DstList->DragOver(vp, At(d.DstList, 1)));
  EXPECT_FALSE(d.DstList->DragOver(d.SrcList->viewport(), At(d.DstList, 1)));
  EXPECT_FALSE(d.DstList->DragOver(vp, At(d.DstList, 0)));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, At(d.DstList, 0));
}

TEST_F(NewReportWizardDialog, ProposingWithNothingChosenIsRefusedAndTheDialogStaysOpen) {
  TDlgNovaSestava d;
  d.Fill(SixFields(), false);
  Show(d);
  QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Informace");
  EXPECT_EQ(host->entries()[0].message.text, "Nebyly vybrány žádné položky. Návrh nemůže být proveden!");
  EXPECT_FALSE(host->entries()[0].question);
  // Return presses the default button: still refused.
  QTest::keyClick(d.SrcList, Qt::Key_Return);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(host->entries().size(), 2u);

  DoubleClick(d.SrcList, 3);
  QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), TDlgNovaSestava::mrOk);
  EXPECT_EQ(host->entries().size(), 2u);
}

}  // namespace
}  // namespace pel::reportdesigner::wizard
