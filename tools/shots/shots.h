#pragma once
// The developers' picture tool: builds windows of the installed suite on the
// demo's sample company without running their event loops and saves what
// they show as PNG files.
//
//   shots <suite root> <folder>      kovra.png: the launcher's company list

#include <string>
#include <vector>

namespace pel::tools {

// The program; the exit code.
int RunShots(const std::vector<std::string>& args);

}  // namespace pel::tools
