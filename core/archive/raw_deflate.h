#pragma once
// Raw deflate (RFC 1951: no zlib or gzip wrapper) of byte buffers, as the
// stored-report containers and data sets keep their blocks.
//
// Inflating is bounded: a stream that would give more than the limit, that
// ends early or that is not deflate data at all is an error, never a hang
// or an exhausted memory.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace pel::core {

class DeflateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an inflate gives at most unless the caller says otherwise (the
// numbers of the containers stay below 2^32 anyway).
inline constexpr std::size_t kMaxInflatedBytes = std::size_t{1} << 30;

// Throws DeflateError only when zlib itself fails.
[[nodiscard]] std::vector<std::uint8_t> DeflateRaw(const std::uint8_t* data, std::size_t size,
                                                   int level = 6);
// Throws DeflateError for damaged, truncated or oversized input. Bytes
// behind the end of the deflate stream are ignored.
[[nodiscard]] std::vector<std::uint8_t> InflateRaw(const std::uint8_t* data, std::size_t size,
                                                   std::size_t limit = kMaxInflatedBytes);

}  // namespace pel::core
