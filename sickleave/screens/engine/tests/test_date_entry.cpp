/*
 * Tests how a typed date is judged: it is accepted and rewritten in full form, accepted as empty,
 * or refused with a message naming the field and the wrong part. The current day is a fixed
 * constant handed to the call, so the limit on future dates gives the same result on any day.
 */
#include <gtest/gtest.h>

#include "sickleave/screens/engine/DateEntry.h"

namespace pel::sickleave::screens {
namespace {

constexpr core::TYPDATUM kToday{15, 6, 2026};

struct DateCase {
  const char* typed;
  bool accepted;
  const char* shown_or_part;  // the rewritten text, or the part the message names
};

TEST(SickLeaveDateEntry, RewritesValidDatesAndNamesTheWrongPart) {
  // Years from 1900 to 2100 pass the year check. When several parts are wrong just one is named:
  // "15122026" has no dots, so the month is missing too, yet the year is reported.
  const DateCase cases[] = {
      {"1.2.2026", true, "01.02.2026"},
      {" 1 . 2 . 2026 ", true, "01.02.2026"},
      {"29.02.2028", true, "29.02.2028"},
      {"31.12.2100", true, "31.12.2100"},
      {"31.02.2026", false, "Den"},
      {"29.02.2027", false, "Den"},
      {"0.05.2026", false, "Den"},
      {"15.01.1900", false, "Den"},  // the year passes, the calendar has no days for it
      {"15.13.2026", false, "Měsíc"},
      {"15..2026", false, "Měsíc"},
      {"15.12.2101", false, "Rok"},
      {"15.12.1899", false, "Rok"},
      {"15.12.20x6", false, "Rok"},
      {"15122026", false, "Rok"},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // The two flags are "required" and "not after today". The second must be off here, or
    // 31.12.2100 would be refused against kToday.
    const TDateEntryVerdict v = JudgeDateEntry(c.typed, "Neschopen od", false, false, kToday);
    EXPECT_EQ(v.accepted, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(v.text, c.shown_or_part);
      EXPECT_TRUE(v.message.empty());
    } else {
      EXPECT_EQ(v.text, c.typed) << "a refusal leaves the text as typed";
      std::string stripped;
      for (const char* p = c.typed; *p; ++p)
        if (*p != ' ') stripped += *p;
      // For "15..2026" this gives the field name, then "Měsíc [15..2026]".
      EXPECT_EQ(v.message, std::string("Údaj \"Neschopen od\" nemá správně zadán ") + c.shown_or_part + " [" +
                               stripped + "]");
    }
  }
}

TEST(SickLeaveDateEntry, EmptyDatesPassUnlessRequired) {
  // Blank, a mask with only its dots, and zeros in either width all count as empty, and the text
  // is not rewritten.
  for (const char* empty : {"", "  .  .    ", "00.00.0000", "0.0.0"}) {
    SCOPED_TRACE(empty);
    const TDateEntryVerdict optional = JudgeDateEntry(empty, "Neschopen do", false, true, kToday);
    EXPECT_TRUE(optional.accepted);
    EXPECT_TRUE(optional.empty);
    EXPECT_EQ(optional.text, empty);
    const TDateEntryVerdict required = JudgeDateEntry(empty, "Neschopen do", true, true, kToday);
    EXPECT_FALSE(required.accepted);
    EXPECT_EQ(required.message, "Údaj \"Neschopen do\" musí být vyplněn");
  }
}

TEST(SickLeaveDateEntry, FutureDatesOnlyWhereAllowed) {
  // Today itself is still allowed; the limit starts with the next day, 16.6.
  EXPECT_TRUE(JudgeDateEntry("15.6.2026", "X", true, true, kToday).accepted);
  const TDateEntryVerdict tomorrow = JudgeDateEntry("16.6.2026", "X", true, true, kToday);
  EXPECT_FALSE(tomorrow.accepted);
  EXPECT_EQ(tomorrow.text, "16.6.2026");
  EXPECT_EQ(tomorrow.message,
            "Údaj \"X\" nesmí být vyšší než aktuální datum [případně zkontrolujte nastavení v PC]");
  EXPECT_EQ(JudgeDateEntry("16.6.2026", "X", true, false, kToday).text, "16.06.2026");
}

}  // namespace
}  // namespace pel::sickleave::screens
