#pragma once
// What the system says about the file system a folder lies on: free space
// and its kind, as the drive questions of the program need them.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Bytes available to an unprivileged user; nullopt when the folder cannot
// be read.
[[nodiscard]] std::optional<std::uint64_t> free_bytes(const std::string& folder);

enum class FileSystemKind { Unknown, Local, Remote, Optical, Memory };
[[nodiscard]] FileSystemKind file_system_kind(const std::string& folder);

}  // namespace platform
