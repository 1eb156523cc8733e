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

bool TStreamedRewrite::TakeLoopOrder(std::span<const std::int32_t> records) {
  if (first_ >= 0 || next_ != 1) return false;
  order_.assign(1, 0);
  turn_.assign(static_cast<std::size_t>(count_), kNever);
  for (const std::int32_t n : records) {
    if (n <= 0 || n >= count_ || turn_[static_cast<std::size_t>(n)] != kNever) continue;
    turn_[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(order_.size());
    order_.push_back(n);
  }
  MapSpare();
  return true;
}

void TStreamedRewrite::MapSpare() {
  // In the loop's order the records that leave the block together are
  // seldom neighbours in the file, and a write call for each made a run by
  // department a fifth dearer than one in file order; copied into the
  // spare's mapped pages they cost what the block's writes in file order
  // cost. The spare's blocks are taken first, so that a full disk refuses
  // them here, not by taking a page from the mapping halfway through the
  // loop; where that or the mapping fails, the records are written one call
  // each, and the first write that fails fails the run.
  const auto bytes = static_cast<std::size_t>(count_) * static_cast<std::size_t>(length_);
  if (::ftruncate(out_.get(), static_cast<off_t>(bytes)) != 0 ||
      ::fallocate(out_.get(), 0, 0, static_cast<off_t>(bytes)) != 0 || !out_map_.map_shared(out_.get(), bytes))
    return;
  map_count_ = count_;
}

std::uint8_t* TStreamedRewrite::Slot(std::int32_t i) {
  const auto length = static_cast<std::size_t>(length_);
  if (map_count_ > 0) return out_map_.data() + static_cast<std::size_t>(AtTurn(first_ + i)) * length;
  return block_.data() + static_cast<std::size_t>(i) * length;
}

std::uint8_t* TStreamedRewrite::InBlock(std::int32_t n) {
  const std::int32_t t = Turn(n);
  if (first_ < 0 || t < first_ || t >= first_ + held_) return nullptr;
  return Slot(t - first_);
}

void TStreamedRewrite::WriteOutBlock() {
  if (first_ < 0) return;
  const auto length = static_cast<std::size_t>(length_);
  if (last_change_)
    for (std::int32_t i = 0; i < held_; ++i)
      last_change_(AtTurn(first_ + i), std::span<std::uint8_t>(Slot(i), length));
  // Mapped, the records were changed in the spare's own pages; else each
  // goes to its place, neighbours in the file (the whole block in file
  // order) in one write.
  if (map_count_ == 0)
    for (std::int32_t i = 0; i < held_;) {
      std::int32_t run = 1;
      while (i + run < held_ && AtTurn(first_ + i + run) == AtTurn(first_ + i) + run) ++run;
      PutOut(AtTurn(first_ + i), Slot(i), run);
      i += run;
    }
  next_ = first_ + held_;
  first_ = -1;
  held_ = 0;
}

void TStreamedRewrite::LoadBlock(std::int32_t first) {
  const auto length = static_cast<std::size_t>(length_);
  first_ = first;
  held_ = std::min(kBlockRecords, Turns() - first);
  if (!order_.empty()) {
    // From the mapping, record by record: the working file's page cache,
    // no fresh pages. A cut reads as zeros there, which Finish refuses.
    for (std::int32_t i = 0; i < held_; ++i) {
      const std::int32_t n = AtTurn(first + i);
      std::uint8_t* to = Slot(i);
      if (const auto it = ahead_.find(n); it != ahead_.end()) {
        std::memcpy(to, it->second.data(), length);
        ahead_.erase(it);
      } else if (n < in_count_) {
        std::memcpy(to, in_.data() + static_cast<std::size_t>(n) * length, length);
      } else {
        std::memset(to, 0, length);
      }
    }
    return;
  }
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
  if (IsBehind(n)) return {};
  if (const auto it = ahead_.find(n); it != ahead_.end()) return it->second;
  if (n >= in_count_) return {};
  return {in_.data() + static_cast<std::size_t>(n) * length, length};
}

std::span<std::uint8_t> TStreamedRewrite::ToChange(std::int32_t n) {
  const auto length = static_cast<std::size_t>(length_);
  if (n == 0) return label_;
  if (n < 0 || n >= count_) return {};
  if (std::uint8_t* p = InBlock(n)) return {p, length};
  if (IsBehind(n)) return {};
  if (Turn(n) == kNever) {
    // Changed where a write for it is kept until the finish.
    const auto [it, added] = ahead_.try_emplace(n);
    if (added) {
      if (n < in_count_) it->second.assign(in_.data() + static_cast<std::size_t>(n) * length,
                                           in_.data() + static_cast<std::size_t>(n + 1) * length);
      else it->second.assign(length, 0);
    }
    return it->second;
  }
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
  if (n == 0 || !IsBehind(n)) {
    const std::span<const std::uint8_t> here = InPlace(n);
    if (here.empty()) std::memset(into.data(), 0, length);  // grown, not yet written
    else std::memcpy(into.data(), here.data(), length);
    return;
  }
  if (n < map_count_) {
    std::memcpy(into.data(), out_map_.data() + static_cast<std::size_t>(n) * length, length);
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
    if (!order_.empty()) turn_.resize(static_cast<std::size_t>(count_), kNever);
  }
  if (n == 0) {
    std::memcpy(label_.data(), record.data(), length);
  } else if (std::uint8_t* p = InBlock(n)) {
    std::memcpy(p, record.data(), length);
  } else if (!IsBehind(n)) {
    ahead_[n].assign(record.data(), record.data() + length);
  } else {
    changed_behind_[static_cast<std::size_t>(n)] = true;
    PutOut(n, record.data(), 1);
  }
}

bool TStreamedRewrite::IsWrittenOut(std::int32_t n) const {
  return n > 0 && n < count_ && IsBehind(n) && !changed_behind_[static_cast<std::size_t>(n)];
}

void TStreamedRewrite::TakeBack(const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& write) {
  out_map_.clear();
  map_count_ = 0;
  write(0, label_);
  for (const auto& [n, bytes] : ahead_) write(n, bytes);
  ahead_.clear();
}

void TStreamedRewrite::WriteOutNeverReached() {
  const auto length = static_cast<std::size_t>(length_);
  const std::vector<std::uint8_t> zeros(length, 0);
  for (std::int32_t n = 1; n < count_;) {
    if (Turn(n) != kNever) {
      ++n;
      continue;
    }
    std::int32_t end = n + 1;
    while (end < count_ && Turn(end) == kNever) ++end;
    // The working file's bytes as they are, in one write; records the file
    // grew by and no write filled read as zero records.
    const std::int32_t from_file = std::clamp(in_count_, n, end);
    if (from_file > n) PutOut(n, in_.data() + static_cast<std::size_t>(n) * length, from_file - n);
    for (std::int32_t g = from_file; g < end; ++g)
      if (ahead_.count(g) == 0) PutOut(g, zeros.data(), 1);
    n = end;
  }
  for (const auto& [n, bytes] : ahead_) PutOut(n, bytes.data(), 1);
  ahead_.clear();
}

void TStreamedRewrite::PutOut(std::int32_t n, const std::uint8_t* bytes, std::int32_t records) {
  const auto length = static_cast<std::size_t>(length_);
  const std::int32_t mapped = std::clamp(map_count_ - n, 0, records);
  if (mapped > 0)
    std::memcpy(out_map_.data() + static_cast<std::size_t>(n) * length, bytes,
                static_cast<std::size_t>(mapped) * length);
  if (mapped < records &&
      !platform::write_all_at(out_.get(), bytes + static_cast<std::size_t>(mapped) * length,
                              static_cast<std::size_t>(records - mapped) * length,
                              static_cast<std::uint64_t>(n + mapped) * length))
    failed_ = true;
}

bool TStreamedRewrite::Finish() {
  WriteOutBlock();
  while (next_ < Turns()) {
    LoadBlock(next_);
    WriteOutBlock();
  }
  if (!order_.empty()) WriteOutNeverReached();
  if (!platform::write_all_at(out_.get(), label_.data(), label_.size(), 0)) failed_ = true;
  // Pages the working file lost to a cut read as zeros: never written out
  // as the new file.
  if (in_.lost() || out_map_.lost()) failed_ = true;
  in_.clear();
  out_map_.clear();
  map_count_ = 0;
  in_fd_.reset();
  const std::int64_t size = static_cast<std::int64_t>(count_) * length_;
  const bool ok = !failed_ && platform::put_filled_spare_in_place(out_.get(), size, spare_, staged_);
  out_.reset();
  failed_ = !ok;
  return ok;
}

}  // namespace pel::kontroly
