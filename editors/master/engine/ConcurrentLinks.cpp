#include "editors/master/engine/ConcurrentLinks.h"

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;

namespace {

int MonthIndex(int month, int year) { return year * 12 + month - 1; }

}  // namespace

std::uint8_t RegisterTargetStatus(core::TYPDATUM start, int processed_month, int processed_year) {
  if (core::IsEmptyDate(start)) return 30;
  return MonthIndex(start.MES, start.ROK) == MonthIndex(processed_month, processed_year) + 1 ? 10 : 30;
}

bool MainEmploymentEnded(core::TYPDATUM actual_end, int processed_month, int processed_year) {
  if (core::IsEmptyDate(actual_end)) return false;
  const int end = MonthIndex(actual_end.MES, actual_end.ROK);
  const int processed = MonthIndex(processed_month, processed_year);
  if (end == processed) return true;
  return end == processed - 1 && actual_end.DEN == core::DaysInMonthOfYear(actual_end.ROK, actual_end.MES);
}

bool PreviousEmploymentTakesSuccessor(core::TYPDATUM actual_end, int processed_month, int processed_year) {
  if (core::IsEmptyDate(actual_end)) return false;
  return MonthIndex(actual_end.MES, actual_end.ROK) < MonthIndex(processed_month, processed_year);
}

int FirstFreeConcurrentSlot(const pel::master::Type_Kmen_obj& main) {
  for (int k = 1; k <= kConcurrentSlots; ++k)
    if (main.m().i32(kmen::SOUBEHID, k) == 0) return k;
  return 0;
}

bool MoveConcurrentList(pel::master::Type_Kmen_obj& former_main, pel::master::Type_Kmen_obj& new_main) {
  // The new main employment was one of the former main's concurrent ones:
  // it is not listed as a concurrent employment of itself.
  int to = 1;
  for (int k = 1; k <= kConcurrentSlots; ++k) {
    const std::int32_t id = former_main.m().i32(kmen::SOUBEHID, k);
    if (id == 0) break;
    former_main.m().set_i32(kmen::SOUBEHID, 0, k);
    if (id == new_main.EmployeeId()) continue;
    new_main.m().set_i32(kmen::SOUBEHID, id, to++);
  }
  if (to > kConcurrentSlots) return false;
  new_main.m().set_i32(kmen::SOUBEHID, former_main.EmployeeId(), to);
  return true;
}

}  // namespace pel::editors::master
