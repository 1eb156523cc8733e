#pragma once
// The program-wide selections of employees: the employee-number array that
// the list screens' row queries fill (and that the employee editors leave
// holding the employee they ended on), and the selected-employees list the
// main window reads when it computes selected employees only.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::tableview {

struct TSelectedEmployees {
  std::vector<std::int32_t> numbers;
  // Employee IDs as decimal texts; `list_made` tells an empty list from none.
  std::vector<std::string> list;
  bool list_made = false;
};

[[nodiscard]] TSelectedEmployees& SelectedEmployees();

}  // namespace pel::tableview
