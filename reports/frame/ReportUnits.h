#pragma once
// The report units of this layer, registered with the report dispatcher
// under their unit names when a program starts.

namespace pel::reports {

void RegisterReportUnits();

}  // namespace pel::reports
