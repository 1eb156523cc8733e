// The hand-written piece coder of raw deflate and the entry points over
// the three deflate libraries' adapters (raw_deflate_libraries.h): a
// series of buffers coded over igzip's Huffman codes, the bytes already
// packed coded into a stream, a file deflated in pieces side by side.

#include "core/archive/raw_deflate.h"

#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PEL_DEFLATE_WIDE 1
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <bit>
#include <utility>

#include "core/archive/raw_deflate_libraries.h"
#include "platform/bytes/le_stream.h"
#include "platform/files/fd_io.h"
#include "platform/threads/side_by_side.h"

namespace pel::core {

using namespace deflating;

namespace {

// One piece: primed with the bytes before it, ended with a sync flush (byte
// aligned, not final) or, the last one, with the final block.
void DeflatePiece(const std::uint8_t* window, std::size_t window_size, const std::uint8_t* data, std::size_t size,
                  bool last, int level, TDeflatedPiece& out) {
  out.ok = false;
  // libdeflate's CRC-32 is zlib's, folded with carry-less multiplies: several
  // times zlib's speed, which a backup's pieces otherwise pay beside igzip.
  out.crc = FastCrc32(data, size);
  if (level == 1 && IgzipPiece(window, window_size, data, size, last, out)) {
    out.ok = true;
    return;
  }
  out.ok = ZlibPiece(window, window_size, data, size, last, level, out);
}

}  // namespace

struct TDeflateScratch {
  TRawBuffer input;
  std::vector<TDeflatedPiece> pieces;
};
void TDeflateScratchDeleter::operator()(TDeflateScratch* s) const { delete s; }
TDeflateScratchPtr MakeDeflateScratch() { return TDeflateScratchPtr(new TDeflateScratch); }

TDeflatedFile DeflateFileRawInPieces(int fd, int level, unsigned threads, TDeflateScratch* scratch) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < 0) throw FileReadError("Soubor nelze číst");
  const auto size = static_cast<std::uint64_t>(st.st_size);
  const std::size_t side = std::clamp(threads, 1u, 16u);
  TDeflatedFile out;
  out.size = size;
  out.crc = 0;  // the CRC-32 of no bytes
  TDeflateScratchPtr own;
  if (scratch == nullptr) {
    own = MakeDeflateScratch();
    scratch = own.get();
  }
  // The window of the round before, then the round's pieces; a small file
  // needs no more than its own length.
  const std::size_t rounds_bytes =
      static_cast<std::size_t>(std::min<std::uint64_t>(size, static_cast<std::uint64_t>(side) * kPiece));
  scratch->input.Reserve(kWindow + rounds_bytes);
  std::uint8_t* const input = scratch->input.data.get();
  if (scratch->pieces.size() < side) scratch->pieces.resize(side);
  std::vector<TDeflatedPiece>& pieces = scratch->pieces;
  out.bytes.reserve(static_cast<std::size_t>(size / 4) + 64);
  std::size_t window = 0;
  std::uint64_t done = 0;
  do {
    const std::size_t round =
        static_cast<std::size_t>(std::min<std::uint64_t>(size - done, static_cast<std::uint64_t>(side) * kPiece));
    if (!platform::read_exactly_at(fd, input + kWindow, round, done)) throw FileReadError("Soubor nelze číst");
    const std::size_t count = round == 0 ? 1 : (round + kPiece - 1) / kPiece;
    const bool ends = done + round == size;
    platform::RunSideBySide(count, [&](std::size_t i) {
      const std::size_t from = i * kPiece;
      const std::size_t length = std::min(kPiece, round - std::min(round, from));
      const std::size_t primed = i == 0 ? window : kWindow;
      DeflatePiece(input + kWindow + from - primed, primed, input + kWindow + from, length,
                   ends && i + 1 == count, level, pieces[i]);
    });
    for (std::size_t i = 0; i < count; ++i) {
      const TDeflatedPiece& p = pieces[i];
      if (!p.ok) throw DeflateError("Data nelze zkomprimovat");
      const std::size_t length = std::min(kPiece, round - std::min(round, i * kPiece));
      out.bytes.insert(out.bytes.end(), p.out.data.get(), p.out.data.get() + p.size);
      out.crc = CombineCrc32(out.crc, p.crc, length);
    }
    // The next round's first piece is primed with the end of this one.
    const std::size_t keep = std::min(kWindow, window + round);
    std::memmove(input + kWindow - keep, input + kWindow + round - keep, keep);
    window = keep;
    done += round;
  } while (done < size);
  return out;
}

namespace {

// The room for a page's packing that a thread keeps; a larger buffer is
// packed into room of its own, given back after.
constexpr std::size_t kKeptOutput = std::size_t{1} << 20;

// The packed bytes of a whole buffer, `produced` their count: in a buffer
// of the calling thread valid until its next call, or for a large one in
// `own`.
const std::uint8_t* DeflateWhole(const std::uint8_t* data, std::size_t size, int level, TRawBuffer& own,
                                 std::size_t& produced) {
  // libdeflate packs a whole buffer two to three times as fast as zlib at
  // the same level, and its streams are plain raw deflate that any inflater
  // (ours is zlib's) reads. A compressor holds its tables (some hundred KiB
  // at the higher levels), so each thread keeps one a level instead of
  // setting them up for every page of a data set; the output room is kept
  // too, as it is not cleared before it is written (a page's bound is
  // larger than the page, cleared for every page it cost as much as a
  // fifth of the packing).
  if (level == Z_DEFAULT_COMPRESSION) level = 6;
  if (level < 0 || level > 9) throw DeflateError("Data nelze zkomprimovat");
  struct TCompressors {
    TRawBuffer out;
    // The fastest level's tables of igzip (some 300 KiB), made once.
    TRawBuffer fastest_tables;
  };
  thread_local TCompressors compressors;
  if (level == 1) {
    // At the fastest level igzip packs a page of a data set in some two
    // thirds of libdeflate's time, about as small; its stream is raw
    // deflate too. Only when its output does not fit the room given
    // (bytes that do not pack) does libdeflate take over below.
    const std::size_t room = size + size / 8 + 1024;
    if (room <= kKeptOutput && size <= UINT32_MAX) {
      compressors.out.Reserve(room);
      if ((produced = IgzipWholeFastest(compressors.fastest_tables, data, size, compressors.out.data.get(),
                                        room)) != 0)
        return compressors.out.data.get();
    }
  }
  return LibdeflateWhole(data, size, level, compressors.out, kKeptOutput, own, produced);
}

}  // namespace

std::vector<std::uint8_t> DeflateRaw(const std::uint8_t* data, std::size_t size, int level) {
  TRawBuffer own;
  std::size_t produced = 0;
  const std::uint8_t* packed = DeflateWhole(data, size, level, own, produced);
  return {packed, packed + produced};
}

void DeflateRawInto(const std::uint8_t* data, std::size_t size, int level, std::string& out) {
  TRawBuffer own;
  std::size_t produced = 0;
  const std::uint8_t* packed = DeflateWhole(data, size, level, own, produced);
  out.assign(reinterpret_cast<const char*>(packed), produced);
}

namespace {
// A stretch of one buffer the same as one of another: `at` in the new
// buffer, `was` in the one before.
struct TSameRun {
  std::size_t at, was, size;
};
// Bytes before a stretch that its codes copy: from `distance` before its
// first byte on, `size` of them (none at or behind that first byte).
struct TLookBack {
  std::uint32_t distance, size;
};
// Bytes that changed are coded with this much before them made known, at
// every third place (a changed text begins much as the records before it:
// twice the bytes that every other place covered pack a month's sheets a
// little smaller for the same hashing).
constexpr std::size_t kChangedContext = 128;
constexpr std::size_t kChangedKnownStep = 3;
// Of those places, the ones whose hash reads only bytes before the changed
// ones (eight from each place).
constexpr std::size_t kContextWithin = (kChangedContext - 8) / kChangedKnownStep + 1;
// A distance code's bits as the series' codes write them: `base` is its
// Huffman code less the bits of its first distance shifted past the code,
// so that a distance's bits are `base` plus the distance less one shifted
// by `shift` (the code's length); `count` is that length with the extra
// bits. One entry gives what four tables did, looked up by every match.
struct TDistanceBits {
  std::uint32_t base = 0;
  std::uint8_t shift = 0, count = 0;
};
using TDistanceTable = std::array<TDistanceBits, 30>;
}  // namespace

struct TRawDeflateSeries::State {
  explicit State(TUse use) : joined(use == TUse::Joined) {}
  const bool joined;
  isal_hufftables codes{};
  // The distances' bits of `codes`, made with them.
  TDistanceTable distances{};
  // The stream the buffers are coded through, cleared once: its state is
  // some 80 KiB, and clearing it for every page cost a seventh of the
  // packing's instructions. igzip sets anew what a stateless run reads of
  // it (the match history among it), and what it leaves of a run is its
  // own, never the stack's.
  isal_zstream z{};
  bool have_codes = false;
  // What the buffer the codes were made of packed to, per byte.
  double made_ratio = 0;
  TRawBuffer out;
  // A buffer packed alone, held until the next.
  std::string alone;

  // The beginning the buffers share after a head of their own (a page's
  // header, which names its length, then the form drawn the same on every
  // page): packed once as a block of its own that ends on a byte, it is
  // copied into each stream that begins so, behind the head in a stored
  // block, and only the rest is packed. The rest looks back no further
  // than itself, which costs a hundredth or two of the size.
  std::size_t head = 0;
  std::string shared;
  std::string shared_packed;
  // The first buffer, kept until the next one tells what they share; a few
  // tries only, so that buffers that share nothing are not kept in vain.
  std::string first;
  int tries_left = 4;

