#include "core/codepages/code_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pel::core {
namespace {

Bytes bytes_of(std::initializer_list<unsigned> values) {
  Bytes b;
  for (unsigned v : values) b.push_back(static_cast<char>(v));
  return b;
}

const std::string kCzechLetters = "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";

TEST(CodePages, CzechLettersRoundTripThroughEveryTableThatHoldsThem) {
  for (CodeTable t : {CodeTable::PcLatin2, CodeTable::Kamenicky, CodeTable::Windows1250,
                      CodeTable::Iso8859_2}) {
    const Bytes stored = FromUtf8(t, kCzechLetters);
    EXPECT_EQ(stored.size(), 30u) << static_cast<int>(t);
    EXPECT_EQ(stored.find('?'), std::string::npos) << static_cast<int>(t);
    EXPECT_EQ(ToUtf8(t, stored), kCzechLetters) << static_cast<int>(t);
  }
  // Table 3 holds them without their diacritics.
  EXPECT_EQ(FromUtf8(CodeTable::Ascii, kCzechLetters), "acdeeinorstuuyzACDEEINORSTUUYZ");
}

TEST(CodePages, EveryByteSurvivesUtf8AndBack) {
  Bytes all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (int t : {1, 2, 4, 5}) EXPECT_EQ(FromUtf8(t, ToUtf8(t, all)), all) << t;
  // Table 3 reads as PC-437 but writes letters without diacritics.
  EXPECT_EQ(FromUtf8(3, ToUtf8(3, all.substr(0, 128))), all.substr(0, 128));
  // é ç fold; ñ, which Windows-1250 lacks, keeps its PC-437 code.
  EXPECT_EQ(FromUtf8(3, ToUtf8(3, "\x82\x87\xA4")), "ec\xA4");
}

TEST(CodePages, KnownStoredForms) {
  const std::string text = "Příliš žluťoučký kůň";
  struct Case {
    CodeTable table;
    Bytes stored;
  };
  const std::vector<Case> cases = {
      {CodeTable::Windows1250, bytes_of({'P', 0xF8, 0xED, 'l', 'i', 0x9A, ' ', 0x9E, 'l', 'u', 0x9D,
                                         'o', 'u', 0xE8, 'k', 0xFD, ' ', 'k', 0xF9, 0xF2})},
      {CodeTable::Kamenicky, bytes_of({'P', 0xA9, 0xA1, 'l', 'i', 0xA8, ' ', 0x91, 'l', 'u', 0x9F,
                                       'o', 'u', 0x87, 'k', 0x98, ' ', 'k', 0x96, 0xA4})},
      {CodeTable::PcLatin2, bytes_of({'P', 0xFD, 0xA1, 'l', 'i', 0xE7, ' ', 0xA7, 'l', 'u', 0x9C,
                                      'o', 'u', 0x9F, 'k', 0xEC, ' ', 'k', 0x85, 0xE5})},
      {CodeTable::Iso8859_2, bytes_of({'P', 0xF8, 0xED, 'l', 'i', 0xB9, ' ', 0xBE, 'l', 'u', 0xBB,
                                       'o', 'u', 0xE8, 'k', 0xFD, ' ', 'k', 0xF9, 0xF2})},
      {CodeTable::Ascii, "Prilis zlutoucky kun"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FromUtf8(c.table, text), c.stored) << static_cast<int>(c.table);
    if (c.table != CodeTable::Ascii) {
      EXPECT_EQ(ToUtf8(c.table, c.stored), text);
    }
  }
}

TEST(CodePages, CharactersATableLacksBecomeItsReplacement) {
  struct Case {
    CodeTable table;
    std::string text;
    Bytes stored;
  };
  const std::vector<Case> cases = {
      {CodeTable::Windows1250, "€ 1", bytes_of({0x80, ' ', '1'})},
      {CodeTable::PcLatin2, "€ „x“", bytes_of({'E', ' ', '"', 'x', '"'})},
      {CodeTable::Iso8859_2, "–", "-"},
      {CodeTable::Kamenicky, "ł", "?"},  // neither the table nor the aligned set has it
      {CodeTable::Windows1250, "日本", "??"},
      {CodeTable::Ascii, "Ĺ«x»", bytes_of({'L', 0xAE, 'x', 0xAF})},
      {CodeTable::Ascii, "╔═╗", bytes_of({0xC9, 0xCD, 0xBB})},
      {CodeTable::Windows1250, std::string("a\xC3") + "b", "a?b"},  // broken sequence
      {CodeTable::Windows1250, std::string("\xE2\x82"), "??"},      // cut at the end
  };
  for (const Case& c : cases) EXPECT_EQ(FromUtf8(c.table, c.text), c.stored) << c.text;
}

TEST(CodePages, TableNumbersOutsideTheFiveAreRefusedAtTheUtf8Boundary) {
  EXPECT_THROW((void)ToUtf8(0, "x"), std::invalid_argument);
  EXPECT_THROW((void)FromUtf8(6, "x"), std::invalid_argument);
}

TEST(CodePages, ConvertCodePageFollowsTheSuiteRules) {
  struct Case {
    Bytes input;
    int source;
    int target;
    Bytes expected;
  };
  // Příliš žluťoučký kůň in Kamenický and in Windows-1250.
  const Bytes kam = bytes_of({'P', 0xA9, 0xA1, 'l', 'i', 0xA8, ' ', 0x91, 'l', 'u', 0x9F, 'o', 'u',
                              0x87, 'k', 0x98, ' ', 'k', 0x96, 0xA4});
  const Bytes win = bytes_of({'P', 0xF8, 0xED, 'l', 'i', 0x9A, ' ', 0x9E, 'l', 'u', 0x9D, 'o', 'u',
                              0xE8, 'k', 0xFD, ' ', 'k', 0xF9, 0xF2});
  const std::vector<Case> cases = {
      {"", 2, 4, ""},
      {"", 4, 1, ""},
      {kam, 2, 4, win},
      {win, 4, 2, kam},
      {bytes_of({0x9E}), 2, 4, bytes_of({0xD8})},           // Ř
      {bytes_of({0xE0}), 2, 4, bytes_of({0xE0})},           // not among the aligned characters
      {bytes_of({0xC9, 0xCD, 0xBB}), 1, 4, bytes_of({0xB7, 0x2D, 0xB7})},
      {bytes_of({0x8E}), 4, 1, bytes_of({0xA6})},           // Ž
      {win, 4, 3, "Prilis zlutoucky kun"},
      {win, 4, 4, win},
      {win, 9, 4, win},                                     // unknown source: unchanged
      {win, 2, 9, win},                                     // unknown target: unchanged
      {bytes_of({0xA9, 0xB0, 0xE8}), 5, 4, bytes_of({0x8A, 0x20, 0xE8})},
      {bytes_of({0x8A, 0x9A, 0xE8}), 4, 5, bytes_of({0xA9, 0xB9, 0xE8})},
      {bytes_of({0xA0, 0x87}), 3, 4, bytes_of({0xE1, 0xE7})},
      {bytes_of({0x9E, 0x41}), 2, 1, bytes_of({0xFC, 0x41})}, // Ř Kamenický -> 852
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertCodePage(c.input, c.source, c.target), c.expected)
        << c.source << "->" << c.target;
  }
  EXPECT_EQ(ConvertCharCodePage(static_cast<char>(0x9E), 2, 4), static_cast<char>(0xD8));
  EXPECT_EQ(ConvertCharCodePage('A', 2, 4), 'A');
}

TEST(CodePages, PasswordCharacters) {
  struct Case {
    std::string password;
    std::string disallowed;
  };
  const std::vector<Case> cases = {
      {"abc DEF", " "},
      {"heslo'", "'"},
      {"Heslo123", ""},
      {"žluťoučký", "žťč"},  // only á é í ó ú ý ... share their codes with Latin-1
      {"a—b§", ""},
      {"x\ty", "\t"},
      {"''", "''"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListDisallowedPasswordChars(c.password), c.disallowed) << c.password;
  }
}

}  // namespace
}  // namespace pel::core
