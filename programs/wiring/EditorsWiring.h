#pragma once
// What the payroll program plugs into the editors: the master-record
// editor's report and new employments, the computation parameters', bulk
// changes', monthly items', overviews' and deviations' table forms, the
// personnel editor's pages, code lists and pay history.

namespace pel::base {
class AppContext;
}

namespace pel::programs {

void InstallEditorsWiring(base::AppContext& context);

// The reports the master-record editor's buttons run, on the context (part
// of InstallEditorsWiring).
void InstallMasterEditorReports(base::AppContext& context);

}  // namespace pel::programs
