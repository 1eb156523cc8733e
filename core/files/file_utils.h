#pragma once
// The toolbox under every backup, restore, exchange-folder and removable-
// media action: path lists, wildcard masks, existence checks with ready-made
// messages, copying, moving and deleting files, masks and folder trees.
//
// Paths may arrive in either form ("C:\DATA\X.DTA" or "/data/x.dta"): both
// "\" and "/" separate components. Folders in results end with "/". A path
// list is one text with the items separated by single carriage returns.
// Masks use "*" and "?" in their last component and match names without
// regard to the case of ASCII letters; "*.*" matches every name.
//
// Failures a user must know about are shown at once through the dialog
// host; the routines then return false (or the stated code).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pel::core {

// Failures of the routines that report by exception; what() is the text
// for the user.
class FileOperationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What ExpandPathList and ListDirEntries give.
enum class ExpandKind { Files = 0, Folders = 1, FoldersAndFiles = 2 };

// ---- names and lists -------------------------------------------------------------

[[nodiscard]] std::string ExtractListFileName(std::string_view path_list);
struct PathListParts {
  std::vector<std::string> folders;  // each with its trailing "/"
  std::vector<std::string> names;
};
[[nodiscard]] PathListParts SplitPathListFoldersNames(std::string_view path_list);
[[nodiscard]] std::string AddSuffixBeforeExt(std::string_view path, std::string_view suffix);
// A stored path with backslashes as this system's separators.
[[nodiscard]] std::string NativePath(std::string_view path);
// The same for a folder, ending in "/" (the empty text stays empty).
[[nodiscard]] std::string FolderPath(std::string_view folder);

// ---- existence -------------------------------------------------------------------

[[nodiscard]] bool FileMaskExists(std::string_view path_or_mask);
[[nodiscard]] bool FolderMaskExists(std::string_view path_or_mask);
[[nodiscard]] bool FolderHasOtherFiles(std::string_view folder, std::string_view text);
// mode 1: every item must exist; mode 0: no item may exist.
[[nodiscard]] bool ListFileExOrNotEx(std::string_view path_list, int mode, bool report);
[[nodiscard]] bool ListDirExOrNotEx(std::string_view path_list, int mode, bool report);
[[nodiscard]] bool ListDirExists(std::string_view path_list, int mode, bool report);

struct FileSearchRec {
  std::string name;
  std::uint64_t size = 0;
  std::filesystem::file_time_type time{};
  bool read_only = false;
};
// The file (never a folder) that the path or mask names, when there is one.
[[nodiscard]] std::optional<FileSearchRec> GetFileSearchRec(std::string_view path);

// ---- enumeration -----------------------------------------------------------------

[[nodiscard]] std::vector<std::string> ListDirEntries(std::string_view folder,
                                                      std::string_view mask, ExpandKind kind);
// The existing paths a list of paths, folders and masks stands for: folders
// first (with "/"), then files; with recursion the files of whole trees,
// level by level. A folder reached through a symbolic link is listed but
// never descended into.
[[nodiscard]] std::string ExpandPathList(std::string_view path_list, ExpandKind kind,
                                         bool recurse);
// Bytes of a file, or of the files of a folder (and its subfolders when
// asked); 0 on any failure.
[[nodiscard]] std::uint64_t DirectorySize(std::string_view path, bool recurse);

// ---- single files ------------------------------------------------------------------
// Every copy is written under a temporary name beside the target and then
// renamed over it, so a failed copy never leaves a half-written target in
// place of a good one.

[[nodiscard]] bool CopyFileWithProgress(std::string_view source, std::string_view target);
[[nodiscard]] bool MoveFileByCopy(std::string_view source, std::string_view target);
[[nodiscard]] bool CopyFileThenDelete(std::string_view source, std::string_view target,
                                      bool delete_source);
// overwrite_mode: 0 refuse an existing target, 1 ask, anything else overwrite.
[[nodiscard]] bool CopyFileChecked(std::string_view source_folder, std::string_view source_name,
                                   std::string_view target_folder, std::string_view target_name,
                                   int overwrite_mode, bool report);