  // The buffer packed last, and the stretches of it whose codes stand on
  // their own (they look back no further than their own first byte), so
  // that a buffer with the same stretch in it anywhere copies their bits
  // instead of packing the bytes again: of a data set's page only the
  // texts that change from page to page are packed for each.
  struct TStretchCodes {
    // From bit 0 of the stretch's first byte, eight zero bytes behind.
    std::string bits;
    // The codes again from bit k of their first byte, made the first time
    // the buffer's bits before the stretch end on that bit: a stretch stays
    // for many buffers, and copying its bytes as they stand costs a fraction
    // of shifting every byte for each.
    TRawBuffer shifted;
    std::uint8_t shifted_made = 0;
    // The hashes of the places of its last kChangedContext bytes that
    // changed bytes behind it make known (those within it), made the first
    // time: nearly every stretch copied has changed bytes behind it, and
    // hashing its end anew for each buffer was a tenth of their coding.
    std::array<std::uint16_t, kContextWithin> end_hashes{};
    bool end_hashed = false;
    // The bytes before it that its codes copy: its codes are copied into
    // a buffer only where those are still the bytes they were.
    std::vector<TLookBack> back;
  };
  // A stretch is handed from one buffer's list to the next's for each
  // buffer it stays in, so its codes are held by a pointer, and those of
  // a stretch that went are kept for a later one (a page's stretches come
  // and go by the dozen; their room allocated and cleared anew, and the
  // stretches moved whole from list to list, cost a twentieth of the
  // packing).
  struct TStretch {
    std::size_t from = 0, size = 0;  // in the buffer it was packed of
    std::uint64_t bit_count = 0;
    // None where its bytes are coded anew with each buffer (as a stretch
    // they packed larger than so): it is kept only so that it is not tried
    // again while it stays.
    std::unique_ptr<TStretchCodes> codes;
  };
  std::vector<std::unique_ptr<TStretchCodes>> idle_codes;
  std::unique_ptr<TStretchCodes> TakeCodes() {
    if (idle_codes.empty()) return std::make_unique<TStretchCodes>();
    std::unique_ptr<TStretchCodes> codes = std::move(idle_codes.back());
    idle_codes.pop_back();
    codes->shifted_made = 0;
    codes->end_hashed = false;
    codes->back.clear();
    return codes;
  }
  // The stretches' codes kept for later ones, the list emptied.
  void Drop(std::vector<TStretch>& list) {
    for (TStretch& stretch : list)
      if (stretch.codes) idle_codes.push_back(std::move(stretch.codes));
    list.clear();
  }
  // Room for the bytes of a new stretch coded as changed ones, and for its
  // codes as a stretch.
  TRawBuffer trial, stretch_room;
  // The buffer packed last as the next one is read beside: the caller's
  // page itself where he shares it (it never changes while held), else a
  // copy of it.
  std::string before;
  std::shared_ptr<const std::string> before_page;
  [[nodiscard]] std::string_view Before() const { return before_page ? std::string_view(*before_page) : before; }
  void ForgetBefore() {
    before.clear();
    before_page.reset();
  }
  // The stretches of the buffer before, and those of this one as they are
  // found (the two change places when it is coded so).
  std::vector<TStretch> stretches, next;
  std::vector<TSameRun> runs;
  // Buffers the stretches' codes made larger than the codes fit: after a
  // few the series packs as before, every buffer whole.
  int alike_refused = 0;
  int unlike_in_a_row = 0;
  // Where the last buffer had each hash of four bytes (a position, no more:
  // every candidate is checked against the bytes).
  std::vector<std::uint32_t> recent;
};

namespace {

// A stored block's head: its three bits (not the last, no packing) padded
// to the byte, then the length and its complement.
struct TStoredHead {
  std::array<std::uint8_t, 5> bytes{};
  std::size_t size = 1;
  void Append(const char* p, std::size_t n) {
    std::memcpy(bytes.data() + size, p, n);
    size += n;
  }
};
TStoredHead StoredHead(std::uint16_t length) {
  TStoredHead head;
  platform::le::append_u16(head, length);
  platform::le::append_u16(head, static_cast<std::uint16_t>(~length));
  return head;
}

// A shared beginning worth packing once, and how far into two buffers
// their heads may differ.
constexpr std::size_t kLeastShared = std::size_t{1} << 12;
constexpr std::size_t kMostHead = 256;

// The count of equal bytes the first of eight that differ stands behind.
[[gnu::always_inline]] inline std::size_t FirstDiffering(std::uint64_t x, std::uint64_t y) {
  return static_cast<std::size_t>(std::countr_zero(x ^ y)) >> 3;
}

// How many bytes `a` and `b` begin with alike. The first eight are told
// apart at once (a match of the packing is mostly short); two buffers much
// alike are read side by side 64 bytes a step, and where a step finds a
// difference, its place is read off the step's comparison.
std::size_t CommonLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  std::size_t i = 0;
  if (n >= 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return FirstDiffering(x, y);
    i = 8;
  }
#if defined(__SSE2__)
  const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  const auto same16 = [&](std::size_t at) { return _mm_movemask_epi8(_mm_cmpeq_epi8(load(a + at), load(b + at))); };
  const auto differs_at = [&](std::size_t at) -> std::size_t {
    for (;; at += 16)
      if (const int m = _mm_movemask_epi8(_mm_cmpeq_epi8(load(a + at), load(b + at))); m != 0xFFFF)
        return at + static_cast<std::size_t>(std::countr_zero(~m & 0xFFFFu));
  };
  for (; i + 64 <= n; i += 64) {
    const auto eq = [&](std::size_t at) { return _mm_cmpeq_epi8(load(a + at), load(b + at)); };
    const __m128i same = _mm_and_si128(_mm_and_si128(eq(i), eq(i + 16)), _mm_and_si128(eq(i + 32), eq(i + 48)));
    if (_mm_movemask_epi8(same) != 0xFFFF) return differs_at(i);
  }
  for (; i + 16 <= n; i += 16)
    if (const int m = same16(i); m != 0xFFFF) return i + static_cast<std::size_t>(std::countr_zero(~m & 0xFFFFu));
#endif
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return i + FirstDiffering(x, y);
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// How many bytes the buffers ending at `a_end` and `b_end` end with alike,
// looked at no further back than `room` bytes: eight bytes a step (the
// bytes before a place found alike are mostly alike for some way), the
// bytes alike at the end of the eight the highest.
std::size_t CommonLengthBack(const std::uint8_t* a_end, const std::uint8_t* b_end, std::size_t room) {
  std::size_t n = 0;
  for (; room - n >= 8; n += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a_end - n - 8, 8);
    std::memcpy(&y, b_end - n - 8, 8);
    if (x != y) return n + (static_cast<std::size_t>(std::countl_zero(x ^ y)) >> 3);
  }
  while (n < room && a_end[-1 - static_cast<std::ptrdiff_t>(n)] == b_end[-1 - static_cast<std::ptrdiff_t>(n)]) ++n;
  return n;
}

// The processor's wide steps, asked once; tests turn them off to run the
// narrow ones here too.
#if defined(PEL_DEFLATE_WIDE)
std::atomic<bool>& WideStepsSetting() {
  static std::atomic<bool> on{__builtin_cpu_supports("avx2") != 0};
  return on;
}
bool WideSteps() { return WideStepsSetting().load(std::memory_order_relaxed); }
#endif

#if defined(PEL_DEFLATE_WIDE)
// CommonLength 256 bytes a step, where the processor compares 32 at once:
// a page is read beside the one before, and that reading is a fifth of its
// packing.
[[gnu::target("avx2")]] inline __m256i Load32Bytes(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
// Which of the 32 bytes of `a` and `b` at `at` are the same.
[[gnu::target("avx2")]] inline __m256i Same32(const std::uint8_t* a, const std::uint8_t* b, std::size_t at) {
  return _mm256_cmpeq_epi8(Load32Bytes(a + at), Load32Bytes(b + at));
}
[[gnu::target("avx2")]] inline std::uint32_t Mask32(__m256i same) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(same));
}
[[gnu::target("avx2")]] std::size_t CommonLengthWide(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  std::size_t i = 0;
  if (n >= 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return FirstDiffering(x, y);
    i = 8;
  }
  // The two buffers are read from one place, moved once a step, and a step
  // that differs is left for the place to be found after. Whether all of a
  // step's bytes are the same is one test against all ones.
  const std::size_t steps = n >= i + 256 ? (n - i) / 256 : 0;
  const std::uint8_t* pa = a + i;
  const std::uint8_t* pb = b + i;
  const std::uint8_t* const steps_end = pa + 256 * steps;
  const __m256i all = _mm256_set1_epi8(-1);
  for (; pa != steps_end; pa += 256, pb += 256) {
    const __m256i low = _mm256_and_si256(_mm256_and_si256(Same32(pa, pb, 0), Same32(pa, pb, 32)),
                                         _mm256_and_si256(Same32(pa, pb, 64), Same32(pa, pb, 96)));
    const __m256i high = _mm256_and_si256(_mm256_and_si256(Same32(pa, pb, 128), Same32(pa, pb, 160)),
                                          _mm256_and_si256(Same32(pa, pb, 192), Same32(pa, pb, 224)));
    if (!_mm256_testc_si256(_mm256_and_si256(low, high), all)) break;
  }
  // From the step that differs (or after the last one) 32 bytes at a time.
  for (i = static_cast<std::size_t>(pa - a); i + 32 <= n; i += 32)
    if (const std::uint32_t m = Mask32(Same32(a, b, i)); m != 0xFFFFFFFFu)
      return i + static_cast<std::size_t>(std::countr_zero(~m));
  return i + CommonLength(a + i, b + i, n - i);
}
#endif

// How many bytes `now` and `was` begin with alike; `wide` is WideSteps() as
// a page's reading began (asked once a page, not at each of its changes).
std::size_t SameLength(const std::uint8_t* now, const std::uint8_t* was, std::size_t n, bool wide) {
#if defined(PEL_DEFLATE_WIDE)
  if (wide) return CommonLengthWide(now, was, n);
#else
  (void)wide;
#endif
  return CommonLength(now, was, n);
}

// The buffer kept as the one the next is read beside, in the room of the
// one kept before (a page each time, its length nearly the same), 32 bytes
// a step.
void KeepBytes(const std::uint8_t* data, std::size_t size, std::string& into) {
  if (into.size() != size) into.resize(size);
  auto* to = reinterpret_cast<std::uint8_t*>(into.data());
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 32 <= size; i += 32) {
    const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), x0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 16), x1);
  }
#endif
  std::memcpy(to + i, data + i, size - i);
}

// The buffer before made the one just packed, `runs` what the two have the
// same: only the bytes that are not in place already are written (a page
// keeps most of its bytes where they were, and writing it whole again was
// a third of reading it beside the one before).
void KeepChanged(const std::uint8_t* data, std::size_t size, const std::vector<TSameRun>& runs, std::string& into) {
  if (into.size() != size) into.resize(size);
  auto* to = reinterpret_cast<std::uint8_t*>(into.data());
  std::size_t done = 0;
  for (const TSameRun& r : runs) {
    if (r.at != r.was) continue;
    std::memcpy(to + done, data + done, r.at - done);
    done = r.at + r.size;
  }
  std::memcpy(to + done, data + done, size - done);
}

