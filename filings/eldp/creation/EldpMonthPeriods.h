#pragma once
// The pension periods of the processed month for the monthly employer
// report: the period rules of the year's sheet run on the month's
// wage-sheet values of one employee, the result only in EldpRowTable
// (three rows of 25 values), nothing written to the sheet file.

#include <cstdint>
#include <functional>

#include "filings/eldp/creation/EldpCreation.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::filings::eldpcreation {

// The month's wage-sheet values the rows read.
struct EldpMonthSource {
  std::function<std::int32_t(int)> calendar_days;      // MzlKD n, wage-list slot 3
  std::function<std::int32_t(int)> days_after_entitlement;  // MzlPD n, slot 3
  std::int32_t base = 0;                               // MzlHo 100, slot 1
};
// The values of the processing month from the employee's wage lists.
[[nodiscard]] EldpMonthSource MonthSourceOf(master::Type_Kmen_obj& e, int month);

// Work status 0 to 7, or 20 to 27 with the end of employment in the month.
[[nodiscard]] bool EmployedInProcessedMonth(master::Type_Kmen_obj& e, const EldpPeriod& period);

// False when the selection of insured employees rejects the employee (the
// table then holds three empty rows).
bool BuildMonthSheet(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, const EldpMonthSource& source);
// The processing month of the company parameters.
bool BuildMonthSheet(master::Type_Kmen_obj& e, std::function<char(master::Type_Kmen_obj&)> activity);

void FillMonthRowValues(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, const EldpMonthSource& source,
                        int row);
// Returns whether the row lost its code and dates.
bool AdjustMonthRow(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, const EldpMonthSource& source, int row);

// The entry: modes 1 to 6 build the year's sheets of the current period
// (CreateYearEldpData); mode 8 the month's periods of `employee` into
// EldpRowTable only (the activity type from the master list of `holder`).
bool CreateEldpData(int mode, master::Type_Kmen_obj* employee, tableview::TExtTableIndexFilter* holder);
bool RunCreateEldpData(int mode);

}  // namespace pel::filings::eldpcreation
