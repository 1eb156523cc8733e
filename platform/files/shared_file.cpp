#include "platform/files/shared_file.h"
#include "platform/files/file_replacement.h"
#include "platform/files/held_replace.h"
#include "platform/files/filled_replace.h"
#include "platform/files/copy_range.h"
#include "platform/files/fd_io.h"
#include "platform/files/whole_file_write.h"

#include "platform/drives/drives.h"
#include "platform/state/process_state.h"
#include "platform/threads/side_by_side.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Offsets (from kShareLockBase) of the share-mode marks: every open marks
// what it does and what it forbids with a shared lock on the matching byte.
constexpr std::int64_t kHasRead = 0;
constexpr std::int64_t kHasWrite = 1;
constexpr std::int64_t kDeniesRead = 2;
constexpr std::int64_t kDeniesWrite = 3;
constexpr std::int64_t kShareMarks = 4;

bool has(FileAccess a, FileAccess bit) {
  return (static_cast<unsigned>(a) & static_cast<unsigned>(bit)) != 0;
}
bool allows(FileShare s, FileShare bit) {
  return (static_cast<unsigned>(s) & static_cast<unsigned>(bit)) != 0;
}

bool ofd_lock(int fd, short type, std::int64_t offset, std::int64_t length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = length;
  fl.l_pid = 0;
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// True when an open other than this one holds any lock on the range.
bool others_hold(int fd, std::int64_t offset, std::int64_t length) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = length;
  fl.l_pid = 0;
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return true;  // cannot tell: assume busy
  return fl.l_type != F_UNLCK;
}

SafeWriteFailureHook& failure_hook() {
  static SafeWriteFailureHook hook = nullptr;
  return hook;
}

bool injected_failure(SafeWriteStage stage) {
  SafeWriteFailureHook hook = failure_hook();
  return hook != nullptr && hook(stage);
}

// Repeats a read or write (op(done) moves bytes from position done on)
// until count bytes are moved, it returns 0 or it fails; an interrupted call
// is repeated. The bytes moved, or -1 when it failed before moving any; a
// failure leaves its errno in error.
template <class Op>
std::int64_t transfer_all(std::size_t count, int& error, Op op) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = op(done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return done > 0 ? static_cast<std::int64_t>(done) : -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

}  // namespace

std::string resolve_path_case(const std::string& path) {
  return find_existing_case_insensitive(path).value_or(path);
}

SharedFile::~SharedFile() { close(); }

SharedFile::SharedFile(SharedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      last_error_(other.last_error_),
      path_(std::move(other.path_)) {}

SharedFile& SharedFile::operator=(SharedFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    last_error_ = other.last_error_;
    path_ = std::move(other.path_);
  }
  return *this;
}

OpenError SharedFile::attach(int fd, const std::string& path, FileAccess access,
                             FileShare share) {
  // Mark first, then look for conflicts: of two opens racing each other at
  // least one sees the other, so they can never both win.
  std::vector<std::int64_t> marks;
  if (has(access, FileAccess::Read)) marks.push_back(kHasRead);
  if (has(access, FileAccess::Write)) marks.push_back(kHasWrite);
  if (!allows(share, FileShare::Read)) marks.push_back(kDeniesRead);
  if (!allows(share, FileShare::Write)) marks.push_back(kDeniesWrite);
  bool conflict = false;
  for (std::int64_t m : marks) {
    if (!ofd_lock(fd, F_RDLCK, kShareLockBase + m, 1)) {
      conflict = true;  // someone probes the file for deletion right now
      break;
    }
  }
  if (!conflict) {
    conflict = (has(access, FileAccess::Read) && others_hold(fd, kShareLockBase + kDeniesRead, 1)) ||
               (has(access, FileAccess::Write) && others_hold(fd, kShareLockBase + kDeniesWrite, 1)) ||
               (!allows(share, FileShare::Read) && others_hold(fd, kShareLockBase + kHasRead, 1)) ||
               (!allows(share, FileShare::Write) && others_hold(fd, kShareLockBase + kHasWrite, 1));
  }
  if (conflict) {
    ::close(fd);
    last_error_ = EBUSY;
    return OpenError::SharingViolation;
  }
  fd_ = fd;
  path_ = path;
  return OpenError::None;
}