// Deflate's bits as they are written, the first in the lowest bit of each
// byte; the room is made ahead, eight bytes beyond the most written.
class TBitWriter {
 public:
  explicit TBitWriter(std::uint8_t* out) : out_(out), at_(out) {}
  [[gnu::always_inline]] void Put(std::uint64_t bits, unsigned count) { Put(at_, held_, held_count_, bits, count); }
  // The writer's state in a loop's own variables, as Put keeps it there:
  // a loop that holds many values besides kept the writer whole on the
  // stack, and read and wrote it there for every code.
  struct TLoose {
    std::uint8_t* at;
    std::uint64_t held;
    unsigned held_count;
  };
  [[nodiscard]] TLoose Loose() const { return {at_, held_, held_count_}; }
  void Tighten(const TLoose& loose) {
    at_ = loose.at;
    held_ = loose.held;
    held_count_ = loose.held_count;
  }
  [[gnu::always_inline]] static void Put(std::uint8_t*& at, std::uint64_t& held, unsigned& held_count,
                                         std::uint64_t bits, unsigned count) {
    held |= bits << held_count;
    held_count += count;
    // Four bytes at a time: fewer steps than taking every whole byte held,
    // and what is held stays below 32 bits all the same.
    if (held_count >= 32) {
      std::memcpy(at, &held, 8);
      at += 4;
      held >>= 32;
      held_count -= 32;
    }
  }
  // Whole bytes, at a byte boundary (nothing held).
  void PutBytes(const std::uint8_t* bytes, std::size_t n) {
    std::memcpy(at_, bytes, n);
    at_ += n;
  }
  // Makes the bits held short of a byte (0 to 7 of them), the count that
  // bits appended next must leave free in their first byte.
  unsigned HeldPastBytes() {
    // All the whole bytes at once (fewer than four are held, so the shift
    // stays within the word).
    std::memcpy(at_, &held_, 8);
    const unsigned whole = held_count_ >> 3;
    at_ += whole;
    held_ >>= whole * 8;
    held_count_ &= 7;
    return held_count_;
  }
  // `count` bits written elsewhere behind as many zero bits as
  // HeldPastBytes() answered, in their first byte (the bytes behind them
  // zero to the next byte at least): the bytes are copied as they stand,
  // only the first joined with the bits held.
  void AppendLeading(const std::uint8_t* bits, std::uint64_t count) {
    const std::uint64_t total = held_count_ + count;
    const std::size_t whole = static_cast<std::size_t>(total >> 3);
    const std::uint64_t first = held_ | bits[0];
    if (whole == 0) {
      held_ = first;
      held_count_ = static_cast<unsigned>(total);
      return;
    }
    at_[0] = static_cast<std::uint8_t>(first);
    std::memcpy(at_ + 1, bits + 1, whole);
    at_ += whole;
    held_ = bits[whole];
    held_count_ = static_cast<unsigned>(total & 7);
  }
  [[nodiscard]] std::uint64_t BitCount() const { return std::uint64_t{Written()} * 8 + held_count_; }
  // The last byte padded with zeros; the bytes written.
  std::size_t Finish() {
    std::memcpy(at_, &held_, 8);
    at_ += (held_count_ + 7) / 8;
    held_ = 0;
    held_count_ = 0;
    return Written();
  }

 private:
  [[nodiscard]] std::size_t Written() const { return static_cast<std::size_t>(at_ - out_); }
  // Where the next bytes go: the coding loops use only it, not where the
  // bytes began, which leaves them a register more.
  std::uint8_t* out_;
  std::uint8_t* at_;
  std::uint64_t held_ = 0;
  unsigned held_count_ = 0;
};

// The head of a stored block that is not the last, of `length` bytes, the
// bits before it brought to a byte as deflate has them.
[[gnu::always_inline]] inline void PutStoredHead(TBitWriter& w, std::uint16_t length) {
  w.Put(0, 3);
  if (const unsigned held = w.HeldPastBytes(); held != 0) {
    w.Put(0, 8 - held);
    (void)w.HeldPastBytes();
  }
  const TStoredHead head = StoredHead(length);
  w.PutBytes(head.bytes.data() + 1, head.size - 1);
}

// The codes of BitsFrom below from bit `k` (1 to 7), made at `to`, which
// has room for them.
[[gnu::noinline]] void MakeBitsFrom(const std::string& bits, std::size_t words, unsigned k, std::uint8_t* to) {
  const auto* own = reinterpret_cast<const std::uint8_t*>(bits.data());
  // Eight bytes a step, each word shifted up and the bits it loses put
  // into the next; the words wholly within the codes' bytes are read
  // whole, only the last one or two may reach past them.
  std::uint64_t carry = 0;
  const std::size_t whole = std::min(words, bits.size() / 8);
  const auto shift = [&](std::size_t i, std::uint64_t word) {
    const std::uint64_t out = (word << k) | carry;
    carry = word >> (64 - k);
    std::memcpy(to + 8 * i, &out, 8);
  };
  for (std::size_t i = 0; i < whole; ++i) {
    std::uint64_t word = 0;
    std::memcpy(&word, own + 8 * i, 8);
    shift(i, word);
  }
  for (std::size_t i = whole; i < words; ++i) {
    std::uint64_t word = 0;
    if (8 * i < bits.size()) std::memcpy(&word, own + 8 * i, bits.size() - 8 * i);
    shift(i, word);
  }
  // The codes end within the last word (it has room for seven bits more
  // than they hold), and the bytes behind are zeros.
  std::memset(to + 8 * words, 0, 8);
}

// Codes written from bit 0 of their first byte (zeros behind them to the
// next eight bytes), as they stand from bit `k` of it on: kept in `into`
// among those from the other bits, made there the first time (`made` has
// bit k set once they are). A stretch's codes are copied for every buffer
// it stays in and made for a bit only once, so the look is in line and
// the making is not.
[[gnu::always_inline]] inline const std::uint8_t* BitsFrom(const std::string& bits, std::uint64_t bit_count,
                                                           unsigned k, TRawBuffer& into, std::uint8_t& made) {
  if (k == 0) return reinterpret_cast<const std::uint8_t*>(bits.data());
  // Each from its own place, room for the codes shifted by seven bits, in
  // zeros to a whole word and a byte more.
  const std::size_t words = static_cast<std::size_t>((bit_count + 7 + 63) / 64);
  const std::size_t stride = 8 * words + 8;
  if ((made & (1u << k)) != 0) return into.data.get() + (k - 1) * stride;
  // Room of codes made before is made anew only when they are none yet
  // (the room is kept from one stretch to another).
  if (made == 0) into.Reserve(7 * stride);
  made = static_cast<std::uint8_t>(made | (1u << k));
  auto* const to = into.data.get() + (k - 1) * stride;
  MakeBitsFrom(bits, words, k, to);
  return to;
}

// Hashes of four bytes kept, and the distance deflate looks back at most.
constexpr unsigned kRecentBits = 14;
constexpr std::size_t kWindowBack = std::size_t{1} << 15;

std::uint32_t Load32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}
// Of six bytes: a place that shares only four is seldom the longer match.
// `v` holds the eight bytes from the place, the first in its lowest byte.
std::uint32_t RecentHashOf(std::uint64_t v) {
  return static_cast<std::uint32_t>(((v << 16) * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits));
}
std::uint32_t RecentHash(const std::uint8_t* p) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, 8);
  return RecentHashOf(v);
}

// Deflate's distance codes, two for each count of extra bits, by the
// distance less one: below 256 each has its own entry, above it 128 share
// one (their code's extra bits are seven or more), as zlib looks them up.
struct TDistanceCodes {
  std::array<std::uint8_t, 512> code{};
  std::array<std::uint16_t, 30> first{};  // the first distance less one
  std::array<std::uint8_t, 30> extra{};
};
constexpr TDistanceCodes kDistances = [] {
  TDistanceCodes t;
  const auto code_of = [](std::uint32_t x) {
    if (x < 4) return x;
    const unsigned top = 31 - static_cast<unsigned>(std::countl_zero(x));
    return 2 * top + ((x >> (top - 1)) & 1);
  };
  for (std::uint32_t x = 0; x < 256; ++x) t.code[x] = static_cast<std::uint8_t>(code_of(x));
  for (std::uint32_t x = 256; x < (1u << 15); x += 128) t.code[256 + (x >> 7)] = static_cast<std::uint8_t>(code_of(x));
  for (unsigned c = 0; c < 30; ++c) {
    t.extra[c] = static_cast<std::uint8_t>(c < 4 ? 0 : c / 2 - 1);
    t.first[c] = static_cast<std::uint16_t>(c < 4 ? c : (2u + (c & 1)) << (c / 2 - 1));
  }
  return t;
}();

// The distances' bits of `codes`. Where igzip keeps the codes of the
// nearest distances only in its table by distance, they are read there, at
// each code's first distance (whose extra bits are zeros).
void MakeDistanceBits(const isal_hufftables& codes, TDistanceTable& into) {
  for (int c = 0; c < 30; ++c) {
    const auto first = static_cast<std::uint32_t>(kDistances.first[static_cast<std::size_t>(c)]);
    const unsigned extra = kDistances.extra[static_cast<std::size_t>(c)];
    std::uint32_t bits = 0;
    unsigned length = 0;
    if (c < IGZIP_DECODE_OFFSET) {
      const std::uint32_t d = codes.dist_table[first];
      bits = d >> 5;
      length = (d & 31) - extra;
    } else {
      bits = codes.dcodes[c - IGZIP_DECODE_OFFSET];
      length = codes.dcodes_sizes[c - IGZIP_DECODE_OFFSET];
    }
    into[static_cast<std::size_t>(c)] = {bits - (first << length), static_cast<std::uint8_t>(length),
                                         static_cast<std::uint8_t>(length + extra)};
  }
}

// A stretch being coded: the run of the buffer that it lies in (`mine`,
// among the buffer's runs from `runs` on), and where the bytes before it
// that its codes copy are noted.
struct TStretchCoding {
  const TSameRun* runs;
  const TSameRun* mine;
  std::vector<TLookBack>* back;
};

