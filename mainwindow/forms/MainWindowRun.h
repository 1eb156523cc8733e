#pragma once
// The payroll's main window as the start-up runs it: after the day counts
// the window system, the main window, the notes window and the message
// loop. With the console dialog host (scripts, tests) the window is built
// offscreen, its state is written to standard output and the run ends
// without a message loop.

#include <functional>

namespace pel::params {
struct TPelmoraStartServices;
}
namespace pel::base {
class AppContext;
}

namespace pel::mainwindow {

// The main window works in the context it is handed. True when the program
// ran to its end.
bool RunMainWindow(base::AppContext& context, const std::function<void(const char*)>& set_step);

// Puts the period's preparation (PripRestrukturaPlusObnovyIndexu) and
// RunMainWindow over the context into the start services, and the
// preparation into the follow-up of a January restore. The context must
// outlive the start services' run.
void InstallMainWindow(params::TPelmoraStartServices& services, base::AppContext& context);

}  // namespace pel::mainwindow
