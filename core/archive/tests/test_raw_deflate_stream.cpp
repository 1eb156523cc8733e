// Raw deflate given piece by piece: whatever the pieces, the output is the
// same stream and inflates to the bytes joined, and a sink that fails stops
// the stream.
#include "core/archive/raw_deflate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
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

// The stream's bytes of `data` written in pieces of `piece` (0: one piece),
// and how often the sink was called.
std::pair<std::vector<std::uint8_t>, int> Streamed(const std::vector<std::uint8_t>& data, int level,
                                                   std::size_t piece) {
  std::vector<std::uint8_t> out;
  int sink_calls = 0;
  TRawDeflateStream z(level, [&](const std::uint8_t* p, std::size_t n) {
    ++sink_calls;
    out.insert(out.end(), p, p + n);
    return true;
  });
  if (piece == 0) piece = std::max<std::size_t>(data.size(), 1);
  for (std::size_t at = 0; at < data.size(); at += piece)
    EXPECT_TRUE(z.Write(data.data() + at, std::min(piece, data.size() - at)));
  EXPECT_TRUE(z.Finish());
  EXPECT_FALSE(z.Write(data.data(), 1)) << "written after the end";
  return {out, sink_calls};
}

TEST(RawDeflateStream, AnyPiecesGiveTheSameStreamOfTheBytesJoined) {
  const std::vector<std::uint8_t> data = MixedBytes(700000);
  struct Case {
    int level;
    std::size_t piece;  // 0: one piece
  };
  for (const Case c : {Case{6, 1}, Case{6, 7}, Case{6, 4096}, Case{6, 65539}, Case{6, 0}, Case{1, 333}, Case{9, 0}}) {
    const auto [out, sink_calls] = Streamed(data, c.level, c.piece);
    EXPECT_EQ(out, Streamed(data, c.level, 0).first) << "level " << c.level << ", pieces of " << c.piece;
    // The output went on as it came, not held to the end.
    EXPECT_GT(sink_calls, 1);
    EXPECT_EQ(InflateRaw(out.data(), out.size()), data);
    // It packs as well as the whole-buffer deflate, within a few per cent.
    EXPECT_LT(out.size(), DeflateRaw(data.data(), data.size(), c.level).size() * 105 / 100);
  }
  // No bytes at all still make a valid, empty stream.
  const std::vector<std::uint8_t> empty = Streamed({}, 6, 0).first;
  EXPECT_FALSE(empty.empty());
  EXPECT_TRUE(InflateRaw(empty.data(), empty.size()).empty());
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
