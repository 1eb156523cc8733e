#include "core/ini/ini_lock.h"

namespace pel::core {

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
