#pragma once
// Attaching an employee's work schedule from a loaded schedule list: the
// master record's KALENDAR picks an own schedule made from the weekly hours
// (0), a general schedule by its number (1-99), the employee's specific
// schedule by his ID (100-199) or none (200 and above). It lives here and
// not beside the employee object because the schedules sit above the master
// layer; the object only keeps the attached record.

#include "core/inform/F_Inform.h"
#include "payrolldata/schedules/WorkSchedules.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

class TExtObjectListRozvrhPD;

// Codes of the findings written into the check record.
inline constexpr int kScheduleMissingGeneral = 4001;
inline constexpr int kScheduleMissingEmployee = 4002;
inline constexpr int kSchedulePositionMismatch = 4003;
inline constexpr int kScheduleWithoutHours = 4004;

// clear_only: only drops what is attached (KALENDAR 0 to 99). details: the
// finding names the employee. period: the month the own schedule is made
// for and the hours are checked over (without a calendar the own schedule
// has no days). False after a finding in check.
[[nodiscard]] bool AttachWorkSchedule(master::Type_Kmen_obj& employee, TExtObjectListRozvrhPD& list,
                                      core::TRecHlasErr& check, bool clear_only, bool details,
                                      const TSchedulePeriod& period);
// The same over the installed company period, in the form the schedule
// fill takes (code and text of the finding); the runs over every employee
// (all_employees) attach the employees' own schedules and clear the rest.
[[nodiscard]] bool AttachWorkScheduleForFill(master::Type_Kmen_obj& employee, TExtObjectListRozvrhPD& list,
                                             bool all_employees, std::uint16_t& code, std::string& text);

}  // namespace pel::payrolldata
