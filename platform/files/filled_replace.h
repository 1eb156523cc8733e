#pragma once
// A whole-file write of content made while it is written (a long output
// that is never held whole).

#include <functional>
#include <string>

#include "platform/files/shared_file.h"

namespace platform {

// write_file_atomically where `fill` writes the content into the temporary
// file (its descriptor, at its position) and answers false when it could
// not; then, as on any failure, the old file stays as it was and the
// temporary file is removed.
[[nodiscard]] bool write_file_atomically_from(const std::string& path, const std::function<bool(int fd)>& fill,
                                              std::string* error = nullptr,
                                              FileModeRule rule = FileModeRule::KeepOwn);

}  // namespace platform
