#pragma once
// The desktop's default web browser, as its settings name it (the handler of
// text/html or of http links in mimeapps.list, looked up among the desktop
// entries of the XDG data folders), and programs found on the PATH.

#include <string>

namespace platform {

// The program of the desktop's default browser (the first word of its
// desktop entry's Exec line, field codes left out); empty when the desktop
// names none or its entry is not found.
[[nodiscard]] std::string default_browser_program();
// The full path of an executable found on PATH (or the name itself when it
// contains a '/' and is executable); empty when none.
[[nodiscard]] std::string find_program(const std::string& name);

}  // namespace platform
