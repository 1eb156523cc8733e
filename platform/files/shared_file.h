#pragma once
// Files opened with a share mode and byte-range locks, as the data files of
// the suite need them when several users work over one shared folder.
//
// Everything rests on open-file-description locks (fcntl F_OFD_*): they
// belong to one open of a file, so two opens in one process exclude each
// other exactly like two programs do, and closing one open never drops the
// locks of another. Share modes are kept as shared locks on a few reserved
// bytes far beyond any data; record locks are exclusive locks on low bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// What this open may do with the file.
enum class FileAccess : std::uint8_t { Read = 1, Write = 2, ReadWrite = 3 };
// What this open allows the others to do at the same time.
enum class FileShare : std::uint8_t { None = 0, Read = 1, Write = 2, ReadWrite = 3 };

enum class OpenError : std::uint8_t {
  None = 0,
  NotFound,          // no such file (nor one of another case)
  AlreadyExists,     // create_new on an existing file
  SharingViolation,  // another open's share mode or access forbids this one
  SymbolicLink,      // the name is a symbolic link: data files are never opened through one
  Other,             // anything else (permissions, a missing folder ...)
};

// Data and user files are made readable and writable for their owner and
// the suite's group (the users of one data folder), for nobody else,
// whatever the process's umask; the folders the suite makes likewise.
inline constexpr unsigned kDataFileMode = 0660;
inline constexpr unsigned kDataFolderMode = 0770;

// First byte of the reserved range that holds the share-mode locks.
inline constexpr std::int64_t kShareLockBase = std::int64_t{1} << 62;

class SharedFile {
 public:
  SharedFile() = default;
  ~SharedFile();
  SharedFile(SharedFile&& other) noexcept;
  SharedFile& operator=(SharedFile&& other) noexcept;
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  // Opens an existing file; its name is looked up case-insensitively when the
  // exact spelling is not there. A symbolic link is refused, not followed:
  // another local user could point a data file's name at a file of ours.
  [[nodiscard]] OpenError open_existing(const std::string& path, FileAccess access,
                                        FileShare share);
  // Creates a new file under exactly the given name (an error when a file of
  // that name in any case exists already), opened read-write, with
  // kDataFileMode.
  [[nodiscard]] OpenError create_new(const std::string& path, FileShare share);
  // Takes over a descriptor the caller opened with the flags it needs and
  // marks it with the access and share mode (a file that must be opened in a
  // way of its own, such as a session file); the descriptor is closed when
  // the share modes conflict.
  [[nodiscard]] OpenError adopt(int fd, const std::string& path, FileAccess access, FileShare share);

  [[nodiscard]] bool is_open() const { return fd_ >= 0; }
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] int native_handle() const { return fd_; }
  // errno of the last failed operation.
  [[nodiscard]] int last_error() const { return last_error_; }

  // Stream operations on the descriptor's position; -1 on failure.
  [[nodiscard]] std::int64_t read(void* buffer, std::size_t count);
  [[nodiscard]] std::int64_t write(const void* buffer, std::size_t count);
  [[nodiscard]] std::int64_t seek(std::int64_t offset, int whence);
  // Reads a large part of the file into memory from `offset`, in pieces side
  // by side (copying a file's pages into memory is bound by one core), without
  // moving the descriptor's position. The bytes read, fewer at the end of the
  // file, -1 when it failed.
  [[nodiscard]] std::int64_t read_at(void* buffer, std::size_t count, std::int64_t offset);
  [[nodiscard]] std::int64_t size();
  [[nodiscard]] bool truncate(std::int64_t length);
  [[nodiscard]] bool sync();
  // Modification time as seconds since the epoch; 0 when unknown.
  [[nodiscard]] std::int64_t modification_time();
  // Closes the file; false when the system reported an error on close.
  bool close();

  // Exclusive lock of a byte range, taken at once or refused at once.
  [[nodiscard]] bool lock_range(std::int64_t offset, std::int64_t length);
  bool unlock_range(std::int64_t offset, std::int64_t length);

 private:
  [[nodiscard]] OpenError attach(int fd, const std::string& path, FileAccess access,
                                 FileShare share);

  int fd_ = -1;
  int last_error_ = 0;
  std::string path_;
};

