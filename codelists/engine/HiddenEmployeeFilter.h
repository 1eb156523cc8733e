#pragma once
// The hidden-employee filter of the employee list: the filter text the
// dialog "Výběr skrytých zaměstnanců" composes, parsed into the working
// states and computation groups whose employees the list hides, and the
// decision for one employee.
//
// The text has an employee part and a group part, the latter starting with
// "*#*": ",-5,10,30,-2,-8,*#*,-7,30". Employee codes: -1 hide cancelled
// employees, -2 hide working states 20 to 29, -3 state 10, -4 state 30, -5
// hide the states listed after the codes, -8 keep showing employees of
// states 20 to 27 who leave in this month (VYSTMES 2). Group codes: -6
// hide the groups of other users, -7 hide the groups listed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::codelists {

struct THiddenEmployeeFilter {
  bool show_cancelled = true;
  // Entries "<" + working state + ">", and the marker "<-8>".
  std::string hidden_states;
  // Entries "<" + computation group + ">".
  std::string hidden_groups;
};

// `other_users_groups`: the numbers of the employee groups whose contact
// user is not the logged-in user (used by -6).
[[nodiscard]] THiddenEmployeeFilter ParseHiddenEmployeeFilter(std::string_view text,
                                                              const std::vector<std::string>& other_users_groups);

// What the filter looks at of one employee.
struct TEmployeeFilterFacts {
  int working_state = 0;    // PRACSTAV
  int leaving_month = 0;    // VYSTMES
  bool cancelled = false;   // the item "Zrusen" reads "ZRUŠEN"
  std::string group;        // Y1f as the grid shows it
};

// Whether the active filter hides the employee.
[[nodiscard]] bool HidesEmployee(const THiddenEmployeeFilter& filter, const TEmployeeFilterFacts& employee);

}  // namespace pel::codelists
