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
constexpr std::size_t kClasses = kLargest / kStep;
// A slab is cut into blocks of one size when its list runs dry.
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so that the thread's lists need no construction or
// destruction of their own.
thread_local FreeBlock* free_lists[kClasses];

std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kStep; }

FreeBlock* CutSlab(std::size_t size_class) {
  const std::size_t block = (size_class + 1) * kStep;
  auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes));
  const std::size_t count = kSlabBytes / block;
  // Linked in address order, so that blocks taken one after another lie
  // one after another.
  for (std::size_t i = 0; i + 1 < count; ++i)
    reinterpret_cast<FreeBlock*>(slab + i * block)->next = reinterpret_cast<FreeBlock*>(slab + (i + 1) * block);
  reinterpret_cast<FreeBlock*>(slab + (count - 1) * block)->next = nullptr;
  return reinterpret_cast<FreeBlock*>(slab);
}

}  // namespace

void* Take(std::size_t bytes) {
#ifdef PEL_SMALL_BLOCKS_FROM_HEAP
  return ::operator new(bytes);
#else
  if (bytes > kLargest) return ::operator new(bytes);
  FreeBlock*& head = free_lists[ClassOf(bytes)];
  if (!head) head = CutSlab(ClassOf(bytes));
  FreeBlock* b = head;
  head = b->next;
  // The next block of the list is most often wanted soon after, and lies
  // wherever it was freed.
  if (head) __builtin_prefetch(head);
  return b;
#endif
}

void Give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
#ifdef PEL_SMALL_BLOCKS_FROM_HEAP
  ::operator delete(block, bytes);
#else
  if (bytes > kLargest) {
    ::operator delete(block, bytes);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  FreeBlock*& head = free_lists[ClassOf(bytes)];
  b->next = head;
  head = b;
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
