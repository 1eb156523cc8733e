// The overviews' columns, rows, labels and the day cells a deviation's code
// leaves empty, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/monthly/overviews/engine/MonthlyItemChoices.h"
#include "editors/monthly/overviews/engine/MonthlyItemOverview.h"

namespace pel::editors::overviews {
namespace {

// Reduces the columns to their keys, so one comparison checks both which columns exist and their
// order.
std::vector<std::string> Keys(const std::vector<TOverviewColumn>& columns) {
  std::vector<std::string> keys;
  for (const auto& c : columns) keys.push_back(c.key);
  return keys;
}

TEST(OverviewDayCells, EachCodeEmptiesItsDayCellsAsItsOverviewReadsThem) {
  using K = TOverviewKind;
  using V = std::vector<std::string>;
  // The emptied keys are compared as an ordered list, so "MPrDatum" must come before "DenKo". An
  // empty list means that the code keeps its day cells.
  struct Case {
    K kind;
    int code;
    int category;
    V emptied;
  } const cases[] = {
      {K::OneEmployee, 1, 1, {"MPrDatum"}},
      {K::OneEmployee, 21, 1, {"MPrDatum"}},
      {K::OneEmployee, 37, 1, {"MPrDatum"}},
      {K::OneEmployee, 9, 1, {"MPrDatum"}},
      {K::OneEmployee, 9, 3, {"MPrDatum", "DenKo"}},  // a holiday of category 3 shows neither "Den" nor "DK"
      {K::OneEmployee, 9, 4, {"MPrDatum", "DenKo"}},
      {K::AllEmployees, 9, 3, {"MPrDatum"}},
      {K::OneEmployee, 1009, 1, {"DenKo"}},  // hourly 1009: "DZ" and "Den" shown
      {K::AllEmployees, 1009, 1, {"DenZa"}},  // the list shows "Dk" and "Den"
      {K::OneEmployee, 1010, 1, {"DenKo"}},
      {K::AllEmployees, 1010, 1, {"DenZa"}},
      {K::AllEmployees, 1002, 1, {"DenKo"}},
      {K::OneEmployee, 1015, 1, {"DenKo"}},
      {K::OneEmployee, 1007, 1, {"DenZa"}},
      {K::OneEmployee, 1011, 1, {"DenZa"}},
      {K::AllEmployees, 1041, 1, {"DenZa"}},
      {K::OneEmployee, 1052, 1, {"DenZa"}},
      {K::AllEmployees, 9025, 1, {"DenZa"}},
      {K::OneEmployee, 22, 1, {}},
      {K::OneEmployee, 1003, 1, {}},
      {K::AllEmployees, 1042, 1, {}},
      {K::AllEmployees, 9027, 1, {}},
  };
  // The same code can give different cells in the two overviews. Code 9 with category 3 empties
  // "DenKo" for one employee but not in the list of all, and 1009 empties "DenKo" in the first and
  // "DenZa" in the second.
  for (const auto& c : cases)
    EXPECT_EQ(EmptiedDayColumns(c.kind, c.code, c.category), c.emptied)
        << "code " << c.code << " category " << c.category << " all " << (c.kind == K::AllEmployees);
}

TEST(OverviewColumns, OneEmployeeShowsTheThreeSectionsSideBySide) {
  const auto columns = EmployeeOverviewColumns();
  EXPECT_EQ(Keys(columns), (std::vector<std::string>{"Kod", "KcM", "Obdob", "ZkrMP", "DruhS", "KcS", "Verit", "bcKVy",
                                                     "PjKod", "ZkrSr", "OdKod", "DenZa", "DenKo", "MPrDatum", "Dnu",
                                                     "Hod", "ZvlDN", "OdZkr"}));
  // The blanks after "Kč" are part of the caption and the comparison is exact, so trimming it
  // would fail here.
  EXPECT_EQ(columns[1].caption, "Kč        ");
  // The second argument is the left edge of the first label: 3 * 8 - 5 = 19.
  const auto labels = LayOverviewLabels(columns, 3 * 8 - 5, TOverviewKind::OneEmployee);
  ASSERT_EQ(labels.size(), 3U);
  EXPECT_EQ(labels[0].caption, "Mzdové položky (editace)");
  EXPECT_EQ(labels[0].left, 19);
  // One term for each of the four wage-item columns Kod, KcM, Obdob and ZkrMP, 424 together. The
  // labels adjoin without a gap, so the next one starts at 19 + 424 = 443.
  EXPECT_EQ(labels[0].width, 41 + 141 + 61 + 181);
  EXPECT_EQ(labels[1].left, 19 + 424);
  EXPECT_EQ(labels[2].caption, "Odchylky od ZFPD (editace)");
  EXPECT_EQ(labels[2].left, labels[1].left + labels[1].width);
}

TEST(OverviewColumns, AColumnsListIsFoundInAnyLetterCase) {
  const std::pair<const char*, TOverviewSection> cases[] = {
      {"KcM", TOverviewSection::WageItems},  {"kcm", TOverviewSection::WageItems},
      {"KCM", TOverviewSection::WageItems},  {"bckvy", TOverviewSection::Deductions},
      {"MPRDATUM", TOverviewSection::Deviations}, {"Zadal", TOverviewSection::Employee},
      {"Jmeno", TOverviewSection::Employee}, {"", TOverviewSection::Employee},
  };
  // Employee also takes the names that belong to no item section: the empty one and a bare "Zadal"
  // without its closing letter.
  for (const auto& [name, section] : cases) EXPECT_EQ(MonthlyItemColumnKind(name), section) << name;
}

TEST(OverviewColumns, AllEmployeesFollowTheChoices) {
  struct Case {
    const char* what;
    TMonthlyItemChoices choices;
    std::vector<std::string> keys;
    std::vector<std::string> labels;
  };
  // Starts from the defaults, where the three kinds are ticked, so switching two off leaves the
  // deductions alone.
  TMonthlyItemChoices deductions_only;
  deductions_only.ChbMzdove = deductions_only.ChbOdchylky = false;
  TMonthlyItemChoices everything;
  // The first switch brings in the abbreviation columns ZkrMP, ZkrSr and OdZkr, the second ZadalM,
  // ZadalS and ZadalO. The expected keys fix their places: ZadalM and ZadalS follow the
  // abbreviation of their section, but ZadalO comes before OdZkr.
  everything.ChbShowZkratky = everything.ChBZadal = true;
  // The employee columns follow the order of this list, not a fixed one: the name is first here,
  // so Jmeno precedes Y1a. Entries that are not ticked give no column.
  everything.ChListPolozky = {{true, "Jméno a příjmení"}, {false, "Útvar"}, {true, "Osobní číslo"},
                              {false, "IdZam"}, {false, "Pracoviště"}};
  TMonthlyItemChoices one_column;
  one_column.ChbSrazky = one_column.ChbOdchylky = false;
  // With a single employee column the label above it is the short "Zam." in place of
  // "Zaměstnanec".
  one_column.ChListPolozky[4].ticked = true;
  const Case cases[] = {
      {"deductions only", deductions_only, {"DruhS", "KcS", "Verit", "bcKVy", "PjKod"}, {"Srážky ze mzdy"}},
      {"all with extras",
       everything,
       {"Jmeno", "Y1a", "Kod", "KcM", "Obdob", "ZkrMP", "ZadalM", "DruhS", "KcS", "Verit", "bcKVy", "PjKod", "ZkrSr",
        "ZadalS", "OdKod", "DenZa", "DenKo", "MPrDatum", "Dnu", "Hod", "ZvlDN", "ZadalO", "OdZkr"},
       {"Zaměstnanec", "Mzdové položky", "Srážky ze mzdy", "Odchylky od ZFPD"}},
      {"one employee column", one_column, {"PE009", "Kod", "KcM", "Obdob"}, {"Zam.", "Mzdové položky"}},
  };
  for (const auto& c : cases) {
    const auto columns = AllItemsColumns(c.choices);
    EXPECT_EQ(Keys(columns), c.keys) << c.what;
    // Labels are made just for sections that have columns, so "deductions only" gets one label,
    // and whichever section is first starts at the given left edge of 25.
    const auto labels = LayOverviewLabels(columns, 25, TOverviewKind::AllEmployees);
    std::vector<std::string> captions;
    for (const auto& l : labels) captions.push_back(l.caption);
    EXPECT_EQ(captions, c.labels) << c.what;
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].left, 25) << c.what;
  }
  const auto columns = AllItemsColumns(everything);
  for (const auto& col : columns) {
    // Holds in both directions: the two amounts, the days and the hours must be summed, and no
    // other column may be.
    EXPECT_EQ(col.summed, col.key == "KcM" || col.key == "KcS" || col.key == "Dnu" || col.key == "Hod") << col.key;
    if (col.key.starts_with("Zadal")) {
      EXPECT_EQ(col.long_caption, "Zadal-a(Interní číslo účetní)");
    }
  }
  // The positions count the two employee columns in front, so index 2 is Kod and index 15 is
  // DenZa.
  EXPECT_EQ(columns[2].caption, "Kód m.pol.");
  EXPECT_EQ(columns[15].caption, "Dz");
}

