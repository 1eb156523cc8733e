#include "kontroly/files/StreamedRewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "core/text/S_NUM.h"
#include "platform/files/fd_io.h"
#include "platform/files/held_replace.h"

namespace pel::kontroly {

std::unique_ptr<TStreamedRewrite> TStreamedRewrite::Open(const std::string& staged, const std::string& spare,
                                                         std::int32_t record_length) {
  if (record_length <= 0) return nullptr;
  std::unique_ptr<TStreamedRewrite> s(new TStreamedRewrite());
  s->in_fd_ = platform::UniqueFd(::open(staged.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!s->in_fd_.valid() || ::fstat(s->in_fd_.get(), &st) != 0 || st.st_size < record_length ||
      st.st_size % record_length != 0 || st.st_size / record_length > INT32_MAX)
    return nullptr;
  s->out_ = platform::open_usable_spare(spare);
  if (!s->out_.valid() || !s->in_.map_private(s->in_fd_.get(), static_cast<std::size_t>(st.st_size))) return nullptr;
  s->staged_ = staged;
  s->spare_ = spare;
  s->length_ = record_length;
  s->in_count_ = s->count_ = static_cast<std::int32_t>(st.st_size / record_length);
  s->label_.assign(s->in_.data(), s->in_.data() + record_length);
  s->block_.resize(static_cast<std::size_t>(kBlockRecords) * static_cast<std::size_t>(record_length));
  s->changed_behind_.assign(static_cast<std::size_t>(s->count_), false);
  return s;
}

TStreamedRewrite::~TStreamedRewrite() = default;

std::uint8_t* TStreamedRewrite::InBlock(std::int32_t n) {
  if (first_ < 0 || n < first_ || n >= first_ + held_) return nullptr;
  return block_.data() + static_cast<std::size_t>(n - first_) * static_cast<std::size_t>(length_);
}

void TStreamedRewrite::WriteOutBlock() {
  if (first_ < 0) return;
  const auto length = static_cast<std::size_t>(length_);
  if (last_change_)
    for (std::int32_t i = 0; i < held_; ++i)
      last_change_(first_ + i, std::span<std::uint8_t>(block_.data() + static_cast<std::size_t>(i) * length, length));
  if (!platform::write_all_at(out_.get(), block_.data(), static_cast<std::size_t>(held_) * length,
                              static_cast<std::uint64_t>(first_) * length))
    failed_ = true;
  next_ = first_ + held_;
  first_ = -1;
  held_ = 0;
}

void TStreamedRewrite::LoadBlock(std::int32_t first) {
  const auto length = static_cast<std::size_t>(length_);
  first_ = first;
  held_ = std::min(kBlockRecords, count_ - first);
  // The working file's records in one read; past its end the file grew,
  // and what no write filled reads as zero records.
  const std::int32_t from_file = std::clamp(in_count_ - first, 0, held_);
  if (from_file > 0) {
    const auto bytes = static_cast<std::size_t>(from_file) * length;
    // A file cut under the run: the commit refuses it.
    if (!platform::read_exactly_at(in_fd_.get(), block_.data(), bytes, static_cast<std::uint64_t>(first) * length)) {
      failed_ = true;
      std::memset(block_.data(), 0, bytes);
    }
  }
  std::memset(block_.data() + static_cast<std::size_t>(from_file) * length, 0,
              static_cast<std::size_t>(held_ - from_file) * length);
  for (auto it = ahead_.lower_bound(first); it != ahead_.end() && it->first < first + held_; it = ahead_.erase(it))
    std::memcpy(block_.data() + static_cast<std::size_t>(it->first - first) * length, it->second.data(), length);
}

std::span<const std::uint8_t> TStreamedRewrite::InPlace(std::int32_t n) {
  const auto length = static_cast<std::size_t>(length_);
  if (n == 0) return label_;
  if (n < 0 || n >= count_) return {};
  if (const std::uint8_t* p = InBlock(n)) return {p, length};
  if (n < next_) return {};
  if (const auto it = ahead_.find(n); it != ahead_.end()) return it->second;
  if (n >= in_count_) return {};
  return {in_.data() + static_cast<std::size_t>(n) * length, length};
}

std::span<std::uint8_t> TStreamedRewrite::ToChange(std::int32_t n) {
  const auto length = static_cast<std::size_t>(length_);
  if (n == 0) return label_;
  if (n < 0 || n >= count_) return {};
  if (std::uint8_t* p = InBlock(n)) return {p, length};
  if (n < next_) return {};
  WriteOutBlock();
  // The records passed on the way are final as they stand.
  while (true) {
    LoadBlock(next_);
    if (std::uint8_t* p = InBlock(n)) return {p, length};
    WriteOutBlock();
  }
}

void TStreamedRewrite::Read(std::int32_t n, std::span<std::uint8_t> into) {
  const auto length = static_cast<std::size_t>(length_);
  if (n < 0 || n >= count_ || into.size() < length) throw core::RangeError("čtení věty mimo soubor " + staged_);
  if (n == 0 || n >= next_) {
    const std::span<const std::uint8_t> here = InPlace(n);
    if (here.empty()) std::memset(into.data(), 0, length);  // grown, not yet written
    else std::memcpy(into.data(), here.data(), length);
    return;
  }
  if (!platform::read_exactly_at(out_.get(), into.data(), length, static_cast<std::uint64_t>(n) * length)) {
    failed_ = true;
    throw core::RangeError("věta " + std::to_string(n) + " souboru " + staged_ + " nelze přečíst");
  }
}

void TStreamedRewrite::Write(std::int32_t n, std::span<const std::uint8_t> record) {
  const auto length = static_cast<std::size_t>(length_);
  if (n < 0 || record.size() < length) throw core::RangeError("zápis věty mimo soubor " + staged_);
  if (n >= count_) {
    count_ = n + 1;
    changed_behind_.resize(static_cast<std::size_t>(count_), false);
  }
  if (n == 0) {
    std::memcpy(label_.data(), record.data(), length);
  } else if (std::uint8_t* p = InBlock(n)) {
    std::memcpy(p, record.data(), length);
  } else if (n >= next_) {
    ahead_[n].assign(record.data(), record.data() + length);
  } else {
    changed_behind_[static_cast<std::size_t>(n)] = true;
    if (!platform::write_all_at(out_.get(), record.data(), length, static_cast<std::uint64_t>(n) * length))
      failed_ = true;
  }
}

bool TStreamedRewrite::IsWrittenOut(std::int32_t n) const {
  return n > 0 && n < next_ && !changed_behind_[static_cast<std::size_t>(n)];
}

void TStreamedRewrite::TakeBack(const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& write) {
  write(0, label_);
  for (const auto& [n, bytes] : ahead_) write(n, bytes);
  ahead_.clear();
}

bool TStreamedRewrite::Finish() {
  WriteOutBlock();
  while (next_ < count_) {
    LoadBlock(next_);
    WriteOutBlock();
  }
  if (!platform::write_all_at(out_.get(), label_.data(), label_.size(), 0)) failed_ = true;
  // Pages the working file lost to a cut read as zeros: never written out
  // as the new file.
  if (in_.lost()) failed_ = true;
  in_.clear();
  in_fd_.reset();
  const std::int64_t size = static_cast<std::int64_t>(count_) * length_;
  const bool ok = !failed_ && platform::put_filled_spare_in_place(out_.get(), size, spare_, staged_);
  out_.reset();
  failed_ = !ok;
  return ok;
}

}  // namespace pel::kontroly
