// Halvex: the work is the installation helper library's; the window system is
// made for its dialogs unless PEL_DIALOG_HOST=console asks for the console.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "params/startup/PelmoraApp.h"
#include "platform/dialogs/console_dialog_host.h"
#include "platform/dialogs/dialog_host.h"
#include "programs/Halvex/windows/new_company_windows.h"
#include "tools/halvex/halvex.h"
#include "ui/app/window_system.h"
#include "ui/dialogs/qt_dialog_host.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  if (args.size() < 3) return 0;
  std::unique_ptr<QApplication> window_system;
  std::unique_ptr<platform::DialogHost> host;
  if (pel::params::ConsoleDialogHostRequested()) {
    host = std::make_unique<platform::ConsoleDialogHost>();
  } else {
    window_system = std::make_unique<QApplication>(argc, argv);
    ui::PrepareWindowSystem(*window_system);
    host = std::make_unique<ui::QtDialogHost>();
  }
  const platform::ScopedDialogHost scoped(std::move(host));
  // The suite the program is installed in, with its drives.ini.
  if (!pel::base::NaplnGlobProgRootPath()) return 2;
  pel::halvex::HalvexEnvironment env;
  // Without the window system the dialog host asks the questions of N.
  pel::halvex::QtNewCompanyDialogs windows;
  if (window_system) env.new_company_dialogs = &windows;
  env.own_suite_root = pel::base::GlobalRoots().program_root;
  return pel::halvex::RunHalvex(args, env);
}
