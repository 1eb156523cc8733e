// The working month of one employee: the day slots, the stored and entered
// layers, the texts with their error numbers, holiday balances and the list
// of months one screen keeps.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/WorkingMonth.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::deviations {
namespace {

// Takes one employee's month through building, entering whole-day and hourly deviations, refusals,
// the reset to the stored layer, holiday figures and the list that shares months by personal
// number. Tests shape master_ and the day sets first and then call Month(). Refusals come back as
// false with a text in msg, while dialogs are recorded by the host and read through Shown(). Day
// states recur throughout: 0 taken whole, 2 free working day, 3 non-working day, 4 non-working day
// under a whole-day deviation, 6 filled by a continuation, 7 conflict or no slot.
class WorkingMonth : public ::testing::Test {
 protected:
  WorkingMonth() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer has to be taken before the move, which hands the host over to scoped_; host_
    // itself owns nothing.
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    master_.personal_number = 17;
    master_.daily_hours = 8;
    master_.holiday_hours_of_year = 160;
    // The lambdas read the sets at the time of the call, so a test can fill free_days_ or
    // holidays_ after the fixture is built.
    master_.schedule_hours = [this](int day) { return free_days_.count(day) ? 0.0 : 8.0; };
    master_.schedule_indicator = [this](int day) { return holidays_.count(day) ? 3 : 0; };
  }
  // March 2026 (31 days) unless told otherwise.
  std::unique_ptr<TPracovMes> Month(const std::vector<TDeviationEntry>* stored = nullptr, int days = 31,
                                    int month = 3) {
    return std::make_unique<TPracovMes>(&master_, days, month, 2026, 8.0, stored);
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& e : host_->entries()) out.push_back(e.message.text);
    return out;
  }

  TWorkingMonthMaster master_;
  std::set<int> free_days_;
  std::set<int> holidays_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST(DeviationCodeKinds, ByCode) {
  struct Case {
    int code;
    int kind;
  } cases[] = {{1, 1},    {21, 1},   {37, 1},   {39, 1},   {45, 1},   {22, 0},   {36, 0},   {1009, 2},
               {1010, 2}, {1014, 2}, {1018, 2}, {1042, 2}, {1011, 0}, {1001, 3}, {1006, 3}, {1021, 3},
               {1007, 0}, {35, 4},    {0, 0},    {1036, 0}, {9025, 0}};
  // Kinds do not follow ranges, hence the close neighbours in the table: 21 is kind 1 but 22 is 0,
  // and 1010 is kind 2 but 1011 is 0.
  for (const Case& c : cases) EXPECT_EQ(DeviationCodeKind(c.code), c.kind) << c.code;
  EXPECT_TRUE(AllowsNoDayCode(1010));
  EXPECT_FALSE(AllowsNoDayCode(1009));
  EXPECT_TRUE(IsAnyDayCode(1041));
  EXPECT_FALSE(IsAnyDayCode(1014));
}

TEST_F(WorkingMonth, ShortMonthHasNoSlotsBeyondItsEnd) {
  auto m = Month(nullptr, 28, 2);
  ASSERT_TRUE(m->Loaded());
  for (int d : {29, 30, 31}) {
    EXPECT_EQ(m->Day(d), nullptr) << d;
    // State 7 is also what a conflict on a real day gives, so only a null Day(d) tells that the
    // slot does not exist.
    EXPECT_EQ(m->DayState(d), 7) << d;
    EXPECT_EQ(m->DayCode(d), -1);
  }
  // Slot 32, the first day of the next month, exists even in a month of 28 days. Slot 0 needs
  // something running on from the month before.
  EXPECT_NE(m->Day(32), nullptr);
  EXPECT_EQ(m->Day(33), nullptr);
  EXPECT_EQ(m->Day(0), nullptr);
  std::string msg;
  // A day past February's end is named as such, hourly or whole-day.
  EXPECT_FALSE(m->EnterHourlyDeviation(30, -1, 2, 1009, 1, 0, msg));
  EXPECT_EQ(msg, "Nelze zadat hodinovou odchylku na 30-tého: měsíc má 28 dní.");
  // The text names the first day given that does not exist: 30 to 30 names 30, 27 to 29 names 29,
  // and 29 to 31 names 29. The refused 27 to 29 must leave the 27th free, since the range from 27
  // is accepted further down.
  for (const auto& [from, to] : {std::pair{30, 30}, {27, 29}, {29, 31}}) {
    msg.clear();
    EXPECT_FALSE(m->EnterFullDayDeviation(from, to, 9, 0, 0, msg));
    EXPECT_NE(msg.find("odchylku na " + std::to_string(from > 28 ? from : to) + "-tého: měsíc má 28 dní."), std::string::npos)
        << msg;
  }
  // To 32 still means to the month's end.
  msg.clear();
  EXPECT_TRUE(m->EnterFullDayDeviation(27, 32, 2, 0, 0, msg)) << msg;
  // Day 0: some hour codes need no day, the hourly holiday does.
  msg.clear();
  EXPECT_TRUE(m->EnterHourlyDeviation(0, -1, 2, 1014, 1, 0, msg));
  EXPECT_EQ(msg, "");
  EXPECT_FALSE(m->EnterHourlyDeviation(0, -1, 2, 1009, 1, 0, msg));
  EXPECT_EQ(msg, "(E520)Nelze zadat hodinovou odchylku pro den 0");
}

