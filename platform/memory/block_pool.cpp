#include "platform/memory/block_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace platform {

namespace {
constexpr std::size_t kAlign = 64;
constexpr std::size_t round_up(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }
}  // namespace

// The head of a slab, at its start; the slab is aligned to its size, so a
// block finds its slab by masking its address.
struct BlockPool::Slab {
  void* free = nullptr;  // free blocks, each holding the next one's address
  std::size_t used = 0;
  std::size_t carved = 0;  // blocks handed out at least once (the rest follow)
  Slab* prev = nullptr;    // in the list of slabs with room
  Slab* next = nullptr;
  bool listed = false;
};

BlockPool::BlockPool(std::size_t block_size, std::size_t spare_slabs)
    : block_size_(round_up(block_size)),
      spare_slabs_(spare_slabs),
      blocks_per_slab_((kSlabBytes - round_up(sizeof(Slab))) / block_size_) {
  if (block_size == 0 || blocks_per_slab_ < 2) throw std::bad_alloc();
}

BlockPool::~BlockPool() {
  // Only wholly unused slabs go; blocks still in use stay valid.
  for (Slab* s = with_room_; s != nullptr;) {
    Slab* next = s->next;
    if (s->used == 0) ::munmap(s, kSlabBytes);
    s = next;
  }
}

BlockPool::Slab* BlockPool::new_slab() {
  // Twice the size, trimmed to one aligned slab.
  void* raw = ::mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kSlabBytes - 1) & ~(kSlabBytes - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::uintptr_t end = start + 2 * kSlabBytes;
  if (end > aligned + kSlabBytes) ::munmap(reinterpret_cast<void*>(aligned + kSlabBytes), end - aligned - kSlabBytes);
  // No huge pages asked for: where the kernel makes them on request only,
  // it compacts memory at each slab's first touch, several milliseconds a
  // slab against about one for its ordinary pages, far more than the fewer
  // TLB misses of its records give back.
  Slab* s = ::new (reinterpret_cast<void*>(aligned)) Slab();
  ++slabs_;
  return s;
}

void BlockPool::unlink(Slab* s) noexcept {
  if (s->prev) s->prev->next = s->next;
  else with_room_ = s->next;
  if (s->next) s->next->prev = s->prev;
  s->prev = s->next = nullptr;
  s->listed = false;
}

void* BlockPool::allocate() {
  std::lock_guard lock(mutex_);
  Slab* s = with_room_;
  if (s == nullptr) {
    s = new_slab();
    s->listed = true;
    with_room_ = s;
    ++empty_;
  }
  if (s->used == 0) --empty_;
  void* block = nullptr;
  if (s->free != nullptr) {
    block = s->free;
    s->free = *static_cast<void**>(block);
  } else {
    block = reinterpret_cast<char*>(s) + round_up(sizeof(Slab)) + s->carved * block_size_;
    ++s->carved;
  }
  ++s->used;
  if (s->used == blocks_per_slab_) unlink(s);
  return block;
}

void BlockPool::deallocate(void* block) noexcept {
  if (block == nullptr) return;
  std::lock_guard lock(mutex_);
  auto* s = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1));
  *static_cast<void**>(block) = s->free;
  s->free = block;
  --s->used;
  if (!s->listed) {
    s->listed = true;
    s->prev = nullptr;
    s->next = with_room_;
    if (with_room_) with_room_->prev = s;
    with_room_ = s;
  }
  if (s->used > 0) return;
  if (empty_ < spare_slabs_) {
    ++empty_;
    return;
  }
  unlink(s);
  ::munmap(s, kSlabBytes);
  --slabs_;
}

std::size_t BlockPool::slab_count() const {
  std::lock_guard lock(mutex_);
  return slabs_;
}

}  // namespace platform
