#include "payrolldata/startmaps/start_maps.h"

#include <iterator>

namespace pel::payrolldata {

namespace {

// Owners as the units name their record classes.
constexpr std::string_view kRebate = "Type_SezSlevZamPVPOJ_obj";
constexpr std::string_view kObjectLog = "Type_ObjLog_obj";
constexpr std::string_view kOverview = "Type_PrehledPlatPoj_obj";
constexpr std::string_view kLevies = "TExtObjectListOdvody";
constexpr std::string_view kFunds = "Type_SpolFond_obj";

// A map of one column and a matrix, with every field given.
constexpr TItemMapRule Map(std::string_view owner, std::string_view map, int first, int count, std::uint16_t base,
                           int step) {
  return {owner, map, first, count, base, step, 0, 1, 1};
}
constexpr TItemMapRule Matrix(std::string_view owner, std::string_view map, int first, int count,
                              std::uint16_t base, int step, int columns) {
  return {owner, map, first, count, base, step, 0, columns, 1};
}

// The reconciliation's tables by their numbers, as the rebate unit names its
// maps.
constexpr std::string_view kTableNames[kReconciliationItemTables + 1] = {
    "",   "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13",
    "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27",
    "28", "29", "30", "31", "32", "33", "34", "35", "36", "37", "38"};

// The codes of the reconciliation record that the tables cover.
constexpr int kFirstTableCode = 9528;
constexpr int kLastTableCode = 10144;

}  // namespace

const std::vector<TItemMapRule>& ItemMapRules() {
  static const std::vector<TItemMapRule> rules = [] {
    const auto& t = kTableNames;
    std::vector<TItemMapRule> r = {
        // The reconciliation record: the twelve months of the disability
        // rebate, then the five other payers' income, their own column,
        // advances and bonuses.
        Map(kRebate, t[1], 1, 12, 9528, 1),
        Map(kRebate, t[2], 1, 5, 9552, 1),
        Map(kRebate, t[3], 1, 5, 9557, 1),
        Map(kRebate, t[4], 1, 5, 9562, 1),
        Map(kRebate, t[5], 1, 5, 9567, 1),
    };
    // Tables of one position each of the rows: table first_table for the
    // position `from`, the next table for the next position, up to `to`.
    const auto singles = [&](int first_table, int from, int to, int rows, int base, int step) {
      for (int p = from; p <= to; ++p)
        r.push_back(Map(kRebate, t[first_table + p - from], 1, rows, static_cast<std::uint16_t>(base + p), step));
    };
    // The nine items of each of the twelve children.
    singles(6, 1, 9, 12, 9583, 9);
    // The children's month columns 0 to 13: the order mark and the ZTP/P flag.
    r.push_back(Matrix(kRebate, t[15], 1, 12, 9692, 14, 14));
    r.push_back(Matrix(kRebate, t[16], 1, 12, 9860, 14, 14));
    r.push_back(Map(kRebate, t[17], 1, 12, 10031, 1));
    r.push_back(Map(kRebate, t[18], 1, 12, 10043, 1));
    // The two spouse rows of fifteen positions: six single ones, three
    // columns of table 25, six single ones again.
    singles(19, 1, 6, 2, 10054, 15);
    r.push_back(Matrix(kRebate, t[25], 1, 2, 10061, 15, 3));
    singles(26, 10, 15, 2, 10054, 15);
    // The three rows of supporting persons: six single positions and the
    // fourteen month columns of table 38.
    singles(32, 1, 6, 3, 10084, 20);
    r.push_back(Matrix(kRebate, t[38], 1, 3, 10091, 20, 14));
    const TItemMapRule others[] = {
        // Object log: two maps by month 1-12.
        Map(kObjectLog, "Mesic1", 1, 12, 11313, 1),
        Map(kObjectLog, "Mesic2", 1, 12, 11325, 1),
        // Premium payment overview: three interleaved maps of rows 0-11, the
        // rows of the second block, two maps of rows 0-13 and single items.
        Map(kOverview, "Radek1", 0, 12, 16713, 3),
        Map(kOverview, "Radek2", 0, 12, 16714, 3),
        Map(kOverview, "Radek3", 0, 12, 16715, 3),
        Map(kOverview, "Blok2a", 0, 12, 16951, 1),
        Map(kOverview, "Blok2b", 0, 12, 16963, 1),
        Map(kOverview, "Blok2c", 0, 12, 16975, 1),
        Map(kOverview, "Blok2d", 0, 12, 16987, 1),
        Map(kOverview, "Blok2e", 0, 12, 16933, 1),
        Map(kOverview, "Radek14a", 0, 14, 16792, 1),
        Map(kOverview, "Radek14b", 0, 14, 16806, 1),
        Map(kOverview, "Jednotlive", 0, 6, 16775, 1),
    };
    r.insert(r.end(), std::begin(others), std::end(others));
    return r;
  }();
  return rules;
}

std::vector<std::uint16_t> ItemMap(std::string_view owner, std::string_view map) {
  std::vector<std::uint16_t> numbers;
  for (const TItemMapRule& r : ItemMapRules()) {
    if (r.owner != owner || r.map != map) continue;
    for (int i = 0; i < r.count; ++i)
      for (int c = 0; c < r.columns; ++c)
        numbers.push_back(static_cast<std::uint16_t>(r.base + r.step * i + r.column_step * c));
  }
  return numbers;
}

namespace {

// Every code of the tables to its place, filled once from the rules.
struct TTablePlaces {
  // Each table's rule and its codes row after row.
  const TItemMapRule* rules[kReconciliationItemTables + 1] = {};
  std::vector<std::uint16_t> codes[kReconciliationItemTables + 1];
  std::vector<TReconciliationItemPlace> places;  // by code - kFirstTableCode
  TTablePlaces() : places(static_cast<std::size_t>(kLastTableCode - kFirstTableCode + 1)) {
    for (const TItemMapRule& r : ItemMapRules()) {
      if (r.owner != kRebate) continue;
      int table = 0;
      for (int n = 1; n <= kReconciliationItemTables; ++n)
        if (kTableNames[n] == r.map) table = n;
      if (table == 0) continue;
      rules[table] = &r;
      codes[table] = ItemMap(r.owner, r.map);
      for (int i = 0; i < r.count; ++i)
        for (int c = 0; c < r.columns; ++c) {
          const int code = r.base + r.step * i + r.column_step * c;
          places[static_cast<std::size_t>(code - kFirstTableCode)] = {table, r.first_position + i,
                                                                        r.first_column + c};
        }
    }
  }
};

const TTablePlaces& TablePlaces() {
  static const TTablePlaces places;
  return places;
}

}  // namespace

std::uint16_t ReconciliationItemCode(int table, int index, int column) {
  if (table < 1 || table > kReconciliationItemTables) return 0;
  const TTablePlaces& t = TablePlaces();
  const TItemMapRule& r = *t.rules[table];
  const int i = index - r.first_position;
  const int c = column - r.first_column;
  if (i < 0 || i >= r.count || c < 0 || c >= r.columns) return 0;
  return t.codes[table][static_cast<std::size_t>(i * r.columns + c)];
}

TReconciliationItemPlace ReconciliationItemPlaceOf(int code) {
  if (code < kFirstTableCode || code > kLastTableCode) return {};
  return TablePlaces().places[static_cast<std::size_t>(code - kFirstTableCode)];
}

}  // namespace pel::payrolldata
