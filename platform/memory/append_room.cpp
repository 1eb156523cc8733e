#include "platform/memory/append_room.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <utility>

namespace platform {

namespace {

std::size_t PageBytes() {
  static const std::size_t page = [] {
    const long p = ::sysconf(_SC_PAGESIZE);
    return p > 0 ? static_cast<std::size_t>(p) : std::size_t{4096};
  }();
  return page;
}

}  // namespace

AppendRoom::~AppendRoom() { Clear(); }

AppendRoom& AppendRoom::operator=(AppendRoom&& other) noexcept {
  if (this != &other) {
    Clear();
    regions_ = std::move(other.regions_);
    free_ = other.free_;
    left_ = other.left_;
    other.regions_.clear();
    other.free_ = nullptr;
    other.left_ = 0;
  }
  return *this;
}

std::uint8_t* AppendRoom::Take(std::size_t size) {
  if (size == 0) size = 1;
  if (size <= left_) {
    std::uint8_t* at = free_;
    free_ += size;
    left_ -= size;
    return at;
  }
  const bool own = size > kRegionBytes / 8;
  const std::size_t page = PageBytes();
  const std::size_t bytes = own ? (size + page - 1) / page * page : kRegionBytes;
  regions_.reserve(regions_.size() + 1);
  // Made ready by the call that maps them (a system short of memory
  // leaves some to be faulted in as they are written, as any memory).
  void* raw = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  auto* at = static_cast<std::uint8_t*>(raw);
  regions_.push_back({at, bytes});
  if (!own) {
    free_ = at + size;
    left_ = bytes - size;
  }
  return at;
}

std::uint8_t* AppendRoom::Keep(const std::uint8_t* data, std::size_t size) {
  std::uint8_t* at = Take(size);
  if (size > 0) std::memcpy(at, data, size);
  return at;
}

void AppendRoom::Clear() noexcept {
  for (const Region& r : regions_) ::munmap(r.at, r.size);
  regions_.clear();
  free_ = nullptr;
  left_ = 0;
}

}  // namespace platform
