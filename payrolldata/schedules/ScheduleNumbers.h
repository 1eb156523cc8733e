#pragma once
// The numbers of the general work schedules (1-99) the schedule list
// offers: which exist, which are free, the next and previous existing one,
// and which of the show, add and remove functions are open.

#include <set>
#include <vector>

namespace pel::payrolldata {

inline constexpr int kLastGeneralSchedule = 99;

// How a function of the list stands: enabled with its first item chosen,
// or disabled with its text cleared.
struct TScheduleFunctions {
  bool show = false, add = false, remove = false;
};

class TScheduleNumbers {
 public:
  [[nodiscard]] const std::set<int>& Used() const { return used_; }
  [[nodiscard]] std::vector<int> Free() const;
  [[nodiscard]] bool IsUsed(int number) const { return used_.count(number) != 0; }
  [[nodiscard]] int Count() const { return static_cast<int>(used_.size()); }
  // False for a number outside 1-99 or one already used.
  bool Add(int number);
  bool Remove(int number);
  // The next used number after `number` (the previous one backwards),
  // wrapping at both ends; the first used number for one that is not used;
  // `number` itself when none is used.
  [[nodiscard]] int Next(int number, bool backwards) const;
  [[nodiscard]] TScheduleFunctions Functions(bool editable) const;

 private:
  std::set<int> used_;
};

}  // namespace pel::payrolldata
