// Raw deflate given piece by piece: whatever the pieces, the output is the
// same stream and inflates to the bytes joined (bytes packed already too),
// and a sink that fails stops the stream.
#include "core/archive/raw_deflate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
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

// Pages packed already, as a data set holds them: each begins with a form
// of 3,000 bytes the same on every page (one byte of it changed on every
// seventh), then bytes of its own, some of them the page before's. Also
// repeats of lengths and distances at the edges of deflate's copies.
std::vector<std::uint8_t> PackedPages(std::size_t pages) {
  std::mt19937 rng(11);
  const auto noise = [&](std::size_t n) {
    std::vector<std::uint8_t> b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    return b;
  };
  const std::vector<std::uint8_t> form = noise(3000);
  std::vector<std::uint8_t> b;
  for (std::size_t page = 0; page < pages; ++page) {
    const std::size_t begin = b.size();
    b.insert(b.end(), form.begin(), form.end());
    if (page % 7 == 3) b[begin + 1500] ^= 0x5A;
    const std::vector<std::uint8_t> own = noise(5000 + 37 * (page % 11));
    b.insert(b.end(), own.begin(), own.end());
    if (page > 0) {
      // A stretch of the page before, then one byte changed, then more of it.
      const std::size_t from = begin - 4000;
      b.insert(b.end(), b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + 300));
      b.push_back(static_cast<std::uint8_t>(b[from + 300] ^ 1));
      b.insert(b.end(), b.begin() + static_cast<std::ptrdiff_t>(from + 301), b.begin() + static_cast<std::ptrdiff_t>(from + 600));
    }
  }
  // Copies of every length near 258, and as far back as deflate looks and
  // one byte further.
  for (const std::size_t length : {23, 24, 257, 258, 259, 260, 261, 516, 517, 1000}) {
    const std::vector<std::uint8_t> r = noise(length);
    b.insert(b.end(), r.begin(), r.end());
    b.insert(b.end(), r.begin(), r.end());
  }
  for (const std::size_t distance : {std::size_t{32768}, std::size_t{32769}}) {
    const std::vector<std::uint8_t> r = noise(400), gap = noise(distance - 400);
    b.insert(b.end(), r.begin(), r.end());
    b.insert(b.end(), gap.begin(), gap.end());
    b.insert(b.end(), r.begin(), r.end());
  }
  return b;
}

