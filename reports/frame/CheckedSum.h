#pragma once
// Sums of the reports' 32-bit amounts (the files hold them so): a sum that
// would leave the range ends the run with core::RangeError, which the
// dispatcher shows, instead of printing a wrapped total.

#include <cstdint>
#include <limits>
#include <string>

#include "core/text/S_NUM.h"

namespace pel::reports {

[[nodiscard]] inline std::int32_t CheckedAdd32(std::int32_t a, std::int64_t b, const std::string& what) {
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("Přetečení součtu: " + what);
  return static_cast<std::int32_t>(sum);
}

}  // namespace pel::reports