TEST_F(WorkingMonth, FullDayRanges) {
  auto m = Month();
  std::string msg;
  // To 32: up to the last day and the first day of the next month.
  EXPECT_TRUE(m->EnterFullDayDeviation(28, 32, 2, 0, 0, msg));
  for (int d : {28, 29, 30, 31, 32}) {
    EXPECT_EQ(m->DayState(d), 0) << d;
    EXPECT_EQ(m->DayCode(d), 2) << d;
  }
  EXPECT_EQ(m->DayState(27), 2);
  // A second full-day deviation over an occupied day names the day.
  EXPECT_FALSE(m->EnterFullDayDeviation(25, 29, 9, 0, 0, msg));
  EXPECT_EQ(msg,
            "Nelze zadat celodenní odchylku( od 25 do 29 ) na 28-tého ( Na tento den byla již celodenní "
            "odchylka zadaná. )");
  // From 32 starts on the previous month's last day, which exists only
  // while a sickness runs into the month.
  EXPECT_FALSE(m->EnterFullDayDeviation(32, 5, 2, 0, 0, msg));
  EXPECT_NE(msg.find("na 0-tého"), std::string::npos) << msg;
  master_.running_sickness_days = 4;
  auto running = Month();
  ASSERT_NE(running->Day(0), nullptr);
  EXPECT_TRUE(running->EnterFullDayDeviation(32, 5, 2, 0, 0, msg));
  EXPECT_EQ(running->DayState(0), 0);
  EXPECT_EQ(running->DayState(5), 0);
  // As a start, 34 has no special meaning, unlike 32 and 33.
  EXPECT_FALSE(running->EnterFullDayDeviation(34, 5, 2, 0, 0, msg));
  EXPECT_EQ(msg, "Nesprávná odchylka...nelze zadat !!!");
}

TEST_F(WorkingMonth, FullDayOnAFreeDayAndResetToTheStoredLayer) {
  free_days_ = {7, 8};
  const std::vector<TDeviationEntry> stored = {{9, 2, 3, 0, 0}};
  auto m = Month(&stored);
  EXPECT_EQ(m->DayState(7), 3);
  std::string msg;
  EXPECT_TRUE(m->EnterFullDayDeviation(6, 8, 2, 0, 0, msg));
  EXPECT_EQ(m->DayState(6), 0);
  // The 7th is free by the schedule, so the range covers it with state 4 instead of 0.
  EXPECT_EQ(m->DayState(7), 4);
  m->ResetEnteredDeviations();
  EXPECT_EQ(m->DayState(6), 2);
  EXPECT_EQ(m->DayState(7), 3);
  EXPECT_EQ(m->DayState(2), 0);
  EXPECT_EQ(m->DayCode(2), 9);
  // The reset dropped only what was entered. The stored holiday still occupies the 3rd, so a range
  // beginning there is refused.
  EXPECT_FALSE(m->EnterFullDayDeviation(3, 4, 2, 0, 0, msg));
}

