#pragma once
// The start-up's dealings with the global company parameters (which install
// themselves as the company period) and the one table the lower units get
// from start-up. Not part of the unit's interface.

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

// Gives the company log the users unit's names of the application kinds.
void InstallStartupHooks();

}  // namespace pel::params::startup_detail
