#pragma once
// The sick-leave case list in the window programs: its case detail form
// over the master file's employees, and its prints.

namespace pel::programs {

void InstallSickLeaveScreens();

}  // namespace pel::programs
