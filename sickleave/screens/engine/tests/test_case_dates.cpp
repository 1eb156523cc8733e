/*
 * Checks the rules for the dates of a sick leave case on two levels: what an entry asks of a
 * single date, and whether the dates fit together. The first is a table over date, origin and
 * benefit number. The second compares whole dates and also pins the exact message and the field
 * that gets the focus.
 */
#include <gtest/gtest.h>

#include "sickleave/screens/engine/CaseDates.h"

namespace pel::sickleave::screens {
namespace {

TEST(SickLeaveCaseDates, EntryRulesByBenefitAndOrigin) {
  struct Case {
    TCaseDate date;
    bool by_hand;
    int benefit;
    TCaseDateRule rule;
  };
  // For an end date, origin and benefit work against each other. Entered by hand, the limit of
  // today holds at benefit 0 and not at 3; downloaded, it holds at 2, 4 and 6 and not at 0.
  const Case cases[] = {
      {TCaseDate::Start, false, 0, {false, false, false}},  // a downloaded start is taken as it is
      {TCaseDate::Start, true, 0, {true, true, true}},
      {TCaseDate::Start, true, 3, {true, true, false}},
      {TCaseDate::Start, true, 5, {true, true, false}},
      {TCaseDate::End, true, 0, {true, false, true}},
      {TCaseDate::End, false, 0, {true, false, false}},
      {TCaseDate::End, false, 2, {true, false, true}},
      {TCaseDate::End, false, 4, {true, false, true}},
      {TCaseDate::End, false, 6, {true, false, true}},
      {TCaseDate::End, true, 3, {true, false, false}},
      {TCaseDate::LastWorked, false, 0, {true, false, true}},
      {TCaseDate::LastWorked, false, 3, {true, false, false}},
      {TCaseDate::LastWorked, false, 5, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.date) << " " << c.by_hand << " " << c.benefit);
    const TCaseDateRule r = CaseDateEntryRule(c.date, c.by_hand, c.benefit);
    EXPECT_EQ(r.checked, c.rule.checked);
    EXPECT_EQ(r.required, c.rule.required);
    EXPECT_EQ(r.not_after_today, c.rule.not_after_today);
  }
}

TEST(SickLeaveCaseDates, CrossChecksAndWhereTheFocusGoes) {
  const core::TYPDATUM start{10, 3, 2026}, empty{};
  TCaseDateVerdict v = CheckStartAgainstOthers(empty, empty, empty, 0);
  EXPECT_FALSE(v.accepted);
  EXPECT_EQ(v.message, "Datum \"Neschopen Od\" nemůže být nevyplněné");
  v = CheckStartAgainstOthers(start, {9, 3, 2026}, empty, 0);
  EXPECT_EQ(v.message, "Datum \"Neschopen Od\" nemůže být vyšší nežli \"Neschopen Do\"");
  EXPECT_EQ(v.focus, TCaseDate::Start);
  EXPECT_TRUE(CheckStartAgainstOthers(start, start, start, 0).accepted) << "the same day for all passes";
  v = CheckStartAgainstOthers(start, empty, {11, 3, 2026}, 0);
  EXPECT_EQ(v.message, "Datum \"Naposled pracoval\" nemůže být vyšší nežli \"Neschopen Od\"");
  EXPECT_EQ(v.focus, TCaseDate::LastWorked);
  // The same clash, last worked 11.3. after a start of 10.3., sends the focus to the start once
  // the last argument is 1 instead of 0.
  EXPECT_EQ(CheckStartAgainstOthers(start, empty, {11, 3, 2026}, 1).focus, TCaseDate::Start);

  EXPECT_TRUE(CheckEndAgainstStart(start, empty).accepted);
  EXPECT_TRUE(CheckEndAgainstStart(start, start).accepted);
  // The refusal quotes the start it was measured against, with day and month padded to two digits:
  // {10, 3, 2026} reads 10.03.2026.
  v = CheckEndAgainstStart(start, {9, 3, 2026});
  EXPECT_EQ(v.message, "Datum \"Neschopen Do\" nemůže být nižší nežli \"Neschopen Od\"[10.03.2026]");
  EXPECT_EQ(v.focus, TCaseDate::End);

  EXPECT_TRUE(CheckLastWorkedAgainstStart(start, start).accepted);
  EXPECT_TRUE(CheckLastWorkedAgainstStart(start, empty).accepted);
  EXPECT_FALSE(CheckLastWorkedAgainstStart(start, {11, 3, 2026}).accepted);
}

}  // namespace
}  // namespace pel::sickleave::screens
