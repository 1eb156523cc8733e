#pragma once
// An exclusive lock on a folder, held while one program works over the
// files in it. The lock is tied to the open folder: it ends when the holder
// closes it or dies, so a killed program never leaves the folder locked.
// Folders cannot carry the byte-range write locks of data files, hence a
// whole-object lock (flock) on the folder itself.

#include <string>

#include "platform/files/unique_fd.h"

namespace platform {

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock at once or refuses at once; false when another open of
  // the folder holds it or the folder cannot be opened (errno in last_error).
  [[nodiscard]] bool try_lock(const std::string& folder);
  void unlock();
  [[nodiscard]] bool is_locked() const { return fd_.valid(); }
  [[nodiscard]] int last_error() const { return last_error_; }

 private:
  UniqueFd fd_;
  int last_error_ = 0;
};

// Flushes a folder's entries (new names, renames) to the disk.
[[nodiscard]] bool sync_folder(const std::string& folder);

}  // namespace platform
