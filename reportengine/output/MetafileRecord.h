#pragma once
// One record of a page metafile as a bounded view of its bytes, read field
// by field through the constants of its kind's layout text
// (records/layouts/emf*.h, wmf*.h, bmpinfo.h): r.u32(emfrec::SIZE).
//
// A metafile's records vary in length and come from outside, so every field
// is checked against the record's own length when it is read; one that lies
// beyond it, or an index outside its array, stops the playback with a
// Fault. The parts that follow a record's fixed fields (the points of a
// polygon, a text's characters) are views too, read element by element
// through the layout of one element.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/bytes/field.h"
#include "platform/bytes/record.h"

namespace pel::reportengine::metafile {

// What stops the playback of a damaged file, with the reason shown.
struct Fault {
  std::string what;
};

// The byte view's bounds rule, told as the playback's fault.
struct FaultRange {
  [[noreturn]] static void OutOfRecord(std::size_t, std::size_t, std::size_t) { Short(); }
  [[noreturn]] static void OutOfIndex(std::string_view, int, int, int) { Short(); }
  [[noreturn]] static void Short() { throw Fault{"záznam EMF je kratší než jeho obsah"}; }
};

class Record : public platform::BasicByteView<const std::uint8_t, FaultRange> {
 public:
  Record(const std::uint8_t* bytes, std::size_t size) : BasicByteView(std::span<const std::uint8_t>(bytes, size)) {}
  [[nodiscard]] std::size_t Size() const { return Span().size(); }

  // Whether the record is long enough for the field (an element of an
  // array): a field that a short record may cut.
  template <platform::FieldConstant F, std::integral... I>
    requires(sizeof...(I) == F::kRank)
  [[nodiscard]] bool Holds(const F& f, I... idx) const {
    return holds(f, idx...);
  }
  // A field that holds a record of another kind (record:<kind>), as a view.
  template <platform::FieldConstant F>
    requires(F::kRank == 0 && std::same_as<typename F::codec, platform::RawCodec>)
  [[nodiscard]] Record Row(const F&) const {
    return Part(F::kOffset, F::kWidth);
  }
  // The `length` bytes from `offset` (which the record itself may give).
  [[nodiscard]] Record Part(std::size_t offset, std::size_t length) const {
    return Record(At(offset, length), length);
  }
  // Everything from `offset` to the record's end.
  [[nodiscard]] Record Tail(std::size_t offset) const {
    return Record(At(offset, 0), Size() - offset);
  }
  // Element i of a part that holds elements of `each` bytes side by side.
  [[nodiscard]] Record Element(std::size_t i, std::size_t each) const { return Part(i * each, each); }
  [[nodiscard]] const std::uint8_t* Bytes(std::size_t offset, std::size_t length) const { return At(offset, length); }
  void Need(std::size_t offset, std::size_t length) const { (void)At(offset, length); }
};

}  // namespace pel::reportengine::metafile
