#pragma once
// The passwords of the payroll backup archives. They are settings of the
// installation ("ARCHIV.INI" in the year's shared folder, readable by its
// owner only), read on first use; the built-in values are the ones every
// existing backup was written with. Neither value is ever logged or shown.

#include <string>

namespace pel::services {

struct ArchiveSettings {
  std::string period_password;     // every payroll backup and restore
  std::string alternate_password;  // backups into a chosen folder and anonymised copies
  std::string isir_base_password;    // the insolvency-register base extract
  std::string isir_update_password;  // the insolvency-register update archive
  // The key under which the connection settings keep the proxy and portal
  // passwords in their INI file.
  std::string net_settings_key;
  // The private data that the archive dialog packs for the communication clients.
  std::string private_data_password;
};

[[nodiscard]] const ArchiveSettings& GetArchiveSettings();
void SetArchiveSettings(ArchiveSettings settings);
// The built-in values again, the file read anew on next use (tests).
void ResetArchiveSettings();
// Takes the values of section [Archive] that the file sets; false (nothing
// changed) when the file is missing or sets an empty password.
[[nodiscard]] bool LoadArchiveSettings(const std::string& path);

}  // namespace pel::services
