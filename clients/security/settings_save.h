#pragma once
// What the settings form does with the values before it stores them, and
// the secure storage of certificate copies, without any window.

#include <filesystem>
#include <string>
#include <vector>

#include "clients/security/client_settings.h"

namespace pel::clients::security {

// The folder text with a trailing separator ("/" unless it already ends in
// "/" or "\"); the empty text stays empty.
[[nodiscard]] std::string WithTrailingSeparator(const std::string& folder);

// Puts the record in the form it is stored in (trailing separators, a blank
// input folder replaced by the company export folder, the portal password
// filler "AAA", an IČ or organisation name "AAA" cleared) and returns the
// warnings the user gets (the values are kept as entered): a missing
// archive or certificate folder, an incomplete user identity.
[[nodiscard]] std::vector<std::string> PrepareSettingsForSave(ClientSettingsRecord& record,
                                                              const SettingsFolders& folders);

// "Podepisovací", "Šifrovací", "Komer. šifr." when the group's storage file
// exists, else "Nenaplněno".
[[nodiscard]] std::string SecureStorageKindText(const SettingsFolders& folders, char group);

// Replaces the group's storage file by a copy of the certificate file;
// false when the old one cannot be deleted or the copy fails (the message
// is the caller's: "Export do zabezpečeného úložiště se nezdařil").
[[nodiscard]] bool ExportToSecureStorage(const SettingsFolders& folders, char group,
                                         const std::filesystem::path& certificate_file);

}  // namespace pel::clients::security
