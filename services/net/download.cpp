/*
 * Runs portal requests with the settings in use and turns their result codes into reports, a retry
 * or a plain true or false. The settings pointer, portal host, certificate file and settings
 * editor sit together in the app context, so the settings must be set before a request is made.
 * GetWebData builds the request, waits for it under a progress run, then judges first a stop, then
 * the code. DownloadToFile adds the saving, and the cloud transfer shares the two reporting
 * functions.
 */
#include "services/net/download.h"

#include <cctype>
#include <exception>
#include <cstdint>
#include <vector>

#include "core/archive/digests.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "platform/dialogs/dialog_host.h"
#include "services/backup/archive_settings.h"
#include "services/net/download_progress.h"
#include "services/net/net_settings.h"
#include "platform/files/shared_file.h"

namespace pel::services {
namespace {

struct DownloadState {
  TKovraNetSet* settings = nullptr;
  std::string domain;
  std::string ca_file;
  std::function<void(TKovraNetSet&)> editor;
};
DownloadState& downloadState() { return base::CurrentAppContext().LayerState<DownloadState>(); }

// Drops the line unless settings are in use, their DoLog is on and a connection log exists, so
// callers may log without checking anything first.
void log_line(const std::string& line) {
  TKovraNetSet* s = downloadState().settings;
  if (!s || !s->DoLog || !ConnectionLogExists()) return;
  ConnectionLogList().push_back(line);
}

}  // namespace


void SetCurrentNetSettings(TKovraNetSet* settings) { downloadState().settings = settings; }
TKovraNetSet* CurrentNetSettings() { return downloadState().settings; }
void SetPortalDomain(std::string domain) { downloadState().domain = std::move(domain); }
void SetPortalCaFile(std::string path) { downloadState().ca_file = std::move(path); }
void SetNetSettingsEditor(std::function<void(TKovraNetSet&)> editor) { downloadState().editor = std::move(editor); }

void ReportDownloadError(std::string& collected, const std::string& message, const std::string& caption) {
  collected += " - " + message;
  if (DownloadMessagesShown()) platform::show_message(caption, message, 'E');
}

bool OfferNetSettingsAfterProxyFailure(std::string& collected, const std::string& message, TKovraNetSet& settings) {
  // In silent mode nobody can be asked, so even with an editor installed the failure is only
  // collected and the caller gives up.
  if (!DownloadMessagesShown() || !downloadState().editor) {
    // Nothing to change the settings with: the failure is only told.
    ReportDownloadError(collected, message, "Error");
    return false;
  }
  // Appended before the question, so the failure stays in collected even when the repeated request
  // succeeds.
  collected += " - " + message;
  if (platform::ask("Error", message + "\n\r Chcete zkusit změnit nastavení připojení ?", 'E', platform::Buttons::YesNo,
                    platform::Answer::No) != platform::Answer::Yes)
    return false;
  downloadState().editor(settings);
  return true;
}

// Each pass builds the request anew from the settings, because the editor may have changed them
// since the last failure. The loop repeats only after code -3 answered with Yes; every other
// outcome returns. Exceptions thrown within a pass, the editor's included, are reported and
// answered with false.
bool GetWebData(std::string& collected, std::string_view address, WebMethod method, std::string& content) {
  TKovraNetSet* settings = downloadState().settings;
  if (!settings) {
    ReportDownloadError(collected, "Chyba : nastavení připojení chybí - spojení přerušeno ", "Error");
    return false;
  }
  for (;;) {
    try {
      WebRequest request = MakeWebRequest(address, method, downloadState().domain, *settings);
      request.ca_file = downloadState().ca_file;
      log_line(std::string("Proxy user ") +
               (core::TrimSpaces(settings->ProxyUser + settings->ProxyPassword).empty() ? "prazdny" : "naplnen"));
      log_line(std::string("Proxy server ") + (request.proxy_server.empty() ? "prazdny" : "naplnen"));
      log_line("mess.port :" + std::to_string(request.proxy_port));
      log_line("mess. metod :" + std::to_string(static_cast<int>(method)));
      if (settings->DoLog) {
        // The address may carry a session or a link of the user: enciphered.
        const std::string enc = core::Encrypt3DesText(request.url, GetArchiveSettings().net_settings_key, 2);
        log_line("Adress data :" + enc);
        log_line("Post data :" + enc);
      }
      TResObject result;
      // A repeated request must not add to what the failed one left behind.
      content.clear();
      int code = 0;
      {
        // The inner block ends the run before the result is judged, so the transfer window is
        // hidden before a message box can appear. The stop flag outlives the run and is still
        // readable below; only the next run or an opened or reset window clears it.
        TDownloadProgressRun progress;
        code = RunWebRequestAndWait(request, result, content, &progress.State(), [&] { progress.Tick(); });
      }
      // How a proxy's demand for a login was met; without Windows' own
      // logon (SSPI) the client answers NTLM with the configured user.
      const unsigned schemes = result.ProxyAuthSchemes;
      if ((schemes & kProxyAuthAsked) != 0) {
        // The first match names the scheme: a proxy that offered both NTLM and Basic is logged as
        // "Authenticate Proxy", and so is any login demand while DomainLogin is set.
        if ((schemes & kProxyAuthNtlm) != 0 || settings->DomainLogin)
          log_line("Authenticate Proxy");
        else if ((schemes & kProxyAuthBasic) != 0)
          log_line("Authenticate Basic");
        else if ((schemes & kProxyAuthDigest) != 0)
          log_line("Authenticate Digest");
      }
      log_line("mess. result :" + std::to_string(code));
      log_line("mess. msg :" + result.Message);
      // A stop closes the connection; whatever the worker made of that,
      // the request did not complete.
      if (DownloadStopRequested()) {
        log_line("Spojení přerušeno uživatelem");
        ReportDownloadError(collected, "Spojení přerušeno uživatelem", "Error");
        return false;
      }
      if (code == -3) {
        if (OfferNetSettingsAfterProxyFailure(collected, result.Message, *settings)) continue;
        return false;
      }
      if (code == -1 || code == -2) {
        ReportDownloadError(collected, result.Message, "Error");
        return false;
      }
      return true;  // 0, and -5 of a HEAD, which the caller reads itself
    } catch (const std::exception& e) {
      ReportDownloadError(collected, e.what(), "Error");
      return false;
    }
  }
}

// False covers a failed request, a failed save and an exception alike; only the request's own
// failures leave a text in collected.
bool DownloadToFile(std::string& collected, std::string_view address, const std::string& path, WebMethod method) {
  try {
    std::string content;
    if (!GetWebData(collected, address, method, content)) return false;
    // In one step: a failed save never leaves half a file under the name.
    return platform::write_file_atomically(path, std::vector<std::uint8_t>(content.begin(), content.end()));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace pel::services
