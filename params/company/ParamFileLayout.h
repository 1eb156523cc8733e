#pragma once
// The company parameter record as the two programs store it (MZ_PARAM.DTA,
// 3000 bytes): one constant per field, mzparam::NAME, written at build time
// from the layout text records/definitions/layouts/param.txt together with
// the typed fields param::NAME. ParamFields() (ParamLayout.h) lists them by
// offset, the payroll program's stream converts along them and the
// computation console reads and writes its fields through them, e.g.
//   pr.u8(mzparam::TYPSICKDAYS)
//   pr.num(mzparam::Element(mzparam::NAHRSVATEKMESMZDA, month))
// Each field names the item of the in-memory record it meets (definition
// file 17), whose place and size the generator takes from that file.
// Arrays keep their declared first index 1 through Element(), a table's
// rows and columns alike (mzparam::Element(mzparam::TABMMHOD, row, 1)).

#include <cstddef>
#include <string>

#include "core/text/S_NUM.h"  // RangeError
#include "params/company/ParamFieldKinds.h"
#include "records/layouts/param.h"

namespace pel::params {

namespace mzparam {

// The element with that declared index (1-based) of an array field; outside
// the array the engine's range error.
template <std::size_t N>
[[nodiscard]] constexpr const ParamField& Element(const ParamField (&fields)[N], int index) {
  if (index < 1 || static_cast<std::size_t>(index) > N) {
    throw core::RangeError("Index mimo rozsah pole " + std::string(fields[0].field));
  }
  return fields[index - 1];
}

// The element (row, column) of a table field, both counted from 1; outside
// the table the engine's range error.
template <std::size_t R, std::size_t C>
[[nodiscard]] constexpr const ParamField& Element(const ParamField (&fields)[R][C], int row, int column) {
  if (row < 1 || static_cast<std::size_t>(row) > R || column < 1 || static_cast<std::size_t>(column) > C) {
    throw core::RangeError("Index mimo rozsah pole " + std::string(fields[0][0].field));
  }
  return fields[row - 1][column - 1];
}

}  // namespace mzparam

}  // namespace pel::params
