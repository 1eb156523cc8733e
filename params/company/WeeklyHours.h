#pragma once
// The company's full weekly working time (P017, field ZAKONUVAZ) is kept in
// hundredths of an hour, 4000 for a 40-hour week, under an item its
// definition calls a whole number, as the employees' weekly hours are. Every
// reader takes it in hours through WeeklyHoursOfStored (TParam's
// GetWeeklyWorkingHours for the record in memory), and a form that edits
// it in hours stores it back through StoredWeeklyHours, so the stored bytes
// stay hundredths for the computation and the start-up.

#include <cmath>
#include <cstdint>

namespace pel::params {

inline constexpr int kWeeklyHoursScale = 100;

[[nodiscard]] constexpr double WeeklyHoursOfStored(double stored) { return stored / kWeeklyHoursScale; }

// Hours rounded to the hundredth the field keeps.
[[nodiscard]] inline std::int32_t StoredWeeklyHours(double hours) {
  return static_cast<std::int32_t>(std::lround(hours * kWeeklyHoursScale));
}

}  // namespace pel::params
