/*
 * Brings a settings record into its stored form in place, and keeps one certificate copy for each
 * storage group as a file whose existence alone tells whether the group is filled. Nothing here
 * writes the settings files: the caller stores the record PrepareSettingsForSave has changed and
 * shows the warnings it returns. Both storage functions get their path from SecureStorageFile and
 * stop on its empty path, the answer for an unknown group.
 */
#include "clients/security/settings_save.h"

#include "clients/security/outside_signer.h"

namespace pel::clients::security {
namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool FolderExists(const std::string& folder) {
  // With the error_code form an unreadable or missing folder counts as not existing instead of
  // raising an exception.
  std::error_code ec;
  return !IsBlank(folder) && std::filesystem::is_directory(folder, ec);
}

}  // namespace

std::string WithTrailingSeparator(const std::string& folder) {
  // A text that already ends in either separator stays as it is, so preparing the same record
  // again adds nothing: "/a" gives "/a/", and "/a/" stays "/a/".
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
  return folder + "/";
}

std::vector<std::string> PrepareSettingsForSave(ClientSettingsRecord& record, const SettingsFolders& folders) {
  std::vector<std::string> warnings;
  record.archive_dir = WithTrailingSeparator(record.archive_dir);
  record.cert_dir = WithTrailingSeparator(record.cert_dir);
  record.input_xml_dir = WithTrailingSeparator(record.input_xml_dir);
  record.output_xml_dir = WithTrailingSeparator(record.output_xml_dir);
  if (IsBlank(record.input_xml_dir)) record.input_xml_dir = folders.default_input;
  if (!FolderExists(record.archive_dir))
    warnings.push_back(
        "Byl uložen chybně nekorektně uvedený adresář pro archivaci ( opravte si jinak bude pouzit defaultni :" +
        folders.default_archive + ")");
  if (!FolderExists(record.cert_dir))
    warnings.push_back(
        "Byl uložen chybně uvedený adresář pro úložiště certifikátů( opravte si jinak bude použit defaultni :" +
        folders.default_cert_dir + ")");
  record.portal_password_filler = "AAA";
  if (record.ico == "AAA") record.ico.clear();
  if (record.organisation == "AAA") record.organisation.clear();
  if (IsBlank(record.variable_number) || IsBlank(record.email))
    warnings.push_back(
        "Uživatelské prametry nejsou kopmletně nebo správně vyplněny( opravte si jinak budou požadovány při "
        "vytváření souboru ) !!!");
  return warnings;
}

std::string SecureStorageKindText(const SettingsFolders& folders, char group) {
  std::error_code ec;
  const std::filesystem::path file = SecureStorageFile(folders, group);
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return "Nenaplněno";
  switch (group) {
    case 'S': return "Podepisovací";
    case 'C': return "Šifrovací";
    // K ends up here; a group without a storage file has already left above.
    default: return "Komer. šifr.";
  }
}

bool ExportToSecureStorage(const SettingsFolders& folders, char group, const std::filesystem::path& certificate_file) {
  const std::filesystem::path target = SecureStorageFile(folders, group);
  if (target.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(folders.set_dir, ec);
  // The old copy goes first because the copy below does not overwrite. Removing a file that is not
  // there sets no error, so a first export passes.
  std::filesystem::remove(target, ec);
  if (ec) return false;
  if (!std::filesystem::is_regular_file(certificate_file, ec)) return false;
  return CopyFileNoOverwrite(certificate_file, target);
}

}  // namespace pel::clients::security
