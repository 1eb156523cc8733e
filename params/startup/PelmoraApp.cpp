#include "params/startup/PelmoraApp.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/app/map_links.h"
#include "core/app/program_settings.h"
#include "core/archive/digests.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "platform/dialogs/console_dialog_host.h"
#include "platform/dialogs/dialog_host.h"
#include "records/builtin/code_table_import.h"
#include "records/dfd/DFDFiles.h"

namespace pel::params {

namespace {

// The folder the running program lies in (its definition files beside it).
std::filesystem::path OwnFolder(const std::vector<std::string>& args) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec && !args.empty()) self = std::filesystem::absolute(args[0], ec);
  return self.parent_path();
}

}  // namespace

void InitProgramWideSettings() {
  const base::TParamSpust_obj& sp = base::StartParams();
  core::InitProgramFormats();
  // The installation's own settings; without them the built-in values stay,
  // which only the cipher keys and the map hosts depend on.
  (void)core::LoadCipherSettings(sp.GetGlobalWinDir() + "CIPHER.INI");
  (void)core::LoadMapLinkSettings(sp.GetGlobalWinDir() + "LINKS.INI");
  (void)core::LoadServiceAccessSettings(sp.GetGlobalWinDir() + "SERVICE.INI");
  // The client companies that single behaviours are switched for; none
  // without the file.
  (void)LoadClientIdLists(sp.GetGlobalWinDir() + kClientListsFile);
  // The logos their payslips carry, from the same file.
  (void)LoadClientLogos(sp.GetGlobalWinDir() + kClientListsFile);
  records::SetCodeTableFolder(sp.GetGlobalTabDir());
}

bool ConsoleDialogHostRequested() {
  const char* value = std::getenv("PEL_DIALOG_HOST");
  return value != nullptr && std::string_view(value) == "console";
}

TPelmoraApp::TPelmoraApp(std::vector<std::string> args, DialogHostFactory window_host)
    : args_(std::move(args)), window_host_(std::move(window_host)) {}

TPelmoraApp::TPelmoraApp(int argc, char** argv, DialogHostFactory window_host)
    : TPelmoraApp(std::vector<std::string>(argv, argv + argc), std::move(window_host)) {}

TPelmoraApp::~TPelmoraApp() {
  // The host goes before whatever window system its factory set up.
  host_guard_.reset();
}

int TPelmoraApp::Run() {
  std::unique_ptr<platform::DialogHost> host;
  if (!ConsoleDialogHostRequested() && window_host_) host = window_host_();
  if (!host) host = std::make_unique<platform::ConsoleDialogHost>();
  host_guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));

  try {
    if (!base::InitStartUnit(args_)) return static_cast<int>(PelmoraExit::Refused);
    records::InitDfdFiles(base::StartParams().GetGlobalWinDir(), OwnFolder(args_));
    InitProgramWideSettings();
  } catch (const std::exception& e) {
    core::InformOk("Chyba", std::string("Pelmora - ") + step_text::kInit + " " + e.what());
    return static_cast<int>(PelmoraExit::Failed);
  }
  return static_cast<int>(RunPelmoraMainBlock(services_));
}

}  // namespace pel::params
