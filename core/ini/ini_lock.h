#pragma once
// Settings files that several users of one folder change: each save reads
// the file as it is now, changes its own keys and puts it back whole, all
// under one lock, so that a save never writes over what another user's save
// put there a moment before.

#include <chrono>
#include <functional>
#include <string>

#include "core/ini/ini_file.h"
#include "platform/files/update_lock.h"

namespace pel::core {

// Holds the lock of a shared settings file for as long as it lives: the
// lock of every shared file's read-modify-write (platform/files/update_lock.h),
// waited for a moment, as another user's save takes milliseconds.
class IniFileLock {
public:
  explicit IniFileLock(const std::string &path)
      : lock_(path, std::chrono::milliseconds(2000)) {}
  [[nodiscard]] bool locked() const { return lock_.locked(); }

private:
  platform::UpdateLock lock_;
};

// The read-modify-write of a shared settings file under its lock: `change`
// gets the file as it is now and the result is put in place whole (the
// temporaries of saves that were killed before their rename go first). False,
// with `error` set, when the lock was not had within a moment, the file
// cannot be read whole or the write failed; the file then stays as it was.
[[nodiscard]] bool
UpdateSharedIniFile(const std::string &path,
                    const std::function<void(IniFile &)> &change,
                    std::string *error = nullptr);

} // namespace pel::core
