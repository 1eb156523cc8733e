#pragma once
// Whether a birth number is already used by an active employment (or, for
// a new employee, by an employee in the archive); the user is told what to
// do instead and shown the matching employees.
#include <functional>
#include <string_view>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::editors::master {

// The lists the check searches and how the caller shows the matching
// employees (the employee selection list over its table); the caller's table
// keeps its own index list, the check never changes it.
struct TBirthNumberLists {
  pel::master::TExtObjectListKmen* master = nullptr;
  pel::master::TExtObjectListKmen* archive = nullptr;
  std::function<void(const std::vector<pel::master::Type_Kmen_obj*>&)> show_matches{};
};

// True: the caller stops (the number is used, the user did not confirm a
// missing number, or the arguments are not allowed). False: the number is
// free or the user goes on without a complete number. The parts are
// compared untrimmed with the record's texts.
[[nodiscard]] bool JeRodCisPouzitoPlusZobrazTytoZam(std::string_view part1, std::string_view part2,
                                                    const TBirthNumberLists& lists, bool for_new_employee,
                                                    bool in_archive, bool skip_concurrent);

}  // namespace pel::editors::master
