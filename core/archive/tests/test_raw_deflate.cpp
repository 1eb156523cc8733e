// Raw deflate of buffers: what DeflateRaw writes is a plain raw deflate
// stream that zlib reads back whole at every level, the compressors a
// thread keeps carry nothing from one buffer into the next, and the bounded
// inflate refuses what it must.
#include "core/archive/raw_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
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
// badly takes times more). Pages of a kilobyte or two are held to less:
// an eighth and a few bytes (`share` 8, `slack` 16).
template <std::size_t N>
void ExpectASeriesPacksEachAlone(const TNamedBuffer (&buffers)[N], const std::string& before,
                                 std::size_t share = 10, std::size_t slack = 1024) {
  TRawDeflateSeries series;
  std::string packed = before;
  for (const auto& b : buffers) {
    SCOPED_TRACE(b.what);
    series.PackInto(b.bytes.data(), b.bytes.size(), packed);
    const std::vector<std::uint8_t> stream(packed.begin(), packed.end());
    EXPECT_EQ(ZlibInflate(stream, b.bytes.size()), b.bytes);
    const std::size_t alone = DeflateRaw(b.bytes.data(), b.bytes.size(), 1).size();
    EXPECT_LE(stream.size(), alone + alone / share + slack) << "alone " << alone;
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

// A series' stream taken where the series holds it is the one PackInto
// gives, and it stays so while the thread packs other buffers meanwhile
// (the thread's own room, which a buffer packed alone is made in, is
// another's then): for pages coded with the series' codes, for those it
// packs alone (empty, too large to keep its room) and for those after.
TEST(RawDeflateBuffers, AStreamTakenWhereTheSeriesHoldsItIsPackIntosAndOutlivesOtherPacking) {
  const std::vector<std::uint8_t> other = MetafileLike(3000);
  const TNamedBuffer buffers[] = {
      {"a page", MetafileLike(10000)},
      {"the same page", MetafileLike(10000)},
      {"empty", {}},
      {"a page after it", MetafileLike(9000)},
      {"one too large to keep its room", Noise(2 << 20, 23)},
      {"a page after that", MetafileLike(10000)},
      {"noise", Noise(50000, 29)},
  };
  TRawDeflateSeries viewed, copied;
  std::string packed = "what was there";
  for (const auto& b : buffers) {
    SCOPED_TRACE(b.what);
    const std::string_view view = viewed.Pack(b.bytes.data(), b.bytes.size());
    copied.PackInto(b.bytes.data(), b.bytes.size(), packed);
    (void)DeflateRaw(b.bytes.data(), b.bytes.size() / 2, 1);
    std::string elsewhere;
    DeflateRawInto(other.data(), other.size(), 1, elsewhere);
    EXPECT_EQ(view, packed);
    EXPECT_EQ(ZlibInflate(std::vector<std::uint8_t>(view.begin(), view.end()), b.bytes.size()), b.bytes);
  }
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

// A PDF page's content: the form's lines the same on every page, the
// texts between them changing every few dozen bytes, in length too (a
// longer name pushes every line after it). The series finds little it can
// copy there; each page must still be a stream zlib reads alone to its
// bytes, about as small as packed alone, when a page comes twice, when an
// early text grows long, when a page has a line fewer and when a page
// unlike them comes between (noise of a page's size coded with the pages'
// codes, not codes of its own, takes half as much again as alone).
TEST(RawDeflateBuffers, PdfContentPagesWhoseTextsChangeLengthAreEachAStreamOfTheirOwn) {
  // `long_at`: the line whose text runs long; `lines`: how many.
  const auto page = [](unsigned n, std::size_t long_at = 99, std::size_t lines = 40) {
    std::string out = "0.12 0 0 -0.12 0 842 cm\nq\nQ q\n1 0 0 1 241.67 241.67 cm\n/Fm5 Do\n0 0 0 rg\nBT\n";
    for (std::size_t line = 0; line < lines; ++line) {
      const unsigned value = (n * 7919u + static_cast<unsigned>(line) * 104729u) % (line % 3 == 0 ? 1000000u : 100u);
      out += "/F" + std::to_string(1 + line % 2) + " 67 Tf\n";
      out += std::to_string(static_cast<int>(line * 37 % 900) - 450) + " -78 Td[(";
      out += std::to_string(value) + (line == long_at ? std::string(300, 'M') : std::string());
      out += ")" + std::to_string(8 + line % 9) + "(" + (line % 4 == 0 ? "Celkem" : "Kč") + ")]TJ\n";
    }
    out += "ET\nQ\n";
    return std::vector<std::uint8_t>(out.begin(), out.end());
  };
  const TNamedBuffer buffers[] = {
      {"a page", page(1)},
      {"a page after it", page(2)},
      {"another", page(3)},
      {"the same page again", page(3)},
      {"one with a long text early on", page(4, 1)},
      {"one more", page(5)},
      {"a line fewer", page(6, 99, 39)},
      {"noise", Noise(700, 31)},
      {"a page after the noise", page(7)},
      {"and after it", page(8)},
      {"and more", page(9)},
      {"and the last", page(10)},
  };
  ExpectASeriesPacksEachAlone(buffers, "what was there", 8, 16);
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

// Bytes much as a page's records read: a few heads with small numbers
// between short texts, some as UTF-16 units.
std::vector<std::uint8_t> TextLike(std::size_t size, std::mt19937& random) {
  static const char* const kWords[] = {"Mzda", "hrubá", "srážky", "pojistné", "daň", "záloha", "1 250,00",
                                       "Kč", "  ", "Středisko 04", "0,00", "Celkem"};
  std::vector<std::uint8_t> out;
  out.reserve(size + 64);
  while (out.size() < size) {
    const std::string word = kWords[random() % std::size(kWords)];
    switch (random() % 3) {
      case 0:
        for (std::uint32_t w : {84u, 76u, static_cast<std::uint32_t>(random() % 4800), 1u})
          for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(w >> (8 * b)));
        break;
      case 1:
        out.insert(out.end(), word.begin(), word.end());
        break;
      default:
        for (char c : word) out.insert(out.end(), {static_cast<std::uint8_t>(c), 0});
    }
  }
  out.resize(size);
  return out;
}

// zlib alone over one packed buffer, told nothing else comes: it must give
// the buffer's bytes and no more, and the stream must end where the packed
// bytes end (zlib answers its end only behind a block marked the last).
::testing::AssertionResult InflatesAloneTo(const std::string& packed, const std::vector<std::uint8_t>& bytes) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return ::testing::AssertionFailure() << "zlib would not start";
  std::vector<std::uint8_t> out(bytes.size() + 64);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const std::size_t left = z.avail_in, got = z.total_out;
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return ::testing::AssertionFailure() << "zlib answered " << rc << " after " << got << " bytes";
  if (left != 0) return ::testing::AssertionFailure() << left << " packed bytes behind the stream's end";
  if (got != bytes.size()) return ::testing::AssertionFailure() << got << " bytes, not " << bytes.size();
  const auto differ = std::mismatch(bytes.begin(), bytes.end(), out.begin());
  if (differ.first != bytes.end())
    return ::testing::AssertionFailure() << "byte " << (differ.first - bytes.begin()) << " differs";
  return ::testing::AssertionSuccess();
}

// Many series of buffers made at random from fixed seeds, each buffer
// changed from the one before as pages change: the same again, a byte
// changed at either end, bytes changed a few hundred bytes to kilobytes apart and then on
// and beside where the stretches kept between them begin and end, bytes
// put in or taken out so that the rest
// shifts, long runs of one byte and copies from as far back as deflate
// reaches, a fifth turned to noise (codes that fit it badly), whole new
// buffers of text or noise and buffers of a few bytes. Some series give up
// reading beside the one before (a run of buffers unlike each other, or
// two coded worse than the codes fit), some come back to pages alike after
// a few unlike ones. Every packed buffer must inflate alone to its bytes,
// about as small as packed alone.
TEST(RawDeflateBuffers, RandomSeriesOfChangedBuffersEachInflateAlone) {
  // Spaces between changed bytes: the shortest stretch kept (128 bytes)
  // with the 8 bytes before it that a kept stretch leaves to the change
  // before it (and none behind), and a byte or two less or more; the same
  // with edges of 16 and 8 bytes, of 16 at either end and of twice those;
  // about the longest stretch that is tried against the same bytes coded
  // as changed ones (a kilobyte) with its edge, and with those edges; a
  // kilobyte with edges of 32 bytes and of 64, and longer ones.
  constexpr std::size_t kGaps[] = {135,  136,  137,  138,  139,  150,  151,  152,  153,  154,  155,  158,
                                   159,  160,  161,  162,  163,  191,  192,  193,  194,  195,  1023, 1024,
                                   1025, 1031, 1032, 1033, 1034, 1035, 1047, 1048, 1049, 1050, 1055, 1056,
                                   1057, 1058, 1087, 1088, 1089, 1090, 1091, 1151, 1152, 1153, 1154, 1155,
                                   2047, 2048, 2049, 4096};
  // Where a stretch kept between two changed bytes begins or ends, from the
  // change before or after it: on the change's neighbour (a stretch ends
  // there), at its edge and a byte to either side, and as far again, and
  // twice and four times that.
  constexpr std::size_t kEdges[] = {0, 1, 2, 7, 8, 9, 10, 15, 16, 17, 18, 31, 32, 33, 34, 63, 64, 65, 66};
  // Distances that reach deflate's farthest, and one beyond it.
  constexpr std::size_t kFar[] = {32767, 32768, 32769, 32000};
  enum class TStart { kRandom, kGiveUpUnlike, kGiveUpCodedWorse, kComeBack };
  // Every seed for either use: a joined series begins its long stretches
  // blocks of their own.
  for (unsigned run = 0; run < 48 && !HasFailure(); ++run) {
    const unsigned seed = run % 24 + 1;
    const auto use = run < 24 ? TRawDeflateSeries::TUse::Alone : TRawDeflateSeries::TUse::Joined;
    SCOPED_TRACE(run < 24 ? "alone" : "joined");
    const auto start = static_cast<TStart>(seed % 4);
    std::mt19937 random(seed);
    const auto below = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };
    TRawDeflateSeries series(use);
    std::string packed = "what was there";
    std::vector<std::uint8_t> now = TextLike(20000 + below(60000), random);
    std::vector<std::string> steps;
    // The bytes changed some way apart by the last step, if it did.
    std::vector<std::size_t> changes;
    const auto pack = [&](const char* what) {
      steps.push_back(std::string(what) + " (" + std::to_string(now.size()) + ")");
      series.PackInto(now.data(), now.size(), packed);
      const ::testing::AssertionResult alone = InflatesAloneTo(packed, now);
      if (!alone) {
        std::string trail;
        for (const std::string& s : steps) trail += "\n  " + s;
        ADD_FAILURE() << "seed " << seed << ", buffer " << steps.size() << ": " << alone.message() << trail;
        return false;
      }
      const std::size_t whole = DeflateRaw(now.data(), now.size(), 1).size();
      EXPECT_LE(packed.size(), whole + whole / 2 + 1024)
          << "seed " << seed << ", buffer " << steps.size() << " (" << what << ")";
      return true;
    };
    if (!pack("the first")) continue;
    const std::vector<std::uint8_t> page = now;
    bool ok = true;
    const auto unlike = [&](int count) {
      for (int i = 0; i < count && ok; ++i) {
        now = i % 2 ? Noise(3000 + below(30000), seed * 100 + static_cast<unsigned>(i)) : TextLike(1000 + below(50000), random);
        ok = pack("unlike the one before");
      }
    };
    const auto noise_fifth = [&] {
      const std::size_t from = below(now.size() - now.size() / 5);
      const std::vector<std::uint8_t> n = Noise(now.size() / 5, seed + 7);
      std::copy(n.begin(), n.end(), now.begin() + static_cast<std::ptrdiff_t>(from));
    };
    switch (start) {
      case TStart::kRandom:
        break;
      case TStart::kGiveUpUnlike:
        unlike(9);
        now = page;
        if (ok) ok = pack("the first page again");
        break;
      case TStart::kGiveUpCodedWorse:
        for (int i = 0; i < 2 && ok; ++i) {
          now = page;
          noise_fifth();
          ok = pack("a fifth of the first page noise");
        }
        break;
      case TStart::kComeBack:
        unlike(3);
        now = page;
        if (ok) ok = pack("the first page again");
        break;
    }
    // How often each change comes: those that end reading beside the one
    // before (a fifth noise, a new page) seldom, so that most series read
    // beside it long.
    constexpr std::size_t kWeights[] = {4, 3, 3, 5, 5, 4, 4, 2, 2, 1, 2, 2, 1, 4};
    const auto pick = [&] {
      std::size_t r = below(std::accumulate(std::begin(kWeights), std::end(kWeights), std::size_t{0}));
      std::size_t change = 0;
      while (r >= kWeights[change]) r -= kWeights[change++];
      return change;
    };
    for (int step = 0; step < 60 && ok; ++step) {
      const char* what = "";
      // Half the time, the stretches between the bytes changed last are
      // cut at their ends next.
      const std::size_t change = !changes.empty() && below(2) ? 4 : pick();
      if (change != 4) changes.clear();
      switch (change) {
        case 0:
          what = "the same again";
          break;
        case 1:
          what = "a byte changed at the start";
          if (!now.empty()) now[below(std::min<std::size_t>(3, now.size()))] ^= 0x21;
          break;
        case 2:
          what = "a byte changed at the end";
          if (!now.empty()) now[now.size() - 1 - below(std::min<std::size_t>(3, now.size()))] ^= 0x42;
          break;
        case 3: {
          what = "bytes changed some way apart";
          const std::size_t gap = kGaps[below(std::size(kGaps))];
          std::size_t at = below(now.size());
          for (std::size_t k = 2 + below(5); k-- > 0 && at < now.size(); at += gap) {
            now[at] = static_cast<std::uint8_t>(now[at] + 1 + below(200));
            changes.push_back(at);
          }
          break;
        }
        case 4: {
          what = "bytes changed on and beside where the stretches between the last changes begin and end";
          if (changes.empty()) break;
          for (const std::size_t change : changes) {
            const std::size_t edge = kEdges[below(std::size(kEdges))];
            for (const std::size_t at : {change + 1 + edge, change - std::min(change, edge)})
              if (at < now.size() && below(3) != 0) now[at] ^= 0x10;
          }
          changes.clear();
          break;
        }
        case 5: {
          what = "bytes put in";
          const std::size_t n = below(8) == 0 ? 1 + below(3000) : 1 + below(200);
          const std::vector<std::uint8_t> in = below(2) ? TextLike(n, random) : Noise(n, seed * 1000 + static_cast<unsigned>(step));
          now.insert(now.begin() + static_cast<std::ptrdiff_t>(below(now.size() + 1)), in.begin(), in.end());
          break;
        }
        case 6: {
          what = "bytes taken out";
          const std::size_t from = below(now.size());
          const std::size_t n = std::min(now.size() - from, below(8) == 0 ? 1 + below(6000) : 1 + below(200));
          now.erase(now.begin() + static_cast<std::ptrdiff_t>(from), now.begin() + static_cast<std::ptrdiff_t>(from + n));
          break;
        }
        case 7: {
          what = "a run of one byte past the longest match";
          const std::size_t n = 258 + below(3) + (below(2) ? 0 : below(2000));
          now.insert(now.begin() + static_cast<std::ptrdiff_t>(below(now.size() + 1)), n, static_cast<std::uint8_t>(below(256)));
          break;
        }
        case 8: {
          what = "a copy from as far back as deflate reaches";
          const std::size_t far = kFar[below(std::size(kFar))];
          if (now.size() < far + 600) now.resize(far + 600 + below(5000), 'x');
          const std::size_t to = far + below(now.size() - far - 300);
          std::copy_n(now.begin() + static_cast<std::ptrdiff_t>(to - far), 258 + below(40), now.begin() + static_cast<std::ptrdiff_t>(to));
          break;
        }
        case 9:
          what = "a fifth turned to noise";
          if (now.size() >= 10) noise_fifth();
          break;
        case 10: {
          // A sheet of a few bytes between two pages alike.
          const std::vector<std::uint8_t> kept = now;
          now.resize(below(4) == 0 ? 0 : 1 + 2 * below(4));
          std::generate(now.begin(), now.end(), [&] { return static_cast<std::uint8_t>(random()); });
          ok = pack("a buffer of a few bytes");
          now = kept;
          what = "the one before the few bytes again";
          break;
        }
        case 11:
          what = "the first page again";
          now = page;
          break;
        case 12:
          what = "a new page of text";
          now = TextLike(1 + below(90000), random);
          break;
        default: {
          what = "texts changed here and there";
          for (std::size_t k = 1 + below(12); k-- > 0 && !now.empty();) {
            const std::size_t at = below(now.size());
            const std::size_t n = std::min(now.size() - at, 1 + below(12));
            for (std::size_t i = 0; i < n; ++i) now[at + i] = static_cast<std::uint8_t>('0' + below(10));
          }
        }
      }
      if (ok) ok = pack(what);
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

// A page much like the one before, changed in one place: the series reads
// the two side by side and codes only the changed bytes and their edges,
// copying the codes of the rest at whatever bit the changed bytes end on.
// Changed at its start, in its middle (a text of the same length, whose
// end is where it was, or of another, so that the rest shifts) and at its
// end, one shorter and one longer, and with one to eight bytes changed at
// its start so that the codes copied behind them begin at every bit of a
// byte: each page, and the first page again after it, inflates by zlib
// alone to its bytes, about as small as packed alone.
TEST(RawDeflateBuffers, APageMuchLikeTheOneBeforeInflatesAloneWhereverItChanged) {
  std::mt19937 random(29);
  const std::vector<std::uint8_t> first = TextLike(48000, random);
  const std::size_t middle = first.size() / 2;
  using TEdit = std::function<void(std::vector<std::uint8_t>&)>;
  const auto put = [](std::size_t at, const std::string& text) {
    return TEdit([at, text](std::vector<std::uint8_t>& b) { std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at)); });
  };
  struct TCase {
    std::string what;
    TEdit edit;
  };
  std::vector<TCase> cases = {
      {"changed at the start", put(0, "Srážky 12")},
      {"a text of the same length changed in the middle", put(middle, "1 987,50")},
      {"changed at the end", put(first.size() - 9, "Celkem 77")},
      {"shorter", [&](std::vector<std::uint8_t>& b) {
         b.erase(b.begin() + static_cast<std::ptrdiff_t>(middle), b.begin() + static_cast<std::ptrdiff_t>(middle + 5));
       }},
      {"longer", [&](std::vector<std::uint8_t>& b) {
         const std::string text = "záloha 310";
         b.insert(b.begin() + static_cast<std::ptrdiff_t>(middle), text.begin(), text.end());
       }},
  };
  for (std::size_t n = 1; n <= 8; ++n)
    cases.push_back({std::to_string(n) + " bytes changed at the start", put(0, std::string(n, static_cast<char>(0xF0 + n)))});
  // A text repeated at the very end, so that the match of its repeat ends
  // on the last byte or up to nine before it: the places behind a match are
  // hashed by the eight bytes from each, none of which may lie past the end.
  for (std::size_t n = 0; n <= 9; ++n)
    cases.push_back({"a repeat ending " + std::to_string(n) + " bytes before the end",
                     put(first.size() - 16 - n, "Dan 1234Dan 1234" + std::string("qwertyuiop").substr(0, n))});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TRawDeflateSeries series;
    std::vector<std::uint8_t> changed = first;
    c.edit(changed);
    std::string packed;
    const std::vector<std::uint8_t>* const pages[] = {&first, &changed, &first};
    for (const std::vector<std::uint8_t>* page : pages) {
      series.PackInto(page->data(), page->size(), packed);
      EXPECT_TRUE(InflatesAloneTo(packed, *page));
      const std::size_t alone = DeflateRaw(page->data(), page->size(), 1).size();
      EXPECT_LE(packed.size(), alone + alone / 10 + 1024) << "alone " << alone;
    }
  }
}

// Pages shared with the series (a page series writing each into a room
// the series no longer holds, as the print job's does) are read beside the
// one before where they stand, not copied: the streams are byte for byte
// those of pages handed over as bytes, also where the two kinds of call
// take turns (a page kept as a copy after one held, and the other way), a
// line goes or comes on a page, a page is unlike the one before, empty or
// too large to keep its room; the series holds no page but the last one
// shared, and none after one given as bytes, so a room it let go may be
// written over at once.
TEST(RawDeflateBuffers, PagesSharedWithTheSeriesPackAsTheirBytesAndOnlyTheLastIsHeld) {
  std::mt19937 random(53);
  const std::vector<std::uint8_t> text = TextLike(30000, random);
  const auto edited = [&](std::size_t at, const std::string& put, std::size_t cut) {
    std::vector<std::uint8_t> page = text;
    page.erase(page.begin() + static_cast<std::ptrdiff_t>(at), page.begin() + static_cast<std::ptrdiff_t>(at + cut));
    page.insert(page.begin() + static_cast<std::ptrdiff_t>(at), put.begin(), put.end());
    return page;
  };
  struct TStep {
    const char* what;
    std::vector<std::uint8_t> page;
    bool shared;
  };
  const TStep steps[] = {
      {"a page", text, true},
      {"a text changed", edited(12000, "Mzda 2", 6), true},
      {"a line more", edited(9000, "Srážky 1 250,00 Kč\n", 0), true},
      {"given as bytes after a shared one", edited(9000, "Srážky 1 250,00 Kč\n", 0), false},
      {"a line less, as bytes", edited(15000, "", 40), false},
      {"shared after bytes", edited(15000, "Daň", 40), true},
      {"shared again", edited(15000, "Daň 7", 40), true},
      {"noise", Noise(40000, 57), true},
      {"the page after the noise", text, true},
      {"empty", {}, true},
      {"the page after an empty one", edited(100, "Celkem", 2), true},
      {"one too large to keep its room", Noise(2 << 20, 59), true},
      {"the page at the end", edited(29000, "0,00", 4), true},
      {"and as bytes", edited(29000, "1,00", 4), false},
  };
  TRawDeflateSeries shared_series, copied_series;
  // The rooms a page is written in, as a page series keeps them.
  std::vector<std::shared_ptr<std::string>> rooms;
  std::string shared_packed, copied_packed;
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.what);
    copied_series.PackInto(step.page.data(), step.page.size(), copied_packed);
    if (step.shared) {
      auto free = std::find_if(rooms.begin(), rooms.end(), [](const auto& r) { return r.use_count() == 1; });
      if (free == rooms.end()) free = rooms.insert(rooms.end(), std::make_shared<std::string>());
      // Written over whole: a room the series still read would give other streams.
      (*free)->assign(step.page.begin(), step.page.end());
      shared_series.PackInto(std::shared_ptr<const std::string>(*free), shared_packed);
    } else {
      shared_series.PackInto(step.page.data(), step.page.size(), shared_packed);
    }
    EXPECT_EQ(shared_packed, copied_packed);
    EXPECT_TRUE(InflatesAloneTo(shared_packed, step.page));
    const auto held = std::count_if(rooms.begin(), rooms.end(), [](const auto& r) { return r.use_count() > 1; });
    EXPECT_LE(held, step.shared ? 1 : 0);
  }
  EXPECT_LE(rooms.size(), 2u);
}

