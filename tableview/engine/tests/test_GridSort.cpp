#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files/base64.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "core/text/utf8.h"
#include "tableview/engine/GridSort.h"

using namespace pel::tableview;

namespace {

using Table = std::vector<std::vector<std::string>>;

SortCellText CellsOf(const Table& t) {
  return [&t](int r, int c) -> std::string_view { return t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; };
}

// The values of one column in the sorted order.
std::vector<std::string> Column(const Table& t, const std::vector<int>& order, int col) {
  std::vector<std::string> out;
  for (int r : order) out.push_back(t[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)]);
  return out;
}

}  // namespace

TEST(GridSortKeys, DescendingKeys) {
  struct Case { const char* in; const char* out; };
  for (const Case c : {Case{"ABC", "TŠS"}, Case{"abc", "TŠS"}, Case{"Žába", "0TŠT"},
                       Case{"Čech-Říha", "ŘPSM*ČLMT"}, Case{"0189", "ŽZUŤ"}, Case{"ÝÚ€", "27*"},
                       Case{"a\nb", "T\nŠ"}})
    EXPECT_EQ(DescendingTextKey(c.in), c.out) << c.in;
  EXPECT_EQ(DescendingNumberKey("0123456789"), "9876543210");
  EXPECT_EQ(DescendingNumberKey(" ,-."), "I=<;");
}

TEST(GridSortKeys, PaddingAndCutting) {
  struct Case { const char* in; bool text_kind; int max; char fill; const char* out; };
  for (const Case c : {Case{" Novák ", true, 7, ' ', "Novák  "}, Case{"12", false, 5, '0', "00012"},
                       Case{"12", false, 5, ' ', "   12"}, Case{"Šťastný", true, 3, ' ', "Šťa"},
                       Case{"abc", true, 0, ' ', ""}, Case{"  abc", false, -1, '0', "abc"}}) {
    TSortColumnInfo col{"X", c.text_kind, c.max};
    EXPECT_EQ(PadSortText(c.in, col, c.fill), c.out) << c.in << " " << c.max;
  }
}

TEST(GridSortItems, StoredItemsKeepOrderAndDirection) {
  const std::vector<TSortColumnInfo> cols{{"Jmeno"}, {"OsCislo"}, {"Stred"}};
  const std::string stored = PredejSortPol({"JMENOS", "OSCISLOV", "ZRUSENYV"});
  EXPECT_EQ(pel::core::Base64Decode(stored), "JMENOS,OSCISLOV,ZRUSENYV");
  EXPECT_EQ(NastavSortPol(stored, cols), (std::vector<std::string>{"JMENOS", "OSCISLOV", "STREDV"}));
  // Nothing stored, or a text that is no valid list: every column ascending.
  const std::vector<std::string> plain{"JMENOV", "OSCISLOV", "STREDV"};
  EXPECT_EQ(NastavSortPol("", cols), plain);
  EXPECT_EQ(NastavSortPol("***", cols), plain);
  EXPECT_EQ(PredejSortPol({}), "");
  // Quoted items survive the round trip.
  const std::vector<TSortColumnInfo> odd{{"A B"}, {"C,\"D"}};
  const std::vector<std::string> items{"C,\"DS", "A BV"};
  EXPECT_EQ(pel::core::Base64Decode(PredejSortPol(items)), "\"C,\"\"DS\",\"A BV\"");
  EXPECT_EQ(NastavSortPol(PredejSortPol(items), odd), items);
}

