#pragma once
// The records' name for the little-endian field helpers of the platform
// layer.

#include <cstring>

#include "platform/bytes/le_bytes.h"

namespace pel::records {
namespace le = ::platform::le;
}  // namespace pel::records
