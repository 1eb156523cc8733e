#include "services/backup/archive_settings.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::services {
namespace {

ArchiveSettings defaults() {
  return {"Plumb*Vestra*Kolo", "Brisk*Tole*Haft", "TimberQuay4Fox", "ZVXPrivetLinden",
          "MeadowFinchQuill", "ZVXPrivetLinden"};
}

struct ArchiveSettingsState {
  ArchiveSettings values = defaults();
  bool file_read = false;  // the installation's file was looked at
};

ArchiveSettingsState& archiveSettingsState() {
  return params::CurrentAppContext().LayerState<ArchiveSettingsState>();
}

ArchiveSettings& archiveSettingsSettings() { return archiveSettingsState().values; }

// The built-in passwords are what every older backup was written under: a
// restore under the office's own password tries the built-in one it
// replaced.
void offer_builtin_passwords_to_restores() {
  const ArchiveSettings builtin = defaults();
  const ArchiveSettings& now = archiveSettingsState().values;
  std::map<std::string, std::vector<std::string>> earlier;
  if (now.period_password != builtin.period_password)
    earlier[now.period_password].push_back(builtin.period_password);
  if (now.alternate_password != builtin.alternate_password)
    earlier[now.alternate_password].push_back(builtin.alternate_password);
  core::SetEarlierArchivePasswords(std::move(earlier));
}

std::string settings_path() { return params::StartParams().GetGlobalWinDir() + "ARCHIV.INI"; }

bool usable_password(const std::string& p) {
  const std::size_t length = core::utf8_length(p);
  return length >= 1 && length <= 30 && core::TrimSpaces(p) == p;
}

}  // namespace

const ArchiveSettings& GetArchiveSettings() {
  // The first use reads the installation's archiveSettingsSettings, so that every program
  // of the suite takes the same values without a start-up step of its own.
  if (!archiveSettingsState().file_read) {
    archiveSettingsState().file_read = true;
    try {
      (void)LoadArchiveSettings(settings_path());
    } catch (const std::exception&) {
      // No start parameters (a tool without a company): the built-in values.
    }
  }
  return archiveSettingsSettings();
}
void SetArchiveSettings(ArchiveSettings s) {
  archiveSettingsState().file_read = true;
  archiveSettingsSettings() = std::move(s);
  offer_builtin_passwords_to_restores();
}
void ResetArchiveSettings() {
  archiveSettingsState() = ArchiveSettingsState{};
  offer_builtin_passwords_to_restores();
}

bool LoadArchiveSettings(const std::string& path) {
  core::IniFile ini;
  archiveSettingsState().file_read = true;
  if (!ini.Load(path)) return false;
  ArchiveSettings s = archiveSettingsSettings();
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
  archiveSettingsSettings() = std::move(s);
  offer_builtin_passwords_to_restores();
  return true;
}

bool SaveArchivePasswords(const std::string& path, const std::string& period_password,
                          const std::string& alternate_password, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (!usable_password(period_password) || !usable_password(alternate_password))
    return fail("Heslo záloh musí mít 1 až 30 znaků a nesmí začínat ani končit mezerou.");
  core::IniFile ini;
  std::string why;
  if (!ini.LoadIntact(path, &why)) return fail(why);
  ini.WriteString("Archive", "PeriodPassword", period_password);
  ini.WriteString("Archive", "AlternatePassword", alternate_password);
  if (!ini.SaveAtomically(path, &why)) return fail(why);
  ArchiveSettings s = GetArchiveSettings();
  s.period_password = period_password;
  s.alternate_password = alternate_password;
  archiveSettingsSettings() = std::move(s);
  offer_builtin_passwords_to_restores();
  return true;
}

bool SaveArchivePasswords(const std::string& period_password, const std::string& alternate_password,
                          std::string* error) {
  return SaveArchivePasswords(settings_path(), period_password, alternate_password, error);
}

bool ArchivePasswordsAreOwn() {
  const ArchiveSettings& now = GetArchiveSettings();
  const ArchiveSettings builtin = defaults();
  return now.period_password != builtin.period_password || now.alternate_password != builtin.alternate_password;
}

}  // namespace pel::services
