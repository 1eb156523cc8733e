// Kovra: finds its suite, builds the launcher window and runs it.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "launcher/forms/F_App.h"
#include "base/start/StartContext.h"
#include "params/startup/PelmoraApp.h"
#include "platform/dialogs/console_dialog_host.h"
#include "platform/dialogs/dialog_host.h"
#include "services/windows/DownloadWindows.h"
#include "ui/app/window_system.h"
#include "ui/dialogs/qt_dialog_host.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::PrepareWindowSystem(app);
  std::unique_ptr<platform::DialogHost> host;
  if (pel::params::ConsoleDialogHostRequested())
    host = std::make_unique<platform::ConsoleDialogHost>();
  else
    host = std::make_unique<ui::QtDialogHost>();
  const platform::ScopedDialogHost scoped(std::move(host));
  (void)pel::base::NaplnGlobProgRootPath();
  pel::launcher::TF_Application window({.program_path = {}, .args = std::vector<std::string>(argv + 1, argv + argc)});
  if (!window.StartedOk()) return 1;
  pel::services::InstallDownloadWindows(&window);
  window.show();
  return QApplication::exec();
}
