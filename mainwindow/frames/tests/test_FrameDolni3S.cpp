/*
 * Checks the calendar frame, which shows one month as a row of day cells with hour bars, letter
 * marks, a meal voucher count and holiday balances. The frame takes its year and month from the
 * running company's parameters, so the fixture prepares a run for February 2026 before a test
 * builds the frame. The day arrays are indexed by day number from 1 to 31. Tests change days
 * through the setters and read the widgets back, the voucher count among them, with no separate
 * call to refresh.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QLabel>
#include <memory>

#include "mainwindow/frames/FrameDolni3S.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::mainwindow;

namespace {

// The order of SetUp matters: the DFD files are loaded first, then the run and its period files
// are made on top of them. TearDown goes backwards, dropping the company parameters while the run
// still exists and the DFD files last.
class CalendarFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // February 2026: not a leap year.
    run_ = std::make_unique<pel::samples::RunFixture>(pel::samples::RunOptions{.month = 2});
    run_->write_period_files({});
    run_->company().params().EnsurePayrollLockFiles();
  }
  void TearDown() override {
    pel::params::ResetCompanyParams();
    run_.reset();
    pel::records::FreeDfdFiles();
  }
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<pel::samples::RunFixture> run_;
};

TEST_F(CalendarFrameTest, OnlyTheDaysOfTheProcessedMonthAreShown) {
  TFrameDolni3S f;
  EXPECT_EQ(f.Year(), 2026);
  EXPECT_EQ(f.Month(), 2);
  EXPECT_EQ(f.DaysOfMonth(), 28);
  // The cells run to day 31 whatever the month is; the surplus ones are hidden, not removed. Day
  // 28 and day 29 are the two sides of that border.
  EXPECT_FALSE(f.DayCells[28]->isHidden());
  EXPECT_TRUE(f.DayCells[29]->isHidden());
  EXPECT_TRUE(f.DayLabels[31]->isHidden());
  EXPECT_EQ(f.LBStravenky->text().toStdString(), "");
}

TEST_F(CalendarFrameTest, HourBarsGrowTwentyPixelsAnHourWithAMinimum) {
  TFrameDolni3S f;
  const struct {
    double hours;
    bool shown;
    int height;
  } cases[] = {{0.0, false, 0}, {0.04, false, 0}, {0.1, true, 4}, {1.0, true, 20}, {2.5, true, 50}};
  for (const auto& c : cases) {
    f.SetDay(5, Qt::green, Qt::SolidPattern, Qt::black, c.hours, "", false);
    EXPECT_EQ(!f.HourBars[5]->isHidden(), c.shown) << c.hours;
    if (c.shown) {
      EXPECT_EQ(f.HourBars[5]->height(), c.height) << c.hours;
      // The bar stands on the bottom edge of its cell, so a longer day grows upwards.
      EXPECT_EQ(f.HourBars[5]->geometry().bottom(), f.DayCells[5]->geometry().bottom()) << c.hours;
    }
  }
}

TEST_F(CalendarFrameTest, MealVoucherDaysLeaveOutHolidaysStrokesHiddenAndFreeDays) {
  TFrameDolni3S f;
  for (int d = 1; d <= 28; ++d) f.SetDay(d, Qt::green, Qt::SolidPattern, Qt::black, 8, "Odpracováno", false);
  EXPECT_EQ(f.LBStravenky->text().toStdString(), "28");
  f.SetDay(2, Qt::green, Qt::SolidPattern, QColor(0, 0, 255), 0, "Svátek", false);  // a public holiday
  EXPECT_TRUE(f.DayLabels[2]->font().bold());
  EXPECT_TRUE(f.DayLabels[2]->font().underline());
  f.SetDay(3, Qt::green, Qt::SolidPattern, Qt::black, 0, "Volné :0.00", false);
  f.SetDayStroke(4, true);
  f.ShowDay(5, false);
  // Days 2 to 5 each drop out for a different reason: holiday, free day, stroke, hidden. That
  // leaves 28 - 4 = 24. Giving back days 5 and 4 makes 26, while 2 and 3 stay out.
  EXPECT_EQ(f.LBStravenky->text().toStdString(), "24");
  f.ShowDay(5, true);
  f.SetDayStroke(4, false);
  EXPECT_EQ(f.LBStravenky->text().toStdString(), "26");
}

TEST_F(CalendarFrameTest, MarksCoverTheirRangeAndBalancesTheirSign) {
  TFrameDolni3S f;
  // ShowDayMarks adds to the marks already there, so D and N stand side by side; SetDayMarks below
  // clears the others first, and with the range 0, 0 it leaves none.
  f.ShowDayMarks(3, 5, "D", Qt::red);
  f.ShowDayMarks(10, 10, "N", Qt::red);
  EXPECT_FALSE(f.LetterMarks[4]->isHidden());
  EXPECT_EQ(f.LetterMarks[10]->text().toStdString(), "N");
  f.SetDayMarks(4, 4, "X", Qt::red);
  EXPECT_TRUE(f.LetterMarks[3]->isHidden());
  EXPECT_TRUE(f.LetterMarks[10]->isHidden());
  EXPECT_EQ(f.LetterMarks[4]->text().toStdString(), "X");
  f.SetDayMarks(0, 0, "", Qt::red);
  for (int d = 1; d <= 31; ++d) EXPECT_TRUE(f.LetterMarks[static_cast<std::size_t>(d)]->isHidden()) << d;
  f.ShowDayMarks(6, 2, "E", Qt::red);  // an empty range
  // Day 4 lies between 2 and 6, so it would be marked if the reversed range were turned round
  // instead of taken as empty.
  EXPECT_TRUE(f.LetterMarks[4]->isHidden());

  f.SetHolidayBalances(1.5, -2, 0);
  EXPECT_EQ(f.LbDovolena->text().toStdString(), "1,5");
  EXPECT_EQ(f.LbHodLonska->text().toStdString(), "-2");
  EXPECT_EQ(f.LbDnyPredLonska->text().toStdString(), "0");
  // Zero counts with the positive balances and is blue; red is for values below zero.
  EXPECT_EQ(f.LbDovolena->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(f.LbHodLonska->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(f.LbDnyPredLonska->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // 0.125 is exact in binary and so a true tie: half to even gives 0,12, where half up would give
  // 0,13.
  f.SetHolidayBalances(0.125, 0.135, 2.345);  // half to even at the hundredths
  EXPECT_EQ(f.LbDovolena->text().toStdString(), "0,12");
}

}  // namespace
