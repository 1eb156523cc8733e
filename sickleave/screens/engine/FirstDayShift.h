#pragma once
// The length of the shift on the last day at work before an incapacity,
// which is also its first day, as the creation of an attachment to a
// benefit claim works it out; with the start moved to the next day when a
// whole last shift of a month was worked. Messages go through the
// program's message box; the result code tells the creation what to do.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"

namespace pel::sickleave::screens {

inline constexpr std::uint8_t kFirstDayWholeShiftMoved = 1;     // the start moved to the next month
inline constexpr std::uint8_t kFirstDayNoHours = 2;             // last worked without hours
inline constexpr std::uint8_t kFirstDayHoursAboveShift = 3;
inline constexpr std::uint8_t kFirstDayHoursWithoutShift = 4;
inline constexpr std::uint8_t kFirstDayEarlierShiftUnknown = 5;
inline constexpr std::uint8_t kFirstDayNotWorkedInMonth = 13;
inline constexpr std::uint8_t kFirstDayLaterNoLength = 14;
inline constexpr std::uint8_t kFirstDayLaterNotWorked = 15;
inline constexpr std::uint8_t kFirstDayBoundaryNoShift = 104;
inline constexpr std::uint8_t kFirstDayBoundaryNoPlannedShift = 105;
inline constexpr std::uint8_t kFirstDayBoundaryFewerHours = 106;

struct TFirstDayInput {
  core::TYPDATUM entry_date{};   // master item 17
  core::TYPDATUM start{};        // "Neschopen od"; moved by result 1
  core::TYPDATUM last_worked{};  // the day worked last before it
  double entered_length = 0;     // "délka směny byla" of the current state
  double hours_worked = 0;       // the hours worked that day
  bool by_schedule = false;      // master item 25: the schedule, not the daily hours
  core::TYPOBDOBI processed{};   // the processing period
  // The hours of a day of the processing month in the employee's schedule.
  std::function<std::optional<double>(core::TYPDATUM)> schedule_hours;
  double daily_work_hours = 0;
  // The shift length of a day of an earlier month from that month's data.
  std::function<std::optional<double>(core::TYPDATUM)> earlier_shift_length;
};

struct TFirstDayShift {
  std::uint8_t result = 0;
  double length = 0;        // the shift length worked out
  int months_back = 0;      // months from the start's month to the processing month
  core::TYPDATUM start{};   // the start, moved a day on result 1
};

[[nodiscard]] TFirstDayShift DetermineFirstDayShiftLength(const TFirstDayInput& in,
                                                          core::TInformOwner owner = nullptr);

}  // namespace pel::sickleave::screens
