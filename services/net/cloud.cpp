#include "services/net/cloud.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/net/download.h"
#include "services/net/download_progress.h"
#include "services/net/net_settings.h"

namespace pel::services {
namespace fs = std::filesystem;
namespace {

struct Account {
  std::string user;
  std::string password;
};
Account& account() {
  static Account a;
  return a;
}

}  // namespace

void SetCloudAccount(std::string user, std::string password) {
  account() = {std::move(user), std::move(password)};
}

bool CloudRequest(std::string& collected, std::string_view address, WebMethod method, std::string& content,
                  TResObject* last) {
  TKovraNetSet* settings = CurrentNetSettings();
  if (!settings) {
    ReportDownloadError(collected, "Chyba : nastavení připojení chybí - spojení přerušeno ", "Error");
    return false;
  }
  return RunCloudRequest(collected, address, method, content, *settings, last);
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
    request.user = account().user;
    request.password = account().password;
    if (method == WebMethod::Put) request.body = content;
    request.ca_file = PortalCaFile();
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
  if (!ready && check.find("404 Not Found") != std::string::npos) {
    std::string none;
    ready = CloudRequest(collected, folder, WebMethod::Mkcol, none);
  } else if (!ready) {
    collected += check;
  }
  (void)SetDownloadMessageMode("H");
  if (!ready) return false;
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

}  // namespace pel::services
