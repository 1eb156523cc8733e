#pragma once
// The message box "Kovra info :" over a given window rather than over
// whichever window happens to be active: a dialog's own message stays on
// that dialog.

#include <string>

namespace pel::core {

// Owned by `window`, or by the window that holds it when it is a control
// (none: the application's active window, or no owner at all before the
// application's first window exists). Always true.
bool ShowInfoBoxOwned(const std::string& text, const void* window, char kind);

}  // namespace pel::core
