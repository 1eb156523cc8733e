// The coding of computed, summed and composed columns in their alias: what
// the output builder reads must come out exactly, with the right file
// numbers and date or format selectors.

#include <gtest/gtest.h>

#include "tableview/engine/ViewFormulas.h"

namespace pel::tableview {
namespace {

// Builds column texts from small hand-made columns and compares aliases and display names
// character by character. The three Build functions take pairs of a column and its mark, where the
// mark gives the variable letter or the sign. The reading functions get only the alias, so
// everything they report, from the typed formula to the file numbers, must be carried in it.
TSerchPolozkaObj Column(const std::string& key, const std::string& exp_name, int file, bool date = false,
                        const std::string& format = "Hodnota") {
  TSerchPolozkaObj c;
  c.IdentPol = key;
  c.DefaultExpName = exp_name;
  c.DFDNameId = file;
  c.IsDatum = date;
  c.Format = format;
  return c;
}

TEST(ViewFormulas, FormulaAliasCarriesTheFormulaAsTypedAndOnePartPerVariable) {
  const auto hruba = Column("M100", "HRUBA", 2);
  const auto cista = Column("M200", "CISTA", 2);
  // A date shown as a part needs a selector before its key: "Rok" gives %1, so the variable
  // becomes %1, 2abc, A and file 1, written %12abcA1.
  const auto narozen = Column("2abc", "NAROZEN", 1, true, "Rok");
  const auto vzdelani = Column("P1", "VZDELANI", 34);
  struct Case {
    std::string formula;
    std::vector<TViewVariable> picked;
    std::string alias, display;
  } cases[] = {
      {"A+B", {{&hruba, 1}, {&cista, 2}}, "X###&A+B&M100A2&M200B2", "v.:hruba+cista"},
      {"2026-A", {{&narozen, 1}}, "X###&2026-A&%12abcA1", "v.:2026-narozen"},
      // a variable the user did not mark takes no part
      {"B*2", {{&hruba, 0}, {&vzdelani, 2}}, "X###&B*2&P1B34", "v.:vzdelani*2"},
  };
  for (const auto& c : cases) {
    const auto r = BuildFormulaColumn(c.formula, c.picked);
    EXPECT_EQ(r.alias, c.alias) << c.formula;
    EXPECT_EQ(r.display, c.display) << c.formula;
    EXPECT_EQ(FormulaDisplayText(r.alias), "V:" + c.formula);
  }
}

TEST(ViewFormulas, SumAndComposedTextAliases) {
  const auto oscislo = Column("1a", "OSCISLO", 1);
  const auto hruba = Column("M100", "HRUBA", 2);
  const auto srazka = Column("S5", "SRAZKA", 2);
  // In a sum the mark is a sign: 1 adds and 2 subtracts. The sign stands before the file number,
  // as in S5-2.
  const auto sum = BuildSumColumn({{&hruba, 1}, {&srazka, 2}});
  EXPECT_EQ(sum.alias, "XM100+2&S5-2");
  EXPECT_EQ(sum.display, "s.:HRUBA-SRAZKA");
  EXPECT_EQ(FormulaDisplayText(sum.alias), "");
  // A leading plus is left out of the display, but a leading minus has to stay.
  const auto negative_first = BuildSumColumn({{&srazka, 2}, {&hruba, 1}});
  EXPECT_EQ(negative_first.display, "s.:-SRAZKA+HRUBA");

  const auto stav = Column("3a", "STAV", 1, false, "Popis");
  const auto narozen = Column("2abc", "NAROZEN", 1, true, "Měsíc");
  // No column is marked 4, so (D) remains as typed. "Popis" gives the selector %4 and "Měsíc"
  // gives %2, while a plain value has none.
  const auto text = BuildComposedTextColumn("(A) - (B) (C)/(D)", {{&oscislo, 1}, {&stav, 2}, {&narozen, 3}});
  EXPECT_EQ(text.alias, "X##$&(A) - (B) (C)/(D)&1aA1&%43aB1&%22abcC1");
  EXPECT_EQ(text.display, "T.:oscislo - stav narozen/(D)");
  EXPECT_TRUE(IsComposedTextAlias(text.alias));
  EXPECT_FALSE(IsComposedTextAlias(sum.alias));
  EXPECT_EQ(FormulaDisplayText(text.alias), "T:(A) - (B) (C)/(D)");
}

TEST(ViewFormulas, FileNumberIsReadFromTheEndOfEachPart) {
  // At most two digits count: ZA106 is read as 06 and gives 6. A part without a number at its end
  // gives -1.
  const std::pair<const char*, int> parts[] = {
      {"M100A2", 2}, {"P1B34", 34}, {"XA40", 40}, {"XA41", 41}, {"1aA1", 1}, {"M100+2", 2},
      {"HA69", 69},  {"ZA106", 6},  {"X", -1},    {"", -1},
  };
  for (const auto& [part, n] : parts) EXPECT_EQ(FileNumberOfAliasPart(part), n) << part;

  EXPECT_TRUE(AliasUsesFile("X###&A+B&1aA1&P1B34", 34));
  EXPECT_FALSE(AliasUsesFile("X###&A+B&1aA1&P1B34", 2));
  // a digit inside the formula is not a file number
  EXPECT_FALSE(AliasUsesFile("X###&A*2&1aA1", 2));
  EXPECT_TRUE(AliasUsesFile("XM100+2&S5-2", 2));
  EXPECT_TRUE(AliasUsesFile("X##$&(A)&P1A69", 69));
  EXPECT_EQ(VariableToken(1), "A");
  EXPECT_EQ(VariableToken(26), "Z");
  // After Z the names continue with two letters.
  EXPECT_EQ(VariableToken(27), "AA");
}

}  // namespace
}  // namespace pel::tableview
