#pragma once
// Settings that name code to load or run, or whom to trust, are taken only
// from the installation: a file that another account could have written is
// not believed, as ssh treats its keys. The installation's account is the
// owner of the running program's file (the account that installed the
// suite); root is trusted as well.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace platform {

[[nodiscard]] uid_t installation_account();

enum class InstallationFileState {
  Missing,           // no such file
  Trusted,           // owned by the installation's account or root, writable by its owner alone
  ForeignOwner,      // another account owns it
  WritableByOthers,  // its group or everybody may write it
  NotAPlainFile,     // a symbolic link, a folder ...
  Unreadable,
};

struct InstallationFileRead {
  InstallationFileState state = InstallationFileState::Missing;
  uid_t owner = 0;
  std::string bytes;  // what the file held when it could be read (whatever its state)
};

// Opens the file without following a link and judges the file it read, so a
// file put over the name meanwhile is never the one judged.
[[nodiscard]] InstallationFileRead read_installation_file(const std::filesystem::path& path);

}  // namespace platform