[[nodiscard]] bool MoveFileChecked(std::string_view source_folder, std::string_view source_name,
                                   std::string_view target_folder, std::string_view target_name,
                                   int overwrite_mode, bool report);

enum class CopyByStreamsResult {
  Copied = 0,
  SourceMissing = 1,
  TargetExists = 2,
  TargetNotDeletable = 3,
  ReadWriteFailed = 4,
};
[[nodiscard]] CopyByStreamsResult CopyFileByStreams(std::string_view source,
                                                    std::string_view target, bool overwrite);

[[nodiscard]] bool RemoveFileForce(std::string_view path);
[[nodiscard]] bool IsReadOnlyFile(std::string_view path);
[[nodiscard]] bool RemoveFileOrReport(std::string_view path, std::string_view caller);
[[nodiscard]] bool RemoveFileIfEmpty(std::string_view path);
// mode 0: a new file (an existing one is an error); 1: create or empty it.
[[nodiscard]] bool TryCreateFile(std::string_view path, int mode, std::string_view caller);

// ---- masks and folders ----------------------------------------------------------------

[[nodiscard]] bool RemoveFilesByMask(std::string_view Adresar, std::string_view SoubMaska,
                                     bool ask, bool report_missing_folder,
                                     std::string_view caller);
[[nodiscard]] bool RemoveFilesByMaskBlankMsg(std::string_view Adresar, std::string_view SoubMaska,
                                             bool ask, bool report_missing_folder);
// PriChybe: 0 stop at the first failure, 1 ask whether to go on, 2 go on.
[[nodiscard]] bool X_Kopiruj(bool progress, std::string_view source_folder,
                             std::string_view mask, std::string_view target_folder,
                             int overwrite_mode, int PriChybe);
[[nodiscard]] bool CopyFilesByMask(std::string_view source_folder, std::string_view mask,
                                   std::string_view target_folder, int overwrite_mode,
                                   int PriChybe);
// A new subfolder of base named by the time of day "HHMMSSTT"; name gets
// that name with a trailing "/".
[[nodiscard]] bool CreateUniqueTimeFolder(std::string_view base, std::string& name,
                                          std::string_view caller);

// The operations of the desktop shell's file operation, done here directly.
enum class ShellOperation { Move = 1, Copy = 2, Delete = 3, Rename = 4 };
struct ShellFlags {
  bool files_only = false;
  bool no_confirmation = false;
  bool no_confirm_make_folder = false;
  bool no_error_dialog = false;
  bool silent = false;
  bool simple_progress = false;
};
[[nodiscard]] bool ShellFileOperation(ShellOperation kind, std::string_view source_list,
                                      std::string_view target_list, const ShellFlags& flags);
[[nodiscard]] bool ShellDelete(std::string_view path_list, bool files_only, bool no_error_dialog);
// The folder copied with its contents into the target folder under the
// progress window "Kopie adresářů" (source + " => " + target); `ask`: the
// copy asks before it replaces a file. True when the copy succeeded.
[[nodiscard]] bool CopyFoldersWithProgress(std::string_view source, std::string_view target, bool ask);

// ---- other ------------------------------------------------------------------------------

// True when a name matches a mask of "*" and "?" (ASCII letters in any
// case; "*.*" matches every name) as the listings above match them.
[[nodiscard]] bool MatchesFileMask(std::string_view mask, std::string_view name);

// The whole file as one Base64 text (MIME alphabet, "=" padding, no line
// breaks). Throws FileOperationError when the file cannot be read.
[[nodiscard]] std::string FileToBase64(std::string_view path);

// The whole file as raw bytes; empty for an empty, missing or unreadable
// file.
[[nodiscard]] std::string ReadFileToString(std::string_view path);
// The whole file as raw bytes into `bytes`; false when it cannot be opened or
// read (then an empty file and a missing one can be told apart).
[[nodiscard]] bool ReadFileBytes(std::string_view path, std::string& bytes);
// Replaces the file's contents with the bytes through a temporary file and a
// rename, so that a failed write leaves the old contents; false on failure.
[[nodiscard]] bool WriteStringToFile(std::string_view path, std::string_view bytes);

}  // namespace pel::core
