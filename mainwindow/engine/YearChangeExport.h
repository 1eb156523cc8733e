#pragma once
// The new year's holiday entitlements of the client companies that take
// them into their own systems (client switch C): written at the year change
// from the records carried into January and moved below the suite program
// folder, where their tools collect them.

#include <vector>

#include "payrolldata/holidayexport/HolidayExportFiles.h"

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::mainwindow {

struct TNewPeriod;

// One row per employee carried into the new year: not cancelled (also not
// cancelled by this year change) and in a work state below 8, in list
// order; the entitlement in days at the employee's daily working time.
[[nodiscard]] std::vector<payrolldata::TEntitlementExportRow> NewYearEntitlementRows(master::TExtObjectListKmen& list);

// The export of the January being opened: nothing for a company not on the
// client list C. False after its message when the file cannot be written
// (the year change then fails and is rolled back); a failed move to the
// target only tells so.
[[nodiscard]] bool ExportNewYearEntitlements(master::TExtObjectListKmen& list, const TNewPeriod& january);

}  // namespace pel::mainwindow
