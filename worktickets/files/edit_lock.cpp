#include "worktickets/files/edit_lock.h"

#include <chrono>
#include <thread>

namespace pel::worktickets {

std::string LockFileOf(const std::string& data_path) { return data_path + ".LCK"; }

bool TWtFileLock::TryLock(const std::string& data_path, std::int64_t key) {
  Unlock();
  const std::string path = LockFileOf(data_path);
  platform::SharedFile file;
  platform::OpenError e = file.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::ReadWrite);
  if (e == platform::OpenError::NotFound) {
    e = file.create_new(path, platform::FileShare::ReadWrite);
    // Another user made it at the same moment.
    if (e == platform::OpenError::AlreadyExists)
      e = file.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::ReadWrite);
  }
  if (e != platform::OpenError::None || !file.lock_range(key, 1)) return false;
  file_ = std::move(file);
  key_ = key;
  return true;
}

bool TWtFileLock::Lock(const std::string& data_path, std::int64_t key, int wait_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  while (!TryLock(data_path, key)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void TWtFileLock::Unlock() {
  if (key_ >= 0) (void)file_.unlock_range(key_, 1);
  key_ = -1;
  (void)file_.close();
}

std::string EditedElsewhereMessage(const std::string& data_path) {
  const auto cut = data_path.find_last_of("/\\");
  const std::string name = cut == std::string::npos ? data_path : data_path.substr(cut + 1);
  return "Soubor " + name + " právě edituje jiný uživatel,\n\rtabulka je otevřena pouze pro prohlížení.";
}

}  // namespace pel::worktickets
