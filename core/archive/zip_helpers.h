#pragma once
// ZIP archives with the program's conventions: path lists of files and masks,
// a password prompt when an archive needs one, extraction into fresh
// uniquely named folders, and a restore of data files from an archive that
// runs through the safe file transaction, so that it is committed or rolled
// back as a whole.
//
// Extraction never writes outside its target folder: an entry whose stored
// path is absolute or climbs out with ".." is refused, and no entry becomes
// a symbolic link. Archives are written to a temporary file and put in place
// only when complete, so a half-written archive never stays. Archives
// written with a password use AES-256; reading also takes the traditional
// ZIP encryption of older archives. Passwords are never shown or logged.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_utils.h"
#include "core/files/safe_transaction.h"

namespace pel::core {

// Progress of a packing or an extraction, 0 to 1 of the whole archive;
// false asks to stop.
using ZipProgress = std::function<bool(double fraction)>;
// What stopped a packing or an extraction that its progress asked to stop.
class ZipCancelled : public FileOperationError {
 public:
  using FileOperationError::FileOperationError;
};

// The program's unzipper: reads an archive and, when an entry needs a
// password that was not given (or was wrong), asks for it ("Zadejte heslo",
// at most 30 characters; three attempts). Cancelling gives an empty password.
// Passwords the installation's archives were written under before the one
// now set (the built-in ones every installation shared), by the password
// now set: when that password does not open an entry, its earlier ones are
// tried before the user is asked, so an office that sets its own password
// still restores its older backups. Any other password is tried alone.
// Never logged or shown.
// An archive whose comment is kInstallationKeyComment says it was written
// under the installation's own password: no earlier one is ever tried on it.
void SetEarlierArchivePasswords(std::map<std::string, std::vector<std::string>> earlier_by_current);
inline constexpr std::string_view kInstallationKeyComment = "KEY=INSTALLATION";

class TKovraUnZipper {
 public:
  explicit TKovraUnZipper(std::string archive);
  void set_password(std::string password) { password_ = std::move(password); }
  // Asked after each extracted entry; false stops the extraction (ZipCancelled).
  void set_progress(ZipProgress progress) { progress_ = std::move(progress); }
  // Extracts the entries whose names match the mask and not the exclusion
  // mask (when given). With restore_paths the stored relative paths are made
  // below the target; otherwise entries land there under their bare names.
  // Throws FileOperationError on any failure.
  void extract(const std::string& target_folder, std::string_view mask,
               std::string_view exclusion_mask, bool restore_paths);
  // The bytes of one entry (name compared without regard to case). Throws
  // FileOperationError. With prompt false a missing password is an error.
  [[nodiscard]] std::vector<std::uint8_t> read_entry(std::string_view name, bool prompt);

  static constexpr int kPasswordRetries = 3;

 private:
  std::string archive_;
  std::string password_;
  ZipProgress progress_;
};

[[nodiscard]] bool UnzipToFolder(std::string_view archive, std::string_view target_folder,
                                 std::string_view mask, std::string_view exclusion_mask,
                                 std::string_view delete_first_mask, std::string_view password,
                                 bool restore_paths);
[[nodiscard]] bool UnzipToNewTempFolder(std::string_view archive, std::string_view mask,
                                        std::string_view exclusion_mask,
                                        std::string_view base_folder, std::string& subfolder,
                                        std::string_view password);
// Extracts the archive into a new subfolder of the base folder and replaces
// the target files (paths or masks) from it through SmazKopirujBezpecneVrat;
// the caller then commits with FinishZipRestore or rolls back with
// UndoZipRestore.
[[nodiscard]] bool RestoreFromZipSafely(std::string_view archive, std::string_view delete_list,
                                        std::string_view target_path_list,
                                        std::string_view by_time_target_path_list,
                                        std::string_view base_folder,
                                        std::string& unzip_subfolder, TSafeCopyLists& lists,
                                        std::string_view password, const TBeforeReplace& before_replace = {});
[[nodiscard]] bool FinishZipRestore(std::string_view base_folder,
                                    std::string_view unzip_subfolder, TSafeCopyLists& lists);
[[nodiscard]] bool UndoZipRestore(std::string_view base_folder, std::string_view unzip_subfolder,
                                  TSafeCopyLists& lists);

[[nodiscard]] bool ZipFiles(std::string_view archive, std::string_view path_list, bool update,
                            bool recurse, bool strip_paths, std::string_view password);
[[nodiscard]] bool ZipFilesToFolder(std::string_view folder, std::string_view archive_name,
                                    std::string_view path_list, bool update, bool strip_paths,
                                    std::string_view password);
// mode 0 is a wrong call (reported, false); 1 asks before overwriting an
// existing archive; any other mode overwrites.
// The comment, when given, is the archive's comment.
[[nodiscard]] bool ArchiveFilesWithOverwriteCheck(std::string_view folder,
                                                  std::string_view archive_name,
                                                  std::string_view path_list, int mode,
                                                  std::string_view password, std::string_view comment = {});

// Packs every file of each folder and its subfolders under its path relative
// to that folder into a new archive (but a computation run's spare folder,
// which holds nothing of its period) (deflate, AES-256 with a password,
// `fastest` the fastest setting, else the best), with the archive comment.
// The archive appears only when complete. Throws ZipCancelled when the
// progress asked to stop and FileOperationError on any other failure; a
// full medium gives a FileOperationError whose `disk_full` is set.
struct ZipPackResult {
  bool disk_full = false;
};
void PackFolderTrees(std::string_view archive, const std::vector<std::string>& folders,
                     std::string_view comment, std::string_view password, bool fastest,
                     const ZipProgress& progress, ZipPackResult* result = nullptr);
// Extracts the whole archive below the folder with its relative paths (the
// same refusals as every extraction); the progress is asked after each entry.
void ExtractArchiveTree(std::string_view archive, std::string_view target_folder,
                        std::string_view password, const ZipProgress& progress);

// The named entry when the file is a ZIP archive (no password prompt),
// otherwise the whole file. False when no stream is given or the file does
// not exist; extraction errors throw FileOperationError.
[[nodiscard]] bool ReadFileOrZipEntry(std::string_view path, std::string_view entry_name,
                                      std::vector<std::uint8_t>* stream,
                                      std::string_view password);

}  // namespace pel::core
