#include "platform/files/copy_range.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

CopyRangeResult copy_file_bytes(int from, std::int64_t from_offset, int to, std::int64_t to_offset,
                                std::uint64_t length) {
  if (from_offset < 0 || to_offset < 0) return CopyRangeResult::Failed;
  auto in = static_cast<off_t>(from_offset);
  auto out = static_cast<off_t>(to_offset);
  std::uint64_t left = length;
  bool by_kernel = true;
  while (left > 0 && by_kernel) {
    const ssize_t n = ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(left), 0);
    if (n > 0) {
      left -= static_cast<std::uint64_t>(n);
    } else if (n == 0) {
      return CopyRangeResult::SourceShort;
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) {
      // Files on two file systems, an old kernel or a file system without
      // the call: what is left goes through a buffer.
      by_kernel = false;
    } else {
      return CopyRangeResult::Failed;
    }
  }
  std::vector<char> block(left > 0 ? std::size_t{1} << 20 : 0);
  while (left > 0) {
    const std::size_t want = left < block.size() ? static_cast<std::size_t>(left) : block.size();
    const ssize_t got = ::pread(from, block.data(), want, in);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return CopyRangeResult::Failed;
    if (got == 0) return CopyRangeResult::SourceShort;
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(got)) {
      const ssize_t put = ::pwrite(to, block.data() + done, static_cast<std::size_t>(got) - done, out + static_cast<off_t>(done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return CopyRangeResult::Failed;
      done += static_cast<std::size_t>(put);
    }
    in += got;
    out += got;
    left -= static_cast<std::uint64_t>(got);
  }
  return CopyRangeResult::Done;
}

bool copy_whole_file(const std::string& from, int to) {
  const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool copied = ::fstat(fd, &st) == 0 &&
                      copy_file_bytes(fd, 0, to, 0, static_cast<std::uint64_t>(st.st_size)) == CopyRangeResult::Done;
  ::close(fd);
  return copied;
}

void start_writeback(int fd) {
  if (fd >= 0) (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

}  // namespace platform
