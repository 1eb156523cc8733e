/*
 * Fills ClientOptions from the options file once it is settled whether that file may be believed.
 * LoadOptionsFile judges the file and parses it; ReadClientOptions then copies the values, builds
 * the secret box, opens the protected values and seals those that stood in plain text. The order
 * matters: the key file's name must be read before the box is made, and the box must exist before
 * a password can be opened.
 */
#include "clients/security/client_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "core/ini/ini_file.h"
#include "platform/files/installation_file.h"
#include "platform/files/shared_file.h"

namespace pel::clients::security {
namespace {

constexpr const char* kSection = "Volby";

// The keys that name code the clients load or run, whom they trust, or where
// their secrets go: believed only from a file of the installation.
constexpr std::array<const char*, 8> kInstallationKeys = {"CmsLibrary",       "OutsideSigner", "TrustFile",
                                                          "PortalProduction", "PortalTest",    "MpsvHost",
                                                          "PrivateFolder",    "SecretKeyFile"};

// Returns false so that a caller can set the reason and fail in one statement; a null error drops
// the reason.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Loads the options file as it was opened; false, with the reason, when it
// cannot be read, is no text, or names code or trust but another account
// could have written it.
bool LoadOptionsFile(const std::string& file, core::IniFile& ini, platform::InstallationFileRead& read,
                     std::string* error) {
  using platform::InstallationFileState;
  read = platform::read_installation_file(platform::resolve_path_case(file));
  // A missing file is a success with an empty ini, which leaves the options at their defaults.
  if (read.state == InstallationFileState::Missing) return true;
  if (read.state == InstallationFileState::Unreadable) return Fail(error, "soubor " + file + " nelze číst");
  if (read.state == InstallationFileState::NotAPlainFile)
    return Fail(error, "Soubor " + file + " není obyčejný soubor - volby zabezpečení z něj nelze převzít.");
  if (read.bytes.find('\0') != std::string::npos)
    return Fail(error, "soubor " + file + " je poškozen (není to text)");
  ini.LoadFromBytes(read.bytes);
  // The states left after this line are a foreign owner or a file other accounts may write. Such a
  // file is accepted if none of the installation keys has a value: one with just StorePassword
  // passes, one naming MpsvHost is refused.
  if (read.state == InstallationFileState::Trusted) return true;
  bool names_code = false;
  for (const char* key : kInstallationKeys) names_code = names_code || !ini.ReadString(kSection, key).empty();
  if (!names_code) return true;
  // Emptied so that the caller holds no values from a refused file.
  ini.Clear();
  const char* why = read.state == InstallationFileState::ForeignOwner
                        ? " nepatří účtu, který program nainstaloval"
                        : " smí přepsat i jiný účet než jeho vlastník";
  return Fail(error, "Soubor " + file + why +
                         " - knihovnu, podpisový program, důvěryhodné certifikáty ani adresy portálu z něj nelze"
                         " převzít. Opravte vlastníka a práva souboru (zápis jen vlastník).");
}

}  // namespace

// Tests that the file is there, not that it opens or that the password fits. A failed check of the
// path counts as no file.
bool ClientOptions::HasCommercialCertificate() const {
  std::error_code ec;
  return !commercial_cert_file.empty() && std::filesystem::is_regular_file(commercial_cert_file, ec);
}

// An empty variable counts as unset. With HOME=/home/u and client X the fallback is
// /home/u/.local/state/kovra/X.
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
  // Starts from the defaults, so no value from an earlier read survives, even when this one fails.
  options = ClientOptions{};
  const std::string file = ClientOptionsFile(folders).string();
  core::IniFile ini;
  platform::InstallationFileRead read;
  if (!LoadOptionsFile(file, ini, read, error)) return false;
  options.secret_key_file = ini.ReadString(kSection, "SecretKeyFile");
  options.cms_library = ini.ReadString(kSection, "CmsLibrary");
  options.outside_signer = ini.ReadString(kSection, "OutsideSigner");
  options.commercial_cert_file = ini.ReadString(kSection, "CommercialCertFile");
  options.endpoints.production = ini.ReadString(kSection, "PortalProduction");
  options.endpoints.test = ini.ReadString(kSection, "PortalTest");
  options.mpsv_host = ini.ReadString(kSection, "MpsvHost");
  options.trust_file = ini.ReadString(kSection, "TrustFile");
  const std::string private_folder = ini.ReadString(kSection, "PrivateFolder");
  options.private_folder = private_folder.empty() ? ClientPrivateFolder(client) : std::filesystem::path(private_folder);
  // Needs options.secret_key_file, read above. It is built even when the caller brings a box, but
  // is then not used.
  SecretBox own_box = MakeSecretBox(options);
  SecretBox& secrets = override_box ? *override_box : own_box;
  bool rewrite = false;
  std::vector<std::pair<const char*, std::string*>> protected_values = {
      {"StorePassword", &options.store_password}, {"CommercialCertPassword", &options.commercial_cert_password}};
  // The names and the fields share one index: i = 3 ties "MpsvKeyProdA" to mpsv_keys[3], the first
  // production key.
  for (std::size_t i = 0; i < kMpsvKeyNames.size(); ++i) protected_values.emplace_back(kMpsvKeyNames[i], &options.mpsv_keys[i]);
  for (auto [key, target] : protected_values) {
    // An absent key keeps the default, which matters for the store password. A key that is there
    // but empty does not: its value replaces the default.
    if (!ini.ValueExists(kSection, key)) continue;
    const std::string stored = ini.ReadString(kSection, key);
    std::optional<std::string> plain = secrets.Reveal(stored, key, error);
    // One value that does not open fails the whole read, whereas ClientSettingsFiles merely warns
    // and carries on.
    if (!plain) return false;
    *target = *plain;
    // A plain value is used as it is and sealed in the ini in memory; the file itself changes in
    // the single save at the end.
    if (!stored.empty() && !SecretBox::IsProtected(stored)) {
      std::optional<std::string> sealed = secrets.Protect(*plain, key, error);
      if (!sealed) return false;
      ini.WriteString(kSection, key, *sealed);
      rewrite = true;
    }
  }
  // Only the file's owner seals its plain values: a copy written by a clerk
  // would no longer be the installation's.
  return !rewrite || read.owner != ::geteuid() || ini.SaveAtomically(file, error);
}

}  // namespace pel::clients::security