TEST(GridSort, OneColumn) {
  // columns: name (text, 10), amount (number, 6)
  const std::vector<TSortColumnInfo> cols{{"JMENO", true, 10}, {"CASTKA", false, 6}};
  const Table t{{"Hora", "10"}, {"chalupa", "9"}, {"Adam", "100"}, {"Čech", "9"}, {"hora", "2"},
                {"Cyril", "9"}};
  EXPECT_EQ(Column(t, SortByColumn(6, cols, CellsOf(t), 1, true), 0),
            (std::vector<std::string>{"hora", "Cyril", "Čech", "chalupa", "Hora", "Adam"}));
  EXPECT_EQ(Column(t, SortByColumn(6, cols, CellsOf(t), 1, true), 1),
            (std::vector<std::string>{"2", "9", "9", "9", "10", "100"}));
  // Czech order, case-insensitive; ties go by the other columns.
  EXPECT_EQ(Column(t, SortByColumn(6, cols, CellsOf(t), 0, true), 1),
            (std::vector<std::string>{"100", "9", "9", "2", "10", "9"}));
  EXPECT_EQ(Column(t, SortByColumn(6, cols, CellsOf(t), 0, false), 0),
            (std::vector<std::string>{"chalupa", "Hora", "hora", "Čech", "Cyril", "Adam"}));
  // In a text column numbers compare as texts.
  const std::vector<TSortColumnInfo> text_cols{{"X", true, 6}};
  const Table n{{"9"}, {"10"}};
  EXPECT_EQ(Column(n, SortByColumn(2, text_cols, CellsOf(n), 0, true), 0),
            (std::vector<std::string>{"10", "9"}));
  // Only the first max_length characters count.
  const std::vector<TSortColumnInfo> short_cols{{"X", true, 3}, {"Y", true, 3}};
  const Table cut{{"Abcz", "2"}, {"Abca", "1"}};
  EXPECT_EQ(Column(cut, SortByColumn(2, short_cols, CellsOf(cut), 0, true), 1),
            (std::vector<std::string>{"1", "2"}));
  const Table one{{"x"}};
  EXPECT_EQ(SortByColumn(1, text_cols, CellsOf(one), 0, false), std::vector<int>{0});
  EXPECT_TRUE(SortByColumn(0, text_cols, CellsOf(one), 0, true).empty());
}

TEST(GridSort, ManyRowsComeInTheOrderOfTheirCollationKeys) {
  // Rows that tie on the first column at the first level and differ later
  // only by accents or case: the order is that of the whole row's key.
  const char* const names[] = {"Čech", "cech", "Cech", "Chalupa", "chalupa", "Hora", "Říha", "Riha", "Šimon", "simon"};
  const char* const towns[] = {"Brno", "brno", "Ústí", "Usti", "Žatec", "Zatec"};
  const std::vector<TSortColumnInfo> cols{{"JMENO", true, 10}, {"MESTO", true, 8}, {"CISLO", false, 3}};
  Table t;
  for (int i = 0; i < 240; ++i)
    t.push_back({names[(i * 7) % 10], towns[(i * 5) % 6], std::to_string((i * 13) % 7)});
  const std::vector<int> got = SortByColumn(static_cast<int>(t.size()), cols, CellsOf(t), 0, true);
  std::vector<std::string> keys;
  for (const auto& row : t)
    keys.push_back(pel::core::SharedCzechCollator().sort_key(pel::core::utf8_upper(
        PadSortText(row[0], cols[0], ' ') + PadSortText(row[1], cols[1], ' ') + PadSortText(row[2], cols[2], ' '))));
  std::vector<int> want(t.size());
  for (std::size_t i = 0; i < want.size(); ++i) want[i] = static_cast<int>(i);
  std::stable_sort(want.begin(), want.end(), [&](int a, int b) {
    return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
  });
  EXPECT_EQ(got, want);
}

TEST(GridSort, ByItems) {
  const std::vector<TSortColumnInfo> cols{{"JMENO", true, 10}, {"CASTKA", false, 5}};
  const Table t{{"Adam", "9"}, {"Zeman", "10"}, {"Čech", "9"}, {"Adam", "10"}, {"Cyril", "100"}};
  // Name descending, amount descending: "10" before "9".
  const auto order = SortByItems(5, cols, CellsOf(t), {"JMENOS", "CASTKAS"}, true);
  EXPECT_EQ(Column(t, order, 0), (std::vector<std::string>{"Zeman", "Čech", "Cyril", "Adam", "Adam"}));
  EXPECT_EQ(Column(t, order, 1), (std::vector<std::string>{"10", "9", "100", "10", "9"}));
  // Amount ascending, then name ascending; written back in reverse.
  const auto rev = SortByItems(5, cols, CellsOf(t), {"CASTKAV", "JMENOV"}, false);
  EXPECT_EQ(Column(t, rev, 1), (std::vector<std::string>{"100", "10", "10", "9", "9"}));
  EXPECT_EQ(Column(t, rev, 0), (std::vector<std::string>{"Cyril", "Zeman", "Adam", "Čech", "Adam"}));
  // An item of a column that is gone is left out.
  const auto gone = SortByItems(5, cols, CellsOf(t), {"NICV", "CASTKAV"}, true);
  EXPECT_EQ(Column(t, gone, 1).front(), "9");
}

