#pragma once
// The start-up's dealings with the global company parameters and the hooks
// through which the lower units (users and rights, the company log, the
// logged-in user's number) reach the company parameters and the user. Not
// part of the unit's interface.

#include <string>

namespace pel::params::startup_detail {

// Creates the global company parameters of the period when there are none.
void EnsureGlobalParam();
// Frees the global company parameters when they exist.
void FreeGlobalParam();

// What the start-up checks of a parameter file.
struct ParamFileFacts {
  int year = 0;
  int month = 0;
  bool out = false;  // the payroll of the period is after computation
};
// Makes the global company parameters from the file, reads the facts and
// frees the object again, whatever happens; the file layer's exceptions pass.
[[nodiscard]] ParamFileFacts ReadParamFileFacts(const std::string& path);

// Installs the hooks: the users unit's company of a task group and state,
// the company log's user and company, the logged-in user's number.
void InstallStartupHooks();

}  // namespace pel::params::startup_detail
