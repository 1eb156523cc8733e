/*
 * Exercises the screen helpers on small literal inputs, mostly as tables of cases run through one
 * loop, so a new edge case is usually one more row. Helpers that return nothing write into a
 * string or array passed by reference, and some tests reuse that object between calls, which also
 * shows that old content is replaced. The checks are EXPECT macros, so a failing row does not stop
 * the rows after it.
 */
#include <gtest/gtest.h>

#include "core/screen/screen_helpers.h"

namespace pel::core {
namespace {

using Strings = std::vector<std::string>;

TEST(ScreenListSearch, ContainingCountingAndNoList) {
  const Strings list{"Novák Jan", "Černý Petr", "  novák  ", "Dvořák"};
  // The result is a zero-based position, and the search text need only occur somewhere inside the
  // item.
  EXPECT_EQ(FindItemContainingNoDiacritics(&list, "cerny", 0), 1);
  EXPECT_EQ(FindItemContainingNoDiacritics(&list, "DVORAK", 0), 3);

  EXPECT_EQ(CountTextInList(&list, "NOVáK"), 1);  // A-Z fold; "Novák Jan" differs
  EXPECT_EQ(CountTextInList(&list, "NOVÁK"), 0);  // accented letters do not fold
  // -1 tells a missing list from a list without a match, which counts 0.
  EXPECT_EQ(CountTextInList(nullptr, "x"), -1);
  EXPECT_TRUE(ListContainsTextCI(&list, " dVOřák"));
  EXPECT_FALSE(ListContainsTextCI(nullptr, "x"));
}

TEST(ScreenTexts, SplittingAndCutting) {
  // The empty piece between the two semicolons stays; only the one after the final semicolon is
  // dropped.
  EXPECT_EQ(SplitAtChar("a;;b;", U';'), (Strings{"a", "", "b"}));
  EXPECT_EQ(SplitAtChar("č|ř", U'|'), (Strings{"č", "ř"}));

  struct Bracket {
    const char* text;
    const char* expected;
  };
  // The cut runs from the first opening bracket to the closing one at the end, hence "b) (c".
  // Without a closing bracket the result is empty, but a closing one without an opening returns
  // the whole text.
  for (const Bracket& c : {Bracket{"Novák (Praha)", "Praha"}, Bracket{"Novák", ""},
                           Bracket{"a (b) (c)", "b) (c"}, Bracket{"bez)", "bez)"}, Bracket{"  ", ""}}) {
    std::string r;
    TrailingBracketContent(c.text, false, r);
    EXPECT_EQ(r, c.expected) << c.text;
  }
  std::string r;
  TrailingBracketContent("x [y]", true, r);
  EXPECT_EQ(r, "y");
}

TEST(ScreenTexts, SmallConversions) {
  struct Case {
    std::string got;
    const char* expected;
  };
  // Turns a helper with an output parameter into an expression, so that its result can stand
  // directly in the table.
  auto run = [](auto fn, std::string_view in) {
    std::string out;
    fn(in, out);
    return out;
  };
  const std::vector<Case> cases{
      {run(RemoveBraces, "{a}b{"), "ab"},
      {run(DashesToBlank, " -- "), ""},
      {run(DashesToBlank, "012"), ""},
      {run(DashesToBlank, " 12 "), "12"},
      {run(TextBeforeDot, "15.3"), "15"},
      {run(TextBeforeDot, "15"), "15"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
  EXPECT_EQ(IntPartOrDefault("42.7", -1), 42);
  EXPECT_EQ(IntPartOrDefault("x.7", -1), -1);
}

TEST(ScreenTexts, BankAccountNumbers) {
  struct Case {
    const char* prefix;
    const char* number;
    int bank;
    bool pad;
    const char* expected;
  };
  // Padding fills the prefix to six digits and the number to ten, and an empty prefix then becomes
  // six zeros. Without padding an empty or zero prefix vanishes together with its dash. The bank
  // code has four digits either way.
  for (const Case& c : {Case{"19", "123456789", 800, true, "000019-0123456789/0800"},
                        Case{"", "123456789", 800, false, "123456789/0800"},
                        Case{"", "123456789", 800, true, "000000-0123456789/0800"},
                        Case{" 0 ", "5", 100, false, "5/0100"}}) {
    std::string r;
    FormatBankAccountNumber(c.prefix, c.number, c.bank, c.pad, r);
    EXPECT_EQ(r, c.expected);
  }
}

// A range longer than any selection field can mean is dropped like an
// unreadable item instead of expanding into billions of texts.
TEST(ScreenNumbers, OverlongRangesAreDropped) {
  struct Case {
    const char* text;
    std::size_t size;
    const char* first;
  };
  // "0..65535" holds exactly kMaxExpandedRange numbers and is the longest range kept. The ranges
  // over the full 32-bit span, one of them reversed, have a length that does not fit in 32 bits.
  const Case cases[] = {
      {"1..2000000000", 0, nullptr},
      {"5, 1..2000000000, 2", 2, "2"},
      {"-2147483648..2147483647", 0, nullptr},
      {"2147483647..-2147483648, 7", 1, "7"},
      {"0..65535", 65536, "0"},
      {"0..65536", 0, nullptr},
      {"100000..100002", 3, "100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Strings got = ParseIntRangeList(c.text, true, true);
    EXPECT_EQ(got.size(), c.size);
    // A wrong size does not end the test, so front() must be guarded against an empty result.
    if (c.first != nullptr && !got.empty()) {
      EXPECT_EQ(got.front(), c.first);
    }
  }
}

TEST(ScreenNumbers, RangesAndLists) {
  std::int32_t lo = 0;
  std::int32_t hi = 0;
  EXPECT_TRUE(ParseIntRange("7..3", lo, hi));
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 7);
  EXPECT_FALSE(ParseIntRange(".5", lo, hi));
  EXPECT_FALSE(ParseIntRange("1.x", lo, hi));
  EXPECT_FALSE(ParseIntRange("-1.4", lo, hi));

  // With expansion the numbers come out ascending even when sorted is false; the flag then decides
  // whether the duplicate 2 survives. Without expansion the next check keeps the input order and
  // drops the range.
  EXPECT_EQ(ParseIntRangeList("5, 1..3, x, 2", true, false), (Strings{"1", "2", "2", "3", "5"}));
  EXPECT_EQ(ParseIntRangeList("5, 1..3, x, 2", true, true), (Strings{"1", "2", "3", "5"}));
  EXPECT_EQ(ParseIntRangeList("10,2,1..2", false, false), (Strings{"10", "2"}));
  EXPECT_EQ(ParseIntRangeList("5..1,-1", true, false), (Strings{"1", "2", "3", "4", "5"}));
}

TEST(ScreenNumbers, MonthSets) {
  std::string text;
  struct MonthCase {
    std::vector<int> months;
    bool blanks;
    int last;
    const char* expected;
  };
  // A month standing alone in the whole set prints as "3-3", yet beside another run it prints as a
  // single "8". The last month cuts a run short: 3 to 5 becomes "3-4" with 4. The empty set comes
  // last, when text still holds the previous result.
  for (const MonthCase& c : {MonthCase{{3, 4, 5, 8}, false, 12, "3-5,8"},
                             MonthCase{{3, 4, 5, 8}, true, 12, "3 - 5, 8 "},
                             MonthCase{{3}, false, 12, "3-3"}, MonthCase{{3}, true, 12, "3 - 3"},
                             MonthCase{{11}, false, 12, "11-11"}, MonthCase{{3, 4, 5, 8}, false, 4, "3-4"},
                             MonthCase{{}, false, 12, ""}}) {
    std::array<std::uint8_t, 12> flags{};
    for (int m : c.months) flags[static_cast<std::size_t>(m - 1)] = 1;
    MonthSetText(flags, c.blanks, c.last, text);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(ScreenNumbers, MonthRuns) {
  const std::array<double, 12> values{0, 5, 5, 0, 3, 3, 4, 0, 0, 0, 0, 0};
  TMonthRuns runs;
  // Without equal_values a run is any stretch of non-zero months, so 3, 3, 4 gives 5 to 7; with it
  // the change to 4 starts a new run. Unused pairs are 0, 0.
  MonthRunsOfEqualValues(values, runs, false, 1, 12);
  EXPECT_EQ(runs, (TMonthRuns{{{2, 3}, {5, 7}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}));
  MonthRunsOfEqualValues(values, runs, true, 1, 12);
  EXPECT_EQ(runs, (TMonthRuns{{{2, 3}, {5, 6}, {7, 7}, {0, 0}, {0, 0}, {0, 0}}}));
  // More runs than pairs: the first six are kept, nothing overflows.
  const std::array<double, 12> alternating{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
  MonthRunsOfEqualValues(alternating, runs, true, 1, 12);
  EXPECT_EQ(runs[5], (std::pair<std::uint8_t, std::uint8_t>{6, 6}));
}

TEST(ScreenNumbers, MaskedInput) {
  struct Case {
    const char* in;
    int kind;
    const char* out;
  };
  // A blank after the decimal comma counts as a zero digit, so "12, 5" becomes "12,05". For times,
  // an hour of 25 falls back to "_0", while 75 minutes blank the whole cell to "__:__". Texts
  // without a separator pass unchanged.
  for (const Case& c : {Case{"12,5", 5, "12,50"}, Case{"12, 5", 5, "12,05"}, Case{",5", 5, "0,50"},
                        Case{"1.5", 8, "1.500"}, Case{" 1 2 ", 0, "12"}, Case{"7", 5, "7"},
                        Case{"7:5", 9, "_7:50"}, Case{"25:10", 9, "_0:10"}, Case{":5", 9, "_0:50"},
                        Case{"0:00", 9, "_0:00"}, Case{"0:75", 9, "__:__"}, Case{":", 9, ""},
                        Case{"12:30", 9, "12:30"}, Case{"730", 9, "730"}, Case{" x ", 4, "x"},
                        Case{"   ", 5, ""}}) {
    std::string t = c.in;
    NormalizeMaskedInput(t, c.kind);
    EXPECT_EQ(t, c.out) << c.in << " kind " << c.kind;
  }
}

}  // namespace
}  // namespace pel::core
