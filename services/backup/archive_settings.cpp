#include "services/backup/archive_settings.h"

#include <stdexcept>

#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"

namespace pel::services {
namespace {

ArchiveSettings defaults() {
  return {"Plumb*Vestra*Kolo", "Brisk*Tole*Haft", "TimberQuay4Fox", "ZVXPrivetLinden",
          "MeadowFinchQuill", "ZVXPrivetLinden"};
}

struct State {
  ArchiveSettings values = defaults();
  bool file_read = false;  // the installation's file was looked at
};

State& state() {
  static State s;
  return s;
}

ArchiveSettings& settings() { return state().values; }

}  // namespace

const ArchiveSettings& GetArchiveSettings() {
  // The first use reads the installation's settings, so that every program
  // of the suite takes the same values without a start-up step of its own.
  if (!state().file_read) {
    state().file_read = true;
    try {
      (void)LoadArchiveSettings(params::StartParams().GetGlobalWinDir() + "ARCHIV.INI");
    } catch (const std::exception&) {
      // No start parameters (a tool without a company): the built-in values.
    }
  }
  return settings();
}
void SetArchiveSettings(ArchiveSettings s) {
  state().file_read = true;
  settings() = std::move(s);
}
void ResetArchiveSettings() { state() = State{}; }

bool LoadArchiveSettings(const std::string& path) {
  core::IniFile ini;
  state().file_read = true;
  if (!ini.Load(path)) return false;
  ArchiveSettings s = settings();
  const auto read = [&](const char* key, std::string& target) {
    if (!ini.ValueExists("Archive", key)) return true;
    const std::string value = core::TrimSpaces(ini.ReadString("Archive", key));
    if (value.empty()) return false;
    target = value;
    return true;
  };
  if (!read("PeriodPassword", s.period_password) || !read("AlternatePassword", s.alternate_password) ||
      !read("IsirBasePassword", s.isir_base_password) || !read("IsirUpdatePassword", s.isir_update_password) ||
      !read("NetSettingsKey", s.net_settings_key) || !read("PrivateDataPassword", s.private_data_password))
    return false;
  settings() = std::move(s);
  return true;
}

}  // namespace pel::services
