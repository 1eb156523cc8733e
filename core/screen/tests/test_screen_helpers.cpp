#include <gtest/gtest.h>

#include "core/screen/screen_helpers.h"

namespace pel::core {
namespace {

using Strings = std::vector<std::string>;

TEST(ScreenListSearch, UniqueItemBySeparator) {
  const Strings list{"A - x", "B - y", "a - z"};
  struct Case {
    const char* text;
    int expected;
  };
  for (const Case& c : {Case{"A", -2}, Case{"B", 1}, Case{"C", -1}, Case{" b - whatever", 1}})
    EXPECT_EQ(FindUniqueItemBySeparator(&list, c.text, " - "), c.expected) << c.text;
  EXPECT_EQ(FindUniqueItemBySeparator(nullptr, "A", " - "), -1);
}

TEST(ScreenListSearch, ContainingCountingAndNoList) {
  const Strings list{"Novák Jan", "Černý Petr", "  novák  ", "Dvořák"};
  EXPECT_EQ(FindItemContainingFrom(&list, " NOVÁK ", 0), 0);
  EXPECT_EQ(FindItemContainingFrom(&list, "novák", 1), 2);
  EXPECT_EQ(FindItemContainingFrom(&list, "černý", 0), 1);  // the locale folds Č
  EXPECT_EQ(FindItemContainingFrom(&list, "x", 0), -1);
  EXPECT_EQ(FindItemContainingFrom(&list, "Novák", 4), -1);
  EXPECT_EQ(FindItemContainingFrom(nullptr, "a", 0), -1);
  EXPECT_EQ(FindItemContainingNoDiacritics(&list, "cerny", 0), 1);
  EXPECT_EQ(FindItemContainingNoDiacritics(&list, "DVORAK", 0), 3);

  EXPECT_EQ(CountTextInList(&list, "NOVáK"), 1);  // A-Z fold; "Novák Jan" differs
  EXPECT_EQ(CountTextInList(&list, "NOVÁK"), 0);  // accented letters do not fold
  EXPECT_EQ(CountTextInList(nullptr, "x"), -1);
  EXPECT_TRUE(ListContainsTextCI(&list, " dVOřák"));
  EXPECT_FALSE(ListContainsTextCI(nullptr, "x"));
}

TEST(ScreenListSearch, CountedItemsTextEmptiesTheList) {
  Strings list{"a", "b", "a"};
  std::string text;
  CountedItemsText(list, text);
  EXPECT_EQ(text, "a (2x),b (1x),");
  EXPECT_TRUE(list.empty());

  Strings seven{"1", "2", "3", "4", "5", "6", "7"};
  CountedItemsText(seven, text);
  EXPECT_EQ(text, "1 (1x),2 (1x),3 (1x),4 (1x),5 (1x),\n\r6 (1x),7 (1x),");
}

TEST(ScreenListSearch, SortedPrefixSearches) {
  const Strings sorted{"Adam", "Bohouš", "Bohumil;Brno", "Bohumil;Praha", "Cyril"};
  int pos = -1;
  EXPECT_TRUE(BinarySearchPrefix(sorted, "boh", pos));
  EXPECT_EQ(pos, 1);
  EXPECT_FALSE(BinarySearchPrefix(sorted, "Bz", pos));
  EXPECT_EQ(pos, 4);
  int first = 0;
  int count = 0;
  EXPECT_TRUE(CountPrefixMatches(sorted, false, "Bohumil", first, count));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(CountPrefixMatches(sorted, true, "RIL", first, count));
  EXPECT_EQ(first, 4);
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(CountPrefixMatches(sorted, true, "zzz", first, count));
  EXPECT_EQ(first, -1);
  EXPECT_TRUE(CountKeyValueMatches(sorted, "Bohumil", U';', "pra", first, count));
  EXPECT_EQ(first, 3);
  EXPECT_EQ(count, 1);
}

TEST(ScreenLists, SortPositionsSurviveTheSort) {
  TObjStringList list;
  for (const char* t : {"cihla", "--", "Auto", "beton"}) list.push_back({t, nullptr});
  int calls = 0;
  AttachSortPositionsSorted(&list, "col", [&](int i, int second, const std::string& name) {
    ++calls;
    EXPECT_EQ(second, -1);
    EXPECT_EQ(name, "col");
    return i * 10;
  });
  EXPECT_EQ(calls, 3);  // the separator row is not asked
  const Strings order{"--", "Auto", "beton", "cihla"};
  const std::vector<int> positions{1, 2, 3, 0};
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].text, order[i]);
    auto* pos = dynamic_cast<TPoradiPoz*>(list[i].object.get());
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->GetPosition(), positions[i]);
    EXPECT_EQ(pos->SortValue(), list[i].text == "--" ? 0 : positions[i] * 10);
  }
  DeleteItemWithObject(&list, 9);
  DeleteItemWithObject(&list, 0);
  EXPECT_EQ(list.size(), 3u);
  auto owned = std::make_unique<TObjStringList>(std::move(list));
  FreeListAndObjects(owned);
  EXPECT_EQ(owned, nullptr);
}

