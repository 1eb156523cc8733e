// Raw deflate of buffers: what DeflateRaw writes is a plain raw deflate
// stream that zlib reads back whole at every level, the compressors a
// thread keeps carry nothing from one buffer into the next, and the bounded
// inflate refuses what it must.
#include "core/archive/raw_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace pel::core {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Records of a page metafile: the same few heads with changing numbers.
std::vector<std::uint8_t> MetafileLike(std::size_t records) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < records; ++i) {
    const std::uint32_t words[] = {84, 76, static_cast<std::uint32_t>(i * 37 % 4800), static_cast<std::uint32_t>(i / 3),
                                   1, 0x00410042u + static_cast<std::uint32_t>(i % 7)};
    for (std::uint32_t w : words)
      for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(w >> (8 * b)));
  }
  return out;
}

std::vector<std::uint8_t> Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(random());
  return out;
}

// zlib's own inflate over the whole stream, told it is the end: a reader
// that is not ours takes the stream as it stands.
std::vector<std::uint8_t> ZlibInflate(const std::vector<std::uint8_t>& packed, std::size_t expected) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  std::vector<std::uint8_t> out(expected + 16);
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(z.avail_in, 0u) << "bytes left behind the stream";
  out.resize(z.total_out);
  inflateEnd(&z);
  return out;
}

TEST(RawDeflateBuffers, EveryLevelGivesAStreamZlibReadsBackWhole) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } inputs[] = {
      {"empty", {}},
      {"one byte", Bytes("x")},
      {"a page metafile", MetafileLike(20000)},
      {"noise that does not shrink", Noise(70000, 7)},
      {"a run of one byte longer than the longest match many times", std::vector<std::uint8_t>(300000, 'x')},
  };
  for (int level : {-1, 0, 1, 2, 6, 9}) {
    for (const auto& in : inputs) {
      SCOPED_TRACE(std::string(in.what) + " at level " + std::to_string(level));
      const std::vector<std::uint8_t> packed = DeflateRaw(in.bytes.data(), in.bytes.size(), level);
      EXPECT_EQ(ZlibInflate(packed, in.bytes.size()), in.bytes);
      EXPECT_EQ(InflateRaw(packed.data(), packed.size()), in.bytes);
      if (level >= 1 && in.bytes.size() > 1000 && in.what[0] == 'a') {
        EXPECT_LT(packed.size() * 4, in.bytes.size());
      }
    }
  }
}

TEST(RawDeflateBuffers, LevelsOutsideZlibsRangeAreRefused) {
  const std::vector<std::uint8_t> bytes = Bytes("payslip");
  for (int level : {-2, 10, 12}) EXPECT_THROW((void)DeflateRaw(bytes.data(), bytes.size(), level), DeflateError) << level;
}

// A compressor is kept for the next buffer: what it packed before must not
// change what it packs now, on this thread or another.
TEST(RawDeflateBuffers, AKeptCompressorPacksEachBufferAsAFreshOneWould) {
  const std::vector<std::uint8_t> page = MetafileLike(5000);
  const std::vector<std::uint8_t> other = Noise(40000, 3);
  const std::vector<std::uint8_t> first = DeflateRaw(page.data(), page.size(), 1);
  (void)DeflateRaw(other.data(), other.size(), 1);
  EXPECT_EQ(DeflateRaw(page.data(), page.size(), 1), first);
  std::vector<std::uint8_t> elsewhere;
  std::thread([&] { elsewhere = DeflateRaw(page.data(), page.size(), 1); }).join();
  EXPECT_EQ(elsewhere, first);

  // The room kept for the output neither leaks one buffer's bytes into the
  // next nor holds on to a large one; into a text, the stream replaces what
  // the text held.
  const std::vector<std::uint8_t> large = Noise(3 << 20, 5);
  std::string into = "what was there";
  DeflateRawInto(large.data(), large.size(), 1, into);
  EXPECT_EQ(InflateRaw(reinterpret_cast<const std::uint8_t*>(into.data()), into.size()), large);
  DeflateRawInto(page.data(), page.size(), 1, into);
  EXPECT_EQ(std::vector<std::uint8_t>(into.begin(), into.end()), first);
  DeflateRawInto(nullptr, 0, 1, into);
  EXPECT_TRUE(InflateRaw(reinterpret_cast<const std::uint8_t*>(into.data()), into.size()).empty());
}

struct TNamedBuffer {
  const char* what;
  std::vector<std::uint8_t> bytes;
};

