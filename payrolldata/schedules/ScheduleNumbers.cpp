/*
 * Keeps the used schedule numbers in an ordered set and answers every question from it. Add is the
 * only way in and refuses numbers outside 1-99, so a count of 99 means that none is free.
 */
#include "payrolldata/schedules/ScheduleNumbers.h"

#include <iterator>

namespace pel::payrolldata {

std::vector<int> TScheduleNumbers::Free() const {
  std::vector<int> out;
  for (int n = 1; n <= kLastGeneralSchedule; ++n)
    if (!IsUsed(n)) out.push_back(n);
  return out;
}

bool TScheduleNumbers::Add(int number) {
  if (number < 1 || number > kLastGeneralSchedule) return false;
  return used_.insert(number).second;
}

bool TScheduleNumbers::Remove(int number) { return used_.erase(number) != 0; }

int TScheduleNumbers::Next(int number, bool backwards) const {
  if (used_.empty()) return number;
  const auto at = used_.find(number);
  if (at == used_.end()) return *used_.begin();
  if (backwards) return at == used_.begin() ? *used_.rbegin() : *std::prev(at);
  // The step from the last number wraps to the first: with 3 and 7 used, 7 leads to 3.
  const auto next = std::next(at);
  return next == used_.end() ? *used_.begin() : *next;
}

TScheduleFunctions TScheduleNumbers::Functions(bool editable) const {
  TScheduleFunctions f;
  const bool some = !used_.empty();
  const bool all = Count() == kLastGeneralSchedule;
  f.show = some;
  if (!editable) return f;
  f.add = !all;
  f.remove = some;
  return f;
}

}  // namespace pel::payrolldata
