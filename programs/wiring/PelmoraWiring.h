#pragma once
// Everything the payroll program installs before its first window, one call
// per subsystem (programs/wiring/<Subsystem>Wiring.h): the openers of the
// action-code ranges, the report units of the dispatcher, the table forms
// with their preparations, the frames, and what the screens and report units
// ask of the windows. The program's main() calls it once; the walk over the
// program's registries calls it to see what the user reaches.

#include "base/app/AppContext.h"
#include "params/startup/PelmoraApp.h"

namespace pel::programs {

void InstallPelmoraProgram(base::AppContext& context, params::TPelmoraStartServices& services);

}  // namespace pel::programs
