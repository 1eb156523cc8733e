#pragma once
// What raw_deflate.cpp shares with its adapters of the three deflate
// libraries (deflate_isal.cpp: igzip of isa-l, deflate_libdeflate.cpp,
// deflate_zlib.cpp): the buffers and pieces they fill and the adapters'
// calls. Private to this folder.

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>


namespace pel::core {

namespace deflating {

// zlib counts in uInt: feed and take at most this much per call.
constexpr std::size_t kChunk = std::size_t{1} << 24;

// The pieces a file is deflated in, and the window each is primed with.
constexpr std::size_t kPiece = std::size_t{1} << 18;
constexpr std::size_t kWindow = std::size_t{1} << 15;

// A buffer that grows without clearing what it will overwrite anyway.
struct TRawBuffer {
  std::unique_ptr<std::uint8_t[]> data;
  std::size_t capacity = 0;
  void Reserve(std::size_t n) {
    if (n <= capacity) return;
    data = std::make_unique_for_overwrite<std::uint8_t[]>(n);
    capacity = n;
  }
};

struct TDeflatedPiece {
  TRawBuffer out;
  std::size_t size = 0;
  std::uint32_t crc = 0;
  bool ok = false;
};

// igzip takes its levels' bytes in whole chunks of this size (the
// last one of a flush or of the end shorter): it ends its blocks by how its
// input came, so that the stream is the same however the caller cuts the
// bytes only when igzip sees the same chunks.
constexpr std::size_t kIgzipChunk = std::size_t{1} << 16;

// An igzip stream of raw deflate at `level` (1 to 3), begun anew, with
// that level's tables in `tables`.
void StartIgzipStream(isal_zstream& z, int level, TRawBuffer& tables);

// A piece at the fastest level through igzip, which packs a data file's
// bytes three to four times as fast as zlib's level 1 and about as small:
// primed and ended as zlib's piece (ZlibPiece), so the pieces still join into one
// stream. False when the bytes do not fit the room (they do not pack);
// zlib then packs the piece.
bool IgzipPiece(const std::uint8_t* window, std::size_t window_size, const std::uint8_t* data, std::size_t size,
                bool last, TDeflatedPiece& out);

// Packs a whole buffer as one raw-deflate stream through igzip, with the
// level and its tables already set in `z`; 0 when it does not fit the room.
std::size_t IgzipWhole(isal_zstream& z, const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                       std::size_t room);
// The same at the fastest level, its tables (made once) in `tables`.
std::size_t IgzipWholeFastest(TRawBuffer& tables, const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                              std::size_t room);

// Where the bytes go as a stream gives them (TRawDeflateStream::TSink), and
// what feeding it came to: the sink refused bytes, the bytes were taken,
// or the stream reached its end.
using TSink = std::function<bool(const std::uint8_t* data, std::size_t size)>;
enum class TFed { kRefused, kTaken, kFinished };
// Bytes fed to an igzip stream with `flush` (its end with `end`), the
// output through `out` to `sink`.
TFed FeedIgzip(isal_zstream& z, const std::uint8_t* data, std::size_t size, int flush, bool end,
               std::vector<std::uint8_t>& out, const TSink& sink);

// libdeflate's CRC-32 of the bytes, which is zlib's.
std::uint32_t FastCrc32(const std::uint8_t* data, std::size_t size);
// A whole buffer packed by libdeflate at `level` (0 to 9) into `kept` when
// its bound fits `kept_most`, else into `own`; `produced` the count.
const std::uint8_t* LibdeflateWhole(const std::uint8_t* data, std::size_t size, int level, TRawBuffer& kept,
                                    std::size_t kept_most, TRawBuffer& own, std::size_t& produced);

// A piece through zlib at `level`, primed and ended as IgzipPiece's: false
// when zlib fails.
bool ZlibPiece(const std::uint8_t* window, std::size_t window_size, const std::uint8_t* data, std::size_t size,
               bool last, int level, TDeflatedPiece& out);
// The CRC-32 of two pieces one after the other, the second `length` long.
std::uint32_t CombineCrc32(std::uint32_t first, std::uint32_t second, std::size_t length);
// Bytes fed to a zlib stream with `flush`, as FeedIgzip.
TFed RunZlib(z_stream& z, const std::uint8_t* data, std::size_t size, int flush, std::vector<std::uint8_t>& out,
             const TSink& sink);
// A zlib raw-deflate stream at `level` begun, and ended.
bool StartZlibStream(z_stream& z, int level);
void EndZlibStream(z_stream& z);

}  // namespace deflating

}  // namespace pel::core