// Packs the buffers one after another through one series into a text that
// held `before`: each must be a stream zlib reads alone, and about as small
// as the buffer packed alone (a kilobyte beside: a long run of one byte
// coded by igzip's plain level takes some seven hundred bytes where its
// fastest level takes two hundred; a page coded with codes that fit it
// badly takes times more).
template <std::size_t N>
void ExpectASeriesPacksEachAlone(const TNamedBuffer (&buffers)[N], const std::string& before) {
  TRawDeflateSeries series;
  std::string packed = before;
  for (const auto& b : buffers) {
    SCOPED_TRACE(b.what);
    series.PackInto(b.bytes.data(), b.bytes.size(), packed);
    const std::vector<std::uint8_t> stream(packed.begin(), packed.end());
    EXPECT_EQ(ZlibInflate(stream, b.bytes.size()), b.bytes);
    const std::size_t alone = DeflateRaw(b.bytes.data(), b.bytes.size(), 1).size();
    EXPECT_LE(stream.size(), alone + alone / 10 + 1024) << "alone " << alone;
  }
}

// A series codes its buffers with codes made of an earlier one: each buffer
// is still a stream zlib reads alone, and about as small as the buffer
// packed alone, also where a buffer is unlike the one the codes came from
// (noise among pages, and the pages after it) or too large to be coded so.
TEST(RawDeflateBuffers, ASeriesPacksEachBufferAsAStreamOfItsOwnAboutAsSmall) {
  // Pages alike but not the same: another count of records, a few bytes
  // changed.
  std::vector<std::uint8_t> changed = MetafileLike(9000);
  for (std::size_t i = 100; i < changed.size(); i += 997) changed[i] = static_cast<std::uint8_t>(changed[i] ^ 0x5a);
  const TNamedBuffer buffers[] = {
      {"a page", MetafileLike(10000)},
      {"a page alike", changed},
      {"noise", Noise(60000, 11)},
      {"a page after the noise", MetafileLike(8000)},
      {"empty", {}},
      {"one byte", Bytes("x")},
      {"a run of one byte", std::vector<std::uint8_t>(200000, 'x')},
      {"a buffer too large to keep its room", Noise(2 << 20, 13)},
      {"a page at the end", MetafileLike(10000)},
  };
  ExpectASeriesPacksEachAlone(buffers, "what was there");
}

// Buffers that begin alike after a head of their own (a page's header
// naming its length, then the form drawn the same on each page) have that
// beginning packed once: each is still a stream zlib reads alone, about as
// small as alone, when the head differs anywhere (or a buffer's head
// reaches further than those before), when a buffer shares less of the
// beginning than those before (or all of it, or nothing) and when one is
// that beginning alone.
TEST(RawDeflateBuffers, BuffersBeginningAlikeAreEachAStreamOfTheirOwn) {
  const std::vector<std::uint8_t> form = MetafileLike(900);
  const auto page = [&](std::uint32_t n, std::size_t shared, std::size_t rest) {
    std::vector<std::uint8_t> out = Noise(40, n);
    for (int b = 0; b < 4; ++b) out[12 + b] = static_cast<std::uint8_t>((shared + rest) >> (8 * b));
    out.insert(out.end(), form.begin(), form.begin() + static_cast<std::ptrdiff_t>(shared));
    const std::vector<std::uint8_t> own = MetafileLike(rest / 24 + 1);
    out.insert(out.end(), own.begin() + static_cast<std::ptrdiff_t>(n % 5),
               own.begin() + static_cast<std::ptrdiff_t>(n % 5 + rest));
    return out;
  };
  const TNamedBuffer buffers[] = {
      {"a page", page(1, form.size(), 3000)},
      {"a page beginning alike", page(2, form.size(), 5000)},
      {"another", page(3, form.size(), 2000)},
      {"one whose head reaches further", [&] {
         std::vector<std::uint8_t> b = page(10, form.size(), 2500);
         b[70] = static_cast<std::uint8_t>(b[70] ^ 0xFF);
         return b;
       }()},
      {"one after it", page(11, form.size(), 3500)},
      {"one sharing less of the beginning", page(4, form.size() - 3000, 4000)},
      {"one sharing all of it again", page(5, form.size(), 1000)},
      {"the beginning alone", page(6, form.size() - 3000, 0)},
      {"noise", Noise(30000, 17)},
      {"a page sharing little", page(7, 1000, 9000)},
      {"a page after them", page(8, form.size(), 6000)},
      {"a short one", page(9, 10, 10)},
  };
  ExpectASeriesPacksEachAlone(buffers, "");
}

