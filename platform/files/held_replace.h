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
// FileFlush::Leave skips the flushes of the new file and of its folder: for
// a private working file whose owner flushes it itself before it counts.
enum class FileFlush : std::uint8_t { Flush, Leave };
[[nodiscard]] bool replace_file_held(SharedFile& held, std::span<const std::uint8_t> bytes, FileAccess access,
                                     FileShare share, std::string* error = nullptr,
                                     FileModeRule rule = FileModeRule::KeepOwn, FileFlush flush = FileFlush::Flush);

}  // namespace platform
