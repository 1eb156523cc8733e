#include "reportengine/richtext/SmallBlocks.h"

#include <cstdint>

namespace pel::reportengine::smallblocks {

thread_local FreeBlock* free_lists[kLargest / kStep];

namespace {

// A slab is cut into blocks of one size when its list runs dry.
constexpr std::size_t kSlabBytes = 64 * 1024;

}  // namespace

void* TakeFromNewSlab(std::size_t bytes) {
  const std::size_t size_class = bytes == 0 ? 0 : (bytes - 1) / kStep;
  const std::size_t block = (size_class + 1) * kStep;
  auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes));
  const std::size_t count = kSlabBytes / block;
  // Linked in address order, so that blocks taken one after another lie
  // one after another; the first is handed out now.
  for (std::size_t i = 1; i + 1 < count; ++i)
    reinterpret_cast<FreeBlock*>(slab + i * block)->next = reinterpret_cast<FreeBlock*>(slab + (i + 1) * block);
  reinterpret_cast<FreeBlock*>(slab + (count - 1) * block)->next = nullptr;
  free_lists[size_class] = reinterpret_cast<FreeBlock*>(slab + block);
  return slab;
}

bool FromHeap() noexcept {
#ifdef PEL_SMALL_BLOCKS_FROM_HEAP
  return true;
#else
  return false;
#endif
}

}  // namespace pel::reportengine::smallblocks
