#pragma once
// Settings files that several users of one folder change: each save reads
// the file as it is now, changes its own keys and puts it back whole, all
// under one lock, so that a save never writes over what another user's save
// put there a moment before.

#include <functional>
#include <string>

#include "core/ini/ini_file.h"
#include "platform/files/shared_file.h"

namespace pel::core {

// Holds the lock of a shared settings file for as long as it lives. The
// file itself is replaced by a rename on every save, so the lock lives on a
// companion file ("<file>.lck") that is never replaced; it ends with its
// holder, a killed program included.
class IniFileLock {
public:
  explicit IniFileLock(const std::string &path);
  ~IniFileLock();
  IniFileLock(const IniFileLock &) = delete;
  IniFileLock &operator=(const IniFileLock &) = delete;
  [[nodiscard]] bool locked() const { return locked_; }

private:
  platform::SharedFile file_;
  bool locked_ = false;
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
