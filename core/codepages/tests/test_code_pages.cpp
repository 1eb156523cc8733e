#include "core/codepages/code_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/fixtures/outside_tool.h"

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

// The Slovak and German letters of the stored texts too have their own byte
// in every code page that holds them.
TEST(CodePages, SlovakAndGermanLettersHaveTheirBytes) {
  const std::string letters = "áčďéěíňóřšťůúýžôľÁČĎĚÉÍŇÓŘŠŤŮÚÝŽÔĽüäöÜÄÖ";
  for (int from : {1, 2, 4, 5}) {
    const Bytes b = FromUtf8(from, letters);
    EXPECT_EQ(b.find('?'), std::string::npos) << from;
  }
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

// The check without a conversion answers as comparing the conversion does:
// equal texts, a text a character longer or shorter, one letter apart, a
// letter the bytes lost to "?".
TEST(CodePages, Utf8FormIsToldWithoutBuildingIt) {
  const Bytes stored = FromUtf8(CodeTable::Windows1250, "Dvořák");
  struct Case {
    CodeTable table;
    Bytes bytes;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {CodeTable::Windows1250, stored, "Dvořák"},   {CodeTable::Windows1250, stored, "Dvořá"},
      {CodeTable::Windows1250, stored, "Dvořákk"},  {CodeTable::Windows1250, stored, "Dvorák"},
      {CodeTable::Windows1250, "", ""},             {CodeTable::Windows1250, "", "a"},
      {CodeTable::Windows1250, "?", "ж"},           {CodeTable::Kamenicky, stored, "Dvořák"},
      {CodeTable::Kamenicky, FromUtf8(CodeTable::Kamenicky, "Dvořák"), "Dvořák"},
      {CodeTable::Windows1250, stored, std::string("Dvo\xC5")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsUtf8FormOf(c.table, c.bytes, c.utf8), ToUtf8(c.table, c.bytes) == c.utf8) << c.utf8;
  EXPECT_TRUE(IsUtf8FormOf(CodeTable::Windows1250, stored, "Dvořák"));
  EXPECT_FALSE(IsUtf8FormOf(CodeTable::Windows1250, stored, "Dvorak"));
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
      {CodeTable::Kamenicky, "ł", "l"},  // the letter without its stroke
      {CodeTable::Kamenicky, "€ – „x“", "E - \"x\""},
      {CodeTable::Kamenicky, "ж", "?"},  // neither the table nor Windows-1250 has it
      {CodeTable::Windows1250, "日本", "??"},
      {CodeTable::Ascii, "Ĺ«x»", bytes_of({'L', 0xAE, 'x', 0xAF})},
      {CodeTable::Ascii, "╔═╗", bytes_of({0xC9, 0xCD, 0xBB})},
      {CodeTable::Windows1250, std::string("a\xC3") + "b", "a?b"},  // broken sequence
      {CodeTable::Windows1250, std::string("\xE2\x82"), "??"},      // cut at the end
  };
  for (const Case& c : cases) EXPECT_EQ(FromUtf8(c.table, c.text), c.stored) << c.text;
}

// What a text item would keep of a typed text: the first character stored
// as another is named, and a text read from a stored item is never refused
// when it is stored again unchanged.
TEST(CodePages, TheFirstCharacterATableCannotHoldIsNamed) {
  struct Case {
    CodeTable table;
    std::string text;
    std::string outside;
  };
  const std::vector<Case> cases = {
      {CodeTable::Windows1250, "Příliš žluťoučký kůň € „x“ – ß ő ű", ""},
      {CodeTable::Windows1250, "Søren", "ø"},  // stored as "o"
      {CodeTable::Windows1250, "банк/", "б"},   // stored as "?"
      {CodeTable::Windows1250, "Plzeň 中 é", "中"},
      {CodeTable::Windows1250, "a?b", ""},     // a question mark typed is one
      {CodeTable::Windows1250, std::string("a\xC3") + "b", "\xC3"},  // a damaged byte
      {CodeTable::Kamenicky, "€", "€"},
      {CodeTable::PcLatin2, "╔═╗ ő", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstCharacterOutsideTable(c.table, c.text), c.outside) << c.text;
  EXPECT_EQ(Windows1250Refusal("Søren Ø"), "nelze uložit znak „ø“ (kódování Windows-1250 ho nemá)");
  EXPECT_EQ(Windows1250Refusal("Šárka"), "");

  Bytes all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (CodeTable t : {CodeTable::PcLatin2, CodeTable::Kamenicky, CodeTable::Windows1250, CodeTable::Iso8859_2})
    EXPECT_EQ(FirstCharacterOutsideTable(t, ToUtf8(t, all)), "") << static_cast<int>(t);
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
      {bytes_of({0xE0, 0xEC}), 2, 4, bytes_of({0xE0, 0xEC})},  // α ∞, which Windows-1250 lacks: kept
      {bytes_of({0x8A, 0x8D, 0xAA, 0xAB}), 2, 4, bytes_of({0xC5, 0xE5, 0xE0, 0xC0})},  // Ĺ ĺ ŕ Ŕ
      {bytes_of({0xC5, 0xE5, 0xE0, 0xC0}), 4, 2, bytes_of({0x8A, 0x8D, 0xAA, 0xAB})},
      // ° ± ÷ « » · and the no-break space, both ways
      {bytes_of({0xF8, 0xF1, 0xF6, 0xAE, 0xAF, 0xFA, 0xFF}), 2, 4, bytes_of({0xB0, 0xB1, 0xF7, 0xAB, 0xBB, 0xB7, 0xA0})},
      {bytes_of({0xB0, 0xB1, 0xF7, 0xAB, 0xBB, 0xB7, 0xA0}), 4, 2, bytes_of({0xF8, 0xF1, 0xF6, 0xAE, 0xAF, 0xFA, 0xFF})},
      // € – „ “ Ł, which Kamenický lacks: the plain forms
      {bytes_of({0x80, 0x96, 0x84, 0x93, 0xA3}), 4, 2, "E-\"\"L"},
      {bytes_of({0xC9, 0xCD, 0xBB}), 2, 4, bytes_of({0xB7, 0x2D, 0xB7})},  // box pieces as before
      {bytes_of({0xC9, 0xCD, 0xBB}), 1, 4, bytes_of({0xB7, 0x2D, 0xB7})},
      {bytes_of({0x8E}), 4, 1, bytes_of({0xA6})},           // Ž
      {win, 4, 3, "Prilis zlutoucky kun"},
      {win, 4, 4, win},
      {win, 9, 4, win},                                     // unknown source: unchanged
      {win, 2, 9, win},                                     // unknown target: unchanged
      {bytes_of({0xA9, 0xB0, 0xE8}), 5, 4, bytes_of({0x8A, 0xB0, 0xE8})},  // Š ° č
      {bytes_of({0x8A, 0x9A, 0xE8}), 4, 5, bytes_of({0xA9, 0xB9, 0xE8})},
      {bytes_of({0xA0, 0x87}), 3, 4, bytes_of({0xE1, 0xE7})},
      {bytes_of({0x9E, 0x41}), 2, 1, bytes_of({0xFC, 0x41})}, // Ř Kamenický -> 852
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertCodePage(c.input, c.source, c.target), c.expected)
        << c.source << "->" << c.target;
  }
}

