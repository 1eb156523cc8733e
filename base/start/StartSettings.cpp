/*
 * Holds the plain start-up settings in one file-local object that the free functions read and
 * write. The getters for roots and command line return references into it, so a later setter or
 * reset changes what such a reference shows.
 */
#include "base/start/StartSettings.h"

#include <utility>

#include "platform/state/process_state.h"

namespace pel::base {

namespace {

struct StartSettingsData {
  SuiteRoots roots;
  std::vector<std::string> command_line;
  int file_creation_delay = 1;
  bool metafile_scaling = true;
};

StartSettingsData g_settings;

}  // namespace

const SuiteRoots& GlobalRoots() { return g_settings.roots; }
void SetGlobalRoots(SuiteRoots roots) { g_settings.roots = std::move(roots); }

void SetCommandLine(std::vector<std::string> args) { g_settings.command_line = std::move(args); }
const std::vector<std::string>& CommandLine() { return g_settings.command_line; }

int FileCreationDelay() { return g_settings.file_creation_delay; }
// A negative delay is stored as 0: -5 becomes 0, while 20 stays 20.
void SetFileCreationDelay(int milliseconds) { g_settings.file_creation_delay = milliseconds < 0 ? 0 : milliseconds; }
void SetMetafileScalingCorrection(bool on) { g_settings.metafile_scaling = on; }

void ResetStartSettings() { g_settings = StartSettingsData{}; }

}  // namespace pel::base

namespace pel::base {
namespace {
[[maybe_unused]] const bool kStartSettingsStateRegistered = platform::register_process_state(
    "the start settings", [] { ResetStartSettings(); }, [] {
      // Compared with a freshly built object, so the default delay and switch are written only
      // once, in StartSettingsData.
      const StartSettingsData initial;
      return g_settings.roots.program_root.empty() && g_settings.roots.data_root.empty() &&
             g_settings.command_line.empty() && g_settings.file_creation_delay == initial.file_creation_delay &&
             g_settings.metafile_scaling == initial.metafile_scaling;
    });
}  // namespace
}  // namespace pel::base
