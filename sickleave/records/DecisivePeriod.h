#pragma once
// The consistency of an attachment's decisive period: the months of its
// rows against the period the working copy worked out for the incapacity
// start. Rows shifted a month back (the first filled row before the period)
// give the decisive period of the shift -1, rows reaching the month in
// progress that of the shift +1. A disagreement is a fault of the payroll
// data, shown as an internal error naming the employee; the check goes on
// and still gives its dates.

#include "core/dates/S_DATE.h"
#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/DpnRecord.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::sickleave {

// "number surname first name" of an employee, as the messages about his
// sick leave name him.
[[nodiscard]] std::string EmployeeLabel(master::Type_Kmen_obj& employee);

// From the first filled row among 0 to 12: its month against the month of
// date_from (the month before it for row 0), and the last row before a gap
// against the month of date_to. out_from is the first row's month, from the
// day of the employment start when it falls in it; out_to is date_to after
// a gap, else the last day of row 11. All rows empty: nothing is set.
// Record is either layout's notice record.
template <class Record>
void CheckDecisivePeriodStart(master::Type_Kmen_obj& employee, const Record& image, core::TYPDATUM date_from,
                              core::TYPDATUM date_to, core::TYPDATUM& out_from, core::TYPDATUM& out_to);

// Row 13 and the processed period against the month after date_to (the
// month of date_to itself for an employee who started in the processed
// month that row 13 holds), and the first row after the last gap among rows
// 1 to 12 against the month of date_from. out_to is the expected month's
// last day, or the day before the end of employment when that falls in it;
// out_from is date_from after a gap, else the first day of row 2.
template <class Record>
void CheckDecisivePeriodEnd(master::Type_Kmen_obj& employee, const Record& image, core::TYPDATUM date_from,
                            core::TYPDATUM date_to, core::TYPDATUM& out_from, core::TYPDATUM& out_to);

// Both checks over a built attachment from its unshifted decisive period;
// their dates become the decisive periods of the shifts -1 and +1.
template <class Record>
void TakeOverDecisivePeriods(master::Type_Kmen_obj& employee, Record& attachment);

}  // namespace pel::sickleave
