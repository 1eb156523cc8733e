#pragma once
// A stored field as a typed constant: its codec (how its bytes become its
// value), offset, width and, for an array, the shape of each dimension.
// The constants are written by the definition-file generator from a record
// kind's layout text, one header per kind; the byte record (record.h) reads
// and writes a field only through them, so a field read with the accessor
// of another type, or with the wrong number of indices, does not compile.

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/bytes/le_bytes.h"

namespace platform {

// One dimension of an array field: the index of its first element, the
// number of elements and the distance in bytes between two elements.
struct Dim {
  int first = 1;
  int count = 1;
  std::size_t stride = 0;
};

// ---- codecs ----------------------------------------------------------------------------

// A little-endian number (or a single character) of its natural width.
template <class T>
struct LeCodec;

template <>
struct LeCodec<std::int32_t> {
  using value_type = std::int32_t;
  using arg_type = std::int32_t;
  static constexpr std::size_t kWidth = 4;
  static value_type Read(const std::uint8_t* p, std::size_t) { return le::get_i32(p); }
  static void Write(std::uint8_t* p, std::size_t, arg_type v) { le::put_i32(p, v); }
};
template <>
struct LeCodec<std::uint32_t> {
  using value_type = std::uint32_t;
  using arg_type = std::uint32_t;
  static constexpr std::size_t kWidth = 4;
  static value_type Read(const std::uint8_t* p, std::size_t) { return le::get_u32(p); }
  static void Write(std::uint8_t* p, std::size_t, arg_type v) { le::put_u32(p, v); }
};
template <>
struct LeCodec<std::int16_t> {
  using value_type = std::int16_t;
  using arg_type = std::int16_t;
  static constexpr std::size_t kWidth = 2;
  static value_type Read(const std::uint8_t* p, std::size_t) { return le::get_i16(p); }
  static void Write(std::uint8_t* p, std::size_t, arg_type v) { le::put_i16(p, v); }
};
template <>
struct LeCodec<std::uint16_t> {
  using value_type = std::uint16_t;
  using arg_type = std::uint16_t;
  static constexpr std::size_t kWidth = 2;
  static value_type Read(const std::uint8_t* p, std::size_t) { return le::get_u16(p); }
  static void Write(std::uint8_t* p, std::size_t, arg_type v) { le::put_u16(p, v); }
};
template <>
struct LeCodec<std::uint8_t> {
  using value_type = std::uint8_t;
  using arg_type = std::uint8_t;
  static constexpr std::size_t kWidth = 1;
  static value_type Read(const std::uint8_t* p, std::size_t) { return *p; }
  static void Write(std::uint8_t* p, std::size_t, arg_type v) { *p = v; }
};
template <>
struct LeCodec<char> {
  using value_type = char;
  using arg_type = char;
  static constexpr std::size_t kWidth = 1;
  static value_type Read(const std::uint8_t* p, std::size_t) { return static_cast<char>(*p); }
  static void Write(std::uint8_t* p, std::size_t, arg_type v) { *p = static_cast<std::uint8_t>(v); }
};

// A little-endian IEEE double (the date-time values of the logs).
template <>
struct LeCodec<double> {
  using value_type = double;
  using arg_type = double;
  static constexpr std::size_t kWidth = 8;
  static value_type Read(const std::uint8_t* p, std::size_t) { return std::bit_cast<double>(le::get_u64(p)); }
  static void Write(std::uint8_t* p, std::size_t, arg_type v) { le::put_u64(p, std::bit_cast<std::uint64_t>(v)); }
};

// The code page of a text that is kept as its stored bytes.
struct StoredBytes {
  static std::string Decode(std::string_view stored) { return std::string(stored); }
  static std::string Encode(std::string_view text) { return std::string(text); }
};

// A short string: a length byte and width - 1 characters in the code page
// CP (Decode gives the working form, Encode the stored one). The length
// byte is never trusted beyond the capacity; a text written is cut to it
// and the rest of the field zeroed, so equal texts give equal records.
template <class CP>
struct TextCodec {
  using value_type = std::string;
  using arg_type = std::string_view;
  static constexpr std::size_t kWidth = 0;  // any width of 2 or more
  static value_type Read(const std::uint8_t* p, std::size_t width) {
    return CP::Decode(le::text_view(p, width - 1));
  }
  static void Write(std::uint8_t* p, std::size_t width, arg_type v) {
    // Bytes kept as they stand go in without a string made of them first.
    if constexpr (std::is_same_v<CP, StoredBytes>)
      le::put_text(p, width - 1, v);
    else
      le::put_text(p, width - 1, CP::Encode(v));
  }
};

// Bytes copied as they stand (a field of any width from 2 that no type
// reads): its value is the stored bytes; a shorter value written is
// padded with zero bytes.
struct RawCodec {
  using value_type = std::string;
  using arg_type = std::string_view;
  static constexpr std::size_t kWidth = 0;
  static value_type Read(const std::uint8_t* p, std::size_t width) {
    return std::string(reinterpret_cast<const char*>(p), width);
  }
  static void Write(std::uint8_t* p, std::size_t width, arg_type v) {
    const std::size_t n = v.size() < width ? v.size() : width;
    for (std::size_t i = 0; i < width; ++i) p[i] = i < n ? static_cast<std::uint8_t>(v[i]) : 0;
  }
};

// ---- the field constant ---------------------------------------------------------------------

template <class Codec, std::size_t Off, std::size_t W, Dim... D>
struct Field {
  using codec = Codec;
  using value_type = typename Codec::value_type;
  using arg_type = typename Codec::arg_type;
  static constexpr std::size_t kOffset = Off;
  static constexpr std::size_t kWidth = W;
  static constexpr std::size_t kRank = sizeof...(D);
  static constexpr std::array<Dim, sizeof...(D)> kDims{D...};
  // The bytes the field covers, every element counted.
  static constexpr std::size_t kSpan = W * (std::size_t{1} * ... * static_cast<std::size_t>(D.count));

