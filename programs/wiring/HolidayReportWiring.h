#pragma once
// The holiday overview (report 1) and the holiday reserve (report 172)
// reach the user's choice of employees through the selection list.

namespace pel::programs {

void InstallHolidayReportWiring();

}  // namespace pel::programs
