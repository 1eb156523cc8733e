#pragma once
// A form whose minimising takes the whole application down with it, as the
// suite's users expect of its viewer and mail windows: one taskbar click
// hides every window of the program, and bringing any of them back brings
// back the ones that went down together.

class QWidget;

namespace ui {

// From now on, minimising the form minimises every visible top-level window
// of the application; restoring the form (or any window minimised with it)
// restores them all, as far as the window system lets a program do that.
// Calling it again for the same form changes nothing.
void MinimiseApplicationWith(QWidget* form);

}  // namespace ui
