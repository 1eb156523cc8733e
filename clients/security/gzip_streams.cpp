/*
 * Packs and unpacks gzip data held whole in memory. GzipCompress and GunzipStrict leave the header
 * and trailer to zlib, while GunzipIgnoringTrailer walks the header by hand and passes the raw
 * deflate data to core::InflateRaw. Both unpackers work under the same size limit, and errors from
 * either library are turned into GzipError.
 */
#include "clients/security/gzip_streams.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "core/archive/raw_deflate.h"
#include "platform/bytes/le_stream.h"

namespace pel::clients::security {
namespace {

// For zlib 15 means the largest window, 32 KiB, and the added 16 selects the gzip wrapper instead
// of zlib's own.
constexpr int kGzipWindowBits = 15 + 16;
constexpr std::size_t kChunk = 128 * 1024;

}  // namespace

std::string GzipCompress(std::string_view bytes) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw GzipError("gzip: deflateInit2 selhal");
  std::string out;
  std::vector<unsigned char> buffer(kChunk);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  int rc = Z_OK;
  // All input is handed over at once, so each call asks for Z_FINISH until Z_STREAM_END comes
  // back. Packed output of 300 KiB takes three rounds of 128, 128 and 44 KiB.
  do {
    zs.next_out = buffer.data();
    zs.avail_out = static_cast<uInt>(buffer.size());
    rc = deflate(&zs, Z_FINISH);
    if (rc == Z_STREAM_ERROR) {
      deflateEnd(&zs);
      throw GzipError("gzip: deflate selhal");
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - zs.avail_out);
  } while (rc != Z_STREAM_END);
  deflateEnd(&zs);
  return out;
}

std::string GunzipStrict(std::string_view gzip) {
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) throw GzipError("gzip: inflateInit2 selhal");
  std::string out;
  std::vector<unsigned char> buffer(kChunk);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
  zs.avail_in = static_cast<uInt>(gzip.size());
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = buffer.data();
    zs.avail_out = static_cast<uInt>(buffer.size());
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      const std::string why = zs.msg ? zs.msg : (rc == Z_BUF_ERROR ? "unexpected end of stream" : "data error");
      inflateEnd(&zs);
      throw GzipError("gzip: " + why);
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - zs.avail_out);
    // Checked after each chunk, so a small stream that swells is stopped at most one chunk past
    // the limit.
    if (out.size() > kMaxUnpackedBytes) {
      inflateEnd(&zs);
      throw GzipError("gzip: rozbalená data jsou příliš velká");
    }
    // The input is used up and the chunk still has room, yet the end was not reached, so the
    // stream is cut short. A full chunk may have output pending and goes round again.
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      inflateEnd(&zs);
      throw GzipError("gzip: unexpected end of stream");
    }
  }
  inflateEnd(&zs);
  return out;
}

std::string GunzipIgnoringTrailer(std::string_view gzip) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(gzip.data());
  const std::size_t n = gzip.size();
  platform::le::Reader in(gzip);
  const auto head = in.bytes(10);
  if (!in.ok() || head[0] != 0x1f || head[1] != 0x8b || head[2] != 8) throw GzipError("gzip: chybná hlavička");
  const std::uint8_t flags = head[3];
  auto need = [&] {
    if (!in.ok()) throw GzipError("gzip: zkrácená hlavička");
  };
  if (flags & 0x04) {  // extra field
    const std::size_t len = in.u16();
    in.skip(len);
    need();
  }
  for (const std::uint8_t zero_ended : {std::uint8_t{0x08}, std::uint8_t{0x10}}) {  // name, comment
    if (!(flags & zero_ended)) continue;
    while (true) {
      const std::uint8_t c = in.u8();
      // Checked before the zero test, so running out of bytes is not mistaken for the end of the
      // name.
      need();
      if (c == 0) break;
    }
  }
  if (flags & 0x02) {  // header CRC
    in.skip(2);
    need();
  }
  // With only a name "a.xml" in the header this is 10 + 5 + 1 = 16. The rest passed on still
  // includes the trailer.
  const std::size_t pos = in.position();
  try {
    const std::vector<std::uint8_t> plain = core::InflateRaw(p + pos, n - pos, kMaxUnpackedBytes);
    return std::string(plain.begin(), plain.end());
  } catch (const core::DeflateError& e) {
    throw GzipError(std::string("gzip: ") + e.what());
  }
}

}  // namespace pel::clients::security
