#pragma once
// One stored record of fixed length N as its bytes, read and written field
// by field at stored offsets through the little-endian codec (le_bytes.h).
// Every record class of the data files is this template under its own name
// (the master record, the period files, the computation's output files,
// the records placed by definition files), and bytes held elsewhere are
// read through a view with the same accessors, so there is one codec and
// one bounds rule for all of them.
//
// Whatever an accessor does not touch stays as it was read, so a record
// read and written back is the same bytes. A field beyond the record is
// reported through Range::OutOfRecord (the engine gives its own error
// type); the bytes are never touched then.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/bytes/field.h"
#include "platform/bytes/le_bytes.h"

namespace platform {

// Tag of the constructors that leave a record's bytes undefined, for a read
// that fills them whole right away.
struct ForOverwrite {
  explicit ForOverwrite() = default;
};

// The default report of a field outside its record, or of an array index
// outside its dimension: std::out_of_range.
struct StdRecordRange {
  [[noreturn]] static void OutOfRecord(std::size_t offset, std::size_t width, std::size_t size);
  [[noreturn]] static void OutOfIndex(std::string_view key, int index, int first, int last);
};

// The accessors of a record's fields, one implementation for a record that
// holds its bytes (ByteRecord) and for a view over bytes held elsewhere
// (ByteView): Self gives its bytes through Span() and says through
// kWritable whether they may be written. A field is checked against the
// bytes Self gives, never against whatever buffer they lie in.
template <class Self, class Range>
class FieldAccess {
 public:
  [[nodiscard]] std::int32_t I32(std::size_t off) const { return le::get_i32(At(off, 4)); }
  [[nodiscard]] std::int16_t I16(std::size_t off) const { return le::get_i16(At(off, 2)); }
  [[nodiscard]] std::uint16_t U16(std::size_t off) const { return le::get_u16(At(off, 2)); }
  [[nodiscard]] std::uint8_t U8(std::size_t off) const { return *At(off, 1); }
  void SetI32(std::size_t off, std::int32_t v) requires(Self::kWritable) { le::put_i32(At(off, 4), v); }
  void SetI16(std::size_t off, std::int16_t v) requires(Self::kWritable) { le::put_i16(At(off, 2), v); }
  void SetU16(std::size_t off, std::uint16_t v) requires(Self::kWritable) { le::put_u16(At(off, 2), v); }
  void SetU8(std::size_t off, std::uint8_t v) requires(Self::kWritable) { *At(off, 1) = v; }
  // A short string of `capacity` characters at off (length byte first); the
  // length byte is never trusted beyond the capacity.
  [[nodiscard]] std::string RawText(std::size_t off, std::size_t capacity) const {
    return std::string(RawTextView(off, capacity));
  }
  // The same bytes where the record holds them, without a copy: valid while
  // its bytes stand.
  [[nodiscard]] std::string_view RawTextView(std::size_t off, std::size_t capacity) const {
    return le::text_view(TextAt(off, capacity), capacity);
  }
  // Stores the bytes cut to the capacity and zeroes the rest of the field,
  // so equal texts give equal records.
  void SetRawText(std::size_t off, std::size_t capacity, std::string_view bytes) requires(Self::kWritable) {
    le::put_text(TextAt(off, capacity), capacity, bytes);
  }

