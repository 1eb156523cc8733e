// The start and end days of a deviation and the day of an hourly one
// against the employee's dates (employment, entry, exit, maternity,
// parental allowance, pension, working-time account): each rule with the
// case that trips it and its neighbour that passes, in March 2026.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "editors/monthly/deviations/engine/DayCellRules.h"
#include "editors/monthly/deviations/engine/WorkingMonth.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::deviations {
namespace {

// Feeds day cells to CheckDayCell and CheckHourDayCell and compares the verdict, the message, the
// effects on the row and the dialogs shown. The fixture holds a plain employee, and a row's setup
// changes a copy of it, so the dates that matter stand next to the expected result. Pure date
// rules run without a month object; the tests on free hours build a TPracovMes from the fixture's
// employee and a list of stored deviations. The shown flag marks a cell as typed, and the
// recording host then tells which dialogs appeared.
core::TYPDATUM March(int day) { return {static_cast<std::uint8_t>(day), 3, 2026}; }

// Gives each test a fresh employee without entry, exit, maternity or pension dates, so a date rule
// can trip only on what the test sets itself. It also installs a recording dialog host, so
// messages can be read back.
class DayCellRules : public ::testing::Test {
 protected:
  // The raw pointer has to be taken before the move: afterwards the local unique_ptr is empty and
  // the scoped host owns the recorder.
  DayCellRules() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    master_.personal_number = 17;
    master_.daily_hours = 8;
    master_.holiday_hours_of_year = 160;
    // The same 8 hours for any day, weekends included, which keeps the sums simple: half a day is
    // 4 hours and three free days are 24.
    master_.schedule_hours = [](int) { return 8.0; };
    master_.schedule_indicator = [](int) { return 0; };
  }
  // Builds a March 2026 input with the flags (shown, enable, clear, in_pick_list, one_employee)
  // left at their defaults. A test switches on just the flag it is about, and the February test
  // also overrides the month and its length.
  static TDayCellInput Input(bool end_cell, const char* code, const char* dz, const char* dk) {
    TDayCellInput in;
    in.end_cell = end_cell;
    in.code = code;
    in.start = dz;
    in.end = dk;
    in.year = 2026;
    in.month = 3;
    in.days_in_month = 31;
    return in;
  }
  // Returns the dialog texts in the order they were recorded since the last clear, so comparing
  // the whole list also proves that nothing was shown twice.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& e : host_->entries()) out.push_back(e.message.text);
    return out;
  }

  // Month objects are built with the address of this employee, so tests that need other data
  // change a copy instead.
  TWorkingMonthMaster master_;
  // Borrowed, not owned: it points at the recorder handed over to scoped_ and must not be deleted
  // here.
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

using Employee = std::function<void(TWorkingMonthMaster&)>;

