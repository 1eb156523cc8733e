#pragma once
// The company files an import looks its rows up in, written for the tests
// and the benchmark of the import: the insurers' levy table and the
// employee groups of the period, a group list that needs no users, and
// the lines of a text import file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "editors/master/newemployee/ImportNewEmployees.h"
#include "base/start/TParamSpust_obj.h"
#include "records/groups/EmployeeGroupFile.h"
#include "samples/TempDir.h"

namespace pel::editors::master::test {

class GroupsWithoutUsers : public pel::records::IGroupUserDirectory {
 public:
  bool Load() override { return true; }
  pel::records::Type_Data_obj* FindById(std::int32_t) override { return nullptr; }
  std::vector<std::string> IdTexts() override { return {}; }
  std::vector<std::string> LoginTexts() override { return {}; }
};

// One health entry per insurer code, in the order given, nothing else.
inline void WriteLevyTable(const pel::base::TParamSpust_obj& start, std::initializer_list<int> insurers) {
  std::string levies(1900, '\0');
  std::size_t at = 50;
  for (const int code : insurers) {
    levies[at] = static_cast<char>(code & 0xff);
    levies[at + 1] = static_cast<char>(code >> 8);
    at += 37;
  }
  pel::samples::write_file_at(start.GetLeviesTablePath(), levies);
}

inline void WriteEmployeeGroups(const pel::base::TParamSpust_obj& start, const std::vector<std::int32_t>& numbers) {
  std::string groups;
  for (const std::int32_t number : numbers) {
    std::string record(pel::records::kSkupZamRecordSize, '\0');
    record[0] = static_cast<char>(number);
    record[4] = 1;
    record[5] = 'G';
    groups += record;
  }
  pel::samples::write_file_at(start.GetPeriodTabDir(true) + "MZ_SKZAM.TAB", groups);
}

// One line of a text import file of the variant: its required columns in
// their order, separated by ";", decimals with a comma; a column the row
// does not name is empty.
inline std::string ImportTextLine(const std::map<std::string, std::string>& row, std::uint8_t variant) {
  std::string line;
  bool first = true;
  for (int c = 0; c < kImportColumnCount; ++c) {
    if (!IsImportColumnRequired(c, variant)) continue;
    const TImportColumn& col = ImportColumns()[static_cast<std::size_t>(c)];
    const auto it = row.find(col.name);
    std::string cell = it == row.end() ? std::string() : it->second;
    if (col.kind == 'R') std::replace(cell.begin(), cell.end(), '.', ',');
    line += (first ? "" : ";") + cell;
    first = false;
  }
  return line;
}

}  // namespace pel::editors::master::test
