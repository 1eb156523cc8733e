// The free lists the line model's small objects come from: blocks of every
// size are apart from each other, aligned as the heap's, and come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "reportengine/richtext/SmallBlocks.h"

namespace {

using namespace pel::reportengine;

TEST(SmallBlocks, BlocksOfEverySizeStayApartAlignedAndAreTakenAgain) {
  // No bytes, the edges of the size steps, the largest listed size and
  // sizes the heap serves; more blocks than one slab holds.
  for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 100u, 255u, 256u, 257u, 4096u}) {
    SCOPED_TRACE(size);
    const int count = static_cast<int>(std::max<std::size_t>(200, 2 * 64 * 1024 / std::max<std::size_t>(size, 1)));
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < count; ++i) {
      auto* b = static_cast<unsigned char*>(smallblocks::Take(size));
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
      std::memset(b, i & 0xFF, size);
      blocks.push_back(b);
    }
    // A block written over by its neighbour shows another pattern.
    for (int i = 0; i < count; ++i) {
      const unsigned char* b = blocks[static_cast<std::size_t>(i)];
      ASSERT_TRUE(std::all_of(b, b + size, [&](unsigned char c) { return c == (i & 0xFF); })) << i;
    }
    const std::set<unsigned char*> given(blocks.begin(), blocks.end());
    ASSERT_EQ(given.size(), blocks.size());
    for (unsigned char* b : blocks) smallblocks::Give(b, size);
    // Asked of the library, which a sanitizer build compiles apart from
    // this test.
    if (smallblocks::FromHeap() || size > smallblocks::kLargest) continue;
    // The same blocks serve the next report: nothing new is cut.
    std::vector<unsigned char*> again;
    for (int i = 0; i < count; ++i) again.push_back(static_cast<unsigned char*>(smallblocks::Take(size)));
    EXPECT_EQ(std::set<unsigned char*>(again.begin(), again.end()), given);
    for (unsigned char* b : again) smallblocks::Give(b, size);
  }
  smallblocks::Give(nullptr, 16);  // like delete of a null pointer
}

TEST(SmallBlocks, VectorsGrowPastTheListedSizesWithTheirContent) {
  std::vector<int, SmallBlockAllocator<int>> v;
  std::vector<int, SmallBlockAllocator<int>> copy;
  for (int i = 0; i < 5000; ++i) {
    v.push_back(i * 7);
    if (i == 20) copy = v;  // a copy taken from the lists while v still is
  }
  ASSERT_EQ(v.size(), 5000u);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(v[static_cast<std::size_t>(i)], i * 7) << i;
  ASSERT_EQ(copy.size(), 21u);
  EXPECT_EQ(copy.back(), 140);
  v.resize(3);
  v.shrink_to_fit();
  EXPECT_EQ(v, (std::vector<int, SmallBlockAllocator<int>>{0, 7, 14}));
}

}  // namespace