// The upper half of a table as iconv reads it: one line per byte, empty
// where the published page leaves the byte unassigned.
std::vector<std::string> iconv_upper_half(const char* name) {
  std::string input;
  for (int b = 0x80; b < 0x100; ++b) {
    input += static_cast<char>(b);
    input += '\n';
  }
  const testsupport::ToolResult r = testsupport::RunTool({"iconv", "-c", "-f", name, "-t", "UTF-8"}, input);
  std::vector<std::string> lines;
  std::string line;
  for (char c : r.output) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

TEST(CodePages, EveryByteOfTheTablesAsIconvReadsThePublishedPages) {
  struct Page {
    CodeTable table;
    const char* iconv_name;
  };
  // Table 3 reads as the US PC page 437.
  const Page pages[] = {{CodeTable::PcLatin2, "CP852"},
                        {CodeTable::Ascii, "CP437"},
                        {CodeTable::Windows1250, "CP1250"},
                        {CodeTable::Iso8859_2, "ISO-8859-2"}};
  Bytes lower;
  for (int b = 0; b < 0x80; ++b) lower.push_back(static_cast<char>(b));
  for (const Page& p : pages) {
    SCOPED_TRACE(p.iconv_name);
    const testsupport::ToolResult low = testsupport::RunTool({"iconv", "-f", p.iconv_name, "-t", "UTF-8"}, lower);
    ASSERT_EQ(low.exit_code, 0) << "iconv is missing or refuses " << p.iconv_name << ": " << low.output;
    EXPECT_EQ(low.output, ToUtf8(p.table, lower));
    const std::vector<std::string> published = iconv_upper_half(p.iconv_name);
    ASSERT_EQ(published.size(), 128u);
    for (int i = 0; i < 128; ++i) {
      const Bytes byte(1, static_cast<char>(0x80 + i));
      std::string expected = published[static_cast<std::size_t>(i)];
      // An unassigned byte stands for the control character of its number.
      if (expected.empty()) expected = {static_cast<char>(0xC2), static_cast<char>(0x80 + i)};
      EXPECT_EQ(ToUtf8(p.table, byte), expected) << "byte " << std::hex << 0x80 + i;
      if (p.table != CodeTable::Ascii) {
        EXPECT_EQ(FromUtf8(p.table, expected), byte) << "byte " << std::hex << 0x80 + i;
      }
    }
  }
  // Kamenický, which iconv lacks, is page 437 with the Czech and Slovak
  // letters in 80-AB and the section sign in AD.
  const std::vector<std::string> pc437 = iconv_upper_half("CP437");
  ASSERT_EQ(pc437.size(), 128u);
  for (int b = 0xAC; b < 0x100; ++b) {
    if (b == 0xAD) continue;
    EXPECT_EQ(ToUtf8(CodeTable::Kamenicky, Bytes(1, static_cast<char>(b))), pc437[static_cast<std::size_t>(b - 0x80)])
        << "byte " << std::hex << b;
  }
}

// Every byte converted between two pages as iconv converts it, where iconv
// finds the character in the target; between Kamenický (which iconv lacks)
// and PC Latin 2 every character both hold lands on itself.
TEST(CodePages, ConversionsBetweenPagesAsIconvConvertsThem) {
  struct Pair {
    CodeTable source, target;
    const char *from, *to;
  };
  for (const Pair& p : {Pair{CodeTable::Windows1250, CodeTable::PcLatin2, "CP1250", "CP852"},
                        Pair{CodeTable::PcLatin2, CodeTable::Windows1250, "CP852", "CP1250"},
                        Pair{CodeTable::Windows1250, CodeTable::Iso8859_2, "CP1250", "ISO-8859-2"},
                        Pair{CodeTable::Iso8859_2, CodeTable::Windows1250, "ISO-8859-2", "CP1250"},
                        Pair{CodeTable::PcLatin2, CodeTable::Iso8859_2, "CP852", "ISO-8859-2"},
                        Pair{CodeTable::Iso8859_2, CodeTable::PcLatin2, "ISO-8859-2", "CP852"}}) {
    SCOPED_TRACE(std::string(p.from) + "->" + p.to);
    std::string input;
    for (int b = 0x80; b < 0x100; ++b) input += {static_cast<char>(b), '\n'};
    const testsupport::ToolResult r = testsupport::RunTool({"iconv", "-c", "-f", p.from, "-t", p.to}, input);
    std::vector<std::string> lines(1);
    for (char c : r.output) {
      if (c == '\n') lines.emplace_back();
      else lines.back().push_back(c);
    }
    ASSERT_EQ(lines.size(), 129u) << r.output;
    int compared = 0;
    for (int b = 0x80; b < 0x100; ++b) {
      const std::string& expected = lines[static_cast<std::size_t>(b - 0x80)];
      if (expected.empty()) continue;
      ++compared;
      EXPECT_EQ(ConvertCodePage(Bytes(1, static_cast<char>(b)), p.source, p.target), expected)
          << "byte " << std::hex << b << " " << ToUtf8(p.source, Bytes(1, static_cast<char>(b)));
    }
    EXPECT_GT(compared, 60);
  }
  for (const auto& [source, target] :
       {std::pair{CodeTable::Kamenicky, CodeTable::PcLatin2}, std::pair{CodeTable::PcLatin2, CodeTable::Kamenicky},
        std::pair{CodeTable::Kamenicky, CodeTable::Iso8859_2}, std::pair{CodeTable::Iso8859_2, CodeTable::Kamenicky}}) {
    for (int b = 0x80; b < 0x100; ++b) {
      const Bytes byte(1, static_cast<char>(b));
      const std::string character = ToUtf8(source, byte);
      if (ToUtf8(target, FromUtf8(target, character)) != character) continue;
      EXPECT_EQ(ToUtf8(target, ConvertCodePage(byte, source, target)), character)
          << static_cast<int>(source) << " byte " << std::hex << b;
    }
  }
  // Ĺ ĺ Ŕ ŕ, which the two DOS pages hold at other places.
  EXPECT_EQ(ConvertCodePage(bytes_of({0x91, 0x92, 0xE8, 0xEA}), 1, 2), bytes_of({0x8A, 0x8D, 0xAB, 0xAA}));
}

TEST(CodePages, KamenickyAndWindows1250ConvertByTheirCharacters) {
  // Every byte one table holds and the other too lands on that character;
  // Windows-1250 text that Kamenický cannot hold never becomes a different
  // character there, and a Kamenický byte that Windows-1250 cannot hold
  // (nor the aligned set) stays as it is.
  for (const auto& [source, target] : {std::pair{CodeTable::Kamenicky, CodeTable::Windows1250},
                                      std::pair{CodeTable::Windows1250, CodeTable::Kamenicky}}) {
    for (int b = 0x80; b < 0x100; ++b) {
      const Bytes byte(1, static_cast<char>(b));
      const std::string character = ToUtf8(source, byte);
      const Bytes there = FromUtf8(target, character);
      const Bytes converted = ConvertCodePage(byte, source, target);
      if (ToUtf8(target, there) == character) {
        EXPECT_EQ(converted, there) << static_cast<int>(source) << " byte " << std::hex << b;
      } else if (target == CodeTable::Kamenicky) {
        EXPECT_NE(ToUtf8(target, converted), character);
        const std::string shown = ToUtf8(target, converted);
        EXPECT_TRUE(converted == "?" || static_cast<unsigned char>(converted[0]) < 0x80 ||
                    ConvertTextByAlignedTables(byte, 4, 2) == converted)
            << "byte " << std::hex << b << " became " << shown;
      } else if (ConvertTextByAlignedTables(byte, 2, 4) == byte) {
        EXPECT_EQ(converted, byte) << "byte " << std::hex << b;
      }
    }
  }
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