// Pages of one form with texts between its parts that change from page to
// page, in length too: the parts that stay are packed once and their codes
// copied into the pages after. Each page is still a stream zlib reads alone
// to its bytes, about as small as packed alone, when the same page comes
// twice, when a page unlike them comes between (and the pages after it),
// when the form's later half changes from one page on (a sheet whose fixed
// part is another midway), when a text grows long enough to push the parts
// after it far, and when a page has one part fewer.
constexpr std::size_t kParts = 12, kPart = 4000;
TEST(RawDeflateBuffers, PagesMuchAlikeAreEachAStreamOfTheirOwn) {
  const std::vector<std::uint8_t> form = MetafileLike(2400);
  const std::vector<std::uint8_t> other_form = [] {
    std::vector<std::uint8_t> b = MetafileLike(2600);
    for (std::size_t i = 0; i < b.size(); i += 5) b[i] = static_cast<std::uint8_t>(b[i] + 3);
    return b;
  }();
  // `fixed_changes_at`: the part from which the page takes the other form;
  // `long_text`: which text runs long.
  const auto page = [&](unsigned n, std::size_t fixed_changes_at = kParts, std::size_t parts = kParts,
                        std::size_t long_text = kParts) {
    std::vector<std::uint8_t> out;
    for (std::size_t part = 0; part < parts; ++part) {
      const std::vector<std::uint8_t>& from = part >= fixed_changes_at ? other_form : form;
      out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(part * kPart),
                 from.begin() + static_cast<std::ptrdiff_t>((part + 1) * kPart));
      // A text of the page: its digits as UTF-16 units, then an advance each.
      // (of one to four digits as the page goes, so that the parts after
      // a text stand elsewhere on the next page)
      const unsigned most[] = {10u, 100u, 1000u, 10000u};
      const std::string digits = std::to_string((n * 7919u + part * 104729u) % most[(n + part) % 4]) +
                                 (part == long_text ? std::string(3000, '7') : std::string());
      for (char c : digits) out.insert(out.end(), {static_cast<std::uint8_t>(c), 0});
      for (std::size_t k = 0; k < digits.size(); ++k) out.insert(out.end(), {33, 0, 0, 0});
    }
    return out;
  };
  const TNamedBuffer buffers[] = {
      {"a page", page(1)},
      {"a page alike", page(2)},
      {"another", page(3)},
      {"the same page again", page(3)},
      {"one more", page(4)},
      {"noise", Noise(50000, 19)},
      {"a page after the noise", page(5)},
      {"a page alike after it", page(6)},
      {"the form's later half another", page(7, 6)},
      {"a page after it", page(8, 6)},
      {"one more so", page(9, 6)},
      {"a long text early on", page(10, 6, kParts, 2)},
      {"a page after it", page(11, 6)},
      {"a part fewer", page(12, 6, kParts - 1)},
      {"the first form again", page(13)},
      {"and a page after it", page(14)},
  };
  ExpectASeriesPacksEachAlone(buffers, "");
}

// Leaves the stack below the caller holding one 16-bit value throughout,
// as a call before a packing may.
[[gnu::noinline]] void LeaveOnTheStack(std::uint16_t value) {
  volatile std::uint16_t held[16384];
  for (auto& h : held) h = value;
}

// A block of 2 KB repeated packs to about one block, whatever the stack
// held where the packer keeps its state (a window of igzip's state left
// unset once shrank to what the stack said, and the repeats were lost).
TEST(RawDeflateBuffers, AMatchFarBackIsFoundWhateverTheStackHeld) {
  const std::vector<std::uint8_t> block = Noise(2 * 1024, 11);
  std::vector<std::uint8_t> twice;
  for (int i = 0; i < 8; ++i) twice.insert(twice.end(), block.begin(), block.end());
  const std::size_t most = 2 * block.size();
  for (const std::uint16_t held : {0, 1, 8, 9, 12, 0xFFFF}) {
    LeaveOnTheStack(held);
    const std::vector<std::uint8_t> packed = DeflateRaw(twice.data(), twice.size(), 1);
    EXPECT_LE(packed.size(), most) << "the stack held " << held;
    EXPECT_EQ(ZlibInflate(packed, twice.size()), twice);
    TRawDeflateSeries series;
    std::string first, second;
    LeaveOnTheStack(held);
    series.PackInto(twice.data(), twice.size(), first);
    LeaveOnTheStack(held);
    series.PackInto(twice.data(), twice.size(), second);
    for (const std::string* s : {&first, &second}) {
      EXPECT_LE(s->size(), most) << "the stack held " << held;
      EXPECT_EQ(ZlibInflate(std::vector<std::uint8_t>(s->begin(), s->end()), twice.size()), twice);
    }
  }
}

TEST(RawDeflateBuffers, InflateRefusesDamagedShortAndOversizedStreams) {
  const std::vector<std::uint8_t> page = MetafileLike(3000);
  std::vector<std::uint8_t> packed = DeflateRaw(page.data(), page.size(), 1);
  EXPECT_THROW((void)InflateRaw(packed.data(), packed.size() / 2), DeflateError);
  EXPECT_THROW((void)InflateRaw(packed.data(), packed.size(), page.size() - 1), DeflateError);
  EXPECT_EQ(InflateRaw(packed.data(), packed.size(), page.size()), page);
  const std::vector<std::uint8_t> junk(64, 0xFF);
  EXPECT_THROW((void)InflateRaw(junk.data(), junk.size()), DeflateError);
}

}  // namespace
}  // namespace pel::core
