#pragma once
// The register of the process-wide state: every global or static setting of
// the engine (the installed start parameters, the logged-in user, the
// company parameters in memory, the clock ...) registers here how to put it
// back to where a process starts and how to tell whether it is there.  A
// test resets all of it with one call, and the test entry fails a test that
// leaves any of it changed.
//
// A unit registers its state at static initialisation:
//   const bool kRegistered = platform::register_process_state("name", &Reset, &IsInitial);

#include <string>
#include <vector>

namespace platform {

using StateResetFn = void (*)();
using StateIsInitialFn = bool (*)();

// Adds an entry; returns true so that the call can initialise a constant.
bool register_process_state(const char* name, StateResetFn reset, StateIsInitialFn is_initial);

// Puts every registered entry back to its start value.
void reset_process_state();

// The names of the entries that are not at their start value now.
[[nodiscard]] std::vector<std::string> changed_process_state();

}  // namespace platform
