#pragma once
// The company parameter record in its stored form (MZ_PARAM.DTA, the first
// 3000 bytes), read and written field by field through the layout's
// constants (mzparam::NAME, arrays by their declared index through
// mzparam::Element), with the accessors of the master record's field access
// (master::FieldBytes): u8/u16/i16/i32/ch/text_bytes, set_i32/set_u8/set_ch
// (the fields the programs write), num for any numeric field. The tests'
// fixtures lay any field through testsupport/fixtures/param_fields.h.
// Whatever an accessor does not touch
// stays as it was read, so a record read and written back is the same bytes.
//
//   rec.u8(mzparam::TYPSICKDAYS)
//   rec.u8(mzparam::Element(mzparam::NAHRSVATEKMESMZDA, month))
//   rec.i16(mzparam::TABMMHOD, row, 1)
//   rec.set_i32(mzparam::PREDZPRACVYP, date);
//
// The generated constants give a field's stored width, not a C++ type, so a
// typed accessor checks the width when it runs: a field of another width is
// the engine's range error and the bytes are left as they were.

#include <cstdint>
#include <string>
#include <string_view>

#include "params/company/ParamFileLayout.h"
#include "params/company/Type_Param_obj.h"

namespace pel::params {

class StoredParamRecord {
 public:
  StoredParamRecord() { bytes_.fill(0); }

  [[nodiscard]] ParamFileRecord& Bytes() { return bytes_; }
  [[nodiscard]] const ParamFileRecord& Bytes() const { return bytes_; }

  [[nodiscard]] std::int32_t i32(const ParamField& f) const;
  [[nodiscard]] std::int16_t i16(const ParamField& f) const;
  [[nodiscard]] std::uint16_t u16(const ParamField& f) const;
  [[nodiscard]] std::uint8_t u8(const ParamField& f) const;
  // A one-character field ('A'/'N' switches, MZDYIO).
  [[nodiscard]] char ch(const ParamField& f) const;
  // An element of a 2-byte array by its declared index (TABMMMES[1..4]) or
  // of a table by row and column (TABMMHOD[1..5][1..4]); an index outside
  // the array is the range error.
  template <std::size_t N>
  [[nodiscard]] std::int16_t i16(const ParamField (&array)[N], int index) const {
    return i16(mzparam::Element(array, index));
  }
  template <std::size_t R, std::size_t C>
  [[nodiscard]] std::int16_t i16(const ParamField (&table)[R][C], int row, int column) const {
    return i16(mzparam::Element(table, row, column));
  }
  // Any numeric field by its stored width: 1 byte unsigned, 2 bytes
  // unsigned, 4 bytes signed, widened; a field of another width is the
  // range error.
  [[nodiscard]] std::int32_t num(const ParamField& f) const;
  // The stored bytes of a text (its length byte respected, never trusted
  // beyond the field), trailing blanks kept.
  [[nodiscard]] std::string text_bytes(const ParamField& f) const;

  void set_i32(const ParamField& f, std::int32_t v);
  void set_u8(const ParamField& f, std::uint8_t v);
  void set_ch(const ParamField& f, char c);
  // The same by the field's name in the table ("MESZPRAC",
  // "NAHRSVATEKMESMZDA[3]"); an unknown name is the range error.
  [[nodiscard]] std::int32_t num(std::string_view field) const;

 private:
  // The offset of a field of that stored width inside the record; a field
  // of another width is the range error.
  [[nodiscard]] std::size_t Place(const ParamField& f, std::size_t width) const;
  ParamFileRecord bytes_;
};

}  // namespace pel::params
