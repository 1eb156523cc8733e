#include "platform/files/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ipc/messages.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// mkdir never follows a link, and only a folder made here is ours for sure;
// the umask must not narrow what we check for below.
void make_private(const fs::path& path) {
  if (::mkdir(path.c_str(), 0700) == 0) (void)::chmod(path.c_str(), 0700);
}

}  // namespace

std::optional<fs::path> private_user_folder(const fs::path& base, std::string_view name, uid_t uid) {
  const std::string stem = std::string(name) + "-" + std::to_string(uid);
  const fs::path fixed = base / stem;
  make_private(fixed);
  if (is_private_folder(fixed, uid)) return fixed;
  // The fixed name is taken: one of ours made earlier, the first by name.
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(base, ec)) {
    const std::string entry_name = entry.path().filename().string();
    if (entry_name.rfind(stem + "-", 0) == 0 && is_private_folder(entry.path(), uid)) found.push_back(entry.path());
  }
  if (!found.empty()) return *std::min_element(found.begin(), found.end());
  std::string templ = (base / (stem + "-XXXXXX")).string();
  if (::mkdtemp(templ.data()) != nullptr && is_private_folder(templ, uid)) return fs::path(templ);
  return std::nullopt;
}

std::optional<fs::path> private_user_folder(const fs::path& base, std::string_view name) {
  return private_user_folder(base, name, ::geteuid());
}

std::optional<fs::path> private_subfolder(const fs::path& parent, std::string_view name, uid_t uid) {
  if (!is_private_folder(parent, uid)) return std::nullopt;
  const fs::path sub = parent / std::string(name);
  make_private(sub);
  if (!is_private_folder(sub, uid)) return std::nullopt;
  return sub;
}

}  // namespace platform
