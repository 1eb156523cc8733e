// The program's number and date formats hold under every locale of the
// machine: the same texts are read and written under C and cs_CZ.UTF-8.
#include "core/app/program_settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "core/app/char_classes.h"

using namespace pel::core;

TEST(ProgramSettings, AmountsAndDatesAreTheSameUnderEveryLocale) {
  // The copy matters: setlocale returns a pointer to storage that a later call may overwrite.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  InitProgramFormats();
  EXPECT_EQ(ProgramFormats().short_date_format, "dd.MM.yyyy");
  for (const char* locale : {"C", "cs_CZ.UTF-8", "en_US.UTF-8"}) {
    if (!std::setlocale(LC_ALL, locale)) continue;  // not installed here
    SCOPED_TRACE(locale);
    TYPDATUM d{};
    ASSERT_TRUE(ParseShortDate("31.12.2026", d));
    EXPECT_EQ(d, PackDate(31, 12, 2026));
    EXPECT_EQ(FormatShortDate(d), "31.12.2026");
    // The first text has the wrong separators and order; the second has the right shape but names
    // a day February lacks, so the calendar is checked as well as the pattern.
    EXPECT_FALSE(ParseShortDate("12/31/2026", d));
    EXPECT_FALSE(ParseShortDate("31.02.2026", d));
  }
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(ProgramSettings, CharacterClasses) {
  struct Case {
    char32_t c;
    bool digit, letter, accented, name;
  };
  // The accented class is a chosen set, not every letter with a diacritic: U'ş' is in it, U'Ŷ' is
  // not. The apostrophe may stand in a name although it is neither digit nor letter; the
  // underscore may not.
  const Case cases[] = {
      {U'7', true, false, false, true},   {U'B', false, true, false, true},
      {U'b', false, true, false, true},   {U'ř', false, false, true, true},
      {U'Ŷ', false, false, false, false}, {U'\'', false, false, false, true},
      {U'_', false, false, false, false}, {U'ş', false, false, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDigitClass(c.c), c.digit);
    EXPECT_EQ(IsLetterClass(c.c), c.letter);
    EXPECT_EQ(IsAccentedLetter(c.c), c.accented);
    EXPECT_EQ(IsNameTextChar(c.c), c.name);
  }
  EXPECT_TRUE(IsAccentedUpper(U'Ů'));
}
