// The adapter of zlib: pieces at its levels, the CRC-32 of pieces joined,
// the plain bytes of a deflate stream at a level igzip lacks, and every
// inflate.

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "core/archive/raw_deflate.h"
#include "core/archive/raw_deflate_libraries.h"

namespace pel::core {

using deflating::kChunk;

namespace {

// Gives a stream the next chunk of `data` once it took the one before,
// `fed` the bytes given so far.
void FeedChunk(z_stream& z, const std::uint8_t* data, std::size_t size, std::size_t& fed) {
  if (z.avail_in != 0 || fed >= size) return;
  const std::size_t n = std::min(kChunk, size - fed);
  z.next_in = const_cast<Bytef*>(data + fed);
  z.avail_in = static_cast<uInt>(n);
  fed += n;
}

}  // namespace

namespace deflating {

bool ZlibPiece(const std::uint8_t* window, std::size_t window_size, const std::uint8_t* data, std::size_t size,
               bool last, int level, TDeflatedPiece& out) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  if (window_size > 0 && deflateSetDictionary(&z, window, static_cast<uInt>(window_size)) != Z_OK) {
    deflateEnd(&z);
    return false;
  }
  // The bound of a whole deflate, and room for the flush's empty block.
  out.out.Reserve(deflateBound(&z, static_cast<uLong>(size)) + 64);
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  for (;;) {
    if (z.total_out == out.out.capacity) {
      deflateEnd(&z);
      return false;
    }
    z.next_out = out.out.data.get() + z.total_out;
    z.avail_out = static_cast<uInt>(out.out.capacity - z.total_out);
    const int rc = deflate(&z, flush);
    if (last && rc == Z_STREAM_END) break;
    // A sync flush is complete once it leaves room in the output.
    if (!last && rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      deflateEnd(&z);
      return false;
    }
  }
  out.size = z.total_out;
  // A piece that is not the last leaves the stream open on purpose; zlib
  // says so at the end, and nothing was lost.
  (void)deflateEnd(&z);
  return true;
}

std::uint32_t CombineCrc32(std::uint32_t first, std::uint32_t second, std::size_t length) {
  return static_cast<std::uint32_t>(crc32_combine(first, second, static_cast<z_off_t>(length)));
}

bool StartZlibStream(z_stream& z, int level) {
  return deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

void EndZlibStream(z_stream& z) { deflateEnd(&z); }

TFed RunZlib(z_stream& z, const std::uint8_t* data, std::size_t size, int flush, std::vector<std::uint8_t>& out,
             const TSink& sink) {
  const bool finish = flush == Z_FINISH;
  std::size_t fed = 0;
  for (;;) {
    FeedChunk(z, data, size, fed);
    const bool last = finish && fed == size;
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, fed == size ? flush : Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) throw DeflateError("Data nelze zkomprimovat");
    const std::size_t produced = out.size() - z.avail_out;
    if (produced > 0 && !sink(out.data(), produced)) return TFed::kRefused;
    if (rc == Z_STREAM_END) return TFed::kFinished;
    // Without the end asked, zlib keeps what it has not yet written (a sync
    // flush writes it all): the call is done once the input is taken and
    // the output had room left.
    if (!last && z.avail_in == 0 && fed == size && z.avail_out != 0) return TFed::kTaken;
  }
}

}  // namespace deflating

std::vector<std::uint8_t> InflateRaw(const std::uint8_t* data, std::size_t size,
                                     std::size_t limit) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) throw DeflateError("Data nelze rozbalit");
  std::vector<std::uint8_t> out(std::min(limit, std::max<std::size_t>(256, size * 4)));
  std::size_t fed = 0;
  std::size_t produced = 0;
  const auto fail = [&](const char* text) {
    inflateEnd(&z);
    throw DeflateError(text);
  };
  for (;;) {
    FeedChunk(z, data, size, fed);
    if (produced == out.size()) {
      // One byte beyond the limit tells an oversized stream from one that
      // fills the limit exactly.
      if (out.size() > limit) fail("Rozbalená data jsou příliš velká");
      out.resize(std::min(limit + 1, out.size() * 2));
    }
    const std::size_t room = std::min(kChunk, out.size() - produced);
    z.next_out = out.data() + produced;
    z.avail_out = static_cast<uInt>(room);
    const uInt in_before = z.avail_in;
    const int rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t got = room - z.avail_out;
    produced += got;
    if (produced > limit) fail("Rozbalená data jsou příliš velká");
    if (rc == Z_STREAM_END) break;
    if (rc == Z_BUF_ERROR || (rc == Z_OK && got == 0 && in_before == z.avail_in)) {
      if (z.avail_in == 0 && fed < size) continue;  // more input to feed
      if (z.avail_out == 0) continue;                // more room to give
      // No progress with all input taken: the input ended before the stream did.
      fail("Komprimovaná data jsou neúplná");
    }
    if (rc != Z_OK) fail("Komprimovaná data jsou poškozená");
  }
  inflateEnd(&z);
  out.resize(produced);
  return out;
}

