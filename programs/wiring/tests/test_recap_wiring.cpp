// The recapitulations and the numbered reports of a month range take their
// range from the dialog the wiring installs: the range the user sets, or
// nothing after "Storno".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "programs/wiring/RecapWiring.h"
#include "reports/childunion/ReportOrder.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportFrame.h"
#include "reports/levies/forms/F_Obdobi.h"
#include "reports/personnelcourses/CourseRange.h"
#include "reports/recap/WageRecap.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

// Call this before the call that opens the dialog. The zero timer only queues the work, and the
// modal dialog's own event loop then runs it while the caller is still blocked. The object name is
// checked before act runs, so the clicks never land in a different form. Each call serves one
// dialog only.
void WhenShown(std::function<void(QWidget&)> act, const char* form = "F_VyberObdobi") {
  // The captures are copies because this function has returned by the time the timer fires.
  QTimer::singleShot(0, [act, form] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), form);
    act(*w);
  });
}

// Finds a control by type and object name at any depth below the dialog. A missing name is
// reported with EXPECT, since ASSERT cannot be used in a function that returns a value.
template <class T>
T* Child(QWidget& d, const char* name) {
  T* w = d.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

class RecapWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    programs::InstallRecapWiring();
  }
  // The askers outlive a single test, so each one is replaced by an empty one here and a later
  // test in the same process does not inherit them.
  void TearDown() override {
    (void)reports::SetRecapMonthAsker({});
    (void)reports::SetReportMonthRangeAsker({});
    (void)reports::SetReportMonthsFromToAsker({});
    (void)reports::SetReportPeriodRangeResolver({});
    (void)reports::SetPeriodRangeForm({});
    (void)reports::SetSortChooser({});
    (void)reports::SetSortChooserFrom({});
    (void)reports::childunion::SetReportOrderDialog({});
    (void)reports::personnelcourses::SetAllOrPeriodDialog({});
  }
  // As a member it is in place before SetUp installs the wiring and is released only after
  // TearDown.
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
};

TEST_F(RecapWiring, TheRangeComesFromTheDialogAndStornoStopsTheRun) {
  // Both entry points share one signature, so the same confirm and cancel steps run against each.
  const struct {
    const char* asker;
    std::function<bool(int, int&, int&)> ask;
  } cases[] = {
      {"recapitulations", reports::AskRecapMonthRange},
      {"numbered reports", reports::AskReportMonths},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asker);
    WhenShown([](QWidget& d) {
      Child<QRadioButton>(d, "rb_Obdobi")->click();
      // 2 and 4 differ from the 5 passed in and from the zeros the results start with, so they can
      // only come from the dialog.
      Child<QSpinBox>(d, "se_Od")->setValue(2);
      Child<QSpinBox>(d, "se_Do")->setValue(4);
      Child<QPushButton>(d, "b_OK")->click();
    });
    int from = 0, to = 0;
    EXPECT_TRUE(c.ask(5, from, to));
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 4);

    // The first timer is spent, so the second dialog needs its own.
    WhenShown([](QWidget& d) { Child<QPushButton>(d, "b_Storno")->click(); });
    EXPECT_FALSE(c.ask(5, from, to));
  }
}

// The shares basis asks for the months alone, up to the highest offered.
TEST_F(RecapWiring, TheSharesBasisMonthsComeFromTheMonthsAloneDialog) {
  QString title;
  WhenShown([&title](QWidget& d) {
    title = d.windowTitle();
    Child<QSpinBox>(d, "se_Od")->setValue(2);
    Child<QSpinBox>(d, "se_Do")->setValue(3);
    Child<QPushButton>(d, "b_OK")->click();
  });
  // last goes in as 4 and comes back as 3, which shows that the argument is overwritten with the
  // user's month.
  int first = 0, last = 4;
  EXPECT_TRUE(reports::AskReportMonthsFromTo(first, last));
  EXPECT_EQ(title, QString::fromUtf8("Sestava bude vytvořena za měsíce"));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 3);
}

