#pragma once
// One record of a page metafile as a bounded view of its bytes, read field
// by field through the constants of its kind's layout text
// (records/layouts/emf*.h, wmf*.h, bmpinfo.h): r.u32(emfrec::SIZE).
//
// A metafile's records vary in length and come from outside, so unlike the
// stored records of fixed length every field is checked against the
// record's own length when it is read; one that lies beyond it stops the
// playback with a Fault. The parts that follow a record's fixed fields (the
// points of a polygon, a text's characters) are views too, read element by
// element through the layout of one element.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/bytes/field.h"

namespace pel::reportengine::metafile {

// What stops the playback of a damaged file, with the reason shown.
struct Fault {
  std::string what;
};

class Record {
 public:
  Record(const std::uint8_t* bytes, std::size_t size) : p_(bytes), n_(size) {}

  [[nodiscard]] std::size_t Size() const { return n_; }

  template <platform::FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::uint32_t>)
  [[nodiscard]] std::uint32_t u32(const F& f, I... idx) const { return Get(f, idx...); }
  template <platform::FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::int32_t>)
  [[nodiscard]] std::int32_t i32(const F& f, I... idx) const { return Get(f, idx...); }
  template <platform::FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::uint16_t>)
  [[nodiscard]] std::uint16_t u16(const F& f, I... idx) const { return Get(f, idx...); }
  template <platform::FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::int16_t>)
  [[nodiscard]] std::int16_t i16(const F& f, I... idx) const { return Get(f, idx...); }
  template <platform::FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, std::uint8_t>)
  [[nodiscard]] std::uint8_t u8(const F& f, I... idx) const { return Get(f, idx...); }
  template <platform::FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank && std::same_as<typename F::value_type, char>)
  [[nodiscard]] char ch(const F& f, I... idx) const { return Get(f, idx...); }

  // Whether the record is long enough for the field (an element of an
  // array): a field that a short record may cut.
  template <platform::FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank)
  [[nodiscard]] bool Holds(const F& f, I... idx) const {
    const std::size_t off = ElementOffset(f, idx...);
    return off <= n_ && F::kWidth <= n_ - off;
  }

  // A field that holds a record of another kind (record:<kind>), as a view.
  template <platform::FieldConstant F>
    requires(F::kRank == 0 && std::same_as<typename F::codec, platform::RawCodec>)
  [[nodiscard]] Record Row(const F&) const {
    return Part(F::kOffset, F::kWidth);
  }
  // The `length` bytes from `offset` (which the record itself may give).
  [[nodiscard]] Record Part(std::size_t offset, std::size_t length) const {
    Need(offset, length);
    return Record(p_ + offset, length);
  }
  // Everything from `offset` to the record's end.
  [[nodiscard]] Record Tail(std::size_t offset) const {
    Need(offset, 0);
    return Record(p_ + offset, n_ - offset);
  }
  // Element i of a part that holds elements of `each` bytes side by side.
  [[nodiscard]] Record Element(std::size_t i, std::size_t each) const { return Part(i * each, each); }
  [[nodiscard]] const std::uint8_t* Bytes(std::size_t offset, std::size_t length) const {
    Need(offset, length);
    return p_ + offset;
  }

  void Need(std::size_t offset, std::size_t length) const {
    if (offset > n_ || length > n_ - offset) [[unlikely]] throw Fault{"záznam EMF je kratší než jeho obsah"};
  }

 private:
  template <class F, class... I>
  [[nodiscard]] typename F::value_type Get(const F& f, I... idx) const {
    const std::size_t off = ElementOffset(f, idx...);
    Need(off, F::kWidth);
    return F::codec::Read(p_ + off, F::kWidth);
  }
  template <class F, class... I>
  [[nodiscard]] static std::size_t ElementOffset(const F&, I... idx) {
    std::size_t off = F::kOffset;
    std::size_t k = 0;
    ((off += IndexStep(F::kDims[k++], static_cast<long long>(idx))), ...);
    return off;
  }
  [[nodiscard]] static std::size_t IndexStep(const platform::Dim& d, long long i) {
    if (i < d.first || i - d.first >= d.count) [[unlikely]] throw Fault{"záznam EMF je kratší než jeho obsah"};
    return static_cast<std::size_t>(i - d.first) * d.stride;
  }

  const std::uint8_t* p_;
  std::size_t n_;
};

}  // namespace pel::reportengine::metafile
