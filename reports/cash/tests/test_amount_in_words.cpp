/*
 * Checks the wording of amounts and their split into notes and coins, using tables of inputs and
 * expected results. The wording is tested both for whole amounts and for the helpers that supply
 * hundreds, tens and digits. The split is compared with the expected counts and, where the rules
 * let the amount be counted, multiplied back to the amount.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "reports/cash/AmountInWords.h"

namespace {

using namespace pel::reports;

// An empty list joins to an empty string, which is how the table expresses an amount that has no
// wording.
std::string Join(const std::vector<const char*>& words) {
  std::string s;
  for (const char* w : words) s += w;
  return s;
}

TEST(AmountInWords, CzechWordsJoinedWithoutBlanks) {
  struct Case {
    std::int32_t amount;
    std::vector<const char*> words;
  };
  // The noun follows the end of the number: 22'000 ends in two and takes "tisíce", while 12'000 is
  // a teen and takes "tisíc". Wording exists from 1 to 999'999'999; zero, negative and larger
  // amounts give an empty string.
  const Case cases[] = {
      {0, {}},
      {-1, {}},
      {1'000'000'000, {}},
      {2'147'483'647, {}},
      {1, {"jeden"}},
      {13, {"třináct"}},
      {21, {"dvacet", "jeden"}},
      {40, {"čtyřicet"}},
      {100, {"jednosto"}},
      {215, {"dvěstě", "patnáct"}},
      {1000, {"jeden", "tisíc"}},
      {2000, {"dva", "tisíce"}},
      {5000, {"pět", "tisíc"}},
      {12'000, {"dvanáct", "tisíc"}},
      {22'000, {"dvacet", "dva", "tisíce"}},
      {25'000, {"dvacet", "pět", "tisíc"}},
      {100'000, {"jednosto", "tisíc"}},
      {150'000, {"jednosto", "padesát", "tisíc"}},
      {201'000, {"dvěstě", "jeden", "tisíc"}},
      {1'000'000, {"jeden", "milión"}},
      {2'000'000, {"dva", "milióny"}},
      {5'000'000, {"pět", "miliónu"}},
      {21'000'000, {"dvacet", "jeden", "milión"}},
      {30'000'000, {"třicet", "miliónu"}},
      {200'000'000, {"dvěstě", "miliónů"}},
      {201'000'000, {"dvěstě", "jeden", "milión"}},
      {12'345, {"dvanáct", "tisíc", "třista", "čtyřicet", "pět"}},
      {999'999'999,
       {"devětset", "devadesát", "devět", "miliónu", "devětset", "devadesát", "devět", "tisíc", "devětset",
        "devadesát", "devět"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(AmountInWords(c.amount), Join(c.words));
  }
}

TEST(AmountInWords, WordFunctionsAreEmptyOutsideTheirRange) {
  EXPECT_EQ(HundredsInWords(0), "");
  EXPECT_EQ(HundredsInWords(10), "");
  // The argument is the number of hundreds, not the amount, so 9 stands for 900.
  EXPECT_EQ(HundredsInWords(9), "devětset");
  EXPECT_EQ(DigitInWords(0), "");
  EXPECT_EQ(DigitInWords(10), "");
  EXPECT_EQ(BelowHundredInWords(-1), "");
  EXPECT_EQ(BelowHundredInWords(100), "");
  EXPECT_EQ(BelowHundredInWords(19), "devatenáct");
  EXPECT_EQ(BelowHundredInWords(99), "devadesát");  // the units are the caller's
}

// With 'X' one 5000 note fewer is used than would fit: 12'300 gives one, and the remaining 7'300
// becomes three 2000, one 1000, one 200 and one 100. The second rule admits the 2000 note.
TEST(DenominationCount, NotesAndCoinsByTheCompanysRules) {
  struct Case {
    const char* what;
    std::int32_t amount;
    TDenominationRules rules;
    TDenominationCounts counts;
  };
  //                                           5000 2000 1000 500 200 100 50 20 10 5 2 1
  const Case cases[] = {
      {"5000 notes and 2000 notes", 12'300, {'A', true}, {2, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"one 5000 kept back, 2000 notes", 12'300, {'X', true}, {1, 3, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"one 5000 kept back, no 2000", 12'300, {'X', false}, {1, 0, 7, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"below 5000 with X", 4'300, {'X', true}, {0, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"below 5000 with X, no 2000", 4'300, {'X', false}, {0, 0, 4, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"neither parameter", 12'300, {' ', false}, {0, 0, 12, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"every coin", 1'888, {'A', true}, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"one crown", 1, {'A', true}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"nothing", 0, {'A', true}, {}},
      {"a wage of 0 or below counts nothing", -300, {'A', true, true}, {}},
      {"a negative advance counts negative", -300, {'A', true}, {0, 0, 0, 0, -1, -1, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TDenominationCounts got = CountDenominations(c.amount, c.rules);
    EXPECT_EQ(got, c.counts);
    std::int64_t back = 0;
    for (int k = 0; k < kDenominationCount; ++k) back += std::int64_t{got[k]} * DenominationValues[k];
    // With positive_only an amount below 1 yields zero counts, so -300 could not be multiplied
    // back and is left out.
    if (!(c.rules.positive_only && c.amount < 1)) {
      EXPECT_EQ(back, c.amount);
    }
  }
}

}  // namespace
