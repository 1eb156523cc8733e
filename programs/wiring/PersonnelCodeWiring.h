#pragma once
// The personnel code lists in the window programs: their table forms with
// the dispatcher, and the course choice of report 155 through the course
// code list in pick mode.

namespace pel::programs {

void InstallPersonnelCodeWiring();

}  // namespace pel::programs
