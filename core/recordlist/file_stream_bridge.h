#pragma once
// The record lists sit below the fixed-record file layer, yet BeginEdit
// marks the reopened stream's edit mode and FileRecordCount asks the stream
// for its record count. The file layer installs these two operations when
// it is linked in (a static registration beside its stream class), so the
// lists can call them without pointing upwards. Without a file layer (the
// lists' own tests) they are absent and the lists skip them.

#include <cstdint>

namespace pel::params {
class TExtFixedFileStream;
}

namespace pel::core {

struct FileStreamBridge {
  void (*mark_edit_mode)(params::TExtFixedFileStream& stream) = nullptr;
  std::int32_t (*record_count)(params::TExtFixedFileStream& stream) = nullptr;
};

// Installs the file layer's operations; returns the previous ones.
FileStreamBridge set_file_stream_bridge(const FileStreamBridge& bridge);
[[nodiscard]] const FileStreamBridge& file_stream_bridge();

}  // namespace pel::core
