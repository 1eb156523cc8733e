#pragma once
// The passwords of the payroll backup archives. They are settings of the
// installation ("ARCHIV.INI" in the year's shared folder, readable by the
// installing account only), read on first use. The installation makes its
// own period backup password at setup (MakeInstallationSecrets); there is
// no built-in one to write under: without the installation's password a
// backup is refused, naming the file. The password every installation once
// shared is kept only to read the backups written under it: a restore tries
// it after the installation's own on an archive that does not say it was
// written under the installation's password. The second password (backups
// into a chosen folder, the anonymised copies the maker opens) keeps its
// built-in default. Neither value is ever logged or shown.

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
// The installation's file of these settings.
[[nodiscard]] std::string ArchiveSettingsPath();

// Makes the installation's own secrets where its settings in the shared
// folder (native, ending with '/') have none, or only a value every
// installation shared: the period backup password (PeriodPassword in
// "ARCHIV.INI") and the key of the key files (KeyFileKey in "CIPHER.INI"),
// random; other entries and the
// installation's own values stay. Both files are left readable and
// writable by the installing account only. False, with the reason naming
// the file, when a file cannot be read whole or written.
[[nodiscard]] bool MakeInstallationSecrets(const std::string& shared_folder, std::string* error = nullptr);

}  // namespace pel::services
