/*
 * Finds a suite program's file in three steps that build on each other: the name is stripped and
 * checked, joined to the folder with its letter case resolved, then tested with stat. A refused
 * name travels through them as an empty string.
 */
#include "base/process/program_files.h"

#include <sys/stat.h>

#include "platform/drives/drives.h"
#include "platform/files/shared_file.h"

namespace pel::base {

namespace {

bool ends_with_exe(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  static constexpr char kExe[] = ".exe";
  for (std::size_t i = 0; i < 4; ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExe[i]) return false;
  }
  return true;
}

}  // namespace

std::string InstalledProgramName(std::string_view documented_name) {
  std::string_view stem = documented_name;
  if (ends_with_exe(stem)) stem.remove_suffix(4);
  // Checked after the cut, so ".exe" alone is refused as empty. Only one suffix goes: "a.exe.exe"
  // gives "a.exe".
  if (stem.empty() || !platform::is_plain_name(stem)) return {};
  return std::string(stem);
}

std::string InstalledProgramPath(const std::string& folder, std::string_view documented_name) {
  const std::string name = InstalledProgramName(documented_name);
  if (name.empty() || folder.empty()) return {};
  std::string base = folder;
  if (base.back() != '/') base += '/';
  return platform::resolve_path_case(base + name);
}

bool InstalledProgramExists(const std::string& folder, std::string_view documented_name) {
  const std::string path = InstalledProgramPath(folder, documented_name);
  struct stat st {};
  // The empty path is ruled out first, so a refused name never reaches stat.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace pel::base
