#include "platform/files/shared_file.h"

#include "platform/drives/drives.h"
#include "platform/threads/side_by_side.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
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

}  // namespace platform
