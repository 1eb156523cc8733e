// The item conditions without the dialog: the operator table both ways,
// stored lines loaded into rows, rows stored with their description, and
// the check of typed numbers and dates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/engine/ItemConditions.h"

namespace mw = pel::mainwindow;
using ConditionLines = std::vector<std::string>;

TEST(ItemConditions, TheOperatorTableIsItsOwnInverse) {
  for (int i = 0; i < static_cast<int>(mw::kConditionOperators.size()); ++i)
    EXPECT_EQ(mw::ConditionIndexOfCode(mw::ConditionCodeOfIndex(i)), i) << i;
  EXPECT_EQ(mw::ConditionCodeOfIndex(5), 11);   // "Je prázdná"
  EXPECT_EQ(mw::ConditionCodeOfIndex(13), 5);   // "<"
  EXPECT_EQ(mw::ConditionIndexOfCode(19), -1);
  EXPECT_EQ(mw::ConditionCodeOfIndex(19), -1);
}

TEST(ItemConditions, StoredLinesLoadIntoRows) {
  struct Case {
    std::string line;
    int entries;
    bool loaded;
    int operator_index, join;
    std::string value;
  };
  const std::vector<Case> cases{
      {"010Novák", 13, true, 1, 0, "Novák"},
      {"131  1.2.2026", 13, true, 7, 1, "  1.2.2026"},
      {"110", 13, true, 5, 0, ""},          // "Je prázdná" needs no value
      {"05012", 13, true, 0, 0, "12"},      // a number operator in a text item's box
      {"05012", 19, true, 13, 0, "12"},
      {"017x", 13, true, 1, 0, "x"},        // an unknown join selects "a"
      {"19012", 19, false, 0, 0, ""},       // above 18
      {"x1012", 19, false, 0, 0, ""},       // no number
      {"01", 19, false, 0, 0, ""},          // too short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto row = mw::LoadConditionLine(c.line, c.entries);
    ASSERT_EQ(row.has_value(), c.loaded);
    if (!row) continue;
    EXPECT_EQ(row->operator_index, c.operator_index);
    EXPECT_EQ(row->join, c.join);
    EXPECT_EQ(row->value, c.value);
  }
}

TEST(ItemConditions, RowsAreStoredWithTheirDescription) {
  struct Case {
    const char* name;
    std::vector<mw::TConditionRow> rows;
    ConditionLines lines;
  };
  const std::vector<Case> cases{
      {"the rows of a full dialog with a gap",
       {{1, 0, " Novák "}, {0, 0, ""}, {5, 1, ""}, {0, 0, "dropped"}, {0, 0, ""}},
       {"010Novák", "111", "( Pol. Obsahuje Novák )a( Pol. Je prázdná  )"}},
      {"joins a, nebo, a",
       {{1, 0, "A"}, {3, 1, "B"}, {7, 0, "1.1.2026"}},
       {"010A", "031B", "130" "1.1.2026",
        "( Pol. Obsahuje A )a( Pol. Neobsahuje B )nebo( Pol. >  Datum 1.1.2026 )"}},
      {"a trailing nebo goes too", {{13, 1, "5"}}, {"0515", "( Pol. < 5 )"}},
      {"no condition at all", {{0, 0, ""}, {2, 0, "  "}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mw::BuildConditionLines(c.rows), c.lines);
  }
  // What is stored loads back into consecutive rows.
  const ConditionLines stored = mw::BuildConditionLines({{1, 0, "A"}, {0, 0, ""}, {3, 1, "B"}});
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(mw::LoadConditionLine(stored[1], 13)->operator_index, 3);
}

TEST(ItemConditions, TypedNumbersAndDatesAreChecked) {
  struct Case {
    int code;
    std::string value, warning;
  };
  const std::vector<Case> cases{
      {13, "32.13.2026", mw::kBadDateCondition}, {13, "1,2,2026", ""},       {17, "0.1.2026", mw::kBadDateCondition},
      {14, "29.2.2027", mw::kBadDateCondition},  {14, "29.2.2028", ""},      {15, "1.2", mw::kBadDateCondition},
      {16, "zítra", mw::kBadDateCondition},      {9, "12,5", ""},            {9, "12.5", ""},
      {6, "12a", mw::kBadNumberCondition},       {1, "cokoli", ""},          {11, "", ""},
      {13, "  ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mw::CheckConditionValue(c.code, c.value), c.warning) << c.code << " " << c.value;
  pel::core::TYPDATUM date;
  ASSERT_TRUE(mw::ReadConditionDate("1,2,2026", date));
  EXPECT_EQ(date, pel::core::PackDate(1, 2, 2026));
}
