#pragma once
// Little-endian reads and writes at an offset of a byte buffer: stored
// records, file labels and message frames are read field by field through
// these, never by laying a struct over the bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform::le {

[[nodiscard]] inline std::uint16_t get_u16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
[[nodiscard]] inline std::int16_t get_i16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(get_u16(p));
}
[[nodiscard]] inline std::uint32_t get_u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
[[nodiscard]] inline std::int32_t get_i32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(get_u32(p));
}
inline void put_u16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put_i16(std::uint8_t* p, std::int16_t v) { put_u16(p, static_cast<std::uint16_t>(v)); }
inline void put_u32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void put_i32(std::uint8_t* p, std::int32_t v) { put_u32(p, static_cast<std::uint32_t>(v)); }
[[nodiscard]] inline std::uint64_t get_u64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(get_u32(p)) | (static_cast<std::uint64_t>(get_u32(p + 4)) << 32);
}
inline void put_u64(std::uint8_t* p, std::uint64_t v) {
  put_u32(p, static_cast<std::uint32_t>(v));
  put_u32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

// A short string: a length byte, then `capacity` character bytes. The
// length byte is never trusted beyond the capacity.
[[nodiscard]] inline std::string_view text_view(const std::uint8_t* p, std::size_t capacity) {
  const std::size_t n = p[0] < capacity ? p[0] : capacity;
  return std::string_view(reinterpret_cast<const char*>(p + 1), n);
}
// Stores the bytes cut to the capacity and zeroes the rest of the field.
inline void put_text(std::uint8_t* p, std::size_t capacity, std::string_view bytes) {
  const std::size_t n = bytes.size() < capacity ? bytes.size() : capacity;
  p[0] = static_cast<std::uint8_t>(n);
  if (n > 0) std::memcpy(p + 1, bytes.data(), n);
  std::memset(p + 1 + n, 0, capacity - n);
}

}  // namespace platform::le