// One series over pages of one text whose start changes by one to eight
// bytes and back, so that the same stretches are copied behind changes
// ending on every bit of a byte, each bit again after others were used; a
// text in the middle takes every byte value; then an empty page, a page
// shorter and one longer than the one before, and the text again. Each
// page inflates by zlib alone to its bytes, about as small as packed alone,
// whatever the series' use; for a joined one the pages packed one after the
// other into a stream of packed bytes (as a data set's file holds its
// members) are mostly copies there: a stretch is the same bytes in every
// page, whatever bit the changes before it ended on.
TEST(RawDeflateBuffers, StretchesKeptOverManyPagesAreCopiedBehindChangesEndingOnEveryBit) {
  std::mt19937 random(31);
  const std::vector<std::uint8_t> text = TextLike(40000, random);
  struct TStep {
    std::string what;
    std::vector<std::uint8_t> page;
  };
  std::vector<TStep> steps;
  const auto changed = [&](std::size_t n, unsigned round) {
    std::vector<std::uint8_t> page = text;
    for (std::size_t i = 0; i < n; ++i) page[i] = static_cast<std::uint8_t>(0xE0 + n + i);
    // Bytes of every value, a few each page, in a text between stretches.
    for (std::size_t i = 0; i < 16; ++i) page[20000 + i] = static_cast<std::uint8_t>(16 * (round % 16) + i);
    return page;
  };
  for (unsigned round = 0; round < 16; ++round)
    for (std::size_t n = 1; n <= 8; ++n) {
      const std::size_t count = round % 2 == 0 ? n : 9 - n;
      steps.push_back({"round " + std::to_string(round) + ", " + std::to_string(count) + " bytes changed at the start",
                       changed(count, round)});
    }
  steps.push_back({"empty", {}});
  steps.push_back({"the text after an empty page", changed(3, 1)});
  steps.push_back({"shorter", std::vector<std::uint8_t>(text.begin(), text.end() - 700)});
  steps.push_back({"longer", [&] {
                     std::vector<std::uint8_t> page = text;
                     page.insert(page.end(), text.begin(), text.begin() + 2500);
                     return page;
                   }()});
  steps.push_back({"the text again", changed(5, 2)});
  for (const auto use : {TRawDeflateSeries::TUse::Alone, TRawDeflateSeries::TUse::Joined}) {
    const bool joined = use == TRawDeflateSeries::TUse::Joined;
    SCOPED_TRACE(joined ? "joined" : "alone");
    TRawDeflateSeries series(use);
    std::string packed;
    std::vector<std::uint8_t> members, set;
    TRawDeflateStream stream(2, [&set](const std::uint8_t* p, std::size_t n) {
      set.insert(set.end(), p, p + n);
      return true;
    });
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.what);
      series.PackInto(step.page.data(), step.page.size(), packed);
      ASSERT_TRUE(InflatesAloneTo(packed, step.page));
      const std::size_t alone = DeflateRaw(step.page.data(), step.page.size(), 1).size();
      EXPECT_LE(packed.size(), alone + alone / 10 + 1024) << "alone " << alone;
      members.insert(members.end(), packed.begin(), packed.end());
      ASSERT_TRUE(stream.WritePacked(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()));
    }
    ASSERT_TRUE(stream.Finish());
    EXPECT_EQ(InflateRaw(set.data(), set.size()), members);
    if (joined) {
      EXPECT_LT(set.size(), members.size() / 5) << "the stretches coded as copies of the page before";
    }
  }
}

