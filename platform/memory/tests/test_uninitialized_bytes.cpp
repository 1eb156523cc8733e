#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/memory/uninitialized_bytes.h"

namespace {

// Grown step by step into megabytes, then cut and grown again: every byte
// written before a step is still there after it, whether the buffer moved
// or kept its memory.
TEST(UninitializedBytes, GrowingKeepsWhatWasWritten) {
  platform::UninitializedBytes b;
  EXPECT_TRUE(b.empty());
  std::size_t filled = 0;
  const auto byte_at = [](std::size_t i) { return static_cast<std::uint8_t>(i * 7 + i / 4096); };
  for (const std::size_t size : {std::size_t{10}, std::size_t{1000}, std::size_t{3} << 19, std::size_t{5} << 20,
                                 std::size_t{3}, std::size_t{9} << 20}) {
    const std::size_t kept = std::min(filled, size);
    b.resize(size);
    ASSERT_EQ(b.size(), size);
    for (std::size_t i = 0; i < kept; ++i) ASSERT_EQ(b.data()[i], byte_at(i)) << "size " << size << " byte " << i;
    for (std::size_t i = kept; i < size; ++i) b.data()[i] = byte_at(i);
    filled = size;
  }
  platform::UninitializedBytes moved(std::move(b));
  EXPECT_TRUE(b.empty());
  ASSERT_EQ(moved.size(), std::size_t{9} << 20);
  EXPECT_EQ(moved.data()[(std::size_t{9} << 20) - 1], byte_at((std::size_t{9} << 20) - 1));
  const std::span<const std::uint8_t> view = moved;
  EXPECT_EQ(view.size(), moved.size());
  moved.clear();
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(moved.data(), nullptr);
}

// Room set aside keeps the bytes and the size; growing within it does not
// move the bytes, and growing past it still keeps every byte.
TEST(UninitializedBytes, ReservedRoomIsUsedBeforeItGrowsOn) {
  platform::UninitializedBytes b;
  b.resize(3);
  std::memcpy(b.data(), "abc", 3);
  b.reserve(1000);
  ASSERT_EQ(b.size(), 3U);
  EXPECT_GE(b.capacity(), 1000U);
  EXPECT_EQ(std::memcmp(b.data(), "abc", 3), 0);
  const std::uint8_t* room = b.data();
  b.resize(1000);
  EXPECT_EQ(b.data(), room);
  b.data()[999] = 'z';
  b.reserve(10);  // less than it has: nothing changes
  EXPECT_EQ(b.data(), room);
  b.resize(1001);
  ASSERT_EQ(b.size(), 1001U);
  EXPECT_EQ(std::memcmp(b.data(), "abc", 3), 0);
  EXPECT_EQ(b.data()[999], 'z');
}

}  // namespace