// The bytes [from, to) of `data` as literals and matches, coded with
// `codes`: a match looks back no further than `earliest`, and the bytes
// from `known` to `from` are made known first. A match takes the one place
// last seen with the same four bytes, as igzip's fastest level does (a
// place left from another buffer is checked against these bytes like any).
//
// With kStretch, the bytes are a stretch, coded once for the many buffers
// its codes are then copied into: what is made known is made known at
// every place, a match is put off by a byte where one a place on is
// longer, and a match may copy bytes before the stretch only of its own
// run or of an earlier one as far off from the buffer before as its own:
// bytes that stay with the stretch from one buffer to the next mostly stay
// in the next as well, where bytes of a run that moved against it, the
// same at that distance only by chance, mostly are not, and a stretch of
// some kilobytes was coded anew for a match of a few of those. Those it
// copies are noted in `stretch.back`.
template <bool kStretch>
void CodeBytesOf(const std::uint8_t* data, std::size_t earliest, std::size_t known, std::size_t from,
                 std::size_t to, const isal_hufftables& codes, const TDistanceTable& distances,
                 std::uint32_t* recent, TBitWriter& to_writer, const TStretchCoding* stretch) {
  // The bits are put through the writer's state in variables of the loop,
  // held in registers: the writer's own bits would be read back from
  // memory after every byte written, as a byte written may be any object.
  const TBitWriter::TLoose loose = to_writer.Loose();
  std::uint8_t* bits_at = loose.at;
  std::uint64_t bits_held = loose.held;
  unsigned bits_count = loose.held_count;
  const auto put = [&](std::uint64_t bits, unsigned count) {
    TBitWriter::Put(bits_at, bits_held, bits_count, bits, count);
  };
  // The hash reads eight bytes from each place.
  const std::size_t hashed_end = to < 8 ? 0 : to - 7;
  // Every third place of what is made known for changed bytes: a changed
  // text's records find the records before them about as well so.
  constexpr std::size_t kKnownStep = kStretch ? 1 : kChangedKnownStep;
  for (std::size_t q = known, end = std::min(from, hashed_end); q < end; q += kKnownStep)
    recent[RecentHash(data + q)] = static_cast<std::uint32_t>(q);
  // Whether the `n` bytes at `at` may be copied into the stretch: those
  // of its run may, those before it where an earlier run as far off holds
  // them.
  const auto stays = [&](std::size_t at, std::size_t n) {
    const TSameRun& mine = *stretch->mine;
    if (at >= mine.at) return true;
    n = std::min(n, from - at);
    const TSameRun* after =
        std::upper_bound(stretch->runs, stretch->mine, at, [](std::size_t x, const TSameRun& q) { return x < q.at; });
    if (after == stretch->runs) return false;
    const TSameRun& in = after[-1];
    return in.at - in.was == mine.at - mine.was && at + n <= in.at + in.size;
  };
  // A place's look: its eight bytes, the slot of their hash, and whether
  // the place the slot held is a match to try. The slot is read after the
  // places before were put into the table, as the look of the place on is
  // made before this one's outcome is known: a literal then goes on with
  // what is read already, so that the branch on the next outcome waits for
  // no reads (that outcome is hard to foresee, and each wrong guess waited
  // for the hash, the slot and the bytes it names).
  struct TLook {
    std::uint64_t word;
    std::uint32_t* slot;
    std::size_t seen;
    bool found;
  };
  const auto look = [&](std::size_t at) {
    TLook l;
    std::memcpy(&l.word, data + at, 8);
    l.slot = &recent[RecentHashOf(l.word)];
    l.seen = *l.slot;
    // A place at or behind this one wraps to far beyond the window; the
    // bytes of one outside it are not read (a place left from a longer
    // buffer may lie behind this one's end).
    const bool near = (at - l.seen - 1 < kWindowBack) & (l.seen >= earliest);
    l.found = near & (Load32(data + (near ? l.seen : at)) == static_cast<std::uint32_t>(l.word));
    return l;
  };
  std::size_t p = from;
  const auto literal = [&](std::uint8_t b) { put(codes.lit_table[b], codes.lit_table_sizes[b]); };
  if (p < hashed_end) {
    // The look at `p`, held as plain values (a look kept whole went to the
    // stack, and the writer beside it), its place in its slot already: the
    // place on is put into its own once a literal here moves to it.
    TLook first = look(p);
    *first.slot = static_cast<std::uint32_t>(p);
    std::uint64_t word = first.word;
    std::size_t seen = first.seen;
    bool found = first.found;
    for (;;) {
      // The last place has none after it to look at (its look is not
      // read then).
      TLook next{};
      if (p + 1 < hashed_end) next = look(p + 1);
      if (found) {
        const std::size_t most = std::min<std::size_t>(ISAL_DEF_MAX_MATCH, to - p);
        // Most matches end within their first few words: those are told
        // here, a longer one by the comparison of whole steps. Away from the
        // end the three words go without a look at the bounds.
        std::size_t length = 4;
        if (most >= 36) {
          const std::uint8_t* const there = data + seen;
          const std::uint8_t* const mine = data + p;
          const auto differ_at = [&](std::size_t at) {
            std::uint64_t x = 0, y = 0;
            std::memcpy(&x, there + at, 8);
            std::memcpy(&y, mine + at, 8);
            return x == y ? 8 : FirstDiffering(x, y);
          };
          if (const std::size_t a = differ_at(4); a < 8)
            length = 4 + a;
          else if (const std::size_t b = differ_at(12); b < 8)
            length = 12 + b;
          else if (const std::size_t c = differ_at(20); c < 8)
            length = 20 + c;
          else
            length = 28 + CommonLength(there + 28, mine + 28, most - 28);
        } else {
          for (;;) {
            if (length + 8 > most || length >= 28) {
              length += CommonLength(data + seen + length, data + p + length, most - length);
              break;
            }
            std::uint64_t x = 0, y = 0;
            std::memcpy(&x, data + seen + length, 8);
            std::memcpy(&y, data + p + length, 8);
            if (x != y) {
              length += FirstDiffering(x, y);
              break;
            }
            length += 8;
          }
        }
        // Whether a literal takes the match's place.
        bool put_off = false;
        if constexpr (kStretch) {
          // A longer match a place on takes this one's place (the stretch's
          // codes are copied many times: some hundredths smaller pay).
          const std::size_t on = p + 1;
          put_off = !stays(seen, length);
          if (!put_off && on < hashed_end && next.found) {
            const std::size_t longest = std::min<std::size_t>(ISAL_DEF_MAX_MATCH, to - on);
            const std::size_t there = 4 + CommonLength(data + next.seen + 4, data + on + 4, longest - 4);
            put_off = there > length && stays(next.seen, there);
          }
        }
        if (!put_off) {
          const std::uint32_t len_code = codes.len_table[length - 3];
          const std::size_t distance = p - seen;
          const auto x = static_cast<std::uint32_t>(distance - 1);
          const TDistanceBits& d = distances[x < 256 ? kDistances.code[x] : kDistances.code[256 + (x >> 7)]];
          put(len_code >> 5, len_code & 31);
          put(d.base + (x << d.shift), d.count);
          if constexpr (kStretch) {
            if (seen < from)
              stretch->back->push_back(
                  {static_cast<std::uint32_t>(from - seen), static_cast<std::uint32_t>(std::min(length, from - seen))});
          }
          // The match's last places are made known too: the next record
          // often begins as the one behind them. A match is at least four
          // bytes, so its last three places are all behind its first; away
          // from the end, where the hash reads eight bytes, they go at once
          // (in the same order, as two may share a slot).
          const std::size_t end = p + length;
          if (end + 7 <= to) {
            recent[RecentHash(data + end - 3)] = static_cast<std::uint32_t>(end - 3);
            recent[RecentHash(data + end - 2)] = static_cast<std::uint32_t>(end - 2);
            recent[RecentHash(data + end - 1)] = static_cast<std::uint32_t>(end - 1);
          } else {
            for (std::size_t q = end - 3; q + 8 <= to && q < end; ++q)
              recent[RecentHash(data + q)] = static_cast<std::uint32_t>(q);
          }
          p = end;
          if (p >= hashed_end) break;
          const TLook there = look(p);
          *there.slot = static_cast<std::uint32_t>(p);
          word = there.word;
          seen = there.seen;
          found = there.found;
          continue;
        }
      }
      literal(static_cast<std::uint8_t>(word));
      if (++p >= hashed_end) break;
      *next.slot = static_cast<std::uint32_t>(p);
      word = next.word;
      seen = next.seen;
      found = next.found;
    }
  }
  while (p < to) literal(data[p++]);
  to_writer.Tighten({bits_at, bits_held, bits_count});
}
void CodeBytes(const std::uint8_t* data, std::size_t earliest, std::size_t known, std::size_t from, std::size_t to,
               const isal_hufftables& codes, const TDistanceTable& distances, std::uint32_t* recent, TBitWriter& w) {
  CodeBytesOf<false>(data, earliest, known, from, to, codes, distances, recent, w, nullptr);
}

// The bytes before a stretch that its codes copy, those that overlap or
// touch joined, the farthest first.
void JoinLookBack(std::vector<TLookBack>& back) {
  if (back.size() < 2) return;
  std::sort(back.begin(), back.end(), [](const TLookBack& a, const TLookBack& b) { return a.distance > b.distance; });
  std::size_t n = 0;
  for (const TLookBack& b : back) {
    if (n > 0 && back[n - 1].distance - back[n - 1].size <= b.distance) {
      // Their ends, as distances: the nearer is kept.
      TLookBack& last = back[n - 1];
      last.size = last.distance - std::min(last.distance - last.size, b.distance - b.size);
    } else {
      back[n++] = b;
    }
  }
  back.resize(n);
}

// The places kChangedKnownStep apart from `at` on put into the slots of
// their hashes, written out whole. The place is an argument of its own: one
// read through a reference would be read again after every slot written,
// as the slot might be it.
template <std::size_t... k>
[[gnu::always_inline]] inline void PutKnownPlaces(std::uint32_t* recent, const std::uint16_t* hashes,
                                                  std::uint32_t at, std::index_sequence<k...>) {
  ((recent[hashes[k]] = at + static_cast<std::uint32_t>(k * kChangedKnownStep)), ...);
}

// Runs shorter than this are taken as changed, and a changed place is
// looked for again behind it by a probe of this many bytes.
constexpr std::size_t kLeastRun = 32;
constexpr std::size_t kProbe = 16;
// How far from a changed place its end is looked for, and how many
// changed places are looked past at most.
constexpr std::size_t kFarthestResync = std::size_t{1} << 13;
constexpr int kMostChanges = 512;
// A stretch that stays leaves this much before it to the bytes beside
// it, so that a changed text before it that happens to end alike on the
// next buffer does not cut it. The edges are packed anew for every buffer,
// and of the bytes a page of payslips codes anew at each change they are
// many: eight bytes are margin enough (a month's sheets of three
// payslips pack under a hundredth larger than with twice that, for a
// tenth less of their packing).
constexpr std::size_t kEdge = 8;
// Behind a stretch, before the change that ends its run, none: a text that
// begins as the one before it did only lengthens the run, and one that then
// begins otherwise costs the stretch less often than coding an edge there
// for every buffer did (the pages pack about as small so).
constexpr std::size_t kTrailingEdge = 0;
// Buffers coded from the stretches of the one before that came out larger
// than the codes fit, after which a series packs every buffer whole.
constexpr int kMostAlikeRefused = 2;
// Buffers one after another that keep too little of the one before, after
// which a series packs every buffer whole too.
constexpr int kMostUnlikeInARow = 8;

#if defined(PEL_DEFLATE_WIDE)
// Which of the 32 places from `at` begin and end as the probe does.
[[gnu::target("avx2")]] inline std::uint32_t ProbeCandidates(const std::uint8_t* at, __m256i first, __m256i last) {
  return Mask32(_mm256_and_si256(_mm256_cmpeq_epi8(Load32Bytes(at), first),
                                 _mm256_cmpeq_epi8(Load32Bytes(at + kProbe - 1), last)));
}
#endif
// Where the kProbe bytes of `probe` first stand in the `n` bytes at `in`,
// or null: as memmem answers.
#if defined(PEL_DEFLATE_WIDE)
// 32 places a step, those whose first and last byte are the probe's
// compared whole (libc's search costs some times this on a page's records,
// much alike as they are).
[[gnu::target("avx2")]] const void* FindProbeWide(const std::uint8_t* in, std::size_t n, const std::uint8_t* probe) {
  std::uint64_t head = 0, tail = 0;
  std::memcpy(&head, probe, 8);
  std::memcpy(&tail, probe + 8, 8);
  const __m256i first = _mm256_set1_epi8(static_cast<char>(probe[0]));
  const __m256i last = _mm256_set1_epi8(static_cast<char>(probe[kProbe - 1]));
  // The places of a step from `i` whose bits are set in `m`, the first
  // holding the probe.
  const auto first_of = [&](std::size_t i, std::uint32_t m) -> const std::uint8_t* {
    for (; m != 0; m &= m - 1) {
      const std::uint8_t* at = in + i + static_cast<std::size_t>(std::countr_zero(m));
      std::uint64_t x = 0, y = 0;
      std::memcpy(&x, at, 8);
      std::memcpy(&y, at + 8, 8);
      if (x == head && y == tail) return at;
    }
    return nullptr;
  };
  std::size_t i = 0;
  // The places of a step with all their bytes before `n`.
  for (; i + 31 + kProbe <= n; i += 32)
    if (const std::uint8_t* at = first_of(i, ProbeCandidates(in + i, first, last))) return at;
  if (n - i < kProbe) return nullptr;
  // The places left, fewer than a step's: the step that ends with the last
  // one, less those looked at already (libc's search cost more than all
  // the steps before it, on the few hundred bytes looked in).
  if (n >= 31 + kProbe) {
    const std::size_t from = n - 31 - kProbe;
    return first_of(from, ProbeCandidates(in + from, first, last) & (~0u << (i - from)));
  }
  return memmem(in + i, n - i, probe, kProbe);
}
#endif
const void* FindProbe(const std::uint8_t* in, std::size_t n, const std::uint8_t* probe, bool wide) {
#if defined(PEL_DEFLATE_WIDE)
  if (wide) return FindProbeWide(in, n, probe);
#else
  (void)wide;
#endif
  return memmem(in, n, probe, kProbe);
}