// The codes of a stretch that went serve a later one, with the room it
// kept for them and for its codes shifted to each bit: pages of one text
// changed every few hundred bytes, then every few kilobytes, then every
// few hundred again (so that many short stretches go for a few long ones
// and back, each taking the room of another longer or shorter than it),
// each page with one to eight bytes changed at its start, so that the
// codes copied behind them begin at every bit of a byte. Each page
// inflates by zlib alone to its bytes, about as small as packed alone.
TEST(RawDeflateBuffers, StretchesThatComeAfterOthersWentCodeTheirOwnBytes) {
  std::mt19937 random(47);
  const std::vector<std::uint8_t> text = TextLike(60000, random);
  struct TRound {
    const char* what;
    std::size_t every;  // bytes between the changed ones
  };
  const TRound rounds[] = {{"short stretches", 300},  {"long ones", 5000},     {"short ones again", 260},
                           {"long ones again", 7000}, {"middling ones", 1100}, {"short ones at the end", 330}};
  TRawDeflateSeries series;
  std::string packed;
  unsigned page_number = 0;
  for (const TRound& round : rounds) {
    for (std::size_t start = 1; start <= 8; ++start) {
      SCOPED_TRACE(std::string(round.what) + ", " + std::to_string(start) + " bytes changed at the start");
      ++page_number;
      std::vector<std::uint8_t> page = text;
      for (std::size_t i = 0; i < start; ++i) page[i] = static_cast<std::uint8_t>(0xD0 + start + i);
      // The changed bytes stand a little elsewhere from page to page within
      // a round, so that its stretches also go and come among themselves.
      for (std::size_t at = round.every + page_number % 3; at < page.size(); at += round.every)
        page[at] = static_cast<std::uint8_t>(page[at] + 1 + page_number % 200);
      series.PackInto(page.data(), page.size(), packed);
      ASSERT_TRUE(InflatesAloneTo(packed, page));
      const std::size_t alone = DeflateRaw(page.data(), page.size(), 1).size();
      EXPECT_LE(packed.size(), alone + alone / 10 + 1024) << "alone " << alone;
    }
  }
}

