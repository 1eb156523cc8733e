// The month range of a report: when the dialog is shown at all, which
// choice it opens on, the limits of its months, the range "OK" gives and
// the refusal of a "Do" before "Od".

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "reports/levies/forms/F_Obdobi.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports {
namespace {

int g_fObdobi_shown = 0;
// Acts on the dialog once it is shown modally, found by its object name.
void WhenShownFObdobi(std::function<void(TF_VyberObdobi&)> act) {
  QTimer::singleShot(0, [act] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), "F_VyberObdobi");
    auto* d = qobject_cast<TF_VyberObdobi*>(w);
    ASSERT_NE(d, nullptr);
    ++g_fObdobi_shown;
    act(*d);
  });
}

template <class T>
T* Child(QWidget& d, const char* name) {
  T* w = d.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

class MonthRange : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    g_fObdobi_shown = 0;
  }
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
};

TEST_F(MonthRange, MonthZeroOrOneGivesJanuaryWithoutADialog) {
  for (int current : {0, 1}) {
    int first = 7, last = 9;
    EXPECT_TRUE(AskReportMonthRange(current, first, last, false));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
  }
  EXPECT_EQ(g_fObdobi_shown, 0);
}

TEST_F(MonthRange, TheChoiceItOpensOnAndTheRangeOkGives) {
  struct Case {
    int current;
    bool prefer_current;
    int od, do_;  // typed into the spin edits (0: left as they are)
    int first, last;
  };
  const Case cases[] = {
      {5, false, 0, 0, 1, 5},    // opens on "Období" 1..5
      {5, false, 2, 4, 2, 4},    //
      {5, false, 9, 9, 5, 5},    // no month above the current one
      {5, true, 0, 0, 5, 5},     // "Aktuální měsíc"
      {13, true, 0, 0, 13, 13},  // the annual close
      {13, false, 0, 13, 1, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " " << c.prefer_current << " " << c.od << "-" << c.do_);
    WhenShownFObdobi([&c](TF_VyberObdobi& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Sestava bude vytvořena za období"));
      auto* period = Child<QRadioButton>(d, "rb_Obdobi");
      auto* od = Child<QSpinBox>(d, "se_Od");
      auto* to = Child<QSpinBox>(d, "se_Do");
      EXPECT_EQ(period->isChecked(), !c.prefer_current);
      EXPECT_EQ(Child<QRadioButton>(d, "rb_AktualniMesic")->isChecked(), c.prefer_current);
      for (QWidget* w : {static_cast<QWidget*>(od), static_cast<QWidget*>(to),
                         static_cast<QWidget*>(Child<QLabel>(d, "L_Od")), static_cast<QWidget*>(Child<QLabel>(d, "L_Do"))})
        EXPECT_EQ(w->isEnabled(), !c.prefer_current);
      EXPECT_EQ(od->maximum(), c.current);
      EXPECT_EQ(to->maximum(), c.current);
      EXPECT_EQ(to->value(), c.current);
      if (c.od != 0) od->setValue(c.od);
      if (c.do_ != 0) to->setValue(c.do_);
      Child<QPushButton>(d, "b_OK")->click();
    });
    int first = 0, last = 0;
    EXPECT_TRUE(AskReportMonthRange(c.current, first, last, c.prefer_current));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
  EXPECT_TRUE(rec_.entries().empty());
}

TEST_F(MonthRange, ADoBeforeOdIsRefusedAndStornoThenLeavesTheMonths) {
  bool open_after_ok = false;
  WhenShownFObdobi([&](TF_VyberObdobi& d) {
    Child<QSpinBox>(d, "se_Od")->setValue(4);
    Child<QSpinBox>(d, "se_Do")->setValue(2);
    Child<QPushButton>(d, "b_OK")->click();
    open_after_ok = d.isVisible();
    Child<QPushButton>(d, "b_Storno")->click();
  });
  int first = 7, last = 8;
  EXPECT_FALSE(AskReportMonthRange(5, first, last, false));
  EXPECT_TRUE(open_after_ok);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(last, 8);
  ASSERT_EQ(rec_.entries().size(), 1u);
  EXPECT_EQ(rec_.entries()[0].message.text, "Hodnota Od musí být menší nebo rovna hodnotě Do");
}

// The shares basis asks for the months alone: no current-month choice,
// "Do" up to and at the highest month, and a "Do" before "Od" keeps the
// dialog open on "Storno" too, with the plain message.
TEST_F(MonthRange, TheMonthsAloneRangeToTheHighestAndHoldTheDialogWhileTurnedRound) {
  int first = 7, last = 1;
  EXPECT_TRUE(ShowMonthsFromToForm(first, last));
  EXPECT_EQ(g_fObdobi_shown, 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);

  struct Seen {
    QString title;
    bool radios = true, labels = true;
    int maximum = 0, to = 0;
    bool open_after_ok = false, open_after_storno = false;
  } seen;
  WhenShownFObdobi([&](TF_VyberObdobi& d) {
    seen.title = d.windowTitle();
    seen.radios =
        !Child<QRadioButton>(d, "rb_AktualniMesic")->isHidden() || !Child<QRadioButton>(d, "rb_Obdobi")->isHidden();
    seen.labels = Child<QLabel>(d, "L_Od")->isEnabled() || Child<QLabel>(d, "L_Do")->isEnabled();
    seen.maximum = Child<QSpinBox>(d, "se_Do")->maximum();
    seen.to = Child<QSpinBox>(d, "se_Do")->value();
    Child<QSpinBox>(d, "se_Od")->setValue(4);
    Child<QSpinBox>(d, "se_Do")->setValue(2);
    Child<QPushButton>(d, "b_OK")->click();
    seen.open_after_ok = d.isVisible();
    Child<QPushButton>(d, "b_Storno")->click();
    seen.open_after_storno = d.isVisible();
    Child<QSpinBox>(d, "se_Do")->setValue(5);
    Child<QPushButton>(d, "b_OK")->click();
  });
  last = 6;
  EXPECT_TRUE(ShowMonthsFromToForm(first, last));
  EXPECT_EQ(g_fObdobi_shown, 1);
  EXPECT_EQ(seen.title, QString::fromUtf8("Sestava bude vytvořena za měsíce"));
  EXPECT_FALSE(seen.radios);
  EXPECT_FALSE(seen.labels);
  EXPECT_EQ(seen.maximum, 6);
  EXPECT_EQ(seen.to, 6);
  EXPECT_TRUE(seen.open_after_ok);
  EXPECT_TRUE(seen.open_after_storno);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 5);
  ASSERT_EQ(rec_.entries().size(), 2u);
  for (const auto& e : rec_.entries()) EXPECT_EQ(e.message.text, "Hodnota Od musí být menší nebo rovna hodnotě Do");

  // "Storno" with a sound range closes and gives false.
  WhenShownFObdobi([](TF_VyberObdobi& d) { Child<QPushButton>(d, "b_Storno")->click(); });
  last = 3;
  EXPECT_FALSE(ShowMonthsFromToForm(first, last));
}

}  // namespace
}  // namespace pel::reports
