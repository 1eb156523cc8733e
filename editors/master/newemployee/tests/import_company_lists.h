#pragma once
// The company files an import looks its rows up in, written for the tests
// and the benchmark of the import: the insurers' levy table and the
// employee groups of the period, and a group list that needs no users.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "params/start/TParamSpust_obj.h"
#include "records/groups/U_SkupZam.h"
#include "testsupport/fixtures/TempDir.h"

namespace pel::editors::master::test {

class GroupsWithoutUsers : public pel::records::IGroupUserDirectory {
 public:
  bool Load() override { return true; }
  pel::records::Type_Data_obj* FindById(std::int32_t) override { return nullptr; }
  std::vector<std::string> IdTexts() override { return {}; }
  std::vector<std::string> LoginTexts() override { return {}; }
};

// One health entry per insurer code, in the order given, nothing else.
inline void WriteLevyTable(const pel::params::TParamSpust_obj& start, std::initializer_list<int> insurers) {
  std::string levies(1900, '\0');
  std::size_t at = 50;
  for (const int code : insurers) {
    levies[at] = static_cast<char>(code & 0xff);
    levies[at + 1] = static_cast<char>(code >> 8);
    at += 37;
  }
  pel::testsupport::write_file_at(start.GetLeviesTablePath(), levies);
}

inline void WriteEmployeeGroups(const pel::params::TParamSpust_obj& start, const std::vector<std::int32_t>& numbers) {
  std::string groups;
  for (const std::int32_t number : numbers) {
    std::string record(pel::records::kSkupZamRecordSize, '\0');
    record[0] = static_cast<char>(number);
    record[4] = 1;
    record[5] = 'G';
    groups += record;
  }
  pel::testsupport::write_file_at(start.GetPeriodTabDir(true) + "MZ_SKZAM.TAB", groups);
}

}  // namespace pel::editors::master::test