TEST(ScreenLists, ColumnTexts) {
  Strings a{"1", "2"};
  Strings b{"x", "y "};
  const Strings third{"c1", "c2"};
  ASSERT_TRUE(CopyColumnTextsAligned(&a, &b, " | ", ";", true, &third, "(", ")"));
  EXPECT_EQ(a, (Strings{"1 | x(c1);", "2 | y (c2);"}));
  EXPECT_EQ(b, (Strings{"x | 1(c1);", "y  | 2(c2);"}));
  Strings shorter{"1"};
  EXPECT_FALSE(CopyColumnTextsAligned(&shorter, &b, "|", "", false, nullptr, "", ""));
  EXPECT_TRUE(CopyColumnTextsAligned(nullptr, nullptr, "|", "", false, nullptr, "", ""));

  Strings p{"10"};
  Strings q{"Mzda"};
  ASSERT_TRUE(CopyColumnTextsWithCentre(&p, &q, " ", "", &third));
  EXPECT_EQ(p, (Strings{"10 Mzda St.(c1)"}));
  EXPECT_EQ(q, (Strings{"Mzda St.(c1) Oč.10"}));
}

TEST(ScreenTexts, SplittingAndCutting) {
  EXPECT_EQ(SplitAtChar("a;;b;", U';'), (Strings{"a", "", "b"}));
  EXPECT_EQ(SplitAtChar("č|ř", U'|'), (Strings{"č", "ř"}));
  EXPECT_EQ(ListHeadsWithTails({"A - alfa", "B - ", "C"}, "-"), (Strings{"A [alfa]", "B", "C"}));

  struct Bracket {
    const char* text;
    const char* expected;
  };
  for (const Bracket& c : {Bracket{"Novák (Praha)", "Praha"}, Bracket{"Novák", ""},
                           Bracket{"a (b) (c)", "b) (c"}, Bracket{"bez)", "bez)"}, Bracket{"  ", ""}}) {
    std::string r;
    TrailingBracketContent(c.text, false, r);
    EXPECT_EQ(r, c.expected) << c.text;
  }
  std::string r;
  TrailingBracketContent("x [y]", true, r);
  EXPECT_EQ(r, "y");

  struct Slash {
    const char* text;
    const char* first;
    const char* second;
  };
  for (const Slash& c : {Slash{"12/3", "12", "3"}, Slash{"12", "12", ""}, Slash{" a / b ", "a", "b"}}) {
    std::string f;
    std::string s;
    SplitAtSlash(c.text, f, s);
    EXPECT_EQ(f, c.first) << c.text;
    EXPECT_EQ(s, c.second) << c.text;
  }
  std::string f = "keep ";
  std::string s;
  SplitAtSlash("1/2", f, s);
  EXPECT_EQ(f, "keep");  // outputs already filled stay
  EXPECT_EQ(s, "");

  std::string head;
  std::string tail;
  SplitAtSeparator(" a = b ", "=", head, tail, true);
  EXPECT_EQ(head, "a");
  EXPECT_EQ(tail, "b");
  SplitAtSeparator("a=b", "", head, tail, true);
  EXPECT_EQ(head, "");
  CutAtSeparator(" ab - c", "-", true, r);
  EXPECT_EQ(r, "ab ");
}

