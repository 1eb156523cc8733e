// The adapter of isa-l's igzip: pieces and whole buffers at its levels, and
// the plain bytes of a deflate stream fed to it.

#include <cstdint>

#include "core/archive/raw_deflate.h"
#include "core/archive/raw_deflate_libraries.h"

namespace pel::core {

namespace deflating {

void StartIgzipStream(isal_zstream& z, int level, TRawBuffer& tables) {
  const std::size_t size = level == 1   ? ISAL_DEF_LVL1_DEFAULT
                           : level == 2 ? ISAL_DEF_LVL2_DEFAULT
                                        : ISAL_DEF_LVL3_DEFAULT;
  tables.Reserve(size);
  z = isal_zstream{};
  isal_deflate_init(&z);
  z.level = static_cast<std::uint32_t>(level);
  z.level_buf = tables.data.get();
  z.level_buf_size = static_cast<std::uint32_t>(size);
  z.gzip_flag = IGZIP_DEFLATE;
}

// A piece at the fastest level through igzip, which packs a data file's
// bytes three to four times as fast as zlib's level 1 and about as small:
// primed and ended as zlib's piece below, so the pieces still join into one
// stream. False when the bytes do not fit the room (they do not pack);
// zlib then packs the piece.
bool IgzipPiece(const std::uint8_t* window, std::size_t window_size, const std::uint8_t* data, std::size_t size,
                bool last, TDeflatedPiece& out) {
  struct TIgzipPieceState {
    isal_zstream z{};
    TRawBuffer tables;
  };
  // The stream's state holds its history (some 100 KiB) and the level its
  // tables; a thread keeps both from piece to piece.
  thread_local TIgzipPieceState state;
  const std::size_t room = size + size / 8 + 1024;
  if (size > UINT32_MAX || room > UINT32_MAX) return false;
  out.out.Reserve(room);
  isal_zstream& z = state.z;
  StartIgzipStream(z, 1, state.tables);
  if (window_size > 0 &&
      isal_deflate_set_dict(&z, const_cast<std::uint8_t*>(window), static_cast<std::uint32_t>(window_size)) != COMP_OK)
    return false;
  z.end_of_stream = last ? 1 : 0;
  z.flush = last ? NO_FLUSH : SYNC_FLUSH;
  z.next_in = const_cast<std::uint8_t*>(data);
  z.avail_in = static_cast<std::uint32_t>(size);
  z.next_out = out.out.data.get();
  z.avail_out = static_cast<std::uint32_t>(room);
  if (isal_deflate(&z) != COMP_OK || z.avail_in != 0) return false;
  // A stream that filled its room may not have written its end.
  if (z.avail_out == 0) return false;
  if (last ? z.internal_state.state != ZSTATE_END : z.internal_state.state != ZSTATE_NEW_HDR) return false;
  out.size = z.total_out;
  return true;
}

std::size_t IgzipWhole(isal_zstream& z, const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                       std::size_t room) {
  z.gzip_flag = IGZIP_DEFLATE;
  z.end_of_stream = 1;
  z.flush = NO_FLUSH;
  z.next_in = const_cast<std::uint8_t*>(data);
  z.avail_in = static_cast<std::uint32_t>(size);
  z.next_out = out;
  z.avail_out = static_cast<std::uint32_t>(room);
  return isal_deflate_stateless(&z) == COMP_OK && z.avail_in == 0 ? z.total_out : 0;
}

std::size_t IgzipWholeFastest(TRawBuffer& tables, const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                              std::size_t room) {
  constexpr std::size_t kTables = ISAL_DEF_LVL1_DEFAULT;
  tables.Reserve(kTables);
  isal_zstream z{};
  isal_deflate_stateless_init(&z);
  z.level = 1;
  z.level_buf = tables.data.get();
  z.level_buf_size = static_cast<std::uint32_t>(kTables);
  return IgzipWhole(z, data, size, out, room);
}

TFed FeedIgzip(isal_zstream& z, const std::uint8_t* data, std::size_t size, int flush, bool end,
               std::vector<std::uint8_t>& out, const TSink& sink) {
  z.next_in = const_cast<std::uint8_t*>(data);
  z.avail_in = static_cast<std::uint32_t>(size);
  z.flush = static_cast<std::uint16_t>(flush);
  z.end_of_stream = end ? 1 : 0;
  for (;;) {
    z.next_out = out.data();
    z.avail_out = static_cast<std::uint32_t>(out.size());
    if (isal_deflate(&z) != COMP_OK) throw DeflateError("Data nelze zkomprimovat");
    const std::size_t produced = out.size() - z.avail_out;
    if (produced > 0 && !sink(out.data(), produced)) return TFed::kRefused;
    if (z.avail_in != 0 || z.avail_out == 0) continue;
    // The input is taken and the output had room: igzip keeps what it has
    // not written yet unless a flush or the end was asked, which it has
    // done once it is back at a block's start (or at the end).
    if (end) {
      if (z.internal_state.state != ZSTATE_END) continue;
      return TFed::kFinished;
    }
    if (flush == NO_FLUSH || z.internal_state.state == ZSTATE_NEW_HDR) return TFed::kTaken;
  }
}

}  // namespace deflating

}  // namespace pel::core
