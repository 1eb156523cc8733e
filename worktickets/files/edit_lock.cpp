/*
 * Lets users reserve records of a data file by locking single bytes in a companion .LCK file, so
 * the data file itself is never opened here. Each key is the offset of one byte. The object holds
 * one open lock file and the list of keys taken through it, and each new attempt first gives up
 * the previous set.
 */
#include "worktickets/files/edit_lock.h"

#include <chrono>
#include <thread>

namespace pel::worktickets {

std::string LockFileOf(const std::string& data_path) { return data_path + ".LCK"; }

bool TWtFileLock::TryLock(const std::string& data_path, std::int64_t key) {
  return TryLockAll(data_path, {key});
}

bool TWtFileLock::TryLockAll(const std::string& data_path, const std::vector<std::int64_t>& keys,
                             std::int64_t* refused) {
  Unlock();
  const std::string path = LockFileOf(data_path);
  platform::SharedFile file;
  // Sharing is open to everyone, so a conflict between users shows at the key's byte and not at
  // opening.
  platform::OpenError e = file.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::ReadWrite);
  if (e == platform::OpenError::NotFound) {
    e = file.create_new(path, platform::FileShare::ReadWrite);
    // Another user made it at the same moment.
    if (e == platform::OpenError::AlreadyExists)
      e = file.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::ReadWrite);
  }
  if (e != platform::OpenError::None) {
    // When the file can't be opened no single key is at fault, so the first one is reported, or -1
    // for an empty list.
    if (refused != nullptr) *refused = keys.empty() ? -1 : keys.front();
    return false;
  }
  for (const std::int64_t key : keys) {
    // Closing the open below drops the keys taken so far.
    if (!file.lock_range(key, 1)) {
      if (refused != nullptr) *refused = key;
      return false;
    }
  }
  // Members change only after every key is granted, so keys_ never lists a key that file_ doesn't
  // hold.
  file_ = std::move(file);
  keys_ = keys;
  return !keys_.empty();
}

bool TWtFileLock::Lock(const std::string& data_path, std::int64_t key, int wait_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  while (!TryLock(data_path, key)) {
    // The deadline is checked after an attempt, so a wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void TWtFileLock::Unlock() {
  for (const std::int64_t key : keys_) (void)file_.unlock_range(key, 1);
  keys_.clear();
  (void)file_.close();
}

std::string EditedElsewhereMessage(const std::string& data_path) {
  const auto cut = data_path.find_last_of("/\\");
  const std::string name = cut == std::string::npos ? data_path : data_path.substr(cut + 1);
  return "Soubor " + name + " právě edituje jiný uživatel,\n\rtabulka je otevřena pouze pro prohlížení.";
}

}  // namespace pel::worktickets