  // ---- typed fields (field.h) -------------------------------------------------
  // rec.i32(kind::NAME), rec.i16(kind::ARRAY, day), rec.set(kind::NAME, v):
  // the accessor must be the one of the field's type and take one index per
  // dimension of an array; an index outside its dimension goes to
  // Range::OutOfIndex and leaves the bytes untouched.
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::int32_t>)
  [[nodiscard]] std::int32_t i32(const F& f, I... idx) const { return Get(f, idx...); }
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::int16_t>)
  [[nodiscard]] std::int16_t i16(const F& f, I... idx) const { return Get(f, idx...); }
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::uint16_t>)
  [[nodiscard]] std::uint16_t u16(const F& f, I... idx) const { return Get(f, idx...); }
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::uint32_t>)
  [[nodiscard]] std::uint32_t u32(const F& f, I... idx) const { return Get(f, idx...); }
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::uint8_t>)
  [[nodiscard]] std::uint8_t u8(const F& f, I... idx) const { return Get(f, idx...); }
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, char>)
  [[nodiscard]] char ch(const F& f, I... idx) const { return Get(f, idx...); }
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, double>)
  [[nodiscard]] double f64(const F& f, I... idx) const { return Get(f, idx...); }
  // A text in the field's own code page (UTF-8 for a converted one, the
  // stored bytes for one kept as bytes).
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::string>)
  [[nodiscard]] std::string text(const F& f, I... idx) const { return Get(f, idx...); }
  // A value of any other type its codec gives (a date of the suite's form).
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank)
  [[nodiscard]] typename F::value_type get(const F& f, I... idx) const { return Get(f, idx...); }

  template <FieldConstant F>
    requires(Self::kWritable && F::kRank == 0)
  void set(const F&, typename F::arg_type v) {
    F::codec::Write(At(F::kOffset, F::kWidth), F::kWidth, v);
  }
  template <FieldConstant F>
    requires(Self::kWritable && F::kRank == 1)
  void set(const F& f, int i, typename F::arg_type v) {
    F::codec::Write(At(ElementOffset(f, i), F::kWidth), F::kWidth, v);
  }
  template <FieldConstant F>
    requires(Self::kWritable && F::kRank == 2)
  void set(const F& f, int i, int j, typename F::arg_type v) {
    F::codec::Write(At(ElementOffset(f, i, j), F::kWidth), F::kWidth, v);
  }
  // A field placed at run time (FieldOf), read and written as the constant
  // it was made from.
  template <class C>
  [[nodiscard]] typename C::value_type get(const FieldOf<C>& f) const {
    return C::Read(At(f.offset, f.width), f.width);
  }
  template <class C>
    requires std::same_as<typename C::value_type, std::string>
  [[nodiscard]] std::string text(const FieldOf<C>& f) const { return get(f); }
  template <class C>
    requires(Self::kWritable)
  void set(const FieldOf<C>& f, typename C::arg_type v) {
    C::Write(At(f.offset, f.width), f.width, v);
  }
  template <class C>
  [[nodiscard]] std::span<const std::uint8_t> field_bytes(const FieldOf<C>& f) const {
    return {At(f.offset, f.width), f.width};
  }
  // Whether the bytes reach to the whole field (an element of an array):
  // for records of varying length, whose last fields a short one may lack.
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank)
  [[nodiscard]] bool holds(const F& f, I... idx) const {
    const std::size_t off = ElementOffset(f, idx...);
    const std::size_t size = static_cast<const Self&>(*this).Span().size();
    return off <= size && F::kWidth <= size - off;
  }
  // The stored bytes of a field (an element of an array), inside the record.
  template <FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank)
  [[nodiscard]] std::span<const std::uint8_t> field_bytes(const F& f, I... idx) const {
    return {At(ElementOffset(f, idx...), F::kWidth), F::kWidth};
  }
  // The same bytes to write in place, for a field whose text the caller
  // codes itself (a scrambled or blank-padded one).
  template <FieldConstant F, std::integral... I>
    requires(Self::kWritable && sizeof...(I) == F::kRank)
  [[nodiscard]] std::span<std::uint8_t> writable_bytes(const F& f, I... idx) {
    return {At(ElementOffset(f, idx...), F::kWidth), F::kWidth};
  }

  // The `width` bytes at off, inside the record.
  [[nodiscard]] const std::uint8_t* At(std::size_t off, std::size_t width) const {
    const std::span<const std::uint8_t> b = static_cast<const Self&>(*this).Span();
    if (off > b.size() || width > b.size() - off) [[unlikely]] Range::OutOfRecord(off, width, b.size());
    return b.data() + off;
  }
  [[nodiscard]] std::uint8_t* At(std::size_t off, std::size_t width) requires(Self::kWritable) {
    const std::span<std::uint8_t> b = static_cast<Self&>(*this).Span();
    if (off > b.size() || width > b.size() - off) [[unlikely]] Range::OutOfRecord(off, width, b.size());
    return b.data() + off;
  }

 protected:
  FieldAccess() = default;

 private:
  template <class F, class... I>
  [[nodiscard]] typename F::value_type Get(const F& f, I... idx) const {
    return F::codec::Read(At(ElementOffset(f, idx...), F::kWidth), F::kWidth);
  }
  // The offset of an element: each index counted from its dimension's first.
  template <class F, class... I>
  [[nodiscard]] static std::size_t ElementOffset(const F& f, I... idx) {
    std::size_t off = F::kOffset;
    std::size_t k = 0;
    ((off += IndexStep(f, F::kDims[k++], static_cast<int>(idx))), ...);
    return off;
  }
  template <class F>
  [[nodiscard]] static std::size_t IndexStep(const F& f, const Dim& d, int i) {
    if (i < d.first || i - d.first >= d.count) [[unlikely]] Range::OutOfIndex(f.key, i, d.first, d.first + d.count - 1);
    return static_cast<std::size_t>(i - d.first) * d.stride;
  }
  // A length byte and `capacity` characters; checked in two steps, so that
  // no capacity wraps the bound around.
  [[nodiscard]] const std::uint8_t* TextAt(std::size_t off, std::size_t capacity) const {
    const std::uint8_t* p = At(off, capacity);
    (void)At(off + capacity, 1);
    return p;
  }
  [[nodiscard]] std::uint8_t* TextAt(std::size_t off, std::size_t capacity) requires(Self::kWritable) {
    std::uint8_t* p = At(off, capacity);
    (void)At(off + capacity, 1);
    return p;
  }
};