TEST(GridSort, PlainAndAccentedCellsKeyAlike) {
  // Cells of plain ASCII and accented ones side by side, with blanks around
  // them, cut to their width, padded on either side or not at all: every
  // column sorted gives the order of the whole rows' collation keys, ties
  // kept in their place.
  const std::vector<TSortColumnInfo> cols{
      {"JMENO", true, 6}, {"CASTKA", false, 4}, {"POZN", true, -1}, {"KOD", false, -1}, {"KRAT", true, 2}};
  const Table t{{" novak", "12", "b ", " 7", "Zz"},   {"Novák", " 9", "a", "7", "zA"},
                {"NOVAK ", "100", "B", "07", "ža"},   {"novakova", "9", "á", "70", "Za"},
                {"Čáp", "12 ", "", "7 ", "za"},       {"cap", "9", "A b", "", "ZZ"},
                {"čáp", "009", "a  b", "7", "z"},     {"  ", "", " ", "", ""},
                {"Chalupa", "9", "ch", "8", "ch"},    {"hora", "9", "h", "8", "hz"},
                {"Novák", " 9", "a", "7", "zA"}};
  const auto n = static_cast<int>(t.size());
  for (int col = 0; col < static_cast<int>(cols.size()); ++col) {
    std::vector<std::string> keys;
    for (const auto& row : t) {
      std::string text = PadSortText(row[static_cast<std::size_t>(col)], cols[static_cast<std::size_t>(col)], ' ');
      for (std::size_t j = 0; j < cols.size(); ++j)
        if (static_cast<int>(j) != col) text += PadSortText(row[j], cols[j], ' ');
      keys.push_back(pel::core::SharedCzechCollator().sort_key(pel::core::utf8_upper(text)));
    }
    std::vector<int> want(t.size());
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = static_cast<int>(i);
    std::stable_sort(want.begin(), want.end(), [&](int a, int b) {
      return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    EXPECT_EQ(SortByColumn(n, cols, CellsOf(t), col, true), want) << "column " << col;
    std::reverse(want.begin(), want.end());
    EXPECT_EQ(SortByColumn(n, cols, CellsOf(t), col, false), want) << "column " << col;
  }
}

TEST(GridSort, ItemKeysOfPlainAndAccentedCells) {
  // Item sorts over cells of plain ASCII and accented ones, with blanks,
  // cut and padded: the order is that of the keys made of each item's
  // padded text (descending items mapped first), ties kept in place.
  const std::vector<TSortColumnInfo> cols{{"JMENO", true, 6}, {"CASTKA", false, 4}, {"POZN", true, -1}};
  const Table t{{" novak", "12", "b "}, {"Novák", " 9", "a"},  {"NOVAK ", "100", "B"}, {"novakova", "9", "á"},
                {"Čáp", "12 ", ""},     {"cap", "9", "A b"},   {"čáp", "009", "a  b"}, {"  ", "", " "},
                {"Chalupa", "9", "ch"}, {"hora", "9", "h"},    {"Novák", " 9", "a"}};
  const auto n = static_cast<int>(t.size());
  const std::vector<std::vector<std::string>> item_lists{{"JMENOV", "CASTKAV", "POZNV"},
                                                         {"CASTKAV", "POZNV", "JMENOV"},
                                                         {"POZNV", "JMENOS", "CASTKAV"},
                                                         {"CASTKAS", "JMENOV"}};
  for (const auto& items : item_lists) {
    std::vector<std::string> keys;
    for (const auto& row : t) {
      std::string text;
      for (const std::string& item : items) {
        const std::size_t col = item[0] == 'J' ? 0 : item[0] == 'C' ? 1 : 2;
        std::string cell = pel::core::TrimSpaces(row[col]);
        const bool descending = item.back() == 'S';
        if (descending) cell = cols[col].text_kind ? DescendingTextKey(cell) : DescendingNumberKey(cell);
        text += PadSortText(cell, cols[col], descending ? '9' : '0');
      }
      keys.push_back(pel::core::SharedCzechCollator().sort_key(text));
    }
    std::vector<int> want(t.size());
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = static_cast<int>(i);
    std::stable_sort(want.begin(), want.end(), [&](int a, int b) {
      return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    EXPECT_EQ(SortByItems(n, cols, CellsOf(t), items, true), want) << items[0];
  }
}

TEST(GridSort, ACellThatCannotBeReadStopsTheSort) {
  // No order is handed back half made: the caller's rows stay as they were.
  const std::vector<TSortColumnInfo> cols{{"JMENO", true, 6}, {"CASTKA", false, 4}};
  const SortCellText failing = [](int r, int) -> std::string_view {
    if (r == 2) throw std::runtime_error("cell");
    return "x";
  };
  EXPECT_THROW((void)SortByColumn(4, cols, failing, 0, true), std::runtime_error);
  EXPECT_THROW((void)SortByItems(4, cols, failing, {"JMENOV"}, true), std::runtime_error);
}
