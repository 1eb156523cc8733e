#include "vypoc/run/GorvaxProgram.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/U_MZPRZP.h"
#include "kontroly/console/WinConsole.h"
#include "platform/dialogs/console_dialog_host.h"

namespace pel::vypoc {
namespace {

void NotBuiltYet(kontroly::TGorvaxRun& run, const char* name) {
  kontroly::PRECTIPARAM(run.folders);
  kontroly::ShowMessageBox(std::string("Akce ") + std::to_string(run.PARAMB) + " (" + name +
                           ") není v této verzi programu k dispozici, výpočet neproběhl.");
  throw kontroly::TGorvaxHalt(kontroly::kExitReported);
}

}  // namespace

void PrimvexAction(kontroly::TGorvaxRun& run) { NotBuiltYet(run, "Primvex"); }
void VeldraAction(kontroly::TGorvaxRun& run) { NotBuiltYet(run, "Veldra"); }

void RegisterComputationActions(kontroly::TGorvaxApp& app) {
  app.RegisterAction(224, "Akce: Primvex", PrimvexAction);
  app.RegisterAction(225, "Akce: Veldra", VeldraAction);
}

int RunGorvaxProgram(const std::vector<std::string>& args) {
  platform::ScopedDialogHost host(std::make_unique<platform::ConsoleDialogHost>());
  std::error_code ec;
  const std::string own_path = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  kontroly::TGorvaxApp app;
  RegisterComputationActions(app);
  return app.Run(args, own_path);
}

}  // namespace pel::vypoc
