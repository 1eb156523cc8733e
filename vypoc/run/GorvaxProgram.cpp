#include "vypoc/run/GorvaxProgram.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "kontroly/console/GorvaxApp.h"
#include "platform/dialogs/console_dialog_host.h"
#include "vypoc/run/U_MZVYP.h"
#include "vypoc/run/U_PRIMVEX.h"

namespace pel::vypoc {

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