// Packed bytes have only their repeats coded, the rest stored as it is:
// the stream inflates to them, is the same however they are cut, is much
// smaller than they are where they repeat and hardly larger where they do
// not, and mixes with bytes deflated at the level before and after them.
TEST(RawDeflateStream, PackedBytesHaveTheirRepeatsCodedAndInflateToThemselves) {
  const std::vector<std::uint8_t> pages = PackedPages(90);  // some 800 KB: several chunks
  std::vector<std::uint8_t> noise(300000);
  std::mt19937 rng(5);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  const std::vector<std::uint8_t> text = MixedBytes(120000);
  struct Part {
    const std::vector<std::uint8_t>* bytes;
    bool packed;
  };
  struct Case {
    const char* name;
    std::vector<Part> parts;
  };
  const Case cases[] = {
      {"pages", {{&pages, true}}},
      {"bytes that do not repeat", {{&noise, true}}},
      {"text, pages, text, pages", {{&text, false}, {&pages, true}, {&text, false}, {&pages, true}}},
      {"pages, then text", {{&pages, true}, {&text, false}}},
  };
  for (const int level : {2, 6}) {
    for (const Case& c : cases) {
      std::vector<std::uint8_t> joined;
      for (const Part& part : c.parts) joined.insert(joined.end(), part.bytes->begin(), part.bytes->end());
      std::vector<std::uint8_t> first;
      for (const std::size_t piece : {std::size_t{0}, std::size_t{8871}, std::size_t{1}}) {
        std::vector<std::uint8_t> out;
        TRawDeflateStream z(level, [&](const std::uint8_t* p, std::size_t n) {
          out.insert(out.end(), p, p + n);
          return true;
        });
        for (const Part& part : c.parts) {
          const std::vector<std::uint8_t>& b = *part.bytes;
          const std::size_t step = piece == 0 || !part.packed ? b.size() : piece;
          for (std::size_t at = 0; at < b.size(); at += step) {
            const std::size_t n = std::min(step, b.size() - at);
            ASSERT_TRUE(part.packed ? z.WritePacked(b.data() + at, n) : z.Write(b.data() + at, n)) << c.name;
          }
        }
        ASSERT_TRUE(z.Finish()) << c.name;
        EXPECT_FALSE(z.WritePacked(pages.data(), 1)) << "written after the end";
        ASSERT_EQ(InflateRaw(out.data(), out.size()), joined) << c.name << ", level " << level << ", pieces of " << piece;
        if (piece == 0) first = out;
        EXPECT_EQ(out, first) << c.name << ", level " << level << ", pieces of " << piece;
      }
      if (c.parts.size() == 1 && c.parts[0].bytes == &noise) {
        EXPECT_LT(first.size(), noise.size() + noise.size() / 1000) << "stored as it stands";
      }
      if (c.parts.size() == 1 && c.parts[0].bytes == &pages) {
        // Some 38 % of the bytes repeat (the forms, the stretches of the
        // pages before, the copies at the edges).
        EXPECT_LT(first.size(), pages.size() * 64 / 100) << "the form and the stretches of the page before are copies";
      }
    }
  }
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
      done.push_back(z.WritePacked(data.data(), 300000));
      for (std::size_t at = 0; at < 30000; at += 999) done.push_back(z.WritePacked(data.data() + at, 999));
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

// Packed bytes coded so far, what waits coded aside and a fresh stream of
// the level after them are the one stream the bytes and the rest make,
// however much waits (none, a little, most of a chunk), and the stream
// goes on after the aside as if it had not been made.
TEST(RawDeflateStream, PackedBytesCodedSoFarAndTheirEndAsideMakeTheOneStream) {
  const std::vector<std::uint8_t> pages = PackedPages(90);
  const std::vector<std::uint8_t> header = MixedBytes(3000);
  const auto collect = [](std::vector<std::uint8_t>& into) {
    return [&into](const std::uint8_t* p, std::size_t n) {
      into.insert(into.end(), p, p + n);
      return true;
    };
  };
  for (const std::size_t written : {std::size_t{0}, std::size_t{1} << 18, (std::size_t{1} << 18) + 9000,
                                    pages.size()}) {
    SCOPED_TRACE(written);
    std::vector<std::uint8_t> one;
    TRawDeflateStream whole(2, collect(one));
    ASSERT_TRUE(whole.WritePacked(pages.data(), written));
    ASSERT_TRUE(whole.Write(header.data(), header.size()));
    ASSERT_TRUE(whole.Finish());

    std::vector<std::uint8_t> coded, aside, rest;
    TRawDeflateStream going(2, collect(coded));
    ASSERT_TRUE(going.WritePacked(pages.data(), written));
    const std::span<const std::uint8_t> waiting = going.PackedWaiting();
    EXPECT_TRUE(std::equal(waiting.begin(), waiting.end(), pages.begin() + static_cast<std::ptrdiff_t>(written - waiting.size())));
    const std::size_t coded_before = coded.size();
    ASSERT_TRUE(going.CodePackedWaiting(collect(aside)));
    EXPECT_EQ(coded.size(), coded_before) << "the aside went to the stream's own sink";
    TRawDeflateStream after(2, collect(rest));
    ASSERT_TRUE(after.Write(header.data(), header.size()));
    ASSERT_TRUE(after.Finish());
    std::vector<std::uint8_t> joined = coded;
    joined.insert(joined.end(), aside.begin(), aside.end());
    joined.insert(joined.end(), rest.begin(), rest.end());
    EXPECT_EQ(joined, one);

    ASSERT_TRUE(going.Write(header.data(), header.size()));
    ASSERT_TRUE(going.Finish());
    EXPECT_EQ(coded, one) << "the stream went on as before";
  }
}

// A stream's stretches read in any order: on from the one before, from the
// start for one before it, a stream that grows between reads read on, and
// a stream that cannot give a stretch answers false and reads again after.
TEST(RawDeflateStream, AnInflateCursorReadsStretchesInAnyOrderOfAGrowingStream) {
  const std::vector<std::uint8_t> data = MixedBytes(700000);
  const std::vector<std::uint8_t> packed = DeflateRaw(data.data(), data.size(), 1);
  std::size_t available = packed.size() / 2;
  int reads = 0;
  TRawInflateCursor cursor([&](std::uint64_t at, std::uint8_t* into, std::size_t room) -> std::ptrdiff_t {
    ++reads;
    if (at >= available) return 0;
    const std::size_t n = std::min<std::size_t>(room, available - at);
    std::copy_n(packed.begin() + static_cast<std::ptrdiff_t>(at), n, into);
    return static_cast<std::ptrdiff_t>(n);
  });
  const auto expect_stretch = [&](std::size_t at, std::size_t size) {
    std::vector<std::uint8_t> got(size);
    ASSERT_TRUE(cursor.Read(at, got.data(), size)) << at;
    EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin() + static_cast<std::ptrdiff_t>(at))) << at;
  };
  expect_stretch(0, 1000);
  expect_stretch(1000, 5000);
  expect_stretch(90000, 17);
  expect_stretch(40, 300);  // before: from the start again
  std::vector<std::uint8_t> beyond(1000);
  EXPECT_FALSE(cursor.Read(data.size() - 1000, beyond.data(), beyond.size())) << "not there yet";
  available = packed.size();
  expect_stretch(200000, 30000);
  expect_stretch(data.size() - 1000, 1000);
  EXPECT_FALSE(cursor.Read(data.size() - 10, beyond.data(), 20)) << "past the end";
  const int reads_before = reads;
  expect_stretch(data.size() - 10, 10);
  EXPECT_GT(reads, reads_before) << "read again from the start";

  const std::vector<std::uint8_t> junk(5000, 0xFF);
  TRawInflateCursor damaged([&](std::uint64_t at, std::uint8_t* into, std::size_t room) -> std::ptrdiff_t {
    if (at >= junk.size()) return 0;
    const std::size_t n = std::min<std::size_t>(room, junk.size() - at);
    std::copy_n(junk.begin() + static_cast<std::ptrdiff_t>(at), n, into);
    return static_cast<std::ptrdiff_t>(n);
  });
  std::vector<std::uint8_t> got(100);
  EXPECT_FALSE(damaged.Read(0, got.data(), got.size()));
}

}  // namespace
}  // namespace pel::core