OpenError SharedFile::open_existing(const std::string& path, FileAccess access,
                                    FileShare share) {
  close();
  const std::string real = resolve_path_case(path);
  // Share marks are shared locks, which need a descriptor open for reading.
  const int flags = (has(access, FileAccess::Write) ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW;
  for (int attempt = 1;; ++attempt) {
    const int fd = ::open(real.c_str(), flags);
    if (fd < 0) {
      last_error_ = errno;
      if (errno == ELOOP) return OpenError::SymbolicLink;
      return errno == ENOENT ? OpenError::NotFound : OpenError::Other;
    }
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {
      ::close(fd);
      last_error_ = EISDIR;
      return OpenError::Other;
    }
    const OpenError attached = attach(fd, real, access, share);
    if (attached != OpenError::None) return attached;
    // Another program's whole-file rewrite may have renamed its new file
    // over the name between our open and our marks: marks on the file that
    // lay there before keep nobody from the one that lies there now, and
    // what we read and write would be the old one's. Open the one there now.
    struct stat at_path {};
    if (!known || attempt >= 100 || ::stat(real.c_str(), &at_path) != 0 ||
        (at_path.st_dev == st.st_dev && at_path.st_ino == st.st_ino))
      return OpenError::None;
    close();
  }
}

OpenError SharedFile::create_new(const std::string& path, FileShare share) {
  close();
  const std::string real = resolve_path_case(path);
  struct stat st {};
  if (::lstat(real.c_str(), &st) == 0) {
    last_error_ = EEXIST;
    return OpenError::AlreadyExists;
  }
  // O_EXCL never follows a link, so a name planted as a link fails here.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kDataFileMode);
  if (fd < 0) {
    last_error_ = errno;
    return errno == EEXIST ? OpenError::AlreadyExists : OpenError::Other;
  }
  // The umask would only narrow the mode; a permissive one must not widen
  // it, and the group keeps its write access under the usual 022.
  if (::fchmod(fd, kDataFileMode) != 0) {
    last_error_ = errno;
    ::close(fd);
    ::unlink(path.c_str());
    return OpenError::Other;
  }
  return attach(fd, path, FileAccess::ReadWrite, share);
}

OpenError SharedFile::adopt(int fd, const std::string& path, FileAccess access, FileShare share) {
  close();
  return attach(fd, path, access, share);
}

std::int64_t SharedFile::read(void* buffer, std::size_t count) {
  auto* p = static_cast<char*>(buffer);
  return transfer_all(count, last_error_, [&](std::size_t done) { return ::read(fd_, p + done, count - done); });
}

std::int64_t SharedFile::read_at(void* buffer, std::size_t count, std::int64_t offset) {
  constexpr std::size_t kPiece = std::size_t{4} << 20;
  constexpr std::size_t kMostPieces = 4;
  const std::size_t pieces = std::clamp<std::size_t>(count / kPiece, 1, kMostPieces);
  auto* p = static_cast<char*>(buffer);
  struct Piece {
    std::int64_t got = 0;
    int error = 0;
  };
  std::vector<Piece> read(pieces);
  RunSideBySide(pieces, [&](std::size_t i) {
    const std::size_t from = count * i / pieces;
    const std::size_t to = count * (i + 1) / pieces;
    read[i].got = transfer_all(to - from, read[i].error, [&](std::size_t done) {
      return ::pread(fd_, p + from + done, to - from - done, static_cast<off_t>(offset) + static_cast<off_t>(from + done));
    });
  });
  // What the file holds runs up to the first piece that came back short.
  std::int64_t total = 0;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (read[i].got < 0) {
      last_error_ = read[i].error;
      return total > 0 ? total : -1;
    }
    total += read[i].got;
    if (static_cast<std::size_t>(read[i].got) < count * (i + 1) / pieces - count * i / pieces) break;
  }
  return total;
}

