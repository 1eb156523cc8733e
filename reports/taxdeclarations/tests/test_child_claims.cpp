// Which children the tax forms count, the month a claim runs from, the
// months of each order, and the age that marks a child in education.

#include <gtest/gtest.h>

#include <string>

#include "reports/taxdeclarations/ChildClaims.h"
#include "reports/taxdeclarations/MonthChoice13.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::reports::taxdecl {
namespace {

// A child whose marks for months 0..13 are the characters of `marks` ('.'
// for an empty mark).
TChildClaim Child(const std::string& marks, const std::string& surname = "Nováková",
                  const std::string& birth1 = "100315") {
  TChildClaim c;
  c.first_name = "Eva";
  c.surname = surname;
  c.birth1 = birth1;
  c.birth2 = "0017";
  for (std::size_t m = 0; m < 14 && m < marks.size(); ++m)
    c.indicator[m] = marks[m] == '.' ? std::string() : std::string(1, marks[m]);
  return c;
}

TEST(ChildClaimsCounted, InTheMonthAndInTheYear) {
  const struct {
    const char* marks;  // months 0..13
    const char* surname;
    int month;
    bool in_month, in_year;
  } cases[] = {
      {"011111111111111", "Nováková", 6, true, true},
      {"0------X------", "Nováková", 6, false, false},
      {"0-----X1111111", "Nováková", 6, false, true},
      {"0.............", "Nováková", 6, true, false},   // an empty mark counts in the month
      {"0NNNNNNNNNNNN.", "Nováková", 6, true, true},    // "N" counts in the year
      {"0------------1", "Nováková", 13, true, false},  // month 13 is not of the year
      {"01111111111111", "", 6, false, false},          // no surname, no child
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marks);
    const TChildClaim child = Child(c.marks, c.surname);
    EXPECT_EQ(IsChildClaimedInMonth(child, c.month), c.in_month);
    EXPECT_EQ(IsChildClaimedInYear(child), c.in_year);
  }
}

TEST(ChildClaimsCounted, FirstMonthOfTheRunAndItsText) {
  const struct {
    const char* marks;
    int month;
    int first;
    const char* text;
  } cases[] = {
      {"0--1111------", 6, 3, "03/2026"},
      {"0--1121------", 6, 6, "06/2026"},
      {"0--1122------", 6, 5, "05/2026"},
      {"01111111111111", 12, 1, "01/2026"},
      {"0-----------1", 12, 12, "12/2026"},
      {"0------------1", 13, 13, "01/2027"},
      {"022222222222222", 13, 1, "01/2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.marks << " month " << c.month);
    const int first = FirstMonthOfIndicatorRun(Child(c.marks), c.month);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(ClaimMonthText(first, 2026), c.text);
  }
}

TEST(ChildClaimsCounted, MonthsOfEachOrderUpToTheProcessedMonth) {
  // Months 1-4 first child, 5-8 second, 9 and 11 third and further; "N"
  // and "X" are of no order; month 13 lies beyond the processed month 12.
  const TChildClaim child = Child("0111122223N3X3");
  EXPECT_EQ(CountIndicatorMonths(child, '1', 12), 4);
  EXPECT_EQ(CountIndicatorMonths(child, '2', 12), 4);
  EXPECT_EQ(CountIndicatorMonths(child, '3', 12), 2);
  EXPECT_EQ(CountIndicatorMonths(child, '2', 6), 2);
}

TEST(ChildClaimsCounted, BirthNumberWithItsSecondPartOnlyWhenThereIsOne) {
  TChildClaim c = Child("0");
  EXPECT_EQ(ChildBirthNumberText(c), "100315/0017");
  for (const char* second : {"", "0", " 0 ", "   "}) {
    c.birth2 = second;
    EXPECT_EQ(ChildBirthNumberText(c), "100315") << '"' << second << '"';
  }
}

TEST(ChildClaimsCounted, InEducationAboveSixteenAndBelowTwentySevenWholeYears) {
  // Processed month June 2026.
  const struct {
    const char* birth1;
    const char* mark;
    bool studying;
  } cases[] = {
      {"090715", "1", false},  // 16 years and 11 months
      {"090615", "1", true},   // 17 years
      {"095615", "2", true},   // a girl born in June 2009: 17 years
      {"000615", "3", true},   // 26 years
      {"990715", "1", true},   // 26 years and 11 months
      {"990615", "1", false},  // 27 years
      {"090615", "N", false},  // not claimed in the month
      {"0", "1", false},       // no birth number
      {"", "1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.birth1 << " " << c.mark);
    TChildClaim child = Child("0", "Novák", c.birth1);
    child.indicator[6] = c.mark;
    EXPECT_EQ(IsDependantInEducation(child, 6, 2026), c.studying);
  }
}

TEST(ChildClaimsCounted, DisabledOnlyWhenClaimedAndMarkedInTheMonth) {
  TChildClaim child = Child("0111111111111");
  child.ztp[5] = true;
  EXPECT_TRUE(IsDisabledClaimedChild(child, 5));
  EXPECT_FALSE(IsDisabledClaimedChild(child, 4));
  child.indicator[5] = "N";
  EXPECT_FALSE(IsDisabledClaimedChild(child, 5));
}

TEST(ConfirmationMonthChoice, TheAllowedMonthsDecideWhetherToAsk) {
  auto owned = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec = *owned;
  platform::ScopedDialogHost host{std::move(owned)};
  TAllowedMonths13 only13{};
  only13[12] = true;
  int sole = 0;
  EXPECT_TRUE(FindSoleAllowedMonth(only13, sole));
  EXPECT_EQ(sole, 13);
  EXPECT_FALSE(FindSoleAllowedMonth(AllowMonthsUpTo(2), sole));
  EXPECT_FALSE(AnyMonthAllowed(TAllowedMonths13{}));

  int asked = 0;
  (void)SetMonth13Dialog([&asked](int& month, int, const TAllowedMonths13&) {
    ++asked;
    month = 2;
    return true;
  });
  const struct {
    TAllowedMonths13 allowed;
    int month_in;
    bool result;
    int month_out;
    int asked;
  } cases[] = {
      {only13, 4, true, 13, 0},
      {AllowMonthsUpTo(7), 40, true, 2, 1},  // kept within 1..13 first, then asked
      {TAllowedMonths13{}, 0, false, 1, 0},
  };
  for (const auto& c : cases) {
    asked = 0;
    int month = c.month_in;
    EXPECT_EQ(ChooseMonth(month, 2026, c.allowed), c.result);
    EXPECT_EQ(month, c.month_out);
    EXPECT_EQ(asked, c.asked);
  }
  ASSERT_EQ(rec.entries().size(), 1u);
  EXPECT_EQ(rec.entries()[0].message.text, "Není k dispozici žádný měsíc na výběr");
  (void)SetMonth13Dialog({});

  // Without a dialog: the month when allowed, else the last allowed before it.
  int month = 5;
  EXPECT_TRUE(ChooseMonth(month, 2026, AllowMonthsUpTo(13)));
  EXPECT_EQ(month, 5);
  month = 13;
  EXPECT_TRUE(ChooseMonth(month, 2026, AllowMonthsUpTo(6)));
  EXPECT_EQ(month, 6);
}

}  // namespace
}  // namespace pel::reports::taxdecl
