#pragma once
// The item keys of the employee data built once into tables (families of
// keys that differ by a month, an index or a letter), the codes of the hour
// items by their aliases, and the conversion of a table-view alias into the
// item identifier.

#include <string>
#include <string_view>
#include <vector>

namespace pel::payrolldata {

// One table: the pattern it was built from ("Y55-{m:X}a") and its keys in order.
struct TKeyTable {
  std::string pattern;
  std::vector<std::string> keys;
};

struct TItemKeyTables {
  std::vector<TKeyTable> tables;       // in the order they are built
  std::vector<std::string> combined;   // the 206 keys of the combined list
};

[[nodiscard]] const TItemKeyTables& ItemKeyTables();

// "H01" .. "H75" for an exact alias; the code is left as it was otherwise.
void HourItemCodeOfAlias(std::string_view alias, std::string& code);

}  // namespace pel::payrolldata
