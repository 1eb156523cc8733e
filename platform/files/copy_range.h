#pragma once
// Bytes of one open file copied into another at given offsets, by the
// kernel where the file system allows it (no bytes through this process),
// read and written in blocks where it does not.

#include <cstdint>
#include <string>

namespace platform {

enum class CopyRangeResult : std::uint8_t {
  Done,
  // The source ended before `length` bytes.
  SourceShort,
  // A read or write error.
  Failed,
};

// The descriptors' own positions are left as they were.
[[nodiscard]] CopyRangeResult copy_file_bytes(int from, std::int64_t from_offset, int to, std::int64_t to_offset,
                                              std::uint64_t length);

// The whole of the file at `from` into `to` from the start of both; false
// when it cannot be opened or copied.
[[nodiscard]] bool copy_whole_file(const std::string& from, int to);

// Asks the kernel to start writing the file's changed pages to the disk
// now, without waiting for them: a writer of hundreds of megabytes calls it
// as it goes, so that the flush before the file is relied on finds little
// left to do. Nothing is promised: only a flush makes the bytes durable.
void start_writeback(int fd);

}  // namespace platform