// A page the same as the one before but for one byte, wherever it is: in
// the first eight bytes, at either end of each 32 of a step of 256 bytes
// the two are read side by side in, in the steps of 32 and the bytes
// after them at the end, and in the last byte. Each page, the one before
// again and the changed one again inflate by zlib alone to their bytes
// (a place read wrong would copy codes of bytes that changed, or keep a
// page for the next that is not the one packed).
TEST(RawDeflateBuffers, APageChangedInOneByteInflatesAloneWhereverTheByteIs) {
  std::mt19937 random(37);
  // Eight bytes, then steps of 256, seven of 32 and five more.
  const std::vector<std::uint8_t> first = TextLike(8 + 256 * 20 + 32 * 7 + 5, random);
  std::vector<std::size_t> places = {0, 1, 7};
  for (const std::size_t step : {std::size_t{0}, std::size_t{9}, std::size_t{19}})
    for (std::size_t in_step = 0; in_step < 256; in_step += 32)
      for (const std::size_t in_lane : {std::size_t{0}, std::size_t{31}}) places.push_back(8 + 256 * step + in_step + in_lane);
  for (const std::size_t from_end : {1, 2, 5, 6, 37, 38, 229, 230}) places.push_back(first.size() - from_end);
  for (const std::size_t at : places) {
    SCOPED_TRACE("byte " + std::to_string(at));
    std::vector<std::uint8_t> changed = first;
    changed[at] = static_cast<std::uint8_t>(changed[at] ^ 0x41);
    TRawDeflateSeries series;
    std::string packed;
    const std::vector<std::uint8_t>* const pages[] = {&first, &changed, &first, &changed};
    for (const std::vector<std::uint8_t>* page : pages) {
      series.PackInto(page->data(), page->size(), packed);
      ASSERT_TRUE(InflatesAloneTo(packed, *page));
    }
  }
}

