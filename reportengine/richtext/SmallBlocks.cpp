#include "reportengine/richtext/SmallBlocks.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define PEL_SMALL_BLOCKS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PEL_SMALL_BLOCKS_FROM_HEAP 1
#endif
#endif

namespace pel::reportengine::smallblocks {

namespace {

// Sizes in steps of 16 bytes, which keeps every block aligned as the heap's.
constexpr std::size_t kStep = 16;
// A list for each step up to the largest size, and one of its own for
// blocks of no bytes (cut as the smallest), so that the list of a size is
// found without a test.
constexpr std::size_t kLists = kLargest / kStep + 1;
// A slab is cut into blocks of one size when its list runs dry.
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so that the thread's lists need no construction or
// destruction of their own. The library is linked into programs only,
// never into a library loaded later, so the lists lie at a fixed place
// from the thread's start: found by a taking without asking the loader,
// which made it save registers around a call that the link then took out.
[[gnu::tls_model("initial-exec")]] thread_local FreeBlock* free_lists[kLists];

std::size_t ListOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep; }

// Out of the way of the taking from a list, which then saves nothing on
// the stack.
[[gnu::noinline]] void* TakeFromNewSlab(std::size_t list) {
  const std::size_t block = (list == 0 ? 1 : list) * kStep;
  auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes));
  const std::size_t count = kSlabBytes / block;
  // Linked in address order, so that blocks taken one after another lie
  // one after another.
  for (std::size_t i = 1; i + 1 < count; ++i)
    reinterpret_cast<FreeBlock*>(slab + i * block)->next = reinterpret_cast<FreeBlock*>(slab + (i + 1) * block);
  reinterpret_cast<FreeBlock*>(slab + (count - 1) * block)->next = nullptr;
  // The first block is the one asked for, the rest make the list.
  free_lists[list] = reinterpret_cast<FreeBlock*>(slab + block);
  return slab;
}

}  // namespace

void* Take(std::size_t bytes) {
#ifdef PEL_SMALL_BLOCKS_FROM_HEAP
  return ::operator new(bytes);
#else
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t list = ListOf(bytes);
  FreeBlock* const b = free_lists[list];
  if (!b) return TakeFromNewSlab(list);
  FreeBlock* const next = b->next;
  free_lists[list] = next;
  // The next block of the list is most often wanted soon after, and lies
  // wherever it was freed.
  if (next) __builtin_prefetch(next);
  return b;
#endif
}

void Give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
#ifdef PEL_SMALL_BLOCKS_FROM_HEAP
  ::operator delete(block, bytes);
#else
  if (bytes > kLargest) return ::operator delete(block, bytes);
  auto* b = static_cast<FreeBlock*>(block);
  const std::size_t list = ListOf(bytes);
  b->next = free_lists[list];
  free_lists[list] = b;
#endif
}

bool FromHeap() noexcept {
#ifdef PEL_SMALL_BLOCKS_FROM_HEAP
  return true;
#else
  return false;
#endif
}

}  // namespace pel::reportengine::smallblocks
