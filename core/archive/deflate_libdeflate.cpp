// The adapter of libdeflate: its CRC-32, and whole buffers at every level.

#include <libdeflate.h>

#include <array>

#include "core/archive/raw_deflate.h"
#include "core/archive/raw_deflate_libraries.h"

namespace pel::core::deflating {

std::uint32_t FastCrc32(const std::uint8_t* data, std::size_t size) { return libdeflate_crc32(0, data, size); }

const std::uint8_t* LibdeflateWhole(const std::uint8_t* data, std::size_t size, int level, TRawBuffer& kept,
                                    std::size_t kept_most, TRawBuffer& own, std::size_t& produced) {
  // A compressor holds its tables (some hundred KiB at the higher levels),
  // so each thread keeps one a level.
  struct TCompressors {
    std::array<libdeflate_compressor*, 10> by_level{};
    ~TCompressors() {
      for (libdeflate_compressor* c : by_level)
        if (c) libdeflate_free_compressor(c);
    }
  };
  thread_local TCompressors compressors;
  libdeflate_compressor*& c = compressors.by_level[static_cast<std::size_t>(level)];
  if (!c) c = libdeflate_alloc_compressor(level);
  if (!c) throw DeflateError("Data nelze zkomprimovat");
  const std::size_t bound = libdeflate_deflate_compress_bound(c, size);
  TRawBuffer& out = bound <= kept_most ? kept : own;
  out.Reserve(bound);
  produced = libdeflate_deflate_compress(c, data, size, out.data.get(), bound);
  // The bound always holds the stream; nothing written means it failed.
  if (produced == 0) throw DeflateError("Data nelze zkomprimovat");
  return out.data.get();
}

}  // namespace pel::core::deflating
