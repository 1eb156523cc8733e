#include "services/net/net_settings.h"

#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/archive/digests.h"
#include "core/files/file_utils.h"
#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "services/backup/archive_settings.h"

namespace pel::services {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "Downloader";
constexpr const char* kCloudSection = "Cloud";
constexpr int kKeyMode = 2;
constexpr std::size_t kLogLimit = 1500;

struct LogState {
  std::unique_ptr<std::vector<std::string>> lines;
  std::string file;
};
LogState& log_state() { return base::CurrentAppContext().LayerState<LogState>(); }

std::string folder_of(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return core::FolderPath(parent.empty() ? std::string(".") : parent.string());
}

std::string with_delimiter(const std::string& folder) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return core::NativePath(folder);
  return core::FolderPath(folder);
}

const std::string& cipher_key() { return GetArchiveSettings().net_settings_key; }

std::string decipher(const std::string& stored) {
  if (stored.empty()) return {};
  try {
    return core::Decrypt3DesText(stored, cipher_key(), kKeyMode);
  } catch (const std::exception&) {
    return {};
  }
}

std::string encipher(const std::string& value) {
  const std::string plain = core::TrimSpaces(value);
  return plain.empty() ? std::string() : core::Encrypt3DesText(plain, cipher_key(), kKeyMode);
}

// The file carries enciphered passwords: its owner alone reads it.
bool owner_only(const std::string& path) {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
  return !ec;
}

std::string today_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d.%m.%Y", &local);
  return buf;
}

const char* flag(bool value) { return value ? "TRUE " : "FALSE"; }

}  // namespace

TKovraNetSet::TKovraNetSet(const std::string& settings_file) : SettingsFile(settings_file) {
  if (auto* start = base::StartParamsOrNull()) {
    BatchPath = start->GetBatchDir();
    TempPath = start->GetTempDir();
    DownPath = start->GetChangesDir();
  } else {
    BatchPath = TempPath = DownPath = folder_of(settings_file);
  }
  Load(settings_file);
}

bool TKovraNetSet::Load(const std::string& settings_file) {
  if (!fs::exists(settings_file)) (void)Save(settings_file);
  SettingsFile = settings_file;
  core::IniFile ini;
  (void)ini.Load(settings_file);
  ProxyServer = ini.ReadString(kSection, "Proxy");
  ProxyPort = ini.ReadString(kSection, "Port");
  ProxyUser = ini.ReadString(kSection, "UserName");
  ProxyPassword = decipher(ini.ReadString(kSection, "Password"));
  PortalUser = ini.ReadString(kSection, "LUserName");
  PortalPassword = decipher(ini.ReadString(kSection, "LPassword"));
  SystemProxy = ini.ReadBool(kSection, "LoadIESet", false);
  DomainLogin = ini.ReadBool(kSection, "DomenLogin", false);
  KeepProtocol = ini.ReadBool(kSection, "KeepOrigProtocol", false);
  DoLog = ini.ReadBool(kSection, "DoLog", true);
  UseSSL = ini.ReadBool(kSection, "UseSSL", true);
  const std::string batch_default = base::StartParamsOrNull() ? BatchPath : folder_of(settings_file);
  BatchPath = with_delimiter(ini.ReadString(kSection, "BatchPath", batch_default));
  const std::string other_default = base::StartParamsOrNull() ? TempPath : BatchPath;
  const std::string down_default = base::StartParamsOrNull() ? DownPath : BatchPath;
  TempPath = with_delimiter(ini.ReadString(kSection, "TempPath", other_default));
  DownPath = with_delimiter(ini.ReadString(kSection, "DownPath", down_default));
  LastUpdateCheck = ini.ReadDateTime(kSection, "DatAktual", 0);
  if (SystemProxy) {
    if (auto proxy = ReadSystemProxy()) {
      ProxyServer = proxy->server;
      ProxyPort = proxy->port;
    }
  }
  if (DoLog) WriteConnectionLog();
  return true;
}

bool TKovraNetSet::Save(const std::string& settings_file) const {
  core::IniFile ini;
  // Other sections of the shared file (the cloud's among them) stay, so one
  // that cannot be read whole is kept rather than written over with ours.
  if (!ini.LoadIntact(settings_file)) return false;
  const auto text = [&](const char* key, const std::string& value) {
    ini.WriteString(kSection, key, core::TrimSpaces(value));
  };
  const auto secret = [&](const char* key, const std::string& value) {
    ini.WriteString(kSection, key, encipher(value));
  };
  text("Proxy", ProxyServer);
  text("Port", ProxyPort);
  text("UserName", ProxyUser);
  secret("Password", ProxyPassword);
  text("LUserName", PortalUser);
  secret("LPassword", PortalPassword);
  text("BatchPath", BatchPath);
  text("TempPath", TempPath);
  text("DownPath", DownPath);
  ini.WriteBool(kSection, "LoadIESet", SystemProxy);
  ini.WriteBool(kSection, "UseSSL", UseSSL);
  ini.WriteBool(kSection, "DoLog", DoLog);
  ini.WriteBool(kSection, "DomenLogin", DomainLogin);
  ini.WriteBool(kSection, "KeepOrigProtocol", KeepProtocol);
  ini.WriteDateTime(kSection, "DatAktual", LastUpdateCheck);
  if (!ini.SaveAtomically(settings_file)) return false;
  return owner_only(settings_file);
}

