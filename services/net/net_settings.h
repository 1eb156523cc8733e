#pragma once
// The connection settings every web function of the suite shares: proxy and
// its login, the login to the maker's portal, the updater's folders and the
// switches for TLS, domain login, the desktop's proxy and the connection log.
// Kept in section "Downloader" of an INI file chosen by the caller (the
// programs use "Refresko.INI" in the year's shared program folder). The two
// passwords are held in plain text in memory only; the file holds them
// enciphered and is readable by its owner only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::services {

class TKovraNetSet {
 public:
  // Clears the texts, sets the folder defaults and the creation defaults of
  // the switches, then loads the file (creating it when it is missing).
  explicit TKovraNetSet(const std::string& settings_file);

  // Always true; missing keys take their defaults, an undecipherable
  // password reads as empty.
  bool Load(const std::string& settings_file);
  // False when the file could not be written.
  [[nodiscard]] bool Save(const std::string& settings_file) const;

  std::string ProxyServer;
  std::string ProxyPort;
  std::string ProxyUser;
  std::string ProxyPassword;
  std::string PortalUser;
  std::string PortalPassword;
  bool SystemProxy = false;
  bool DomainLogin = false;
  bool KeepProtocol = false;
  bool DoLog = false;
  bool UseSSL = true;
  std::string SettingsFile;
  std::string BatchPath;
  std::string TempPath;
  std::string DownPath;
  core::TDateTime LastUpdateCheck = 0;

 private:
  void WriteConnectionLog();
};

// The maker's cloud storage of backups: settings of the installation in
// section "Cloud" of the same file ("Host", "User", "Password", "CaFile").
// The password is kept enciphered as the other two are; CaFile names the
// trust anchors of the server's certificate (relative to the file's folder;
// empty: the system's). Nothing of it is built into the programs.
struct TCloudSettings {
  std::string Host;  // scheme and server, e.g. "https://zalohy.example.cz"
  std::string User;
  std::string Password;
  std::string CaFile;
};
// Empty settings when the file or the section is missing; the file is not
// created. An undecipherable password reads as empty.
[[nodiscard]] TCloudSettings LoadCloudSettings(const std::string& settings_file);
// Other sections and keys of the file stay; the file is left readable by
// its owner only. False when it could not be written.
[[nodiscard]] bool SaveCloudSettings(const std::string& settings_file, const TCloudSettings& settings);

// The connection log of the run, shared by every settings object and by the
// transfer forms; created by the first load with the log on.
[[nodiscard]] std::vector<std::string>& ConnectionLogList();
[[nodiscard]] bool ConnectionLogExists();
[[nodiscard]] const std::string& ConnectionLogFile();
// Writes the list into the log file (replacing it); false when that fails.
bool FlushConnectionLog();
// Forgets the list and its file (tests).
void ResetConnectionLog();

struct SystemProxy {
  std::string server;
  std::string port;
};
// Reads a proxy list in the system's notation ("host:port", or per protocol
// "http=host:port;https=..."): the "http=" entry when there is one, else the
// whole text; split at the first ':'. Nullopt for an empty list.
[[nodiscard]] std::optional<SystemProxy> ParseProxyList(std::string_view list);
// The desktop's proxy: the https_proxy / http_proxy setting of the session
// (either case), its scheme, login and trailing path left out.
[[nodiscard]] std::optional<SystemProxy> ReadSystemProxy();

}  // namespace pel::services