TEST_F(WorkingMonth, LinkedContinuationFillsTheGap) {
  const std::vector<TDeviationEntry> injury = {{4, 3, 6, 0, 0}};
  auto m = Month(&injury);
  std::string msg;
  // A start of 33 means "continue the last deviation". The stored one ends on the 6th, so the 7th
  // to 9th are filled with state 6 and the 10th takes the new code.
  EXPECT_TRUE(m->EnterFullDayDeviation(33, 10, 2, 0, 0, msg));
  for (int d : {7, 8, 9}) EXPECT_EQ(m->DayState(d), 6) << d;
  EXPECT_EQ(m->DayState(10), 0);
  EXPECT_EQ(m->DayCode(10), 2);
  // Ending on a day of the same family: nothing left to fill, no text.
  msg.clear();
  // False with an empty text means there was nothing to do, so a caller must look at both before
  // it reports an error.
  EXPECT_FALSE(m->EnterFullDayDeviation(33, 10, 2, 0, 0, msg));
  EXPECT_EQ(msg, "");

  const std::vector<TDeviationEntry> care = {{3, 3, 6, 0, 0}};
  auto other = Month(&care);
  // Code 2 may continue the stored 4 above but not the stored 3. A month with no earlier deviation
  // gets a different text.
  EXPECT_FALSE(other->EnterFullDayDeviation(33, 10, 2, 0, 0, msg));
  EXPECT_EQ(msg, "Nesprávná navazující odchylka ( na předešlou odchylku nelze navázat )!!!");
  auto empty = Month();
  EXPECT_FALSE(empty->EnterFullDayDeviation(33, 10, 2, 0, 0, msg));
  EXPECT_EQ(msg, "Chyba při doplňování navazující odchylky, neexistuje navazující odchylka !!!");
}

TEST_F(WorkingMonth, HourlyDeviationsShareTheFundOfADay) {
  free_days_ = {14};
  auto m = Month();
  std::string msg;
  EXPECT_TRUE(m->EnterHourlyDeviation(10, -1, 5, 1009, 1, 0, msg));
  // The fund of 8 hours less the 5 entered leaves 3, which is why the next 4 hours are refused
  // and, after the reset, 3 hours fit.
  EXPECT_DOUBLE_EQ(m->DayFreeHours(10), 3);
  EXPECT_TRUE(m->Day(10)->Accepts(1));
  EXPECT_EQ(m->DayCode(10), -1);  // hour codes never occupy the day
  EXPECT_FALSE(m->EnterHourlyDeviation(10, -1, 4, 1010, 1, 0, msg));
  EXPECT_EQ(msg,
            "(E518)Nelze zadat hodinovou odchylku na 10-tého počet hodin přesahuje pracovní fond 8 hod "
            "!!!Opravte si v přihraných datech.");
  // The refusal itself marks the day as a conflict. It lasts until the entered layer is reset.
  EXPECT_EQ(m->DayState(10), 7);
  m->ResetEnteredDeviations();
  EXPECT_EQ(m->DayState(10), 2);
  EXPECT_DOUBLE_EQ(m->DayFreeHours(10), 8);
  EXPECT_TRUE(m->EnterHourlyDeviation(10, -1, 3, 1010, 1, 0, msg));

  EXPECT_FALSE(m->EnterHourlyDeviation(14, -1, 2, 1009, 1, 0, msg));
  EXPECT_EQ(msg,
            "(E519)Nelze zadat hodinovou odchylku na 14-tého\r\n- není pracovní den. ( lze zadat jen celodenní "
            "odchylku )");
  const std::vector<TDeviationEntry> stored_on_free = {{1009, 0, 14, 2, 0}};
  auto s = Month(&stored_on_free);
  EXPECT_FALSE(s->LoadHourlyDeviation(14, -1, 2, 1009, 1, 0, msg));
  EXPECT_TRUE(msg.ends_with("tého\r\n- není pracovní den. ( lze zadat jen celodenní odchylku )\n\rOpravte si v přihraných datech."))
      << msg;
  // The stored one that did not fit left its day as a conflict for good.
  EXPECT_EQ(s->DayState(14), 7);
  s->ResetEnteredDeviations();
  EXPECT_EQ(s->DayState(14), 7);
  // The lock separates this day from the 10th above, whose conflict came from an entry and went
  // away with the reset.
  EXPECT_TRUE(s->Day(14)->Locked());
}

