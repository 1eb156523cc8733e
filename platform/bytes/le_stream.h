#pragma once
// Little-endian numbers of a byte stream of a foreign format (a worksheet's
// BIFF records, a metafile, a list file of values one after another):
// appended to the buffer that is being written, or read
// one after another from bytes with a bound. A record of the suite's own is
// no stream: its fields are read through its kind (record.h).

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bytes/le_bytes.h"

namespace platform::le {

// A buffer of its own that appends characters (a record written in place
// into memory its writer holds): Append(const char*, std::size_t).
template <class B>
concept AppendsChars = requires(B& b, const char* p, std::size_t n) { b.Append(p, n); };

// What a stream is written into: a byte string, a byte vector or such a
// buffer of its own.
template <class B>
concept AppendBuffer =
    std::same_as<B, std::string> || std::same_as<B, std::vector<std::uint8_t>> || AppendsChars<B>;

// Appends n bytes as they stand.
template <AppendBuffer B>
[[gnu::always_inline]] inline void append_raw(B& out, const std::uint8_t* p, std::size_t n) {
  if constexpr (AppendsChars<B>) {
    out.Append(reinterpret_cast<const char*>(p), n);
  } else {
    out.insert(out.end(), p, p + n);
  }
}

// Appends the Width lowest bytes of v, lowest first, in one insertion: a
// metafile page is some ten thousand of these.
template <int Width, AppendBuffer B>
[[gnu::always_inline]] inline void append_bytes_of(B& out, std::uint64_t v) {
  std::uint8_t b[8];
  put_u64(b, v);
  append_raw(out, b, Width);
}

// Stores the Width lowest bytes of v at p, lowest first: a number of a
// stream's record written into room made for it ahead, or a length filled
// in once its record is whole.
template <int Width>
[[gnu::always_inline]] inline void store_bytes_of(std::uint8_t* p, std::uint64_t v) {
  static_assert(Width >= 1 && Width <= 8);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, Width);
  } else {
    std::uint8_t b[8];
    put_u64(b, v);
    std::memcpy(p, b, Width);
  }
}

template <AppendBuffer B>
void append_u16(B& out, std::uint16_t v) { append_bytes_of<2>(out, v); }
template <AppendBuffer B>
void append_u32(B& out, std::uint32_t v) { append_bytes_of<4>(out, v); }
template <AppendBuffer B>
void append_i32(B& out, std::int32_t v) { append_bytes_of<4>(out, static_cast<std::uint32_t>(v)); }
template <AppendBuffer B>
void append_u64(B& out, std::uint64_t v) { append_bytes_of<8>(out, v); }
template <AppendBuffer B>
void append_f64(B& out, double v) { append_bytes_of<8>(out, std::bit_cast<std::uint64_t>(v)); }

// A number that a stream keeps before what it counts (a file's length at
// its start), written over the four bytes appended in its place once the
// rest is known. A place whose four bytes the buffer does not hold yet is
// refused with std::out_of_range and nothing is written.
template <class B>
  requires(std::same_as<B, std::string> || std::same_as<B, std::vector<std::uint8_t>>)
void patch_i32(B& out, std::size_t at, std::int32_t v) {
  if (at > out.size() || out.size() - at < 4)
    throw std::out_of_range("no four bytes at " + std::to_string(at) + " of " + std::to_string(out.size()));
  put_i32(reinterpret_cast<std::uint8_t*>(out.data()) + at, v);
}

// A number of as many bytes as its writer chose (n from 0 to 8, a stored
// report's counts and lengths), lowest first; a byte beyond the eighth is 0.
template <AppendBuffer B>
void append_n_bytes(B& out, std::uint64_t v, std::size_t n) {
  std::uint8_t b[8];
  put_u64(b, v);
  append_raw(out, b, n < 8 ? n : 8);
  const std::uint8_t zero = 0;
  for (std::size_t i = 8; i < n; ++i) append_raw(out, &zero, 1);
}

// Counts and places that the format keeps in 16 bits (a worksheet's
// record: its number, its length, a row, a column), appended in their
// order. One that does not fit is refused with std::length_error before
// anything is appended, so no value is written cut and no record half.
template <std::integral T>
void check_fits_u16(T v) {
  if (std::cmp_less(v, 0) || std::cmp_greater(v, 0xFFFF))
    throw std::length_error("a value of " + std::to_string(v) + " does not fit a 16-bit word");
}
template <AppendBuffer B, std::integral... T>
void append_u16_fitting(B& out, T... v) {
  (check_fits_u16(v), ...);
  (append_u16(out, static_cast<std::uint16_t>(v)), ...);
}

// Reads numbers one after another. A read past the end reads nothing,
// gives 0 (an empty span) and leaves the reader failed for good, so a
// caller checks ok() once after a group of reads; it never reads a byte
// outside the bytes it was given.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  explicit Reader(std::string_view bytes)
      : bytes_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] std::size_t position() const { return at_; }
  [[nodiscard]] std::size_t left() const { return bytes_.size() - at_; }
  // Marks the reader failed: for a value that was read but does not make sense.
  void fail() { ok_ = false; }

  [[nodiscard]] std::uint8_t u8() { return static_cast<std::uint8_t>(Take(1)); }
  [[nodiscard]] std::uint16_t u16() { return static_cast<std::uint16_t>(Take(2)); }
  [[nodiscard]] std::uint32_t u32() { return static_cast<std::uint32_t>(Take(4)); }
  [[nodiscard]] std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  [[nodiscard]] std::uint64_t u64() { return Take(8); }
  [[nodiscard]] double f64() { return std::bit_cast<double>(u64()); }
  // A number of n bytes (0 to 8; more fails, as a number no uint64 holds).
  [[nodiscard]] std::uint64_t n_bytes(std::size_t n) {
    if (n > 8) {
      ok_ = false;
      return 0;
    }
    return Take(static_cast<int>(n));
  }
  // The next n bytes as they stand.
  [[nodiscard]] std::span<const std::uint8_t> bytes(std::size_t n) {
    if (!Has(n)) return {};
    const auto out = bytes_.subspan(at_, n);
    at_ += n;
    return out;
  }
  void skip(std::size_t n) { (void)bytes(n); }

 private:
  [[nodiscard]] bool Has(std::size_t n) {
    if (ok_ && n <= left()) return true;
    ok_ = false;
    return false;
  }
  [[nodiscard]] std::uint64_t Take(int width) {
    const auto n = static_cast<std::size_t>(width);
    if (!Has(n)) return 0;
    std::uint8_t b[8] = {};
    if (n > 0) std::memcpy(b, bytes_.data() + at_, n);
    at_ += n;
    return get_u64(b);
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace platform::le
