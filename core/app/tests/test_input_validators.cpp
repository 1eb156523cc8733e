// The editors' field checks: the exact texts they compose, the normalised
// date, padded look-ups that change the list, duplicates and half days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/input_validators.h"

using namespace pel::core;

namespace {
// The size test comes first, since the unsigned difference would wrap for a text shorter than the
// tail.
bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

TEST(InputValidators, CharacterChecksListRefusedCharactersInOrder) {
  TRecHlasErr rec;
  // A refused blank is named "mezera", because it could not be seen in the list. The third
  // argument lets the decimal point through, which is why it drops out of the second message.
  EXPECT_FALSE(ValidateAllowedChars("12 3a.5", false, false, "Pole", rec));
  EXPECT_TRUE(ends_with(rec.Text, ": obsahuje nepovolené znaky \"mezera,a,.\""));
  EXPECT_FALSE(ValidateAllowedChars("12 3a.5", false, true, "Pole", rec));
  EXPECT_TRUE(ends_with(rec.Text, ": obsahuje nepovolené znaky \"mezera,a\""));
  EXPECT_TRUE(ValidateAllowedChars("12.5", false, true, "Pole", rec));
  // With the second argument true a text of blanks counts as not filled in, and that is reported
  // instead of the characters.
  EXPECT_FALSE(ValidateAllowedChars("  ", true, false, "Pole", rec));
  EXPECT_TRUE(ends_with(rec.Text, " Není vyplněno!"));

  EXPECT_TRUE(ValidateNameText("Žluťoučký Ďábel-O'Neill, ml.", true, "Jméno", rec));
  EXPECT_FALSE(ValidateNameText("Jan_Novák@", true, "Jméno", rec));
  EXPECT_TRUE(ends_with(rec.Text, ": obsahuje nepovolené znaky \"_,@\""));
  EXPECT_FALSE(ValidateNameText("Łukasz", true, "Jméno", rec));  // not a Czech or Slovak letter

  char32_t key = U'x';
  // A refused key is set to 0 in the caller's variable; an accepted one stays as it was.
  RejectKeyNotInClass(key, true);
  EXPECT_EQ(key, 0u);
  key = U'.';
  RejectKeyNotInClass(key, true);
  EXPECT_EQ(key, U'.');
}

TEST(InputValidators, YesNoField) {
  struct Case {
    const char* text;
    bool required, ok, value;
    const char* message;
  };
  // Lower case is taken as well, and a blank field that is not required counts as no. The refused
  // text is quoted as typed.
  const Case cases[] = {
      {"a", true, true, true, ""},
      {"N", true, true, false, ""},
      {"  ", false, true, false, ""},
      {"", true, false, false, "Proměnná typu A/N není vyplněna"},
      {"AN", true, false, false, "Proměnná typu A/N je delší než jeden znak: AN"},
      {"X", true, false, false, "Proměnná typu A/N obsahuje jiný znak: X"},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so a check that passes without writing it is
    // caught.
    bool value = !c.value;
    std::string message;
    EXPECT_EQ(ValidateANText(c.text, c.required, value, message), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(message, c.message);
  }
}

TEST(InputValidators, DateTextIsNormalisedOrRefused) {
  struct Case {
    const char* typed;
    bool allow_empty, ok;
    const char* result;
  };
  // Day and month are filled up to two digits and the year 24 becomes 2024, while a one-digit year
  // is refused. An untouched input mask counts as empty. A refused text stays exactly as typed, so
  // the user can correct it.
  const Case cases[] = {
      {"1.2.2024", false, true, "01.02.2024"},  {"10.2.2024", false, true, "10.02.2024"},
      {"1.12.2024", false, true, "01.12.2024"}, {"1.2.24", false, true, "01.02.2024"},
      {"1.2.4", false, false, "1.2.4"},
      {"  .  .    ", true, true, "00.00.0000"}, {"  .  .    ", false, false, "  .  .    "},
      {"31.02.2024", false, false, "31.02.2024"},
  };
  for (const auto& c : cases) {
    TRecHlasErr rec;
    std::string text = c.typed;
    EXPECT_EQ(ValidateDateText(text, c.allow_empty, "Datum", rec), c.ok) << c.typed;
    EXPECT_EQ(text, c.result);
    if (!c.ok) {
      EXPECT_TRUE(ends_with(rec.Text, ": není správně zadáno \"" + std::string(c.typed) + "\""));
    }
  }
}

TEST(InputValidators, PaddedListsAndDuplicates) {
  TRecHlasErr rec;
  // With width 2 both sides are compared after zero padding, so "7" finds "07". The padding is
  // written back to the caller's list as the search goes; it stops at index 1, and "9" stays
  // unpadded.
  std::vector<std::string> list = {" 3", "07", "9"};
  int index = -2;
  EXPECT_TRUE(FindInPaddedList("7", list, 2, false, index, "Kód", rec));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(list, (std::vector<std::string>{"03", "07", "9"}));  // padded up to the hit
  EXPECT_FALSE(FindInPaddedList("5", list, 2, false, index, "Kód", rec));
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(ends_with(rec.Text, " (není v seznamu, není uvedeno)"));
  // "3" is padded to "03" and meets the entry that the first search had already changed.
  EXPECT_FALSE(IsUniqueInList("3", list, 2, "Kód", rec));
  EXPECT_TRUE(ends_with(rec.Text, " (Duplicita)"));

  // Preset to a value that is no result, to show that the call writes the index of the first
  // duplicated entry.
  int first = -5;
  EXPECT_FALSE(ReportDuplicateValues({"1", "2", "1", "3", "2"}, 1, "Kód", first, rec));
  EXPECT_TRUE(ends_with(rec.Text, ": Hodnota(-y) jsou duplicitní \"1,2\""));
  EXPECT_EQ(first, 0);
  // Padding to two makes "1" and "01" equal. The message quotes the repeated entries as they were
  // given, so "2" is not shown as "02".
  EXPECT_FALSE(ReportDuplicateValues({"1", "2", "01", "3", "2"}, 2, "Kód", first, rec));
  EXPECT_TRUE(ends_with(rec.Text, ": Hodnota(-y) jsou duplicitní \"01,2\""));
  // Without duplicates the index is -1.
  EXPECT_TRUE(ReportDuplicateValues({"1", "2", "3"}, 1, "Kód", first, rec));
  EXPECT_EQ(first, -1);
}

TEST(InputValidators, WholeOrHalfDays) {
  // The multiples of 0.5, with zero among them.
  for (double ok : {1.5, 2.0, 0.0, 10.5}) {
    TRecHlasErr rec;
    EXPECT_TRUE(ValidateWholeOrHalfDays("Dny", 7, rec, ok)) << ok;
  }
  for (double bad : {1.25, 0.3}) {
    TRecHlasErr rec;
    EXPECT_FALSE(ValidateWholeOrHalfDays("Dny", 7, rec, bad)) << bad;
    // The number given by the caller comes back as the code of the error.
    EXPECT_EQ(rec.Code, 7);
  }
  TRecHlasErr rec;
  EXPECT_FALSE(ValidateWholeOrHalfDays("Dny", 7, rec, 0.3));
  // The refused value is quoted with a decimal point, not with the program's comma.
  EXPECT_TRUE(ends_with(rec.Text, ": přípustné pouze celé dny nebo půlden\r\"0.3\""));
}
