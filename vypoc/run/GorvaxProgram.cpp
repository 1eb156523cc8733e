/*
 * Puts the console program together: a dialog host is installed first, actions 223, 224 and 225
 * are registered, and the application then runs with the arguments and its own path. Action 223
 * gets ZakonneHodnoty as a callback, so its checks receive their limits from here.
 */
#include "vypoc/run/GorvaxProgram.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "kontroly/checks/MonthInputChecks.h"
#include "kontroly/console/GorvaxApp.h"
#include "platform/dialogs/console_dialog_host.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/run/MonthComputation.h"
#include "vypoc/run/PreProcessing.h"

namespace pel::vypoc {

namespace {

// The checks take the statutory values of the processed year from the
// computation's tables.
void ZakonneHodnoty(kontroly::TKontrolaBehu& beh) {
  const TZpracObdobi obdobi{beh.rok, beh.mes};
  beh.MAXHODDOHODY = MAXHODDOHODY(obdobi);
  // The lambda keeps its own copy of obdobi, because beh lives on after this function's local is
  // gone.
  beh.ZAKMINMZDAHOD = [obdobi](std::uint8_t duchodce) { return ZAKMINMZDAHOD(obdobi, duchodce); };
}

}  // namespace

void RegisterComputationActions(kontroly::TGorvaxApp& app) {
  app.RegisterAction(223, "Akce: Oskval", [](kontroly::TGorvaxRun& run) { kontroly::OskvalAction(run, ZakonneHodnoty); });
  app.RegisterAction(224, "Akce: Primvex", PrimvexAction);
  app.RegisterAction(225, "Akce: Veldra", VeldraAction);
}

int RunGorvaxProgram(const std::vector<std::string>& args) {
  platform::ScopedDialogHost host(std::make_unique<platform::ConsoleDialogHost>());
  std::error_code ec;
  // With ec passed, a failed lookup gives an empty path instead of an exception.
  const std::string own_path = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  kontroly::TGorvaxApp app;
  RegisterComputationActions(app);
  return app.Run(args, own_path);
}

}  // namespace pel::vypoc
