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

// Whichever call of the sink fails, at igzip's and zlib's levels: during a
// large or a small write or the end, the call that met it fails, so does
// every later one, and the sink is not asked again.
TEST(RawDeflateStream, ASinkFailingAtAnyCallFailsTheStreamFromThere) {
  // Bytes that do not pack, so that the output comes in many calls.
  std::vector<std::uint8_t> data(400000);
  std::mt19937 rng(3);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  for (const int level : {1, 3, 6}) {
    const auto run = [&](int fail_at, int& calls) {
      calls = 0;
      TRawDeflateStream z(level, [&](const std::uint8_t*, std::size_t) { return ++calls != fail_at; });
      std::vector<bool> done;
      done.push_back(z.Write(data.data(), 300000));
      done.push_back(z.Write(data.data(), 70000));
      for (std::size_t at = 0; at < 100000; at += 999) done.push_back(z.Write(data.data() + at, 999));
      done.push_back(z.Write(data.data(), 10));
      done.push_back(z.Finish());
      return done;
    };
    int total = 0;
    const std::vector<bool> all = run(0, total);
    ASSERT_TRUE(std::all_of(all.begin(), all.end(), [](bool b) { return b; })) << "level " << level;
    ASSERT_GT(total, 4);
    for (int fail_at = 1; fail_at <= total; ++fail_at) {
      int calls = 0;
      const std::vector<bool> done = run(fail_at, calls);
      EXPECT_EQ(calls, fail_at) << "level " << level << ": the sink was asked again after it failed";
      const auto first_failed = std::find(done.begin(), done.end(), false);
      ASSERT_NE(first_failed, done.end()) << "level " << level << ", failing at call " << fail_at;
      EXPECT_TRUE(std::none_of(first_failed, done.end(), [](bool b) { return b; }))
          << "level " << level << ": a call after the failure succeeded";
    }
  }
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

// Inflating piece by piece gives what the whole-buffer inflate gives,
// however the source cuts its input, and refuses what it refuses: damaged,
// short and oversized streams and a source that cannot read. A sink that
// fails stops the inflate.
TEST(RawDeflateStream, InflatingPieceByPieceReadsBackWhatTheWholeInflateDoes) {
  const std::vector<std::uint8_t> data = MixedBytes(500000);
  const std::vector<std::uint8_t> packed = DeflateRaw(data.data(), data.size(), 1);
  const auto inflate = [](const std::vector<std::uint8_t>& in, std::size_t piece, std::uint64_t limit,
                          std::vector<std::uint8_t>& out, bool fail_read = false) {
    std::size_t at = 0;
    return InflateRawPieces(
        [&](std::uint8_t* into, std::size_t room) -> std::ptrdiff_t {
          if (fail_read && at > 0) return -1;
          const std::size_t n = std::min({room, piece, in.size() - at});
          std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(at), n, into);
          at += n;
          return static_cast<std::ptrdiff_t>(n);
        },
        [&](const std::uint8_t* p, std::size_t n) {
          out.insert(out.end(), p, p + n);
          return true;
        },
        limit);
  };
  for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{4096}, std::size_t{7}}) {
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(inflate(packed, piece, kMaxInflatedBytes, out)) << piece;
    EXPECT_EQ(out, data) << "pieces of " << piece;
  }
  std::vector<std::uint8_t> with_tail = packed;
  with_tail.insert(with_tail.end(), {'x', 'y'});
  std::vector<std::uint8_t> out;
  EXPECT_TRUE(inflate(with_tail, 4096, kMaxInflatedBytes, out));
  EXPECT_EQ(out, data) << "bytes behind the stream";

  struct Bad {
    const char* name;
    std::vector<std::uint8_t> in;
    std::uint64_t limit;
    bool fail_read;
  };
  const Bad bad[] = {
      {"cut short", std::vector<std::uint8_t>(packed.begin(), packed.begin() + packed.size() / 2), kMaxInflatedBytes,
       false},
      {"not deflate", std::vector<std::uint8_t>(300, 0xFF), kMaxInflatedBytes, false},
      {"beyond the limit", packed, data.size() - 1, false},
      {"the source cannot read", packed, kMaxInflatedBytes, true},
  };
  for (const Bad& b : bad) {
    std::vector<std::uint8_t> got;
    EXPECT_THROW((void)inflate(b.in, 4096, b.limit, got, b.fail_read), DeflateError) << b.name;
  }
  int calls = 0;
  std::size_t at = 0;
  EXPECT_FALSE(InflateRawPieces(
      [&](std::uint8_t* into, std::size_t room) -> std::ptrdiff_t {
        const std::size_t n = std::min(room, packed.size() - at);
        std::copy_n(packed.begin() + static_cast<std::ptrdiff_t>(at), n, into);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
      },
      [&](const std::uint8_t*, std::size_t) { return ++calls < 3; }));
  EXPECT_EQ(calls, 3) << "the sink was asked again after it failed";
}

}  // namespace
}  // namespace pel::core
