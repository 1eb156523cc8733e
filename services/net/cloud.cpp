#include "services/net/cloud.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "services/net/download.h"
#include "services/net/download_progress.h"

namespace pel::services {
namespace fs = std::filesystem;
namespace {

constexpr const char* kBackupRoot = "/remote.php/webdav/KovraZalohy/";
constexpr std::size_t kFolderNameLength = 30;

std::optional<TCloudSettings>& installed() {
  struct TSlot {
    std::optional<TCloudSettings> value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

std::string installation_settings_file() {
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? sp->GetGlobalWinDir() + "Refresko.INI" : std::string();
}

bool cloudPlain(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

void SetCloudSettings(std::optional<TCloudSettings> settings) { installed() = std::move(settings); }

TCloudSettings CurrentCloudSettings() {
  if (installed()) return *installed();
  const std::string file = installation_settings_file();
  return file.empty() ? TCloudSettings{} : LoadCloudSettings(file);
}

std::string CloudCompanyFolderName(std::string_view company_name) {
  const std::string trimmed = core::TrimSpaces(std::string(company_name));
  const std::string ascii = core::ConvertCodePage(core::FromUtf8(core::CodeTable::Windows1250, trimmed),
                                                  core::CodeTable::Windows1250, core::CodeTable::Ascii);
  std::string name;
  for (char c : ascii) {
    if (name.size() == kFolderNameLength) break;
    name += cloudPlain(c) ? c : '_';
  }
  // "." and ".." would name the root or the folder above it.
  if (name.find_first_not_of('.') == std::string::npos) name.assign(std::max<std::size_t>(name.size(), 1), '_');
  return name;
}

std::string CloudCompanyFolderUrl(std::string_view company_name) {
  std::string host = core::TrimSpaces(CurrentCloudSettings().Host);
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (host.empty()) return {};
  // A server named without its scheme is reached over https as well.
  if (host.find("://") == std::string::npos) host = "https://" + host;
  return host + kBackupRoot + CloudCompanyFolderName(company_name) + "/";
}

bool CloudRequest(std::string& collected, std::string_view address, WebMethod method, std::string& content,
                  TResObject* last) {
  if (TKovraNetSet* settings = CurrentNetSettings())
    return RunCloudRequest(collected, address, method, content, *settings, last);
  const std::string file = installation_settings_file();
  if (file.empty()) {
    ReportDownloadError(collected, "Chyba : nastavení připojení chybí - spojení přerušeno ", "Error");
    return false;
  }
  // The installation's connection settings, for this request only.
  TKovraNetSet loaded(file);
  return RunCloudRequest(collected, address, method, content, loaded, last);
}

void OpenCloudForm() { OpenCloudWindow(); }

bool RunCloudRequest(std::string& collected, std::string_view address, WebMethod method, std::string& content,
                     TKovraNetSet& settings, TResObject* last) {
  // A socket or proxy failure may be answered by changing the connection
  // settings; the request is then made again, in a window of its own.
  for (;;) {
    OpenCloudForm();
    WebRequest request = MakeWebRequest(address, method, {}, settings);
    request.url = ApplyTlsSwitch(request.url, true);
    request.cloud = true;
    const TCloudSettings cloud = CurrentCloudSettings();
    request.user = cloud.User;
    request.password = cloud.Password;
    if (method == WebMethod::Put) request.body = content;
    // The cloud server is trusted by its own anchors only, never the portal's.
    request.ca_file = cloud.CaFile;
    TResObject result;
    std::string answer;
    int code = 0;
    {
      TDownloadProgressRun progress(TProgressChannel::Cloud);
      code = RunWebRequestAndWait(request, result, answer, &progress.State(), [&] { progress.Tick(); });
    }
    // A stop closes the connection, which the worker may even count as done:
    // the request did not complete either way.
    const bool stopped = DownloadStopRequested();
    if (stopped) {
      code = -1;
      result.Message = "Spojení přerušeno uživatelem";
    }
    if (method != WebMethod::Put && !stopped) content = answer;
    if (last) {
      last->ResponseText = result.ResponseText;
      last->ContentLength = result.ContentLength;
      last->Message = result.Message;
      last->Code = code;
    }
    if (code == 0) return true;
    if (code == -3) {
      if (OfferNetSettingsAfterProxyFailure(collected, result.Message, settings)) continue;
      return false;
    }
    ReportDownloadError(collected, result.Message, "Error");
    return false;
  }
}

bool CheckCloudUrl(std::string& collected, std::string_view address) {
  std::string content;
  return CloudRequest(collected, address, WebMethod::Head, content);
}

bool SendBackupsToCloud(std::string& collected, const std::string& folder_url,
                        const std::vector<std::string>& files) {
  std::string folder = folder_url;
  if (folder.empty() || folder.back() != '/') folder += '/';
  (void)SetDownloadMessageMode("T");
  std::string check;
  bool ready = CheckCloudUrl(check, folder);
  std::string answer = check;
  if (!ready && check.find("404 Not Found") != std::string::npos) {
    std::string none;
    answer.clear();
    ready = CloudRequest(answer, folder, WebMethod::Mkcol, none);
  } else if (!ready && check.find("401 Unauthorized") != std::string::npos) {
    // The folder may still take the files; the uploads say what is wrong.
    ready = true;
  }
  (void)SetDownloadMessageMode("H");
  if (!ready) {
    collected += answer;
    (void)core::ShowInfoBox("Nelze založit cloud adresář..odeslání přerušeno " + answer + "\r\n" +
                                "( Soubor k odeslání :" + "\r\n" + (files.empty() ? std::string() : files.front()) +
                                ")",
                            'E');
    return false;
  }
  bool all = true;
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream data;
    data << in.rdbuf();
    std::string content = data.str();
    if (!in) {
      collected += " - " + file;
      all = false;
      continue;
    }
    const std::string target = folder + fs::path(file).filename().string();
    TResObject put;
    TResObject head;
    std::string probe;
    // A connection the server closes counts as done for the transfer, so
    // the upload is trusted only when the server then shows the whole file.
    const bool sent = CloudRequest(collected, target, WebMethod::Put, content, &put) &&
                      put.ResponseText.find(' ') != std::string::npos &&
                      put.ResponseText[put.ResponseText.find(' ') + 1] == '2' &&
                      CloudRequest(collected, target, WebMethod::Head, probe, &head) &&
                      head.ContentLength == static_cast<long long>(content.size());
    if (!sent && DownloadStopRequested()) {
      // The user stopped it and has been told; the backup stays.
      all = false;
      continue;
    }
    if (!sent) {
      // Kept locally; say so, the transfer itself may have looked done.
      ReportDownloadError(collected, "Záloha nebyla na server uložena celá: " + fs::path(file).filename().string(),
                          "Error");
      all = false;
      continue;
    }
    std::error_code ec;
    fs::remove(file, ec);
  }
  return all;
}

bool SendBackupToCloud(const std::vector<std::string>& files, std::string_view company_name) {
  const std::string folder = CloudCompanyFolderUrl(company_name);
  if (folder.empty()) {
    (void)core::ShowInfoBox("Cloudové úložiště záloh není nastaveno (Refresko.INI, oddíl [Cloud]).\r"
                            "Zálohu nelze odeslat.",
                            'E');
    return false;
  }
  // A file goes from the disk only once the server holds it whole.
  std::error_code ec;
  std::vector<std::string> present;
  for (const std::string& file : files)
    if (fs::is_regular_file(file, ec)) present.push_back(file);
  std::string collected;
  const bool all = SendBackupsToCloud(collected, folder, files);
  for (const std::string& file : present) {
    if (fs::exists(file, ec)) continue;
    (void)core::ShowInfoBox("Data zálohy byla odeslána.", 'I');
    break;
  }
  return all;
}

}  // namespace pel::services
