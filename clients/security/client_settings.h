#pragma once
// The communication settings both clients share: SetForm.INI in the
// company's settings folder (every user of the company sees them), the
// per-user profile in QVXUsers.INI of the client's year folder, the older
// SetForm.dat read when the INI is missing, and the secure storage of
// certificate copies ("1S.dat", "2C.dat", "3K.dat").
//
// The passwords (of the three certificate files and of the proxy) are kept
// protected (SecretBox); a plain value an earlier version left is read and
// rewritten protected at once. A protected value this user cannot open (it
// was protected under another user's key) reads as empty and is written
// back as it was stored, so that nobody's save loses it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "clients/security/certificate.h"
#include "clients/security/secret_box.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::clients::security {

// One certificate group: encryption (C), commercial (K), signing (S).
struct CertGroup {
  std::string file;
  std::uint8_t location = 0;  // the certificate location index
  std::string valid_to;
  std::string password;  // in clear in memory only
  std::string info;      // the certificate line
  std::string serial;
  bool operator==(const CertGroup&) const = default;
};

struct ClientSettingsRecord {
  CertGroup c;  // encryption, the authority's certificate
  CertGroup k;  // the own commercial encryption certificate
  CertGroup s;  // signing
  std::string archive_dir;
  std::string cert_dir;
  std::string input_xml_dir;
  std::string output_xml_dir;
  std::string portal_url;
  std::string proxy_server;
  std::string proxy_port;
  std::string proxy_user;
  std::string proxy_password;  // in clear in memory only
  std::string variable_number;
  std::string portal_password_filler = "AAA";
  std::string ico;
  std::string email;
  std::string organisation;
  std::string common_profile = "N";
  std::string multi_profile = "N";
  std::string filter_page = "0";
  std::int32_t file_ident = 1;
  bool show_data_to_sign = false;  // the approval of the signature before each import signs
  std::uint8_t test_portal = 0;  // 1: the test portal; not stored in the files
  bool operator==(const ClientSettingsRecord&) const = default;
};

struct SettingsFolders {
  std::filesystem::path set_dir;    // SetForm.INI, SetForm.dat, the secure storage
  std::filesystem::path users_dir;  // QVXUsers.INI
  std::string default_archive;
  std::string default_cert_dir;
  std::string default_input;   // the company export folder of the payroll
  std::string default_output;
  std::string authority_cert_dir;  // holds "Sifrovaci.cer"
};
[[nodiscard]] SettingsFolders SettingsFoldersFromStart(const base::TParamSpust_obj& start);

// The host names of the submission endpoints are the installation's.
struct PortalEndpoints {
  std::string production;
  std::string test;
};

// The secure storage file of a group letter ('S', 'C', 'K').
[[nodiscard]] std::filesystem::path SecureStorageFile(const SettingsFolders& folders, char group);

class ClientSettingsFiles {
 public:
  ClientSettingsFiles(SettingsFolders folders, PortalEndpoints endpoints, SecretBox& secrets, int user_number);

  // The record from the files (defaults where there are none); false, with
  // the reason, when a file cannot be read: what was read so far stays.
  [[nodiscard]] bool ReadSettings(ClientSettingsRecord& record, std::string* error = nullptr);
  // SetForm.INI and, unless settings_only, QVXUsers.INI; false, with the
  // reason, when a file cannot be written.
  [[nodiscard]] bool WriteSettings(ClientSettingsRecord& record, bool settings_only, std::string* error = nullptr);

  // "M0" with the common profile, else "M" and the user's number.
  [[nodiscard]] std::string ProfileSection(const ClientSettingsRecord& record) const;
  [[nodiscard]] std::filesystem::path SettingsFile() const { return folders_.set_dir / "SetForm.INI"; }
  [[nodiscard]] std::filesystem::path LegacySettingsFile() const { return folders_.set_dir / "SetForm.dat"; }
  [[nodiscard]] std::filesystem::path UsersFile() const { return folders_.users_dir / "QVXUsers.INI"; }
  [[nodiscard]] const SettingsFolders& folders() const { return folders_; }

  // Warnings met while reading (a protected value that does not open, plain
  // values that could not be rewritten protected).
  [[nodiscard]] const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  bool ReadIni(ClientSettingsRecord& record, std::string* error);
  bool ReadLegacy(ClientSettingsRecord& record, std::string* error);
  void Defaults(ClientSettingsRecord& record) const;
  void FixFolders(ClientSettingsRecord& record) const;
  void ApplyPortalType(ClientSettingsRecord& record, const std::string& type) const;
  bool ReadUsers(ClientSettingsRecord& record, std::string* error);
  std::string RevealStored(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& stored);
  std::string StoredForm(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& plain, std::string* error);
  bool RewritePlainSecrets(std::string* error);

  SettingsFolders folders_;
  PortalEndpoints endpoints_;
  SecretBox& secrets_;
  int user_number_ = 0;
  // Stored protected values this user could not open, by file|section|key.
  std::map<std::string, std::string> unopened_;
  // Plain values found: file -> section|key.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> plain_found_;
  std::vector<std::string> warnings_;
};

}  // namespace pel::clients::security
