#pragma once
// Which employees a group computation computes. The computation console
// computes every employee of the master file in its folder; a group run is
// narrowed down by giving the employees it must leave out the work status
// 40 in the master file of the work folder before the console starts. The
// chosen employees drag along their linked main record and its concurrent
// employments, so that a person is never computed by halves.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::mainwindow {

inline constexpr std::uint8_t kLeftOutOfRun = 40;

struct TGroupRunSelection {
  // 4 the user's groups, 5 chosen employees within them, 7 chosen
  // employees, 9 groups chosen in a list.
  int kind = 7;
  // The employees marked in the employee list (IDs as decimal texts).
  std::vector<std::string> marked_ids;
  // The run was started from the employee list, not from a menu item: the
  // marked records count as candidates too.
  bool outside_menu = false;
  // The employee choice ("W14T"): the personal numbers chosen among the
  // candidates; nullopt when cancelled.
  std::function<std::optional<std::vector<std::int32_t>>(const std::vector<master::Type_Kmen_obj*>&)>
      choose_employees;
  // The group choice ("W123T"): the group numbers chosen; nullopt when
  // cancelled.
  std::function<std::optional<std::vector<std::int32_t>>()> choose_groups;
  // The groups of the logged-in user; unset: read from the group file.
  std::function<std::set<std::int32_t>()> user_groups;
};

// The lists the program installs for a selection that brings no choice of
// its own: the employee list ("W14T") over the candidates' IDs, giving the
// IDs chosen, and the group list ("W123T"); nullopt when cancelled.
struct TGroupRunChoosers {
  std::function<std::optional<std::vector<std::int32_t>>(master::TExtObjectListKmen& list,
                                                         const std::vector<std::int32_t>& candidates)>
      employees;
  std::function<std::optional<std::vector<std::int32_t>>()> groups;
};
// Returns the previous ones.
TGroupRunChoosers SetGroupRunChoosers(TGroupRunChoosers choosers);

// The IDs that come along with an employee: the ID held in the record, the
// linked main record and its twelve concurrent employments.
void AddRelatedIds(master::TExtObjectListKmen& list, master::Type_Kmen_obj& employee,
                   std::set<std::int32_t>& ids);

// Marks every employee the group run must leave out with work status 40 in
// the master file of the current period folder (the work folder). True when
// the selection was written; false when it was cancelled, found nobody or
// failed (after "Při výběru zaměstnanců došlo k chybě, …").
[[nodiscard]] bool SelectEmployeesForGroupRun(const TGroupRunSelection& selection);

// The company parameter's variant code that keeps every employee in the
// first run of a computation.
inline constexpr std::uint8_t kFirstRunForEveryone = '?';

// The first run of a computation is there for the incomes the company run
// takes over from it (agreements, minor employments, the insurance
// discount): it keeps only the employees with such an employment and the
// person's other employments, unless the company's variant code is "?".
// Marked employees and those of work status 10 and 30 are always left out.
// Marks the others with work status 40 in the master file of the current
// period folder (the pre-run folder). False (after "Při výběru zaměstnanců
// pro první běh došlo k chybě…") when the master file could not be read or
// written.
bool SelectEmployeesForFirstRun();

}  // namespace pel::mainwindow