std::int64_t SharedFile::write(const void* buffer, std::size_t count) {
  const auto* p = static_cast<const char*>(buffer);
  return transfer_all(count, last_error_, [&](std::size_t done) { return ::write(fd_, p + done, count - done); });
}

std::int64_t SharedFile::seek(std::int64_t offset, int whence) {
  const off_t r = ::lseek(fd_, offset, whence);
  if (r < 0) last_error_ = errno;
  return r;
}

std::int64_t SharedFile::size() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    last_error_ = errno;
    return -1;
  }
  return st.st_size;
}

bool SharedFile::truncate(std::int64_t length) {
  if (::ftruncate(fd_, length) != 0) {
    last_error_ = errno;
    return false;
  }
  return true;
}

bool SharedFile::sync() {
  if (::fsync(fd_) != 0) {
    last_error_ = errno;
    return false;
  }
  return true;
}

std::int64_t SharedFile::modification_time() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  return st.st_mtime;
}

bool SharedFile::close() {
  if (fd_ < 0) return true;
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    last_error_ = errno;
    return false;
  }
  return true;
}

bool SharedFile::lock_range(std::int64_t offset, std::int64_t length) {
  if (fd_ < 0 || length <= 0 || offset < 0) return false;
  if (!ofd_lock(fd_, F_WRLCK, offset, length)) {
    last_error_ = errno;
    return false;
  }
  return true;
}

bool SharedFile::unlock_range(std::int64_t offset, std::int64_t length) {
  if (fd_ < 0 || length <= 0 || offset < 0) return false;
  return ofd_lock(fd_, F_UNLCK, offset, length);
}

