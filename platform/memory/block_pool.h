#pragma once
// Blocks of one size for objects a program keeps by the thousand (the
// employees of a master list, 16 KB each): carved from 2 MB slabs, and kept
// for the next use when freed. A list
// loaded again reuses the memory of the last one instead of having the
// kernel fault in, zero and take back tens of thousands of pages each time.
// Slabs left wholly unused beyond a reserve go back to the system.

#include <cstddef>
#include <mutex>

namespace platform {

class BlockPool {
 public:
  static constexpr std::size_t kSlabBytes = std::size_t{2} << 20;

  // block_size: the bytes of one block (at most half a slab);
  // spare_slabs: wholly unused slabs kept for the next use.
  BlockPool(std::size_t block_size, std::size_t spare_slabs);
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  [[nodiscard]] std::size_t block_size() const { return block_size_; }
  // A block of block_size() bytes, aligned for any object; std::bad_alloc
  // when the system has no memory.
  [[nodiscard]] void* allocate();
  // A block this pool gave.
  void deallocate(void* block) noexcept;
  // Slabs held now (in use or spare).
  [[nodiscard]] std::size_t slab_count() const;

 private:
  struct Slab;
  [[nodiscard]] Slab* new_slab();
  void unlink(Slab* s) noexcept;

  std::size_t block_size_;
  std::size_t spare_slabs_;
  std::size_t blocks_per_slab_;
  mutable std::mutex mutex_;
  Slab* with_room_ = nullptr;  // slabs with a free block
  std::size_t empty_ = 0;      // slabs none of whose blocks is in use
  std::size_t slabs_ = 0;
};

}  // namespace platform
