#pragma once
// Whole reads and writes over an open descriptor: a call the kernel cut
// short goes on where it stopped, an interrupted one is repeated, and the
// answer is only whether every byte went.

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace platform {

// Sets aside the blocks of a large write of `size` bytes at `at` in one step
// before it is made, where they are not the file's yet (a new file written
// whole): the file system otherwise reserves them page by page as the write
// goes, a third of what such a write costs. The file's size stays; only a
// hint, so a file system that cannot do it leaves the write as it was.
inline void reserve_blocks_for_write(int fd, std::uint64_t at, std::size_t size) {
  constexpr std::size_t kReservedFrom = std::size_t{1} << 20;
  if (size < kReservedFrom) return;
  while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(at), static_cast<off_t>(size)) != 0 && errno == EINTR) {
  }
}

// Exactly `size` bytes at `at`; false at an error or an early end of file.
inline bool read_exactly_at(int fd, std::uint8_t* into, std::size_t size, std::uint64_t at) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, into, size, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into += n;
    size -= static_cast<std::size_t>(n);
    at += static_cast<std::uint64_t>(n);
  }
  return true;
}

// Every byte at `at`; false at an error (a full disk among them).
inline bool write_all_at(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t at) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    at += static_cast<std::uint64_t>(n);
  }
  return true;
}

// Every byte at the descriptor's position.
inline bool write_all(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform
