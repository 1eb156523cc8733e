// What the month panel shows of an employee's working month: the day strip
// (free days, a day taken by a holiday, public holidays, the days beyond a
// short month, the runs into the neighbouring months), the holiday balances
// while the period is open and after its computation, the figures and the
// ranges of maternity and parental leave.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/MonthPanel.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::deviations {
namespace {

class MonthPanel : public ::testing::Test {
 protected:
  MonthPanel() {
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    master_.personal_number = 17;
    master_.daily_hours = 8;
    master_.holiday_hours_of_year = 160;
    // March 2026 starts on a Sunday: the 7th and 8th are a weekend.
    master_.schedule_hours = [this](int day) { return free_days_.count(day) ? 0.0 : 8.0; };
    master_.schedule_indicator = [this](int day) {
      return holidays_.count(day) ? 3 : free_days_.count(day) ? 1 : 0;
    };
  }
  std::unique_ptr<TPracovMes> Month(int days = 31, int month = 3) {
    return std::make_unique<TPracovMes>(&master_, days, month, 2026, 8.0, nullptr);
  }

  TWorkingMonthMaster master_;
  std::set<int> free_days_{7, 8};
  std::set<int> holidays_;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST(MonthPanelHoursNote, WholeHoursAndMinutes) {
  EXPECT_EQ(HoursNote(0), "");
  EXPECT_EQ(HoursNote(8), "(8h0min)");
  EXPECT_EQ(HoursNote(2.5), "(2h30min)");
  EXPECT_EQ(HoursNote(0.25), "(0h15min)");
}

TEST_F(MonthPanel, TheDayStripShowsWhatEachDayHolds) {
  holidays_ = {9};
  auto m = Month();
  std::string msg;
  ASSERT_TRUE(m->EnterFullDayDeviation(2, 2, 9, 0, 0, msg)) << msg;
  const TMonthPanelView v = MonthPanelView(*m, false);
  // A working day of 8 hours taken whole by a holiday.
  const TPanelDay& taken = v.days[2];
  EXPECT_TRUE(taken.shown);
  EXPECT_FALSE(taken.hatched);
  EXPECT_EQ(taken.ratio, 1);
  EXPECT_EQ(taken.hint, "Zadáno :8.00(8h0min)\n\rVolné :0.00");
  EXPECT_EQ(taken.number, TPanelColour::Black);
  // A working day left free.
  EXPECT_EQ(v.days[3].ratio, 0);
  EXPECT_EQ(v.days[3].hint, "Zadáno :0.00\n\rVolné :8.00(8h0min)");
  // A Saturday without deviation, and the schedule's public holiday.
  const TPanelDay& saturday = v.days[7];
  EXPECT_TRUE(saturday.hatched);
  EXPECT_EQ(saturday.ratio, 0);
  EXPECT_EQ(saturday.hint.rfind("Nepracovní den\n\r", 0), 0u) << saturday.hint;
  EXPECT_EQ(saturday.number, TPanelColour::Red);
  EXPECT_EQ(v.days[9].number, TPanelColour::Blue);
  // Nothing runs on from February: no "Minulý" day and no paternity mark.
  EXPECT_FALSE(v.days[0].shown);
  EXPECT_EQ(v.paternity_mark, std::optional<bool>(false));
  EXPECT_EQ(v.days[32].hint, "Nezadáno");
  EXPECT_TRUE(v.days[31].shown);
  // A month of 30 days has no day 31.
  const TMonthPanelView april = MonthPanelView(*Month(30, 4), false);
  EXPECT_FALSE(april.days[31].shown);
  EXPECT_TRUE(april.days[30].shown);
}

TEST_F(MonthPanel, ARunningSicknessShowsThePreviousMonthsDayAndHidesThePaternityMark) {
  master_.running_sickness_days = 4;
  master_.running_incapacity_code = 2;
  auto m = Month();
  std::string msg;
  ASSERT_TRUE(m->EnterFullDayDeviation(32, 5, 2, 0, 0, msg)) << msg;
  const TMonthPanelView v = MonthPanelView(*m, false);
  ASSERT_TRUE(v.days[0].shown);
  EXPECT_NE(v.days[0].hint.find("Navazuje z min. měsíce "), std::string::npos) << v.days[0].hint;
  EXPECT_EQ(v.paternity_mark, std::optional<bool>(false));
}

TEST_F(MonthPanel, HolidayBalancesWhileThePeriodIsOpen) {
  struct Case {
    const char* name;
    double zvl_hours, old_days, old_drawn, daily, previous_years, hours_drawn;
    double this_year, previous, old_left;
  };
  const Case cases[] = {
      {"hours below the old days: half days off them", 12, 2, 0, 8, 0, 0, 160, 0, 0.5},
      {"hours above the old days use them up", 20, 2, 0, 8, 10, 0, 160, 6, 0},
      {"a little over a whole day stays that day", 8.05, 3, 0, 8, 0, 0, 160, 0, 2},
      {"no shift length: the hours come off the previous years", 6, 2, 0, 0, 10, 0, 160, 4, 2},
      {"drawn beyond the previous years comes off this year", 0, 1, 1, 8, 10, 14, 156, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master_.daily_hours = c.daily;
    auto m = Month();
    m->zvl_hours_entered = c.zvl_hours;
    m->old_balance_days = c.old_days;
    m->old_days_drawn_entered = c.old_drawn;
    m->previous_years_hours = c.previous_years;
    m->hours_drawn_entered = c.hours_drawn;
    m->holiday_hours_of_year = 160;
    const THolidayBalances b = OpenPeriodHolidayBalances(*m);
    EXPECT_DOUBLE_EQ(b.this_year, c.this_year);
    EXPECT_DOUBLE_EQ(b.previous_years, c.previous);
    EXPECT_DOUBLE_EQ(b.old_days, c.old_left);
  }
}

TEST_F(MonthPanel, FiguresMarksAndTheComputedPeriod) {
  master_.work_status = 25;
  master_.category = 4;
  master_.agreement_hours = 12.5;
  master_.parental_from = {1, 1, 2025};
  master_.parental_to = {31, 12, 2027};
  auto m = Month();
  m->holiday_hours_of_year = 12.345;
  m->old_balance_days = 1.125;
  const TMonthPanelView v = MonthPanelView(*m, true);
  EXPECT_TRUE(v.ended_employment);
  EXPECT_EQ(v.work_status, "25");
  EXPECT_EQ(v.category, "4");
  EXPECT_EQ(v.agreement_hours, "12,5");  // the program's decimal comma
  EXPECT_EQ(v.stored_count, "0");
  // After the computation the stored figures stand as they are.
  EXPECT_TRUE(v.computed);
  EXPECT_DOUBLE_EQ(v.this_year, 12.345);
  EXPECT_DOUBLE_EQ(v.old_days, 1.125);
  // Parental leave outside work status 3 is marked "r" in black.
  EXPECT_EQ(v.maternity.first, 0);
  EXPECT_EQ(v.parental.first, 1);
  EXPECT_EQ(v.parental.last, 31);
  EXPECT_EQ(v.parental.text, "r");
  EXPECT_EQ(v.parental.colour, TPanelColour::Black);
  master_.work_status = 3;
  const TMonthPanelView leave = MonthPanelView(*Month(), false);
  EXPECT_FALSE(leave.ended_employment);
  EXPECT_EQ(leave.parental.text, "R");
  EXPECT_EQ(leave.parental.colour, TPanelColour::Red);
}

// The one-employee screen after the computation: its month holds the
// posted deviations, so two of them over one day are a deviation posted
// after the computation (blue), not faulty posted data (red) as on the
// all-employee screen; its three balances are rounded to hundredths.
TEST_F(MonthPanel, TheOneEmployeePanelAfterTheComputation) {
  const std::vector<TDeviationEntry> stored = {{9, 4, 5, 0, 0}, {2, 5, 6, 0, 0}};
  TPracovMes m(&master_, 31, 3, 2026, 8.0, &stored);
  m.holiday_hours_of_year = 12.375;
  m.old_balance_days = 2.376;
  m.previous_years_hours = 7.125;
  ASSERT_EQ(m.DayState(5), 7);
  const TMonthPanelView one = MonthPanelView(m, true, true);
  EXPECT_EQ(one.days[5].fill, TPanelColour::Blue);
  EXPECT_FALSE(one.days[5].hatched);
  EXPECT_EQ(one.days[5].ratio, 1);
  EXPECT_EQ(one.days[5].hint.rfind("Odchylka po výpočtu\n\r", 0), 0u) << one.days[5].hint;
  EXPECT_TRUE(one.previous_years_shown);
  EXPECT_DOUBLE_EQ(one.old_days, 2.38);
  EXPECT_DOUBLE_EQ(one.this_year, 12.38);  // halves of a hundredth go to the even one

  EXPECT_DOUBLE_EQ(one.previous_years, 7.12);
  const TMonthPanelView all = MonthPanelView(m, true);
  EXPECT_EQ(all.days[5].fill, TPanelColour::Red);
  EXPECT_EQ(all.days[5].hint.rfind("Chýbná přihraná data\n\r", 0), 0u) << all.days[5].hint;
  EXPECT_FALSE(all.previous_years_shown);
  EXPECT_DOUBLE_EQ(all.old_days, 2.376);
  // While the period is open a conflict is red on both screens.
  EXPECT_EQ(MonthPanelView(m, false, true).days[5].fill, TPanelColour::Red);
}

}  // namespace
}  // namespace pel::editors::deviations
