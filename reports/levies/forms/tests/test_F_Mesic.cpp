// The month choice: when the dialog is shown at all, what it offers and
// selects, and the month it gives back on "OK" and "Storno".

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "reports/levies/forms/F_Mesic.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports {
namespace {

// Acts on the dialog once it is shown modally; counts the dialogs shown.
int g_fMesic_shown = 0;
void WhenShownFMesic(std::function<void(TF_VyberMesic&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<TF_VyberMesic*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    ++g_fMesic_shown;
    act(*d);
  });
}

TAvailableMonths Months(std::initializer_list<int> list) {
  TAvailableMonths m{};
  for (int x : list) m[static_cast<std::size_t>(x - 1)] = 1;
  return m;
}

QStringList Items(const QComboBox& cb) {
  QStringList l;
  for (int i = 0; i < cb.count(); ++i) l << cb.itemText(i);
  return l;
}

class MonthChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    g_fMesic_shown = 0;
  }
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
};

TEST_F(MonthChoice, CurrentMonthIsOfferedAndOkKeepsIt) {
  TAvailableMonths m{};
  ChooseAvailableMonthsInit(5, m);
  WhenShownFMesic([](TF_VyberMesic& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Vyberte měsíc"));
    EXPECT_TRUE(d.rb_AktualniMesic->isChecked());
    EXPECT_EQ(d.P_AktMes->text(), "5");
    EXPECT_EQ(Items(*d.cb_Mesic), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(d.cb_Mesic->currentText(), "5");
    EXPECT_FALSE(d.cb_Mesic->isEnabled());
    EXPECT_EQ(d.cb_Mesic->focusPolicy(), Qt::NoFocus);
    d.b_OK->click();
  });
  std::uint8_t month = 5;
  EXPECT_TRUE(ChooseMonthForReport(month, m));
  EXPECT_EQ(month, 5);
  EXPECT_EQ(g_fMesic_shown, 1);
}

TEST_F(MonthChoice, AnotherMonthFromTheList) {
  TAvailableMonths m{};
  ChooseAvailableMonthsInit(5, m);
  WhenShownFMesic([](TF_VyberMesic& d) {
    d.rb_OstatniMes->click();
    EXPECT_TRUE(d.cb_Mesic->isEnabled());
    d.cb_Mesic->setCurrentIndex(2);
    d.b_OK->click();
  });
  std::uint8_t month = 5;
  EXPECT_TRUE(ChooseMonthForReport(month, m));
  EXPECT_EQ(month, 3);
}

TEST_F(MonthChoice, UnavailableProposalOpensOnTheListAndStornoKeepsTheClampedProposal) {
  WhenShownFMesic([](TF_VyberMesic& d) {
    EXPECT_FALSE(d.rb_AktualniMesic->isEnabled());
    EXPECT_FALSE(d.P_AktMes->isEnabled());
    EXPECT_TRUE(d.rb_OstatniMes->isChecked());
    EXPECT_TRUE(d.cb_Mesic->isEnabled());
    EXPECT_EQ(Items(*d.cb_Mesic), (QStringList{"7", "9"}));
    EXPECT_EQ(d.cb_Mesic->currentText(), "9");  // none is not later than 3
    d.b_Storno->click();
  });
  std::uint8_t month = 3;
  EXPECT_FALSE(ChooseMonthForReport(month, Months({7, 9})));
  EXPECT_EQ(month, 3);

  // The annual close (13) with every month: the proposal becomes 12.
  TAvailableMonths all{};
  ChooseAvailableMonthsInit(13, all);
  WhenShownFMesic([](TF_VyberMesic& d) {
    EXPECT_EQ(d.cb_Mesic->count(), 12);
    EXPECT_EQ(d.P_AktMes->text(), "12");
    d.b_Storno->click();
  });
  month = 13;
  EXPECT_FALSE(ChooseMonthForReport(month, all));
  EXPECT_EQ(month, 12);
}

TEST_F(MonthChoice, NoRealChoiceNeedsNoDialog) {
  struct Case {
    TAvailableMonths months;
    std::uint8_t proposal;
    bool result;
    std::uint8_t month;
    std::string told;
  };
  TAvailableMonths none{};
  ChooseAvailableMonthsInit(0, none);
  const Case cases[] = {
      {Months({4}), 10, true, 4, ""},
      {Months({4}), 0, true, 4, ""},
      {none, 5, false, 5, "Není k dispozici žádný měsíc na výběr"},
      {none, 0, false, 1, "Není k dispozici žádný měsíc na výběr"},
  };
  for (const Case& c : cases) {
    rec_.clear();
    std::uint8_t month = c.proposal;
    EXPECT_EQ(ChooseMonthForReport(month, c.months), c.result);
    EXPECT_EQ(month, c.month);
    if (c.told.empty()) {
      EXPECT_TRUE(rec_.entries().empty());
    } else {
      ASSERT_EQ(rec_.entries().size(), 1u);
      EXPECT_EQ(rec_.entries()[0].message.caption, "Chyba");
      EXPECT_EQ(rec_.entries()[0].message.text, c.told);
    }
  }
  EXPECT_EQ(g_fMesic_shown, 0);
}

}  // namespace
}  // namespace pel::reports
