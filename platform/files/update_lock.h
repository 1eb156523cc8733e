#pragma once
// The lock of a shared file's read-modify-write: whoever reads the file to
// change it and write it back whole holds it from the read to the write, so
// that no other user's or program's change made in between is written over.
//
// The lock cannot be taken on the file itself: every whole-file write puts
// a new file in its place by a rename, and a lock on the old file's open
// holds nothing against a writer that opens the new one. It lives on a
// companion file ("<file>.lck" beside it) that nobody replaces or deletes,
// locked with an open-file-description lock, so that it excludes two
// programs and two opens in one program alike and ends with its holder, a
// killed program included.

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/files/shared_file.h"

namespace platform {

// The waiting form of SharedFile::lock_range: the lock is taken as soon as
// its holder lets it go, or refused once `wait` has passed without it
// (file.last_error() then tells the holder's conflict, EAGAIN or EACCES).
[[nodiscard]] bool lock_range_waiting(SharedFile& file, std::int64_t offset, std::int64_t length,
                                      std::chrono::milliseconds wait);

// How long a writer waits for another's change of the same file: long
// enough for any read-modify-write of a list, short enough that the user is
// told rather than left waiting.
inline constexpr std::chrono::milliseconds kUpdateLockWait{5000};

class UpdateLock {
 public:
  UpdateLock() = default;
  // Takes the lock of `path`, waiting for a holder up to `wait`.
  explicit UpdateLock(const std::string& path, std::chrono::milliseconds wait = kUpdateLockWait);
  ~UpdateLock();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

  // False when the wait ended without the lock, or the companion file could
  // not be opened or made (errno in last_error).
  [[nodiscard]] bool lock(const std::string& path, std::chrono::milliseconds wait = kUpdateLockWait);
  void unlock();
  [[nodiscard]] bool locked() const { return locked_; }
  [[nodiscard]] int last_error() const { return last_error_; }

 private:
  SharedFile file_;
  bool locked_ = false;
  int last_error_ = 0;
};

// The companion file that carries the lock of `path`.
[[nodiscard]] std::string update_lock_path(const std::string& path);

}  // namespace platform
