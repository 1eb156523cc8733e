#pragma once
// The programs of the suite keep the names the menus, commands and stored
// settings give them ("Gorvax.EXE", "GROVIX.EXE", "Tallyhub.exe"), while the
// installed files carry no extension and their own letter case
// (MZDY/EXE/Gorvax). This is the one place that turns such a name into the
// file in a program folder; every lookup or start of a suite program goes
// through it.

#include <string>
#include <string_view>

namespace pel::base {

// The installed file name of a documented program name: the name without a
// trailing ".exe" (any case). Empty when the name is not a plain file name
// (a folder part, "." or "..", a blank name), so that a name taken from a
// command never reaches outside its folder.
[[nodiscard]] std::string InstalledProgramName(std::string_view documented_name);

// The path of the program in the folder (ending with '/'): the installed
// name as the folder spells it (letters compared without case), else the
// installed name as it stands. Empty when the name is refused as above.
[[nodiscard]] std::string InstalledProgramPath(const std::string& folder, std::string_view documented_name);

// Whether the program is installed in the folder as a regular file.
[[nodiscard]] bool InstalledProgramExists(const std::string& folder, std::string_view documented_name);

}  // namespace pel::base