// Stretches of `now` known to be the same as `was` (TKnownSame), looked
// through from the first on as the places asked about move on.
struct TKnownWalk {
  const TKnownSame* at = nullptr;
  const TKnownSame* end = nullptr;
};

// SameLength of `now` from `i` and `was` from `j` (`n` bytes at most), where
// the known stretches as far off from each other as `i` from `j` are taken
// as the same without being read: the rest is read as SameLength reads it,
// so the count is the one SameLength gives.
std::size_t KnownSameLength(const std::uint8_t* now, std::size_t i, const std::uint8_t* was, std::size_t j,
                            std::size_t n, bool wide, TKnownWalk& known) {
  std::size_t done = 0;
  while (done < n) {
    const std::size_t here = i + done;
    while (known.at != known.end && known.at->at + known.at->size <= here) ++known.at;
    if (known.at == known.end) return done + SameLength(now + here, was + j + done, n - done, wide);
    const TKnownSame& k = *known.at;
    const bool in_line = k.at + j == k.was + i;
    if (in_line && k.at <= here) {
      done += std::min(k.at + k.size - here, n - done);
      continue;
    }
    // Read up to the next known stretch in line, or to the end.
    const std::size_t most = in_line ? std::min(k.at - here, n - done) : n - done;
    const std::size_t same = SameLength(now + here, was + j + done, most, wide);
    done += same;
    if (same < most || !in_line) return done;
  }
  return done;
}

// The stretches `now` has the same as `was`, in order: the two are read
// side by side, and where they part, a probe of `was` some way on is
// looked for in `now` near there (texts that change keep their lengths
// nearly, and what follows them is the same). `known`: stretches of `now`
// known to be the same as `was` (checked to lie within both, in order).
void SameRuns(const std::uint8_t* was, std::size_t was_size, const std::uint8_t* now, std::size_t now_size,
              std::vector<TSameRun>& runs, TKnownWalk known) {
  runs.clear();
#if defined(PEL_DEFLATE_WIDE)
  const bool wide = WideSteps();
#else
  const bool wide = false;
#endif
  std::size_t i = 0, j = 0;
  for (int changes = 0; i < now_size && j < was_size && changes < kMostChanges; ++changes) {
    const std::size_t n = std::min(now_size - i, was_size - j);
    const std::size_t same = known.at != known.end ? KnownSameLength(now, i, was, j, n, wide, known)
                                                   : SameLength(now + i, was + j, n, wide);
    if (same >= kLeastRun) runs.push_back({i, j, same});
    i += same;
    j += same;
    if (i >= now_size || j >= was_size) break;
    bool found = false;
    for (std::size_t ahead = kProbe; ahead <= kFarthestResync && !found; ahead *= 4) {
      if (j + ahead + kProbe > was_size) break;
      const std::uint8_t* probe = was + j + ahead;
      // A text that changed but kept its length has the bytes behind it
      // where they were: that place is tried before any other.
      const void* hit = i + ahead + kProbe <= now_size && std::memcmp(now + i + ahead, probe, kProbe) == 0
                            ? now + i + ahead
                            : FindProbe(now + i, std::min(now_size - i, 2 * ahead + 256), probe, wide);
      if (!hit) continue;
      std::size_t at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - now);
      std::size_t back = j + ahead;
      // Back to where the two are the same again.
      const std::size_t alike = CommonLengthBack(now + at, was + back, std::min(at - i, back - j));
      at -= alike;
      back -= alike;
      i = at;
      j = back;
      found = true;
    }
    if (!found) break;
  }
}

}  // namespace

bool SetDeflateWideSteps(bool on) {
#if defined(PEL_DEFLATE_WIDE)
  const bool can = __builtin_cpu_supports("avx2") != 0;
  return WideStepsSetting().exchange(on && can, std::memory_order_relaxed);
#else
  (void)on;
  return false;
#endif
}

TRawDeflateSeries::TRawDeflateSeries(TUse use) : state_(std::make_unique<State>(use)) {}
TRawDeflateSeries::~TRawDeflateSeries() = default;

void TRawDeflateSeries::PackInto(const std::uint8_t* data, std::size_t size, std::string& out) {
  HandOver(Pack(data, size), out);
}

void TRawDeflateSeries::PackInto(std::shared_ptr<const std::string> page, std::string& out) {
  HandOver(Pack(std::move(page)), out);
}

void TRawDeflateSeries::PackInto(std::shared_ptr<const std::string> page, std::string& out,
                                 const TKnownSameAsBefore& known) {
  if (!page || known.spans.empty()) return PackInto(std::move(page), out);
  const auto* data = reinterpret_cast<const std::uint8_t*>(page->data());
  const std::size_t size = page->size();
  HandOver(PackKeeping(data, size, std::move(page), &known), out);
}

std::string_view TRawDeflateSeries::Pack(const std::uint8_t* data, std::size_t size) {
  return PackKeeping(data, size, nullptr);
}

std::string_view TRawDeflateSeries::Pack(std::shared_ptr<const std::string> page) {
  static constexpr std::uint8_t kNone = 0;
  if (!page) return PackKeeping(&kNone, 0, nullptr);
  const auto* data = reinterpret_cast<const std::uint8_t*>(page->data());
  const std::size_t size = page->size();
  return PackKeeping(data, size, std::move(page));
}

void TRawDeflateSeries::HandOver(std::string_view packed, std::string& out) {
  // A buffer packed alone is handed over as it is, not copied and held
  // besides (it may be a large one).
  if (packed.data() == state_->alone.data()) {
    out.swap(state_->alone);
    state_->alone.clear();
    return;
  }
  out.assign(packed.data(), packed.size());
}

std::string_view TRawDeflateSeries::PackKeeping(const std::uint8_t* data, std::size_t size,
                                                std::shared_ptr<const std::string> page,
                                                const TKnownSameAsBefore* known) {
  State& s = *state_;
  // Room for a page coded with codes made of another one; a buffer that
  // does not fit (or an empty or huge one) is packed alone, as ever, into
  // room of the series (the thread's own is another's on its next call).
  const std::size_t room = size + size / 4 + 1024;
  const auto alone = [&] {
    DeflateRawInto(data, size, 1, s.alone);
    return std::string_view(s.alone);
  };
  if (size == 0 || room > kKeptOutput || size > UINT32_MAX) {
    s.ForgetBefore();
    s.Drop(s.stretches);
    return alone();
  }
  // The codes take twice the buffer at most; the blocks a stretch begins
  // an eighth of the stretches more, and a few bytes for each (a stretch
  // covers 128 bytes of the buffer at least).
  s.out.Reserve(std::max(room, 2 * size + size / 4 + size / 16 + 1024));
  if (const std::size_t alike = PackLikeBefore(data, size, s.out.data.get(), known)) {
    // A shared page is held as it is; a copy kept before takes only the
    // bytes that are not in place already.
    if (page) {
      s.before_page = std::move(page);
      if (s.before.capacity() > 0) std::string().swap(s.before);
    } else if (s.before_page) {
      s.before_page.reset();
      KeepBytes(data, size, s.before);
    } else {
      KeepChanged(data, size, s.runs, s.before);
    }
    return {reinterpret_cast<const char*>(s.out.data.get()), alike};
  }
  // Packed as below, the buffer has no stretches of its own yet: the next
  // one tells which of its bytes stay (kept only while the series still
  // looks for them).
  s.Drop(s.stretches);
  s.before_page.reset();
  if (s.alike_refused >= kMostAlikeRefused) {
    if (s.before.capacity() > 0) std::string().swap(s.before);
  } else if (page) {
    s.before_page = std::move(page);
    if (s.before.capacity() > 0) std::string().swap(s.before);
  } else {
    KeepBytes(data, size, s.before);
  }
  const auto make_codes = [&] {
    isal_huff_histogram histogram{};
    isal_update_histogram(const_cast<std::uint8_t*>(data), static_cast<int>(size), &histogram);
    s.have_codes = isal_create_hufftables(&s.codes, &histogram) == 0;
    if (s.have_codes) MakeDistanceBits(s.codes, s.distances);
    return s.have_codes;
  };
  // igzip's plain level codes with the codes it is given, matching as its
  // fastest level matches; `last` false ends the stream's block on a byte
  // without ending the stream.
  const auto code = [&](const std::uint8_t* from, std::size_t n, std::uint8_t* into, std::size_t space,
                        bool last) -> std::size_t {
    isal_deflate_stateless_init(&s.z);
    s.z.level = 0;
    s.z.hufftables = &s.codes;
    if (last) return IgzipWhole(s.z, from, n, into, space);
    s.z.gzip_flag = IGZIP_DEFLATE;
    s.z.end_of_stream = 0;
    s.z.flush = FULL_FLUSH;
    s.z.next_in = const_cast<std::uint8_t*>(from);
    s.z.avail_in = static_cast<std::uint32_t>(n);
    s.z.next_out = into;
    s.z.avail_out = static_cast<std::uint32_t>(space);
    return isal_deflate_stateless(&s.z) == COMP_OK && s.z.avail_in == 0 ? s.z.total_out : 0;
  };
  // Whether the buffer begins as the ones before (its head aside), after
  // learning what they share of the first one where nothing is known yet.
  const auto begins_shared = [&]() -> bool {
    if (s.shared.empty()) {
      if (s.tries_left <= 0) return false;
      if (s.first.empty()) {
        --s.tries_left;
        s.first.assign(reinterpret_cast<const char*>(data), size);
        return false;
      }
      const auto* a = reinterpret_cast<const std::uint8_t*>(s.first.data());
      const std::size_t both = std::min(size, s.first.size());
      // The head ends behind the last byte the two differ in near their start.
      std::size_t head = 0;
      for (std::size_t i = std::min(both, kMostHead); i-- > 0;)
        if (a[i] != data[i]) {
          head = i + 1;
          break;
        }
      const std::size_t common = CommonLength(a + head, data + head, both - head);
      if (common < kLeastShared) {
        --s.tries_left;
        s.first.assign(reinterpret_cast<const char*>(data), size);
        return false;
      }
      s.head = head;
      s.shared.assign(reinterpret_cast<const char*>(data + head), common);
      std::string().swap(s.first);
      s.shared_packed.clear();
    } else {
      const auto common_now = [&] {
        return size < s.head ? 0
                             : CommonLength(reinterpret_cast<const std::uint8_t*>(s.shared.data()), data + s.head,
                                            std::min(s.shared.size(), size - s.head));
      };
      std::size_t common = common_now();
      // A buffer whose own head reaches further than in those before (its
      // count of records, say): the head grows past the byte it differs in.
      while (common < s.shared.size() && size > s.head + common && s.head + common < kMostHead) {
        s.head += common + 1;
        s.shared.erase(0, common + 1);
        s.shared_packed.clear();
        common = common_now();
      }
      if (common < kLeastShared) return false;
      // The buffers share less than thought: what they share is packed anew.
      if (common < s.shared.size()) {
        s.shared.resize(common);
        s.shared_packed.clear();
      }
    }
    if (s.shared_packed.empty()) {
      if (!s.have_codes) return false;
      const std::size_t space = s.shared.size() + s.shared.size() / 4 + 1024;
      s.shared_packed.resize(space);
      const std::size_t produced =
          code(reinterpret_cast<const std::uint8_t*>(s.shared.data()), s.shared.size(),
               reinterpret_cast<std::uint8_t*>(s.shared_packed.data()), space, false);
      if (produced == 0) {
        s.shared.clear();
        s.shared_packed.clear();
        s.tries_left = 0;
        return false;
      }
      s.shared_packed.resize(produced);
    }
    return true;
  };
  const bool shared = begins_shared();
  const auto coded = [&]() -> std::size_t {
    if (!shared) return code(data, size, s.out.data.get(), room, true);
    // The head in a stored block of its own.
    std::uint8_t* at = s.out.data.get();
    const TStoredHead head = StoredHead(static_cast<std::uint16_t>(s.head));
    const std::size_t stored = s.head > 0 ? head.size + s.head : 0;
    if (stored + s.shared_packed.size() >= room) return 0;
    if (s.head > 0) {
      std::memcpy(at, head.bytes.data(), head.size);
      std::memcpy(at + head.size, data, s.head);
    }
    std::memcpy(at + stored, s.shared_packed.data(), s.shared_packed.size());
    const std::size_t before = stored + s.shared_packed.size();
    const std::size_t rest = code(data + s.head + s.shared.size(), size - s.head - s.shared.size(), at + before,
                                  room - before, true);
    return rest == 0 ? 0 : before + rest;
  };
  const double whole = static_cast<double>(size);
  std::size_t produced = 0;
  if (s.have_codes) {
    produced = coded();
    // A page that packs far worse or far better than the one the codes
    // were made of is not like it: the codes are made again, of it (codes
    // made of bytes that hardly pack would code a plain page long).
    const double ratio = static_cast<double>(produced) / whole;
    if (produced == 0 || ratio > 1.25 * s.made_ratio || ratio * 1.25 < s.made_ratio) produced = 0;
  }
  if (produced == 0) {
    if (!make_codes()) return alone();
    produced = coded();
    if (produced == 0) {
      s.have_codes = false;
      return alone();
    }
    s.made_ratio = static_cast<double>(produced) / whole;
  }
  return {reinterpret_cast<const char*>(s.out.data.get()), produced};
}

