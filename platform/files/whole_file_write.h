#pragma once
// The whole-file write as an object, for content written over a long time
// by its maker (a month's data set written as its pages are made): the
// new content goes into a temporary file beside the target from begin on,
// and only commit flushes it and renames it over the target. Until then
// the target is as it was; a write never committed (abandoned, destroyed,
// a failed stage) removes the temporary file. write_file_atomically and
// its kin are this object; it shares their temporary names (what a stopped
// program leaves is what remove_leftover_write_files clears), their mode
// rules and their failure hook (Create and Write on begin, Sync on flush
// or commit, Rename on commit). The piecewise replacement of
// platform/files/file_replacement.h is built on it too.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/shared_file.h"

namespace platform {

// Whether the temporary file has a name while it is written. Without one
// (where the file system can make it so) a program stopped at any time
// before the commit leaves nothing behind; it is named, flushed whole, just
// before the rename.
enum class TemporaryName : std::uint8_t { Named, NoneUntilCommit };

class WholeFileWrite {
 public:
  WholeFileWrite() = default;
  ~WholeFileWrite();
  WholeFileWrite(const WholeFileWrite&) = delete;
  WholeFileWrite& operator=(const WholeFileWrite&) = delete;

  // Makes the temporary file of `path` (empty, with the mode the new file
  // is to have). False, with `error`, when the target is a symbolic link or
  // no temporary can be made; nothing is left then.
  [[nodiscard]] bool begin(const std::string& path, FileModeRule rule = FileModeRule::KeepOwn,
                           std::string* error = nullptr, TemporaryName name = TemporaryName::Named);
  // The same with a file the caller made without a name (O_TMPFILE) and
  // wrote already as the temporary: the write takes a descriptor of its own
  // of it and gives it the new file's mode, and at commit the file itself
  // takes its temporary name beside the target where it lies on the
  // target's file system (a copy by the kernel where it does not), so its
  // bytes are never copied. The caller's descriptor stays his: once the
  // commit is through it is the new file's, which he must not write again.
  // False, with `error`, as begin is; the caller's file is then his as it
  // was.
  [[nodiscard]] bool begin_with(const std::string& path, int unnamed_fd, FileModeRule rule = FileModeRule::KeepOwn,
                                std::string* error = nullptr);
  // The temporary file, open for reading and writing; -1 outside a write.
  [[nodiscard]] int fd() const { return fd_; }
  // The target with its case resolved, and whether it existed at begin.
  [[nodiscard]] const std::string& target() const { return target_; }
  [[nodiscard]] bool target_existed() const { return existed_; }

  // Flushes the content to the disk (the Sync stage), so that several
  // files can be made whole before any takes its name; commit then does
  // not flush again. False, with `error`, when it could not: the write is
  // then abandoned.
  [[nodiscard]] bool flush(std::string* error = nullptr);

  // Puts the content in place: flushed (unless `flush` is false), the
  // temporary renamed over the target, the rename flushed. With `held` the
  // new file is first taken into it with the access and share mode given,
  // and stays open there, so that the caller's hold on the file has no
  // gap. False, with `error`, when it could not: the target is then as it
  // was and the temporary gone. The write is over either way.
  [[nodiscard]] bool commit(std::string* error = nullptr, bool flush = true, SharedFile* held = nullptr,
                            FileAccess access = FileAccess::Read, FileShare share = FileShare::ReadWrite);
  // Throws the content away.
  void abandon();

 private:
  // begin and begin_with: the temporary made (unnamed where it can be) or,
  // with `adopted` >= 0, taken from the caller's unnamed file.
  [[nodiscard]] bool begin_temporary(const std::string& path, FileModeRule rule, std::string* error, bool unnamed,
                                     int adopted);
  // Gives the unnamed file `fd` a temporary name beside the target; where
  // the system cannot link it, `fd` becomes a named copy of it.
  [[nodiscard]] bool name_unnamed(int& fd, std::string& temp) const;
  int fd_ = -1;
  std::string target_;
  std::string folder_;
  std::string temp_;  // empty for a file without a name
  bool existed_ = false;
  bool flushed_ = false;
};

}  // namespace platform
