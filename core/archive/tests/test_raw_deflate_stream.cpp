// Raw deflate given piece by piece: whatever the pieces, the output is the
// one deflate of the bytes joined, and a sink that fails stops the stream.
#include "core/archive/raw_deflate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace pel::core {
namespace {

// Text that repeats (as page metafiles do) with stretches of noise that
// does not pack, long enough for several blocks and output buffers.
std::vector<std::uint8_t> MixedBytes(std::size_t size) {
  std::vector<std::uint8_t> b;
  b.reserve(size);
  std::mt19937 rng(7);
  const char* line = "Výplatní lístek 03/2026  Hrubá mzda 18 000 Kč\r\n";
  while (b.size() < size) {
    if ((b.size() / 40000) % 3 == 2)
      for (int i = 0; i < 5000 && b.size() < size; ++i) b.push_back(static_cast<std::uint8_t>(rng()));
    else
      for (const char* c = line; *c && b.size() < size; ++c) b.push_back(static_cast<std::uint8_t>(*c));
  }
  return b;
}

TEST(RawDeflateStream, AnyPiecesGiveTheBytesOfOneDeflate) {
  const std::vector<std::uint8_t> data = MixedBytes(700000);
  struct Case {
    int level;
    std::size_t piece;  // 0: one piece
  };
  for (const Case c : {Case{6, 1}, Case{6, 7}, Case{6, 4096}, Case{6, 65539}, Case{6, 0}, Case{1, 333}, Case{9, 0}}) {
    const std::vector<std::uint8_t> whole = DeflateRaw(data.data(), data.size(), c.level);
    std::vector<std::uint8_t> out;
    int sink_calls = 0;
    TRawDeflateStream z(c.level, [&](const std::uint8_t* p, std::size_t n) {
      ++sink_calls;
      out.insert(out.end(), p, p + n);
      return true;
    });
    const std::size_t piece = c.piece == 0 ? data.size() : c.piece;
    for (std::size_t at = 0; at < data.size(); at += piece)
      ASSERT_TRUE(z.Write(data.data() + at, std::min(piece, data.size() - at)));
    ASSERT_TRUE(z.Finish());
    EXPECT_EQ(out, whole) << "level " << c.level << ", pieces of " << c.piece;
    // The output went on as it came, not held to the end.
    EXPECT_GT(sink_calls, 1);
    EXPECT_EQ(InflateRaw(out.data(), out.size()), data);
    EXPECT_FALSE(z.Write(data.data(), 1)) << "written after the end";
  }
  // No bytes at all still make a valid, empty stream.
  std::vector<std::uint8_t> empty;
  TRawDeflateStream z(6, [&](const std::uint8_t* p, std::size_t n) {
    empty.insert(empty.end(), p, p + n);
    return true;
  });
  ASSERT_TRUE(z.Finish());
  EXPECT_EQ(empty, DeflateRaw(nullptr, 0, 6));
}

TEST(RawDeflateStream, AFailingSinkFailsThatWriteAndEveryLaterOne) {
  const std::vector<std::uint8_t> data = MixedBytes(400000);
  int calls = 0;
  TRawDeflateStream z(6, [&](const std::uint8_t*, std::size_t) { return ++calls < 2; });
  bool failed = false;
  for (std::size_t at = 0; at < data.size() && !failed; at += 10000) failed = !z.Write(data.data() + at, 10000);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(z.Write(data.data(), 10));
  EXPECT_FALSE(z.Finish());
  EXPECT_EQ(calls, 2) << "the sink was asked again after it failed";
}

}  // namespace
}  // namespace pel::core