// A stretch's codes may copy bytes before it (a record repeated further on
// a page): a later page where those bytes changed, or moved against the
// stretch (a text between the two grew or shrank), or where the page
// begins too near the stretch to hold them (the head cut short), while the
// stretch's own bytes stayed, must not get the stretch's codes as they
// were. Each page inflates by zlib alone to its bytes, about as small as
// packed alone, in the wide steps and the narrow ones, which pack it alike.
TEST(RawDeflateBuffers, AStretchCopyingBytesBeforeItIsCodedAnewWhereThoseChanged) {
  std::mt19937 random(43);
  const std::vector<std::uint8_t> head = TextLike(4000, random);
  const std::vector<std::uint8_t> tail = TextLike(30000, random);
  // The head, a text, copies of the head's end with the text once more
  // among them (so that stretches short and long copy the head), and the
  // tail.
  struct TPage {
    std::string what, text;
    std::size_t head_changed_at = 0;  // 0: the head as it is
    std::size_t head_size = 4000;     // the head's bytes the page begins with
  };
  const auto make = [&](const TPage& p) {
    std::vector<std::uint8_t> page(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(p.head_size));
    if (p.head_changed_at != 0)
      for (std::size_t i = 0; i < 12; ++i) page[p.head_changed_at + i] = static_cast<std::uint8_t>(page[p.head_changed_at + i] ^ 0x5A);
    page.insert(page.end(), p.text.begin(), p.text.end());
    for (const std::size_t from : {std::size_t{3000}, std::size_t{3300}, std::size_t{3600}}) {
      page.insert(page.end(), head.begin() + static_cast<std::ptrdiff_t>(from),
                  head.begin() + static_cast<std::ptrdiff_t>(from + 300 + from % 7));
      const std::string between = from == 3300 ? p.text : "Celkem";
      page.insert(page.end(), between.begin(), between.end());
    }
    page.insert(page.end(), head.begin() + 2800, head.begin() + 3900);
    page.insert(page.end(), tail.begin(), tail.end());
    return page;
  };
  const TPage pages[] = {
      {"the first", "Mzda 0001"},
      {"its text changed", "Mzda 0002"},
      {"and again", "Mzda 0003"},
      {"the head cut short", "Mzda 0004", 0, 900},
      {"the head whole again", "Mzda 0005"},
      {"and its text changed", "Mzda 0006"},
      {"the head cut shorter", "Mzda 0007", 0, 300},
      {"the head whole once more", "Mzda 0008"},
      {"and its text changed again", "Mzda 0009"},
      {"the head's bytes the stretches copy changed", "Mzda 0010", 3400},
      {"the head as it was", "Mzda 0011"},
      {"other bytes of the head changed", "Mzda 0012", 2900},
      {"the text a byte longer", "Mzda 00013"},
      {"the text two bytes shorter", "Mzda 014"},
      {"the same page again", "Mzda 014"},
      {"the head's first copied bytes changed", "Mzda 015", 3000},
      {"the text as long as at first", "Mzda 0016"},
  };

  TRawDeflateSeries wide_series, narrow_series;
  std::string wide, narrow;
  const bool was = SetDeflateWideSteps(true);
  for (const TPage& p : pages) {
    SCOPED_TRACE(p.what);
    const std::vector<std::uint8_t> page = make(p);
    (void)SetDeflateWideSteps(true);
    wide_series.PackInto(page.data(), page.size(), wide);
    (void)SetDeflateWideSteps(false);
    narrow_series.PackInto(page.data(), page.size(), narrow);
    EXPECT_TRUE(InflatesAloneTo(wide, page));
    EXPECT_TRUE(InflatesAloneTo(narrow, page));
    EXPECT_EQ(wide, narrow);
    const std::size_t alone = DeflateRaw(page.data(), page.size(), 1).size();
    EXPECT_LE(wide.size(), alone + alone / 10 + 1024) << "alone " << alone;
  }
  (void)SetDeflateWideSteps(was);
}

