#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/shared_file.h"
#include "platform/memory/huge_pages.h"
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

// A mapping of a file stands on an open of its own: the share marks of the
// open it was made from end with that open, although the mapping lives on,
// as a killed process's mappings do for a while after its descriptors are
// gone (the system tears them down after the process is reaped). A
// computation started again right after a kill found its working file held
// by nobody and was refused. The mapping still reads the file; a private
// one keeps its own writes from it, a shared one writes them into it and
// cannot grow away from it.
TEST(UninitializedBytes, AMappingOutlivesTheShareMarksOfTheOpenItCameFrom) {
  namespace fs = std::filesystem;
  using platform::FileAccess;
  using platform::FileShare;
  using platform::OpenError;
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared" : "private");
    const fs::path dir = fs::temp_directory_path() / ("pel_uninitialized_bytes_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "MZ_KMEN.DTA").string();
    std::string bytes(3 * 4096 + 100, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(1 + i % 251);
    std::ofstream(path, std::ios::binary) << bytes;
    {
      platform::SharedFile held;
      ASSERT_EQ(held.open_existing(path, FileAccess::ReadWrite, FileShare::Read), OpenError::None);
      platform::UninitializedBytes b;
      ASSERT_TRUE(shared ? b.map_shared(held.native_handle(), bytes.size())
                         : b.map_private(held.native_handle(), bytes.size()));
      ASSERT_TRUE(b.mapped());
      b.data()[5000] = 'x';
      platform::SharedFile writer;
      EXPECT_EQ(writer.open_existing(path, FileAccess::ReadWrite, FileShare::Read), OpenError::SharingViolation)
          << "the open that made the mapping no longer holds the file";
      ASSERT_TRUE(held.close());
      platform::SharedFile next;
      EXPECT_EQ(next.open_existing(path, FileAccess::ReadWrite, FileShare::Read), OpenError::None)
          << "the mapping kept the share marks of an open that was closed";
      EXPECT_EQ(b.data()[5000], 'x');
      EXPECT_EQ(b.data()[4999], static_cast<std::uint8_t>(bytes[4999]));
      EXPECT_EQ(b.data()[bytes.size() - 1], static_cast<std::uint8_t>(bytes.back()));
      if (shared) {
        EXPECT_THROW(b.resize(bytes.size() + 1), std::logic_error) << "the bytes moved away from the file";
      }
    }
    if (shared) bytes[5000] = 'x';
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == bytes)
        << (shared ? "the mapping's write did not reach the file" : "the mapping's write reached the file");
    fs::remove_all(dir);
  }
}

// A file of a huge page or more is read whole into huge pages, where the
// system has them free: the bytes are the file's, a write stays in the
// copy, the copy moves and grows with what was written; a smaller file or
// one shorter than asked is refused and leaves the buffer empty, for the
// caller to map or read it.
TEST(UninitializedBytes, AHugePageCopyHoldsTheFileAsItWasRead) {
  const std::size_t huge = platform::HugePageSize();
  EXPECT_FALSE(platform::HugePagesFree(std::size_t{1} << 40)) << "more huge pages free than memory holds";
  if (huge == 0 || !platform::HugePagesFree(4)) GTEST_SKIP() << "the system has no huge pages free";
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pel_huge_bytes_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "MZ_KMEN.DTA").string();
  std::string bytes(huge + 5000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(1 + i % 251);
  std::ofstream(path, std::ios::binary) << bytes;
  platform::SharedFile held;
  ASSERT_EQ(held.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::Read),
            platform::OpenError::None);
  platform::UninitializedBytes b;
  b.resize(10);
  EXPECT_FALSE(b.read_into_huge_pages(held.native_handle(), huge - 1)) << "smaller than a huge page";
  EXPECT_TRUE(b.empty());
  EXPECT_FALSE(b.read_into_huge_pages(held.native_handle(), bytes.size() + 1)) << "longer than the file";
  EXPECT_TRUE(b.empty());
  ASSERT_TRUE(b.read_into_huge_pages(held.native_handle(), bytes.size()));
  EXPECT_FALSE(b.mapped());
  ASSERT_EQ(b.size(), bytes.size());
  EXPECT_EQ(std::memcmp(b.data(), bytes.data(), bytes.size()), 0);
  b.data()[huge + 1] = 'x';
  platform::UninitializedBytes moved(std::move(b));
  moved.resize(3 * huge);
  EXPECT_EQ(moved.data()[huge + 1], 'x');
  EXPECT_EQ(std::memcmp(moved.data(), bytes.data(), huge + 1), 0);
  EXPECT_EQ(moved.data()[bytes.size() - 1], static_cast<std::uint8_t>(bytes.back()));
  moved.clear();
  ASSERT_TRUE(held.close());
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == bytes) << "the copy's write reached the file";
  fs::remove_all(dir);
}

}  // namespace
