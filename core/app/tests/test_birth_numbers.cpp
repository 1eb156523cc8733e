// Birth numbers: what the date part decodes to, how the parts are built,
// formatted and checked, the exact texts of the checks, and the made-up
// second part that always passes the modulo-11 rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/birth_numbers.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::core;

namespace {

struct Decoded {
  const char* first;
  int day, month, year;  // 0, 0, 0: the empty date
  std::uint8_t female;
};

// Compares the tail alone, as the message texts have a label in front of the part under test. The
// sizes are compared first, because the unsigned subtraction would wrap for a text shorter than
// the tail.
bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Puts a recording dialog host in place for one test, so that message boxes become entries to be
// counted. The guard owns the host; the raw pointer only borrows it and is taken before the move
// empties h.
struct Host : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
};

}  // namespace

// The month carries sex and series, the day the foreigner mark: in "855112" month 51 - 50 = 1
// makes a woman born in January, in "852112" 21 - 20 = 1 is January too, and in "850152" day 52 -
// 40 = 12. The years 27 and 28 lie on the two sides of the century change, 2027 and 1928.
TEST(BirthNumbers, DatePartDecodesDaySexSeriesForeignerAndCentury) {
  const Decoded cases[] = {
      {"855112", 12, 1, 1985, 1},   // woman
      {"856212", 12, 12, 1985, 1},  // woman, December
      {"852112", 12, 1, 1985, 0},   // additional series (month + 20)
      {"850152", 12, 1, 1985, 0},   // foreigner form (day + 40)
      {"857152", 0, 0, 0, 1},       // foreigner form: month 21 stays, no date
      {"270101", 1, 1, 2027, 0},
      {"280101", 1, 1, 1928, 0},
      {"000000", 0, 0, 0, 0},
      {"990230", 0, 0, 0, 0},  // 30 February
  };
  for (const auto& c : cases) {
    // Preset to 9, which is neither sex, so a decoder that left the value unwritten would fail
    // even where no date comes out.
    std::uint8_t female = 9;
    TYPDATUM date{};
    BirthNumberToDate(c.first, female, date);
    EXPECT_EQ(date, (TYPDATUM{std::uint8_t(c.day), std::uint8_t(c.month), std::uint16_t(c.year)}))
        << c.first;
    EXPECT_EQ(female, c.female) << c.first;
  }
  // Both ends of the range belong to it: 27 and 53 are in, 54 is out.
  EXPECT_TRUE(FirstTwoDigitsIn27To53("270101"));
  EXPECT_TRUE(FirstTwoDigitsIn27To53("530101"));
  EXPECT_FALSE(FirstTwoDigitsIn27To53("540101"));
  EXPECT_EQ(BirthNumberToDateText("855112/1234"), "12.01.1985");
  // Five characters are too few for a date part and give an empty text, not the empty date.
  EXPECT_EQ(BirthNumberToDateText("85511"), "");
  EXPECT_TRUE(BirthNumberMatchesDate("8551121234", PackDate(12, 1, 1985)));
  TYPOBDOBI period{};
  BirthNumberToPeriod("856212", period);
  EXPECT_EQ(period, MakePeriod(12, 1985));
}

TEST(BirthNumbers, BuildingAndFormattingTheParts) {
  std::string first;
  // The sex flag 1 adds 50 to the month, so January 1985 becomes "8551"; with 0 below, the month
  // stays as it is.
  MakeBirthNumberPrefix(1, PackDate(12, 1, 1985), first);
  EXPECT_EQ(first, "855112");
  MakeBirthNumberPrefixParts(0, 2003, 2, 5, first);
  EXPECT_EQ(first, "030205");

  // The parts are filled with zeros from the left to six and four digits: "5101" to "005101" and
  // "12" to "0012". A blank first part makes the whole number zeros, whatever the second part
  // holds.
  EXPECT_EQ(JoinBirthNumberParts("5101", "12"), "0051010012");
  EXPECT_EQ(JoinBirthNumberParts("  ", "12"), "0000000000");
  // The three-digit ending gets a blank behind it, so that old and new numbers take the same 11
  // characters. With true as the first argument the slash is left out and the width is 10; an
  // empty first part gives a "0" at the right edge of that width.
  EXPECT_EQ(FormatBirthNumber(false, "510101", "123"), "510101/123 ");
  EXPECT_EQ(FormatBirthNumber(false, "850101", "1234"), "850101/1234");
  EXPECT_EQ(FormatBirthNumber(true, "850101", "1234"), "8501011234");
  EXPECT_EQ(FormatBirthNumber(false, "", "1234"), std::string(10, ' ') + "0");
  EXPECT_EQ(FormatBirthNumber(true, "", "1234"), std::string(9, ' ') + "0");

  std::string a, b;
  // Blanks and dots inside the text are dropped while splitting; a slash with nothing around it is
  // no number.
  ASSERT_TRUE(SplitBirthNumber(" 85.01.01/1234 ", a, b));
  EXPECT_EQ(a, "850101");
  EXPECT_EQ(b, "1234");
  EXPECT_FALSE(SplitBirthNumber(" / ", a, b));
  // An ending that is missing or "0000" means that just the birth date is known, so the date is
  // shown instead of the number.
  EXPECT_EQ(BirthNumberOrDateText("850101/0000"), "1.1.1985");
  EXPECT_EQ(BirthNumberOrDateText("850101"), "1.1.1985");
  EXPECT_EQ(BirthNumberOrDateText("850101/1234"), "850101/1234");
  EXPECT_EQ(BirthNumberOrDateText("000099"), "000099");  // first part below 100
}