// Each rule is tried with a range that trips it, often next to one that just passes. Since the
// message is compared in full, a row also proves which rule answered when several could apply to
// the same dates.
TEST_F(DayCellRules, StartAndEndDaysAgainstTheEmployeesDates) {
  const Employee none = [](TWorkingMonthMaster&) {};
  // The day is captured by value because the returned function runs later, in the loop, when the
  // parameter is gone. The exit day itself already counts as outside: with an exit on the 5th,
  // sickness from the 5th fails and from the 4th passes; with an exit on the 20th, an end on the
  // 20th fails and on the 19th passes.
  const auto exit_on = [](int day) { return Employee([day](TWorkingMonthMaster& m) { m.employment_end = March(day); }); };
  // Employment exists from the 1st but the entry is on the 10th, so the 8th trips the entry rules
  // and not the one about the employment's start. Sickness 8-12 crosses the entry and fails, 8-9
  // ends before it and passes, and paid leave may start on the 10th itself.
  const Employee entered_10th = [](TWorkingMonthMaster& m) {
    m.employment_start = March(1);
    m.entry_date = March(10);
  };
  // Here the employment itself starts on the 10th, so the same 8th now gets the message about a
  // deviation before the employment arose.
  const Employee arose_10th = [](TWorkingMonthMaster& m) {
    m.employment_start = March(10);
    m.entry_date = March(10);
  };
  // The account covers the 5th to the 20th. A whole-day range must not cross either edge: 3-10
  // crosses the first, 15-25 the second and 1-32 both, each with its own text, while 6-19 lies
  // inside. Hourly code 1010 may span the whole month.
  const Employee account = [](TWorkingMonthMaster& m) {
    m.account_from = March(5);
    m.account_to = March(20);
  };
  // An empty end date means the leave is still running, so maternity on the 5th is refused just as
  // with an end on the 10th. An end on the 4th, the day before, lets it pass.
  const auto parental_to = [](core::TYPDATUM to) {
    return Employee([to](TWorkingMonthMaster& m) {
      m.parental_from = {1, 1, 2025};
      m.parental_to = to;
    });
  };
  // The remainder is compared with the days of the month: with 10 left a range from the 5th is
  // refused, with 4 left it passes. A continuation from day 32 is refused even with a remainder of
  // 0.
  const auto maternity = [](int remainder) {
    return Employee([remainder](TWorkingMonthMaster& m) {
      m.work_status = 1;
      m.maternity_remainder = remainder;
    });
  };
  // Maternity from the 5th needs the allowance to have ended earlier: an end on the 31st blocks
  // it, an end on the 4th does not.
  const auto allowance_to = [](int day) {
    return Employee([day](TWorkingMonthMaster& m) { m.parental_allowance_end = March(day); });
  };
  const std::string order = "Datum začátku odchylky nesmí být vetší než datum ukončení !!!";
  const std::string pension =
      "U zaměstnance není v kmenových datech zadán nástup do důchodu 56d(Nápočty).\n\rzadejte si prosím a poté mu "
      "přidejte odchylku znovu.";
  // Shared by two causes: an exit date reached by the start day, and work status 20, which refuses
  // the sickness without any exit date being set.
  const std::string after_exit = "Pracovní neschopnost po ukončení PP";
  const std::string before_entry = "Datum ukončení odchylky musí být menší než vstup do zaměstnání";
  const std::string ends_after = "Odchylku nelze zadat - nemůže končit po ukončení prac.poměru";
  const std::string maternity_text = "Odchylka před ukončením mateřské dovolené.";
  const std::string allowance = "Mateřská před ukončením rodičovského příspěvku (údaj 54nop).";
  // One row is one call. Only the edited cell is named by end_cell; the other day is still passed,
  // because the order and range rules need both.
  struct Case {
    const char* name;
    Employee setup;
    bool end_cell;
    const char* code;
    const char* dz;
    const char* dk;
    std::string message;  // empty: passes
  } cases[] = {
      {"empty DK", none, true, "2", "5", "", ""},
      {"empty DZ without a code", none, false, "", "", "", "Nevyplněný kód odchylky"},
      {"empty DZ of a whole-day code", none, false, "2", "", "7", ""},
      {"DK without DZ", none, true, "2", "", "5", "Není zadán datum začátku odchylky"},
      {"DK before DZ", none, true, "2", "5", "3", order},
      {"pension without its date", [](TWorkingMonthMaster& m) { m.pension_kind = 4; }, false, "2", "5", "", pension},
      {"pension with its date",
       [](TWorkingMonthMaster& m) {
         // Same rule as the row above, now with the retirement date filled in: a pension kind is
         // refused only while that date is missing.
         m.pension_kind = 1;
         m.retirement_date = {1, 1, 2020};
       },
       false, "2", "5", "", ""},
      {"sickness from the exit day", exit_on(5), false, "2", "5", "", after_exit},
      {"sickness the day before the exit", exit_on(5), false, "2", "4", "", ""},
      {"sickness of an ended employment", [](TWorkingMonthMaster& m) { m.work_status = 20; }, false, "2", "5", "",
       after_exit},
      {"continued sickness, exit on the 1st", exit_on(1), false, "2", "32", "",
       "Zaměstnanec nemá nárok na dávky NP po ukončení PP"},
      {"continued sickness, exit on the 2nd", exit_on(2), false, "2", "32", "", ""},
      {"maternity, parental leave ends after the start", parental_to(March(10)), false, "1", "5", "",
       "Začátek MD před ukončením RD "},
      {"maternity, parental leave without its end", parental_to({}), false, "1", "5", "",
       "Začátek MD před ukončením RD "},
      {"maternity, parental leave ended before", parental_to(March(4)), false, "1", "5", "", ""},
      {"paid leave before the entry", entered_10th, false, "7", "8", "",
       "Chybný kod časové odchylky před dnem vstupu"},
      {"paid leave continued before the entry", entered_10th, false, "7", "32", "",
       "Chybný kod časové odchylky před dnem vstupu"},
      {"paid leave on the entry day", entered_10th, false, "7", "10", "", ""},
      {"sickness over the entry", entered_10th, true, "2", "8", "12", before_entry},
      {"sickness ending before the entry", entered_10th, true, "2", "8", "9", ""},
      {"sickness before the employment arose", arose_10th, false, "2", "8", "", "Odchylka před vznikem PP"},
      {"into the account",
       account, true, "2", "3", "10",
       "Chyba : odchylka začíná\u00A0před začátkem konta pracovní doby a končí v kontu pracovní doby."},
      {"out of the account", account, true, "2", "15", "25",
       "Chyba : odchylka začíná\u00A0v kontu pracovní doby a končí až po kontu pracovní doby."},
      {"around the account", account, true, "2", "1", "32",
       "Chyba : odchylka začíná\u00A0před kontem pracovní doby a končí až po kontu pracovní doby."},
      {"inside the account", account, true, "2", "6", "19", ""},
      {"hourly code over the account", account, true, "1010", "1", "31", ""},
      {"ending on the exit day", exit_on(20), true, "2", "5", "20", ends_after},
      {"continuing past the exit", exit_on(20), true, "2", "5", "32", ends_after},
      {"ending before the exit day", exit_on(20), true, "2", "5", "19", ""},
      {"during maternity", maternity(10), true, "2", "5", "12", maternity_text},
      {"continued during maternity", maternity(0), true, "35", "32", "3", maternity_text},
      {"after maternity", maternity(4), true, "2", "5", "12", ""},
      {"maternity before the allowance ends", allowance_to(31), true, "1", "5", "10", allowance},
      {"maternity after the allowance ended", allowance_to(4), true, "1", "5", "10", ""},
  };
  for (const Case& c : cases) {
    // A new copy for each row, otherwise an exit or maternity set by one row would stay in force
    // for the rows after it.
    TWorkingMonthMaster m = master_;
    c.setup(m);
    TDayCellEffects fx;
    // A value that no rule produces: a passing row expects an empty string, so the check has to
    // clear the message itself and not merely leave it alone.
    std::string message = "stale";
    // The verdict is derived from the message, as in this table a refusal has a text and a pass
    // has none. The null month shows that these rules need only the employee's dates.
    EXPECT_EQ(CheckDayCell(Input(c.end_cell, c.code, c.dz, c.dk), m, nullptr, fx, message), c.message.empty())
        << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
  // No row set shown, so the failures above must have been reported through the message alone.
  EXPECT_TRUE(Shown().empty());
}

// A whole-day deviation typed to start on a day February does not have is
// refused in its first-day cell, naming the month's length; the days that
// stand for the month's start or a continuation stay what they are.
TEST_F(DayCellRules, AStartPastTheMonthsLastDayIsRefusedWhereItIsTyped) {
  // In a 28-day February, 29 and 30 are refused and 28 is the last real day accepted. 32 passes
  // because it is a continuation marker and not a date, although it is larger than the month's
  // length.
  struct Case {
    const char* code;
    const char* dz;
    std::string message;
  } cases[] = {
      {"9", "30", "Nelze zadat celodenní odchylku na 30-tého: měsíc má 28 dní."},
      {"2", "29", "Nelze zadat celodenní odchylku na 29-tého: měsíc má 28 dní."},
      {"9", "28", ""},
      {"2", "32", ""},
      // An hourly code takes its day in its own cell.
      {"1010", "30", ""},
  };
  for (const Case& c : cases) {
    // The shown texts are compared row by row, so those of earlier rows have to go first.
    host_->clear();
    TDayCellInput in = Input(false, c.code, c.dz, "");
    in.month = 2;
    in.days_in_month = 28;
    // Treats the day as typed, which makes a refusal appear in a dialog as well as in the message.
    in.shown = true;
    TDayCellEffects fx;
    std::string message;
    EXPECT_EQ(CheckDayCell(in, master_, nullptr, fx, message), c.message.empty()) << c.code << "/" << c.dz;
    EXPECT_EQ(message, c.message) << c.code << "/" << c.dz;
    // A refused day must be shown exactly once and with the same wording as the returned message;
    // a passing one must show nothing.
    EXPECT_EQ(Shown(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message}) << c.dz;
  }
}

// The one-employee screen words three rules its own way and narrows the
// codes of the entry and employment-start rules.
TEST_F(DayCellRules, OneEmployeeScreenVariants) {
  struct Case {
    const char* name;
    Employee setup;
    bool end_cell;
    const char* code;
    const char* dz;
    const char* dk;
    // Both outcomes of the same input. Where one of them is empty the rule applies on one screen
    // only: code 35 before the entry is refused on the screen of all employees and passes on the
    // other, while paid leave with an entry next month does the opposite.
    std::string all, one;  // the messages of the two screens (empty: passes)
  } cases[] = {
      {"pension without its date", [](TWorkingMonthMaster& m) { m.pension_kind = 1; }, false, "2", "5", "",
       "U zaměstnance není v kmenových datech zadán nástup do důchodu 56d(Nápočty).\n\rzadejte si prosím a poté mu "
       "přidejte odchylku znovu.",
       "U zaměstnance není v kmenových datech zadán nástup do důchodu 56d (Nápočty).\n\rzadejte si prosím a poté mu "
       "přidejte odchylku znovu."},
      {"night shift before the entry", [](TWorkingMonthMaster& m) { m.entry_date = March(10); }, false, "35", "8", "",
       "Chybný kod časové odchylky před dnem vstupu", ""},
      {"paid leave, entry next month", [](TWorkingMonthMaster& m) { m.entry_date = {10, 4, 2026}; }, false, "7",
       "8", "", "", "Chybný kod časové odchylky před dnem vstupu"},
      {"paid leave before the employment arose", [](TWorkingMonthMaster& m) { m.employment_start = March(10); },
       false, "7", "8", "", "Odchylka před vznikem PP", ""},
      {"sickness before the employment arose", [](TWorkingMonthMaster& m) { m.employment_start = March(10); }, false,
       "2", "8", "", "Odchylka před vznikem PP", "Odchylka před dnem vzniku PP"},
      {"parental leave over the entry",
       [](TWorkingMonthMaster& m) {
         m.employment_start = March(1);
         m.entry_date = March(10);
       },
       true, "21", "8", "12", "Datum ukončení odchylky musí být menší než vstup do zaměstnání", ""},
      {"during maternity",
       [](TWorkingMonthMaster& m) {
         m.work_status = 1;
         m.maternity_remainder = 10;
       },
       true, "2", "5", "12", "Odchylka před ukončením mateřské dovolené.",
       "Odchylka před ukončením mateřské dovolené( odchylka mateřské se doplňuje automaticky )."},
  };
  for (const Case& c : cases)
    for (const bool one : {false, true}) {
      // Copied inside the inner loop too, so the second screen starts from the same untouched
      // employee as the first.
      TWorkingMonthMaster m = master_;
      c.setup(m);
      TDayCellInput in = Input(c.end_cell, c.code, c.dz, c.dk);
      in.one_employee = one;
      TDayCellEffects fx;
      std::string message;
      // The flag picks the column, and an empty text again stands for a pass in the verdict below.
      const std::string& expected = one ? c.one : c.all;
      EXPECT_EQ(CheckDayCell(in, m, nullptr, fx, message), expected.empty()) << c.name << " " << one;
      EXPECT_EQ(message, expected) << c.name << " " << one;
    }
}

// What a passing day does to the row, and the values the list does not
// offer: refused when loaded, accepted when typed.
TEST_F(DayCellRules, EffectsOnTheRowAndValuesOutsideTheList) {
  // The effects object is reused on purpose throughout: what an earlier call left in it must not
  // survive into the next one.
  TDayCellEffects fx;
  std::string message;
  TDayCellInput in = Input(false, "1002", "", "7");
  // With enable the row's cells are opened, with clear the old hours are emptied. That is why the
  // hours below are an empty string, which is a value to write and not the same as no effect.
  in.enable = in.clear = true;
  ASSERT_TRUE(CheckDayCell(in, master_, nullptr, fx, message));
  EXPECT_EQ(fx.start, "7");  // a day-with-hours code starts on its end day
  EXPECT_TRUE(fx.end_editable);
  EXPECT_TRUE(fx.hours_editable);
  EXPECT_EQ(fx.hours, "");

  in = Input(false, "21", "33", "");
  in.enable = true;
  ASSERT_TRUE(CheckDayCell(in, master_, nullptr, fx, message));
  EXPECT_EQ(fx.zvl, "7");  // linked to paternity: paternity again
  EXPECT_FALSE(fx.hours_editable);
  // Same input without enable: the ZVL of 7 set by the previous call has to disappear, so the
  // check resets its effects each time and a loaded row keeps its own value.
  in.enable = false;
  ASSERT_TRUE(CheckDayCell(in, master_, nullptr, fx, message));
  EXPECT_FALSE(fx.zvl.has_value());
  EXPECT_FALSE(fx.end_editable);

  in = Input(true, "2", "5", "9");
  // The range 5-9 is fine in itself, so the refusal can come only from the value being absent from
  // the list.
  in.in_pick_list = false;
  EXPECT_FALSE(CheckDayCell(in, master_, nullptr, fx, message));
  EXPECT_EQ(message, "Hodnota dne odch. není povolena.");
  // The shown flag alone turns the same value from refused to accepted, since it now counts as
  // typed.
  in.shown = true;
  EXPECT_TRUE(CheckDayCell(in, master_, nullptr, fx, message));
  EXPECT_TRUE(Shown().empty());
}

// A typed day: the failure is shown once (maternity with its note), a
// typed holiday end fills the free hours of its range.
TEST_F(DayCellRules, TypedDaysShowTheirFailureAndFillTheHolidayHours) {
  std::vector<TDeviationEntry> stored = {{1010, 0, 3, 4, 0}};  // 4 hours of the 3rd taken
  // The month gets the addresses of the employee and of the stored list, so both are kept alive
  // for the whole test.
  TPracovMes month(&master_, 31, 3, 2026, 8.0, &stored);
  ASSERT_TRUE(month.Loaded());
  TDayCellEffects fx;
  std::string message;
  // Whole-day holiday from the 2nd to the 4th, a range that includes the partly taken 3rd.
  TDayCellInput in = Input(true, "9", "2", "4");
  in.shown = true;
  ASSERT_TRUE(CheckDayCell(in, master_, &month, fx, message));
  const double free = month.FreeHoursOfRange(2, 4);
  // Guards the comparison below: three full days would be 3 x 8 = 24 hours, so a result under 24
  // proves that the stored 4 hours were taken into account.
  EXPECT_LT(free, 24.0);
  // The effect is text with two decimals, so the expected number goes through the same kind of
  // formatting before it is compared.
  EXPECT_EQ(fx.hours, core::FormatRealFixed(0, 2, false, free));
  in.shown = false;
  ASSERT_TRUE(CheckDayCell(in, master_, &month, fx, message));
  EXPECT_FALSE(fx.hours.has_value());  // only a typed end fills them

  host_->clear();
  // The change stays in a copy because the last call of this test needs the employee without
  // maternity; otherwise its reversed days might not be what gets reported.
  TWorkingMonthMaster m = master_;
  m.work_status = 1;
  m.maternity_remainder = 10;
  in = Input(true, "1", "5", "12");
  in.shown = true;
  EXPECT_FALSE(CheckDayCell(in, m, nullptr, fx, message));
  // The returned message is the short text, while the dialog compared at the end carries the added
  // note, so the two must not be treated as one string.
  EXPECT_EQ(message, "Odchylka před ukončením mateřské dovolené.");
  in = Input(true, "2", "5", "3");
  in.shown = true;
  EXPECT_FALSE(CheckDayCell(in, master_, nullptr, fx, message));
  // Two failing calls give two dialogs in the order of the calls, each shown once.
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "Odchylka před ukončením mateřské dovolené. ( odchylka mateřské se doplňuje automaticky ).",
                         "Datum začátku odchylky nesmí být vetší než datum ukončení !!!"}));
}

