// Refresko: the work is the updater library's; the window system carries the
// update window and the dialogs unless PEL_DIALOG_HOST=console asks for the
// console (scripted runs, which then show no update window).
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "params/startup/PelmoraApp.h"
#include "platform/dialogs/console_dialog_host.h"
#include "platform/dialogs/dialog_host.h"
#include "tools/refresko/engine/U_Refresko.h"
#include "tools/refresko/window/U_UpdateForm.h"
#include "ui/app/window_system.h"
#include "ui/dialogs/qt_dialog_host.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  std::unique_ptr<QApplication> window_system;
  std::unique_ptr<platform::DialogHost> host;
  pel::refresko::UpdaterWindowHooks hooks;
  if (pel::params::ConsoleDialogHostRequested()) {
    host = std::make_unique<platform::ConsoleDialogHost>();
  } else {
    window_system = std::make_unique<QApplication>(argc, argv);
    ui::PrepareWindowSystem(*window_system);
    host = std::make_unique<ui::QtDialogHost>();
    hooks = pel::refresko::MakeUpdaterWindowHooks();
  }
  const platform::ScopedDialogHost scoped(std::move(host));
  return pel::refresko::RunRefresko(args, hooks);
}