TEST_F(WorkingMonth, HourlyContinuationChecksThePreviousDay) {
  const std::vector<TDeviationEntry> sick = {{2, 3, 6, 0, 0}};
  auto m = Month(&sick);
  std::string msg;
  // With 33 as the second argument the entry continues the day before: the stored code 2 ends on
  // the 6th, so 1002 fits on the 7th. The 12th has nothing before it to continue.
  EXPECT_TRUE(m->EnterHourlyDeviation(7, 33, 4, 1002, 1, 0, msg));
  EXPECT_FALSE(m->EnterHourlyDeviation(7, 33, 1, 1003, 1, 0, msg));
  EXPECT_FALSE(m->EnterHourlyDeviation(12, 33, 4, 1002, 1, 0, msg));
  EXPECT_EQ(msg, "(E524)Nesprávná odchylka, nelze navázat !!!");
  auto care = Month(&sick);
  EXPECT_FALSE(care->EnterHourlyDeviation(7, 33, 4, 1003, 1, 0, msg));
  EXPECT_EQ(msg, "(E523)Nesprávná navazující odchylka ( na předešlou odchylku nelze navázat )!!!");
  EXPECT_EQ(care->DayFreeHours(7), 4);  // the refused continuation stays applied
  // The refusals so far came back only in msg. This must be checked before the next call, because
  // continuing on the 1st of the month opens a dialog.
  EXPECT_TRUE(host_->entries().empty());
  EXPECT_FALSE(care->EnterHourlyDeviation(1, 33, 4, 1002, 1, 0, msg));
  EXPECT_EQ(Shown(), std::vector<std::string>{
                         "(E521)Nesprávná navazující odchylka ( na předešlou odchylku nelze navázat )!!!"});
}

TEST_F(WorkingMonth, MealVoucherExclusionsMustNotOverlap) {
  const std::vector<TDeviationEntry> stored = {{39, 1, 5, 0, 0}};
  auto m = Month(&stored);
  std::string msg;
  EXPECT_TRUE(m->EnterFullDayDeviation(10, 12, 39, 0, 0, msg));
  EXPECT_EQ(m->DayState(10), 2);  // day states stay as they were
  // Both ranges contain the 12th. The check compares ranges, since code 39 leaves the day states
  // alone and they could not show the overlap.
  EXPECT_FALSE(m->EnterFullDayDeviation(12, 14, 39, 0, 0, msg));
  EXPECT_EQ(msg.rfind("Nesprávně zadáno...na tyto dny se vyloučené stravenky překrývají !!!", 0), 0u) << msg;
  // Here the shared day is the 5th, held by a stored range, and the text says so.
  EXPECT_FALSE(m->EnterFullDayDeviation(5, 6, 39, 0, 0, msg));
  EXPECT_NE(msg.find("překrývají s již přihranou odchylkou!!!"), std::string::npos) << msg;
}

TEST_F(WorkingMonth, EmploymentDatesCutTheFund) {
  master_.employment_end = {16, 3, 2026};
  master_.employment_start = {4, 3, 2026};
  auto m = Month();
  // The start day counts and the end day does not: with the 4th and the 16th, the fund runs from
  // the 4th to the 15th.
  EXPECT_EQ(m->DayFund(3), 0);
  EXPECT_EQ(m->DayFund(4), 8);
  EXPECT_EQ(m->DayFund(15), 8);
  EXPECT_EQ(m->DayFund(16), 0);
  EXPECT_EQ(m->DayState(20), 3);
  // Slot 32 keeps its fund of 1 although the employment ended on the 16th.
  EXPECT_EQ(m->DayFund(32), 1);
  // Dates outside the month are not kept.
  master_.employment_end = {1, 4, 2026};
  // A start on the 1st cuts off no day, so it too reads as day 0 although it lies in March.
  master_.employment_start = {1, 3, 2026};
  auto whole = Month();
  EXPECT_EQ(whole->EmploymentEnd().DEN, 0);
  EXPECT_EQ(whole->EmploymentStart().DEN, 0);
  EXPECT_EQ(whole->DayFund(31), 8);
}

TEST_F(WorkingMonth, PaternityAndMaternityMarks) {
  master_.paternity_days = 14;
  auto taken = Month();
  EXPECT_TRUE(taken->PaternityTaken());
  EXPECT_EQ(taken->Day(0), nullptr);
  master_.paternity_days = 5;
  auto running = Month();
  EXPECT_FALSE(running->PaternityTaken());
  // At 5 days the paternity leave is still running, so the month gets a slot 0; at 14 it counts as
  // taken and there is none.
  EXPECT_NE(running->Day(0), nullptr);
  master_.paternity_days = 0;
  const std::vector<TDeviationEntry> stored = {{21, 2, 4, 0, 7}};
  // A stored code 21 marks paternity as taken even when the master record counts no days.
  EXPECT_TRUE(Month(&stored)->PaternityTaken());

  master_.maternity_from = {10, 1, 2026};
  master_.maternity_to = {12, 3, 2026};
  auto m = Month();
  // The leave runs from January to 12 March and is cut to this month, giving days 1 to 12.
  EXPECT_EQ(m->maternity_first(), 1);
  EXPECT_EQ(m->maternity_last(), 12);
  EXPECT_EQ(m->LastMark(), "M");
}