// A stretch's codes may copy bytes of several runs before it (records of
// three blocks repeated further on a page, changed texts between the
// blocks): a later page where the bytes it copies changed in one of those
// runs only, the first, a middle or the last, or where a text between them
// grew or shrank so that some lie elsewhere against the stretch, must not
// get the stretch's codes as they were, though the other runs still hold
// what it copies; bytes of those runs that it does not copy may change.
// Each page, packed in one series, inflates by zlib alone to its bytes,
// about as small as packed alone.
TEST(RawDeflateBuffers, AStretchCopyingFromSeveralRunsBeforeItIsCodedAnewWhereOneChanged) {
  std::mt19937 random(53);
  const std::vector<std::vector<std::uint8_t>> blocks = {TextLike(1500, random), TextLike(1500, random),
                                                         TextLike(1500, random)};
  const std::vector<std::uint8_t> tail = TextLike(20000, random);
  struct TChange {
    std::size_t block, at;  // twelve bytes of that block changed
  };
  struct TPage {
    std::string what;
    std::string between;  // the text after each block, changed on every page
    std::vector<TChange> changes;
    std::size_t longer_after = 3;  // the block whose text is a byte longer
  };
  // What the stretch copies: two pieces of each block, in turn.
  const std::pair<std::size_t, std::size_t> pieces[] = {{200, 600}, {100, 500}, {300, 700},
                                                        {800, 1100}, {900, 1300}, {1000, 1400}};
  const auto make = [&](const TPage& p) {
    std::vector<std::vector<std::uint8_t>> now = blocks;
    for (const TChange& c : p.changes)
      for (std::size_t i = 0; i < 12; ++i) now[c.block][c.at + i] = static_cast<std::uint8_t>(now[c.block][c.at + i] ^ 0x3C);
    std::vector<std::uint8_t> page;
    for (std::size_t b = 0; b < now.size(); ++b) {
      page.insert(page.end(), now[b].begin(), now[b].end());
      const std::string text = p.between + std::to_string(b) + (b == p.longer_after ? "0" : "");
      page.insert(page.end(), text.begin(), text.end());
    }
    for (std::size_t k = 0; k < std::size(pieces); ++k) {
      const std::vector<std::uint8_t>& from = now[k % 3];
      page.insert(page.end(), from.begin() + static_cast<std::ptrdiff_t>(pieces[k].first),
                  from.begin() + static_cast<std::ptrdiff_t>(pieces[k].second));
    }
    page.insert(page.end(), tail.begin(), tail.end());
    return page;
  };
  const TPage pages[] = {
      {"the first", "Mzda 0001/", {}, 3},
      {"its texts changed", "Mzda 0002/", {}, 3},
      {"and again", "Mzda 0003/", {}, 3},
      {"copied bytes of the middle block changed", "Mzda 0004/", {{1, 100}}, 3},
      {"the blocks as they were", "Mzda 0005/", {}, 3},
      {"copied bytes of the last block changed", "Mzda 0006/", {{2, 1000}}, 3},
      {"the blocks as they were again", "Mzda 0007/", {}, 3},
      {"copied bytes of the first block changed", "Mzda 0008/", {{0, 800}}, 3},
      {"the blocks as they were once more", "Mzda 0009/", {}, 3},
      {"bytes of the middle block that are not copied changed", "Mzda 0010/", {{1, 1400}}, 3},
      {"those again, and copied ones of the last block", "Mzda 0011/", {{1, 1400}, {2, 690}}, 3},
      {"the blocks as they were at last", "Mzda 0012/", {}, 3},
      {"the text after the first block a byte longer", "Mzda 0013/", {}, 0},
      {"the text after the middle block a byte longer", "Mzda 0014/", {}, 1},
      {"the texts as long as at first", "Mzda 0015/", {}, 3},
  };
  TRawDeflateSeries series;
  std::string packed;
  for (const TPage& p : pages) {
    SCOPED_TRACE(p.what);
    const std::vector<std::uint8_t> page = make(p);
    series.PackInto(page.data(), page.size(), packed);
    ASSERT_TRUE(InflatesAloneTo(packed, page));
    const std::size_t alone = DeflateRaw(page.data(), page.size(), 1).size();
    EXPECT_LE(packed.size(), alone + alone / 10 + 1024) << "alone " << alone;
  }
}

// The wide steps and the narrow ones every processor has pack a series
// alike, byte for byte: pages changed in short and long runs here and
// there (at a step's edges too), with texts grown or shrunk in between,
// shorter and longer ones, an empty one,
// noise, and the text again. Where the processor has no wide steps both
// series take the narrow ones.
TEST(RawDeflateBuffers, TheWideAndTheNarrowStepsPackASeriesAlike) {
  std::mt19937 random(41);
  const std::vector<std::uint8_t> text = TextLike(60000, random);
  std::vector<std::vector<std::uint8_t>> pages;
  for (int n = 0; n < 60; ++n) {
    std::vector<std::uint8_t> page = text;
    const int changes = 1 + n % 7;
    for (int c = 0; c < changes; ++c) {
      const std::size_t at = n % 5 == 0 ? static_cast<std::size_t>(256 * (random() % 200) + 255 * (c % 2))
                                        : static_cast<std::size_t>(random() % (page.size() - 64));
      const std::size_t run = 1 + random() % (n % 3 == 0 ? 40 : 3);
      for (std::size_t i = at; i < std::min(at + run, page.size()); ++i) page[i] = static_cast<std::uint8_t>(random());
    }
    // Texts that grow or shrink by a few bytes shift the rest of the page.
    const auto somewhere = static_cast<std::ptrdiff_t>(1000 + random() % 50000);
    if (n % 4 == 1) page.insert(page.begin() + somewhere, 1 + random() % 12, static_cast<std::uint8_t>('#'));
    if (n % 4 == 3) page.erase(page.begin() + somewhere, page.begin() + somewhere + 1 + random() % 12);
    if (n % 11 == 4) page.resize(page.size() - 1 - random() % 3000);
    if (n % 13 == 6) page.insert(page.end(), text.begin(), text.begin() + 1 + random() % 5000);
    pages.push_back(std::move(page));
  }
  pages.insert(pages.begin() + 20, std::vector<std::uint8_t>{});
  pages.insert(pages.begin() + 40, Noise(30000, 9));
  pages.push_back(text);
  TRawDeflateSeries wide_series, narrow_series;
  std::string wide, narrow;
  const bool was = SetDeflateWideSteps(true);
  for (std::size_t n = 0; n < pages.size(); ++n) {
    SCOPED_TRACE("page " + std::to_string(n));
    (void)SetDeflateWideSteps(true);
    wide_series.PackInto(pages[n].data(), pages[n].size(), wide);
    (void)SetDeflateWideSteps(false);
    narrow_series.PackInto(pages[n].data(), pages[n].size(), narrow);
    ASSERT_TRUE(InflatesAloneTo(narrow, pages[n]));
    ASSERT_EQ(wide, narrow);
  }
  (void)SetDeflateWideSteps(was);
}

