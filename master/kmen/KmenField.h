#pragma once
// A field of the employee master record, of its companion record or of a
// row of their nested records: the form of the constants that the build
// writes from the layout texts records/definitions/layouts/kmen.txt,
// kmen2.txt and the rows' texts (KmenLayout.h includes them).
//
// A Field names a byte range of a record and how its bytes are read; the
// record classes read and write every field through it (KmenRecord.h), never
// through a struct laid over the bytes. Code that knows the same bytes under
// other names (the computation console says PRACSTAV or KATZPRAC in its own
// words) declares its names as aliases of these constants, e.g.
//   inline constexpr auto PracovniStav = pel::master::kmen::PRACSTAV;
// so that there is still only one table of offsets.
//
// Arrays keep their declared first index (INVALIDITA[1..12], SR[0..49]); an
// element is reached by that index. Rows of nested records are described in
// their own namespaces (sr_row, sleva_row ...) with offsets from the start
// of the row; Member() turns a row field into a field of the record.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text/S_NUM.h"  // RangeError

namespace pel::master {

enum class FieldType : std::uint8_t {
  Int32,      // signed 32-bit
  Int16,      // signed 16-bit
  UInt16,     // unsigned 16-bit
  UInt8,      // unsigned byte
  Char,       // one character byte
  Bool8,      // 0 false, 1 true
  Text,       // length byte + characters (element width = capacity + 1)
  Date,       // day, month, 16-bit year
  Period,     // month, 16-bit year
  Reference,  // DATAKMENE2: no meaning on disk
  Label,      // the file label overlaying record 0
  Record,     // a nested record or a row of an array of them
};

// The error of an index outside an array field, kept out of the accessors so
// that their check is small enough to be expanded where the fields are read.
[[noreturn, gnu::cold, gnu::noinline]] inline void FieldIndexOutOfRange(std::string_view name) {
  throw core::RangeError("Index mimo rozsah pole " + std::string(name));
}

struct Field {
  std::string_view name;
  std::uint16_t offset = 0;  // from the start of the record (or of the row)
  std::uint16_t width = 0;   // all bytes of the field, every element included
  FieldType type = FieldType::UInt8;
  std::uint16_t count = 1;   // elements of an array, 1 for a single field
  std::int16_t first = 0;    // the declared index of the first element
  std::uint16_t elem = 0;    // bytes of one element

  [[nodiscard]] constexpr bool is_array() const { return count > 1; }
  [[nodiscard]] constexpr int last() const { return first + count - 1; }
  // The offset of the element with that declared index; an index outside
  // the declared range is the range error of the program.
  [[nodiscard]] constexpr std::size_t at(int index) const {
    if (!is_array()) return offset;
    if (index < first || index > last()) [[unlikely]] FieldIndexOutOfRange(name);
    return offset + static_cast<std::size_t>(index - first) * elem;
  }
  // Characters a text element holds.
  [[nodiscard]] constexpr std::size_t capacity() const { return elem > 0 ? elem - 1u : 0u; }
};

// A field that carries its type in its C++ type: the accessors of the
// record (KmenRecord.h, the console's KmenVeta.h) take a field of one type
// only where it is read as that type, so reading a date through a byte
// accessor or a byte through a 4-byte one does not compile. Tables of fields
// of mixed types hold them as plain Field and are read by their `type`.
template <FieldType T>
struct FieldOf : Field {
  static constexpr FieldType kType = T;
  constexpr FieldOf(std::string_view n, std::uint16_t off, std::uint16_t w, FieldType t, std::uint16_t c,
                    std::int16_t f, std::uint16_t e)
      : Field{n, off, w, t, c, f, e} {
    // A constant declared with another type than its own is no constant.
    if (t != T) throw core::RangeError("Typ pole neodpovídá: " + std::string(n));
  }
  constexpr explicit FieldOf(const Field& f) : Field(f) {
    if (f.type != T) throw core::RangeError("Typ pole neodpovídá: " + std::string(f.name));
  }
};

// Whether a field of type T is read as a byte, a signed or unsigned 16-bit
// word, a signed 32-bit word, a date ... (the accessor families).
template <FieldType T>
inline constexpr bool kByteField = T == FieldType::UInt8 || T == FieldType::Char || T == FieldType::Bool8;

// A field of one row of an array of records (or of a nested record, index
// ignored), as a field of the whole record; a typed member stays typed.
[[nodiscard]] constexpr Field Member(const Field& rows, int index, const Field& member) {
  Field f = member;
  f.offset = static_cast<std::uint16_t>(rows.at(index) + member.offset);
  return f;
}
template <FieldType T>
[[nodiscard]] constexpr FieldOf<T> Member(const Field& rows, int index, const FieldOf<T>& member) {
  return FieldOf<T>(Member(rows, index, static_cast<const Field&>(member)));
}

}  // namespace pel::master