TEST_F(WorkingMonth, HolidaySplitsIntoOldBalanceDaysAndHours) {
  master_.old_balance_days = 2.5;
  holidays_ = {11};
  auto m = Month();
  long double h = 0, d = 0;
  // Five days less the public holiday are 4. The old balance covers 2.5 of them, and the remaining
  // 1.5 days at 8 hours make 12.
  EXPECT_TRUE(m->SplitHolidayDays(9, 13, h, d, 2.5));  // the 11th is a public holiday
  EXPECT_DOUBLE_EQ(static_cast<double>(d), 2.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(h), 12);
  EXPECT_FALSE(m->SplitHolidayDays(5, 4, h, d, 2.5));

  // Stored holidays: a plain number of hours counts apart from the split.
  const std::vector<TDeviationEntry> stored = {{9, 2, 3, 0, 16}, {9, 5, 6, 0, 0}, {1009, 0, 9, 4, 0}};
  master_.old_balance_days = 0;
  auto s = Month(&stored);
  EXPECT_DOUBLE_EQ(s->zvl_hours_stored, 16);
  // The 5th and 6th give 2 times 8 hours and the hourly 1009 adds 4. The 16 plain hours of the
  // first entry stay out of this sum, otherwise it would be 36.
  EXPECT_DOUBLE_EQ(s->hours_drawn_stored, 16 + 4);
}

TEST_F(WorkingMonth, HolidayEntitlementTexts) {
  master_.holiday_hours_of_year = 16;
  const std::vector<TDeviationEntry> stored = {{9, 2, 2, 0, 0}};
  auto m = Month(&stored);
  std::string msg;
  // The stored day took 8 of the 16 hours, so 8 more fit exactly and no text comes. Asking for 16
  // makes 24 and brings the warning.
  CheckHolidayEntitlement(*m, false, 9, 8, msg);
  EXPECT_EQ(msg, "");
  CheckHolidayEntitlement(*m, true, 9, 16, msg);
  EXPECT_EQ(msg,
            "Zaměstnanec již nemá nárok na dovolenou.\n\rZbývající nárok : 16 hod\n\rČerpaná v zadaných "
            "odchylkách: 8 hod\n\rČerpáná nyní požadovanou odchylkou: 16 hod\n\rZkontrolujte si prosím.");
  EXPECT_EQ(Shown(), std::vector<std::string>{msg});

  master_.holiday_hours_of_year = 0;
  CheckHolidayEntitlement(*Month(), false, 9, 8, msg);
  EXPECT_EQ(msg, "Zaměstnanec nemá nárok na dovolenou. Zkontrolujte si prosím.");
  // Two old days are left, but with a daily time of 0 they cannot be turned into hours, so this
  // text replaces the one about no entitlement.
  master_.old_balance_days = 2;
  master_.daily_hours = 0;
  CheckHolidayEntitlement(*Month(), false, 9, 8, msg);
  EXPECT_EQ(msg, "Zaměstnanec nemá vyplněn úvazek 52e - nelze zajistit čerpání loňské dovolené");
}

TEST_F(WorkingMonth, ListKeepsOneMonthPerEmployeeAndRebuildsAFailedOne) {
  TSezPracovMes list(3, 2026, 32);
  TPracovMes* bad = list.GetMonth(&master_, nullptr, 8);
  ASSERT_NE(bad, nullptr);
  // A month with an impossible day count still comes back as an object, so callers must test
  // Loaded() as well as null.
  EXPECT_FALSE(bad->Loaded());
  EXPECT_EQ(Shown(), std::vector<std::string>{"Chybný počet dnů;"});
  list.SetDaysInMonth(31);
  // The failed month is replaced under the same personal number, so the count stays 1. The pointer
  // from the failed call is not used after this.
  TPracovMes* good = list.GetMonth(&master_, nullptr, 8);
  EXPECT_TRUE(good->Loaded());
  EXPECT_EQ(list.Count(), 1);
  // A loaded month is handed out again as the same object, which keeps the deviations already
  // entered in it.
  EXPECT_EQ(list.GetMonth(&master_, nullptr, 8), good);
  TWorkingMonthMaster other = master_;
  other.personal_number = 18;
  (void)list.GetMonth(&other, nullptr, 8);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.FindByPersonalNumber(18)->PersonalNumber(), 18);
  EXPECT_EQ(list.FindByPersonalNumber(19), nullptr);
  EXPECT_EQ(list.GetMonth(nullptr, nullptr, 8), nullptr);
}

}  // namespace
}  // namespace pel::editors::deviations