// Which file an open or a name stands for (device and inode).
struct FileIdentity {
  bool known = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
[[nodiscard]] FileIdentity identity_of(int fd);
// The entry at the path itself (a link is not followed); unknown when missing.
[[nodiscard]] FileIdentity identity_at(const std::string& path);

// Makes the folder and any missing parents with kDataFolderMode (the
// umask does not narrow it; folders that exist are left as they are).
// False, with `error` set, when a folder could not be made.
[[nodiscard]] bool create_data_folders(const std::string& path, std::string* error = nullptr);

// The path of an existing file or folder, each component matched without
// regard to case when the exact spelling is missing; the path unchanged when
// nothing matches.
[[nodiscard]] std::string resolve_path_case(const std::string& path);

// True when some open of the file holds a share-mode lock on it, i.e. a
// running program keeps it open. A missing file is not held.
[[nodiscard]] bool is_file_held(const std::string& path);
// The same for a file this program has open (fd carries no share mark).
[[nodiscard]] bool is_held_by_others(int fd);

enum class RemoveUnheldResult : std::uint8_t { Removed, Missing, Held, Failed };
// Deletes a lock or session file that no running program holds (a stale one
// left by a program that ended); a held file is left alone.
[[nodiscard]] RemoveUnheldResult remove_if_not_held(const std::string& path);

// The whole-file writes from here on are declared here, where every caller
// of a data file finds them, and built in whole_file_write.cpp on the object
// of whole_file_write.h, which stands on SharedFile: this file's own code
// knows nothing of them.

// Stages of the whole-file write, for the failure hook of tests.
enum class SafeWriteStage : std::uint8_t { Create, Write, Sync, Rename };
using SafeWriteFailureHook = bool (*)(SafeWriteStage stage);
// Installs a hook asked before every stage (true makes that stage fail);
// returns the previous hook. nullptr removes it.
SafeWriteFailureHook set_safe_write_failure_hook(SafeWriteFailureHook hook);

// Replaces the whole content of a file without ever leaving it half-written:
// the bytes go to a temporary file in the same folder, are flushed to the
// disk and the temporary file is renamed over the target. On failure the old
// file is untouched, false is returned and `error` (when given) says why.
// The new file has the mode of the old one without access for others, or
// kDataFileMode when there was none; a data file (FileModeRule::DataFile,
// what the fixed-record file layer and the computation rewrite) always gets
// kDataFileMode, so that a file of an older installation (0644) or of a
// restore (0600) is writable for the office's group again. A target that is
// a symbolic link is refused.
enum class FileModeRule : std::uint8_t { KeepOwn, DataFile };
[[nodiscard]] bool write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                         std::string* error = nullptr, FileModeRule rule = FileModeRule::KeepOwn);
[[nodiscard]] inline bool write_file_atomically(const std::string& path,
                                                const std::vector<std::uint8_t>& bytes,
                                                std::string* error = nullptr,
                                                FileModeRule rule = FileModeRule::KeepOwn) {
  return write_file_atomically(path, std::span<const std::uint8_t>(bytes), error, rule);
}

// The same replacement where only some bytes change: the new file is the
// old one (copied by the kernel, not through memory) with each patch
// written over it at its offset; a patch past the end grows the file, the
// gap reading as zeros. A missing file starts empty. All patches land or
// none.
struct FilePatch {
  std::int64_t offset = 0;
  std::span<const std::uint8_t> bytes;
};
[[nodiscard]] bool patch_file_atomically(const std::string& path, std::span<const FilePatch> patches,
                                         std::string* error = nullptr, FileModeRule rule = FileModeRule::KeepOwn);

// Removes the temporary files that whole-file writes of this path left
// behind when their program was stopped before the rename. Only for a
// caller that knows no such write runs now (it holds the file's lock).
void remove_leftover_write_files(const std::string& path);

}  // namespace platform
