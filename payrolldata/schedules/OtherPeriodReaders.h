#pragma once
// An employee's master record and work schedule of another period (a
// computed month of a sick-leave case). The path operations of the program
// follow the global start and company parameters, so the readers switch both
// to the wanted period for one read and put them back on every path: after a
// call the global start parameters are the same object as before, and the
// company parameters object is a new one (callers keep no reference to it).
// Every failure is shown under "Chyba" and gives false; the out record is
// then not to be used.

#include <cstdint>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenRecord.h"
#include "payrolldata/schedules/WorkSchedules.h"

namespace pel::payrolldata {

// State: 1 IN, 2 OUT, 3 IPE. A record found at another position than the
// one given (the employee moved in that period's file) is accepted.
[[nodiscard]] bool ReadEmployeeMasterOfPeriod(std::int32_t id, std::int32_t position, int year, int month,
                                              int state, master::KmenImage& out);
// Positions up to 99 are general schedules (the record's number must be the
// position), above 99 concrete ones (the number must be the employee's ID).
[[nodiscard]] bool ReadWorkScheduleOfPeriod(std::int32_t id, std::int32_t position, int year, int month,
                                            int state, Type_RozvrhPD_obj& out);

// The hours of the employee's shift on a day of a computed month, from that
// month's master record and work schedule: without a schedule the daily
// working hours on Monday to Friday and 0 at the weekend. False (after the
// reader's message) when the record or the schedule could not be read; the
// sick-leave forms then ask for the hours.
[[nodiscard]] bool ShiftHoursOfDay(std::int32_t id, std::int32_t position, core::TYPDATUM day, double& hours);

}  // namespace pel::payrolldata
