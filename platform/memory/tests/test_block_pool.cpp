// The block pool of the large records: distinct aligned blocks of the whole
// size, freed blocks reused, wholly unused slabs kept only up to the reserve.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/memory/block_pool.h"

namespace {

using platform::BlockPool;

TEST(BlockPool, BlocksAreDistinctAlignedAndWholeAcrossSlabs) {
  BlockPool pool(16013, 1);
  const std::size_t per_slab = BlockPool::kSlabBytes / pool.block_size();
  std::vector<void*> blocks;
  std::set<std::uintptr_t> seen;
  for (std::size_t i = 0; i < 3 * per_slab; ++i) {
    void* b = pool.allocate();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 64, 0u);
    std::memset(b, static_cast<int>(i & 0xff), 16013);  // the whole block is writable
    blocks.push_back(b);
    seen.insert(reinterpret_cast<std::uintptr_t>(b));
  }
  EXPECT_EQ(seen.size(), blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // No block overlaps another: each still holds what was written into it.
    const auto* p = static_cast<const unsigned char*>(blocks[i]);
    ASSERT_EQ(p[16012], static_cast<unsigned char>(i & 0xff)) << i;
    ASSERT_EQ(p[8], static_cast<unsigned char>(i & 0xff)) << i;
  }
  EXPECT_GE(pool.slab_count(), 3u);
  // Freed, the slabs go back to the system but for the one spare.
  for (void* b : blocks) pool.deallocate(b);
  EXPECT_EQ(pool.slab_count(), 1u);
  // The next blocks come from the spare.
  void* again = pool.allocate();
  EXPECT_EQ(pool.slab_count(), 1u);
  pool.deallocate(again);
}

TEST(BlockPool, AFreedBlockIsTheNextOneGiven) {
  BlockPool pool(20000, 2);
  void* a = pool.allocate();
  void* b = pool.allocate();
  EXPECT_NE(a, b);
  pool.deallocate(a);
  EXPECT_EQ(pool.allocate(), a);
  pool.deallocate(a);
  pool.deallocate(b);
  EXPECT_EQ(pool.slab_count(), 1u);
}

}  // namespace
