// The quarter choice: when the dialog is shown at all, which quarters it
// offers and checks, and what "OK" and "Storno" give back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <vector>

#include "reports/frame/ReportSelection.h"
#include "reports/levies/forms/F_Ctvrt2.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports {
namespace {

struct FCtvrt2Seen {
  int shown = 0;
  std::vector<bool> enabled;
  int checked = 0;
};

// Reads the dialog once it is shown modally, then presses `button`.
void WhenShownFCtvrt2(FCtvrt2Seen& seen, bool ok) {
  QTimer::singleShot(0, [&seen, ok] {
    auto* d = qobject_cast<TF_VyberCtvrtletiRB*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    ++seen.shown;
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Výběr Čtvrtletí"));
    EXPECT_EQ(d->GB_VyberCtvrtleti->title(), QString::fromUtf8("Vyberte si čtvrtletí"));
    const QRadioButton* b[] = {d->rb_1ctvrtleti, d->rb_2ctvrtleti, d->rb_3ctvrtleti, d->rb_4ctvrtleti};
    for (int q = 0; q < 4; ++q) {
      seen.enabled.push_back(b[q]->isEnabled());
      if (b[q]->isChecked()) {
        EXPECT_EQ(seen.checked, 0) << "two quarters checked";
        seen.checked = q + 1;
      }
    }
    (ok ? d->b_OK : d->b_Storno)->click();
  });
}

class QuarterChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    previous_ = SetReportQuarterDialog(ShowQuarterDialog);
  }
  void TearDown() override { (void)SetReportQuarterDialog(previous_); }
  TReportQuarterDialog previous_;
};

TEST_F(QuarterChoice, BegunQuartersAreOfferedAndTheLatestChecked) {
  const struct {
    int month;
    bool in_state;  // the processed month is before its computation
    bool ok;
    int shown;
    std::vector<bool> enabled;
    int checked;
    int quarter;
  } cases[] = {
      {2, false, true, 0, {}, 0, 1},
      {3, true, true, 0, {}, 0, 1},
      // April before its computation: March, the first quarter, no dialog.
      {4, true, true, 0, {}, 0, 1},
      {4, false, true, 1, {true, true, false, false}, 2, 2},
      {7, true, true, 1, {true, true, false, false}, 2, 2},
      {7, false, true, 1, {true, true, true, false}, 3, 3},
      {11, false, true, 1, {true, true, true, true}, 4, 4},
      {11, false, false, 1, {true, true, true, true}, 4, 0},
      // The closing thirteenth period is December.
      {13, false, true, 1, {true, true, true, true}, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "month " << c.month << (c.in_state ? " IN" : " OUT") << (c.ok ? " OK" : " Storno"));
    FCtvrt2Seen seen;
    if (c.shown) WhenShownFCtvrt2(seen, c.ok);
    EXPECT_EQ(ChooseQuarterOfProcessedMonth(c.month, c.in_state, true), c.quarter);
    EXPECT_EQ(seen.shown, c.shown);
    EXPECT_EQ(seen.enabled, c.enabled);
    EXPECT_EQ(seen.checked, c.checked);
  }
}

TEST_F(QuarterChoice, AnEarlierQuarterCanBeChosen) {
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TF_VyberCtvrtletiRB*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->rb_1ctvrtleti->click();
    d->b_OK->click();
  });
  EXPECT_EQ(ChooseQuarter(9), 1);
}

TEST_F(QuarterChoice, WithoutADialogTheMonthsOwnQuarter) {
  (void)SetReportQuarterDialog({});
  for (const auto& [month, quarter] : {std::pair{1, 1}, {5, 2}, {9, 3}, {12, 4}}) EXPECT_EQ(ChooseQuarter(month), quarter);
}

}  // namespace
}  // namespace pel::reports
