// The order dialog "Výběr položek" offscreen, its controls found by name:
// the rows each report offers, the preselection, the sizes, what OK gives,
// and the refusal of an order the chosen variant does not allow.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/childunion/forms/F_DialogSes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports::childunion {
namespace {

// The position in the list is the order number: the third name is order 3 and belongs to the
// button "rg_Trideni_3".
const std::vector<std::string> kOrders = {"1...Útvar + Jméno", "2...Útvar + Osobní číslo", "3...Jméno",
                                          "4...Osobní číslo"};
// Orders 1 and 2, the ones that start with the department, go with both variants; 3 and 4 go with
// neither.
const TReportOrderRules kRules{{1, 2}, {1, 2}};

template <class T>
T* Child(QWidget& d, const char* name) {
  // The search goes through all descendants, so controls inside the group boxes are found too. A
  // missing name is reported here and comes back as null.
  T* w = d.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Acts on the dialog once it is shown modally.
void WhenShown(std::function<void(TF_VyberDialogSes&)> act) {
  // The zero timer fires once exec runs its event loop, so the action has to be queued before the
  // dialog is opened. The lambda holds its own copy of the action, because this function has
  // returned by then.
  QTimer::singleShot(0, [act] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), "F_VyberDialogSes");
    auto* d = qobject_cast<TF_VyberDialogSes*>(w);
    ASSERT_NE(d, nullptr);
    act(*d);
  });
}

class ReportOrderForm : public ::testing::Test {
 protected:
  // Qt widgets need an application object before the first of them is made.
  void SetUp() override { qt_test_app(); }
  // Reading also empties the recorder, so each call returns just the messages since the one
  // before.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& e : rec_.entries()) texts.push_back(e.message.caption + ": " + e.message.text);
    rec_.clear();
    return texts;
  }
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  // The order of these three members matters: the reference is taken while owned_ still holds the
  // host, and the next member moves the pointer away.
  platform::RecordingDialogHost& rec_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
};

TEST_F(ReportOrderForm, FourOrdersWithBothVariantsAndTheirSizes) {
  TF_VyberDialogSes d(nullptr, "Útvar", "Útvar", kRules, true, true, 1, &kOrders);
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Výběr položek"));
  // Four orders of 35 each.
  EXPECT_EQ(Child<QGroupBox>(d, "rg_Trideni")->height(), 140);
  // The 140 of the order list plus the fixed 160 for the variants and buttons.
  EXPECT_EQ(d.height(), 300);
  EXPECT_EQ(Child<QRadioButton>(d, "rg_Trideni_3")->text(), QString::fromUtf8("3...Jméno"));
  EXPECT_TRUE(Child<QRadioButton>(d, "rg_Trideni_1")->isChecked());
  EXPECT_EQ(Child<QLabel>(d, "L_TypSdruzSkup")->text(), QString::fromUtf8("Útvar"));
  for (const char* list : {"cbxAN_SdruzSkup", "cbxAN_Odstrankovani"}) {
    auto* box = Child<QComboBox>(d, list);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), QStringLiteral("Ne")) << list;
    EXPECT_EQ(box->itemText(1), QStringLiteral("Ano"));
  }
  EXPECT_EQ(d.ChosenOrder(), 1);
  EXPECT_FALSE(d.GroupingChosen());
  EXPECT_FALSE(d.PageBreakChosen());
}

TEST_F(ReportOrderForm, HiddenRowsAndAnOrderBeyondTheListSelectsTheFirst) {
  // Order 7 lies beyond the four names, and only grouping is offered.
  TF_VyberDialogSes beyond(nullptr, "", "", kRules, false, true, 7, &kOrders);
  EXPECT_TRUE(Child<QRadioButton>(beyond, "rg_Trideni_1")->isChecked());
  // The dialog is never shown here, so isVisible would be false for each control; isVisibleTo
  // tells whether it would appear together with the dialog.
  EXPECT_TRUE(Child<QLabel>(beyond, "L_TypSdruzSkup")->isVisibleTo(&beyond));
  for (const char* name : {"L_TypOdstrankovaniNadpis", "L_TypOdstrankovani", "cbxAN_Odstrankovani"})
    EXPECT_FALSE(Child<QWidget>(beyond, name)->isVisibleTo(&beyond)) << name;
  // The names are passed, yet order -1 alone is enough to hide the list.
  TF_VyberDialogSes none(nullptr, "", "", kRules, true, false, -1, &kOrders);
  EXPECT_FALSE(Child<QGroupBox>(none, "rg_Trideni")->isVisibleTo(&none));
  EXPECT_FALSE(Child<QComboBox>(none, "cbxAN_SdruzSkup")->isVisibleTo(&none));
  EXPECT_EQ(none.ChosenOrder(), -1);
  // The missing order list takes its whole height away, while the hidden grouping row leaves the
  // height unchanged.
  EXPECT_EQ(none.height(), 160);
}

TEST_F(ReportOrderForm, OrderThreeIsRefusedWithGroupingAndWithAPageBreak) {
  // True here offers both variants; neither is preselected.
  bool page_break = true, grouping = true;
  int order = 1;
  WhenShown([this](TF_VyberDialogSes& d) {
    Child<QRadioButton>(d, "rg_Trideni_3")->click();
    Child<QComboBox>(d, "cbxAN_SdruzSkup")->setCurrentIndex(1);
    Child<QPushButton>(d, "b_OK")->click();
    // Still visible, because the refused OK did not reach the closing call of the base class.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Varianta nelze: Zvolené třídění neodpovídá možnosti sdružovat do skupiny"}));
    // Storno is refused as well while the combination stands.
    Child<QPushButton>(d, "b_Storno")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Messages().size(), 1u);
    // Swaps the variants so that the same order 3 now meets the page break rule.
    Child<QComboBox>(d, "cbxAN_SdruzSkup")->setCurrentIndex(0);
    Child<QComboBox>(d, "cbxAN_Odstrankovani")->setCurrentIndex(1);
    Child<QPushButton>(d, "b_OK")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Varianta nelze: Zvolené třídění neodpovídá možnosti stránkování"}));
    // Order 2 is allowed with a page break, so the next OK closes the dialog.
    Child<QRadioButton>(d, "rg_Trideni_2")->click();
    Child<QPushButton>(d, "b_OK")->click();
  });
  // Blocks until the queued steps above have closed the dialog.
  ASSERT_TRUE(ShowReportOrderForm(kOrders, "Útvar", "Útvar", page_break, grouping, order, kRules));
  EXPECT_EQ(order, 2);
  // Went in as offered and comes back as not chosen.
  EXPECT_FALSE(grouping);
  EXPECT_TRUE(page_break);
  // The refusals were already read inside the steps, so the final OK must have added none.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReportOrderForm, StornoLeavesTheValuesAsTheyWere) {
  bool page_break = true, grouping = true;
  int order = 2;
  WhenShown([](TF_VyberDialogSes& d) {
    // Order 4 with both variants at "Ne" is allowed, so Storno closes at once, and the click must
    // not reach the caller's order.
    Child<QRadioButton>(d, "rg_Trideni_4")->click();
    Child<QPushButton>(d, "b_Storno")->click();
  });
  EXPECT_FALSE(ShowReportOrderForm(kOrders, "Útvar", "Útvar", page_break, grouping, order, kRules));
  EXPECT_EQ(order, 2);
  EXPECT_TRUE(grouping);
  EXPECT_TRUE(page_break);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace pel::reports::childunion
