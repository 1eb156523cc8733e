#include "platform/files/installation_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/unique_fd.h"
#include "platform/process/process.h"

namespace platform {

uid_t installation_account() {
  struct stat st {};
  const std::filesystem::path self = own_program_path();
  if (self.empty() || ::stat(self.c_str(), &st) != 0) return 0;
  return st.st_uid;
}

InstallationFileRead read_installation_file(const std::filesystem::path& path) {
  InstallationFileRead read;
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.valid()) {
    if (errno == ENOENT) read.state = InstallationFileState::Missing;
    else if (errno == ELOOP) read.state = InstallationFileState::NotAPlainFile;
    else read.state = InstallationFileState::Unreadable;
    return read;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    read.state = InstallationFileState::Unreadable;
    return read;
  }
  read.owner = st.st_uid;
  if (!S_ISREG(st.st_mode)) {
    read.state = InstallationFileState::NotAPlainFile;
    return read;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read.state = InstallationFileState::Unreadable;
      return read;
    }
    if (n == 0) break;
    read.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  if (st.st_uid != 0 && st.st_uid != installation_account()) read.state = InstallationFileState::ForeignOwner;
  else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) read.state = InstallationFileState::WritableByOthers;
  else read.state = InstallationFileState::Trusted;
  return read;
}

}  // namespace platform
