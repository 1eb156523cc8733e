#pragma once
// Who edits the module's files. A screen that edits a file (the tariff,
// the calculation units, the document register, the documents in
// preparation, the workplace split) holds the file's edit lock while it is
// open, and a screen of one employee's tickets holds that employee's lock;
// a second user gets the screen for viewing only. A save
// into a ticket file takes the file's save lock for the moment it reads
// and writes, so that saves of several users follow one another and each
// starts from what the one before wrote.
//
// The locks are byte ranges of a lock file beside the data file (its name
// and ".LCK"), held per open of that file: they end with the screen or the
// program, never stay behind a killed one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/shared_file.h"

namespace pel::worktickets {

inline constexpr std::int64_t kWholeFileEditKey = 0;
inline constexpr std::int64_t kSaveKey = std::int64_t{1} << 40;
[[nodiscard]] inline std::int64_t EmployeeEditKey(std::int32_t personal_number) {
  return 1 + static_cast<std::int64_t>(static_cast<std::uint32_t>(personal_number));
}
[[nodiscard]] std::string LockFileOf(const std::string& data_path);

class TWtFileLock {
 public:
  TWtFileLock() = default;
  ~TWtFileLock() { Unlock(); }
  TWtFileLock(const TWtFileLock&) = delete;
  TWtFileLock& operator=(const TWtFileLock&) = delete;

  // Takes the key of the data file's lock at once, or refuses at once
  // (another user holds it, or the lock file cannot be had).
  [[nodiscard]] bool TryLock(const std::string& data_path, std::int64_t key);
  // Takes every key at once on one open of the lock file, or none: the
  // first key another user holds refuses them all (given in `refused`).
  [[nodiscard]] bool TryLockAll(const std::string& data_path, const std::vector<std::int64_t>& keys,
                                std::int64_t* refused = nullptr);
  // Tries again for up to `wait_ms` milliseconds.
  [[nodiscard]] bool Lock(const std::string& data_path, std::int64_t key, int wait_ms);
  void Unlock();
  [[nodiscard]] bool Held() const { return !keys_.empty(); }

 private:
  platform::SharedFile file_;
  std::vector<std::int64_t> keys_;
};

// "Soubor <name> právě edituje jiný uživatel, ..." for a screen opened for viewing.
[[nodiscard]] std::string EditedElsewhereMessage(const std::string& data_path);

}  // namespace pel::worktickets