TEST_F(Host, ReportingChecksComposeTheirExactTexts) {
  struct Case {
    const char* first;
    bool ok;
    const char* text;
  };
  // The month is checked before the day, so "000000" is reported for its month. The faulty value
  // is quoted as a plain number, hence "0" and not "00".
  const Case cases[] = {
      {"", false, ": není zadána část rodného čísla před lomítkem"},
      {"85a101", false, ": chybné 1. část rodného čísla obsahuje neplatné znaky\"85a101\""},
      {"991301", false, ": Chybné rodné číslo - měsíc \"13\""},
      {"000000", false, ": Chybné rodné číslo - měsíc \"0\""},
      {"990230", false, ": Chybné rodné číslo - den \"30\""},
      {"855112", true, ""},
  };
  for (const auto& c : cases) {
    TRecHlasErr rec;
    EXPECT_EQ(CheckBirthNumberDatePart(c.first, true, "Rodné číslo", rec), c.ok) << c.first;
    if (!c.ok) {
      EXPECT_TRUE(ends_with(rec.Text, c.text)) << rec.Text;
    }
  }
  TRecHlasErr rec;
  // The same blank part passes when the second argument does not ask for a value.
  EXPECT_TRUE(CheckBirthNumberDatePart("  ", false, "RČ", rec));

  // 7360285163 = 11 * 669116833, so raising the last digit by one leaves a rest of 1. The refused
  // number is quoted without its slash.
  EXPECT_TRUE(CheckBirthNumberModulo11("736028/5163", "RČ", rec));
  EXPECT_FALSE(CheckBirthNumberModulo11("736028/5164", "RČ", rec));
  EXPECT_TRUE(ends_with(rec.Text, ": chybné rodné číslo - kontrola modulo 11 \"7360285164\""));
  EXPECT_FALSE(CheckBirthNumberModulo11("73x028", "RČ", rec));
  EXPECT_NE(rec.Text.find(": chybné rodné číslo, obsahuje neplatné znaky\""), std::string::npos);

  // The old form of the number has no check digit.
  EXPECT_TRUE(CheckBirthNumberParts("510101", "123", true, true, "RČ", rec));
  EXPECT_FALSE(CheckBirthNumberParts("736028", "5164", true, true, "RČ", rec));

  // The failing checks above left their text in the record without a box. With this flag the check
  // shows it as well, and the count of exactly one entry proves both.
  rec.ShowAtOnce = true;
  EXPECT_FALSE(CheckBirthNumberDatePart("991301", true, "RČ", rec));
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
}

TEST(BirthNumbers, BirthDateAgainstTheProcessedPeriod) {
  TRecHlasErr rec;
  // The limit is the last day of the processed month: for March 2026, 31 March still passes and 1
  // April is refused.
  EXPECT_FALSE(CheckBirthDateNotAfterPeriod("260401", true, 3, 2026, "RČ", rec));
  EXPECT_TRUE(ends_with(rec.Text,
                        ": datum z rodného čísla je větší než aktuální datum zpracovnání mezd\r"
                        "\"260401 => 01.04.2026\""));
  EXPECT_TRUE(CheckBirthDateNotAfterPeriod("260331", true, 3, 2026, "RČ", rec));
  EXPECT_FALSE(CheckBirthDateNotAfterPeriod("270101", true, 3, 2026, "RČ", rec));
}