// Where a page grew by a text near its end, the bytes behind the text are
// looked for in what is left of the page, in the wide steps 32 places at a
// time and the places left fewer than a step's after those: whatever is
// left behind the text, from none to a few steps' worth, the search reads
// no byte past the page's end (the sanitizers' build tells), the series
// packs alike, byte for byte, in the wide and the narrow steps, and each
// page inflates by zlib alone to its bytes.
TEST(RawDeflateBuffers, BytesBehindAGrownTextNearThePagesEndAreFoundAgainAlikeInBothSteps) {
  std::mt19937 random(59);
  const std::vector<std::uint8_t> page = TextLike(20000, random);
  const std::vector<std::uint8_t> text = Noise(40, 59);
  const bool was = SetDeflateWideSteps(true);
  for (std::size_t left = 0; left <= 120; ++left) {
    SCOPED_TRACE(std::to_string(left) + " bytes left behind the text");
    std::vector<std::uint8_t> longer = page;
    longer.insert(longer.end() - static_cast<std::ptrdiff_t>(left), text.begin(), text.end());
    // Each page in a buffer of its own length, so that a byte read past
    // the end is one the sanitizers see.
    const std::vector<std::uint8_t>* const pages[] = {&page, &longer, &page};
    TRawDeflateSeries wide_series, narrow_series;
    std::string wide, narrow;
    for (const std::vector<std::uint8_t>* now : pages) {
      const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[now->size()]);
      std::copy(now->begin(), now->end(), exact.get());
      (void)SetDeflateWideSteps(true);
      wide_series.PackInto(exact.get(), now->size(), wide);
      (void)SetDeflateWideSteps(false);
      narrow_series.PackInto(exact.get(), now->size(), narrow);
      ASSERT_TRUE(InflatesAloneTo(wide, *now));
      ASSERT_EQ(wide, narrow);
    }
  }
  (void)SetDeflateWideSteps(was);
}

// Pages of one text whose end changes into bytes that copy bytes as far
// before them as each of deflate's distance codes reaches, its first and
// its last distance: a mark, zeros (coded as copies one byte back, which
// leave the mark's place known) and the mark again, or for the nearest
// distances a few bytes repeated. The changed bytes are coded with the
// series' codes, matches and all; each page inflates by zlib alone to its
// bytes.
TEST(RawDeflateBuffers, ChangedBytesCopyingFromEveryDistanceInflateAlone) {
  std::mt19937 random(37);
  const std::vector<std::uint8_t> text = TextLike(160000, random);
  std::vector<std::size_t> distances;
  for (unsigned code = 0; code < 30; ++code) {
    // The code's first distance less one, and its count of extra bits.
    const std::size_t before_first = code < 4 ? code : (std::size_t{2} + (code & 1)) << (code / 2 - 1);
    const std::size_t extra = code < 4 ? 0 : code / 2 - 1;
    distances.push_back(before_first + 1);
    if (extra > 0) distances.push_back(before_first + (std::size_t{1} << extra));
  }
  ASSERT_EQ(distances.front(), 1u);
  ASSERT_EQ(distances.back(), 32768u);
  TRawDeflateSeries series;
  std::string packed;
  series.PackInto(text.data(), text.size(), packed);
  ASSERT_TRUE(InflatesAloneTo(packed, text));
  for (const std::size_t distance : distances) {
    SCOPED_TRACE("a copy from " + std::to_string(distance) + " bytes before");
    std::vector<std::uint8_t> end;
    if (distance < 8) {
      const std::vector<std::uint8_t> repeated = Noise(distance, static_cast<unsigned>(distance));
      for (std::size_t i = 0; i < 48; ++i) end.push_back(repeated[i % distance]);
    } else {
      const std::vector<std::uint8_t> mark = Noise(8, static_cast<unsigned>(distance));
      end = mark;
      end.resize(distance);
      end.insert(end.end(), mark.begin(), mark.end());
    }
    const std::vector<std::uint8_t> tail = Noise(16, 41);
    end.insert(end.end(), tail.begin(), tail.end());
    std::vector<std::uint8_t> page = text;
    std::copy(end.begin(), end.end(), page.end() - static_cast<std::ptrdiff_t>(end.size()));
    series.PackInto(page.data(), page.size(), packed);
    EXPECT_TRUE(InflatesAloneTo(packed, page));
  }
}

// Pages of one text whose end changes into a mark of 300 bytes and then
// its first bytes again, as many as every length a match is told apart at
// (within its first word, each of the three after it, whole steps beyond,
// the longest a match takes and more), ending in a byte the mark does not
// have there: away from the page's end, and so near it that the match
// reaches the last byte. The text comes back after each. Each page
// inflates by zlib alone to its bytes.
TEST(RawDeflateBuffers, ChangedBytesRepeatingAMarkForEveryLengthInflateAlone) {
  std::mt19937 random(43);
  const std::vector<std::uint8_t> text = TextLike(60000, random);
  const std::vector<std::uint8_t> mark = Noise(300, 47);
  std::vector<std::size_t> lengths;
  for (std::size_t n = 4; n <= 40; ++n) lengths.push_back(n);
  for (const std::size_t n : {63, 64, 65, 257, 258, 259, 299}) lengths.push_back(n);
  TRawDeflateSeries series;
  std::string packed;
  series.PackInto(text.data(), text.size(), packed);
  ASSERT_TRUE(InflatesAloneTo(packed, text));
  for (const bool at_the_end : {false, true}) {
    for (const std::size_t length : lengths) {
      SCOPED_TRACE(std::to_string(length) + " bytes repeated" + (at_the_end ? " to the end" : ""));
      std::vector<std::uint8_t> end = mark;
      end.insert(end.end(), mark.begin(), mark.begin() + static_cast<std::ptrdiff_t>(length));
      if (!at_the_end) {
        end.push_back(static_cast<std::uint8_t>(mark[length] ^ 0x5A));
        const std::vector<std::uint8_t> tail = Noise(200, 53);
        end.insert(end.end(), tail.begin(), tail.end());
      }
      std::vector<std::uint8_t> page = text;
      std::copy(end.begin(), end.end(), page.end() - static_cast<std::ptrdiff_t>(end.size()));
      // Each after the text itself, so that the whole end is changed bytes.
      const std::vector<std::uint8_t>* const pages[] = {&page, &text};
      for (const std::vector<std::uint8_t>* now : pages) {
        series.PackInto(now->data(), now->size(), packed);
        EXPECT_TRUE(InflatesAloneTo(packed, *now));
      }
    }
  }
}

