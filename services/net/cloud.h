#pragma once
// Backups sent to the maker's cloud storage (WebDAV, always over https, the
// installation's cloud account as Basic login). A local backup is deleted
// only once the server has confirmed it: the upload answered 2xx and a HEAD
// afterwards reports the same size.

#include <string>
#include <string_view>
#include <vector>

#include "services/net/web_request.h"

namespace pel::services {

void SetCloudAccount(std::string user, std::string password);

// One request with the settings in use; "http://" always becomes
// "https://". A HEAD answered other than 200 fails (code -5).
bool CloudRequest(std::string& collected, std::string_view address, WebMethod method, std::string& content,
                  TResObject* last = nullptr);
// Opens the transfer window "Datový přenos" for the next request (when a
// window program installed one) and clears the stop.
void OpenCloudForm();
// One request with the given settings, its progress in the transfer window
// or the cloud's host frame; the window is freed afterwards. A stop by the
// user fails the request with "Spojení přerušeno uživatelem".
bool RunCloudRequest(std::string& collected, std::string_view address, WebMethod method, std::string& content,
                     TKovraNetSet& settings, TResObject* last = nullptr);
bool CheckCloudUrl(std::string& collected, std::string_view address);

// Checks the company's folder silently, creates it when the server says
// "404 Not Found", then uploads each file; a file is deleted only after its
// upload was confirmed. True when every file went up.
bool SendBackupsToCloud(std::string& collected, const std::string& folder_url,
                        const std::vector<std::string>& files);

}  // namespace pel::services
