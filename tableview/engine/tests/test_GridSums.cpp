/*
 * Checks how grid rows are folded together, from single cells up to whole columns. AddCellTexts
 * joins two cell texts, SumRulesForColumns picks a rule for each column, and GroupRowsByColumn
 * applies such rules to rows that share a key text. MergeSumRow does the same for one total row,
 * while ColumnStatistic works on a plain list of texts. Results with decimals depend on the global
 * decimal separator, so those tests hold a CommaSeparator while they run.
 */
#include <gtest/gtest.h>

#include "core/text/S_NUM.h"
#include "tableview/engine/GridSums.h"

using namespace pel::tableview;

namespace {

// The separator is global state, so it is restored on scope exit even when an ASSERT returns
// early. The old value is read in the initializer list, before the body overwrites it.
struct CommaSeparator {
  CommaSeparator() : saved(pel::core::DecimalSeparator()) { pel::core::SetDecimalSeparator(','); }
  ~CommaSeparator() { pel::core::SetDecimalSeparator(saved); }
  char saved;
};

}  // namespace

TEST(GridSums, AddCellTextsAddsNumbersAndComparesTexts) {
  CommaSeparator sep;
  struct Case {
    const char* a;
    const char* b;
    const char* sum;
  };
  // A blank counts as nothing beside a number but differs from a text: "  " + "3" gives "3", while
  // "Praha" + "" gives "--". Two blanks give "0". Both "," and "." are read as the decimal sign,
  // but the result is written with the comma.
  const Case cases[] = {
      {"100", "20,50", "120,5"}, {"1,5", "2.5", "4"},      {"  ", "3", "3"},     {"Praha", "Praha", "Praha"},
      {"Praha", "Brno", "--"},   {"--", "5", "--"},        {"Praha", "", "--"},  {"", "", "0"},
      {"0,1", "0,2", "0,3"},     {"-5", "2", "-3"},        {"5", "x", "--"},     {"Praha", "praha", "--"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddCellTexts(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(GridSums, SumRulesKeepWinsOverDashAndIgnoresCase) {
  // City stands in both lists and comes out as Keep. The unnamed first column is in neither and
  // falls back to Add.
  const auto rules = SumRulesForColumns({"", "Name", "Amount", "City"}, {"name", "CITY"}, {"City", "amount"});
  EXPECT_EQ(rules, (std::vector<TSumRule>{TSumRule::Add, TSumRule::Keep, TSumRule::Dash, TSumRule::Keep}));
}

TEST(GridSums, GroupingMergesEqualTextsOnly) {
  CommaSeparator sep;
  // columns: 0 row number, 1 group key, 2 amount, 3 city, 4 note (dash), 5 kept
  const std::vector<TSumRule> rules{TSumRule::Add, TSumRule::Add, TSumRule::Add,
                                    TSumRule::Add, TSumRule::Dash, TSumRule::Keep};
  const std::vector<TRowTexts> rows{
      {"1", "A", "10", "Praha", "x", "k1"},  {"2", "a", "1", "Brno", "y", "k2"},
      {"3", "A", "2,5", "Praha", "z", "k3"}, {"4", "A ", "4", "Praha", "w", "k4"},
      {"5", "A", "", "Brno", "v", "k5"},
  };
  // Rows 1, 3 and 5 fold into the first group: 10 + 2,5 + blank gives 12,5, and Praha against Brno
  // gives "--". Column 0 stays "1" despite its Add rule. The dash column shows "-" even in groups
  // that absorbed nothing.
  const auto groups = GroupRowsByColumn(rows, 1, rules, {});
  ASSERT_EQ(groups.size(), 3u);  // "A", "a" and "A " are three groups
  EXPECT_EQ(groups[0].first, 0);
  EXPECT_TRUE(groups[0].absorbed);
  EXPECT_EQ(groups[0].texts, (TRowTexts{"1", "A", "12,5", "--", "-", "k1"}));
  EXPECT_FALSE(groups[1].absorbed);
  EXPECT_EQ(groups[1].texts, (TRowTexts{"2", "a", "1", "Brno", "-", "k2"}));
  EXPECT_EQ(groups[2].first, 3);
  EXPECT_EQ(groups[2].texts, (TRowTexts{"4", "A ", "4", "Praha", "-", "k4"}));
}

TEST(GridSums, GroupingNeverMergesTotalRowsAndStopsAtClosedCells) {
  const std::vector<TSumRule> rules(3, TSumRule::Add);
  const std::vector<TRowTexts> rows{{"1", "A", "--"}, {"2", "A", "7"}, {"3", "A", "8"}, {"4", "A", "9"}};
  // The third flag marks a total row. The fourth row still joins the first group across it, which
  // is why two groups remain and not three.
  const auto groups = GroupRowsByColumn(rows, 1, rules, {false, false, true, false});
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].texts[2], "--");  // once "--", it stays
  EXPECT_EQ(groups[1].first, 2);        // the total row stays a row of its own
  EXPECT_FALSE(groups[1].absorbed);
  EXPECT_EQ(groups[1].texts[2], "8");
}

TEST(GridSums, MergeForTotalRowTouchesEveryDataColumn) {
  CommaSeparator sep;
  TRowTexts base{"1", "10", "Praha", "-"};
  // With -1 no column is the group key. Column 0 still keeps "1" instead of becoming 3, and a "-"
  // already in the base survives adding "3".
  MergeSumRow(base, {"2", "5", "Praha", "3"}, {TSumRule::Add, TSumRule::Add, TSumRule::Add, TSumRule::Add}, -1);
  EXPECT_EQ(base, (TRowTexts{"1", "15", "Praha", "-"}));
}

TEST(GridSums, StatisticsCountTextsAsZeroAndSkipBlanks) {
  CommaSeparator sep;
  struct Case {
    std::vector<std::string> texts;
    TColumnStat stat;
    long double value;
  };
  // Texts count in the divisor and blanks do not: 1, 2, "abc" average 3/3 = 1, but 3, "", 4
  // average 7/2 = 3.5.
  const Case cases[] = {
      {{"1", "2", "abc"}, TColumnStat::Average, 1},
      {{}, TColumnStat::Average, 0},
      {{"-5", "-7"}, TColumnStat::Maximum, -5},
      {{"-5", "-7"}, TColumnStat::Minimum, -7},
      {{" ", ""}, TColumnStat::Maximum, 0},
      {{"1 000,5", "2.5", " "}, TColumnStat::Sum, 1003},
      {{"3", "", "4"}, TColumnStat::Average, 3.5},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnStatistic(c.texts, c.stat), c.value);
  // the average is the one a 6-byte real holds
  EXPECT_EQ(ColumnStatistic({"1", "1", "0"}, TColumnStat::Average), pel::core::StoreAsReal48(2.0L / 3));
  EXPECT_EQ(FormatGeneralFloat(0.5L), "0,5");
  EXPECT_EQ(ColumnStatisticPrompt(TColumnStat::Sum, " Částka "), "Součet hodnot ve sloupci \"Částka\" je :");
}
