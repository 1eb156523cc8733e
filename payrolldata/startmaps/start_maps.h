#pragma once
// The item-number maps and template-variable names that the record and
// report units of the payroll program build at start, as one registry keyed
// by owner and map name. Each map is computed when asked from its rule
// (first number + step x position); nothing is held between calls. Later
// report and filing units add their own rows to the tables of start_maps.cpp.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::payrolldata {

// One map of item numbers: positions first .. first + count - 1 map to
// base + step x (position - first); a matrix adds, for its columns
// first_column .. first_column + columns - 1, column_step x (column -
// first_column).
struct TItemMapRule {
  std::string_view owner;
  std::string_view map;
  int first_position;
  int count;
  std::uint16_t base;
  int step;
  int first_column = 0;
  int columns = 1;
  int column_step = 1;
};

// Every rule of the registry, owner by owner.
[[nodiscard]] const std::vector<TItemMapRule>& ItemMapRules();
// The numbers of one map, index 0 for its first position; empty for a map
// the registry does not know.
[[nodiscard]] std::vector<std::uint16_t> ItemMap(std::string_view owner, std::string_view map);

// The 38 item-code tables of the annual tax reconciliation record, which the
// settlement's editor and its basis sheet address the items of one kind
// through (a month, a child, another payer, a spouse or supporting person):
// table 1 .. 38, its index from 1 and, in the four tables of columns (15,
// 16, 25, 38), the column from 0. 0 outside a table.
inline constexpr int kReconciliationItemTables = 38;
[[nodiscard]] std::uint16_t ReconciliationItemCode(int table, int index, int column = 0);
// Where a code stands in those tables; table 0 for a code of none of them.
struct TReconciliationItemPlace {
  int table = 0;
  int index = 0;
  int column = 0;
};
[[nodiscard]] TReconciliationItemPlace ReconciliationItemPlaceOf(int code);

// Template-variable names: prefix + index for indexes first .. last.
struct TNameArrayRule {
  std::string_view owner;
  std::string_view prefix;
  int first;
  int last;
};

}  // namespace pel::payrolldata
