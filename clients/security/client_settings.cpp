/*
 * Moves the client settings record between memory and two INI files: the shared settings file and
 * the users file whose profile is laid over it. Reading goes through defaults, then the INI file
 * or, in its absence, the old binary file, then the users file, and finally seals passwords found
 * in plain text. Passwords pass through RevealStored on the way in and StoredForm on the way out.
 * The two share the list of sealed texts that did not open, so a save should use the object that
 * did the reading; otherwise those texts are lost.
 */
#include "clients/security/client_settings.h"

#include <array>
#include <fstream>
#include <sstream>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/ini/ini_file.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/le_stream.h"

namespace pel::clients::security {
namespace {

constexpr const char* kPrefix = "QVX_";
// Holds the certificate groups in the settings file. ProfileSection gives the same name to the
// common profile in the users file, so a section name alone does not identify a value.
constexpr const char* kCertSection = "M0";
constexpr const char* kMainSection = "MX";
constexpr const char* kUsersSection = "AAA";

std::string Key(const char* name) { return std::string(kPrefix) + name; }

// The groups in the order their keys stand in the files.
struct GroupKey {
  // The letter goes into the key names and the member pointer selects the matching part of the
  // record, so one loop serves all three groups.
  char letter;
  CertGroup ClientSettingsRecord::*group;
};
constexpr std::array<GroupKey, 3> kGroups{{{'C', &ClientSettingsRecord::c},
                                           {'S', &ClientSettingsRecord::s},
                                           {'K', &ClientSettingsRecord::k}}};

// Letter C with "FLocation" gives "QVX_CFLocation".
std::string GroupKeyName(char letter, const char* field) { return Key("") + letter + field; }

// The ending matches the groups' FPassW keys. Among the main keys that WriteSettings goes through,
// QVX_NetUserPass is the one that matches.
bool IsPasswordKey(const std::string& key) {
  return key.ends_with("PassW") || key == Key("NetUserPass");
}

// The folder text with "/" for the comparisons of the old layouts.
std::string Slashed(std::string text) {
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

bool ReadWhole(const std::filesystem::path& path, std::string& bytes) {
  return core::ReadFileBytes(path.string(), bytes);
}

// The old settings file's values one after another. A value cut by the end
// of the file, and every one after it, reads empty (0).
class LegacyStream {
 public:
  explicit LegacyStream(const std::string& bytes) : in_(bytes) {}
  std::uint8_t Byte() { return in_.u8(); }
  // A two-byte length, then that many bytes of Windows-1250 text. The length counts stored bytes,
  // so the UTF-8 result can be longer.
  std::string Text() {
    const std::size_t n = in_.u16();
    const auto raw = in_.bytes(n);
    return core::ToUtf8(core::CodeTable::Windows1250, std::string(raw.begin(), raw.end()));
  }
  std::int32_t Int32() { return in_.i32(); }

 private:
  platform::le::Reader in_;
};

}  // namespace

SettingsFolders SettingsFoldersFromStart(const base::TParamSpust_obj& start) {
  SettingsFolders f;
  f.set_dir = start.GetClientSetDir(false);
  f.users_dir = start.GetClientYearDir();
  f.default_archive = start.GetClientArchiveDir(false);
  // The record's default certificate folder comes from the key folder; the client's certificate
  // folder goes into authority_cert_dir below. The two are easily swapped.
  f.default_cert_dir = start.GetClientKeyDir();
  f.default_input = start.GetCompanyExportDir();
  f.default_output = start.GetClientExportDir();
  f.authority_cert_dir = start.GetClientCertDir();
  return f;
}

// A letter other than S, C or K gives an empty path.
std::filesystem::path SecureStorageFile(const SettingsFolders& folders, char group) {
  switch (group) {
    case 'S': return folders.set_dir / "1S.dat";
    case 'C': return folders.set_dir / "2C.dat";
    case 'K': return folders.set_dir / "3K.dat";
    default: return {};
  }
}

ClientSettingsFiles::ClientSettingsFiles(SettingsFolders folders, PortalEndpoints endpoints, SecretBox& secrets,
                                         int user_number)
    : folders_(std::move(folders)), endpoints_(std::move(endpoints)), secrets_(secrets), user_number_(user_number) {}

std::string ClientSettingsFiles::ProfileSection(const ClientSettingsRecord& record) const {
  // Any value but "N", including an empty one, means the common section. With "N" and user number
  // 7 the section is "M7". Reading and writing both ask here, so common_profile must be set
  // beforehand.
  if (record.common_profile != "N") return "M0";
  return "M" + std::to_string(user_number_);
}

void ClientSettingsFiles::Defaults(ClientSettingsRecord& record) const {
  // Replaces the whole record, so this has to run before anything is read into it.
  record = ClientSettingsRecord{};
  record.archive_dir = folders_.default_archive;
  record.cert_dir = folders_.default_cert_dir;
  record.input_xml_dir = folders_.default_input;
  record.output_xml_dir = folders_.default_output;
  record.portal_url = endpoints_.production;
}

void ClientSettingsFiles::FixFolders(ClientSettingsRecord& record) const {
  // Folders from the old layout are replaced by today's defaults. "C:\Kovrawire\Archiv\2019"
  // becomes "C:/Kovrawire/Archiv/2019" for the comparison, contains the pattern, and gives way to
  // the default archive. Other folders keep their original spelling.
  if (Slashed(record.archive_dir).find("/Kovrawire/Archiv/") != std::string::npos)
    record.archive_dir = folders_.default_archive;
  if (Slashed(record.output_xml_dir).find("/Kovrawire/Export/") != std::string::npos)
    record.output_xml_dir = folders_.default_output;
}

void ClientSettingsFiles::ApplyPortalType(ClientSettingsRecord& record, const std::string& type) const {
  // Just the exact text "TEST" selects the test portal. For production a configured endpoint
  // overrides the address from the file; with none configured, or on the test portal, the file's
  // address stands.
  record.test_portal = type == "TEST" ? 1 : 0;
  if (!record.test_portal && !endpoints_.production.empty() && record.portal_url != endpoints_.production)
    record.portal_url = endpoints_.production;
}

std::string ClientSettingsFiles::RevealStored(const std::string& file, const std::string& section,
                                              const std::string& key, const std::string& stored) {
  if (stored.empty()) return {};
  if (!SecretBox::IsProtected(stored)) {
    // Plain text is usable at once; the place is noted so that RewritePlainSecrets can seal it
    // after the load.
    plain_found_[file].emplace_back(section, key);
    return stored;
  }
  std::string why;
  if (std::optional<std::string> plain = secrets_.Reveal(stored, key, &why)) return *plain;
  // The same key name occurs in both files and in several profile sections, so the file and
  // section are part of the map key. StoredForm has to build it in the same way.
  unopened_[file + "|" + section + "|" + key] = stored;
  // The load goes on with an empty password. The warning names the key and the reason, not the
  // stored text.
  warnings_.push_back(key + ": " + why);
  return {};
}

std::string ClientSettingsFiles::StoredForm(const std::string& file, const std::string& section,
                                            const std::string& key, const std::string& plain, std::string* error) {
  // An empty password may be one that did not open on reading. Its sealed text is then written
  // back unchanged, so saving other settings does not destroy it.
  if (plain.empty()) {
    const auto kept = unopened_.find(file + "|" + section + "|" + key);
    return kept == unopened_.end() ? std::string{} : kept->second;
  }
  std::optional<std::string> sealed = secrets_.Protect(plain, key, error);
  // Thrown so that the callers leave their loops before SaveAtomically, and the file on disk keeps
  // its former content.
  if (!sealed) throw std::runtime_error(error ? *error : "heslo nelze uložit");
  return *sealed;
}

bool ClientSettingsFiles::ReadIni(ClientSettingsRecord& record, std::string* error) {
  core::IniFile ini;
  const std::string file = SettingsFile().string();
  if (!ini.Load(file)) {
    if (error) *error = "Soubor " + file + " nelze číst";
    return false;
  }
  for (const GroupKey& g : kGroups) {
    CertGroup& group = record.*g.group;
    group.location = static_cast<std::uint8_t>(ini.ReadInteger(kCertSection, GroupKeyName(g.letter, "FLocation"), 0));
    group.file = ini.ReadString(kCertSection, GroupKeyName(g.letter, "FSoubName"));
    group.valid_to = ini.ReadString(kCertSection, GroupKeyName(g.letter, "FDateOfC"));
    group.info = ini.ReadString(kCertSection, GroupKeyName(g.letter, "FInfo"));
    group.serial = ini.ReadString(kCertSection, GroupKeyName(g.letter, "FSerialN"));
    // The key name is needed twice, to fetch the value and to register it. The file text must
    // equal the one WriteSettings uses, or a kept password would not be found again.
    const std::string key = GroupKeyName(g.letter, "FPassW");
    group.password = RevealStored(file, kCertSection, key, ini.ReadString(kCertSection, key));
  }
  record.archive_dir = ini.ReadString(kMainSection, Key("ArchivAdres"));
  record.cert_dir = ini.ReadString(kMainSection, Key("CertSaveAdres"));
  record.input_xml_dir = ini.ReadString(kMainSection, Key("FOpenFAdres"));
  record.output_xml_dir = ini.ReadString(kMainSection, Key("FSaveFAdres"));
  record.portal_url = ini.ReadString(kMainSection, Key("PvsHttpAdres"));
  record.proxy_server = ini.ReadString(kMainSection, Key("proxyServer"));
  record.proxy_port = ini.ReadString(kMainSection, Key("ProxyPort"));
  record.proxy_user = ini.ReadString(kMainSection, Key("NetUserName"));
  record.proxy_password =
      RevealStored(file, kMainSection, Key("NetUserPass"), ini.ReadString(kMainSection, Key("NetUserPass")));
  record.variable_number = ini.ReadString(kMainSection, Key("PvsUserName"));
  record.portal_password_filler = ini.ReadString(kMainSection, Key("PvsUserPass"));
  record.ico = ini.ReadString(kMainSection, Key("PVsUserIdent"));
  record.email = ini.ReadString(kMainSection, Key("PvsUserEmail"));
  record.organisation = ini.ReadString(kMainSection, Key("PvsUserUID"));
  // Kept aside until the portal address has been read, since ApplyPortalType may replace that
  // address. A missing key means production.
  const std::string type = ini.ReadString(kMainSection, Key("FPortalType"), "VREP");
  record.file_ident = static_cast<std::int32_t>(ini.ReadInteger(kMainSection, Key("FSoubIdent"), 1));
  record.filter_page = ini.ReadString(kMainSection, Key("FDateFiltr"), "0");
  record.show_data_to_sign = ini.ReadInteger(kMainSection, Key("FShowSignData"), 0) != 0;
  FixFolders(record);
  ApplyPortalType(record, type);
  // Provisional values: ReadUsers replaces them when there is a users file.
  record.common_profile = "N";
  record.multi_profile = "N";
  return true;
}

bool ClientSettingsFiles::ReadLegacy(ClientSettingsRecord& record, std::string* error) {
  std::string bytes;
  if (!ReadWhole(LegacySettingsFile(), bytes)) {
    if (error) *error = "Soubor " + LegacySettingsFile().string() + " nelze číst";
    return false;
  }
  // The old file has no key names, so the order of the reads below is its format. Swapping two of
  // them, or leaving one out, would put later values into the wrong fields.
  LegacyStream in(bytes);
  record.c.location = in.Byte();
  record.s.location = in.Byte();
  record.c.file = in.Text();
  record.s.file = in.Text();
  record.c.valid_to = in.Text();
  record.s.valid_to = in.Text();
  record.c.info = in.Text();
  record.s.info = in.Text();
  record.c.serial = in.Text();
  record.s.serial = in.Text();
  // Taken as they stand, without RevealStored, so the old file is not rewritten. These passwords
  // are sealed when WriteSettings first writes the INI file, which from then on is read instead.
  record.c.password = in.Text();
  record.s.password = in.Text();
  record.archive_dir = in.Text();
  record.cert_dir = in.Text();
  record.input_xml_dir = in.Text();
  record.output_xml_dir = in.Text();
  record.portal_url = in.Text();
  record.proxy_server = in.Text();
  record.proxy_port = in.Text();
  record.proxy_user = in.Text();
  record.proxy_password = in.Text();
  record.variable_number = in.Text();
  record.portal_password_filler = in.Text();
  record.ico = in.Text();
  record.email = in.Text();
  record.organisation = in.Text();
  const std::string type = in.Text();
  record.file_ident = in.Int32();
  record.filter_page = in.Text();
  // The old format has no values for the third group, so it is set to empty.
  record.k = CertGroup{};
  FixFolders(record);
  ApplyPortalType(record, type);
  record.common_profile = "N";
  record.multi_profile = "N";
  return true;
}

bool ClientSettingsFiles::ReadUsers(ClientSettingsRecord& record, std::string* error) {
  std::error_code ec;
  // Having no users file is normal: the values from the settings file stand.
  if (!std::filesystem::exists(UsersFile(), ec)) return true;
  core::IniFile ini;
  const std::string file = UsersFile().string();
  if (!ini.Load(file)) {
    if (error) *error = "Soubor " + file + " nelze číst";
    return false;
  }
  record.multi_profile = ini.ReadString(kUsersSection, Key("MultiProfil"), "N");
  record.common_profile = ini.ReadString(kUsersSection, Key("LoadProfil"), "N");
  // Unless profiles are switched on with "A", just the two flags are taken from this file and its
  // sections are ignored.
  if (record.multi_profile != "A") return true;
  // Depends on common_profile, which was read just above.
  const std::string section = ProfileSection(record);
  // The value already in the record serves as the default, here and below, so a profile overrides
  // the keys it has and inherits the rest from the settings file.
  record.email = ini.ReadString(section, Key("PvsUserEmail"), record.email);
  for (const GroupKey& g : kGroups) {
    CertGroup& group = record.*g.group;
    group.location = static_cast<std::uint8_t>(
        ini.ReadInteger(section, GroupKeyName(g.letter, "FLocation"), group.location));
  }
  for (const GroupKey& g : kGroups) {
    CertGroup& group = record.*g.group;
    group.file = ini.ReadString(section, GroupKeyName(g.letter, "FSoubName"), group.file);
    group.valid_to = ini.ReadString(section, GroupKeyName(g.letter, "FDateOfC"), group.valid_to);
    group.info = ini.ReadString(section, GroupKeyName(g.letter, "FInfo"), group.info);
    group.serial = ini.ReadString(section, GroupKeyName(g.letter, "FSerialN"), group.serial);
    const std::string key = GroupKeyName(g.letter, "FPassW");
    // Without this test a profile lacking the key would wipe the inherited password, because
    // RevealStored turns an empty text into an empty password.
    if (ini.ValueExists(section, key)) group.password = RevealStored(file, section, key, ini.ReadString(section, key));
  }
  return true;
}

bool ClientSettingsFiles::ReadSettings(ClientSettingsRecord& record, std::string* error) {
  // Notes from an earlier load must go, or a later save could write back a sealed text that is no
  // longer in the file.
  unopened_.clear();
  plain_found_.clear();
  warnings_.clear();
  std::error_code ec;
  Defaults(record);
  // The INI file wins when both exist. With neither, the defaults go on to ReadUsers.
  if (std::filesystem::exists(SettingsFile(), ec)) {
    if (!ReadIni(record, error)) return false;
  } else if (std::filesystem::exists(LegacySettingsFile(), ec)) {
    if (!ReadLegacy(record, error)) return false;
  }
  if (!ReadUsers(record, error)) return false;
  // The values are read; a file that cannot be rewritten yet keeps its old
  // form until the next load or save, and the user hears why.
  std::string why;
  if (!RewritePlainSecrets(&why))
    warnings_.push_back("Hesla nelze uložit chráněná" + (why.empty() ? std::string{} : ": " + why));
  return true;
}

bool ClientSettingsFiles::RewritePlainSecrets(std::string* error) {
  // The findings are grouped by file, so a file is loaded and saved once however many passwords it
  // holds.
  for (const auto& [file, keys] : plain_found_) {
    core::IniFile ini;
    if (!ini.LoadIntact(file, error)) return false;
    try {
      for (const auto& [section, key] : keys) {
        // The value is read again from the file, not remembered from the load. If it has been
        // sealed or emptied in the meantime, it is left alone.
        const std::string plain = ini.ReadString(section, key);
        if (SecretBox::IsProtected(plain) || plain.empty()) continue;
        ini.WriteString(section, key, StoredForm(file, section, key, plain, error));
      }
    } catch (const std::exception&) {
      return false;
    }
    if (!ini.SaveAtomically(file, error)) return false;
  }
  // Reached when all the files are done. After a failure the list stays, and a repeated call
  // passes over the values already sealed.
  plain_found_.clear();
  return true;
}

bool ClientSettingsFiles::WriteSettings(ClientSettingsRecord& record, bool settings_only, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folders_.set_dir, ec);
  // The record and the file both get 1, whatever was loaded before.
  record.file_ident = 1;
  try {
    core::IniFile ini;
    const std::string file = SettingsFile().string();
    // Loading the present content first preserves keys and sections that this method does not
    // write.
    if (!ini.LoadIntact(file, error)) return false;
    for (const GroupKey& g : kGroups)
      ini.WriteInteger(kCertSection, GroupKeyName(g.letter, "FLocation"), (record.*g.group).location);
    for (const GroupKey& g : kGroups)
      ini.WriteString(kCertSection, GroupKeyName(g.letter, "FSoubName"), (record.*g.group).file);
    for (const GroupKey& g : kGroups)
      ini.WriteString(kCertSection, GroupKeyName(g.letter, "FDateOfC"), (record.*g.group).valid_to);
    for (const GroupKey& g : kGroups)
      ini.WriteString(kCertSection, GroupKeyName(g.letter, "FInfo"), (record.*g.group).info);
    for (const GroupKey& g : kGroups)
      ini.WriteString(kCertSection, GroupKeyName(g.letter, "FSerialN"), (record.*g.group).serial);
    for (const GroupKey& g : kGroups) {
      const std::string key = GroupKeyName(g.letter, "FPassW");
      ini.WriteString(kCertSection, key, StoredForm(file, kCertSection, key, (record.*g.group).password, error));
    }
    // The names lack the prefix, which the loop adds. They must match ReadIni's letter for letter,
    // including the odd capitals of "PVsUserIdent" and "proxyServer".
    const std::pair<const char*, const std::string*> main_keys[] = {
        {"ArchivAdres", &record.archive_dir},   {"CertSaveAdres", &record.cert_dir},
        {"FOpenFAdres", &record.input_xml_dir}, {"FSaveFAdres", &record.output_xml_dir},
        {"PvsHttpAdres", &record.portal_url},   {"proxyServer", &record.proxy_server},
        {"ProxyPort", &record.proxy_port},      {"NetUserName", &record.proxy_user},
        {"NetUserPass", &record.proxy_password}, {"PvsUserName", &record.variable_number},
        {"PvsUserPass", &record.portal_password_filler}, {"PVsUserIdent", &record.ico},
        {"PvsUserEmail", &record.email},        {"PvsUserUID", &record.organisation},
    };
    for (const auto& [name, value] : main_keys) {
      const std::string key = Key(name);
      ini.WriteString(kMainSection, key,
                      IsPasswordKey(key) ? StoredForm(file, kMainSection, key, *value, error) : *value);
    }
    // These are the two texts ApplyPortalType tells apart on the next read.
    ini.WriteString(kMainSection, Key("FPortalType"), record.test_portal ? "TEST" : "VREP");
    ini.WriteInteger(kMainSection, Key("FSoubIdent"), 1);
    ini.WriteString(kMainSection, Key("FDateFiltr"), record.filter_page);
    // A file that never had the approval switched on stays as it was.
    if (record.show_data_to_sign || ini.ValueExists(kMainSection, Key("FShowSignData")))
      ini.WriteInteger(kMainSection, Key("FShowSignData"), record.show_data_to_sign ? 1 : 0);
    if (!ini.SaveAtomically(file, error)) return false;

    // The settings file is already on disk here. A false result from the users part below
    // therefore does not mean that nothing was saved.
    if (settings_only) return true;
    std::filesystem::create_directories(folders_.users_dir, ec);
    core::IniFile users;
    const std::string users_file = UsersFile().string();
    if (!users.LoadIntact(users_file, error)) return false;
    users.WriteString(kUsersSection, Key("MultiProfil"), record.multi_profile);
    users.WriteString(kUsersSection, Key("LoadProfil"), record.common_profile);
    // The profile section is written even when multi_profile is not "A"; ReadUsers ignores it
    // until profiles are switched on. With a common profile the values go to "M0".
    const std::string section = ProfileSection(record);
    users.WriteString(section, Key("PvsUserEmail"), record.email);
    for (const GroupKey& g : kGroups)
      users.WriteInteger(section, GroupKeyName(g.letter, "FLocation"), (record.*g.group).location);
    for (const GroupKey& g : kGroups)
      users.WriteString(section, GroupKeyName(g.letter, "FSoubName"), (record.*g.group).file);
    for (const GroupKey& g : kGroups)
      users.WriteString(section, GroupKeyName(g.letter, "FDateOfC"), (record.*g.group).valid_to);
    for (const GroupKey& g : kGroups)
      users.WriteString(section, GroupKeyName(g.letter, "FInfo"), (record.*g.group).info);
    for (const GroupKey& g : kGroups)
      users.WriteString(section, GroupKeyName(g.letter, "FSerialN"), (record.*g.group).serial);
    for (const GroupKey& g : kGroups) {
      const std::string key = GroupKeyName(g.letter, "FPassW");
      // Passes the users file's name, so a kept sealed text is looked up among those found in this
      // file and section, not among those of the settings file.
      users.WriteString(section, key, StoredForm(users_file, section, key, (record.*g.group).password, error));
    }
    return users.SaveAtomically(users_file, error);
  } catch (const std::exception& e) {
    // A reason already set, for example by the secret box, is more precise than the exception's
    // text and is kept.
    if (error && error->empty()) *error = e.what();
    return false;
  }
}

}  // namespace pel::clients::security
