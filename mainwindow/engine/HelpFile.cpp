/*
 * Works out where the company's help file lies and keeps the path of the help file in use.
 * CompanyHelpFile checks the disk afresh at each call, while ApplicationHelpFile gives a reference
 * to text held in the current application context. Nothing here copies the first into the second,
 * so that text is empty until a caller assigns it.
 */
#include "mainwindow/engine/HelpFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "platform/state/process_state.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::mainwindow {

std::string CompanyHelpFile() {
  std::string folder = params::CompanyParams().ItemText("VP014");
  std::replace(folder.begin(), folder.end(), '\\', '/');
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::error_code ec;
  // Taking the error code keeps a failing check from throwing; such a folder counts as missing and
  // the fallback is used.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    folder = start ? start->GetGlobalWinDir() : std::string();
  }
  return folder + "Kovradesk.chm";
}

namespace {
std::string& HelpFileState() {
  struct TSlot {
    std::string value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}
[[maybe_unused]] const bool kHelpFileRegistered = platform::register_process_state(
    "the program's help file", [] { HelpFileState().clear(); }, [] { return HelpFileState().empty(); });
}  // namespace

std::string& ApplicationHelpFile() { return HelpFileState(); }

}  // namespace pel::mainwindow