std::size_t TRawDeflateSeries::PackLikeBefore(const std::uint8_t* data, std::size_t size, std::uint8_t* into,
                                              const TKnownSameAsBefore* known) {
  State& s = *state_;
  const std::string_view before = s.Before();
  if (before.empty() || !s.have_codes || s.alike_refused >= kMostAlikeRefused) return 0;
  const auto* was = reinterpret_cast<const std::uint8_t*>(before.data());
  // What the writer knows counts only of the very page held as the one
  // before, and only where it lies within both pages, in order.
  TKnownWalk walk;
  if (known != nullptr && s.before_page && s.before_page.get() == known->before) {
    std::size_t end = 0;
    bool fits = true;
    for (const TKnownSame& k : known->spans)
      if (k.at < end || k.size > size - std::min(size, k.at) || k.size > before.size() - std::min(before.size(), k.was)) {
        fits = false;
        break;
      } else {
        end = k.at + k.size;
      }
    if (fits) walk = {known->spans.data(), known->spans.data() + known->spans.size()};
  }
  SameRuns(was, before.size(), data, size, s.runs, walk);
  // Worth it only where few bytes are to be packed anew: each costs about
  // twice what igzip takes for a byte of a whole buffer (the changed ones,
  // and a stretch's edges beside them).
  std::size_t same = 0;
  for (const TSameRun& r : s.runs) same += r.size > 2 * kEdge ? r.size - 2 * kEdge : 0;
  if (4 * same < 3 * size) {
    // Buffers that keep too little of the ones before (a PDF page's own
    // texts) are not read beside them for long.
    if (++s.unlike_in_a_row >= kMostUnlikeInARow) s.alike_refused = kMostAlikeRefused;
    return 0;
  }
  s.unlike_in_a_row = 0;
  if (s.recent.empty()) s.recent.assign(std::size_t{1} << kRecentBits, 0);
  std::uint32_t* const recent = s.recent.data();
  const isal_hufftables& codes = s.codes;
  const TDistanceTable& distances = s.distances;
  // Blocks with the codes the series made: each begins with its head as
  // igzip wrote it, then the bytes' codes, then the block's end. The head's
  // whole bytes go as they are, at a byte; the last head is marked the last
  // block once the buffer's bytes are all coded.
  TBitWriter w(into);
  std::size_t last_head = 0;  // where the last head's first byte lies
  std::uint64_t after_head = 0;
  const auto head = [&] {
    last_head = static_cast<std::size_t>(w.BitCount() / 8);
    w.PutBytes(codes.deflate_hdr, codes.deflate_hdr_count);
    if (codes.deflate_hdr_count > 0) into[last_head] = static_cast<std::uint8_t>(into[last_head] & ~1u);
    if (codes.deflate_hdr_extra_bits > 0)
      w.Put(codes.deflate_hdr[codes.deflate_hdr_count] & ((1u << codes.deflate_hdr_extra_bits) - 1),
            codes.deflate_hdr_extra_bits);
    after_head = w.BitCount();
  };
  head();
  // A stretch's codes are the same bits in every buffer that keeps it, but
  // a stream of the packed buffers one after the other (a data set's file)
  // finds them again as a repeat only where they begin at the same bit of
  // a byte, and the bytes coded before a stretch end on any bit. For such a
  // stream (TUse::Joined) a long stretch therefore begins a block of its
  // own: the block before ends, an empty stored block brings the bits to a
  // byte, and the head comes again, so that the head and the stretch are
  // the same bytes as in the buffer before. Only a stretch of four heads
  // or more does so: the buffer packed stays about as small as packed
  // alone (a quarter more at most), and a stream of the buffers written or
  // read again that much the shorter (the form payslips' set's file a fifth
  // of what it was, the buffers a thirteenth larger; since a page draws
  // with the font and pen it selected before, its stretches are shorter,
  // and with eight heads the set's file was twice what it is with four,
  // 18.4 MB against 8.8 at 10,000, the buffers 3 % smaller).
  const std::uint64_t head_bits = std::uint64_t{codes.deflate_hdr_count} * 8 + codes.deflate_hdr_extra_bits;
  // The bits those blocks added: how well the codes fit the buffer is
  // told without them.
  std::uint64_t block_bits = 0;
  const auto block_for = [&](const State::TStretch& stretch) {
    if (!s.joined || codes.deflate_hdr_count == 0 || stretch.bit_count < 4 * head_bits ||
        w.BitCount() == after_head)
      return;
    const std::uint64_t before = w.BitCount();
    w.Put(codes.lit_table[256], codes.lit_table_sizes[256]);
    PutStoredHead(w, 0);
    head();
    block_bits += w.BitCount() - before;
  };
  // A new stretch is tried against its bytes coded as changed ones with
  // half of kChangedContext known, as those were before: tried with more,
  // fewer stretches are kept, and the bytes coded anew for each page cost
  // far more than the sheets gain.
  constexpr std::size_t kTriedContext = 64;
  // A stretch is worth keeping from this length on: its codes copy bytes
  // before it where they stay, so a short one packs about as small as the
  // same bytes coded anew with each buffer (a page of payslips keeps most
  // of the bytes between its changed texts so, whose coding was most of
  // its packing).
  constexpr std::size_t kLeastStretch = 128;
  // A new stretch shorter than this is coded as changed bytes as well, and
  // is kept as a stretch only where its codes come out no more than a
  // tenth larger so: bytes before it that change from one buffer to the
  // next (the payslip above on a sheet of three) are what such a one
  // copies best.
  constexpr std::size_t kMostTried = 1024;
  // The bytes before a new stretch made known to its search, at every
  // place.
  constexpr std::size_t kStretchContext = 1024;
  std::size_t pos = 0;
  // The codes of the stretch that ends at `pos`, where the bytes before
  // `pos` are one's.
  State::TStretchCodes* ends_at_pos = nullptr;
  const auto changed = [&](std::size_t to) {
    if (to <= pos) return;
    std::size_t known = pos - std::min(pos, kChangedContext);
    // The places a stretch's end makes known are those its hashes kept,
    // written as CodeBytes would write them; the last few, which read the
    // changed bytes too, and those of a change too short to hash them all,
    // are hashed as ever.
    if (ends_at_pos != nullptr && to >= pos + 7) {
      std::array<std::uint16_t, kContextWithin>& hashes = ends_at_pos->end_hashes;
      if (!ends_at_pos->end_hashed) {
        for (std::size_t k = 0; k < kContextWithin; ++k)
          hashes[k] = static_cast<std::uint16_t>(RecentHash(data + known + k * kChangedKnownStep));
        ends_at_pos->end_hashed = true;
      }
      // Written out whole, as they are always as many.
      PutKnownPlaces(recent, hashes.data(), static_cast<std::uint32_t>(known),
                     std::make_index_sequence<kContextWithin>{});
      known += kContextWithin * kChangedKnownStep;
    }
    ends_at_pos = nullptr;
    CodeBytes(data, 0, known, pos, to, codes, distances, recent, w);
    pos = to;
  };
  // Where a stretch's codes were put at `pos` (it is longer than the bytes
  // made known before changed ones).
  const auto stretch_ends = [&](State::TStretch& stretch) {
    ends_at_pos = stretch.size >= kChangedContext ? stretch.codes.get() : nullptr;
  };
  const auto leading = [](State::TStretch& stretch, unsigned k) {
    State::TStretchCodes& kept = *stretch.codes;
    return BitsFrom(kept.bits, stretch.bit_count, k, kept.shifted, kept.shifted_made);
  };
  std::vector<State::TStretch>& next = s.next;
  next.reserve(s.stretches.size() + 2 * s.runs.size());
  const auto own = [&](std::size_t from, std::size_t to, const TSameRun& r) {
    changed(from);
    State::TStretch stretch;
    stretch.from = from;
    stretch.size = to - from;
    stretch.codes = s.TakeCodes();
    s.stretch_room.Reserve(2 * stretch.size + 32);
    TBitWriter sw(s.stretch_room.data.get());
    const TStretchCoding coding{s.runs.data(), &r, &stretch.codes->back};
    // The places before it made known are those its codes may copy: of
    // the runs before it as far off from the buffer before as its own.
    const std::size_t context = from - std::min(from, kStretchContext);
    std::size_t first = static_cast<std::size_t>(&r - s.runs.data());
    while (first > 0 && s.runs[first - 1].at + s.runs[first - 1].size > context) --first;
    for (std::size_t k = first; s.runs.data() + k != &r; ++k) {
      const TSameRun& earlier = s.runs[k];
      if (earlier.at - earlier.was != r.at - r.was || earlier.size < 8) continue;
      for (std::size_t q = std::max(earlier.at, context), end = earlier.at + earlier.size - 7; q < end; ++q)
        recent[RecentHash(data + q)] = static_cast<std::uint32_t>(q);
    }
    for (std::size_t q = std::max(r.at, context); q + 8 <= from; ++q)
      recent[RecentHash(data + q)] = static_cast<std::uint32_t>(q);
    CodeBytesOf<true>(data, 0, from, from, to, codes, distances, recent, sw, &coding);
    stretch.bit_count = sw.BitCount();
    if (to - from < kMostTried) {
      // The bytes as changed ones, only to count their bits.
      s.trial.Reserve(2 * stretch.size + 32);
      TBitWriter tw(s.trial.data.get());
      CodeBytes(data, 0, from - std::min(from, kTriedContext), from, to, codes, distances, recent, tw);
      if (stretch.bit_count * 10 > tw.BitCount() * 11) {
        s.idle_codes.push_back(std::move(stretch.codes));
        next.push_back(std::move(stretch));
        return;
      }
    }
    JoinLookBack(stretch.codes->back);
    // Eight bytes stay readable behind the bits, as the writer reads them.
    const std::size_t coded = sw.Finish();
    std::memset(s.stretch_room.data.get() + coded, 0, 8);
    stretch.codes->bits.assign(reinterpret_cast<const char*>(s.stretch_room.data.get()), coded + 8);
    block_for(stretch);
    w.AppendLeading(leading(stretch, w.HeldPastBytes()), stretch.bit_count);
    pos = to;
    stretch_ends(stretch);
    next.push_back(std::move(stretch));
  };
  std::size_t si = 0;
  for (const TSameRun& r : s.runs) {
    while (si < s.stretches.size() && s.stretches[si].from < r.was) ++si;
    const std::size_t lowest = r.at + kEdge;
    const std::size_t highest = r.size > kEdge + kTrailingEdge ? r.at + r.size - kTrailingEdge : 0;
    const auto keep_between = [&](std::size_t from, std::size_t to) {
      from = std::max(from, lowest);
      to = std::min(to, highest);
      if (to >= from + kLeastStretch) own(from, to, r);
    };
    // Whether the bytes before a stretch that its codes copy are still
    // those they were, so that its codes may be copied at `at`: those of
    // its own run are. One that no longer holds is coded anew (its bytes,
    // with those beside, are a stretch of this buffer as any).
    // Bytes in an earlier run as far off from the buffer before as this
    // one are the same there without a look (the bytes copied are read
    // nearest the farthest first, so the runs are gone through once).
    const auto holds_at = [&](const State::TStretch& stretch, std::size_t at) {
      const std::vector<TLookBack>& back = stretch.codes->back;
      // The farthest comes first, and from the first within its own run on
      // the rest are too.
      if (back.empty()) return true;
      if (back.front().distance > at) return false;
      const TSameRun* const runs = s.runs.data();
      const TSameRun* const mine = &r;
      const TSameRun* after = nullptr;
      // The end of the earlier run as far off as this one that the last
      // bytes looked at lay in: a stretch's codes copy from a few runs
      // before it, mostly many times from each, and those are told by that
      // end alone. They come nearest last and do not overlap, so they begin
      // behind the start of that run; and the run ends before this one, so
      // they end within it only whole.
      std::size_t same_to = 0;
      for (const TLookBack& b : back) {
        const std::size_t start = at - b.distance;
        if (start >= r.at) return true;
        if (start + b.size <= same_to) continue;
        const std::size_t n = std::min<std::size_t>(b.size, r.at - start);
        // The first run beginning after `start`.
        if (after == nullptr)
          after = std::upper_bound(runs, mine, start, [](std::size_t x, const TSameRun& q) { return x < q.at; });
        while (after != mine && after->at <= start) ++after;
        if (after != runs) {
          const TSameRun& in = after[-1];
          if (in.at - in.was == r.at - r.was && start + n <= in.at + in.size) {
            same_to = in.at + in.size;
            continue;
          }
        }
        if (std::memcmp(data + start, was + (stretch.from - b.distance), n) != 0) return false;
      }
      return true;
    };
    std::size_t cursor = r.at;
    while (si < s.stretches.size() && s.stretches[si].from + s.stretches[si].size <= r.was + r.size) {
      State::TStretch& stretch = s.stretches[si++];
      const std::size_t at = r.at + (stretch.from - r.was);
      if (!stretch.codes) {
        keep_between(cursor, at);
        stretch.from = at;
        cursor = at + stretch.size;
        next.push_back(std::move(stretch));
        continue;
      }
      if (!holds_at(stretch, at)) continue;
      keep_between(cursor, at);
      changed(at);
      block_for(stretch);
      w.AppendLeading(leading(stretch, w.HeldPastBytes()), stretch.bit_count);
      stretch.from = at;
      pos = at + stretch.size;
      cursor = pos;
      stretch_ends(stretch);
      next.push_back(std::move(stretch));
    }
    keep_between(cursor, r.at + r.size);
  }
  changed(size);
  w.Put(codes.lit_table[256], codes.lit_table_sizes[256]);
  const std::size_t produced = w.Finish();
  if (codes.deflate_hdr_count > 0) into[last_head] = static_cast<std::uint8_t>(into[last_head] | 1u);
  // Codes that fit this buffer badly are made anew, of it, the old way.
  const std::size_t coded = produced - static_cast<std::size_t>(block_bits / 8);
  if (static_cast<double>(coded) / static_cast<double>(size) > 1.25 * s.made_ratio) {
    ++s.alike_refused;
    s.Drop(next);
    return 0;
  }
  // What did not stay goes; the kept ones are in `next`, which takes the
  // list's place.
  s.Drop(s.stretches);
  s.stretches.swap(next);
  return produced;
}

