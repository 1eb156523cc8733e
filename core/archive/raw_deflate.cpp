#include "core/archive/raw_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace pel::core {
namespace {

// zlib counts in uInt: feed and take at most this much per call.
constexpr std::size_t kChunk = std::size_t{1} << 24;

}  // namespace

std::vector<std::uint8_t> DeflateRaw(const std::uint8_t* data, std::size_t size, int level) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw DeflateError("Data nelze zkomprimovat");
  std::vector<std::uint8_t> out(std::max<std::size_t>(64, size / 2 + 64));
  std::size_t fed = 0;
  std::size_t produced = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (z.avail_in == 0 && fed < size) {
      const std::size_t n = std::min(kChunk, size - fed);
      z.next_in = const_cast<Bytef*>(data + fed);
      z.avail_in = static_cast<uInt>(n);
      fed += n;
    }
    if (produced == out.size()) out.resize(out.size() * 2);
    const std::size_t room = std::min(kChunk, out.size() - produced);
    z.next_out = out.data() + produced;
    z.avail_out = static_cast<uInt>(room);
    rc = deflate(&z, fed == size ? Z_FINISH : Z_NO_FLUSH);
    produced += room - z.avail_out;
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      deflateEnd(&z);
      throw DeflateError("Data nelze zkomprimovat");
    }
  }
  deflateEnd(&z);
  out.resize(produced);
  return out;
}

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
    if (z.avail_in == 0 && fed < size) {
      const std::size_t n = std::min(kChunk, size - fed);
      z.next_in = const_cast<Bytef*>(data + fed);
      z.avail_in = static_cast<uInt>(n);
      fed += n;
    }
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

}  // namespace pel::core
