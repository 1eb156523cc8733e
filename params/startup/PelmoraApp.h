#pragma once
// The application object of the payroll program: installs the dialog host,
// runs the start unit (roots, the start code, the refusal of a run without
// arguments), loads the data-field definitions and runs the main block. The
// program's main() builds it and returns what Run gives.
//
// The window side comes in as a factory of its dialog host (which also sets
// up the window system), so this layer never sees Qt. With the environment
// variable PEL_DIALOG_HOST=console the program talks on the console instead:
// no window is opened and every question takes its default answer, which is
// how scripts and tests run it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "params/startup/PelmoraStart.h"

namespace platform {
class DialogHost;
class ScopedDialogHost;
}  // namespace platform

namespace pel::params {

// The program-wide formats and the installation's settings files (cipher
// keys, map hosts) and the folder of the imported code tables; after the
// start parameters are in place.
void InitProgramWideSettings();

class TPelmoraApp {
 public:
  using DialogHostFactory = std::function<std::unique_ptr<platform::DialogHost>()>;

  // args: the command line as main() got it (argument 0 the program).
  TPelmoraApp(std::vector<std::string> args, DialogHostFactory window_host);
  TPelmoraApp(int argc, char** argv, DialogHostFactory window_host);
  ~TPelmoraApp();
  TPelmoraApp(const TPelmoraApp&) = delete;
  TPelmoraApp& operator=(const TPelmoraApp&) = delete;

  // Replaces the services of the main block (defaults otherwise).
  void SetServices(TPelmoraStartServices services) { services_ = std::move(services); }

  // The program's exit code: 0 when the start ran to its end, 1 after a
  // refusal, 2 after an error (PelmoraExit).
  [[nodiscard]] int Run();

 private:
  std::vector<std::string> args_;
  DialogHostFactory window_host_;
  TPelmoraStartServices services_;
  std::unique_ptr<platform::ScopedDialogHost> host_guard_;
};

// True when PEL_DIALOG_HOST asks for the console host.
[[nodiscard]] bool ConsoleDialogHostRequested();

}  // namespace pel::params