namespace {

// Packed bytes are coded this many at a time, behind the window of those
// before them.
constexpr std::size_t kPackedChunk = std::size_t{1} << 18;
// A place is looked up where its byte's low six bits are these: in packed
// bytes (as good as random) one place in 64, and a repeat of a hundred
// bytes or more nearly always holds one.
constexpr unsigned kPlaceMask = 0x3F, kPlaceBits = 0x15;
// The places by the hash of their eight bytes: a window of 32 KiB holds
// some five hundred of them.
constexpr unsigned kPlaceHashBits = 12;
// A repeat shorter than this is left as it stands: its copy and the blocks
// around it would save no bytes.
constexpr std::size_t kLeastRepeat = 24;
// Between two copies, fewer bytes than this are coded as literals of
// deflate's fixed codes (some nine bits a byte) rather than in a stored
// block, whose heads and the copies' block's end would cost more.
constexpr std::size_t kFewLiterals = 40;

// Deflate's fixed codes (RFC 1951, 3.2.6), as the bit writer takes them:
// each code's bits reversed, a length's extra bits behind its code.
struct TFixedCodes {
  struct TCode {
    std::uint32_t bits = 0;
    std::uint32_t count = 0;
  };
  std::array<TCode, 256> literal{};
  std::array<TCode, 259> length{};  // by the length, 3 to 258
  static std::uint32_t Reversed(std::uint32_t code, std::uint32_t count) {
    std::uint32_t r = 0;
    for (std::uint32_t i = 0; i < count; ++i) r |= ((code >> i) & 1u) << (count - 1 - i);
    return r;
  }
  // The code of a literal or length symbol.
  static TCode Symbol(std::uint32_t symbol) {
    if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
    return {Reversed(0xC0 + symbol - 280, 8), 8};
  }
  TFixedCodes() {
    for (std::uint32_t b = 0; b < 256; ++b) literal[b] = Symbol(b);
    static constexpr std::uint16_t kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::uint8_t kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (std::uint32_t code = 0; code < 29; ++code) {
      const std::uint32_t last = code == 28 ? 258 : kBase[code + 1] - 1u;
      for (std::uint32_t len = kBase[code]; len <= last && len <= 258; ++len) {
        const TCode c = Symbol(257 + code);
        length[len] = {c.bits | ((len - kBase[code]) << c.count), c.count + kExtra[code]};
      }
    }
  }
  // A distance's code and extra bits (1 to 32768).
  static TCode Distance(std::uint32_t distance) {
    const std::uint32_t x = distance - 1;
    if (x < 4) return {Reversed(x, 5), 5};
    const std::uint32_t top = 31u - static_cast<std::uint32_t>(std::countl_zero(x));
    const std::uint32_t extra = top - 1;
    const std::uint32_t code = 2 * top + ((x >> extra) & 1u);
    return {Reversed(code, 5) | ((x & ((1u << extra) - 1u)) << 5), 5 + extra};
  }
};
const TFixedCodes& FixedCodes() {
  static const TFixedCodes codes;
  return codes;
}

// The next place at or behind `from` (before `to`) whose byte chooses it,
// or `to`: sixteen bytes a step.
[[gnu::always_inline]] inline std::size_t NextPlace(const std::uint8_t* data, std::size_t from, std::size_t to) {
#if defined(__SSE2__)
  const __m128i mask = _mm_set1_epi8(static_cast<char>(kPlaceMask));
  const __m128i want = _mm_set1_epi8(static_cast<char>(kPlaceBits));
  const auto chosen = [&](std::size_t at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, mask), want)));
  };
  for (std::size_t at = from; at < to; at += 16) {
    if (const unsigned m = chosen(at); m != 0) return std::min(to, at + static_cast<std::size_t>(std::countr_zero(m)));
  }
  return to;
#else
  for (std::size_t at = from; at < to; ++at)
    if ((data[at] & kPlaceMask) == kPlaceBits) return at;
  return to;
#endif
}

}  // namespace

struct TRawDeflateStream::State {
  explicit State(int level) : igzip(level >= ISAL_DEF_MIN_LEVEL + 1 && level <= ISAL_DEF_MAX_LEVEL) {}
  bool igzip;
  z_stream z{};
  isal_zstream iz{};
  // igzip's tables of its level, and the bytes of a chunk not yet full.
  TRawBuffer tables;
  TRawBuffer gather;
  std::size_t gathered = 0;
  std::vector<std::uint8_t> out = std::vector<std::uint8_t>(std::size_t{1} << 16);
  // The level's deflate was given bytes since its part last ended.
  bool deflate_fed = false;
  // Packed bytes: the window of those coded before (`window` of them),
  // then those waiting (`waiting`); `start` is where the first lies among
  // the packed bytes of the run (the places count from there).
  TRawBuffer packed;
  std::size_t window = 0, waiting = 0;
  std::uint64_t start = 0;
  // Each hash's last place, or none.
  static constexpr std::uint64_t kNoPlace = ~std::uint64_t{0};
  std::vector<std::uint64_t> places;
  // The places noted within the window and the bytes waiting, in order,
  // with their hashes: the places inside a copy are those of the bytes it
  // repeats, moved by its distance.
  struct TNoted {
    std::uint64_t at;
    std::uint32_t hash;
  };
  std::vector<TNoted> noted;
  TRawBuffer coded;
  // A run of packed bytes begins: nothing before it is looked back at.
  void BeginPackedRun() {
    if (!packed.data) packed.Reserve(kWindow + kPackedChunk + 64);
    places.assign(std::size_t{1} << kPlaceHashBits, kNoPlace);
    noted.clear();
    window = 0;
    waiting = 0;
    start = 0;
  }
};

