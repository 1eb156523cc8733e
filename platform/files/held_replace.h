#pragma once
// A whole-file write over a file the caller holds open with a share mode.

#include <span>
#include <cstdint>
#include <string>

#include "platform/files/shared_file.h"

namespace platform {

// write_file_atomically over the file `held` has open, which then stands on
// the new file with the access and share mode given, taken before the new
// file got the name: another program that opens the name finds it held, as
// it found the old one. On failure `held` keeps the old file.
[[nodiscard]] bool replace_file_held(SharedFile& held, std::span<const std::uint8_t> bytes, FileAccess access,
                                     FileShare share, std::string* error = nullptr,
                                     FileModeRule rule = FileModeRule::KeepOwn);

}  // namespace platform
