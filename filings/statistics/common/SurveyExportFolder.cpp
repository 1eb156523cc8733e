/*
 * Remembers a survey export folder per company in a shared INI file. Load settles the file path,
 * copying the payroll program's file when the shared one is missing, and reads the key;
 * SaveIfChanged writes a changed folder back. Load has to come first, because it sets the path and
 * section used for saving.
 */
#include "filings/statistics/common/SurveyExportFolder.h"

#include <filesystem>
#include <system_error>

#include "core/ini/ini_file.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/GridSettings.h"

namespace pel::filings::statistics {

std::string SurveyExportFolderSection(int company) { return "M" + std::to_string(company) + "Uc_"; }

std::string PrepareSurveySettingsFile(const std::string& global_win_dir, const std::string& payroll_win_dir) {
  const std::string path = global_win_dir + kSurveySettingsFileName;
  std::error_code ec;
  const std::string resolved = platform::resolve_path_case(path);
  if (std::filesystem::exists(resolved, ec)) return resolved;
  // The path is returned although no file is there, so that a later save can create it.
  if (payroll_win_dir.empty()) return path;
  const std::string source = platform::resolve_path_case(payroll_win_dir + kSurveySettingsFileName);
  if (std::filesystem::is_regular_file(source, ec)) {
    core::IniFile ini;
    // Copied through the INI layer so that the shared copy is written whole
    // or not at all.
    if (ini.Load(source)) (void)ini.SaveAtomically(path);
  }
  return path;
}

void TSurveyExportFolder::Load(const std::string& global_win_dir, const std::string& payroll_win_dir,
                               int company) {
  path_ = PrepareSurveySettingsFile(global_win_dir, payroll_win_dir);
  section_ = SurveyExportFolderSection(company);
  core::IniFile ini;
  (void)ini.Load(core::IniFile::LocateWithFallback(path_));
  folder_ = ini.ReadString(section_, kSurveyExportFolderKey);
  loaded_ = folder_;
}

bool TSurveyExportFolder::SaveIfChanged(std::string* error) {
  if (!NeedsSaving()) return true;
  if (path_.empty()) {
    if (error) *error = "the settings file is not known";
    return false;
  }
  const std::string folder = folder_;
  const std::string section = section_;
  if (!tableview::UpdateSharedIni(path_, [&](core::IniFile& ini) {
        ini.WriteString(section, kSurveyExportFolderKey, folder);
      })) {
    if (error) *error = path_;
    return false;
  }
  // Set only after a successful write: after a failure NeedsSaving() stays true and the next call
  // tries again.
  loaded_ = folder_;
  return true;
}

}  // namespace pel::filings::statistics
