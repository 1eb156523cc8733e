/*
 * Checks the text helpers against literal results: padding, trimming, replacing, splitting and
 * joining, path order, ordinals, file names, e-mail addresses and column names. Table-driven tests
 * loop over local rows and name the failing one through a trace or a streamed message. Two tests
 * install a dialog host for a scope, one to read what a helper reports and one to count event
 * processing; the helpers get no host as an argument, so it must be in place before they are
 * called. Czech letters run through the tables because counting bytes would give other widths and
 * cuts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::core {
namespace {

struct PadCase {
  const char* fill;
  const char* text;
  int width;
  const char* left;
  const char* right;
};

TEST(SStrPadding, PadAndCutToWidthInCharacters) {
  // Both directions keep the first characters when cutting, so left padding can lose the text
  // itself: "x" filled with "ab" grows to "ababx", and the cut to four leaves "abab".
  const std::vector<PadCase> cases = {
      {"0", "123", 2, "12", "12"},
      {"0", "7", 3, "007", "700"},
      {" ", "Žluťoučký", 12, "   Žluťoučký", "Žluťoučký   "},
      {" ", "Žluťoučký", 4, "Žluť", "Žluť"},
      {"_", "", 3, "___", "___"},
      {"ab", "x", 4, "abab", "xaba"},  // a long fill overshoots, then the cut
      {" ", "abc", 0, "", ""},
      {"č", "a", 3, "čča", "ačč"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fill) + "|" + c.text + "|" + std::to_string(c.width));
    EXPECT_EQ(PadLeftToWidth(c.fill, c.text, c.width), c.left);
    EXPECT_EQ(PadRightToWidth(c.fill, c.text, c.width), c.right);
  }
}

TEST(SStrPadding, SpacesAfterEveryThirdCharacter) {
  EXPECT_EQ(SpaceAfterEveryThird("abcdefg"), "abc def g");
  EXPECT_EQ(SpaceAfterEveryThird("ěščřžý"), "ěšč řžý ");
}

// The descending key of a digit text; a text with other characters keeps
// them and is told once, however many it holds.
TEST(SStrPadding, ReversedDigitKeysTellATextWithOtherCharactersOnce) {
  // Each digit d becomes 9 - d, so "0129" gives "9870" and texts of equal length sort in reverse
  // by their keys. "12A-3" holds two other characters, yet one message is expected.
  const struct {
    const char *text, *key;
    bool told;
  } cases[] = {{"0129", "9870", false}, {"", "", false}, {"12A-3", "87A-6", true}, {"x y", "x y", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // Bound before the pointer is moved into the guard, so the recorded texts can still be read
    // afterwards. A new host for each row keeps messages of earlier rows out.
    platform::RecordingDialogHost& seen = *host;
    const platform::ScopedDialogHost scoped(std::move(host));
    EXPECT_EQ(ReverzTridNumStr(c.text), c.key);
    EXPECT_EQ(seen.texts(), c.told ? "Interní chyba ReverzTridNumStr: neobsahuje cislice" : "");
  }
}

TEST(SStrTrimming, TrimAndRemove) {
  EXPECT_EQ(TrimRepeated("0", "0000", true, true), "");
  // A longer pattern is removed only as a whole unit: two leading "ab" go and the scan stops at
  // "x".
  EXPECT_EQ(TrimRepeated("ab", "ababxab", true, false), "xab");
  EXPECT_EQ(TrimRepeated("ab", "ababxab", false, true), "ababx");
  // One character, each end on its own, inner ones kept.
  EXPECT_EQ(TrimRepeated(" ", "  a b  ", true, false), "a b  ");
  EXPECT_EQ(TrimRepeated(" ", "  a b  ", false, true), "  a b");
  EXPECT_EQ(TrimRepeated(" ", "  a b  ", false, false), "  a b  ");
  EXPECT_EQ(TrimRepeated(" ", " ", true, false), "");
  // Only the space is trimmed here; the tab stops the trimming and stays, together with the space
  // before "x".
  EXPECT_EQ(TrimSpaces(" \t x "), "\t x");
  EXPECT_EQ(TrimSpaces("  Jan Novák  "), "Jan Novák");
  EXPECT_EQ(TrimLeadingZeros("00120"), "120");
  EXPECT_EQ(TrimQuotes("\"\"text\""), "text");
  EXPECT_EQ(TrimOrZero("   "), "0");
  EXPECT_EQ(TrimOrZero(" 5 "), "5");
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank("   "));
  EXPECT_FALSE(IsBlank(" \t"));
  // Case is ignored, accents are not: the next line keeps "Dvořák" and "Dvorak" apart.
  EXPECT_TRUE(SameTrimmedText(" Dvořák ", "DVOŘÁK"));
  EXPECT_FALSE(SameTrimmedText("Dvořák", "Dvorak"));
  // Names of files and INI keys: ASCII letters in either case, nothing else folded.
  EXPECT_TRUE(SameAsciiTextNoCase("mz_kmen.dta", "MZ_KMEN.DTA"));
  EXPECT_FALSE(SameAsciiTextNoCase("MZ_KMEN.DTA", "MZ_KMEN.DT"));
  EXPECT_FALSE(SameAsciiTextNoCase("[x", "{X"));  // 0x5B and 0x7B are no pair
  EXPECT_FALSE(SameAsciiTextNoCase("č", "Č"));
  // Characters of the set may come in any mixture; the first one outside it, "1", ends the
  // trimming, so the final zero stays.
  EXPECT_EQ(TrimLeftCharsInSet(CharSet{U' ', U'0'}, " 0 0120"), "120");
  EXPECT_EQ(RemoveSpaces(" 1 2 3 "), "123");
  std::string s = "a-b-č-";
  // Changes its argument in place, while RemoveChar below returns the result.
  StripChar(s, U'-');
  EXPECT_EQ(s, "abč");
  EXPECT_EQ(RemoveChar("ř.ř.", U'.'), "řř");
  EXPECT_EQ(DigitsOnly("a1b2 č3"), "123");
  EXPECT_EQ(CutBeforeEllipsis("01...Mzda"), "01");
  EXPECT_EQ(CutBeforeEllipsis("01 Mzda"), "01 Mzda");
  EXPECT_EQ(SpacesToZeros(" 1 "), "010");
  // Spaces count as zeros, and an empty text counts as all zeros. With another digit present the
  // spaces are still turned into zeros, so " 1" gives "01".
  EXPECT_EQ(ZeroIfAllZeros(" 0 "), "0");
  EXPECT_EQ(ZeroIfAllZeros(""), "0");
  EXPECT_EQ(ZeroIfAllZeros(" 1"), "01");
  EXPECT_EQ(EmptyIfAllZeros("0 0"), "");
  EXPECT_EQ(EmptyIfAllZeros("10"), "10");
}

TEST(SStrSearch, PositionsCountCharacters) {
  EXPECT_EQ(CountChar(U'ř', "řeřicha ř"), 3);
}

TEST(SStrSearch, Replacing) {
  EXPECT_EQ(ReplaceCharByChar(U'.', U',', "1.5.2"), "1,5,2");
  EXPECT_EQ(ReplaceCharByChar(U'č', U'c', "čočka"), "cocka");
  // Matches are taken from the left without overlap: the first two letters become "b", and the
  // single "a" left over is no match.
  EXPECT_EQ(ReplaceAllText("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAllText("Mzda Mzda", "Mzda", "Plat"), "Plat Plat");
  EXPECT_EQ(ReplaceAllText("mzda", "Mzda", "Plat"), "mzda");
  EXPECT_EQ(AppendCharIfMissing(U'\\', "C:\\DATA"), "C:\\DATA\\");
  EXPECT_EQ(AppendCharIfMissing(U'\\', "C:\\DATA\\"), "C:\\DATA\\");
  // An empty text stays empty and does not turn into a lone backslash.
  EXPECT_EQ(AppendCharIfMissing(U'\\', ""), "");
}

TEST(SStrYesNo, FlagsAndTexts) {
  EXPECT_EQ(BoolToOneZero(true), "1");
  struct AnCase {
    const char* text;
    bool an;
  };
  // Only a text that is exactly "N" or "n" means false. Nothing is trimmed, so " N" is true, and
  // so are the empty text and "ne".
  const std::vector<AnCase> cases = {
      {"", true},    {"N", false}, {"n", false},    {"A", true},     {" N", true},
      {"ne", true},  {" ne ", true}, {"NE", true},  {"Nevím", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ANToBool(c.text), c.an);
  }
  EXPECT_EQ(WrapIfNotZero("(", "12", ")"), "(12)");
  EXPECT_EQ(WrapIfNotZero("(", " 0 ", ")"), "");
  EXPECT_EQ(WrapIfNotZero("(", "  ", ")"), "");
}

TEST(SStrSplit, SplitsOnEverySeparator) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  // Each separator adds one item, so "a;b;" ends with an empty one and ";" gives two. The empty
  // text is the exception: it gives no items at all.
  const std::vector<Case> cases = {
      {"", {}},
      {"a;b", {"a", "b"}},
      {"a;b;", {"a", "b", ""}},
      {";", {"", ""}},
      {"abc", {"abc"}},
      {"Žofie;Čeněk;;Řehoř", {"Žofie", "Čeněk", "", "Řehoř"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TSplitString list(U';', c.text);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), c.items);
  }
  // The separator takes two bytes in UTF-8 and must be matched as one character.
  const TSplitString by_multibyte(U'§', "a§b");
  EXPECT_EQ(by_multibyte.size(), 2u);
}

// Counts the event-processing calls in an integer it does not own, which must therefore outlive
// the host. The test declares the counter before the guard for that reason.
class CountingHost : public platform::RecordingDialogHost {
 public:
  explicit CountingHost(int* counter) : counter_(counter) {}
  void process_events() override { ++*counter_; }

 private:
  int* counter_;
};

TEST(SStrSplit, LongSplitLetsTheScreenBreathe) {
  int calls = 0;
  platform::ScopedDialogHost guard(std::make_unique<CountingHost>(&calls));
  std::string text;
  // Every "x" is followed by a separator, so 250 pairs give 250 items and a final empty one.
  for (int i = 0; i < 250; ++i) text += "x\r";
  const TSplitString list(U'\r', text);
  EXPECT_EQ(list.size(), 251u);
  EXPECT_EQ(calls, 3);  // items 50, 150, 250
}

TEST(SStrSplit, JoinQuotesOnlyWhatNeedsIt) {
  // Zero for the separator and the quote selects the comma and the double quote. A space alone
  // does not cause quoting; a separator or a quote inside the item does, and inner quotes are
  // doubled.
  EXPECT_EQ(JoinDelimited({"a", "b c", "d"}, 0, 0), "a,b c,d");
  EXPECT_EQ(JoinDelimited({"a,b", "say \"hi\""}, 0, 0), "\"a,b\",\"say \"\"hi\"\"\"");
  EXPECT_EQ(JoinDelimited({"x;y", "z"}, U';', U'\''), "'x;y';z");
  // A single empty item is quoted, which keeps it distinct from an empty list.
  EXPECT_EQ(JoinDelimited({""}, 0, 0), "\"\"");
  EXPECT_EQ(JoinDelimited({}, 0, 0), "");
  EXPECT_EQ(JoinDelimited({"Čeněk", "Řehoř"}, U'|', 0), "Čeněk|Řehoř");
}

TEST(SStrSplit, PathsDeepestFirst) {
  // A negative result puts the first path earlier, so a folder's contents come before the folder
  // itself. Unrelated siblings keep ascending order.
  EXPECT_EQ(ComparePathsDeepestFirst("C:\\a\\b", "C:\\a"), -1);
  EXPECT_EQ(ComparePathsDeepestFirst("C:\\a", "C:\\a\\b"), 1);
  EXPECT_EQ(ComparePathsDeepestFirst("C:\\ab", "C:\\abc"), 1);  // padded with the highest byte
  EXPECT_EQ(ComparePathsDeepestFirst("C:\\abc", "C:\\ab"), -1);
  EXPECT_EQ(ComparePathsDeepestFirst("C:\\a", "C:\\b"), -1);
  EXPECT_EQ(ComparePathsDeepestFirst("C:\\a", "C:\\a"), 0);
}

TEST(SStrSpecial, CzechOrdinals) {
  // The last digit picks the suffix unless the last two are 11, 12 or 13: 101 takes "-ního" but
  // 111 takes "-tého". A negative number gets no suffix.
  const std::vector<std::pair<int, const char*>> cases = {
      {0, "0-tého"},    {1, "1-ního"},     {2, "2-hého"},     {3, "3-tího"},
      {4, "4-tého"},    {11, "11-tého"},   {12, "12-tého"},   {13, "13-tého"},
      {21, "21-ního"},  {22, "22-hého"},   {100, "100-tého"}, {101, "101-ního"},
      {111, "111-tého"}, {-1, "-1"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(OrdinalWithSuffix(n), text) << n;
}

TEST(SStrSpecial, FileNameCharacters) {
  EXPECT_TRUE(CheckFileNameChars("MZ_KMEN-01(2)~").ok);
  // The dot is refused too, so a name has to be checked without its extension.
  const auto dot = CheckFileNameChars("MZ_KMEN.DTA");
  EXPECT_FALSE(dot.ok);
  EXPECT_EQ(dot.message, "V názvu souboru je neplatný znak \".\"");
  const auto space = CheckFileNameChars("a b");
  EXPECT_EQ(space.message, "V názvu souboru je neplatný znak \" \"");
  // The message quotes the whole offending character, not the first of its two bytes.
  const auto czech = CheckFileNameChars("výplata");
  EXPECT_EQ(czech.message, "V názvu souboru je neplatný znak \"ý\"");
}

TEST(SStrSpecial, EmailAddresses) {
  struct Case {
    const char* text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"jan.novak@firma.cz", true},
      {"jan.novak@firma.cz ", true},  // a trailing space is ignored
      {"  a@b.cz", true},
      {"@b.c", false},                // shorter than five characters
      {"@b.cz", true},                // an empty local part passes
      {"jan@firma", false},           // no dot in the domain
      {"jan@firma.", false},          // a dot only at its end
      {"jan novak@firma.cz", false},
      {"jan@fir_ma.cz", false},
      {"jannovak.cz", false},
      {"jan@@firma.cz", false},
      {"a@b.c", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidEmailAddress(c.text), c.valid) << c.text;
}

TEST(SStrSpecial, ColumnNames) {
  EXPECT_EQ(DefaultColumnName(3), "AA3");
  EXPECT_EQ(ColumnNumberFromName("AA3"), 3);
  // The prefix need not be "AA". Zero is the answer for a name without a usable number, including
  // digits too large for a 32-bit integer.
  EXPECT_EQ(ColumnNumberFromName("AB65535"), 65535);
  EXPECT_EQ(ColumnNumberFromName("AAx"), 0);
  EXPECT_EQ(ColumnNumberFromName("AA70000"), 0);
  EXPECT_EQ(ColumnNumberFromName("AA99999999999"), 0);
}

}  // namespace
}  // namespace pel::core