template <std::size_t N, class Range = StdRecordRange>
class ByteRecord : public FieldAccess<ByteRecord<N, Range>, Range> {
 public:
  static constexpr std::size_t kSize = N;
  static constexpr bool kWritable = true;
  ByteRecord() { bytes_.fill(0); }
  explicit ByteRecord(ForOverwrite) {}

  [[nodiscard]] std::array<std::uint8_t, N>& Bytes() { return bytes_; }
  [[nodiscard]] const std::array<std::uint8_t, N>& Bytes() const { return bytes_; }
  [[nodiscard]] std::span<std::uint8_t> Span() { return bytes_; }
  [[nodiscard]] std::span<const std::uint8_t> Span() const { return bytes_; }
  void Clear() { bytes_.fill(0); }
  friend bool operator==(const ByteRecord& a, const ByteRecord& b) { return a.bytes_ == b.bytes_; }

 private:
  std::array<std::uint8_t, N> bytes_;
};

// A record's fields over bytes held elsewhere (a label at the start of a
// file's record, a log entry, a record inside a block read whole): the
// accessors and the bounds and index rules of ByteRecord over exactly the
// bytes given. BasicByteView<const std::uint8_t> (ConstByteView) only reads.
template <class Byte, class Range = StdRecordRange>
class BasicByteView : public FieldAccess<BasicByteView<Byte, Range>, Range> {
 public:
  static constexpr bool kWritable = !std::is_const_v<Byte>;
  explicit BasicByteView(std::span<Byte> bytes) : bytes_(bytes) {}

  [[nodiscard]] std::span<Byte> Span() const { return bytes_; }

 private:
  std::span<Byte> bytes_;
};

template <class Range = StdRecordRange>
using ByteViewOf = BasicByteView<std::uint8_t, Range>;
template <class Range = StdRecordRange>
using ConstByteViewOf = BasicByteView<const std::uint8_t, Range>;
using ByteView = BasicByteView<std::uint8_t>;
using ConstByteView = BasicByteView<const std::uint8_t>;

}  // namespace platform
