/*
 * Checks the rules that derive one payroll field from others: tariff wage, grade, discount reason,
 * daily hours, remaining holiday and several dates and periods. The tests share no state; they
 * build plain input values, call functions from DerivedValues.h and compare the results with
 * literal expectations, often row by row from a local table. An empty optional generally means
 * that the rule has no value or change to offer, which is kept distinct from 0 or an empty date.
 * Rules that ask the user take a callable, and the tests pass in a recorder that replays scripted
 * answers and keeps the questions, so both the result and the dialogue are checked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editors/master/engine/DerivedValues.h"
#include "payrolldata/constants/PublicSalaryScales.h"

namespace pel::editors::master {
namespace {

using core::PackDate;
using core::TYPDATUM;
using core::TYPOBDOBI;

// Takes the month first, then the year. The casts are needed because braces do not allow an int
// variable to narrow to the smaller field types; no range is checked, so Period(0, 0) and month 13
// can be built too.
TYPOBDOBI Period(int month, int year) {
  return TYPOBDOBI{static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}

TEST(DerivedValues, WorkGroupFollowsTheSalaryClassOnlyUnderTheClassification) {
  // The classes sit on the edges of the groups: 2 is still group 1 and 3 is already 2, 5 and 6
  // part groups 2 and 3, 9 and 10 part 3 and 4. Class 17 lies past the last range and falls back
  // to group 1.
  const std::vector<std::pair<int, int>> cases = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {9, 3},
                                                  {10, 4}, {16, 4}, {17, 1}};
  // The rows share this one expectation, so the class is streamed to tell which one failed.
  for (const auto& [cls, group] : cases) EXPECT_EQ(WorkGroupOfClass(true, cls), group) << cls;
  // Class 10 would give group 4 under the classification; without it the answer is no value, not
  // the fallback group 1.
  EXPECT_EQ(WorkGroupOfClass(false, 10), std::nullopt);
}

TEST(DerivedValues, TheTariffFixesTheWageBaseOnlyForACompleteScaleGradeAndClass) {
  constexpr int v = payrolldata::kTariffTableFromApril2026;
  // The one complete set of items in this test. The table below spoils one item of it at a time.
  const TTariffItems full{.classification = true, .salary_system = 2, .scale = 1, .grade = 12, .salary_class = 10,
                          .table_version = v};
  EXPECT_TRUE(WageBaseFromTariff(full));
  EXPECT_EQ(TariffWageBase(full), payrolldata::PublicSalaryTariffOf(payrolldata::kTariffTableFromApril2026, 1, 12, 10));
  // The line above reads the expectation from the tariff tables, so it would still pass if a table
  // cell changed. The literal pins the amount itself.
  EXPECT_EQ(TariffWageBase(full), 38990);
  struct Case {
    const char* name;
    TTariffItems items;
  };
  // The items are filled by position: classification, salary system, scale, grade, class, table
  // version. Reordering the fields of TTariffItems would silently change what these rows test.
  // Scale 3 is a set scale that has no tariff table, so it must behave like a missing one.
  const Case no_tariff[] = {
      {"classification off", {false, 2, 1, 12, 10, v}}, {"hourly wage", {true, 1, 1, 12, 10, v}},
      {"no scale", {true, 2, 0, 12, 10, v}},             {"scale without table", {true, 2, 3, 12, 10, v}},
      {"no grade", {true, 2, 1, 0, 10, v}},              {"no class", {true, 2, 1, 12, 0, v}},
  };
  for (const Case& c : no_tariff) {
    // Names the row in a failure message, since the rows share the expectations below.
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(WageBaseFromTariff(c.items));
    EXPECT_EQ(TariffWageBase(c.items), std::nullopt);
  }
  // A row the tables do not know, or items beyond them, never give a wage of 0.
  EXPECT_EQ(TariffWageBase({true, 2, 1, 5, 10, v}), std::nullopt);
  // Grade 13 goes past the grade 12 used above, and the next line does the same with scale 5. Both
  // must end as no value.
  EXPECT_EQ(TariffWageBase({true, 2, 1, 13, 10, v}), std::nullopt);
  EXPECT_EQ(TariffWageBase({true, 2, 5, 1, 10, v}), std::nullopt);
  // The tables before April 2026 give another tariff.
  TTariffItems before = full;
  before.table_version = payrolldata::kTariffTableBeforeApril2026;
  // Scale, grade and class are the same as in the first lookup, which gave 38990, so only the
  // table version accounts for the different amount.
  EXPECT_EQ(TariffWageBase(before), 35770);
}

TEST(DerivedValues, TheLengthOfPracticeSelectsAndLocksTheGrade) {
  using A = TGradeFromPractice::TAction;
  // Starts at grade 1, so that a grade derived from the practice shows up as a change.
  const TTariffItems base{.classification = true, .salary_system = 2, .scale = 1, .grade = 1, .salary_class = 10,
                          .table_version = payrolldata::kTariffTableFromApril2026};
  const TGradeFromPractice five = GradeFromPractice(base, 5);
  EXPECT_EQ(five.action, A::Select);
  EXPECT_EQ(five.grade, 4);  // more than 4, at most 6 years
  EXPECT_TRUE(five.lock);
  EXPECT_TRUE(five.changed);
  TTariffItems at4 = base;
  at4.grade = 4;
  // Six years is the inclusive upper end of the band for grade 4. The grade is already 4, so
  // nothing changes; if 6 fell into the next band, changed would be true.
  EXPECT_FALSE(GradeFromPractice(at4, 6).changed);
  EXPECT_EQ(GradeFromPractice(base, 0).action, A::Unlock);  // grade left editable and as it was
  EXPECT_EQ(GradeFromPractice(base, 0).grade, 1);
  TTariffItems other = base;
  // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
  // its own type and the braced list could not be deduced. Each entry breaks one condition under
  // which practice governs the grade: scale 1, the salary system and the classification.
  for (auto change : {+[](TTariffItems& i) { i.scale = 3; }, +[](TTariffItems& i) { i.scale = 0; },
                      +[](TTariffItems& i) { i.salary_system = 1; }, +[](TTariffItems& i) { i.classification = false; }}) {
    // Starts again from the full items, so that each change is tested alone and not on top of the
    // one before.
    other = base;
    change(other);
    EXPECT_EQ(GradeFromPractice(other, 5).action, A::None);
  }
}

TEST(DerivedValues, IncompleteTariffItemsAreAskedAboutUntilSetOrCleared) {
  // Plays the user: the n-th question gets the n-th scripted answer. The test reads the captions
  // from this object after the call, so the rule has to call this very object and not a copy of
  // it.
  struct Asked {
    std::vector<bool> answers;
    std::vector<std::string> captions;
    std::vector<std::string> texts;
    bool operator()(const std::string& caption, const std::string& text) {
      captions.push_back(caption);
      texts.push_back(text);
      // The caption is already stored, so size() - 1 is the index of the current question. at()
      // throws when more questions come than were scripted, so an endless or unexpected dialogue
      // fails instead of hanging.
      return answers.at(captions.size() - 1);
    }
  };
  // The caption of the second question, which follows a No to setting the missing item.
  const std::string again = "Chcete tedy vynulovat i související údaje?";
  struct Case {
    const char* name;
    TTariffItems items;
    std::vector<bool> answers;
    // False when the user chose to set the missing item: the check stops and focus names the
    // control to go to. When the user agrees to clear instead, ok is true and clear is set.
    bool ok;
    const char* focus;
    bool clear;
    std::vector<std::string> captions;
  };
  const std::string scale_q = "Chcete nastavit Stupnici platových tarifů?", grade_q = "Chcete nastavit Platový stupeň?",
                    class_q = "Chcete nastavit Platovou třídu?";
  // Two No answers lead back to the first question. In "No, No, then clear" the answers false,
  // false, false, true run through scale, clearing, scale, clearing, and only the last one ends
  // the loop. Scale 3 with no grade and no class asks nothing, and neither does the hourly wage,
  // although its scale is missing.
  const Case cases[] = {
      {"complete", {true, 2, 1, 4, 10}, {}, true, nullptr, false, {}},
      {"nothing set", {true, 2, 3, 0, 0}, {}, true, nullptr, false, {}},
      {"hourly wage", {true, 1, 0, 4, 10}, {}, true, nullptr, false, {}},
      {"set the scale", {true, 2, 0, 4, 10}, {true}, false, "cb_StupnicePT", false, {scale_q}},
      {"No, No, then clear", {true, 2, 0, 4, 10}, {false, false, false, true}, true, nullptr, true,
       {scale_q, again, scale_q, again}},
      {"set the grade", {true, 2, 1, 0, 10}, {true}, false, "cb_TarStupen", false, {grade_q}},
      {"clear for a missing class", {true, 2, 1, 4, 0}, {false, true}, true, nullptr, true, {class_q, again}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Asked ask{c.answers, {}, {}};
    const TTariffConsistency r = EscIsValidTarify(c.items, ask);
    EXPECT_EQ(r.ok, c.ok);
    // A null focus is turned into an empty string on both sides, because a std::string must not be
    // built from a null pointer and comparing raw pointers would not compare the names.
    EXPECT_EQ(r.focus == nullptr ? std::string() : r.focus, c.focus == nullptr ? std::string() : c.focus);
    EXPECT_EQ(r.clear, c.clear);
    EXPECT_EQ(ask.captions, c.captions);
  }
  Asked ask{{false, true}, {}, {}};
  (void)EscIsValidTarify({true, 2, 1, 4, 0}, ask);
  // Index 1 is the question about clearing, after the No to setting the class. It lists the
  // related items but not the class, which is already empty; the comparison is exact, including
  // the trailing comma and space.
  EXPECT_EQ(ask.texts[1], "Chcete tedy vynulovat i údaje: Stupnice platových tříd, Délka praxe, Platový stupeň, ");
}

TEST(DerivedValues, DiscountReasonFollowsTheAgeOf55) {
  // The 55th birthday falls on 15 March 2026, in the middle of a month, so March shows the
  // difference between a whole period and a part of one.
  const TYPDATUM born = PackDate(15, 3, 1971);
  struct Case {
    TYPOBDOBI period;
    TYPDATUM start;
    char reason;
    // No value means that the rule proposes no change, either because the reason already fits or
    // because it does not apply.
    std::optional<char> becomes;
  };
  // Reason 'a' needs the age of 55 through the whole period, counted from the start of employment
  // if that falls inside it. For March 2026 a start in 2000 leaves 14 days at 54, while a start on
  // the 15th leaves none. An empty start counts from the beginning of the month, so an 'a' set in
  // March is taken back.
  const Case cases[] = {
      {Period(4, 2026), PackDate(1, 1, 2000), '-', 'a'},
      {Period(3, 2026), PackDate(1, 1, 2000), '-', std::nullopt},  // 55 only from the 15th
      {Period(3, 2026), PackDate(15, 3, 2026), '-', 'a'},          // but the employment starts that day
      {Period(3, 2026), core::EmptyDate(), 'a', '-'},
      {Period(2, 2026), PackDate(1, 1, 2000), 'a', '-'},
      {Period(4, 2026), PackDate(1, 1, 2000), 'a', std::nullopt},
  };
  for (const Case& c : cases) {
    // The month is stored in an 8-bit type, which a stream would print as a character; the int
    // makes it a number.
    SCOPED_TRACE(::testing::Message() << int(c.period.MES) << " " << c.reason);
    const auto change = DiscountReasonByAge55(2, born, c.period, c.start, c.reason);
    // Stops the test at the first mismatch. It also guards the dereference below: once both sides
    // agree, a present change means that becomes holds a value.
    ASSERT_EQ(change.has_value(), c.becomes.has_value());
    if (change) {
      EXPECT_EQ(change->reason, *c.becomes);
    }
  }
  const auto to_a = DiscountReasonByAge55(2, born, Period(4, 2026), {}, '-');
  ASSERT_TRUE(to_a);
  EXPECT_EQ(to_a->line1, "Měníme údaj \"65h Důvod slevy SP\" na \"a\".");
  EXPECT_EQ(to_a->line2, "Zaměstnanec již má celé aktuální období (nebo v období od Nástupu) 55 nebo více let ");
  // Outside participation 2, or without a birth date, nothing changes.
  EXPECT_FALSE(DiscountReasonByAge55(1, born, Period(4, 2026), {}, '-'));
  // The current reason is 'a' here, so an unknown birth date must not take an existing reason away
  // either.
  EXPECT_FALSE(DiscountReasonByAge55(2, core::EmptyDate(), Period(4, 2026), {}, 'a'));
}

TEST(DerivedValues, DiscountReasonFollowsTheAgeOf21) {
  // Turns 21 on 10 May 2026, so April lies wholly before the birthday and May contains it.
  const TYPDATUM born = PackDate(10, 5, 2005);
  struct Case {
    TYPOBDOBI period;
    TYPDATUM actual_end;
    char reason;
    std::optional<char> becomes;
  };
  // Reason 'g' needs an age under 21 through the whole employed part of the period. An actual end
  // on 9 May keeps it, as the last day is still at 20; an end on 10 May, the birthday itself,
  // loses it. An empty end counts the full month.
  const Case cases[] = {
      {Period(4, 2026), core::EmptyDate(), '-', 'g'},
      {Period(4, 2026), core::EmptyDate(), 'g', std::nullopt},
      {Period(5, 2026), core::EmptyDate(), 'g', '-'},
      {Period(5, 2026), PackDate(9, 5, 2026), 'g', std::nullopt},  // left before the birthday
      {Period(5, 2026), PackDate(10, 5, 2026), 'g', '-'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.period.MES) << " " << c.reason);
    const auto change = DiscountReasonByAge21(2, born, c.period, c.actual_end, c.reason);
    ASSERT_EQ(change.has_value(), c.becomes.has_value());
    if (change) {
      EXPECT_EQ(change->reason, *c.becomes);
    }
  }
  EXPECT_FALSE(DiscountReasonByAge21(3, born, Period(4, 2026), {}, '-'));
}

TEST(DerivedValues, DiscountReasonsAToFAreLimitedTo30WeeklyHours) {
  // The limit is inclusive: exactly 30 hours gives no message, while 30.01 further down already
  // does. Reasons 'g' and '-' are not limited, even at 40 hours.
  EXPECT_FALSE(DiscountHoursLimitMessage('c', 30.0));
  EXPECT_FALSE(DiscountHoursLimitMessage('g', 40.0));
  EXPECT_FALSE(DiscountHoursLimitMessage('-', 40.0));
  // The message carries the reason letter and the hours with two decimals, so 30.5 must appear as
  // 30.50. The lines are separated by a carriage return alone.
  EXPECT_EQ(DiscountHoursLimitMessage('c', 30.5),
            "Pro slevu organizace na sociální pojištění máte zadán údaj \"65h-Důvod slevy\" = \"c\",\r"
            "ale \"5a-Skutečný úvazek\" je vyšší než 30 hodin: 30.50");
  EXPECT_TRUE(DiscountHoursLimitMessage('a', 30.01));
  EXPECT_TRUE(DiscountHoursLimitMessage('f', 31));
}

// The questions a recomputation asked, with the answers it got.
struct Asker {
  std::vector<bool> answers;
  std::vector<TDailyHoursQuestion> asked;
  bool operator()(const TDailyHoursQuestion& q) {
    asked.push_back(q);
    // The question was stored first, so the size is already one past its index. A question without
    // a scripted answer gets No instead of an exception, and the surplus then shows up when the
    // captions are compared.
    return asked.size() <= answers.size() && answers[asked.size() - 1];
  }
};

TEST(DerivedValues, ChangedWeeklyHoursOfferTheDailyHours) {
  struct Case {
    const char* name;
    TDailyHoursInput in;
    std::vector<bool> answers;
    double holiday, actual;
    std::vector<std::string> captions;
  };
  // Five working days are assumed: 37.5 / 5 = 7.5 differs from the stored 8, so the unchanged base
  // leads to a question about 52e. The 5c value of 0 counts as not kept, so it is neither asked
  // about nor filled in.
  const TDailyHoursInput base{.activity_kind = 0, .processing_category = 1, .holiday_category = 0,
                              .weekly_hours = 37.5, .holiday_daily = 8, .actual_daily = 0};
  // Returns a changed copy, so base stays the same for the other rows.
  auto with = [&](auto change) {
    TDailyHoursInput in = base;
    change(in);
    return in;
  };
  const std::string q52e = "Přepočítat 52e-Denní úvazek?", q5c = "Přepočítat 5c-Denní úvazek?";
  // An empty 52e is filled without asking, whereas an empty 5c stays 0. The rows for the
  // agreement, holiday category 9 and category 3 script a Yes that must never be used: the values
  // stay and no caption is recorded. The 5c question comes after the one for 52e, and the answers
  // follow that order.
  const Case cases[] = {
      {"yes", base, {true}, 7.5, 0, {q52e}},
      {"no keeps 52e", base, {false}, 8, 0, {q52e}},
      {"empty 52e takes it unasked", with([](auto& i) { i.holiday_daily = 0; }), {}, 7.5, 0, {}},
      {"agreement", with([](auto& i) { i.activity_kind = 1; }), {true}, 8, 0, {}},
      {"holiday category 9", with([](auto& i) { i.holiday_category = 9; }), {true}, 8, 0, {}},
      {"category 3", with([](auto& i) { i.processing_category = 3; }), {true}, 8, 0, {}},
      {"5c asked too", with([](auto& i) { i.actual_daily = 8; }), {true, true}, 7.5, 7.5, {q52e, q5c}},
      {"5c exempt company", with([](auto& i) { i.actual_daily = 8, i.actual_daily_exempt = true; }), {true}, 7.5, 8,
       {q52e}},
      {"5c equal is not asked", with([](auto& i) { i.actual_daily = 7.5; }), {true}, 7.5, 7.5, {q52e}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Asker ask{c.answers, {}};
    const TDailyHoursResult r = RecalcDailyHoursFromWeekly(c.in, ask);
    EXPECT_DOUBLE_EQ(r.holiday_daily, c.holiday);
    EXPECT_DOUBLE_EQ(r.actual_daily, c.actual);
    std::vector<std::string> captions;
    for (const auto& q : ask.asked) captions.push_back(q.caption);
    // Compares the order as well as the number of questions, which also shows answers that were
    // scripted but not needed.
    EXPECT_EQ(captions, c.captions);
  }
  Asker ask{{true}, {}};
  (void)RecalcDailyHoursFromWeekly(base, ask);
  ASSERT_EQ(ask.asked.size(), 1u);
  EXPECT_EQ(ask.asked[0].text,
            "Změnili jste údaj 5a-Týdenní úvazek skutečný. Asi budete chtít, abychom dle něj automaticky přepočítali "
            "údaj 52e-Denní úvazek pro dovolenou.\rSkutečný úvazek: 37.50 hod.; Aktuální Denní úvazek: 8.00 hod.; "
            "Případný přepočítaný Denní úvazek z Týdenního skutečného úvazku: 7.50 hod.;\r"
            "Chcete Denní úvazek přepočítat z Týdenního skutečného úvazku?");
  EXPECT_DOUBLE_EQ(DailyHoursFromWeekly(37.5), 7.5);
  EXPECT_DOUBLE_EQ(DailyHoursFromWeekly(38.75), 7.75);
  // 20.025 / 5 is 4.005, a tie at the hundredth, and goes up to 4.01. Neither input nor quotient
  // has an exact binary form, hence the tolerance.
  EXPECT_NEAR(DailyHoursFromWeekly(20.025), 4.01, 1e-9);  // half away from zero
  // A daily value already equal to the hundredth is not asked about again.
  Asker none{{}, {}};
  // 20.05 / 5 is 4.01, the value already held by both daily fields, so neither of them is asked
  // about.
  const TDailyHoursInput same = with([](auto& i) { i.weekly_hours = 20.05, i.holiday_daily = 4.01, i.actual_daily = 4.01; });
  const TDailyHoursResult kept = RecalcDailyHoursFromWeekly(same, none);
  EXPECT_TRUE(none.asked.empty());
  EXPECT_DOUBLE_EQ(kept.holiday_daily, 4.01);
}

TEST(DerivedValues, RemainingHolidayInHoursAndHalfDays) {
  struct Case {
    const char* name;
    THolidayPageItems items;
    const char* hours;
    const char* days;
  };
  // Days go to the nearest half and an exact quarter goes down: 126 / 8 = 15.75 gives 15.5, 127 /
  // 8 = 15.875 gives 16. An overdrawn 2020 balance, 3 - 5, counts as 0 and does not reduce the
  // rest. In the agreement row the hours are 8 + 1 x 8 = 16, but the days are 8 / 4 + 1 = 3,
  // because the 2020 balance is already in days. In the last row 100 + 16 + 8 + 4 + 2 - 10 - 20 -
  // 12 = 88.
  const Case cases[] = {
      {"basic", {.entitlement = 160, .taken = 40, .holiday_daily = 8}, "120.00", "15"},
      {"15.5 days", {.entitlement = 124, .holiday_daily = 8}, "124.00", "15.5"},
      {"15.75 days", {.entitlement = 126, .holiday_daily = 8}, "126.00", "15.5"},
      {"15.875 days", {.entitlement = 127, .holiday_daily = 8}, "127.00", "16"},
      {"15.25 days", {.entitlement = 122, .holiday_daily = 8}, "122.00", "15"},
      {"2020 overdrawn counts 0", {.entitlement = 8, .balance2020_days = 3, .taken2020_days = 5, .holiday_daily = 8},
       "8.00", "1"},
      {"2020 balance in days", {.balance2020_days = 2.5, .holiday_daily = 8}, "20.00", "2,5"},
      {"daily time from weekly", {.entitlement = 40, .weekly_hours = 40}, "40.00", "5"},
      {"agreement: days by 5c, 2020 hours by 52e",
       {.entitlement = 8, .balance2020_days = 1, .holiday_daily = 8, .actual_daily = 4, .activity_kind = 1},
       "16.00", "3"},
      {"no daily time", {.entitlement = 40}, "40.00", ""},
      {"every item counts",
       {.entitlement = 100, .previous_years = 16, .additional = 8, .adjustment = 4, .transfer = 2,
        .absence_reduction = 10, .taken = 20, .taken_previous = 12, .holiday_daily = 8},
       "88.00", "11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RemainingHolidayHoursText(c.items), c.hours);
    // The row is picked by its name, so renaming it would also change the separator passed here.
    // The string_view makes this a comparison of text and not of addresses. The separator affects
    // the days only; the hours of that row still read 20.00.
    EXPECT_EQ(RemainingHolidayDaysText(c.items, std::string_view(c.name) == "2020 balance in days" ? ',' : '.'),
              c.days);
  }
}

TEST(DerivedValues, ProcessedMonthTakesTheWeeklyHoursOrTwentyForAgreements) {
  // The 2 in the fourth place replaces the 40 weekly hours by a fixed 20; with 0 there, the next
  // line gets its own 37.5 back.
  EXPECT_EQ(ProcessedMonthWeeklyHours(false, 1, 3, 2, 40), 20.0);
  EXPECT_EQ(ProcessedMonthWeeklyHours(false, 7, 3, 0, 37.5), 37.5);
  EXPECT_EQ(ProcessedMonthWeeklyHours(true, 1, 3, 0, 40), std::nullopt);
  // Differs from the accepted call with 7 in the second argument, which marks the upper edge of
  // the accepted values.
  EXPECT_EQ(ProcessedMonthWeeklyHours(false, 8, 3, 0, 40), std::nullopt);
  EXPECT_EQ(ProcessedMonthWeeklyHours(false, 1, 13, 0, 40), std::nullopt);  // the annual processing
}

TEST(DerivedValues, EndDateIsTheDayAfterTheActualEnd) {
  EXPECT_EQ(LeavingDayAfter(PackDate(15, 3, 2025)), PackDate(16, 3, 2025));
  // The day after must carry over into the next month and year, and the next line checks the leap
  // day of 2024.
  EXPECT_EQ(LeavingDayAfter(PackDate(31, 12, 2025)), PackDate(1, 1, 2026));
  EXPECT_EQ(LeavingDayAfter(PackDate(28, 2, 2024)), PackDate(29, 2, 2024));
  // An empty end stays empty and is not counted up into a real date.
  EXPECT_TRUE(core::IsEmptyDate(LeavingDayAfter(core::EmptyDate())));
}

TEST(DerivedValues, FirstSicknessBasePeriodFollowsTheWorkStatus) {
  struct Case {
    int status;
    TYPOBDOBI processed;
    TYPDATUM end;
    std::optional<TYPOBDOBI> first;
  };
  // Statuses 0 and 1 go back to the same month of the previous year, status 10 to the month after
  // that, so December 2025 rolls over into January 2025. Status 22 counts from the end date and
  // not from the processed period: 1 March 2025 gives March 2024. Without an end it gives the
  // period 0/0, which is a value and differs from the empty result of statuses 15 and 8.
  const Case cases[] = {
      {1, Period(5, 2025), {}, Period(5, 2024)},
      {0, Period(5, 2025), {}, Period(5, 2024)},
      {10, Period(5, 2025), {}, Period(6, 2024)},
      {10, Period(12, 2025), {}, Period(1, 2025)},
      {22, Period(5, 2025), PackDate(1, 3, 2025), Period(3, 2024)},
      {22, Period(5, 2025), core::EmptyDate(), Period(0, 0)},
      {15, Period(5, 2025), {}, std::nullopt},
      {8, Period(5, 2025), {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(FirstSicknessBasePeriod(c.status, c.processed, c.end), c.first);
  }
}

TEST(DerivedValues, HoursAccountEndsWithTheEmploymentAtMostAtTheEndOfItsSpan) {
  const TYPDATUM from = PackDate(1, 1, 2025);
  // The earlier of two dates wins: the end of employment or the last day of the span. Three months
  // from 1 January end on 31 March, so 15 February stands, while 10 May is cut back on the next
  // line.
  EXPECT_EQ(HoursAccountEnd(from, PackDate(15, 2, 2025), 3), PackDate(15, 2, 2025));
  EXPECT_EQ(HoursAccountEnd(from, PackDate(10, 5, 2025), 3), PackDate(31, 3, 2025));
  // The span crosses the year and ends on the last day of a short month: from 1 December 2024
  // three months run to 28 February 2025.
  EXPECT_EQ(HoursAccountEnd(PackDate(1, 12, 2024), PackDate(10, 5, 2025), 3), PackDate(28, 2, 2025));
  EXPECT_EQ(HoursAccountEnd(from, core::EmptyDate(), 3), std::nullopt);
  EXPECT_EQ(HoursAccountEnd(from, from, 3), std::nullopt);  // the account does not start before it
  EXPECT_EQ(HoursAccountEnd(from, PackDate(10, 5, 2025), 0), std::nullopt);
}

TEST(DerivedValues, TheMaternityBalanceAndItsEndFollowEachOtherFromTheFirstDayOfTheMonth) {
  const core::TYPDATUM march = core::PackDate(1, 3, 2025);
  // The first day of the month counts as day one, so the end is that day plus the balance minus 1.
  // Balance 10 ends on 10 March, and balance 0 on 28 February, the day before the month starts.
  // The 259 days show that the count runs on over several months.
  const struct {
    int balance;
    core::TYPDATUM end;
  } pairs[] = {{10, core::PackDate(10, 3, 2025)}, {0, core::PackDate(28, 2, 2025)},
               {1, core::PackDate(1, 3, 2025)},   {31, core::PackDate(31, 3, 2025)},
               {259, core::PackDate(14, 11, 2025)}};
  // Both directions are checked for each pair, so the two functions stay inverse to each other and
  // editing one field cannot make the other drift.
  for (const auto& k : pairs) {
    SCOPED_TRACE(k.balance);
    EXPECT_EQ(MaternityEndFromBalance(k.balance, march), k.end);
    EXPECT_EQ(MaternityBalanceFromEnd(k.end, march), k.balance);
  }
  // An end more than a day before the month would leave a negative balance.
  EXPECT_FALSE(MaternityBalanceFromEnd(core::PackDate(27, 2, 2025), march).has_value());
  // An empty end gives no balance at all, which differs from a balance of 0.
  EXPECT_FALSE(MaternityBalanceFromEnd(core::EmptyDate(), march).has_value());
}

// Which field left recomputes the holiday entitlement, and when.
TEST(DerivedValues, HolidayInputsRecomputeTheEntitlementWhenChangedOrInCheckAllMode) {
  struct Case {
    const char* left;
    std::optional<THolidayTrigger> trigger;
  };
  // Several controls share one watched field: b_KatProDov leads to cb_KatProDov, and de_ZPS2_Do
  // and de_AkceDeti_Datum_7 to de_Nastup. The result therefore names the field to compare, not the
  // control that was left. Names are matched closely, as de_AkceDeti_Datum_8 triggers nothing.
  const Case cases[] = {
      {"cb_KatProDov", THolidayTrigger{"cb_KatProDov", false, 2}},
      {"b_KatProDov", THolidayTrigger{"cb_KatProDov", false, 2}},
      {"ne_RocniNarokDov", THolidayTrigger{"ne_RocniNarokDov", false, 2}},
      {"ne_DovHodOdprac", THolidayTrigger{"ne_DovHodOdprac", false, 2}},
      {"ne_DovHodNeodprac", THolidayTrigger{"ne_DovHodNeodprac", false, 2}},
      {"ne_DovAbsenceHod", THolidayTrigger{"ne_DovAbsenceHod", false, -1}},
      {"de_KonRD", THolidayTrigger{"de_KonRD", true, 2}},
      {"cb_KatZprac", THolidayTrigger{"cb_KatZprac", true, 0}},
      {"b_PracStav", THolidayTrigger{"cb_PracStav", true, 0}},
      {"de_Nastup", THolidayTrigger{"de_Nastup", true, 0}},
      {"de_ZPS2_Do", THolidayTrigger{"de_Nastup", true, -1}},
      {"de_AkceDeti_Datum_7", THolidayTrigger{"de_Nastup", true, -1}},
      {"de_SkutVystup", THolidayTrigger{"de_SkutVystup", true, 0}},
      {"de_Vystup", THolidayTrigger{"de_SkutVystup", true, -1}},
      {"de_AkceDeti_Datum_8", std::nullopt},
      {"ne_FreeDaysRocNar", std::nullopt},
      {"ne_DovCerpaniHod", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    EXPECT_EQ(HolidayRecomputeTrigger(c.left), c.trigger);
  }
  // One trigger of each kind. They differ in the flag in the middle, which decides whether
  // switched-off checks suppress the recomputation.
  const THolidayTrigger holiday{"cb_KatProDov", false, 2};
  const THolidayTrigger employment{"cb_KatZprac", true, 0};
  struct Due {
    const THolidayTrigger* trigger;
    bool checks_off, check_all, changed, due;
  };
  // A recomputation is due when the field changed or the check-all mode is on. For the employment
  // trigger, switched-off checks override both, even with check_all and changed set together; the
  // holiday trigger ignores them.
  const Due dues[] = {
      {&holiday, false, false, true, true},     {&holiday, false, false, false, false},
      {&holiday, false, true, false, true},     {&holiday, true, false, true, true},
      {&employment, false, false, true, true},  {&employment, true, false, true, false},
      {&employment, true, true, true, false},   {&employment, false, true, false, true},
  };
  for (const Due& d : dues) {
    SCOPED_TRACE(d.trigger->watched + (d.checks_off ? " off" : "") + (d.check_all ? " all" : "") +
                 (d.changed ? " changed" : ""));
    EXPECT_EQ(HolidayRecomputeDue(*d.trigger, d.checks_off, d.check_all, d.changed), d.due);
  }
  // The weeks are the days divided by 5 with two decimals, so 23 days give 4.60.
  EXPECT_EQ(AnnualEntitlementWeeksText(20), "dnů* - tj. 4.00 týdnů.");
  EXPECT_EQ(AnnualEntitlementWeeksText(23), "dnů* - tj. 4.60 týdnů.");
  EXPECT_EQ(AnnualEntitlementWeeksText(0), "dnů* - tj. 0.00 týdnů.");
}

}  // namespace


// The non-seizable amount of the debtor and his dependants: the shares of
// the month's executions (85 % and a quarter from December 2025, two thirds
// and a quarter before), the fixed 85 % and a quarter where the month's law
// is not in the table, half a crown and more upwards.
TEST(DerivedValues, NonSeizableBaseByTheSharesOfTheMonth) {
  const auto terms_2026 = core::statutory::execution_terms(2026, 5);
  const auto terms_2023 = core::statutory::execution_terms(2023, 5);
  // Missing terms must stop the test here. An empty optional is a valid input that selects the
  // fixed shares, and for 2026 these equal the shares of the law, so the rows would pass without
  // having tested the table.
  ASSERT_TRUE(terms_2026);
  ASSERT_TRUE(terms_2023);
  struct Case {
    int persons;
    std::int32_t subsistence;
    std::optional<core::statutory::ExecutionTerms> terms;
    std::int32_t base;
  };
  // The results are whole crowns, and here the fractions go up: 14101.5 + 2 x 3525.375 = 21152.25
  // gives 21153, and 8922.45 + 2230.6125 = 11153.0625 gives 11154. The exact 13638 stays as it is.
  const Case cases[] = {
      {0, 16590, terms_2026, 14102},   // 14101.5
      {2, 16590, terms_2026, 21153},   // 14101.5 + 2 x 3525.375
      {0, 20457, terms_2023, 13638},   // two thirds, exactly
      {1, 20457, terms_2023, 17048},   // 13638 + 3409.5
      {1, 10497, std::nullopt, 11154}, // 8922.45 + 2230.6125
      {0, 0, terms_2026, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NonSeizableBase(c.persons, c.subsistence, c.terms), c.base) << c.persons << " " << c.subsistence;
  // The amounts build on each other: 21153 + 100 = 21253 with the permanent part, then - 50 gives
  // the total of 21203. The last argument may be negative.
  const TNonSeizableShown shown = NonSeizableShown(21153, 100, -50);
  EXPECT_EQ(shown.base, 21153);
  EXPECT_EQ(shown.with_permanent, 21253);
  EXPECT_EQ(shown.total, 21203);
}

}  // namespace pel::editors::master
