#pragma once
// The data types of a grid cell: the screens tell the grid's editor which
// kind of value the current cell holds.

#include <cstdint>

namespace pel::core {

enum class TTypDat : std::uint8_t {
  TDReal,
  TDString,
  TDMemo,
  TDReal1000,
  TDRealNullEmpty,
  TDCurrency,
  TDDate,
  TDReal1000NullEmpty,
  TDCurrency3,
  TDHour,
};

}  // namespace pel::core
