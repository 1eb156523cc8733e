#pragma once
// A folder of this account alone below a folder that every account shares
// (the system's temporary folder): the work files of one user must not lie
// where another local account made the folder first and can read, change
// or swap them.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// <base>/<name>-<uid> when that is, or can be made, a folder owned by the
// account and closed to everybody else (0700, no symbolic link; checked as
// the message runtime folder is). When another account, a link or a wider
// mode holds that name, a private <name>-<uid>-XXXXXX below base made
// earlier, or made now with mkdtemp. nullopt when nothing private can be had.
[[nodiscard]] std::optional<std::filesystem::path> private_user_folder(const std::filesystem::path& base,
                                                                       std::string_view name, uid_t uid);
[[nodiscard]] std::optional<std::filesystem::path> private_user_folder(const std::filesystem::path& base,
                                                                       std::string_view name);
// The sub-folder of a private folder, made 0700 when missing; nullopt when
// it is not a private folder of the account afterwards.
[[nodiscard]] std::optional<std::filesystem::path> private_subfolder(const std::filesystem::path& parent,
                                                                     std::string_view name, uid_t uid);

}  // namespace platform
