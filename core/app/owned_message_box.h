#pragma once
// The message box "Kovra info :" over a given window rather than over
// whichever window happens to be active: a dialog's own message stays on
// that dialog.

#include <string>

namespace pel::core {

// Owned by the window that holds `control` (a widget of the windowing
// toolkit; none: as ShowInfoBox). Always true.
bool ShowInfoBoxFor(const std::string& text, const void* control, char kind);
// Owned by `window` (none: the application's active window, or no owner at
// all before the application's first window exists). Always true.
bool ShowInfoBoxOwned(const std::string& text, const void* window, char kind);

}  // namespace pel::core
