#pragma once
// Whether a sick leave belongs to this payroll version, and the length of
// the employee's shift on the last day worked before it (the start side)
// or on the first day worked after it (the end side). The messages go
// through the program's message box; the result code tells the caller
// what to do: 0 accepted, 1-99 a warning after which the user enters the
// shift length, 101 and above an error that stops the caller's action.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::sickleave::screens {

inline constexpr std::uint8_t kShiftAccepted = 0;
inline constexpr std::uint8_t kShiftNoWorkDate = 11;
inline constexpr std::uint8_t kShiftBeforeReference = 12;
inline constexpr std::uint8_t kShiftLaterPeriod = 16;
inline constexpr std::uint8_t kShiftNoArchivedMonth = 17;
inline constexpr std::uint8_t kShiftBeforeVersion = 101;
inline constexpr std::uint8_t kShiftBoundaryNotWorked = 102;
inline constexpr std::uint8_t kShiftBoundaryNoHours = 103;
inline constexpr std::uint8_t kShiftNotFound = 107;
inline constexpr std::uint8_t kShiftContradictsEmployment = 109;

[[nodiscard]] constexpr bool IsShiftWarning(std::uint8_t code) { return code >= 1 && code <= 99; }
[[nodiscard]] constexpr bool IsShiftError(std::uint8_t code) { return code >= 101; }

// The first day of sickness this version handles on each side: an
// attachment for a start from 31.12.2025, an end from 1.1.2026.
inline constexpr core::TYPDATUM kAttachmentLimit{31, 12, 2025};
inline constexpr core::TYPDATUM kEndLimit{1, 1, 2026};

struct TShiftDateCheck {
  core::TYPOBDOBI sick_leave_period{};
  core::TYPOBDOBI work_period{};
  core::TYPOBDOBI reference_period{};
  core::TYPDATUM limit{};
};

// for_attachment: `sick_leave_date` is "Neschopen od", `work_date` the last
// day worked before it and `entry_or_leave` the date of entry; otherwise
// "Neschopen do", the first day worked after it and the actual date of
// leaving. `older` is the older generation's copy, which has no guard for
// an empty sick-leave date (it is reported as lying before the limit).
[[nodiscard]] std::uint8_t CheckDatesForShiftLength(bool for_attachment, core::TYPDATUM entry_or_leave,
                                                    core::TYPDATUM sick_leave_date, core::TYPDATUM work_date,
                                                    double entered_hours, TShiftDateCheck& out,
                                                    core::TInformOwner owner = nullptr, bool older = false);

// A start on the boundary day 31.12.2025 belongs to this version only when
// the employee worked that day (the event then begins on 1.1.2026): a last
// day worked before it is 102, the same day without hours 103, each after
// its message (caption "Chyba"); any other start is 0.
[[nodiscard]] std::uint8_t CheckVersionBoundary(core::TYPDATUM start, core::TYPDATUM last_worked, double hours_worked,
                                                core::TInformOwner owner = nullptr);

// What the lookup needs of the employee, his schedule and the archive.
struct TShiftSources {
  core::TYPDATUM entry_date{};  // master item 17
  core::TYPDATUM leave_date{};  // master item 636, the actual date of leaving
  core::TYPOBDOBI current_period{};  // the company's processing period
  // The hours of a day of the current month in the employee's schedule;
  // none when no schedule can be linked to him.
  std::function<std::optional<double>(core::TYPDATUM)> schedule_hours;
  double daily_work_hours = 0;  // the employee's daily working hours
  // The shift length of a day of an earlier month from that month's
  // archived data; none when the month's data are missing.
  std::function<std::optional<double>(core::TYPDATUM)> archived_shift_length;
};

// last_day_before: the start side ("naposled pracoval"), else the end side
// ("začal pracovat"). On 0 `shift_length` holds the hours (0 for a weekend
// day without a schedule). An exception of a lookup still reports a shift
// not found before it goes on to the caller.
[[nodiscard]] std::uint8_t FindShiftLengthOfDay(bool last_day_before, const TShiftSources& sources,
                                                core::TYPDATUM sick_leave_date, core::TYPDATUM work_date,
                                                bool use_schedule, double entered_hours, double& shift_length,
                                                core::TInformOwner owner = nullptr, bool older = false);

// The look-ups of an employee's shift: the hours of a day of the
// processing month by his work schedule (the processing month's schedule
// file at his general schedule's number or at his own schedule's
// position), and of a day of an earlier, computed month from that month's
// master record and schedule (the caller's company parameters object is
// given back). Nullopt when the data cannot be read.
using TDayHoursLookup = std::function<std::optional<double>(core::TYPDATUM day)>;
[[nodiscard]] TDayHoursLookup ProcessingMonthScheduleHours(const master::Type_Kmen_obj& employee);
[[nodiscard]] TDayHoursLookup EarlierMonthShiftHours(const master::Type_Kmen_obj& employee);
// Whether the employee works by a schedule (master item 25), not by his
// daily hours.
[[nodiscard]] bool WorksBySchedule(master::Type_Kmen_obj& employee);
// The sources of the shift look-up of an employee: his date of entry and
// of leaving, his daily hours (item 5c), the processing period and the two
// look-ups above.
[[nodiscard]] TShiftSources EmployeeShiftSources(master::Type_Kmen_obj& employee, core::TYPOBDOBI processing);

}  // namespace pel::sickleave::screens