TEST_F(Host, TextChecksAndValidateBirthNumber) {
  struct Case {
    const char* text;
    bool ok;
    const char* errors;
    std::int32_t date;
  };
  // The expected date is written as year, month and day in one number: month 60 - 50 = 10 makes
  // 19731028. A number that fails just the modulo gives -1 instead of 0. The slash is not skipped
  // here, so "850101/1234" fails on its second part, and the nine digits from 1951 pass without a
  // modulo check.
  const Case cases[] = {
      {"", false, "", 0},
      {"85010", false, " chybná délka rodného čísla", 0},
      {"85a1011234", false, " chybná první část rodného čísla", 0},
      {"850101/1234", false, " chybná druhá část rodného čísla", 0},
      {"7360285164", false, " chybné rodné číslo", -1},
      {"7360285163", true, "", 19731028},
      {"510101123", true, "", 19510101},
  };
  for (const auto& c : cases) {
    std::string errors;
    std::int32_t date = 0;
    EXPECT_EQ(ValidateBirthNumber(c.text, date, true, errors), c.ok) << c.text;
    EXPECT_EQ(errors, c.errors) << c.text;
    EXPECT_EQ(date, c.date) << c.text;
  }
  // A message that starts empty shows nothing; a label shows the warning.
  EXPECT_TRUE(host->entries().empty());
  // The string works in both directions: it goes in as the label for the warning box and comes
  // back holding the error text without that label.
  std::string message = "Rodné číslo";
  EXPECT_FALSE(CheckBirthNumberModulo11Text("736028/5164", message));
  EXPECT_EQ(message, "chybné rodné číslo (kontrola modulo 11) \"7360285164\"");
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Upozornění");
  EXPECT_EQ(host->entries()[0].message.text,
            "Rodné číslo: chybné rodné číslo (kontrola modulo 11) \"7360285164\"");
  // "0" counts as a request for silence, like an empty text: the error comes back in the string
  // and the number of boxes stays at one.
  message = "0";
  EXPECT_FALSE(CheckBirthNumberModulo11Text("73x", message));
  EXPECT_EQ(message, "Rodné číslo obsahuje nepovolené znaky \"73x\"");
  EXPECT_EQ(host->entries().size(), 1u);

  message.clear();
  EXPECT_FALSE(CheckBirthNumberDatePartText("", message));
  EXPECT_EQ(message, "Není zadána část rodného čísla před lomítkem");
  EXPECT_FALSE(CheckBirthNumberRules("991301", "0000", true, message));
  EXPECT_EQ(message, "Chybné rodné číslo - měsíc");
  std::string errors;
  EXPECT_TRUE(IsValidBirthNumber("9913011234", errors) == false);
}

// Follows a chain of made-up endings for several date parts. Those whose year lies in 27 to 53 get
// three digits, the others four, and the ending passed in as the current one must not come back.
TEST(BirthNumbers, MadeUpSecondPartIsDivisibleBy11AndNeverTheCurrentOne) {
  for (const char* first : {"850101", "855112", "000101", "991231", "270101", "530101"}) {
    const bool old_form = FirstTwoDigitsIn27To53(first);
    std::string current = "0000";
    for (int k = 0; k < 40; ++k) {
      const std::string second = MakeBirthNumberSuffix(first, current, k);
      ASSERT_EQ(second.size(), old_form ? 3u : 4u) << first;
      EXPECT_NE(second, current) << first << " k=" << k;
      // Ten digits do not fit into 32 bits, so the whole number is read as long long.
      const long long number = std::stoll(std::string(first) + second);
      EXPECT_EQ(number % 11, 0) << first << second;
      // Asking again with the suffix just made as the current one gives another.
      const std::string again = MakeBirthNumberSuffix(first, second, k);
      EXPECT_NE(again, second);
      EXPECT_EQ(std::stoll(std::string(first) + again) % 11, 0);
      // Feeds the result into the next round, so the current ending varies along with k.
      current = second;
    }
  }
  // Without a date part there is nothing to compute from, and the ending is plain zeros.
  EXPECT_EQ(MakeBirthNumberSuffix("000000", "1234", 0), "0000");
}

// The check the authorities make in a filing: the old nine digits only
// before 1954, ten digits divisible by 11 or with the check digit 0 after a
// rest of 10, one slash after the date part, nothing else.
TEST(BirthNumbers, TheFilingsCheckIsTheAuthoritiesModulo11) {
  // 8501011233 = 11 * 772819203 passes directly. For "8501011080" the first nine digits leave a
  // rest of 10, so the check digit 0 is accepted although the ten digits are not divisible by 11;
  // the same nine digits followed by 1 are refused.
  const struct {
    const char* number;
    bool valid;
  } cases[] = {
      {"8501011233", true},   {"850101/1233", true}, {"8501011234", false}, {"530101123", true},
      {"540101123", false},   {"8501011", false},    {"85010112330", false}, {"85010/11233", false},
      {"850101123a", false},  {"", false},           {"8501011080", true},  {"8501011081", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FilingBirthNumberValid(c.number), c.valid) << c.number;
  EXPECT_TRUE(DigitsDivisibleBy11("1234567884"));
  EXPECT_FALSE(DigitsDivisibleBy11("1234567885"));
  // An empty text is refused, although a sum over no digits would be 0 and so divisible.
  EXPECT_FALSE(DigitsDivisibleBy11(""));
}
