#pragma once
// Backups sent to the maker's cloud storage (WebDAV, always over https with
// the server's certificate verified, the installation's cloud account as
// Basic login). A local backup is deleted only once the server has
// confirmed it: the upload answered 2xx and a HEAD afterwards reports the
// same size.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/net/net_settings.h"
#include "services/net/web_request.h"

namespace pel::services {

// The cloud settings in use: the ones installed here, else those of the
// installation's "Refresko.INI" in the year's shared program folder (read
// for each request), else none. Nullopt goes back to the file.
void SetCloudSettings(std::optional<TCloudSettings> settings);
[[nodiscard]] TCloudSettings CurrentCloudSettings();

// The company's folder below the backup root: the name without blanks at
// either end, its letters without diacritics, every blank an "_", at most
// 30 characters. Anything else that is not a plain letter, digit, "-" or
// "." becomes "_", and so does a name of dots only: the folder is always
// one plain path segment.
[[nodiscard]] std::string CloudCompanyFolderName(std::string_view company_name);
// Host + "/remote.php/webdav/KovraZalohy/" + folder name + "/"; empty
// without a configured host.
[[nodiscard]] std::string CloudCompanyFolderUrl(std::string_view company_name);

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

// The payroll program's sending of its backups into the company's cloud
// folder: refused with a message without a configured host; "Data zálohy
// byla odeslána." when at least one file went up. True when every file
// went up.
bool SendBackupToCloud(const std::vector<std::string>& files, std::string_view company_name);

}  // namespace pel::services
