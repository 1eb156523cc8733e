#pragma once
// Drive letters and backslash paths of the start code and of stored data map
// to native folders here and nowhere else.  The mapping is a setting of the
// suite root ("drives.ini", lines such as "C=/srv/kovra" or
// "\\SERVER\SHARE=/mnt/share"); a drive that the file does not name maps to
// the default root when it is the default drive (the drive of the start code)
// or when no default drive is set.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DriveMap {
 public:
  // Reads "drives.ini" of the folder (missing file: an empty map, true);
  // false when a line is malformed or names a relative folder (the line is
  // skipped).
  bool load_from_folder(const std::string& folder);
  // Reads lines "KEY=/folder"; '#' and ';' start comments.
  bool parse(std::string_view text);

  void set_drive(char letter, const std::string& native_root);
  void set_share(const std::string& unc_prefix, const std::string& native_root);
  void set_default_root(const std::string& native_root) { default_root_ = native_root; }
  void set_default_letter(char letter);
  [[nodiscard]] const std::string& default_root() const { return default_root_; }

  // The native root of a drive letter, of a "\\server\share" prefix; nullopt
  // when unmapped.
  [[nodiscard]] std::optional<std::string> root_of_drive(char letter) const;
  [[nodiscard]] std::optional<std::string> root_of_share(std::string_view unc_prefix) const;

  bool operator==(const DriveMap&) const = default;

 private:
  std::map<char, std::string> drives_;
  std::map<std::string, std::string> shares_;  // upper-case "\\SERVER\SHARE"
  std::string default_root_;
  char default_letter_ = 0;
};

// The program-wide mapping (empty until start-up loads one).
[[nodiscard]] const DriveMap& drive_map();
DriveMap set_drive_map(DriveMap map);  // returns the previous one

// Installs a mapping for a scope (tests).
class ScopedDriveMap {
 public:
  explicit ScopedDriveMap(DriveMap map) : previous_(set_drive_map(std::move(map))) {}
  ~ScopedDriveMap() { set_drive_map(std::move(previous_)); }
  ScopedDriveMap(const ScopedDriveMap&) = delete;
  ScopedDriveMap& operator=(const ScopedDriveMap&) = delete;

 private:
  DriveMap previous_;
};

// "C:\KOVRA\DATA\001\" -> "<root of C>/KOVRA/DATA/001/".  A path without drive
// keeps its form with '\' turned into '/'; a path beginning with a single '\'
// lies on the default root.  nullopt when the drive or share is not mapped.
[[nodiscard]] std::optional<std::string> try_to_native_path(std::string_view path);
// The same, an empty text when the drive or share is not mapped.
[[nodiscard]] std::string to_native_path(std::string_view windows_or_native_path);

// The existing file or folder whose components equal those of the path but for
// ASCII letter case (data copied from other systems); the exact spelling wins
// when it exists.  A trailing '/' of the argument is kept.  nullopt when none.
[[nodiscard]] std::optional<std::string> find_existing_case_insensitive(const std::string& path);

// True when the text can be used as one component of a path: not empty, not
// "." or "..", without '/', '\\', ':' or NUL.
[[nodiscard]] bool is_plain_name(std::string_view name);
// True for an absolute native path without "." or ".." components.
[[nodiscard]] bool is_clean_absolute_path(std::string_view path);
// True when the path (lexically normalised) lies inside the root folder.
[[nodiscard]] bool is_within(const std::string& root, const std::string& path);

}  // namespace platform
