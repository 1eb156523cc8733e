// The checks of the month's time deviations: per-record rules, continuity,
// the flags left for the absence rules and the days before the entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payrolldata/monthchecks/MonthItemChecks.h"

namespace pel::payrolldata::monthchecks {
namespace {

// Holds the inputs of one CheckMonthlyInputItems call (e, c, s) together with its outputs
// (summary, findings). A test changes the inputs and calls Run. The defaults describe an employee
// whose ordinary deviation gives no finding, so a code in an expectation comes from what the case
// itself sets.
struct Fixture {
  TMonthCheckEmployee e;
  TMonthCheckCompany c;
  TMonthSchedule s;
  TMonthItemsSummary summary;
  std::vector<TMonthCheckFinding> findings;

  // May of the year: 31 days, weekends off (1 May 2026 is a Friday).
  explicit Fixture(int year = 2026, int month = 5) {
    e.department = 3;
    e.personal_number = 77;
    e.category = 1;
    e.weekly_hours = 40;
    c.year = year;
    c.month = month;
    c.days_in_month = 31;
    // January has to roll back to December of the year before: the January cases with ZVL 11 and
    // 12 are judged against that month.
    c.previous_year = month == 1 ? year - 1 : year;
    c.previous_month = month == 1 ? 12 : month - 1;
    // This limit is what the DPP case with 301 hours exceeds by one.
    c.max_agreement_hours = 300;
    for (int d = 1; d <= 31; ++d) {
      // Day 1 gives (1 + 3) % 7 = 4, a Friday; day 2 gives 5, a Saturday; day 4 gives 0, a Monday.
      // The pattern stays the same whatever year and month a case passes, so the weekends are 2-3,
      // 9-10, 16-17, 23-24 and 30-31 in the January cases too.
      const int weekday = (d + 3) % 7;  // 0 Monday ... 6 Sunday, day 1 a Friday
      // The day number itself is the index, so slot 0 is not filled here.
      s.hours[static_cast<std::size_t>(d)] = weekday < 5 ? 8.0 : 0.0;
    }
  }
  // Clears both outputs first, so one fixture can run several times and a flag or finding of an
  // earlier run can't satisfy a later expectation. The result refers to the findings member: the
  // next Run changes what it shows, and a test may equally read f.findings afterwards.
  const std::vector<TMonthCheckFinding>& Run() {
    findings.clear();
    summary = {};
    CheckMonthlyInputItems(e, c, s, summary, findings);
    return findings;
  }
};

// Joins the findings as "code/sub" with single blanks, for example "241/3 245/1". The order of
// reporting is therefore part of each expectation, and an empty string means no finding at all.
std::string Codes(const std::vector<TMonthCheckFinding>& f) {
  std::string out;
  for (const auto& x : f) {
    if (!out.empty()) out += ' ';
    out += std::to_string(x.code) + "/" + std::to_string(x.sub_code);
  }
  return out;
}

struct DeviationCase {
  const char* what;
  TMonthDeviation d;
  int category;
  int activity;
  int work_state;
  int year;
  int month;
  const char* expected;
};

class DeviationRules : public ::testing::TestWithParam<DeviationCase> {};

// One deviation per case, so rules that compare two records have nothing to compare. Limits are
// tested from both sides: sickness 3 from day 3 to 19 is 19 - 3 + 1 = 17 days and is refused, to
// day 18 it is 16 and passes. Days above 31 are markers: a start of 32 means carried in from the
// month before, 33 continues the preceding record, and an end of 32 runs on past the month, which
// paternity may do here and a holiday may not.
TEST_P(DeviationRules, Findings) {
  const DeviationCase& t = GetParam();
  Fixture f(t.year, t.month);
  f.e.category = t.category;
  f.e.activity_kind = t.activity;
  f.e.work_state = t.work_state;
  f.e.deviations = {t.d};
  EXPECT_EQ(Codes(f.Run()), t.expected) << t.what;
}

// Deviation fields: OdKod, DenZa, DenKo, Den, Hod, ZvlDN, Dnu.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviationRules,
    ::testing::Values(
        DeviationCase{"holiday on working days", {9, 4, 8, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, ""},
        DeviationCase{"not in work state", {9, 4, 8, 0, 0, 0, 0}, 1, 0, 3, 2026, 5, "200/0"},
        DeviationCase{"unknown code in category 1", {44, 4, 8, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, "210/3"},
        DeviationCase{"health leave without entitlement", {42, 4, 4, 0, 0, 0, 0}, 2, 0, 0, 2026, 5, "210/1"},
        DeviationCase{"personal leave without entitlement", {45, 4, 4, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, "210/2"},
        DeviationCase{"personal leave in category 2", {45, 4, 4, 0, 0, 0, 0}, 2, 0, 0, 2026, 5, ""},
        DeviationCase{"sickness in category 3", {2, 4, 8, 0, 0, 0, 0}, 3, 0, 0, 2026, 5, "210/6"},
        DeviationCase{"category 9 only 1036", {1007, 0, 0, 4, 2, 0, 0}, 9, 0, 0, 2026, 5, "210/12"},
        DeviationCase{"starts next month", {9, 4, 8, 0, 0, 0, 0}, 1, 0, 10, 2026, 5, "210/13 271/3"},
        DeviationCase{"employment ended", {9, 4, 8, 0, 0, 0, 0}, 1, 0, 30, 2026, 5, "210/14"},
        DeviationCase{"sickness start 0", {2, 0, 8, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, "240/1"},
        DeviationCase{"holiday start 32", {9, 32, 8, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, "240/5 243/0"},
        DeviationCase{"holiday end 32", {9, 4, 32, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, "241/1"},
        DeviationCase{"end 33", {9, 4, 33, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, "241/2"},
        DeviationCase{"end before start", {9, 8, 4, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, "242/0"},
        DeviationCase{"sickness 3 for 17 days", {3, 3, 19, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, "241/11"},
        DeviationCase{"sickness 3 for 16 days", {3, 3, 18, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, ""},
        DeviationCase{"paternity 20 to 32 passes", {21, 20, 32, 0, 0, 7, 0}, 1, 0, 0, 2026, 5, ""},
        DeviationCase{"paternity 10 to 32", {21, 10, 32, 0, 0, 7, 0}, 1, 0, 0, 2026, 5, "241/7"},
        DeviationCase{"paternity 1 to 15", {21, 1, 15, 0, 0, 7, 0}, 1, 0, 0, 2026, 5, "241/8"},
        DeviationCase{"hourly without hours", {1009, 0, 0, 4, 0, 0, 0}, 1, 0, 0, 2026, 5, "250/1"},
        DeviationCase{"DPP hours above the year's maximum", {1036, 0, 0, 4, 301, 0, 0}, 1, 2, 0, 2026, 5, "250/2"},
        DeviationCase{"hourly absence without day", {1015, 4, 4, 0, 2, 0, 0}, 1, 0, 0, 2026, 5, "251/0"},
        DeviationCase{"hourly 1003 as long as the day", {1003, 4, 4, 4, 8, 0, 0}, 1, 0, 0, 2026, 5, "253/3"},
        DeviationCase{"hourly 1001 longer than the day", {1001, 4, 4, 4, 9, 0, 0}, 1, 0, 0, 2026, 5, "253/2"},
        DeviationCase{"1015 above a fifth of the week", {1015, 4, 4, 4, 9, 0, 0}, 1, 0, 0, 2026, 5, "253/1"},
        DeviationCase{"holiday from a Saturday warns", {9, 2, 8, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, "254/0"},
        DeviationCase{"holiday to a Sunday warns", {9, 4, 10, 0, 0, 0, 0}, 1, 0, 0, 2026, 5, "255/0"},
        DeviationCase{"sickness with ZVL 5", {2, 4, 8, 0, 0, 5, 0}, 1, 0, 0, 2026, 5, "260/3"},
        DeviationCase{"sickness 3 of a DPČ with ZVL 0", {3, 4, 8, 0, 0, 0, 0}, 1, 1, 0, 2026, 5, "260/16"},
        DeviationCase{"DPP ZVL previous month", {3, 4, 8, 0, 0, 4, 0}, 1, 2, 0, 2026, 5, ""},
        DeviationCase{"DPP ZVL two months back", {3, 4, 8, 0, 0, 3, 0}, 1, 2, 0, 2026, 5, "260/17"},
        DeviationCase{"DPČ ZVL 12 in January 2025", {3, 6, 8, 0, 0, 12, 0}, 1, 1, 0, 2025, 1, ""},
        DeviationCase{"DPČ ZVL 11 in January 2025", {3, 6, 8, 0, 0, 11, 0}, 1, 1, 0, 2025, 1, "260/18"},
        DeviationCase{"DPČ ZVL 12 in January 2026", {3, 6, 8, 0, 0, 12, 0}, 1, 1, 0, 2026, 1, "260/19"},
        DeviationCase{"ZVL 91 for 3", {3, 4, 8, 0, 0, 91, 0}, 1, 0, 0, 2026, 5, "260/20"},
        DeviationCase{"1040 with 3", {1040, 0, 0, 4, 2, 3, 0}, 1, 0, 0, 2026, 5, "260/12"},
        DeviationCase{"1043 without split shifts", {1043, 0, 0, 4, 2, 0, 0}, 1, 0, 0, 2026, 5, "260/8"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MonthDeviationChecks, ComposedTextOfTheDeviationRules) {
  Fixture f;
  f.e.deviations = {{3, 3, 19, 0, 0, 0, 0}};
  ASSERT_EQ(f.Run().size(), 1u);
  // A sub code other than 0 is written behind a slash. The warning below has sub code 0 and shows
  // just "(254)", although Codes would give "254/0".
  EXPECT_EQ(f.findings[0].text,
            "Chyba (241/11): : 3. Pro ZVL=0 může být maximálně 16 kalendářních dnů [ Údaj(-e): Odchylky MP ]");
  f.e.deviations = {{9, 2, 8, 0, 0, 0, 0}};
  // 2 May is a Saturday in the fixture's schedule. Starting there is a warning, with severity 2
  // and another opening word than an error.
  ASSERT_EQ(f.Run().size(), 1u);
  EXPECT_EQ(f.findings[0].severity, 2);
  EXPECT_EQ(f.findings[0].text, "Upozornění (254): : 9. Odchylka začíná v nepracovní den [ Údaj(-e): Odchylky MP ]");
}

TEST(MonthDeviationChecks, EmploymentDatesAgainstTheMonth) {
  Fixture f;
  // Dates are whole numbers in the form year, month, day, so 20260511 is 11 May 2026. With entry
  // and start on the 11th, a sickness from the 5th to the 12th reaches in from before the
  // employment, while the holiday from the 4th to the 6th lies wholly before it; the two get
  // different first codes but share 245/1.
  f.e.entry = 20260511;
  f.e.start = 20260511;
  f.e.deviations = {{2, 5, 12, 0, 0, 0, 0}};
  EXPECT_EQ(Codes(f.Run()), "241/3 245/1");
  f.e.deviations = {{9, 4, 6, 0, 0, 0, 0}};
  EXPECT_EQ(Codes(f.Run()), "243/0 245/1");
  // Moving entry and start back to 2020 takes the rules on the beginning out of play, so that the
  // end on 20 May is tested alone. The holiday starts a day after it; the sickness starts on the
  // last day but runs past the month, and both also get 248/1.
  f.e.entry = f.e.start = 20200101;
  f.e.end = 20260520;
  f.e.deviations = {{9, 21, 22, 0, 0, 0, 0}};
  EXPECT_EQ(Codes(f.Run()), "247/0 248/1");
  f.e.deviations = {{2, 20, 32, 0, 0, 0, 0}};
  EXPECT_EQ(Codes(f.Run()), "240/2 248/1");
}

// Zero stands for a date or day that is not filled in. A zero account_to with account_from set is
// an account still running, and a zero maternity_to is a leave without a known end, which gets
// 240/6 where a later end date gets 240/7.
struct DatedCase {
  const char* what;
  TMonthDeviation d;
  int work_state;
  int maternity_end_day;     // item 188
  std::int32_t maternity_from;  // item 190
  std::int32_t maternity_to;    // item 191
  std::int32_t account_from;    // item 469
  std::int32_t account_to;      // item 470
  int paternity_taken;          // item 180
  int year;
  int month;
  const char* expected;
};

class DatedDeviationRules : public ::testing::TestWithParam<DatedCase> {};

// Category and activity kind keep the fixture's values, so the outcome depends on the dated items,
// the period and the one deviation.
TEST_P(DatedDeviationRules, Findings) {
  const DatedCase& t = GetParam();
  Fixture f(t.year, t.month);
  f.e.work_state = t.work_state;
  f.e.maternity_end_day = t.maternity_end_day;
  f.e.maternity_from = t.maternity_from;
  f.e.maternity_to = t.maternity_to;
  f.e.account_from = t.account_from;
  f.e.account_to = t.account_to;
  f.e.paternity_taken = t.paternity_taken;
  f.e.deviations = {t.d};
  EXPECT_EQ(Codes(f.Run()), t.expected) << t.what;
}

// The paternity cases add the days already taken to those of this month: 10 taken and days 1 to 4
// make 14, which passes, while an end on day 5 makes 15 and gives 241/6. Days 3 to 10 are 8 days,
// refused in January 2022 and accepted in February 2022. With maternity ending on day 10, a
// holiday from the 4th collides and one from the 11th does not. An account starting or ending on
// the 13th splits a holiday from the 11th to the 15th, hence 244/1 and 244/2.
INSTANTIATE_TEST_SUITE_P(
    Table, DatedDeviationRules,
    ::testing::Values(
        DatedCase{"holiday within maternity", {9, 4, 8, 0, 0, 0, 0}, 1, 10, 0, 0, 0, 0, 0, 2026, 5, "241/5 249/0"},
        DatedCase{"holiday after maternity", {9, 11, 15, 0, 0, 0, 0}, 1, 10, 0, 0, 0, 0, 0, 2026, 5, ""},
        DatedCase{"hourly within maternity", {1001, 6, 6, 6, 2, 0, 0}, 1, 10, 0, 0, 0, 0, 0, 2026, 5, "252/0"},
        DatedCase{"maternity before parental leave ends", {1, 11, 32, 0, 0, 0, 0}, 0, 0, 20250101, 0, 0, 0, 0, 2026, 5, "240/6"},
        DatedCase{"maternity before parental leave of this year ends", {1, 11, 32, 0, 0, 0, 0}, 0, 0, 20250101, 20260601, 0, 0, 0, 2026, 5, "240/7"},
        DatedCase{"maternity after parental leave ended", {1, 11, 32, 0, 0, 0, 0}, 0, 0, 20250101, 20260505, 0, 0, 0, 2026, 5, ""},
        DatedCase{"into a starting account", {9, 11, 15, 0, 0, 0, 0}, 0, 0, 0, 0, 20260513, 0, 0, 2026, 5, "244/1"},
        DatedCase{"out of an ending account", {9, 11, 15, 0, 0, 0, 0}, 0, 0, 0, 0, 20250101, 20260513, 0, 2026, 5, "244/2"},
        DatedCase{"within a running account", {9, 11, 15, 0, 0, 0, 0}, 0, 0, 0, 0, 20250101, 0, 0, 2026, 5, ""},
        DatedCase{"paternity from before with nothing taken", {21, 32, 5, 0, 0, 7, 0}, 0, 0, 0, 0, 0, 0, 0, 2026, 5, "240/8"},
        DatedCase{"paternity from before, 10 days taken", {21, 32, 4, 0, 0, 7, 0}, 0, 0, 0, 0, 0, 0, 10, 2026, 5, ""},
        DatedCase{"paternity from before, 10 taken, 5 more", {21, 32, 5, 0, 0, 7, 0}, 0, 0, 0, 0, 0, 0, 10, 2026, 5, "241/6"},
        DatedCase{"paternity of 8 days in January 2022 after days taken", {21, 3, 10, 0, 0, 7, 0}, 0, 0, 0, 0, 0, 0, 2, 2022, 1, "241/8"},
        DatedCase{"paternity of 8 days in February 2022 after days taken", {21, 3, 10, 0, 0, 7, 0}, 0, 0, 0, 0, 0, 0, 2, 2022, 2, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MonthDeviationChecks, HolidayPayWarningOfAgreements) {
  Fixture f;
  f.e.activity_kind = 2;
  // The 8th is a Friday with 8 hours in the fixture's schedule, so marking its kind is enough. The
  // warning appears although the employee has no deviation at all.
  f.s.kind[8] = 3;  // 8 May, a public holiday with hours
  EXPECT_EQ(Codes(f.Run()), "253/99");
  EXPECT_EQ(f.findings[0].text,
            "Upozornění (253/99): : DPP vyplacena náhrada nebo mzda za svátek (v rozvrhu zadán svátek 8.5.) [ Údaj(-e): "
            "Odchylky MP ]");
  // A 1027 record on day 8 for the full 8 hours accounts for the holiday and silences the warning.
  f.e.deviations = {{1027, 0, 0, 8, 8, 0, 0}};
  EXPECT_EQ(Codes(f.Run()), "");
  // Without the record the holiday is open again, yet activity kind 0 gets no warning: the rule
  // hangs on the kind of agreement as well as on the schedule.
  f.e.deviations.clear();
  f.e.activity_kind = 0;
  EXPECT_EQ(Codes(f.Run()), "");
}

struct ContinuityCase {
  const char* what;
  std::vector<TMonthDeviation> list;
  const char* expected;
};

class Continuity : public ::testing::TestWithParam<ContinuityCase> {};

TEST_P(Continuity, Findings) {
  const ContinuityCase& t = GetParam();
  Fixture f;
  f.e.deviations = t.list;
  std::string continuity;
  // Keeps just the codes 2981 to 2993, because the same records may also draw findings from the
  // rules for single deviations, which this table leaves aside. Run is evaluated once and returns
  // a reference into f, so the loop stays valid.
  for (const auto& x : f.Run())
    if (x.code >= 2981 && x.code <= 2993) {
      if (!continuity.empty()) continuity += ' ';
      continuity += std::to_string(x.code) + "/" + std::to_string(x.sub_code);
    }
  EXPECT_EQ(continuity, t.expected) << t.what;
}

// A start of 33 stands for the day after the preceding record: after 4 to 8 it means the 9th.
// Writing 9 outright for a sickness that follows on directly gives 2983/1. After a record ending
// on day 31 there is no such day left, hence 2993/0. Findings come in the order of reporting and
// not by number, so 2993/0 stands before 2982/0.
INSTANTIATE_TEST_SUITE_P(
    Table, Continuity,
    ::testing::Values(
        ContinuityCase{"first sickness with 33", {{2, 33, 8, 0, 0, 0, 0}}, "2990/0 2990/1"},
        ContinuityCase{"sickness continued by sickness", {{2, 4, 8, 0, 0, 0, 0}, {4, 33, 12, 0, 0, 0, 0}}, ""},
        ContinuityCase{"sickness continued by maternity", {{2, 4, 8, 0, 0, 0, 0}, {1, 33, 12, 0, 0, 0, 0}}, "2981/1 2990/0"},
        ContinuityCase{"holiday continued with 33", {{9, 4, 8, 0, 0, 0, 0}, {2, 33, 12, 0, 0, 0, 0}}, "2981/3 2990/0"},
        ContinuityCase{"overlap", {{9, 4, 8, 0, 0, 0, 0}, {9, 8, 12, 0, 0, 0, 0}}, "2991/0"},
        ContinuityCase{"second starting with 32", {{2, 32, 8, 0, 0, 0, 0}, {9, 32, 12, 0, 0, 0, 0}}, "2992/0"},
        ContinuityCase{"33 after the month's last day", {{2, 4, 31, 0, 0, 0, 0}, {2, 33, 31, 0, 0, 0, 0}}, "2993/0 2982/0"},
        ContinuityCase{"adjacent sickness not joined", {{2, 4, 8, 0, 0, 0, 0}, {4, 9, 12, 0, 0, 0, 0}}, "2983/1"},
        ContinuityCase{"hourly sickness on the next day", {{2, 4, 8, 0, 0, 0, 0}, {1002, 9, 9, 9, 2, 0, 0}}, "2983/2"},
        ContinuityCase{"21 then 1021 without 7", {{21, 4, 8, 0, 0, 0, 0}, {1021, 9, 9, 9, 2, 7, 0}}, "2983/3"},
        ContinuityCase{"21 then 1021 of another kind", {{21, 4, 8, 0, 0, 7, 0}, {1021, 10, 10, 10, 2, 0, 0}}, "2983/4"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MonthDeviationChecks, SicknessFlagsForTheAverage) {
  Fixture f;
  f.e.deviations = {{2, 20, 31, 0, 0, 0, 0}};
  f.Run();
  EXPECT_EQ(f.summary.NeedsAverageEarnings, 1);
  EXPECT_EQ(f.summary.SickCarriedIn, 0);

  // Carried in from April with 10 days already: days 1-4 of May count, the
  // first working day is Friday the 1st.
  f.e.sick_days_before = 10;
  // Ten days before and days 1 to 4 make 14; further down, twelve before and days 1 to 2 make 14
  // again. The average is needed when a day with scheduled hours lies in that remainder.
  f.e.deviations = {{2, 32, 31, 0, 0, 0, 0}};
  f.Run();
  EXPECT_EQ(f.summary.SickCarriedIn, 1);
  EXPECT_EQ(f.summary.SickCarriedInCode, 2);
  EXPECT_EQ(f.summary.NeedsAverageEarnings, 1);

  // 12 days before: only 1-2 May remain, and 2 May is a Saturday; 1 May
  // made a rest day too.
  f.e.sick_days_before = 12;
  // Now neither remaining day has hours, so the average is not needed, while the sickness still
  // counts as carried in: the two flags are independent.
  f.s.hours[1] = 0;
  f.Run();
  EXPECT_EQ(f.summary.SickCarriedIn, 1);
  EXPECT_EQ(f.summary.NeedsAverageEarnings, 0);

  // The hours of 1036 records add up over the list: 2.5 + 1.5 = 4.0. Only the sum is of interest
  // here, so the findings are not looked at.
  f.e.deviations = {{1036, 0, 0, 5, 2.5, 0, 0}, {1036, 0, 0, 6, 1.5, 0, 0}};
  f.Run();
  EXPECT_DOUBLE_EQ(f.summary.AgreementHours, 4.0);
}

TEST(MonthDeviationChecks, AbsencesBeforeTheEntry) {
  Fixture f;
  // Start in April and entry on 10 May leave a gap that covers 1 to 9 May of the checked month.
  f.e.start = 20260415;
  f.e.entry = 20260510;
  // Working days 1-9 May: 1, 4-8; all covered.
  f.e.deviations = {{16, 1, 1, 0, 0, 0, 0}, {16, 4, 9, 0, 0, 0, 0}};
  f.Run();
  EXPECT_EQ(f.summary.MissingAbsenceBeforeEntry, 0);
  // Looks for this one code, so other findings on the same records would not fail the test.
  EXPECT_EQ(Codes(f.findings).find("3996"), std::string::npos);

  // Dropping the first record leaves Friday 1 May uncovered. DayMarks counts from 0, so its first
  // element is day 1, unlike the schedule's hours, which are indexed by the day itself.
  f.e.deviations = {{16, 4, 9, 0, 0, 0, 0}};
  f.Run();
  EXPECT_EQ(f.summary.MissingAbsenceBeforeEntry, 1);
  EXPECT_EQ(f.summary.DayMarks[0], 2);
  // back() on an empty vector is undefined, so the test must stop here if nothing was reported.
  // The absence finding is expected last, after whatever the single records gave.
  ASSERT_FALSE(f.findings.empty());
  EXPECT_EQ(f.findings.back().text,
            "Chyba (3996): : Chybí odchylky nepřítomnosti před vstupem do zaměstnání [ Údaj(-e): Odchylky MP-DnyMěsíce ]");

  f.e.start = 20260505;  // start and entry in one month: nothing to cover
  f.Run();
  EXPECT_EQ(f.summary.MissingAbsenceBeforeEntry, 0);
}

}  // namespace
}  // namespace pel::payrolldata::monthchecks
