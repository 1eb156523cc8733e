#pragma once
// The passwords of the payroll backup archives. They are settings of the
// installation ("ARCHIV.INI" in the year's shared folder, for the office's
// group only), read on first use; the built-in values are the ones every
// existing backup was written with and stay the default. An office sets its
// own backup passwords (SaveArchivePasswords); its older backups, written
// under the built-in ones, still restore, since a restore tries those after
// the office's own before asking. Neither value is ever logged or shown.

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
// The office's own passwords of the payroll backups (PeriodPassword) and
// of the backups into a chosen folder and anonymised copies
// (AlternatePassword), written into section [Archive] of the file (other
// entries kept) and taken at once. A password must have 1 to 30 characters
// (what the restore's password question takes) without blanks at either
// end. False, with the reason and nothing changed, otherwise or when the
// file cannot be read whole or written.
[[nodiscard]] bool SaveArchivePasswords(const std::string& path, const std::string& period_password,
                                        const std::string& alternate_password, std::string* error = nullptr);
[[nodiscard]] bool SaveArchivePasswords(const std::string& period_password, const std::string& alternate_password,
                                        std::string* error = nullptr);
// Whether the backups are written under passwords of the office's own
// (rather than the built-in ones every installation shares).
[[nodiscard]] bool ArchivePasswordsAreOwn();

}  // namespace pel::services
