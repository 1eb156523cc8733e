#pragma once
// Storage for the small objects a laid-out report is made of. Every cell
// of a list becomes an element, its lines, a line, a fragment and the
// fragment's positions: seven small blocks, all freed together when the
// output is cleared. Taken from the general heap one by one they cost more
// than laying the cell out (the allocator sweeps its freed small blocks on
// every large request), so they come from free lists of their sizes here.
//
// The lists belong to the thread that frees a block and are never given
// back to the system: a thread keeps the most it ever held at once (a list
// of 10,000 rows holds about 10 MB) and takes it again for the next report.
// Built with the address sanitizer the blocks come from the heap as usual,
// so that a block used after it was freed is still caught.

#include <cstddef>
#include <new>

namespace pel::reportengine {

namespace smallblocks {
// Blocks up to this size come from the lists; larger ones from the heap.
inline constexpr std::size_t kLargest = 256;
void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes) noexcept;
// True where the library was built with the address sanitizer, whatever
// its caller was built with: the blocks then come from the heap.
[[nodiscard]] bool FromHeap() noexcept;
}  // namespace smallblocks

// A standard allocator over the lists, for the vectors of the line model.
template <class T>
struct SmallBlockAllocator {
  using value_type = T;
  SmallBlockAllocator() noexcept = default;
  template <class U>
  SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(smallblocks::Take(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { smallblocks::Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const SmallBlockAllocator<U>&) const noexcept {
    return true;
  }
};

// Class-level new and delete of a type whose objects come from the lists.
// A derived class of another size gets the size it asks for: the lists
// hand out and take back blocks by the size given.
#define PEL_SMALL_BLOCK_STORAGE                                                                 \
  static void* operator new(std::size_t bytes) { return ::pel::reportengine::smallblocks::Take(bytes); } \
  static void operator delete(void* block, std::size_t bytes) noexcept {                        \
    ::pel::reportengine::smallblocks::Give(block, bytes);                                       \
  }

}  // namespace pel::reportengine
