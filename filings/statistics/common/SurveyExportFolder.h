#pragma once
// The export folder that the ISP dialog and both ISPV dialogs propose: one
// remembered folder per company in "HMainTab.ini" of the suite's shared
// program folder, section "M<company>Uc_", key "ISPaISPVISPaISPVPath". The
// three dialogs read and write the same key, so a folder chosen in one of
// them is proposed by the others.

#include <string>

namespace pel::filings::statistics {

inline constexpr const char* kSurveySettingsFileName = "HMainTab.ini";
inline constexpr const char* kSurveyExportFolderKey = "ISPaISPVISPaISPVPath";

// "M" + the company number in decimal + "Uc_" (company 5 gives "M5Uc_").
[[nodiscard]] std::string SurveyExportFolderSection(int company);

// The settings file in the shared program folder; when it is missing there
// and the payroll program's folder holds one, that one is copied first (a
// failed copy leaves the file missing, which reads as no folder). Both
// folders end with '/'.
[[nodiscard]] std::string PrepareSurveySettingsFile(const std::string& global_win_dir,
                                                   const std::string& payroll_win_dir);

// The folder a dialog keeps while it is open: the remembered folder as it
// was read and as the user has changed it since.
class TSurveyExportFolder {
 public:
  // Reads the key (empty when the file or the key is missing).
  void Load(const std::string& global_win_dir, const std::string& payroll_win_dir, int company);

  [[nodiscard]] const std::string& Folder() const { return folder_; }
  [[nodiscard]] const std::string& LoadedFolder() const { return loaded_; }
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  // A non-empty folder that differs from the one read.
  [[nodiscard]] bool NeedsSaving() const { return !folder_.empty() && folder_ != loaded_; }

  // Writes the folder into the shared file when NeedsSaving(); the rest of
  // the file is kept. True when nothing had to be written or the write
  // succeeded; false, with the reason, when the file could not be updated
  // (the caller tells the user: a folder silently forgotten is a surprise
  // the next time).
  [[nodiscard]] bool SaveIfChanged(std::string* error = nullptr);

 private:
  std::string path_;
  std::string section_;
  std::string folder_;
  std::string loaded_;
};

}  // namespace pel::filings::statistics
