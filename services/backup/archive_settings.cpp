#include "services/backup/archive_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "core/archive/sealed_box.h"
#include "core/archive/zip_helpers.h"
#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::services {
namespace {

// No period backup password of its own: the installation makes it at
// setup. The second password stays the one the maker opens the anonymised
// copies with.
ArchiveSettings defaults() {
  return {"", "Brisk*Tole*Haft", "TimberQuay4Fox", "ZVXPrivetLinden", "MeadowFinchQuill", "ZVXPrivetLinden"};
}

// What every installation's period backups were written under before each
// made its own; only ever tried to read them.
constexpr const char* kFormerPeriodPassword = "Plumb*Vestra*Kolo";

bool shared_password(const std::string& p) { return p == kFormerPeriodPassword; }

struct ArchiveSettingsState {
  ArchiveSettings values = defaults();
  bool file_read = false;  // the installation's file was looked at
};

ArchiveSettingsState& archiveSettingsState() { return base::CurrentAppContext().LayerState<ArchiveSettingsState>(); }

ArchiveSettings& archiveSettingsSettings() { return archiveSettingsState().values; }

// The built-in passwords are what every older backup was written under: a
// restore under the office's own password tries the built-in one it
// replaced.
void offer_builtin_passwords_to_restores() {
  const ArchiveSettings& now = archiveSettingsState().values;
  const ArchiveSettings builtin = defaults();
  std::map<std::string, std::vector<std::string>> earlier;
  earlier[now.period_password].push_back(kFormerPeriodPassword);
  if (now.alternate_password != builtin.alternate_password)
    earlier[now.alternate_password].push_back(builtin.alternate_password);
  core::SetEarlierArchivePasswords(std::move(earlier));
}

std::string settings_path() { return ArchiveSettingsPath(); }

// A secret of printable characters that the restore's password question
// takes (at most 30) and an INI value keeps as it is.
std::string random_secret(std::size_t length) {
  static constexpr char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  const std::string bytes = core::SecureRandomBytes(length);
  std::string out;
  for (const char b : bytes) out += kLetters[static_cast<unsigned char>(b) % (sizeof(kLetters) - 1)];
  return out;
}

// The file made (empty) when missing and left to its owner only, before
// its content is written: the atomic write keeps that mode.
bool owner_only(const std::string& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 || ::fchmod(fd, 0600) != 0) {
    if (fd >= 0) ::close(fd);
    if (error != nullptr) *error = "Soubor " + path + " nelze vytvořit ani nastavit jen pro vlastníka.";
    return false;
  }
  ::close(fd);
  return true;
}

bool set_secrets(const std::string& path, const std::string& section,
                 const std::vector<std::pair<std::string, std::size_t>>& keys, std::string* error) {
  core::IniFile ini;
  std::string why;
  if (!ini.LoadIntact(path, &why)) {
    if (error != nullptr) *error = "Soubor " + path + " nelze přečíst celý: " + why;
    return false;
  }
  if (!owner_only(path, error)) return false;
  bool changed = false;
  for (const auto& [key, length] : keys) {
    const std::string now = core::TrimSpaces(ini.ReadString(section, key));
    if (!now.empty() && !shared_password(now)) continue;
    ini.WriteString(section, key, random_secret(length));
    changed = true;
  }
  if (changed && !ini.SaveAtomically(path, &why)) {
    if (error != nullptr) *error = "Soubor " + path + " nelze zapsat: " + why;
    return false;
  }
  return true;
}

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
  if (!ini.Load(path)) {
    offer_builtin_passwords_to_restores();
    return false;
  }
  ArchiveSettings s = archiveSettingsSettings();
  const auto read = [&](const char* key, std::string& target) {
    if (!ini.ValueExists("Archive", key)) return true;
    const std::string value = core::TrimSpaces(ini.ReadString("Archive", key));
    if (value.empty()) return false;
    // The period password every installation shared is none of this one's.
    target = &target == &s.period_password && shared_password(value) ? std::string() : value;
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

bool ArchivePasswordsAreOwn() { return !GetArchiveSettings().period_password.empty(); }

std::string ArchiveSettingsPath() { return base::StartParams().GetGlobalWinDir() + "ARCHIV.INI"; }

bool MakeInstallationSecrets(const std::string& shared_folder, std::string* error) {
  return set_secrets(shared_folder + "ARCHIV.INI", "Archive", {{"PeriodPassword", 24}}, error) &&
         set_secrets(shared_folder + "CIPHER.INI", "Cipher", {{"KeyFileKey", 32}}, error);
}

}  // namespace pel::services
