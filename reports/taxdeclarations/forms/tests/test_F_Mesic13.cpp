// The month dialog of the confirmations: the months it offers (month 13 as
// January of the next year), what it selects and enables, and the month
// it gives back through ChooseMonth.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "reports/levies/forms/F_Mesic.h"
#include "reports/taxdeclarations/MonthChoice13.h"
#include "reports/taxdeclarations/forms/F_Mesic13.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports::taxdecl {
namespace {

// Dialogs WhenShown has driven in the current test; SetUp sets it back to 0.
int g_shown = 0;
// ChooseMonth blocks while the modal dialog runs, so `act` is queued first and the zero timer
// fires inside the dialog's own event loop. Call it before ChooseMonth, once per expected dialog,
// and let `act` click OK or Storno: without that exec() does not return.
void WhenShown(std::function<void(TF_VyberMesic&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<TF_VyberMesic*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    ++g_shown;
    act(*d);
  });
}

QStringList Items(const QComboBox& cb) {
  QStringList l;
  for (int i = 0; i < cb.count(); ++i) l << cb.itemText(i);
  return l;
}

// Turns month numbers into the zero-based flags: Months({2, 4, 9}) sets elements 1, 3 and 8, and
// month 13 is element 12.
TAllowedMonths13 Months(std::initializer_list<int> list) {
  TAllowedMonths13 m{};
  for (int x : list) m[static_cast<std::size_t>(x - 1)] = true;
  return m;
}

class MonthDialog13 : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    g_shown = 0;
    InstallMonth13Dialog();
  }
  // The hook outlives a test, so it is emptied for the next one.
  void TearDown() override { (void)SetMonth13Dialog({}); }
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  // Bound before host_ takes the pointer: members initialise in declaration order, and the host
  // stays reachable through rec_ after owned_ is empty.
  platform::RecordingDialogHost& rec_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
};

TEST_F(MonthDialog13, DecemberOffersTheNextJanuaryAndItsChoiceIsMonth13) {
  WhenShown([](TF_VyberMesic& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Vyberte měsíc"));
    EXPECT_EQ(d.P_AktMes->text(), "12");
    EXPECT_EQ(Items(*d.cb_Mesic), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                               "01/2027"}));
    EXPECT_EQ(d.cb_Mesic->currentText(), "12");
    EXPECT_TRUE(d.rb_AktualniMesic->isChecked());
    EXPECT_FALSE(d.cb_Mesic->isEnabled());
    EXPECT_EQ(d.cb_Mesic->focusPolicy(), Qt::NoFocus);
    d.rb_OstatniMes->click();
    EXPECT_TRUE(d.cb_Mesic->isEnabled());
    EXPECT_EQ(d.cb_Mesic->focusPolicy(), Qt::StrongFocus);
    // Rows count from 0, so row 12 is the thirteenth entry, "01/2027".
    d.cb_Mesic->setCurrentIndex(12);
    d.b_OK->click();
  });
  int month = 12;
  EXPECT_TRUE(ChooseMonth(month, 2026, AllowMonthsUpTo(13)));
  EXPECT_EQ(month, 13);
  EXPECT_EQ(g_shown, 1);
}

// With months 1 to 7 offered, row 2 is month 3. Clicking "Ostatní" without choosing a row still
// gives 6, as the list opens on the current month.
TEST_F(MonthDialog13, OkGivesTheCurrentOrTheListedMonth) {
  const struct {
    bool other;     // "Ostatní" clicked
    int index;      // the list's row chosen, -1 leaves it
    int month;      // the result
  } cases[] = {{false, -1, 6}, {true, 2, 3}, {true, -1, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.other << " " << c.index);
    WhenShown([c](TF_VyberMesic& d) {
      if (c.other) d.rb_OstatniMes->click();
      if (c.index >= 0) d.cb_Mesic->setCurrentIndex(c.index);
      d.b_OK->click();
    });
    int month = 6;
    EXPECT_TRUE(ChooseMonth(month, 2026, AllowMonthsUpTo(7)));
    EXPECT_EQ(month, c.month);
  }
}

TEST_F(MonthDialog13, ACurrentMonthNotAllowedOpensOnTheListAndStornoKeepsTheMonth) {
  WhenShown([](TF_VyberMesic& d) {
    EXPECT_FALSE(d.rb_AktualniMesic->isEnabled());
    EXPECT_FALSE(d.P_AktMes->isEnabled());
    EXPECT_TRUE(d.rb_OstatniMes->isChecked());
    EXPECT_TRUE(d.cb_Mesic->isEnabled());
    EXPECT_EQ(Items(*d.cb_Mesic), (QStringList{"2", "4", "9"}));
    EXPECT_EQ(d.cb_Mesic->currentText(), "4");  // the last allowed before 6
    d.b_Storno->click();
  });
  int month = 6;
  EXPECT_FALSE(ChooseMonth(month, 2026, Months({2, 4, 9})));
  EXPECT_EQ(month, 6);

  // None allowed before the current month: the last in the list.
  WhenShown([](TF_VyberMesic& d) {
    EXPECT_EQ(d.cb_Mesic->currentText(), "01/2027");
    d.b_OK->click();
  });
  // Nothing in {9, 13} lies before 3, so the list opens on its last entry and OK alone changes 3
  // to 13.
  month = 3;
  EXPECT_TRUE(ChooseMonth(month, 2026, Months({9, 13})));
  EXPECT_EQ(month, 13);
}

// One allowed month is taken without asking, replacing 5 by 13; with none allowed the answer is
// false and the user gets one error message.
TEST_F(MonthDialog13, NoDialogWithoutARealChoice) {
  int month = 5;
  EXPECT_TRUE(ChooseMonth(month, 2026, Months({13})));
  EXPECT_EQ(month, 13);
  month = 5;
  EXPECT_FALSE(ChooseMonth(month, 2026, TAllowedMonths13{}));
  ASSERT_EQ(rec_.entries().size(), 1u);
  EXPECT_EQ(rec_.entries()[0].message.caption, "Chyba");
  EXPECT_EQ(rec_.entries()[0].message.text, "Není k dispozici žádný měsíc na výběr");
  EXPECT_EQ(g_shown, 0);
}

}  // namespace
}  // namespace pel::reports::taxdecl