TRawDeflateStream::TRawDeflateStream(int level, TSink sink)
    : state_(std::make_unique<State>(level)), sink_(std::move(sink)) {
  if (state_->igzip) {
    StartIgzipStream(state_->iz, level, state_->tables);
    state_->gather.Reserve(kIgzipChunk);
    return;
  }
  if (!StartZlibStream(state_->z, level)) {
    state_.reset();
    throw DeflateError("Data nelze zkomprimovat");
  }
}

TRawDeflateStream::~TRawDeflateStream() {
  if (state_ && !state_->igzip) EndZlibStream(state_->z);
}

namespace {

// The stream's account of what a library made of the bytes fed: false when
// the sink refused them.
bool Took(TFed fed, bool& failed, bool& finished) {
  if (fed == TFed::kRefused) {
    failed = true;
    return false;
  }
  if (fed == TFed::kFinished) finished = true;
  return true;
}

}  // namespace

bool TRawDeflateStream::Feed(const std::uint8_t* data, std::size_t size, int flush, bool end) {
  return Took(FeedIgzip(state_->iz, data, size, flush, end, state_->out, sink_), failed_, finished_);
}

bool TRawDeflateStream::Gathered(int flush, bool end) {
  const std::size_t n = state_->gathered;
  state_->gathered = 0;
  return Feed(state_->gather.data.get(), n, flush, end);
}

bool TRawDeflateStream::Run(const std::uint8_t* data, std::size_t size, int flush) {
  if (failed_ || finished_) return false;
  return Took(RunZlib(state_->z, data, size, flush, state_->out, sink_), failed_, finished_);
}

bool TRawDeflateStream::Write(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return !failed_ && !finished_;
  if (failed_ || finished_) return false;
  State& s = *state_;
  if (s.waiting > 0 && !CodePacked()) return false;
  // What the deflate is given now follows the packed bytes, which it never
  // saw: the next packed ones look back no further than themselves.
  s.places.clear();
  s.deflate_fed = true;
  if (!s.igzip) return Run(data, size, Z_NO_FLUSH);
  // A chunk begun before is filled first; whole chunks of the caller's go
  // to igzip from where they are, and the rest waits for the next bytes.
  if (s.gathered > 0) {
    const std::size_t n = std::min(size, kIgzipChunk - s.gathered);
    std::memcpy(s.gather.data.get() + s.gathered, data, n);
    s.gathered += n;
    data += n;
    size -= n;
    if (s.gathered < kIgzipChunk) return true;
    if (!Gathered(NO_FLUSH, false)) return false;
  }
  for (; size >= kIgzipChunk; data += kIgzipChunk, size -= kIgzipChunk)
    if (!Feed(data, kIgzipChunk, NO_FLUSH, false)) return false;
  if (size > 0) std::memcpy(s.gather.data.get(), data, size);
  s.gathered = size;
  return true;
}

bool TRawDeflateStream::Finish() {
  if (failed_ || finished_) return false;
  if (state_->waiting > 0 && !CodePacked()) return false;
  // Behind packed bytes the deflate's part is its final block alone.
  if (!state_->igzip) return Run(nullptr, 0, Z_FINISH);
  return Gathered(NO_FLUSH, true);
}

bool TRawDeflateStream::EndDeflatePart() {
  State& s = *state_;
  if (!s.deflate_fed) return true;
  s.deflate_fed = false;
  if (!s.igzip) return Run(nullptr, 0, Z_FULL_FLUSH);
  return Gathered(FULL_FLUSH, false);
}

bool TRawDeflateStream::WritePacked(const std::uint8_t* data, std::size_t size) {
  if (failed_ || finished_) return false;
  if (size == 0) return true;
  State& s = *state_;
  if (s.places.empty()) {
    if (!EndDeflatePart()) return false;
    s.BeginPackedRun();
  }
  while (size > 0) {
    const std::size_t n = std::min(size, kPackedChunk - s.waiting);
    std::memcpy(s.packed.data.get() + s.window + s.waiting, data, n);
    s.waiting += n;
    data += n;
    size -= n;
    if (s.waiting == kPackedChunk && !CodePacked()) return false;
  }
  return true;
}

std::span<const std::uint8_t> TRawDeflateStream::PackedWaiting() const {
  const State& s = *state_;
  if (s.waiting == 0) return {};
  return {s.packed.data.get() + s.window, s.waiting};
}

bool TRawDeflateStream::CodePackedWaiting(const TSink& sink) {
  if (failed_ || finished_) return false;
  return state_->waiting == 0 || CodePacked(&sink);
}

bool TRawDeflateStream::CodePacked(const TSink* aside) {
  State& s = *state_;
  // Coded aside, the places the bytes note are noted in a copy.
  std::vector<std::uint64_t> aside_places;
  std::vector<State::TNoted> aside_noted;
  if (aside) {
    aside_places = s.places;
    aside_noted = s.noted;
  }
  std::vector<std::uint64_t>& places = aside ? aside_places : s.places;
  std::vector<State::TNoted>& noted = aside ? aside_noted : s.noted;
  const TFixedCodes& fixed = FixedCodes();
  std::uint8_t* const buf = s.packed.data.get();
  const std::size_t from = s.window, to = s.window + s.waiting;
  // Stored blocks add five bytes in 65,535, literals among copies an
  // eighth at most, each copy a few bytes less than it covers.
  s.coded.Reserve(s.waiting + s.waiting / 4 + 256);
  TBitWriter w(s.coded.data.get());
  bool in_copies = false;  // a block of fixed codes is open
  const auto end_copies = [&] {
    if (in_copies) w.Put(0, 7);  // the block's end
    in_copies = false;
  };
  const auto stored = [&](const std::uint8_t* bytes, std::size_t n) {
    end_copies();
    do {
      const std::size_t len = std::min<std::size_t>(n, 0xFFFF);
      PutStoredHead(w, static_cast<std::uint16_t>(len));
      w.PutBytes(bytes, len);
      bytes += len;
      n -= len;
    } while (n > 0);
  };
  const auto literals = [&](std::size_t a, std::size_t b) {
    if (a == b) return;
    if (!in_copies || b - a >= kFewLiterals) return stored(buf + a, b - a);
    for (std::size_t i = a; i < b; ++i) w.Put(fixed.literal[buf[i]].bits, fixed.literal[buf[i]].count);
  };
  const auto copy = [&](std::size_t length, std::uint32_t distance) {
    if (!in_copies) w.Put(2, 3);  // a block of fixed codes, not the last
    in_copies = true;
    const TFixedCodes::TCode d = TFixedCodes::Distance(distance);
    while (length > 0) {
      const std::size_t l = length >= 261 ? 258 : length > 258 ? length - 3 : length;
      w.Put(fixed.length[l].bits, fixed.length[l].count);
      w.Put(d.bits, d.count);
      length -= l;
    }
  };
  std::size_t literal_from = from;
  // Places inside a copy are noted (a later repeat then copies from nearer
  // by) but not looked up.
  std::size_t copied_to = from;
  if (to - from >= 8) {
    const std::size_t last = to - 8;
    // Read once: a store into the tables could otherwise be the state's,
    // and each place would read them again.
    const std::uint64_t start = s.start;
    std::uint64_t* const table = places.data();
#if defined(PEL_DEFLATE_WIDE)
    const bool wide = WideSteps();
#else
    const bool wide = false;
#endif
    for (std::size_t p = NextPlace(buf, from, last); p < last; p = NextPlace(buf, p + 1, last)) {
      std::uint64_t v;
      std::memcpy(&v, buf + p, 8);
      const auto hash = static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceHashBits));
      const std::uint64_t here = start + p;
      const std::uint64_t there = table[hash];
      table[hash] = here;
      noted.push_back({here, static_cast<std::uint32_t>(hash)});
      if (p < copied_to || there == State::kNoPlace || there < start || here - there > kWindow) continue;
      const std::size_t q = static_cast<std::size_t>(there - start);
      if (std::memcmp(buf + q, buf + p, 8) != 0) continue;
      // Back to where the repeat begins: the copy of a kept stretch begins
      // some tens of bytes before the place that finds it.
      const std::size_t before = CommonLengthBack(buf + p, buf + q, std::min(p - literal_from, q));
      const std::size_t a = p - before;
      const std::size_t e = p + 8 + SameLength(buf + p + 8, buf + q + 8, to - p - 8, wide);
      if (e - a < kLeastRepeat) continue;
      literals(literal_from, a);
      copy(e - a, static_cast<std::uint32_t>(p - q));
      literal_from = copied_to = e;
      // The places after this one whose eight bytes lie in the copy are
      // those its bytes repeat, noted already: they are noted again where
      // the copy puts them (in order, those the copy itself notes too where
      // it overlaps what it repeats) rather than looked for byte by byte,
      // and the look goes on where a place's bytes reach past the copy.
      // Packed pages repeat the page before them in long copies, which
      // were most of the bytes looked through so.
      const std::size_t replay_to = std::min(e - 8, last - 1);
      if (replay_to > p) {
        const std::uint64_t distance = p - q;
        const std::uint64_t to_place = start + replay_to - distance;
        // The first noted after the place the copy repeats, looked for from
        // the newest back (it lies a page or so before them).
        const std::uint64_t repeated = here - distance;
        std::size_t hi = noted.size(), step = 1;
        while (step < noted.size() && noted[noted.size() - step].at > repeated) {
          hi = noted.size() - step;
          step *= 2;
        }
        const std::size_t lo = step < noted.size() ? noted.size() - step : 0;
        auto i = static_cast<std::size_t>(
            std::upper_bound(noted.begin() + static_cast<std::ptrdiff_t>(lo),
                             noted.begin() + static_cast<std::ptrdiff_t>(hi), repeated,
                             [](std::uint64_t x, const State::TNoted& n) { return x < n.at; }) -
            noted.begin());
        for (; i < noted.size() && noted[i].at <= to_place; ++i) {
          const State::TNoted moved{noted[i].at + distance, noted[i].hash};
          table[moved.hash] = moved.at;
          noted.push_back(moved);
        }
        p = replay_to;
      }
    }
  }
  literals(literal_from, to);
  end_copies();
  if (w.HeldPastBytes() != 0) stored(buf, 0);  // on a byte again
  const std::size_t produced = w.Finish();
  if (aside) return produced == 0 || (*aside)(s.coded.data.get(), produced);
  // The window the next bytes look back at.
  const std::size_t keep = std::min(to, kWindow);
  std::memmove(buf, buf + to - keep, keep);
  s.start += to - keep;
  noted.erase(noted.begin(), std::lower_bound(noted.begin(), noted.end(), s.start,
                                              [](const State::TNoted& n, std::uint64_t x) { return n.at < x; }));
  s.window = keep;
  s.waiting = 0;
  if (produced > 0 && !sink_(s.coded.data.get(), produced)) {
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace pel::core
