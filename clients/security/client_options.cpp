#include "clients/security/client_options.h"

#include <cstdlib>
#include <vector>

#include "core/ini/ini_file.h"

namespace pel::clients::security {
namespace {

constexpr const char* kSection = "Volby";

}  // namespace

bool ClientOptions::HasCommercialCertificate() const {
  std::error_code ec;
  return !commercial_cert_file.empty() && std::filesystem::is_regular_file(commercial_cert_file, ec);
}

std::filesystem::path ClientPrivateFolder(const std::string& client) {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg && *xdg) return std::filesystem::path(xdg) / "kovra" / client;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/") / ".local" / "state" / "kovra" / client;
}

std::filesystem::path ClientOptionsFile(const SettingsFolders& folders) { return folders.set_dir / "Zabezpeceni.INI"; }

SecretBox MakeSecretBox(const ClientOptions& options) {
  return SecretBox(options.secret_key_file.empty() ? DefaultSecretKeyFile() : options.secret_key_file);
}

bool ReadClientOptions(const SettingsFolders& folders, const std::string& client, SecretBox* override_box,
                       ClientOptions& options, std::string* error) {
  options = ClientOptions{};
  const std::string file = ClientOptionsFile(folders).string();
  core::IniFile ini;
  if (!ini.LoadIntact(file, error)) return false;
  options.secret_key_file = ini.ReadString(kSection, "SecretKeyFile");
  options.cms_library = ini.ReadString(kSection, "CmsLibrary");
  options.outside_signer = ini.ReadString(kSection, "OutsideSigner");
  options.commercial_cert_file = ini.ReadString(kSection, "CommercialCertFile");
  options.endpoints.production = ini.ReadString(kSection, "PortalProduction");
  options.endpoints.test = ini.ReadString(kSection, "PortalTest");
  options.mpsv_host = ini.ReadString(kSection, "MpsvHost");
  options.portal_ca_file = ini.ReadString(kSection, "PortalCaFile");
  const std::string private_folder = ini.ReadString(kSection, "PrivateFolder");
  options.private_folder = private_folder.empty() ? ClientPrivateFolder(client) : std::filesystem::path(private_folder);
  SecretBox own_box = MakeSecretBox(options);
  SecretBox& secrets = override_box ? *override_box : own_box;
  bool rewrite = false;
  std::vector<std::pair<const char*, std::string*>> protected_values = {
      {"StorePassword", &options.store_password}, {"CommercialCertPassword", &options.commercial_cert_password}};
  for (std::size_t i = 0; i < kMpsvKeyNames.size(); ++i) protected_values.emplace_back(kMpsvKeyNames[i], &options.mpsv_keys[i]);
  for (auto [key, target] : protected_values) {
    if (!ini.ValueExists(kSection, key)) continue;
    const std::string stored = ini.ReadString(kSection, key);
    std::optional<std::string> plain = secrets.Reveal(stored, key, error);
    if (!plain) return false;
    *target = *plain;
    if (!stored.empty() && !SecretBox::IsProtected(stored)) {
      std::optional<std::string> sealed = secrets.Protect(*plain, key, error);
      if (!sealed) return false;
      ini.WriteString(kSection, key, *sealed);
      rewrite = true;
    }
  }
  return !rewrite || ini.SaveAtomically(file, error);
}

bool WriteClientOptions(const SettingsFolders& folders, SecretBox& secrets, const ClientOptions& options,
                        std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folders.set_dir, ec);
  const std::string file = ClientOptionsFile(folders).string();
  core::IniFile ini;
  if (!ini.LoadIntact(file, error)) return false;
  ini.WriteString(kSection, "SecretKeyFile", options.secret_key_file.string());
  ini.WriteString(kSection, "CmsLibrary", options.cms_library);
  ini.WriteString(kSection, "OutsideSigner", options.outside_signer);
  ini.WriteString(kSection, "CommercialCertFile", options.commercial_cert_file);
  ini.WriteString(kSection, "PortalProduction", options.endpoints.production);
  ini.WriteString(kSection, "PortalTest", options.endpoints.test);
  ini.WriteString(kSection, "PrivateFolder", options.private_folder.string());
  ini.WriteString(kSection, "MpsvHost", options.mpsv_host);
  ini.WriteString(kSection, "PortalCaFile", options.portal_ca_file);
  std::vector<std::pair<const char*, const std::string*>> protected_values = {
      {"StorePassword", &options.store_password}, {"CommercialCertPassword", &options.commercial_cert_password}};
  for (std::size_t i = 0; i < kMpsvKeyNames.size(); ++i) protected_values.emplace_back(kMpsvKeyNames[i], &options.mpsv_keys[i]);
  for (auto [key, value] : protected_values) {
    std::optional<std::string> sealed = secrets.Protect(*value, key, error);
    if (!sealed) return false;
    ini.WriteString(kSection, key, *sealed);
  }
  return ini.SaveAtomically(file, error);
}

}  // namespace pel::clients::security