TEST(OverviewRows, EveryEmployeeTakesAsManyRowsAsHisLongestList) {
  // 2 wage items; nothing; only 3 deviations.
  const auto rows = BuildOverviewRows(std::vector<int>{2, 0, 3});
  // 2 + 0 + 3 = 5 rows: an employee without items takes none.
  ASSERT_EQ(rows.size(), 5U);
  // Pairs of employee index and item index. Employee 1 is missing because his count is 0, and the
  // item index starts again at 0 for employee 2.
  const std::vector<std::pair<int, int>> expected{{0, 0}, {0, 1}, {2, 0}, {2, 1}, {2, 2}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].employee, expected[i].first) << i;
    EXPECT_EQ(rows[i].item, expected[i].second) << i;
  }
}

// Whether a zero is hidden depends on the column: "0" disappears in Verit but stays in KcM and
// Obdob. Leading blanks do not matter, and "0,00" counts as zero for Hod, while a value that is
// shown keeps its blanks, as "  7,50" does.
TEST(OverviewCells, ZerosThatMeanNothingShowEmpty) {
  struct Case {
    const char* key;
    const char* text;
    const char* shown;
  } const cases[] = {
      {"bcKVy", "0", ""}, {"PjKod", "0", ""}, {"Verit", "0", ""}, {"ZvlDN", "0", ""}, {"Dnu", "  0", ""},
      {"MPrDatum", "0", ""}, {"DenZa", " 0", ""}, {"Hod", "  0,00", ""}, {"Hod", "  7,50", "  7,50"},
      {"Verit", "12", "12"}, {"KcM", "0", "0"}, {"Obdob", "0", "0"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    // The text is changed in place, so each case works on its own copy.
    FormatOverviewCell(c.key, text);
    EXPECT_EQ(text, c.shown) << c.key << " '" << c.text << "'";
  }
}

}  // namespace
}  // namespace pel::editors::overviews
