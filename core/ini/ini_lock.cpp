#include "core/ini/ini_lock.h"

#include <chrono>
#include <thread>

namespace pel::core {

IniFileLock::IniFileLock(const std::string &path) {
  const std::string lock_path = path + ".lck";
  // Another user's save takes milliseconds; wait for it a little.
  for (int attempt = 0; attempt < 200 && !locked_; ++attempt) {
    if (!file_.is_open() &&
        file_.open_existing(lock_path, platform::FileAccess::ReadWrite,
                            platform::FileShare::ReadWrite) !=
            platform::OpenError::None &&
        file_.create_new(lock_path, platform::FileShare::ReadWrite) !=
            platform::OpenError::None) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    locked_ = file_.lock_range(0, 1);
    if (!locked_)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

IniFileLock::~IniFileLock() {
  if (locked_)
    file_.unlock_range(0, 1);
}

bool UpdateSharedIniFile(const std::string &path,
                         const std::function<void(IniFile &)> &change,
                         std::string *error) {
  IniFileLock lock(path);
  if (!lock.locked()) {
    if (error)
      *error =
          "soubor " + path + " právě ukládá jiný uživatel, zkuste to znovu";
    return false;
  }
  IniFile ini;
  if (!ini.LoadIntact(path, error))
    return false;
  change(ini);
  // Under the lock no other save of the file runs: what temporaries there
  // are, killed saves left.
  platform::remove_leftover_write_files(path);
  return ini.SaveAtomically(path, error);
}

} // namespace pel::core
