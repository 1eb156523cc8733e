#pragma once
// Everything the payroll program installs before its first window: the
// openers of the action-code ranges, the report units of the dispatcher,
// the table forms with their preparations, and what the screens and report
// units ask of the windows. The program's main() calls it once; the walk
// over the program's registries calls it to see what the user reaches.

#include "base/app/AppContext.h"
#include "params/startup/PelmoraApp.h"

namespace pel::programs {

void InstallPelmoraProgram(pel::params::AppContext& context, pel::params::TPelmoraStartServices& services);

// The reports the master-record editor's buttons run, on the context (part
// of InstallPelmoraProgram).
void InstallMasterEditorReports(pel::params::AppContext& context);

// The report "Informační text" the windows print their texts through (the
// text and protocol windows, the insolvency-register window), on the
// context (part of InstallPelmoraProgram).
void InstallInfoTextReports(pel::params::AppContext& context);

}  // namespace pel::programs