// The reports reaching back before the year choose their months in the
// from-to form between the caller's bounds.
TEST_F(RecapWiring, TheRangeBetweenBoundsComesFromTheFromToForm) {
  const core::TYPOBDOBI lower = core::MakePeriod(1, 2025), upper = core::MakePeriod(3, 2026);
  WhenShown(
      [](QWidget& d) {
        // The lists count months from the lower bound: index 0 is 1/2025, so 11 is 12/2025 and 13
        // is 2/2026, one short of the upper bound 3/2026.
        Child<QComboBox>(d, "cb_OdObdobi")->setCurrentIndex(11);
        Child<QComboBox>(d, "cb_DoObdobi")->setCurrentIndex(13);
        Child<QPushButton>(d, "b_OK")->click();
      },
      "F_OdObdDoObd");
  core::TYPOBDOBI from = lower, to = upper;
  EXPECT_TRUE(reports::AskPeriodRange("", from, to, lower, upper));
  EXPECT_EQ(from, core::MakePeriod(12, 2025));
  EXPECT_EQ(to, core::MakePeriod(2, 2026));

  WhenShown([](QWidget& d) { Child<QPushButton>(d, "b_Storno")->click(); }, "F_OdObdDoObd");
  EXPECT_FALSE(reports::AskPeriodRange("", from, to, lower, upper));
  // Cancelling leaves the start chosen in the first dialog untouched.
  EXPECT_EQ(from, core::MakePeriod(12, 2025));
}

// The numbered reports ask their sort order in the selection dialog: the
// line the user picks counts from 1, "Storno" gives none.
TEST_F(RecapWiring, TheSortOrderComesFromTheSelectionDialog) {
  const std::vector<std::string> lines = {"1 - Jméno", "2 - Osobní číslo", "3 - Útvar + Jméno"};
  WhenShown(
      [](QWidget& d) {
        // The button names count from 0, so RDVyb_2 is the third line and the result is 3.
        Child<QRadioButton>(d, "RDVyb_2")->click();
        Child<QPushButton>(d, "BtOk")->click();
      },
      "VyberDialForm");
  EXPECT_EQ(reports::ChooseSortOrder(lines), 3);
  WhenShown([](QWidget& d) { Child<QPushButton>(d, "BtStorno")->click(); }, "VyberDialForm");
  // Any value of zero or below counts as no choice.
  EXPECT_LE(reports::ChooseSortOrder(lines), 0);
}

// The children's list asks its order and grouping in "Výběr položek".
TEST_F(RecapWiring, TheReportOrderComesFromTheOrderDialog) {
  WhenShown(
      [](QWidget& d) {
        // Here the suffix matches the returned order: button 2 gives order 2, unlike the selection
        // dialog's buttons.
        Child<QRadioButton>(d, "rg_Trideni_2")->click();
        Child<QComboBox>(d, "cbxAN_SdruzSkup")->setCurrentIndex(1);
        Child<QPushButton>(d, "b_OK")->click();
      },
      "F_VyberDialogSes");
  // page_break starts true and order starts at 1, so the false and the 2 checked below must have
  // been written by the dialog.
  bool page_break = true, grouping = true;
  int order = 1;
  EXPECT_TRUE(reports::childunion::ShowReportOrderDialog({"1...A", "2...B"}, "Útvar", "Útvar", page_break, grouping,
                                                         order, {{1, 2}, {1, 2}}));
  EXPECT_EQ(order, 2);
  EXPECT_TRUE(grouping);
  EXPECT_FALSE(page_break);
}

TEST_F(RecapWiring, TheCourseReportsRangeComesFromTheAllOrPeriodDialog) {
  WhenShown(
      [](QWidget& d) {
        Child<QRadioButton>(d, "rb_Obdobi")->click();
        Child<QSpinBox>(d, "se_OdMes")->setValue(3);
        Child<QSpinBox>(d, "se_DoMes")->setValue(5);
        Child<QPushButton>(d, "b_OK")->click();
      },
      "F_VyberVseNeboObdobi");
  // The wide starting range is replaced altogether. The dialog supplies only months, and the year
  // comes from the period passed last: 3 and 5 with 2/2026 give 3/2026 and 5/2026.
  core::TYPOBDOBI from = core::MakePeriod(1, 2011), to = core::MakePeriod(12, 2041);
  EXPECT_TRUE(reports::personnelcourses::ChooseAllOrPeriod(from, to, core::MakePeriod(2, 2026)));
  EXPECT_EQ(from, core::MakePeriod(3, 2026));
  EXPECT_EQ(to, core::MakePeriod(5, 2026));
}

}  // namespace
