#pragma once
// A whole-file replacement for content too large to pass through memory at
// once (the master files of a large company). It is write_file_atomically
// built piece by piece, and shares its temporary names, failure hook and
// modes (platform/files/shared_file.h).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files/shared_file.h"
#include "platform/files/whole_file_write.h"

namespace platform {

// The new file (a temporary beside the old one) starts as the old file
// copied by the kernel, or empty, takes the writes
// at their offsets (a write past the end grows it, the gap reading as
// zeros; writes that follow each other are gathered into one bounded
// buffer) and replaces the old file only on commit, flushed and renamed
// over it as write_file_atomically does. Never committed (destroyed or
// discarded, or a write failed), the temporary goes and the old file stays
// as it was. The failure hook is asked for Create and Write on begin, for
// Sync on prepare and Rename on commit.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Starts the new content of `path`; with keep_old it is first the old
  // file's (a missing file starts empty). False, with `error`, when the
  // temporary cannot be made or filled; nothing is left then.
  [[nodiscard]] bool begin(const std::string& path, bool keep_old, FileModeRule rule = FileModeRule::KeepOwn,
                           std::string* error = nullptr);
  // False once a write failed; every later write and the commit fail too.
  [[nodiscard]] bool write_at(std::int64_t offset, std::span<const std::uint8_t> bytes);
  // Writes out what is gathered and flushes the new content to the disk,
  // so that several files can be made whole before any takes its name;
  // false, with `error`, when it could not (the temporary gone).
  [[nodiscard]] bool prepare(std::string* error = nullptr);
  // Puts the new content in place (prepared first where it was not);
  // false, with `error`, when it could not (the old file whole, the
  // temporary gone).
  [[nodiscard]] bool commit(std::string* error = nullptr);
  // Throws the new content away.
  void discard();
  [[nodiscard]] bool started() const { return write_.fd() >= 0; }

 private:
  bool write_pending();
  bool fail(const std::string& why);
  WholeFileWrite write_;
  std::string error_;
  std::int64_t pending_at_ = 0;
  std::vector<std::uint8_t> pending_;
};

}  // namespace platform