FileIdentity identity_of(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return {};
  return FileIdentity{true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

FileIdentity identity_at(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return FileIdentity{true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool create_data_folders(const std::string& path, std::string* error) {
  std::filesystem::path built;
  for (const auto& part : std::filesystem::path(path)) {
    built /= part;
    if (part == "/" || part.empty()) continue;
    if (::mkdir(built.c_str(), kDataFolderMode) == 0) {
      // Only a folder made here gets the mode; one that was there keeps its own.
      if (::chmod(built.c_str(), kDataFolderMode) != 0) {
        if (error != nullptr) *error = "cannot set the mode of " + built.string();
        return false;
      }
      continue;
    }
    if (errno == EEXIST) {
      struct stat st {};
      if (::stat(built.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    }
    if (error != nullptr) *error = "cannot create the folder " + built.string();
    return false;
  }
  return true;
}

bool is_file_held(const std::string& path) {
  const std::string real = resolve_path_case(path);
  const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = others_hold(fd, kShareLockBase, kShareMarks);
  ::close(fd);
  return held;
}

bool is_held_by_others(int fd) { return others_hold(fd, kShareLockBase, kShareMarks); }

RemoveUnheldResult remove_if_not_held(const std::string& path) {
  const std::string real = resolve_path_case(path);
  int fd = ::open(real.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  bool probe_only = false;
  if (fd < 0 && errno == EACCES) {
    // A read-only file: we can still look whether anybody holds it.
    fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    probe_only = true;
  }
  if (fd < 0) {
    if (errno == ENOENT) return RemoveUnheldResult::Missing;
    return RemoveUnheldResult::Failed;
  }
  // Holding the whole mark range while deleting keeps a program that opens
  // the file at this moment from believing it took a live lock.
  const bool free = probe_only ? !others_hold(fd, kShareLockBase, kShareMarks)
                               : ofd_lock(fd, F_WRLCK, kShareLockBase, kShareMarks);
  if (!free) {
    ::close(fd);
    return RemoveUnheldResult::Held;
  }
  const bool removed = ::unlink(real.c_str()) == 0 || errno == ENOENT;
  ::close(fd);
  return removed ? RemoveUnheldResult::Removed : RemoveUnheldResult::Failed;
}

namespace {
// The name of a whole-file write's temporary file without its last six letters.
std::string leftover_prefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".tmp";
}
}  // namespace

void remove_leftover_write_files(const std::string& path) {
  const std::filesystem::path target(resolve_path_case(path));
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string prefix = leftover_prefix(target);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code rec;
    if (entry.is_regular_file(rec) && !entry.is_symlink(rec)) std::filesystem::remove(entry.path(), rec);
  }
}

SafeWriteFailureHook set_safe_write_failure_hook(SafeWriteFailureHook hook) {
  return std::exchange(failure_hook(), hook);
}

namespace {

// The temporary file of a whole-file write of `path`, made beside it with
// the mode the new file is to have.
struct Temporary {
  int fd = -1;
  std::string target;  // the path, its case resolved
  std::string path;
  std::filesystem::path folder;
  bool exists = false;  // the target exists now
};

// Makes the temporary (the Create stage); false with `why` when the target
// is a symbolic link or the temporary cannot be made, nothing left then.
// With `unnamed` it has no name (t.path empty) where the file system can
// make it so, and a name as any other where it cannot.
bool make_temporary(const std::string& path, FileModeRule rule, Temporary& t, std::string& why,
                    bool unnamed = false) {
  t.target = resolve_path_case(path);
  struct stat st {};
  t.exists = ::lstat(t.target.c_str(), &st) == 0;
  if (t.exists && S_ISLNK(st.st_mode)) {
    why = t.target + " is a symbolic link";
    return false;
  }
  std::filesystem::path tp(t.target);
  t.folder = tp.has_parent_path() ? tp.parent_path() : ".";
  t.path = (t.folder / (leftover_prefix(tp) + "XXXXXX")).string();
  if (injected_failure(SafeWriteStage::Create)) {
    why = "cannot create a temporary file";
    return false;
  }
  if (unnamed) {
    t.fd = ::open(t.folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (t.fd >= 0) {
      t.path.clear();
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      why = "cannot create a temporary file in " + t.folder.string();
      return false;
    }
  }
  if (t.fd < 0) t.fd = ::mkostemp(t.path.data(), O_CLOEXEC);
  if (t.fd < 0) {
    why = "cannot create a temporary file in " + t.folder.string();
    return false;
  }
  // The new file keeps the permissions of the one it replaces, but never
  // gives others what the suite's files do not give them.
  const mode_t mode = t.exists && rule == FileModeRule::KeepOwn ? (st.st_mode & 0770) : kDataFileMode;
  if (::fchmod(t.fd, mode) != 0) {
    ::close(t.fd);
    if (!t.path.empty()) ::unlink(t.path.c_str());
    t.fd = -1;
    why = "cannot set the mode of the temporary file";
    return false;
  }
  return true;
}

// Makes a rename in the folder durable.
void flush_folder(const std::filesystem::path& folder) {
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

WholeFileWrite::~WholeFileWrite() { abandon(); }

bool WholeFileWrite::begin(const std::string& path, FileModeRule rule, std::string* error, TemporaryName name) {
  abandon();
  Temporary t;
  std::string why;
  if (!make_temporary(path, rule, t, why, name == TemporaryName::NoneUntilCommit)) {
    if (error != nullptr) *error = why;
    return false;
  }
  fd_ = t.fd;
  target_ = std::move(t.target);
  temp_ = std::move(t.path);
  folder_ = t.folder.string();
  existed_ = t.exists;
  reserved_ = 0;
  flushed_ = false;
  if (injected_failure(SafeWriteStage::Write)) {
    abandon();
    if (error != nullptr) *error = "write failed";
    return false;
  }
  return true;
}

void WholeFileWrite::reserve_up_to(std::uint64_t end) {
  // A step of some megabytes: a month's set takes a few dozen, and what the
  // last step leaves over goes back at the commit.
  constexpr std::uint64_t kReservedAhead = std::uint64_t{8} << 20;
  if (fd_ < 0 || end <= reserved_) return;
  const std::uint64_t upto = std::max(end, reserved_ + kReservedAhead);
  reserve_blocks_for_write(fd_, reserved_, static_cast<std::size_t>(upto - reserved_));
  reserved_ = upto;
}

bool WholeFileWrite::flush(std::string* error) {
  if (fd_ < 0) {
    if (error != nullptr) *error = "no write begun";
    return false;
  }
  if (flushed_) return true;
  if (injected_failure(SafeWriteStage::Sync) || ::fsync(fd_) != 0) {
    abandon();
    if (error != nullptr) *error = "flush failed";
    return false;
  }
  flushed_ = true;
  return true;
}

bool WholeFileWrite::commit(std::string* error, bool flush, SharedFile* held, FileAccess access, FileShare share) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (fd_ < 0) return fail("no write begun");
  int fd = std::exchange(fd_, -1);
  std::string temp = std::exchange(temp_, {});
  auto discard = [&](const std::string& why) {
    ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
    return fail(why);
  };
  if (reserved_ > 0) {
    // The blocks set aside past the end go back with a cut at the end.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || ::ftruncate(fd, st.st_size) != 0) return discard("write failed");
  }
  if (!flushed_ && (injected_failure(SafeWriteStage::Sync) || (flush && ::fsync(fd) != 0)))
    return discard("flush failed");
  if (temp.empty()) {
    // The unnamed file takes its temporary name only now, flushed whole, so
    // that a program stopped before leaves nothing behind.
    if (!name_unnamed(fd, temp)) {
      ::close(fd);
      return fail("cannot name the temporary file");
    }
  }
  SharedFile fresh;
  if (held != nullptr) {
    // Nobody else can know the temporary file yet: the marks cannot conflict.
    if (fresh.adopt(fd, target_, access, share) != OpenError::None) {
      ::unlink(temp.c_str());
      return fail("cannot hold the new file");
    }
  } else if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    return fail("close failed");
  }
  if (injected_failure(SafeWriteStage::Rename) || ::rename(temp.c_str(), target_.c_str()) != 0) {
    (void)fresh.close();
    ::unlink(temp.c_str());
    return fail("rename failed");
  }
  if (held != nullptr) *held = std::move(fresh);
  if (!flush) return true;
  // Make the rename itself durable.
  const std::filesystem::path tp(target_);
  flush_folder(tp.has_parent_path() ? tp.parent_path() : std::filesystem::path("."));
  return true;
}

bool WholeFileWrite::name_unnamed(int& fd, std::string& temp) const {
  const std::filesystem::path target(target_);
  const std::string prefix = (std::filesystem::path(folder_) / leftover_prefix(target)).string();
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    // Through the descriptor's entry in /proc (a link from the descriptor
    // itself needs a privilege a user lacks).
    bool linked = ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    if (!linked && errno == EEXIST) continue;
    linked = linked || ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
    if (linked) {
      temp = std::move(name);
      return true;
    }
    if (errno == EEXIST) continue;
    // Neither way works here: the bytes go to a named file by the kernel.
    Temporary t;
    t.path = prefix + "XXXXXX";
    t.fd = ::mkostemp(t.path.data(), O_CLOEXEC);
    if (t.fd < 0) return false;
    struct stat st {};
    const bool copied = ::fstat(fd, &st) == 0 && ::fchmod(t.fd, st.st_mode & 07777) == 0 &&
                        copy_file_bytes(fd, 0, t.fd, 0, static_cast<std::uint64_t>(st.st_size)) == CopyRangeResult::Done &&
                        ::fsync(t.fd) == 0;
    if (!copied) {
      ::close(t.fd);
      ::unlink(t.path.c_str());
      return false;
    }
    // The named copy is the new file from here on (a caller holds it).
    ::close(std::exchange(fd, t.fd));
    temp = std::move(t.path);
    return true;
  }
  return false;
}

void WholeFileWrite::abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
  fd_ = -1;
  temp_.clear();
  flushed_ = false;
}

namespace {

// The whole-file write; with `held` the new file is opened with the access
// and share mode given before it takes the name, and stays open there, so
// the caller's hold on the file never has a gap for another program.
// `fill` writes the new content into the temporary file (its descriptor);
// false when it could not.
template <class Fill>
bool replace_whole_file(const std::string& path, Fill fill, std::string* error, FileModeRule rule, SharedFile* held,
                        FileAccess access, FileShare share, bool flush = true) {
  WholeFileWrite write;
  if (!write.begin(path, rule, error)) return false;
  if (!fill(write.fd(), write.target(), write.target_existed())) {
    write.abandon();
    if (error != nullptr) *error = "write failed";
    return false;
  }
  return write.commit(error, flush, held, access, share);
}

// Writes all of `bytes` at the descriptor's position.
auto write_bytes(std::span<const std::uint8_t> bytes) {
  return [bytes](int fd, const std::string&, bool) {
    reserve_blocks_for_write(fd, 0, bytes.size());
    int write_error = 0;
    const std::int64_t written = transfer_all(bytes.size(), write_error, [&](std::size_t done) {
      return ::write(fd, bytes.data() + done, bytes.size() - done);
    });
    return written == static_cast<std::int64_t>(bytes.size());
  };
}

// The whole of the file `from` into `to`.
bool copy_whole(int from, int to) {
  struct stat st {};
  if (::fstat(from, &st) != 0) return false;
  return copy_file_bytes(from, 0, to, 0, static_cast<std::uint64_t>(st.st_size)) == CopyRangeResult::Done;
}

}  // namespace

bool write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error,
                           FileModeRule rule) {
  return replace_whole_file(path, write_bytes(bytes), error, rule, nullptr, FileAccess::Read, FileShare::ReadWrite);
}

bool write_file_atomically_from(const std::string& path, const std::function<bool(int fd)>& fill, std::string* error,
                                FileModeRule rule) {
  return replace_whole_file(
      path, [&fill](int fd, const std::string&, bool) { return fill(fd); }, error, rule, nullptr, FileAccess::Read,
      FileShare::ReadWrite);
}

bool patch_file_atomically(const std::string& path, std::span<const FilePatch> patches, std::string* error,
                           FileModeRule rule) {
  auto fill = [patches](int fd, const std::string& target, bool exists) {
    if (exists) {
      const int from = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
      if (from < 0) return false;
      const bool copied = copy_whole(from, fd);
      ::close(from);
      if (!copied) return false;
    }
    for (const FilePatch& patch : patches) {
      int write_error = 0;
      const std::size_t size = patch.bytes.size();
      if (patch.offset < 0 || transfer_all(size, write_error, [&](std::size_t done) {
                                return ::pwrite(fd, patch.bytes.data() + done, size - done,
                                                static_cast<off_t>(patch.offset + static_cast<std::int64_t>(done)));
                              }) != static_cast<std::int64_t>(size))
        return false;
    }
    return true;
  };
  return replace_whole_file(path, fill, error, rule, nullptr, FileAccess::Read, FileShare::ReadWrite);
}

namespace {
// Writes that follow each other are gathered up to this many bytes: a few
// hundred records of a large file in one system call, and never more than
// this in memory whatever the file's size.
constexpr std::size_t kReplacementBuffer = std::size_t{1} << 20;
}  // namespace

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::fail(const std::string& why) {
  if (error_.empty()) error_ = why;
  return false;
}

bool FileReplacement::begin(const std::string& path, bool keep_old, FileModeRule rule, std::string* error) {
  discard();
  std::string why;
  if (write_.begin(path, rule, &why)) {
    if (!keep_old || !write_.target_existed()) return true;
    const int from = ::open(write_.target().c_str(), O_RDONLY | O_CLOEXEC);
    const bool copied = from >= 0 && copy_whole(from, write_.fd());
    if (from >= 0) ::close(from);
    if (copied) return true;
    why = "cannot copy " + write_.target();
    discard();
  }
  if (error != nullptr) *error = why;
  return false;
}

bool FileReplacement::write_pending() {
  if (pending_.empty()) return true;
  int write_error = 0;
  const std::size_t size = pending_.size();
  const int fd = write_.fd();
  const std::int64_t written = transfer_all(size, write_error, [&](std::size_t done) {
    return ::pwrite(fd, pending_.data() + done, size - done, static_cast<off_t>(pending_at_ + static_cast<std::int64_t>(done)));
  });
  pending_.clear();
  if (written != static_cast<std::int64_t>(size)) return fail("write failed");
  return true;
}

bool FileReplacement::write_at(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  if (!started()) return fail("no replacement begun");
  if (!error_.empty()) return false;
  if (offset < 0) return fail("write before the start of the file");
  const bool follows = !pending_.empty() && offset == pending_at_ + static_cast<std::int64_t>(pending_.size());
  if (!follows || pending_.size() + bytes.size() > kReplacementBuffer) {
    if (!write_pending()) return false;
    pending_at_ = offset;
  }
  if (bytes.size() > kReplacementBuffer) {
    // Too large to gather: straight to the file.
    pending_.assign(bytes.begin(), bytes.end());
    const bool ok = write_pending();
    pending_.shrink_to_fit();
    return ok;
  }
  if (pending_.capacity() < kReplacementBuffer) pending_.reserve(kReplacementBuffer);
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  return true;
}

bool FileReplacement::prepare(std::string* error) {
  auto failed = [&](const std::string& why) {
    (void)fail(why);
    if (error != nullptr) *error = error_;
    discard();
    return false;
  };
  if (!started()) return failed("no replacement begun");
  if (!write_pending() || !error_.empty()) return failed(error_);
  std::string why;
  if (!write_.flush(&why)) return failed(why);
  return true;
}

bool FileReplacement::commit(std::string* error) {
  if (!prepare(error)) return false;
  const bool committed = write_.commit(error);
  discard();
  return committed;
}

void FileReplacement::discard() {
  write_.abandon();
  pending_ = {};
  error_.clear();
}

bool replace_file_held(SharedFile& held, std::span<const std::uint8_t> bytes, FileAccess access, FileShare share,
                       std::string* error, FileModeRule rule, FileFlush flush) {
  return replace_whole_file(held.path(), write_bytes(bytes), error, rule, &held, access, share,
                            flush == FileFlush::Flush);
}

SpareReplace replace_file_held_from_spare(SharedFile& held, std::span<const std::uint8_t> bytes,
                                          const std::string& spare, FileAccess access, FileShare share) {
  const int fd = ::open(spare.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return SpareReplace::Unusable;
  struct stat st {};
  // A second name would be somebody's file (the period's own, when a run
  // was killed while keeping it aside); a mark, a program reading it.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || is_held_by_others(fd)) {
    ::close(fd);
    return SpareReplace::Unusable;
  }
  if (injected_failure(SafeWriteStage::Write) || !write_all_at(fd, bytes.data(), bytes.size(), 0) ||
      ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    ::close(fd);
    return SpareReplace::Failed;
  }
  (void)::fchmod(fd, kDataFileMode);
  SharedFile fresh;
  // adopt closes the descriptor when it fails.
  if (fresh.adopt(fd, held.path(), access, share) != OpenError::None) return SpareReplace::Failed;
  if (injected_failure(SafeWriteStage::Rename) || ::rename(spare.c_str(), held.path().c_str()) != 0) {
    (void)fresh.close();
    return SpareReplace::Failed;
  }
  held = std::move(fresh);
  return SpareReplace::Done;
}

}  // namespace platform

namespace platform {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the whole-file write failure hook", [] { (void)set_safe_write_failure_hook(nullptr); }, [] { return failure_hook() == nullptr; });
}  // namespace
}  // namespace platform