TEST(ScreenTexts, SmallConversions) {
  struct Case {
    std::string got;
    const char* expected;
  };
  auto run = [](auto fn, std::string_view in) {
    std::string out;
    fn(in, out);
    return out;
  };
  std::string post;
  FormatPostCode(60200, "", post);
  std::string post_text;
  FormatPostCode(60200, "110 00", post_text);
  std::string post_zero;
  FormatPostCode(0, "", post_zero);
  const std::vector<Case> cases{
      {post, "602 00"},
      {post_text, "110 00"},
      {post_zero, ""},
      {run(RemoveBraces, "{a}b{"), "ab"},
      {run(BlankToDashes, "  "), "--"},
      {run(BlankToDashes, "x"), "x"},
      {run(BlankToZero, ""), "0"},
      {run(DashesToBlank, " -- "), ""},
      {run(DashesToBlank, "012"), ""},
      {run(DashesToBlank, " 12 "), "12"},
      {run(TextAfterThirdDot, "1.2.3.rest.x"), "rest.x"},
      {run(TextAfterThirdDot, "1.2"), ""},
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

  EXPECT_EQ(ParseIntList(",1,,x,-3,22,"), (Strings{"1", "22"}));
  EXPECT_EQ(ParseIntRangeList("5, 1..3, x, 2", true, false), (Strings{"1", "2", "2", "3", "5"}));
  EXPECT_EQ(ParseIntRangeList("5, 1..3, x, 2", true, true), (Strings{"1", "2", "3", "5"}));
  EXPECT_EQ(ParseIntRangeList("10,2,1..2", false, false), (Strings{"10", "2"}));
  EXPECT_EQ(ParseIntRangeList("5..1,-1", true, false), (Strings{"1", "2", "3", "4", "5"}));

  struct Pair {
    std::int32_t in;
    std::int32_t paired;
    std::int32_t abs;
  };
  for (const Pair& p : {Pair{1, 2, 1}, Pair{4, 3, 4}, Pair{-5, -4, 5}, Pair{-99999, -99998, 0}}) {
    EXPECT_EQ(PairedIndex(p.in), p.paired) << p.in;
    EXPECT_EQ(AbsOrZeroFor99999(p.in), p.abs) << p.in;
  }
}

TEST(ScreenNumbers, Variants) {
  const std::vector<TScreenVariant> arr{std::monostate{}, std::string(""), std::string("abc"), 5.0,
                                        std::string("7")};
  int index = 0;
  EXPECT_TRUE(FindVariantIndex(std::string("abc"), arr, index, -1));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(FindVariantIndex(7.0, arr, index, -1));
  EXPECT_EQ(index, 4);
  EXPECT_FALSE(FindVariantIndex(std::string(""), arr, index, 9));  // blanks never match
  EXPECT_EQ(index, 9);
  EXPECT_TRUE(VariantInArray(std::string("5"), arr));
  const std::int32_t ints[] = {3, 8, 8};
  EXPECT_TRUE(FindIntIndexAsVariant(8.0, ints, index, -1));
  EXPECT_EQ(index, 1);
}

TEST(ScreenNumbers, ByteSetsAndMonthSets) {
  std::bitset<256> set;
  for (int i : {1, 2, 3, 4, 7, 9, 10}) set.set(static_cast<std::size_t>(i));
  std::string text;
  ByteSetToRangeText(set, 0, 20, text);
  EXPECT_EQ(text, "1 až 4, 7, 9, 10");
  ByteSetToRangeText(set, 2, 3, text);
  EXPECT_EQ(text, "2, 3");

  struct MonthCase {
    std::vector<int> months;
    bool blanks;
    int last;
    const char* expected;
  };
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
