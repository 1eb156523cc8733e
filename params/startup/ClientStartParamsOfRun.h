#pragma once
// What the commands to the communication clients need of the running
// program: the start parameters and the logged-in user.

#include "core/app/client_commands.h"

namespace pel::params {

// From the installed start parameters; the defaults of the structure when
// none are installed.
[[nodiscard]] core::ClientStartParams ClientStartParamsOfRun();

}  // namespace pel::params
