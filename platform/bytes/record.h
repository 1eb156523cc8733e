#pragma once
// One stored record of fixed length N as its bytes, read and written field
// by field at stored offsets through the little-endian codec (le_bytes.h).
// Every record class of the data files is this template under its own name
// (the master record, the period files, the computation's output files,
// the records placed by definition files), so there is one codec and one
// bounds rule for all of them.
//
// Whatever an accessor does not touch stays as it was read, so a record
// read and written back is the same bytes. A field beyond the record is
// reported through Range::OutOfRecord (the engine gives its own error
// type); the bytes are never touched then.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/bytes/le_bytes.h"

namespace platform {

// Tag of the constructors that leave a record's bytes undefined, for a read
// that fills them whole right away.
struct ForOverwrite {
  explicit ForOverwrite() = default;
};

// The default report of a field outside its record: std::out_of_range.
struct StdRecordRange {
  [[noreturn]] static void OutOfRecord(std::size_t offset, std::size_t width, std::size_t size);
};

template <std::size_t N, class Range = StdRecordRange>
class ByteRecord {
 public:
  static constexpr std::size_t kSize = N;
  ByteRecord() { bytes_.fill(0); }
  explicit ByteRecord(ForOverwrite) {}

  [[nodiscard]] std::array<std::uint8_t, N>& Bytes() { return bytes_; }
  [[nodiscard]] const std::array<std::uint8_t, N>& Bytes() const { return bytes_; }
  [[nodiscard]] std::span<std::uint8_t> Span() { return bytes_; }
  [[nodiscard]] std::span<const std::uint8_t> Span() const { return bytes_; }
  void Clear() { bytes_.fill(0); }
  friend bool operator==(const ByteRecord&, const ByteRecord&) = default;

  [[nodiscard]] std::int32_t I32(std::size_t off) const { return le::get_i32(At(off, 4)); }
  [[nodiscard]] std::int16_t I16(std::size_t off) const { return le::get_i16(At(off, 2)); }
  [[nodiscard]] std::uint16_t U16(std::size_t off) const { return le::get_u16(At(off, 2)); }
  [[nodiscard]] std::uint8_t U8(std::size_t off) const { return *At(off, 1); }
  void SetI32(std::size_t off, std::int32_t v) { le::put_i32(At(off, 4), v); }
  void SetI16(std::size_t off, std::int16_t v) { le::put_i16(At(off, 2), v); }
  void SetU16(std::size_t off, std::uint16_t v) { le::put_u16(At(off, 2), v); }
  void SetU8(std::size_t off, std::uint8_t v) { *At(off, 1) = v; }
  // A short string of `capacity` characters at off (length byte first); the
  // length byte is never trusted beyond the capacity.
  [[nodiscard]] std::string RawText(std::size_t off, std::size_t capacity) const {
    return std::string(le::text_view(TextAt(off, capacity), capacity));
  }
  // Stores the bytes cut to the capacity and zeroes the rest of the field,
  // so equal texts give equal records.
  void SetRawText(std::size_t off, std::size_t capacity, std::string_view bytes) {
    le::put_text(TextAt(off, capacity), capacity, bytes);
  }

  // The `width` bytes at off, inside the record.
  [[nodiscard]] const std::uint8_t* At(std::size_t off, std::size_t width) const {
    if (off > N || width > N - off) [[unlikely]] Range::OutOfRecord(off, width, N);
    return bytes_.data() + off;
  }
  [[nodiscard]] std::uint8_t* At(std::size_t off, std::size_t width) {
    if (off > N || width > N - off) [[unlikely]] Range::OutOfRecord(off, width, N);
    return bytes_.data() + off;
  }

 private:
  // A length byte and `capacity` characters; checked in two steps, so that
  // no capacity wraps the bound around.
  [[nodiscard]] const std::uint8_t* TextAt(std::size_t off, std::size_t capacity) const {
    const std::uint8_t* p = At(off, capacity);
    (void)At(off + capacity, 1);
    return p;
  }
  [[nodiscard]] std::uint8_t* TextAt(std::size_t off, std::size_t capacity) {
    std::uint8_t* p = At(off, capacity);
    (void)At(off + capacity, 1);
    return p;
  }
  std::array<std::uint8_t, N> bytes_;
};

}  // namespace platform
