#include "platform/files/file_replacement.h"
#include "platform/files/copy_range.h"
#include "platform/files/fd_io.h"

#include <cstdint>
#include <string>

namespace platform {

namespace {
// Writes that follow each other are gathered up to this many bytes: a few
// hundred records of a large file in one system call, and never more than
// this in memory whatever the file's size.
constexpr std::size_t kReplacementBuffer = std::size_t{1} << 20;
}  // namespace

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::fail(const std::string& why) {
  if (error_.empty()) error_ = why;
  return false;
}

bool FileReplacement::begin(const std::string& path, bool keep_old, FileModeRule rule, std::string* error) {
  discard();
  std::string why;
  if (write_.begin(path, rule, &why)) {
    if (!keep_old || !write_.target_existed()) return true;
    if (copy_whole_file(write_.target(), write_.fd())) return true;
    why = "cannot copy " + write_.target();
    discard();
  }
  if (error != nullptr) *error = why;
  return false;
}

bool FileReplacement::write_pending() {
  if (pending_.empty()) return true;
  const bool written =
      write_all_at(write_.fd(), pending_.data(), pending_.size(), static_cast<std::uint64_t>(pending_at_));
  pending_.clear();
  if (!written) return fail("write failed");
  return true;
}

bool FileReplacement::write_at(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  if (!started()) return fail("no replacement begun");
  if (!error_.empty()) return false;
  if (offset < 0) return fail("write before the start of the file");
  const bool follows = !pending_.empty() && offset == pending_at_ + static_cast<std::int64_t>(pending_.size());
  if (!follows || pending_.size() + bytes.size() > kReplacementBuffer) {
    if (!write_pending()) return false;
    pending_at_ = offset;
  }
  if (bytes.size() > kReplacementBuffer) {
    // Too large to gather: straight to the file.
    pending_.assign(bytes.begin(), bytes.end());
    const bool ok = write_pending();
    pending_.shrink_to_fit();
    return ok;
  }
  if (pending_.capacity() < kReplacementBuffer) pending_.reserve(kReplacementBuffer);
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  return true;
}

bool FileReplacement::prepare(std::string* error) {
  auto failed = [&](const std::string& why) {
    (void)fail(why);
    if (error != nullptr) *error = error_;
    discard();
    return false;
  };
  if (!started()) return failed("no replacement begun");
  if (!write_pending() || !error_.empty()) return failed(error_);
  std::string why;
  if (!write_.flush(&why)) return failed(why);
  return true;
}

bool FileReplacement::commit(std::string* error) {
  if (!prepare(error)) return false;
  const bool committed = write_.commit(error);
  discard();
  return committed;
}

void FileReplacement::discard() {
  write_.abandon();
  pending_ = {};
  error_.clear();
}

}  // namespace platform