TCloudSettings LoadCloudSettings(const std::string& settings_file) {
  TCloudSettings s;
  core::IniFile ini;
  std::error_code ec;
  if (!fs::is_regular_file(settings_file, ec) || !ini.Load(settings_file)) return s;
  s.Host = core::TrimSpaces(ini.ReadString(kCloudSection, "Host"));
  while (!s.Host.empty() && s.Host.back() == '/') s.Host.pop_back();
  s.User = core::TrimSpaces(ini.ReadString(kCloudSection, "User"));
  s.Password = decipher(ini.ReadString(kCloudSection, "Password"));
  s.CaFile = core::TrimSpaces(ini.ReadString(kCloudSection, "CaFile"));
  if (!s.CaFile.empty() && fs::path(s.CaFile).is_relative())
    s.CaFile = (fs::path(folder_of(settings_file)) / s.CaFile).string();
  return s;
}

bool SaveCloudSettings(const std::string& settings_file, const TCloudSettings& settings) {
  core::IniFile ini;
  // The file also holds the connection settings: one that cannot be read
  // whole is kept as it is rather than written over with the cloud alone.
  if (!ini.LoadIntact(settings_file)) return false;
  ini.WriteString(kCloudSection, "Host", core::TrimSpaces(settings.Host));
  ini.WriteString(kCloudSection, "User", core::TrimSpaces(settings.User));
  ini.WriteString(kCloudSection, "Password", encipher(settings.Password));
  ini.WriteString(kCloudSection, "CaFile", core::TrimSpaces(settings.CaFile));
  if (!ini.SaveAtomically(settings_file)) return false;
  return owner_only(settings_file);
}

void TKovraNetSet::WriteConnectionLog() {
  LogState& st = log_state();
  st.file = TempPath + "UpdKovra.log";
  std::error_code ec;
  fs::create_directories(TempPath, ec);
  if (ec || !fs::is_directory(TempPath)) {
    platform::show_message(platform::kInfoCaption,
                           "Nelze vytvořit logovací soubor do umístění: " + TempPath +
                               "\n\rV nastavení adresářů nastastavte temp cestu.\n\r"
                               "Instalace se pokusí pokračovat (nebude proveden log). ",
                           'E');
    DoLog = false;
    return;
  }
  try {
    if (!st.lines) {
      st.lines = std::make_unique<std::vector<std::string>>();
      std::ifstream in(st.file, std::ios::binary);
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        st.lines->push_back(line);
      }
      if (st.lines->size() > kLogLimit) st.lines->clear();
    }
    auto& out = *st.lines;
    out.push_back(std::string(72, '*'));
    out.push_back(std::string(72, '*'));
    out.push_back("Time :" + today_text());
    out.push_back("ProxyServer :" + ProxyServer);
    out.push_back("ProxyPort   :" + ProxyPort);
    out.push_back("Proxy UserName    :" + ProxyUser);
    // Neither a password nor its length goes into a log that anyone with the
    // temporary folder can read: only whether one is set.
    out.push_back(std::string("Proxy Password   :") + (ProxyPassword.empty() ? "prazdne" : "nastaveno"));
    out.push_back("Kovra UserName    :" + PortalUser);
    out.push_back(std::string("Kovra Password   :") + (PortalPassword.empty() ? "prazdne" : "nastaveno"));
    out.push_back(std::string("Domen login.  :") + flag(DomainLogin));
    out.push_back(std::string("keepProtocol  :") + flag(KeepProtocol));
    out.push_back(std::string("Nast. ze sys. :") + flag(SystemProxy));
    out.push_back(std::string("Používat pr. SSL. :") + flag(UseSSL));
    out.push_back("BatchPath     :" + BatchPath);
    out.push_back("FTempPath     :" + TempPath);
    out.push_back("FDownPath     :" + DownPath);
    if (!FlushConnectionLog()) throw std::runtime_error("write");
  } catch (const std::exception&) {
    platform::show_message(platform::kInfoCaption, "Neze uložit log do adresáře :" + st.file, 'W');
  }
}

std::vector<std::string>& ConnectionLogList() {
  LogState& st = log_state();
  if (!st.lines) st.lines = std::make_unique<std::vector<std::string>>();
  return *st.lines;
}
bool ConnectionLogExists() { return log_state().lines != nullptr; }
const std::string& ConnectionLogFile() { return log_state().file; }

bool FlushConnectionLog() {
  LogState& st = log_state();
  if (!st.lines || st.file.empty()) return false;
  std::ofstream out(st.file, std::ios::binary | std::ios::trunc);
  for (const auto& line : *st.lines) out << line << "\r\n";
  out.close();
  return static_cast<bool>(out);
}

void ResetConnectionLog() { log_state() = LogState{}; }

std::optional<SystemProxy> ParseProxyList(std::string_view list) {
  if (list.empty()) return std::nullopt;
  std::string_view rest = list;
  if (const auto at = rest.find("http="); at != std::string_view::npos) {
    rest.remove_prefix(at + 5);
    if (const auto semi = rest.find(';'); semi != std::string_view::npos) rest = rest.substr(0, semi);
  }
  const auto colon = rest.find(':');
  if (colon == std::string_view::npos) return SystemProxy{std::string(rest), {}};
  return SystemProxy{std::string(rest.substr(0, colon)), std::string(rest.substr(colon + 1))};
}

std::optional<SystemProxy> ReadSystemProxy() {
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string_view text = value;
    if (const auto scheme = text.find("://"); scheme != std::string_view::npos) text.remove_prefix(scheme + 3);
    if (const auto login = text.rfind('@'); login != std::string_view::npos) text.remove_prefix(login + 1);
    if (const auto path = text.find('/'); path != std::string_view::npos) text = text.substr(0, path);
    return ParseProxyList(text);
  }
  return std::nullopt;
}

}  // namespace pel::services
