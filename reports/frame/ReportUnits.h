#pragma once
// The report units of this layer, registered with the report dispatcher
// under their unit names when a program starts.

namespace pel::reports {

void RegisterReportUnits();

// Form 193 of the month's work: the holiday entitlement of every employee
// computed again (state IN only), then the holiday overview of report 1
// with its choice of sort order.
void RegisterHolidayRecalculationForm();

}  // namespace pel::reports