struct TRawInflateCursor::State {
  z_stream z{};
  bool open = false;
  TSourceAt source;
  // The stream's bytes read ahead, and where the next would be read.
  std::vector<std::uint8_t> in = std::vector<std::uint8_t>(std::size_t{1} << 18);
  std::uint64_t read_to = 0;
  // The inflated bytes given so far.
  std::uint64_t produced = 0;
  std::vector<std::uint8_t> skipped;
  ~State() {
    if (open) inflateEnd(&z);
  }
};

TRawInflateCursor::TRawInflateCursor(TSourceAt source) : state_(std::make_unique<State>()) {
  state_->source = std::move(source);
  if (inflateInit2(&state_->z, -15) != Z_OK) throw DeflateError("Data nelze rozbalit");
  state_->open = true;
}

TRawInflateCursor::~TRawInflateCursor() = default;

void TRawInflateCursor::Restart() {
  State& s = *state_;
  (void)inflateReset(&s.z);
  s.z.avail_in = 0;
  s.read_to = 0;
  s.produced = 0;
}

bool TRawInflateCursor::Read(std::uint64_t at, std::uint8_t* into, std::size_t size) {
  State& s = *state_;
  if (at < s.produced) Restart();
  // Inflates `n` bytes into `out`; false when the stream gives fewer.
  const auto inflate_into = [&](std::uint8_t* out, std::size_t n) {
    z_stream& z = s.z;
    z.next_out = out;
    z.avail_out = static_cast<uInt>(n);
    while (z.avail_out > 0) {
      if (z.avail_in == 0) {
        const std::ptrdiff_t got = s.source(s.read_to, s.in.data(), s.in.size());
        if (got <= 0) return false;
        z.next_in = s.in.data();
        z.avail_in = static_cast<uInt>(got);
        s.read_to += static_cast<std::uint64_t>(got);
      }
      const uInt out_before = z.avail_out, in_before = z.avail_in;
      const int rc = inflate(&z, Z_NO_FLUSH);
      if (rc == Z_STREAM_END && z.avail_out > 0) return false;
      if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return false;
      if (z.avail_out == out_before && z.avail_in == in_before && z.avail_in != 0) return false;
    }
    return true;
  };
  bool ok = true;
  while (ok && s.produced < at) {
    if (s.skipped.empty()) s.skipped.resize(std::size_t{1} << 16);
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(s.skipped.size(), at - s.produced));
    ok = inflate_into(s.skipped.data(), n);
    if (ok) s.produced += n;
  }
  // zlib takes at most 4 GiB of room a call.
  for (std::size_t done = 0; ok && done < size;) {
    const std::size_t n = std::min<std::size_t>(size - done, std::size_t{1} << 30);
    ok = inflate_into(into + done, n);
    if (ok) s.produced += n, done += n;
  }
  if (!ok) Restart();
  return ok;
}

bool InflateRawPieces(const TInflateSource& source, const TRawDeflateStream::TSink& sink, std::uint64_t limit) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) throw DeflateError("Data nelze rozbalit");
  struct End {
    z_stream& z;
    ~End() { inflateEnd(&z); }
  } end{z};
  constexpr std::size_t kPieceBytes = std::size_t{1} << 16;
  std::vector<std::uint8_t> in(kPieceBytes), out(kPieceBytes);
  std::uint64_t produced = 0;
  bool input_ended = false;
  for (;;) {
    if (z.avail_in == 0 && !input_ended) {
      const std::ptrdiff_t n = source(in.data(), in.size());
      if (n < 0) throw DeflateError("Komprimovaná data nelze načíst");
      if (n == 0) input_ended = true;
      z.next_in = in.data();
      z.avail_in = static_cast<uInt>(n);
    }
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const uInt in_before = z.avail_in;
    const int rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t got = out.size() - z.avail_out;
    produced += got;
    if (produced > limit) throw DeflateError("Rozbalená data jsou příliš velká");
    if (got > 0 && !sink(out.data(), got)) return false;
    if (rc == Z_STREAM_END) break;
    if (rc == Z_BUF_ERROR || (rc == Z_OK && got == 0 && in_before == z.avail_in)) {
      if (z.avail_in == 0 && !input_ended) continue;  // more input to read
      if (z.avail_out == 0) continue;                 // more room to give
      throw DeflateError("Komprimovaná data jsou neúplná");
    }
    if (rc != Z_OK) throw DeflateError("Komprimovaná data jsou poškozená");
  }
  return true;
}

}  // namespace pel::core