  static_assert(Codec::kWidth == 0 ? W >= 2 : Codec::kWidth == W, "a field's width is its type's width");
  static_assert(((D.count > 0 && D.stride >= W) && ...), "an array's elements must not overlap");

  std::string_view key;  // the item key reports and definition files name it by
  int code = 0;          // its place among the items of the kind
};

template <class F>
concept FieldConstant = requires {
  typename F::codec;
  F::kOffset;
  F::kRank;
  F::kSpan;
};

// A field of one value whose place a table picks at run time (a row of a
// form's table of fields, the one of a notice's two doctors a caller
// names), where constants of different places cannot share a type. It is
// made only from a field constant of its codec, so its place and width are
// still the layout's; the records read and write it as they do the
// constant.
template <class Codec>
struct FieldOf {
  using codec = Codec;
  using value_type = typename Codec::value_type;
  using arg_type = typename Codec::arg_type;

  template <FieldConstant F>
    requires(std::same_as<typename F::codec, Codec> && F::kRank == 0)
  constexpr FieldOf(const F& f) : offset(F::kOffset), width(F::kWidth), key(f.key) {}

  std::size_t offset;
  std::size_t width;
  std::string_view key;
};
// A text kept as its stored bytes, the type of most texts of the layouts.
using StoredTextField = FieldOf<TextCodec<StoredBytes>>;

// The record bytes a layout's fields cover, in one kind's variant: checked
// against the record length where the constants are generated.
template <class... F>
[[nodiscard]] constexpr std::size_t SpanOf(const F&...) {
  return (std::size_t{0} + ... + F::kSpan);
}

// ---- the fields by key and code ------------------------------------------------------

// A field as the lookups that name it at run time see it: one entry per
// named field of a kind, in the generated table kind::kFields.
struct FieldInfo {
  std::string_view name;
  std::string_view key;
  int code = 0;
  std::size_t offset = 0;
  std::size_t width = 0;
  std::size_t span = 0;       // bytes covered, every element counted
  std::size_t rank = 0;       // dimensions of an array, 0 for one value
  std::string_view type;      // as the layout text names it
  std::string_view variant;   // empty for the common part
};

// The entry of a key (ASCII letters in any case), nullptr for none.
[[nodiscard]] constexpr const FieldInfo* FindFieldByKey(std::span<const FieldInfo> fields, std::string_view key) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (const FieldInfo& f : fields) {
    if (f.key.size() != key.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < key.size(); ++i) same = lower(f.key[i]) == lower(key[i]);
    if (same) return &f;
  }
  return nullptr;
}
[[nodiscard]] constexpr const FieldInfo* FindFieldByCode(std::span<const FieldInfo> fields, int code) {
  for (const FieldInfo& f : fields) {
    if (f.code == code) return &f;
  }
  return nullptr;
}

}  // namespace platform
