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
// base + step x (position - first).
struct TItemMapRule {
  std::string_view owner;
  std::string_view map;
  int first_position;
  int count;
  std::uint16_t base;
  int step;
};

// Every rule of the registry, owner by owner.
[[nodiscard]] const std::vector<TItemMapRule>& ItemMapRules();
// The numbers of one map, index 0 for its first position; empty for a map
// the registry does not know.
[[nodiscard]] std::vector<std::uint16_t> ItemMap(std::string_view owner, std::string_view map);
// The item number at a position of a map; 0 outside it or for an unknown map.
[[nodiscard]] std::uint16_t ItemNumberAt(std::string_view owner, std::string_view map, int position);

// Template-variable names: prefix + index for indexes first .. last.
struct TNameArrayRule {
  std::string_view owner;
  std::string_view prefix;
  int first;
  int last;
};
[[nodiscard]] const std::vector<TNameArrayRule>& NameArrayRules();
// The names of one prefix of an owner, first index first; empty when unknown.
[[nodiscard]] std::vector<std::string> TemplateNames(std::string_view owner, std::string_view prefix);

}  // namespace pel::payrolldata
