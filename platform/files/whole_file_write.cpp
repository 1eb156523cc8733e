#include "platform/files/whole_file_write.h"
#include "platform/files/copy_range.h"
#include "platform/files/fd_io.h"
#include "platform/files/filled_replace.h"
#include "platform/files/held_replace.h"
#include "platform/files/shared_file.h"

#include "platform/state/process_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>

namespace platform {

namespace {

SafeWriteFailureHook& failure_hook() {
  static SafeWriteFailureHook hook = nullptr;
  return hook;
}

bool injected_failure(SafeWriteStage stage) {
  SafeWriteFailureHook hook = failure_hook();
  return hook != nullptr && hook(stage);
}

}  // namespace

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
// make it so, and a name as any other where it cannot; with `adopted` >= 0
// it is a descriptor of that unnamed file of the caller's.
bool make_temporary(const std::string& path, FileModeRule rule, Temporary& t, std::string& why,
                    bool unnamed = false, int adopted = -1) {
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
  if (adopted >= 0) {
    t.fd = ::fcntl(adopted, F_DUPFD_CLOEXEC, 0);
    if (t.fd < 0) {
      why = "cannot take the temporary file";
      return false;
    }
    t.path.clear();
  } else if (unnamed) {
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
  return begin_temporary(path, rule, error, name == TemporaryName::NoneUntilCommit, -1);
}

bool WholeFileWrite::begin_with(const std::string& path, int unnamed_fd, FileModeRule rule, std::string* error) {
  if (unnamed_fd < 0) {
    abandon();
    if (error != nullptr) *error = "no temporary file given";
    return false;
  }
  return begin_temporary(path, rule, error, true, unnamed_fd);
}

bool WholeFileWrite::begin_temporary(const std::string& path, FileModeRule rule, std::string* error, bool unnamed,
                                     int adopted) {
  abandon();
  Temporary t;
  std::string why;
  if (!make_temporary(path, rule, t, why, unnamed, adopted)) {
    if (error != nullptr) *error = why;
    return false;
  }
  fd_ = t.fd;
  target_ = std::move(t.target);
  temp_ = std::move(t.path);
  folder_ = t.folder.string();
  existed_ = t.exists;
  flushed_ = false;
  if (injected_failure(SafeWriteStage::Write)) {
    abandon();
    if (error != nullptr) *error = "write failed";
    return false;
  }
  return true;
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
    return write_all(fd, bytes.data(), bytes.size());
  };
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
    if (exists && !copy_whole_file(target, fd)) return false;
    for (const FilePatch& patch : patches) {
      if (patch.offset < 0 ||
          !write_all_at(fd, patch.bytes.data(), patch.bytes.size(), static_cast<std::uint64_t>(patch.offset)))
        return false;
    }
    return true;
  };
  return replace_whole_file(path, fill, error, rule, nullptr, FileAccess::Read, FileShare::ReadWrite);
}

bool replace_file_held(SharedFile& held, std::span<const std::uint8_t> bytes, FileAccess access, FileShare share,
                       std::string* error, FileModeRule rule, FileFlush flush) {
  return replace_whole_file(held.path(), write_bytes(bytes), error, rule, &held, access, share,
                            flush == FileFlush::Flush);
}

UniqueFd open_usable_spare(const std::string& spare) {
  UniqueFd fd(::open(spare.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return fd;
  struct stat st {};
  // A second name would be somebody's file (the period's own, when a run
  // was killed while keeping it aside); a mark, a program reading it.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || is_held_by_others(fd.get()))
    fd.reset();
  return fd;
}

bool put_filled_spare_in_place(int fd, std::int64_t size, const std::string& spare, const std::string& target) {
  if (size < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) return false;
  (void)::fchmod(fd, kDataFileMode);
  return !injected_failure(SafeWriteStage::Rename) && ::rename(spare.c_str(), target.c_str()) == 0;
}

SpareReplace replace_file_held_from_spare(SharedFile& held, std::span<const std::uint8_t> bytes,
                                          const std::string& spare, FileAccess access, FileShare share) {
  UniqueFd usable = open_usable_spare(spare);
  if (!usable.valid()) return SpareReplace::Unusable;
  const int fd = usable.release();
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
