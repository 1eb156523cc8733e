/*
 * Shows that a client runs by keeping one file open without sharing: Take opens or creates it and
 * Release closes it, while the file itself stays on disk, so only the open handle counts and not
 * the file's existence.
 */
#include "clients/store/ClientLock.h"

#include <filesystem>

#include "core/app/client_commands.h"

namespace pel::clients::store {

bool ClientInstanceLock::Take(const std::string& client_dir, const std::string& file_name) {
  // A hold from an earlier Take ends first, also when this call then fails.
  Release();
  (void)platform::create_data_folders(client_dir);
  const std::string name = file_name.empty() ? std::string(core::kSickLeaveClientLockFile) : file_name;
  const std::string path = (std::filesystem::path(client_dir) / name).string();
  platform::OpenError opened = file_.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::None);
  if (opened == platform::OpenError::NotFound) {
    opened = file_.create_new(path, platform::FileShare::None);
    // Another client made it in between: its open decides.
    if (opened == platform::OpenError::AlreadyExists)
      opened = file_.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::None);
  }
  return opened == platform::OpenError::None && file_.is_open();
}

void ClientInstanceLock::Release() {
  if (file_.is_open()) (void)file_.close();
}

}  // namespace pel::clients::store