// The day cell of an hourly code follows the same dates as whole-day ranges but with its own
// wording, and an empty day passes even for an employee with an exit date.
TEST_F(DayCellRules, DayOfAnHourlyDeviation) {
  const Employee none = [](TWorkingMonthMaster&) {};
  const Employee exit_10th = [](TWorkingMonthMaster& m) { m.employment_end = March(10); };
  // An account year of 0 leaves the account unset. For code 1035 with day 0 the year decides: an
  // account from 2025 lets the row pass, one from 2026, the year being checked, brings back the
  // refusal before the entry.
  const auto entered_10th = [](int account_year) {
    return Employee([account_year](TWorkingMonthMaster& m) {
      m.entry_date = March(10);
      if (account_year != 0) m.account_from = {1, 1, static_cast<std::uint16_t>(account_year)};
    });
  };
  // With a remainder of 10 the 10th is still refused and the 11th is the first day that passes.
  const Employee maternity = [](TWorkingMonthMaster& m) {
    m.work_status = 1;
    m.maternity_remainder = 10;
  };
  const std::string before = "Hodinová odchylka před vznikem PP";
  const std::string over_24 = "Na zadané datum nelze zadat více jak 24 hod.";
  struct Case {
    const char* name;
    Employee setup;
    const char* code;
    const char* day;
    const char* hours;
    bool shown;
    // Kept apart from the message because a pass can carry one: 25 premium hours loaded from
    // storage return the warning and are accepted, the same hours typed are refused. 24 is still
    // allowed.
    bool ok;
    std::string message;
  } cases[] = {
      {"empty day", exit_10th, "1010", "", "", false, true, ""},
      {"on the exit day", exit_10th, "1010", "10", "", false, false,
       "Odchylku nelze zadat - nemůže končit po ukončení prac.poměru"},
      {"before the exit day", exit_10th, "1010", "9", "", false, true, ""},
      {"before the entry", entered_10th(0), "1010", "5", "", false, false, before},
      {"on the entry day", entered_10th(0), "1010", "10", "", false, true, ""},
      {"premium hours without a day", entered_10th(0), "1024", "0", "", false, true, ""},
      {"account hours of another year without a day", entered_10th(2025), "1035", "0", "", false, true, ""},
      {"account hours of this year without a day", entered_10th(2026), "1035", "0", "", false, false, before},
      {"during maternity", maternity, "1010", "10", "", false, false, "Odchylka před ukončením mateřské dovolené"},
      {"after maternity", maternity, "1010", "11", "", false, true, ""},
      {"25 premium hours typed", none, "1024", "3", "25", true, false, over_24},
      {"25 premium hours loaded", none, "1024", "3", "25", false, true, over_24},
      {"24 premium hours typed", none, "1024", "3", "24", true, true, ""},
  };
  for (const Case& c : cases) {
    TWorkingMonthMaster m = master_;
    c.setup(m);
    THourDayCellInput in{.day = c.day, .code = c.code, .hours = c.hours, .year = 2026, .month = 3, .shown = c.shown};
    // Receives hours the check would prefill. This table does not inspect it; the half-day test
    // does.
    std::optional<std::string> hours;
    std::string message = "stale";
    EXPECT_EQ(CheckHourDayCell(in, m, nullptr, hours, message), c.ok) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
  // One dialog for the whole table: the typed 25 hours. The loaded 25 report through the message
  // alone, and no other row is typed with a failure.
  EXPECT_EQ(Shown(), std::vector<std::string>{over_24});
}

// Half-day codes take half the day's schedule, no more than is free of
// it; the sick-day kinds counted in hours enter no hours for code 1042.
TEST_F(DayCellRules, HalfDayCodesPrefillTheirHours) {
  // The 3rd keeps 8 - 5 = 3 free hours, fewer than half a day, so it is the day on which the cap
  // shows.
  std::vector<TDeviationEntry> stored = {{1010, 0, 3, 5, 0}};  // 3 hours of the 3rd left
  TPracovMes month(&master_, 31, 3, 2026, 8.0, &stored);
  struct Case {
    const char* code;
    const char* day;
    bool fill;
    int p902;
    // Three different outcomes: a number to write, 0.00 which is written as well, and no value
    // when the cell is to be left alone. On the free 2nd half of 8 gives 4.00; on the 3rd the
    // smaller of 4 and 3 gives 3.00.
    std::optional<std::string> hours;
  } cases[] = {
      {"1009", "2", true, 0, "4.00"}, {"1045", "3", true, 0, "3.00"}, {"1042", "2", true, 11, "0.00"},
      {"1042", "2", true, 2, "4.00"}, {"1009", "2", false, 0, std::nullopt}, {"1010", "2", true, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    // Hours go in empty, so a value coming out can only be the prefill. Without fill, or for code
    // 1010, which is not a half-day code, nothing comes out.
    THourDayCellInput in{.day = c.day, .code = c.code, .hours = "", .year = 2026, .month = 3, .fill = c.fill,
                         .sick_days_type = c.p902};
    std::optional<std::string> hours;
    std::string message;
    // Prefilling never decides the verdict here: the rows pass whether hours are offered, set to
    // zero or left out.
    EXPECT_TRUE(CheckHourDayCell(in, master_, &month, hours, message)) << c.code;
    EXPECT_EQ(hours, c.hours) << c.code << " " << c.day;
  }
}

}  // namespace
}  // namespace pel::editors::deviations