// A run of pages of one text, each changed from the one before where the
// coding of changed bytes looks at a place before it knows what the place
// behind came to: a changed text that is one byte over and over (each
// place in the slot the place before it just took), changed bytes at the
// very end (fewer than a hash reads, and a copy of earlier bytes reaching
// the last byte), a shorter page (the table holding places behind its
// end) and changes of every length from one byte to a dozen. Each page
// inflates alone, and its stream is the one the series has always given
// for it: the data sets' packed members are compared byte for byte from
// one build to the next, so a coding that finds other matches, however
// valid, shows here first.
TEST(RawDeflateBuffers, ChangedPagesPackToTheBytesTheSeriesAlwaysGave) {
  std::mt19937 random(59);
  // Longer than 64 KiB, so that its places do not fit in sixteen bits.
  const std::vector<std::uint8_t> text = TextLike(70000, random);
  const auto changed = [&](std::size_t at, const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> page = text;
    std::copy(bytes.begin(), bytes.end(), page.begin() + static_cast<std::ptrdiff_t>(at));
    return page;
  };
  std::vector<std::uint8_t> every_length = text;
  for (std::size_t n = 1, at = 3000; n <= 12; ++n, at += 4700) {
    const std::vector<std::uint8_t> bytes = Noise(n, static_cast<unsigned>(60 + n));
    std::copy(bytes.begin(), bytes.end(), every_length.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::vector<std::uint8_t> repeating_to_the_end = text;
  std::copy(text.begin() + 20000, text.begin() + 20300, repeating_to_the_end.end() - 300);
  std::vector<std::uint8_t> shorter(text.begin(), text.end() - 6000);
  const std::vector<std::uint8_t> near_its_end = Noise(40, 67);
  std::copy(near_its_end.begin(), near_its_end.end(), shorter.end() - 100);
  const struct {
    const char* what;
    std::vector<std::uint8_t> page;
    std::uint32_t crc;
    std::size_t size;
  } pages[] = {
      {"the first page", text, 3540038608u, 15388},
      {"a text of one byte over and over", changed(31000, std::vector<std::uint8_t>(45, 'x')), 2729344968u, 15562},
      {"the last five bytes changed", changed(text.size() - 5, Noise(5, 61)), 3130951754u, 15671},
      {"earlier bytes copied to the last one", repeating_to_the_end, 2037212168u, 15674},
      {"a shorter page changed near its end", shorter, 3432182563u, 14448},
      {"changes of every length to a dozen", every_length, 4249598502u, 15693},
      {"the first page again", text, 349083442u, 15687},
  };
  TRawDeflateSeries series;
  std::string packed;
  for (const auto& p : pages) {
    SCOPED_TRACE(p.what);
    series.PackInto(p.page.data(), p.page.size(), packed);
    EXPECT_TRUE(InflatesAloneTo(packed, p.page));
    const auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uInt>(packed.size())));
    EXPECT_EQ(crc, p.crc);
    EXPECT_EQ(packed.size(), p.size);
  }
}

// What a page's writer tells of the stretches it took as they stood from
// the page before is only a shortcut: a series told so packs every page
// into the bytes a series not told packs it into, whether what it is told
// is so (the whole of it, some of it, stretches beside each other in both
// pages), or is not so and must be passed over: told of a page other than
// the one packed before, told of stretches out of order or past either
// page's end. Each case packs a first page, a page edited from it and a
// page edited from that, every page shared as a page series shares it.
TEST(RawDeflateBuffers, PagesToldWhatTheyKeptOfThePageBeforePackAsPagesNotTold) {
  std::mt19937 random(61);
  const std::vector<std::uint8_t> text = TextLike(40000, random);
  // A page made of stretches of the one before and texts of its own, and
  // the stretches as its writer would tell them.
  struct TPiece {
    std::size_t from, size;  // of the page before; size 0: `put` instead
    std::string put;
  };
  struct TMade {
    std::vector<std::uint8_t> page;
    std::vector<TKnownSame> spans;
  };
  const auto made_of = [](const std::vector<std::uint8_t>& before, const std::vector<TPiece>& pieces) {
    TMade m;
    for (const TPiece& p : pieces) {
      if (p.size == 0) {
        m.page.insert(m.page.end(), p.put.begin(), p.put.end());
        continue;
      }
      m.spans.push_back({m.page.size(), p.from, p.size});
      m.page.insert(m.page.end(), before.begin() + static_cast<std::ptrdiff_t>(p.from),
                    before.begin() + static_cast<std::ptrdiff_t>(p.from + p.size));
    }
    return m;
  };
  const TMade second = made_of(text, {{0, 5000, {}},
                                      {0, 0, "Mzda 27 300,00"},
                                      {5012, 6988, {}},
                                      {0, 0, "Srážky 1 250,00 Kč\n"},
                                      {12000, 3000, {}},
                                      {15000, 5000, {}},
                                      {20040, 19960, {}}});
  const TMade third = made_of(second.page, {{0, 100, {}},
                                            {0, 0, "Celkem"},
                                            {104, 30000, {}},
                                            {30104, 8, {}},
                                            {0, 0, "0,00"},
                                            {30116, second.page.size() - 30116, {}}});
  const std::size_t size = second.page.size();
  // What the writer tells of the second page, and of the third.
  using TSpans = std::vector<TKnownSame>;
  struct TCase {
    const char* name;
    TSpans second_spans, third_spans;
    bool of_another_page;  // told of a page other than the one packed before
  };
  const TSpans whole_page{{0, 0, size}};  // not so: the second page differs from the first
  // The third and fourth stretches lie one after the other in both pages.
  const TSpans joined{second.spans[0], second.spans[1],
                      {second.spans[2].at, second.spans[2].was, second.spans[2].size + second.spans[3].size},
                      second.spans[4]};
  const TCase cases[] = {
      {"all that was kept", second.spans, third.spans, false},
      {"some of it", {second.spans[1], second.spans[4]}, {third.spans[2]}, false},
      {"the stretches beside each other joined", joined, third.spans, false},
      {"nothing", {}, {}, false},
      {"a whole page alike, of another page", whole_page, whole_page, true},
      {"stretches out of order", {{20000, 0, 1000}, {0, 0, size}}, {{5000, 0, 10}, {0, 0, size}}, false},
      {"overlapping stretches", {{0, 0, 6000}, {5000, 5000, size - 5000}}, {}, false},
      {"a stretch past the page's end", {{0, 0, size + 100}}, {{100, 100, size}}, false},
      {"a stretch past the end of the page before", {{0, text.size() - 10000, 10001}}, {}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRawDeflateSeries told, not_told;
    const auto share = [](const std::vector<std::uint8_t>& page) {
      return std::make_shared<const std::string>(page.begin(), page.end());
    };
    const auto first_page = share(text), second_page = share(second.page), third_page = share(third.page);
    const std::string another_page(*first_page);
    std::string told_packed, plain_packed;
    told.PackInto(first_page, told_packed, TKnownSameAsBefore{});
    not_told.PackInto(first_page, plain_packed);
    EXPECT_EQ(told_packed, plain_packed);
    const std::pair<std::shared_ptr<const std::string>, TKnownSameAsBefore> steps[] = {
        {second_page, {c.of_another_page ? &another_page : first_page.get(), c.second_spans}},
        {third_page, {c.of_another_page ? &another_page : second_page.get(), c.third_spans}},
    };
    for (const auto& [page, known] : steps) {
      told.PackInto(page, told_packed, known);
      not_told.PackInto(page, plain_packed);
      EXPECT_EQ(told_packed, plain_packed);
      EXPECT_TRUE(InflatesAloneTo(told_packed, std::vector<std::uint8_t>(page->begin(), page->end())));
    }
  }
}

}  // namespace
}  // namespace pel::core
