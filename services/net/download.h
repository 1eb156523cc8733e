#pragma once
// The portal client as the programs call it: the message mode of the
// transfer units, the settings in use, one request with its reports, the
// question after a socket or proxy failure and the retry with the settings
// as the user changed them.

#include <functional>
#include <string>
#include <string_view>

#include "services/net/download_progress.h"  // SetDownloadMessageMode, DownloadMessagesShown
#include "services/net/web_request.h"

namespace pel::services {

class TKovraNetSet;

// The settings in use (not owned); nullptr when none.
void SetCurrentNetSettings(TKovraNetSet* settings);
[[nodiscard]] TKovraNetSet* CurrentNetSettings();
// The portal's host (the login goes only there) and extra trust anchors.
void SetPortalDomain(std::string domain);
void SetPortalCaFile(std::string path);
// Opens the connection settings on the settings in use (the window programs
// install the dialog); without one a failure offers no change.
void SetNetSettingsEditor(std::function<void(TKovraNetSet&)> editor);

// Appends " - " + message to collected; shows it when messages are shown.
void ReportDownloadError(std::string& collected, const std::string& message, const std::string& caption);
// After a socket or proxy failure (code -3): appends " - " + message to
// collected and, when messages are shown and a settings editor is
// installed, asks whether to change the connection settings; Yes opens the
// editor on `settings` and answers true: the caller repeats the request
// with the settings as changed. Without an editor the failure is reported
// as any other.
[[nodiscard]] bool OfferNetSettingsAfterProxyFailure(std::string& collected, const std::string& message,
                                                     TKovraNetSet& settings);

// One request with the settings in use; true when it succeeded.
bool GetWebData(std::string& collected, std::string_view address, WebMethod method, std::string& content);
// GET (or the given method) saved as the file; true only when it was saved.
bool DownloadToFile(std::string& collected, std::string_view address, const std::string& path,
                    WebMethod method = WebMethod::Get);

}  // namespace pel::services
